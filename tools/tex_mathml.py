"""MathML for the formulas of the theory pages, for screen readers.

The pages are typeset by matplotlib's mathtext; this writes the same TeX
as MathML Core, for exactly the part of mathtext the pages use.  Anything
else is refused with a TexError naming the formula, never passed through:
a screen reader would read a half-converted formula as nonsense without
anyone noticing.
"""

import re

MATHML_NS = "http://www.w3.org/1998/Math/MathML"


class TexError(ValueError):
    pass


# Identifiers (italic by MathML's default for one letter; a capital Greek
# letter is upright in TeX, so it says so).
GREEK = {"mu": "\u03bc", "sigma": "\u03c3", "pi": "\u03c0",
         "varphi": "\u03c6", "Phi": "\u03a6", "Delta": "\u0394"}
IDENTIFIERS = {"infty": "\u221e"}
OPERATORS = {"geq": "\u2265", "leq": "\u2264", "neq": "\u2260",
             "approx": "\u2248", "gg": "\u226b", "sim": "\u223c",
             "to": "\u2192", "cdot": "\u22c5", "ldots": "\u2026"}
# Characters that stand for themselves as operators; the hyphen is a minus.
CHAR_OPERATORS = {"=": "=", "+": "+", "-": "\u2212", "<": "<", ">": ">",
                  "/": "/", "|": "|", "[": "[", "]": "]", "(": "(",
                  ")": ")", ",": ",", ":": ":", "'": "\u2032"}
# Widths in em as TeX sets them; a negative thin space (\!) only tightens
# the picture, so it has no MathML.
SPACES = {",": "0.1667em", ";": "0.2778em", " ": "0.3333em",
          "quad": "1em", "!": None}
LARGE_OPERATORS = {"sum": "\u2211"}
DELIMITERS = {"(", ")"}

TOKEN = re.compile(r"\\[A-Za-z]+|\\.|\d+(?:\.\d+)?|[A-Za-z]|\s+|.")


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def token(tag, text, **attrs):
    extra = "".join(' %s="%s"' % kv for kv in sorted(attrs.items()))
    return "<%s%s>%s</%s>" % (tag, extra, escape(text), tag)


def row(items):
    return items[0] if len(items) == 1 else "<mrow>%s</mrow>" % "".join(items)


class _Parser:
    def __init__(self, tex):
        self.tex = tex
        self.tokens = [t for t in TOKEN.findall(tex) if not t.isspace()]
        self.at = 0

    def fail(self, why):
        raise TexError("$%s$: %s" % (self.tex, why))

    def peek(self):
        return self.tokens[self.at] if self.at < len(self.tokens) else None

    def take(self):
        t = self.peek()
        if t is None:
            self.fail("it ends too early")
        self.at += 1
        return t

    def sequence(self, until=None):
        """Items up to `until` ("}" or "\\right") or the end, with their
        scripts attached."""
        items = []
        while self.peek() is not None and self.peek() != until:
            if self.peek() in ("}", "\\right"):
                self.fail("%s has no opening" % self.peek())
            base, large = self.atom()
            if base is None:
                continue
            items.append(self.scripts(base, large))
        if until is not None and self.peek() != until:
            self.fail("%s is missing" % until)
        return items

    def scripts(self, base, large):
        sub = sup = None
        while self.peek() in ("_", "^"):
            which = self.take()
            if (sub if which == "_" else sup) is not None:
                self.fail("a double %s" % which)
            arg = self.argument()
            if which == "_":
                sub = arg
            else:
                sup = arg
        if sub is None and sup is None:
            return base
        if large:  # a sum's limits stand under and over it
            if sup is None:
                return "<munder>%s%s</munder>" % (base, sub)
            if sub is None:
                self.fail("a sum with only an upper limit")
            return "<munderover>%s%s%s</munderover>" % (base, sub, sup)
        if sup is None:
            return "<msub>%s%s</msub>" % (base, sub)
        if sub is None:
            return "<msup>%s%s</msup>" % (base, sup)
        return "<msubsup>%s%s%s</msubsup>" % (base, sub, sup)

    def argument(self):
        """One token or one braced group, as a single MathML element."""
        if self.peek() == "{":
            return self.group()
        base, large = self.atom()
        if base is None:
            self.fail("a script or argument that is only a space")
        return base

    def group(self):
        self.take()  # {
        items = self.sequence("}")
        self.take()
        if not items:
            self.fail("an empty group {}")
        return row(items)

    def atom(self):
        """The next item without its scripts: (MathML, is a large
        operator), or (None, False) for a space that MathML leaves out."""
        t = self.take()
        if t in ("_", "^"):
            self.fail("%s with nothing before it" % t)
        if t == "{":
            self.at -= 1
            return self.group(), False
        if t[0].isdigit():
            return token("mn", t), False
        if len(t) == 1 and t.isalpha():
            return token("mi", t), False
        if t in CHAR_OPERATORS:
            return token("mo", CHAR_OPERATORS[t]), False
        if not t.startswith("\\"):
            self.fail("the character %r is not one the MathML writer "
                      "knows" % t)
        name = t[1:]
        if name in SPACES:
            width = SPACES[name]
            return ('<mspace width="%s"/>' % width if width else None), False
        if name in GREEK:
            attrs = {"mathvariant": "normal"} if name[0].isupper() else {}
            return token("mi", GREEK[name], **attrs), False
        if name in IDENTIFIERS:
            return token("mi", IDENTIFIERS[name]), False
        if name in OPERATORS:
            return token("mo", OPERATORS[name]), False
        if name in LARGE_OPERATORS:
            return token("mo", LARGE_OPERATORS[name]), True
        if name == "dfrac":
            return "<mfrac>%s%s</mfrac>" % (self.argument(),
                                            self.argument()), False
        if name == "sqrt":
            if self.peek() != "{":
                self.fail("\\sqrt without braces")
            self.take()
            items = self.sequence("}")
            self.take()
            return "<msqrt>%s</msqrt>" % "".join(items), False
        if name == "mathrm":
            if self.take() != "{":
                self.fail("\\mathrm without braces")
            word = ""
            while self.peek() not in ("}", None):
                word += self.take()
            self.take()
            if not word.isalpha():
                self.fail("\\mathrm{%s} is not a word" % word)
            attrs = {"mathvariant": "normal"} if len(word) == 1 else {}
            return token("mi", word, **attrs), False
        if name == "left":
            opening = self.take()
            if opening not in DELIMITERS:
                self.fail("\\left%s is not a delimiter the MathML writer "
                          "knows" % opening)
            items = self.sequence("\\right")
            self.take()
            closing = self.take()
            if closing not in DELIMITERS:
                self.fail("\\right%s is not a delimiter the MathML writer "
                          "knows" % closing)
            return row([token("mo", opening)] + items
                       + [token("mo", closing)]), False
        self.fail("%s is not a command the MathML writer knows" % t)


