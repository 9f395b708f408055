"""The theory pages' words and formulas for screen readers.

The pages are pictures, which a screen reader cannot read.  While a page is
drawn, theory_pages.Page tells its Transcript what it draws: the heading,
the paragraphs of each language, the formulas set apart, and, from the
page's own numbers, what each figure shows.  Once the six pages have passed
their checks, write() puts the transcripts into packaging/web/theory-text.html,
a fragment of six <section class="theory-page" data-page="N">, each with a
Russian and an English <div>, formulas as MathML (tex_mathml.py).  The
browser page fetches it when a theory page is first shown.

Recorded, never retyped: a copy of the texts kept here would drift from
the pictures.
"""

import gzip
import os
import re
import xml.etree.ElementTree as ET

import tex_mathml

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "packaging", "web", "theory-text.html")
NAME = "theory-text.html"
LANGS = ("ru", "en")
PAGE_NUMBERS = range(1, 7)

HEAD = ("<!-- The words and formulas of the theory pages th1.png ... th6.png "
        "for screen readers, written by tools/make_assets.py as it draws "
        "them: change the generator, not this file. -->\n")

PAGES = {}   # page number -> its Transcript, once the page passed its checks
REPORT = []  # (page, words ru, words en, formulas set apart, inline ru, en)
SIZE = []    # (bytes, gzipped bytes) of the file written


class TextFailed(ValueError):
    pass


NUMBER = re.compile(r"\d+(?:\.\d+)?")


class Transcript:
    """What one page says, in the order it is read."""

    def __init__(self, n):
        self.n = n
        self.blocks = []  # ("h2", {lang: text}) ("p", lang, text)
        #                   ("math", tex) ("figure", {lang: caption}, head, rows)
        self.drawn = []   # every text the page draws

    def heading(self, ru, en):
        self.blocks.append(("h2", {"ru": ru, "en": en}))

    def paragraph(self, lang, text):
        self.blocks.append(("p", lang, text))

    def formula(self, tex):
        self.blocks.append(("math", tex))

    def drew(self, text):
        self.drawn.append(text)

    def figure(self, ru, en, head=(), rows=()):
        """What a figure shows, in a sentence of each language and a table
        of its numbers.  A cell is shared by both languages, or a pair
        (Russian, English); text may hold $...$ formulas as on the pages.
        A formula the page draws inside the figure is read in its table,
        not again among the formulas set apart."""
        self.blocks.append(("figure", {"ru": ru, "en": en}, tuple(head),
                            tuple(tuple(r) for r in rows)))


def keep(transcript):
    PAGES[transcript.n] = transcript


def _in(cell, lang):
    return cell if isinstance(cell, str) else cell[LANGS.index(lang)]


def _escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


class _Writer:
    def __init__(self, transcript):
        self.t = transcript
        self.where = "%s, page %d" % (NAME, transcript.n)

    def fail(self, why):
        raise TextFailed("%s: %s" % (self.where, why))

    def inline(self, text):
        """Running text with its $...$ formulas as inline MathML."""
        parts = text.split("$")
        if len(parts) % 2 == 0:
            self.fail("an unmatched $ in %r" % text)
        out = []
        for i, part in enumerate(parts):
            out.append(self.math(part) if i % 2 else _escape(part))
        return "".join(out)

    def math(self, tex, display=False):
        try:
            return tex_mathml.to_mathml(tex, display)
        except tex_mathml.TexError as e:
            self.fail(str(e))

    def figures(self):
        return [b for b in self.t.blocks if b[0] == "figure"]

    def labels(self):
        """The formulas of the figures' sentences and tables."""
        found = []
        for _, caption, head, rows in self.figures():
            for lang in LANGS:
                for text in [caption[lang]] + [_in(c, lang) for r in rows
                                               for c in r]:
                    found += text.split("$")[1::2]
        return found

    def check_numbers(self):
        """Every number a figure's description gives is one the page
        draws."""
        drawn = set(NUMBER.findall(" ".join(self.t.drawn)))
        for _, caption, head, rows in self.figures():
            for lang in LANGS:
                told = [caption[lang]] + [_in(c, lang) for r in rows for c in r]
                for number in NUMBER.findall(" ".join(told)):
                    if number not in drawn:
                        self.fail("the figure %r gives %s, which the page "
                                  "does not draw" % (caption[lang], number))

    def block(self, b, lang, labels):
        kind = b[0]
        if kind == "h2":
            return "<h2>%s</h2>" % self.inline(b[1][lang])
        if kind == "p":
            return "<p>%s</p>" % self.inline(b[2]) if b[1] == lang else None
        if kind == "math":
            if any(b[1] in label for label in labels):
                return None
            return self.math(b[1], display=True)
        _, caption, head, rows = b
        if not rows:
            return "<p>%s</p>" % self.inline(caption[lang])
        lines = ["<table><caption>%s</caption>" % self.inline(caption[lang])]
        if head:
            lines.append("<tr>%s</tr>" % "".join(
                "<th>%s</th>" % self.inline(_in(c, lang)) for c in head))
        for r in rows:
            lines.append("<tr>%s</tr>" % "".join(
                "<td>%s</td>" % self.inline(_in(c, lang)) for c in r))
        return "\n".join(lines) + "</table>"

    def section(self):
        self.check_numbers()
        if not self.t.blocks or self.t.blocks[0][0] != "h2":
            self.fail("the page has no heading")
        labels = self.labels()
        out = ['<section class="theory-page" data-page="%d">' % self.t.n]
        for lang in LANGS:
            out.append('<div lang="%s">' % lang)
            out += [h for h in (self.block(b, lang, labels)
                                for b in self.t.blocks) if h]
            out.append("</div>")
        out.append("</section>")
        return "\n".join(out) + "\n"


