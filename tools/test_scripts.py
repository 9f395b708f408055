#!/usr/bin/python3
"""An exponent in a line of running text is read at the line's size, so it
must reach the subscripts' x-height; set apart in a formula of its own size
it may not.  Run:  /usr/bin/python3 -m unittest discover -s tools"""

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


if __name__ == "__main__":
    unittest.main()