def to_mathml(tex, display=False):
    """The MathML of one mathtext formula (the part between dollars), set
    apart as a block or inline in a sentence.  Raises TexError, naming the
    formula, for anything it does not know."""
    parser = _Parser(tex)
    items = parser.sequence()
    if not items:
        parser.fail("the formula is empty")
    return '<math xmlns="%s"%s>%s</math>' % (
        MATHML_NS, ' display="block"' if display else "", "".join(items))


# What to_mathml writes, for checking a written file: each element with the
# number of children it must have (None: any) and the attributes it may
# carry.  Token elements hold text and nothing else.
ELEMENTS = {
    "mrow": (None, set()),
    "mi": (0, {"mathvariant"}),
    "mn": (0, set()),
    "mo": (0, set()),
    "mspace": (0, {"width"}),
    "msub": (2, set()),
    "msup": (2, set()),
    "msubsup": (3, set()),
    "munder": (2, set()),
    "munderover": (3, set()),
    "mfrac": (2, set()),
    "msqrt": (None, set()),
}
TOKENS = {"mi", "mn", "mo"}


def check_element(element, where):
    """Raise TexError unless a parsed <math> element (xml.etree, with its
    namespace) is made only of what to_mathml writes."""
    if element.tag != "{%s}math" % MATHML_NS:
        raise TexError("%s: <%s> is not <math>" % (where, element.tag))
    if not set(element.attrib) <= {"display"} or \
            element.get("display", "block") != "block":
        raise TexError("%s: <math> has attributes %s"
                       % (where, dict(element.attrib)))
    if not len(element) or (element.text or "").strip():
        raise TexError("%s: a <math> with no elements or loose text" % where)

    def walk(e):
        ns, _, tag = e.tag.partition("}")
        if ns != "{" + MATHML_NS or tag not in ELEMENTS:
            raise TexError("%s: <%s> is not MathML the writer makes"
                           % (where, e.tag))
        count, attrs = ELEMENTS[tag]
        kids = list(e)
        if count is not None and len(kids) != count:
            raise TexError("%s: <%s> has %d children, not %d"
                           % (where, tag, len(kids), count))
        if not set(e.attrib) <= attrs:
            raise TexError("%s: <%s> has attributes %s"
                           % (where, tag, sorted(e.attrib)))
        if tag in TOKENS:
            if not (e.text or "").strip():
                raise TexError("%s: an empty <%s>" % (where, tag))
        elif (e.text or "").strip():
            raise TexError("%s: <%s> holds text %r" % (where, tag, e.text))
        for k in kids:
            if (k.tail or "").strip():
                raise TexError("%s: text %r between MathML elements"
                               % (where, k.tail))
            walk(k)
    for k in element:
        if (k.tail or "").strip():
            raise TexError("%s: text %r between MathML elements"
                           % (where, k.tail))
        walk(k)
