#!/usr/bin/python3
"""The page generator takes the theory screen's layout from the program's
source: a part moved there moves what the generator keeps empty, so a page
that would now lie under it fails, and a form the reader does not know stops
it with a line naming the file and the constant.
Run:  /usr/bin/python3 -m unittest discover -s tools"""

import contextlib
import io
import os
import tempfile
import unittest
from unittest import mock

from PIL import Image

import screen_layout
import theory_pages
from screen_layout import PARTS_CPP, PARTS_H, THEORY


def sources():
    texts = {}
    for path in (THEORY, PARTS_H, PARTS_CPP):
        with open(os.path.join(screen_layout.ROOT, path),
                  encoding="utf-8") as f:
            texts[path] = f.read()
    return texts


def edited(path, old, new, count=1):
    """The program's sources with `old` made `new` in `path`."""
    texts = sources()
    assert texts[path].count(old) == count, (path, old)
    texts[path] = texts[path].replace(old, new)
    return texts


def pixels(path):
    with Image.open(path) as img:
        return img.mode, img.size, img.tobytes()


class MovedInTheProgram(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        theory_pages.check_fonts()

    def make_th1(self, texts):
        """Page 1 drawn, with all its checks, for the screen in `texts`;
        its pixels, or the line it fails with."""
        with tempfile.TemporaryDirectory() as out, \
                contextlib.redirect_stdout(io.StringIO()), \
                mock.patch.object(theory_pages, "OUT", out), \
                mock.patch.object(theory_pages, "LAYOUT",
                                  screen_layout.read(sources=texts)):
            try:
                theory_pages.make_th1()
            except theory_pages.CheckFailed as e:
                return str(e)
            return pixels(os.path.join(out, "th1.png"))

    def test_a_part_moved_up_fails_the_page(self):
        # Raised by 60 design pixels, each part reaches page 1's text and
        # figures (above row 506) on a screen 1280 px wide.
        cases = [
            (THEORY, "previous_page_at{750, 960}",
             "previous_page_at{750, 900}",
             r"th1\.png: something at \(\d+, \d+\) lies under the screen's < "
             r"at width 1280"),
            (THEORY, "back_at{1350, 960}", "back_at{1350, 900}",
             r"th1\.png: .* lies under the screen's Back at width 1280"),
            (THEORY, "label_at_russian{870, 980}",
             "label_at_russian{870, 920}",
             r"th1\.png: .* lies under the screen's label RU at width 1280"),
            # The page itself lower down the screen: the label reaches it.
            (THEORY, '{"th1.png", 908, 596, {320, 130}}',
             '{"th1.png", 908, 596, {320, 170}}',
             r"th1\.png: .* lies under the screen's label RU at width 1280"),
            # The RUS/ENG button every screen shares.
            (PARTS_H, "position = {1710, 980}", "position = {1610, 900}",
             r"th1\.png: .* lies under the screen's RUS/ENG at width 1280"),
        ]
        for path, old, new, line in cases:
            with self.subTest(new):
                failed = self.make_th1(edited(path, old, new))
                self.assertIsInstance(failed, str)
                self.assertRegex(failed, line)

    def test_the_page_keeps_clear_of_the_program_as_it_is(self):
        # Unmoved, page 1 is the committed one pixel for pixel; with the ">"
        # raised it still draws, but leaves the part the button now covers
        # transparent, so it is not the committed page and --check fails.
        committed = pixels(os.path.join(theory_pages.ROOT, "assets",
                                        "th1.png"))
        self.assertEqual(self.make_th1(sources()), committed)
        raised = self.make_th1(edited(THEORY, "next_page_at{1150, 960}",
                                      "next_page_at{1150, 900}"))
        self.assertIsInstance(raised, tuple, raised)
        self.assertNotEqual(raised, committed)


class UnreadableLayout(unittest.TestCase):
    def test_each_form_the_reader_refuses(self):
        cases = [
            # (file, old text, new text, how often old stands, the line)
            (THEORY, "previous_page_at", "prev_at", 2,
             r"^src/screens/theory_screen\.cpp: no line `constexpr "
             r"platform::Vec2 previous_page_at\{x, y\};`, from which the "
             r"page generator reads where the \"<\" button stands$"),
            (THEORY, "back_at{1350, 960}", "back_at{1350.5, 960}", 1,
             r"no line `constexpr platform::Vec2 back_at\{x, y\};`"),
            (THEORY, "constexpr int label_font_size = 35;",
             "constexpr int label_font_size = 35;\n"
             "constexpr int label_font_size = 36;", 1,
             r"2 lines `constexpr int label_font_size = n;`, from which the "
             r"page generator reads the page label's type size"),
            (THEORY, "{320, 130}}", "{320, 130 + 10}}", 1,
             r"the pages' table holds `\{\"th1\.png\", 908, 596, \{320, 130 "
             r"\+ 10\}\}`, which is not an entry"),
            (THEORY, '"th1.png", 908', '"th7.png", 908', 1,
             r"the pages' table names th7\.png, th2\.png, .*; the page "
             r"generator draws th1\.png, th2\.png"),
            (THEORY, "constexpr double narrowest_unshrunk = 1280.0 / 1920.0;",
             "constexpr double narrowest_unshrunk = 2.0 / 3.0;", 1,
             r"no line `constexpr double narrowest_unshrunk = w\.0 / "
             r"1920\.0;`"),
            (THEORY, "buttons.push_back(language_button(app));",
             "buttons.push_back(language_button(app, {1600, 980}));", 1,
             r"the RUS/ENG button is made by `language_button\(app, \{1600, "
             r"980\}\)`, `language_button\(app\)`; the page generator reads "
             r"only `language_button\(app\)`"),
            (PARTS_H, "position = {1710, 980}", "position = {1710, 960 + 20}",
             1, r"^src/ui/screen_parts\.h: no line `Button language_button"),
            (PARTS_CPP, "platform::Vec2{170, 70}", "size", 1,
             r"^src/ui/screen_parts\.cpp: no line `return Button\(app, "
             r"caption, position, platform::Vec2\{w, h\}, \.\.\.\);`, from "
             r"which the page generator reads the RUS/ENG button's size$"),
        ]
        for path, old, new, count, line in cases:
            with self.subTest(new):
                with self.assertRaisesRegex(screen_layout.LayoutError, line):
                    screen_layout.read(sources=edited(path, old, new, count))

    def test_a_missing_file_is_named(self):
        with tempfile.TemporaryDirectory() as empty:
            with self.assertRaisesRegex(
                    screen_layout.LayoutError,
                    r"^src/screens/theory_screen\.cpp: No such file"):
                screen_layout.read(root=empty)

    def test_the_generator_stops_with_the_line(self):
        texts = edited(THEORY, "previous_page_at", "prev_at", 2)
        read = screen_layout.read
        with mock.patch.object(screen_layout, "read",
                               lambda: read(sources=texts)):
            with self.assertRaisesRegex(theory_pages.CheckFailed,
                                        r"^src/screens/theory_screen\.cpp: "
                                        r"no line .*previous_page_at"):
                theory_pages.make_all()


if __name__ == "__main__":
    unittest.main()
