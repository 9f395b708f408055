#!/usr/bin/python3
"""The generator draws only from its listed font files, whatever else is
installed.  Run:  /usr/bin/python3 -m unittest discover -s tools"""

import os
import unittest
import warnings

from matplotlib.font_manager import FontProperties, findfont

import font_files
import theory_pages

# A file every matplotlib has and the generator never uses.
FOREIGN = font_files.MATPLOTLIB + "DejaVuSansMono-Bold.ttf"
LISTED = {os.path.realpath(f) for f in font_files.FILES}


class FontFiles(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        theory_pages.check_fonts()

    def render(self, text, fname=None):
        page = theory_pages.Page(0, (300, 100), "probe.png")
        t = page.text(20, 60, text, size=22, role="number")
        if fname:
            t.set_fontproperties(FontProperties(fname=fname, size=22))
        with warnings.catch_warnings():
            warnings.simplefilter("ignore")  # matplotlib warns of a missing glyph
            page.render()

    def test_a_text_from_a_foreign_file_stops_the_generator(self):
        cases = [("0.25", FOREIGN, FOREIGN),
                 ("$P(X = k)$ = 0.25", FOREIGN, FOREIGN),
                 ("✓", None, "lacks")]
        for text, fname, named in cases:
            with self.subTest(text=text):
                with self.assertRaises(theory_pages.CheckFailed) as caught:
                    self.render(text, fname)
                message = str(caught.exception)
                self.assertIn(repr(text), message)
                self.assertIn(named, message)
                self.assertNotIn("\n", message)

    def test_listed_files_draw(self):
        for text in ("0.25", "$P(X = k)$ = 0.25", "Сумма $S = X + Y$"):
            with self.subTest(text=text):
                self.render(text)

    def test_a_lookup_by_family_finds_only_listed_files(self):
        # mathtext still asks for Computer Modern by family, and so would any
        # text that lost its file; another package's font of that name, or a
        # decoy in ~/.fonts, must not answer.
        cases = [("Liberation Mono", "bold", font_files.TEXT[("Liberation Mono", "bold")]),
                 ("Carlito", "normal", font_files.TEXT[("Carlito", "normal")]),
                 ("cmmi10", "normal", font_files.MATPLOTLIB + "cmmi10.ttf"),
                 ("DejaVu Sans Mono", "bold", None)]
        for family, weight, path in cases:
            with self.subTest(family=family):
                found = findfont(FontProperties(family=family, weight=weight))
                self.assertIn(os.path.realpath(found), LISTED, "%s %s is found in %s" % (
                    family, weight, found))
                if path:
                    self.assertEqual(os.path.realpath(found), os.path.realpath(path))


if __name__ == "__main__":
    unittest.main()