def fragment():
    """The file's text from the six pages' transcripts."""
    missing = [n for n in PAGE_NUMBERS if n not in PAGES]
    if missing:
        raise TextFailed("%s: page %d was not drawn" % (NAME, missing[0]))
    return HEAD + "".join(_Writer(PAGES[n]).section() for n in PAGE_NUMBERS)


# --------------------------------------------------------------------------
# checking a written file
# --------------------------------------------------------------------------

MATH = "{%s}math" % tex_mathml.MATHML_NS
# Elements of a language's <div>, with what each may hold ("text": words
# and inline formulas).
BLOCKS = {"h2": "text", "p": "text", "table": {"caption", "tr"}, MATH: None}
INSIDE = {"caption": "text", "tr": {"th", "td"}, "th": "text", "td": "text"}


def check_fragment(text):
    """Raise TextFailed unless the file is six well-formed sections, each a
    Russian and an English <div> with a heading and words, every formula
    MathML as tex_mathml writes it and no $ left in the text.  Returns a
    line per page: (page, words ru, words en, formulas set apart,
    inline ru, inline en)."""
    def fail(where, why):
        raise TextFailed("%s: %s" % (where, why))

    sections = re.findall(r"<section\b.*?</section>", text, re.S)
    rest = re.sub(r"<section\b.*?</section>|<!--.*?-->", "", text,
                  flags=re.S)
    if rest.strip():
        fail(NAME, "text outside the sections: %r" % rest.strip()[:40])
    if len(sections) != len(PAGE_NUMBERS):
        fail(NAME, "%d sections, not %d" % (len(sections), len(PAGE_NUMBERS)))
    rows = []
    for n, source in zip(PAGE_NUMBERS, sections):
        where = "%s, page %d" % (NAME, n)
        try:
            section = ET.fromstring(source)
        except ET.ParseError as e:
            fail(where, "it is not well-formed XML: %s" % e)
        if section.attrib != {"class": "theory-page", "data-page": str(n)}:
            fail(where, "the section is %s" % dict(section.attrib))
        divs = list(section)
        if [(d.tag, d.attrib) for d in divs] != [
                ("div", {"lang": lang}) for lang in LANGS]:
            fail(where, "it is not a Russian and an English <div>")
        counts = {}
        for div in divs:
            lang = div.get("lang")
            place = "%s (%s)" % (where, lang)
            kids = list(div)
            if not kids or kids[0].tag != "h2" or \
                    [k.tag for k in kids].count("h2") != 1:
                fail(place, "it does not start with its one <h2>")
            tally = {"words": 0, "block": 0, "inline": 0}
            _check_children(div, BLOCKS, place, tally)
            if tally["words"] == 0:
                fail(place, "it has no words")
            counts[lang] = tally
        if counts["ru"]["block"] != counts["en"]["block"]:
            fail(where, "the languages set apart %d and %d formulas" % (
                counts["ru"]["block"], counts["en"]["block"]))
        rows.append((n, counts["ru"]["words"], counts["en"]["words"],
                     counts["ru"]["block"], counts["ru"]["inline"],
                     counts["en"]["inline"]))
    return rows


def _words(text, place):
    """Words of a piece of running text, counted as the pages count them;
    a $ left there is a formula the writer missed."""
    text = text or ""
    if "$" in text:
        raise TextFailed("%s: a $ is left in %r" % (place, text.strip()[:40]))
    return len([w for w in text.split() if any(c.isalnum() for c in w)])


def _check_children(element, allowed, place, tally):
    if allowed == "text":
        tally["words"] += _words(element.text, place)
    elif (element.text or "").strip():
        raise TextFailed("%s: loose text %r in <%s>"
                         % (place, element.text.strip()[:40], element.tag))
    for kid in element:
        if allowed == "text":
            tally["words"] += _words(kid.tail, place)
            if kid.tag != MATH or "display" in kid.attrib:
                raise TextFailed("%s: <%s> inside <%s>"
                                 % (place, kid.tag, element.tag))
            tally["inline"] += 1
        else:
            if (kid.tail or "").strip():
                raise TextFailed("%s: loose text %r after <%s>"
                                 % (place, kid.tail.strip()[:40], kid.tag))
            if kid.tag not in allowed:
                raise TextFailed("%s: <%s> inside <%s>"
                                 % (place, kid.tag, element.tag))
            if kid.tag == MATH:
                if kid.get("display") != "block":
                    raise TextFailed("%s: a formula between blocks is not "
                                     "display=\"block\"" % place)
                tally["block"] += 1
        if kid.tag == MATH:
            try:
                tex_mathml.check_element(kid, place)
            except tex_mathml.TexError as e:
                raise TextFailed(str(e)) from None
        else:
            inner = BLOCKS.get(kid.tag) or INSIDE.get(kid.tag)
            _check_children(kid, inner, place, tally)


def write():
    """Write the file from the six transcripts, after checking it."""
    text = fragment()
    REPORT[:] = check_fragment(text)
    data = text.encode("utf-8")
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(data)
    SIZE[:] = [len(data), len(gzip.compress(data, 9, mtime=0))]
    print("wrote %-16s %d bytes, %d gzipped" % (NAME, SIZE[0], SIZE[1]))


def print_report():
    if not REPORT:
        return
    print("\n%s (page, words in Russian, in English; formulas set apart, "
          "in the Russian text, in the English text; %d bytes, %d gzipped):"
          % (NAME, SIZE[0], SIZE[1]))
    for row in REPORT:
        print("  th%d.png %13d %4d %6d %4d %4d" % row)
