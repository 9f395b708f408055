#!/usr/bin/python3
"""The theory pages' text for screen readers: the MathML of the pages'
formulas, the refusal of anything else, and the structure of the written
file.  Run:  /usr/bin/python3 -m unittest discover -s tools"""

import os
import unittest
import xml.etree.ElementTree as ET
from unittest import mock

import tex_mathml
import theory_text

NS = tex_mathml.MATHML_NS


def inner(tex):
    """What to_mathml writes inside <math>."""
    out = tex_mathml.to_mathml(tex)
    head = '<math xmlns="%s">' % NS
    assert out.startswith(head) and out.endswith("</math>"), out
    return out[len(head):-len("</math>")]


class Converter(unittest.TestCase):
    def test_formulas_of_the_pages(self):
        cases = [
            (r"P(X = k) \geq 0",
             "<mi>P</mi><mo>(</mo><mi>X</mi><mo>=</mo><mi>k</mi><mo>)</mo>"
             "<mo>≥</mo><mn>0</mn>"),
            # The sum's index stands under it; \; is a space, \! only
            # tightens the picture.
            (r"\sum_{k}\; P(X\!=\!k)",
             '<munder><mo>∑</mo><mi>k</mi></munder><mspace width="0.2778em"/>'
             "<mi>P</mi><mo>(</mo><mi>X</mi><mo>=</mo><mi>k</mi><mo>)</mo>"),
            (r"\sum_{k + j = s} P",
             "<munder><mo>∑</mo><mrow><mi>k</mi><mo>+</mo><mi>j</mi><mo>=</mo>"
             "<mi>s</mi></mrow></munder><mi>P</mi>"),
            (r"P(S = 7) = \dfrac{6}{36}",
             "<mi>P</mi><mo>(</mo><mi>S</mi><mo>=</mo><mn>7</mn><mo>)</mo>"
             "<mo>=</mo><mfrac><mn>6</mn><mn>36</mn></mfrac>"),
            # Letters side by side are separate identifiers, a hyphen is a
            # minus, and a decimal is one number.
            (r"2\,p(1-p) = 0.18",
             '<mn>2</mn><mspace width="0.1667em"/><mi>p</mi><mo>(</mo>'
             "<mn>1</mn><mo>−</mo><mi>p</mi><mo>)</mo><mo>=</mo><mn>0.18</mn>"),
            (r"D[X_1 + X_2] \neq D[2X] = 2^2 D[X]",
             "<mi>D</mi><mo>[</mo><msub><mi>X</mi><mn>1</mn></msub><mo>+</mo>"
             "<msub><mi>X</mi><mn>2</mn></msub><mo>]</mo><mo>≠</mo><mi>D</mi>"
             "<mo>[</mo><mn>2</mn><mi>X</mi><mo>]</mo><mo>=</mo>"
             "<msup><mn>2</mn><mn>2</mn></msup><mi>D</mi><mo>[</mo><mi>X</mi>"
             "<mo>]</mo>"),
            (r"\sigma^2, \quad X_1 + \ldots + X_n",
             '<msup><mi>σ</mi><mn>2</mn></msup><mo>,</mo><mspace width="1em"/>'
             "<msub><mi>X</mi><mn>1</mn></msub><mo>+</mo><mo>…</mo><mo>+</mo>"
             "<msub><mi>X</mi><mi>n</mi></msub>"),
            (r"0 < D[X] < \infty",
             "<mn>0</mn><mo>&lt;</mo><mi>D</mi><mo>[</mo><mi>X</mi><mo>]</mo>"
             "<mo>&lt;</mo><mi>∞</mi>"),
            # A capital Greek letter is upright, as TeX sets it.
            (r"P\left((S_n - n\mu)/(\sigma\sqrt{n}) \leq z\right) \to \Phi(z)",
             "<mi>P</mi><mrow><mo>(</mo><mo>(</mo><msub><mi>S</mi><mi>n</mi>"
             "</msub><mo>−</mo><mi>n</mi><mi>μ</mi><mo>)</mo><mo>/</mo><mo>(</mo>"
             "<mi>σ</mi><msqrt><mi>n</mi></msqrt><mo>)</mo><mo>≤</mo><mi>z</mi>"
             '<mo>)</mo></mrow><mo>→</mo><mi mathvariant="normal">Φ</mi><mo>(</mo>'
             "<mi>z</mi><mo>)</mo>"),
            (r"Z \sim N(0,\,1)",
             "<mi>Z</mi><mo>∼</mo><mi>N</mi><mo>(</mo><mn>0</mn><mo>,</mo>"
             '<mspace width="0.1667em"/><mn>1</mn><mo>)</mo>'),
            (r"\Phi\,'(z) = e^{-z^2/2}/\sqrt{2\pi}",
             '<mi mathvariant="normal">Φ</mi><mspace width="0.1667em"/><mo>′</mo>'
             "<mo>(</mo><mi>z</mi><mo>)</mo><mo>=</mo><msup><mi>e</mi><mrow>"
             "<mo>−</mo><msup><mi>z</mi><mn>2</mn></msup><mo>/</mo><mn>2</mn>"
             "</mrow></msup><mo>/</mo><msqrt><mn>2</mn><mi>π</mi></msqrt>"),
            (r"\mathrm{max}_s\, |P(S_{20} = s) - f(s)|\, /\, f(n\mu)",
             "<msub><mi>max</mi><mi>s</mi></msub>"
             '<mspace width="0.1667em"/><mo>|</mo><mi>P</mi><mo>(</mo><msub>'
             "<mi>S</mi><mn>20</mn></msub><mo>=</mo><mi>s</mi><mo>)</mo><mo>−"
             "</mo><mi>f</mi><mo>(</mo><mi>s</mi><mo>)</mo><mo>|</mo>"
             '<mspace width="0.1667em"/><mo>/</mo><mspace width="0.1667em"/>'
             "<mi>f</mi><mo>(</mo><mi>n</mi><mi>μ</mi><mo>)</mo>"),
            (r"\Delta, \varphi, \sigma\sqrt{n} \gg 1, P \approx f",
             '<mi mathvariant="normal">Δ</mi><mo>,</mo><mi>φ</mi><mo>,</mo>'
             "<mi>σ</mi><msqrt><mi>n</mi></msqrt><mo>≫</mo><mn>1</mn><mo>,</mo>"
             "<mi>P</mi><mo>≈</mo><mi>f</mi>"),
            (r"0.9\cdot0.1,\ D = \mathrm{Var}",
             '<mn>0.9</mn><mo>⋅</mo><mn>0.1</mn><mo>,</mo><mspace width="0.3333em"/>'
             "<mi>D</mi><mo>=</mo><mi>Var</mi>"),
        ]
        for tex, mathml in cases:
            with self.subTest(tex=tex):
                self.assertEqual(inner(tex), mathml)
                # What the writer makes, its check accepts.
                tex_mathml.check_element(ET.fromstring(
                    tex_mathml.to_mathml(tex, display=True)), tex)

    def test_set_apart_or_inline(self):
        self.assertEqual(tex_mathml.to_mathml("k", display=True),
                         '<math xmlns="%s" display="block"><mi>k</mi></math>'
                         % NS)
        self.assertEqual(tex_mathml.to_mathml("k"),
                         '<math xmlns="%s"><mi>k</mi></math>' % NS)

    def test_anything_else_is_refused_with_its_formula(self):
        cases = [
            (r"\frac{1}{2}", r"\frac"),        # only \dfrac is on the pages
            (r"\prod_{k} P", r"\prod"),
            (r"P \% 1", r"\%"),
            (r"a \& b", r"\&"),
            (r"x ~ y", "'~'"),
            (r"\left[ X \right]", r"\left["),
            (r"\mathrm{x_1}", "not a word"),
            (r"\sqrt 2", "without braces"),
            (r"P(X = k", None),                 # mathtext draws it; so do we
            (r"{a", "} is missing"),
            (r"a}", "no opening"),
            (r"^2", "nothing before"),
            (r"X_1_2", "double _"),
            (r"\sum^{n} X", "only an upper limit"),
            (r"X^{}", "empty group"),
            (r"X^", "ends too early"),
            ("", "empty"),
        ]
        for tex, named in cases:
            with self.subTest(tex=tex):
                if named is None:
                    tex_mathml.to_mathml(tex)
                    continue
                with self.assertRaises(tex_mathml.TexError) as caught:
                    tex_mathml.to_mathml(tex)
                message = str(caught.exception)
                self.assertTrue(message.startswith("$%s$: " % tex), message)
                self.assertIn(named, message)
                self.assertNotIn("\n", message)


