#!/usr/bin/python3
"""An exponent in a line of running text is read at the line's size, so it
must reach the subscripts' x-height; so must every exponent of a formula set
apart, an exponent's exponent included (the 2 of e^{-z^2/2}), except on the
design's small normal picture.  A picture for the lecture hall refuses a text whose capitals
are under 27 px.  Run:  /usr/bin/python3 -m unittest discover -s tools"""

import unittest

import theory_pages


class RunningTextScripts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        theory_pages.check_fonts()

    def render(self, text, size, role):
        page = theory_pages.Page(0, (700, 120), "probe.png")
        page.text(20, 80, text, size=size, role=role)
        page.render()

    def test_each_kind_of_text(self):
        cases = [
            # (text, size, kind, fails)
            ("зубцы гаснут как $0.91^n$", 26, "ru", True),
            ("teeth fade like $0.91^n$", 22, "en", True),
            ("so $0 < \\sigma^2 = D[X]$", 26, "en", True),
            ("зубцы гаснут как $0.91^n$", 40, "ru", False),
            ("$0.91^n$", 32, "math", False),
            ("teeth ×0.91 a term", 22, "en", False),
        ]
        for text, size, role, fails in cases:
            with self.subTest(text=text, size=size):
                if fails:
                    with self.assertRaisesRegex(theory_pages.CheckFailed,
                                                "superscripts .* running"):
                        self.render(text, size, role)
                else:
                    self.render(text, size, role)


class FormulaScripts(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        theory_pages.check_fonts()

    def test_each_exponent(self):
        cases = [
            # (formula, size, the design's small picture, fails)
            (r"e^{-z^2/2}", 32, False, True),
            (r"e^{-z^2/2}", 44, False, True),
            (r"\mathrm{exp}(-z^2/2)", 32, False, False),
            (r"\mathrm{exp}(-z^2/2)", 30, False, True),
            (r"D[cX] = c^2 D[X]", 26, False, True),
            (r"1/3 + (2/3)\cdot 0.91^n", 32, False, False),
            (r"e^{-z^2/2}", 40, True, False),
        ]
        for tex, size, small, fails in cases:
            with self.subTest(tex=tex, size=size):
                page = theory_pages.Page(0, (700, 120), "probe.png",
                                         small_scripts=small)
                page.formula(20, 20, tex, size)
                if fails:
                    with self.assertRaisesRegex(theory_pages.CheckFailed,
                                                "superscripts of .* px or "
                                                "more, or write exp"):
                        page.render()
                else:
                    page.render()


class HallCapHeights(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        theory_pages.check_fonts()

    def test_each_font(self):
        cases = [
            # (text, size, kind, weight, family, fails): Carlito's capitals are
            # 0.642 of its size, bold 0.648, Computer Modern's 0.683.
            ("Страница", 42, "ru", "normal", "Carlito", True),
            ("Страница", 43, "ru", "normal", "Carlito", False),
            ("Заголовок", 41, "title", "bold", "Carlito", True),
            ("Заголовок", 42, "title", "bold", "Carlito", False),
            ("$P(X = k)$", 39, "math", "normal", "Carlito", True),
            ("$P(X = k)$", 40, "math", "normal", "Carlito", False),
            ("3", 41, "number", "bold", "Liberation Mono", False),
            ("3", 40, "number", "bold", "Liberation Mono", True),
        ]
        for text, size, role, weight, family, fails in cases:
            with self.subTest(text=text, size=size):
                page = theory_pages.Page(0, (900, 160), "probe_hall.png",
                                         hall=True)
                page.text(20, 110, text, size=size, role=role, weight=weight,
                          family=family)
                if fails:
                    with self.assertRaisesRegex(theory_pages.CheckFailed,
                                                "cap height"):
                        page.render()
                else:
                    page.render()


if __name__ == "__main__":
    unittest.main()