def page(n, **figure):
    """A small page: a heading with a formula, a paragraph in each language,
    a formula set apart and, if given, a figure."""
    t = theory_text.Transcript(n)
    t.heading("Сумма $S = X + Y$", "The sum $S = X + Y$")
    for label in ("0", "1", r"$\dfrac{1}{4}$", "0.5"):
        t.drew(label)
    t.paragraph("ru", "Величина $X$ принимает значения $k$.")
    t.paragraph("en", "The variable $X$ takes values $k$.")
    t.formula(r"P(X = k) \geq 0")
    if figure:
        t.formula(r"\dfrac{1}{4}")  # drawn on a column of the figure
        t.figure(**figure)
    return t


FIGURE = dict(ru="Гистограмма $P(X = k)$:", en="Histogram of $P(X = k)$:",
              head=["$k$", ("вероятность", "probability")],
              rows=[("0", r"$\dfrac{1}{4}$"), ("1", "0.5")])


class Fragment(unittest.TestCase):
    def fragment(self, *pages):
        pages = pages or [page(n) for n in theory_text.PAGE_NUMBERS]
        with mock.patch.dict(theory_text.PAGES, {t.n: t for t in pages},
                             clear=True):
            return theory_text.fragment()

    def test_a_page_reads_in_both_languages(self):
        text = self.fragment(*[page(n, **FIGURE) if n == 2 else page(n)
                               for n in theory_text.PAGE_NUMBERS])
        rows = theory_text.check_fragment(text)
        # page, words ru, words en, set apart, inline ru, inline en
        self.assertEqual(rows[0], (1, 4, 6, 1, 3, 3))
        section = ET.fromstring(text[text.index('<section class="theory-page" '
                                                'data-page="2">'):].split(
            "</section>")[0] + "</section>")
        ru, en = section
        self.assertEqual([k.tag for k in ru],
                         ["h2", "p", "{%s}math" % NS, "table"])
        # The fraction drawn on the column is read in the table, not again
        # among the formulas set apart.
        self.assertEqual(len(ru.findall("{%s}math" % NS)), 1)
        self.assertEqual(ru.find("table/tr/th[2]").text, "вероятность")
        self.assertEqual(en.find("table/tr/th[2]").text, "probability")
        self.assertIsNotNone(en.find("table/tr/td/{%s}math/{%s}mfrac"
                                     % (NS, NS)))

    def test_what_the_pages_cannot_say_stops_the_file(self):
        bad_formula = page(3)
        bad_formula.paragraph("en", r"Half is $\frac{1}{2}$.")
        unmatched = page(4)
        unmatched.paragraph("ru", "Цена $5.")
        undrawn = page(5, **dict(FIGURE, rows=[("0", "0.3")]))
        cases = [
            ([bad_formula], r"page 3: $\frac{1}{2}$: \frac is not a command"),
            ([unmatched], "page 4: an unmatched $"),
            ([undrawn], "page 5: the figure 'Гистограмма $P(X = k)$:' gives "
                        "0.3, which the page does not draw"),
            ([], "page 6 was not drawn"),
        ]
        for changed, message in cases:
            with self.subTest(message=message):
                pages = {t.n: t for t in map(page, theory_text.PAGE_NUMBERS)}
                pages.update({t.n: t for t in changed})
                if not changed:
                    del pages[6]
                with self.assertRaises(theory_text.TextFailed) as caught:
                    self.fragment(*pages.values())
                self.assertIn(message, str(caught.exception))
                self.assertNotIn("\n", str(caught.exception))

    def test_a_faulty_file_is_refused(self):
        good = self.fragment()
        theory_text.check_fragment(good)
        first = good.index("</section>")
        block = tex_mathml.to_mathml(r"P(X = k) \geq 0", display=True)
        cases = [
            ("a section missing", good[:good.rindex("<section")],
             "5 sections, not 6"),
            ("not XML", good.replace("</p>", "", 1), "page 1: it is not "
             "well-formed"),
            ("the English div missing",
             good.replace('<div lang="en">', '<div lang="ru">', 1),
             "page 1: it is not a Russian and an English <div>"),
            ("pages out of order", good.replace('data-page="2"',
                                                'data-page="7"'),
             "page 2: the section is"),
            ("a $ left", good.replace("принимает", "$принимает", 1),
             "page 1 (ru): a $ is left"),
            ("no words", good.replace("<h2>Сумма ", "<h2>", 1).replace(
                "Величина", "", 1).replace(" принимает значения", "", 1),
             "page 1 (ru): it has no words"),
            ("MathML the writer does not make",
             good.replace("<mo>≥</mo>", "<mtext>≥</mtext>", 1),
             "page 1 (ru): <{%s}mtext> is not MathML" % NS),
            ("a script without its base",
             good.replace("<mi>S</mi>", "<msub><mi>S</mi></msub>", 1),
             "page 1 (ru): <msub> has 1 children, not 2"),
            ("a formula between blocks inline",
             good.replace(block, block.replace(' display="block"', ""), 1),
             'page 1 (ru): a formula between blocks is not display="block"'),
            ("a block formula in a sentence",
             good.replace("значения", block, 1),
             "page 1 (ru): <{%s}math> inside <p>" % NS),
            ("text outside the sections", good[:first] + "</section>x" +
             good[first + len("</section>"):], "text outside the sections"),
        ]
        for what, text, message in cases:
            with self.subTest(what=what):
                self.assertNotEqual(text, good)
                with self.assertRaises(theory_text.TextFailed) as caught:
                    theory_text.check_fragment(text)
                self.assertIn(message, str(caught.exception))


class CommittedFile(unittest.TestCase):
    """The file the browser page fetches (make_assets.py --check holds it
    to what the generator writes)."""

    def test_six_pages_in_two_languages(self):
        with open(theory_text.OUT, encoding="utf-8") as f:
            text = f.read()
        rows = theory_text.check_fragment(text)
        self.assertEqual([r[0] for r in rows], list(theory_text.PAGE_NUMBERS))
        for n, words_ru, words_en, apart, inline_ru, inline_en in rows:
            with self.subTest(page=n):
                self.assertGreater(min(words_ru, words_en), 10)
                self.assertGreater(apart + inline_ru, 0)
        root = ET.fromstring("<root>%s</root>" % text)
        for section in root:
            ru, en = section
            with self.subTest(page=section.get("data-page")):
                # Russian words in the Russian div, none in the English one.
                self.assertRegex("".join(ru.itertext()), "[а-яё]")
                self.assertNotRegex("".join(en.itertext()), "[а-яё]")
        self.assertLess(os.path.getsize(theory_text.OUT), 60_000)


if __name__ == "__main__":
    unittest.main()
