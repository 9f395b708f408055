#!/usr/bin/python3
"""Draw the six theory pages assets/th1.png ... th6.png, and the same pages
for a lecture hall, th1_hall.png ... th6_hall.png.

Run from anywhere:  /usr/bin/python3 tools/theory_pages.py
(make_assets.py calls make_all() as well.)

Needs Debian's python3-matplotlib, python3-numpy and python3-pil, with the
fonts of fonts-dejavu-core, fonts-crosextra-carlito and fonts-liberation2,
each opened by its path (font_files.py).

The program blits each page at its own fixed size without scaling, so every
page is laid out in pixels: the figure is made at 72 dpi, where one point is
one pixel, and a full-page axes maps data coordinates to pixels with y
growing downwards.  Histograms that must look like the demonstration's are
rasterised here pixel by pixel (columns multiplied into the background, as
the program does), everything else is drawn by matplotlib.

The script refuses to write pages that fail its checks: exact sizes, the
numbers of every figure against a second, independent computation, text
that stays on the page without running into other text, type large enough
and dark enough for a lecture hall, and nothing in the parts of a page that
the theory screen's heading, page label and buttons cover.
"""

import math
import os
import re
import subprocess
import sys
import tempfile
from fractions import Fraction

import matplotlib

matplotlib.use("Agg")
import numpy as np  # noqa: E402
from matplotlib.backends.backend_agg import FigureCanvasAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402
from matplotlib.ft2font import LOAD_NO_HINTING, FT2Font  # noqa: E402
from matplotlib.mathtext import MathTextParser  # noqa: E402
from matplotlib.patches import FancyBboxPatch, Polygon, Rectangle  # noqa: E402
from matplotlib.text import Text  # noqa: E402
from PIL import Image, ImageFont  # noqa: E402

import font_files  # noqa: E402
import screen_layout  # noqa: E402
import theory_text  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets")

matplotlib.rcParams.update({
    "mathtext.fontset": "cm",
    "font.family": "Carlito",
    "svg.hashsalt": "sumdemo",
})

# One meaning per colour on every page and picture.
GREEN = (0, 250, 0)          # columns of the first term X, as on the screen
RED = (250, 0, 0)            # columns of the second term Y
GREY = (100, 100, 100)       # columns of the sum S
GREEN_LABEL = (0, 120, 0)    # text about X
RED_LABEL = (160, 0, 0)      # text about Y; also Y's stripes
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

INK = (20, 20, 20)            # Russian, read first
EN_INK = (25, 70, 150)        # English, a second voice in dark blue
TITLE = (28, 52, 96)          # the project's navy
ACCENT = (170, 70, 0)         # the one thing on a page to look at
SOFT = (255, 243, 205)        # background of highlighted boxes
CURVE = (120, 30, 150)        # the normal density, everywhere
CURVE_FILL = [(236, 222, 242), (219, 196, 230), (200, 168, 216)]

MATH_LAYOUT = MathTextParser("path")

TITLE_SIZE = 34
SUBTITLE_SIZE = 26
RU_SIZE = 26
EN_SIZE = 22
MARGIN = 36
# The lecture hall's pages (th1_hall.png ...) fill the free area of the theory
# screen in a 1920 x 1080 window, between its heading (down to row 111) and
# its buttons (from row 960), at the size the screen gives them, and keep
# every text's cap height at HALL_CAP or more: the same texts and figures,
# laid out anew for the wide area.
HALL_SIZES = {"title": 48, "subtitle": 44, "ru": 44, "en": 43, "math": 42,
              "number": 42}
HALL_MARGIN = 40
LABEL_FONT = "Liberation Mono"  # stands in for the program's Courier New
TEXT_FONT = "Carlito"  # the program's Corbel

# The smallest type each kind of text may have, in pixels: a Russian line
# is read first and from the back of a hall, its English twin beside it.
MIN_SIZE = {"title": 32, "subtitle": 24, "ru": 26, "en": 22,
            "math": 24, "number": 22}
MIN_CONTRAST = 4.5
MAX_WORDS = 60
# A subscript (the n of S_n, the k under a sum) is set at 0.7 of its
# formula's size; its x-height must still reach this many pixels.
MIN_SUB_XHEIGHT = 10
# A lecture hall's pictures (the theory pages and the formula at hall size,
# made for a window 1080 px high) set every text with a cap height of at
# least 2.5 % of the window's height: 27 px.  A cap height is the text's
# size times its font's height of a capital H, as the font file gives it.
HALL_CAP = 27
HALL_WINDOW = (1920, 1080)
# What the normal picture may lie on in the demonstration: the white window,
# a grey column of the sum and the black of two overlapping columns.
NORM_BACKGROUNDS = {"white": (255, 255, 255), "grey column": (100, 100, 100),
                    "black overlap": (0, 0, 0)}

# One meaning per symbol on every page and picture.  Each letter of a
# formula must be here; a lower-case one may only stand where one of its
# forms (regular expressions on the formula without spaces) puts it, so
# that, for instance, x can never stand for a value of the sum.
SYMBOLS = {
    "X": ("the first term; X_1, X_2, ... independent copies of it", None),
    "Y": ("the second term", None),
    "S": ("the sum X + Y, S_n the sum of n terms", None),
    "Z": ("a standard normal variable", None),
    "P": ("a probability", None),
    "E": ("the mean", None),
    "D": ("the variance, Var in English", None),
    "Var": ("the variance, beside D", None),
    "N": ("the normal law N(mean, variance)", None),
    "F": ("the distribution function of the standardised sum", None),
    "k": ("a value of X", [r"^k$", r"X=k", r"\\sum_\{?k", r"s-k",
                           r"k\+j", r"\(k,j\)"]),
    "j": ("a value of Y", [r"Y=j", r"k\+j", r"\(k,j\)"]),
    "s": ("a value of the sum", [r"^s$", r"S(_n)?=s", r"\(s\)",
                                 r"s-n\\mu", r"s-k", r"k\+j=s", r"_s",
                                 r"S_\{\d+\}=s"]),
    "z": ("the standardised value (s - n mu)/(sigma sqrt n)",
          [r"^z$", r"\(z\)", r"\\leqz", r"z=", r"z\^2", r"\|z\|"]),
    "n": ("the number of terms", [r"^n$", r"S_n", r"X_n", r"F_n", r"n\\mu", r"n\\sigma",
                                  r"\\sqrt\{n\}", r"n=", r"n\\to",
                                  r"\^n"]),
    "p": ("the probability of 1 in the Bernoulli template",
          [r"p\(1-p\)"]),
    "c": ("a constant factor", [r"cX", r"c\^2"]),
    "f": ("the normal density with the sum's mean and variance",
          [r"^f$", r"f\(s\)", r"f\(n\\mu\)", r"P\\approxf"]),
    "e": ("Euler's number", [r"e\^"]),
    "mu": ("E[X] of one term", None),
    "sigma": ("the square root of D[X] of one term", None),
    "Phi": ("the standard normal distribution function", None),
    "varphi": ("the standard normal density", None),
    "Delta": ("the gap: max |P(S_n = s) - f(s)| over f's peak f(n mu)",
              None),
    "pi": ("3.14159...", None),
}


def rgb(c):
    return tuple(v / 255 for v in c)


class CheckFailed(Exception):
    pass


def check(ok, message):
    if not ok:
        raise CheckFailed(message)


def write_png(image, path):
    """Writes `image` as a PNG file as small as it gets without a change: Pillow's file,
    recompressed by optipng with its colour type and bit depth kept (-nx), so that every decoder
    reads the same pixels in the same format as before. The file read back must hold exactly the
    image's pixels."""
    image.save(path, "PNG", optimize=True)
    try:
        subprocess.run(["optipng", "-quiet", "-o2", "-nx", "-strip", "all", path], check=True)
    except FileNotFoundError:
        raise CheckFailed("optipng is not installed (scripts/install-deps test)") from None
    with Image.open(path) as back:
        check(back.mode == image.mode and back.size == image.size
              and back.tobytes() == image.tobytes(),
              "%s: optipng changed its pixels" % os.path.basename(path))


# What the checks found, printed at the end as tables.
REPORT = {"numbers": [], "sizes": [], "contrast": [], "bands": [],
          "words": [], "subscripts": [], "symbols": {}, "caps": []}
_current = ["?"]


# --------------------------------------------------------------------------
# the arithmetic behind the figures, each done two ways
# --------------------------------------------------------------------------

def convolve_direct(p, q):
    """P(S = s) by the pairs (i, j) with i + j = s, as the program's
    sum_distribution() adds them."""
    out = [0.0] * (len(p) + len(q) - 1)
    for i, a in enumerate(p):
        for j, b in enumerate(q):
            out[i + j] += a * b
    return np.array(out)


def convolve(p, q):
    """Checked convolution: numpy's result must equal the pairwise sum."""
    fast = np.convolve(np.asarray(p, float), np.asarray(q, float))
    slow = convolve_direct(p, q)
    check(fast.shape == slow.shape and np.allclose(fast, slow, rtol=0,
                                                   atol=1e-12),
          "numpy and pairwise convolution differ")
    check(abs(fast.sum() - 1) < 1e-12, "a convolution does not sum to 1")
    return fast


def nfold(p, n):
    """n-fold convolution by repeated convolution with p, checked against
    binary powering, which reaches the same result by other products."""
    step = np.array([1.0])
    for _ in range(n):
        step = convolve(step, p)
    power, base, m = np.array([1.0]), np.asarray(p, float), n
    while m:
        if m & 1:
            power = convolve_direct(power, base)
        base = convolve_direct(base, base)
        m >>= 1
    check(np.allclose(step, power, rtol=0, atol=1e-12),
          "n-fold sums disagree for n = %d" % n)
    check(abs(step.sum() - 1) < 1e-9, "n-fold sum %d does not sum to 1" % n)
    return step


def mean_var(p):
    k = np.arange(len(p))
    p = np.asarray(p, float)
    mu = float((k * p).sum())
    return mu, float(((k - mu) ** 2 * p).sum())


def normal_density(x, mu, var):
    return np.exp(-(x - mu) ** 2 / (2 * var)) / math.sqrt(2 * math.pi * var)


def normal_gap(p, n):
    """How far the histogram of S_n is from its bell: the largest
    |P(S_n = s) - f(s)| over the values s, as a share of f's peak f(n mu),
    f the normal density with the sum's mean and variance.  The
    demonstration's bell (key G) prints the same measure."""
    mu, var = mean_var(p)
    dist = nfold(p, n)
    s = np.arange(len(dist))
    f = normal_density(s, n * mu, n * var)
    return float(np.abs(dist - f).max()
                 / normal_density(n * mu, n * mu, n * var))


def over(rgba, ground):
    """A picture with straight alpha laid over a plain colour."""
    a = rgba[..., 3:4].astype(float) / 255
    mixed = rgba[..., :3] * a + np.array(ground, float) * (1 - a)
    return np.round(mixed).astype(np.uint8)


def kern_inline(s):
    """Inside running text an italic capital such as Y leans into the
    following space, so give it a thin space of its own."""
    parts = s.split("$")
    if len(parts) < 3 or (parts[0] == "" and parts[-1] == ""
                          and len(parts) == 3):
        return s
    for i in range(1, len(parts), 2):
        if parts[i] and parts[i][-1] in "YVWTF":
            parts[i] += r"\,"
    return "$".join(parts)


def num(x, places=4, what=None):
    """A probability as printed on a page; refuses a rounded value, so a
    number on a slide is always the exact one (up to float noise)."""
    text = ("%.*f" % (places, x)).rstrip("0").rstrip(".")
    check(abs(float(text) - x) < 1e-12, "%r is not exact as %s" % (x, text))
    if what:
        REPORT["numbers"].append((_current[0], what, text, repr(x)))
    return text


def rounded(x, text, tolerance, what):
    """A number that a page rounds on purpose (a percentage, a skewness):
    it must lie within half its last printed digit of the computed one."""
    check(abs(float(text) - x) <= tolerance,
          "%s: %s printed, %r computed" % (what, text, x))
    REPORT["numbers"].append((_current[0], what, text, "%.6g" % x))
    return text


def math_width(pieces, size):
    """Width in pixels of formula pieces set on one line."""
    parsed = MATH_LAYOUT.parse("$%s$" % " ".join(t for t, _ in pieces),
                               dpi=72, prop=math_prop(size))
    return parsed.width


def contrast(a, b):
    """WCAG contrast ratio of two sRGB colours."""
    def lum(c):
        lin = [v / 255 / 12.92 if v / 255 <= 0.04045
               else ((v / 255 + 0.055) / 1.055) ** 2.4 for v in c]
        return 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    la, lb = sorted((lum(a), lum(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def math_prop(size):
    """A formula's font: Computer Modern inside the dollars, and the running
    text's file around them."""
    return font_files.prop(TEXT_FONT, "normal", size)


def xheight_em():
    """x-height of Computer Modern (cmmi10) in ems, from the font file."""
    font = FT2Font(font_files.MATPLOTLIB + "cmmi10.ttf")
    font.set_size(1000, 72)
    return font.load_char(ord("x")).height / 64 / 1000


def script_xheight(tex, size, above=False):
    """The smallest x-height in pixels of a formula's subscripts (letters and
    digits set smaller than the formula and below its baseline, such as the
    n of S_n or the k under a sum), or with `above` of its superscripts (the
    n of 0.91^n), or None when it has none."""
    parsed = MATH_LAYOUT.parse("$%s$" % tex, dpi=72, prop=math_prop(size))
    glyphs = [(fs, round(oy, 1)) for font, fs, code, _, oy in parsed.glyphs
              if "cmex" not in font.fname and chr(code).isalnum()]
    full = [oy for fs, oy in glyphs if fs >= size - 1e-6]
    if not full:
        return None
    base = max(set(full), key=full.count)
    small = [fs for fs, oy in glyphs if fs < size - 1e-6
             and (oy > base + 0.5 if above else oy < base - 0.5)]
    return min(small) * xheight_em() if small else None


_CAP_EM = {}


def cap_em(path):
    """Height of a capital H in ems, from the font file, unhinted."""
    if path not in _CAP_EM:
        font = FT2Font(path)
        font.set_size(1000, 72)
        glyph = font.load_char(ord("H"), flags=LOAD_NO_HINTING)
        _CAP_EM[path] = glyph.height / 64 / 1000
    return _CAP_EM[path]


def cap_height(artist):
    """A text's cap height in pixels: its size times the cap height of the
    font that draws its letters (Computer Modern's for a formula; a text
    that mixes both counts the smaller)."""
    text = artist.get_text()
    files = [artist.get_fontproperties().get_file()]
    if formula_sources(text):
        whole = text.startswith("$") and text.endswith("$") \
            and text.count("$") == 2
        files = files[:0 if whole else 1] + [
            font_files.MATPLOTLIB + "cmmi10.ttf"]
    return min(artist.get_fontsize() * cap_em(f) for f in files)


def subscript_xheight(tex, size):
    return script_xheight(tex, size)


# The kinds of text that run as sentences: a superscript inside them is read
# as part of a line, at the line's size, so it must reach the subscripts'
# x-height too (formulas set apart may carry smaller exponents, such as the
# 2 of c^2, read with the formula's larger letters).
RUNNING_TEXT = ("ru", "en")


def formula_sources(text):
    """The $...$ parts of a text."""
    return [p for i, p in enumerate(text.split("$")) if i % 2]


TOKEN = re.compile(r"\\mathrm\{[A-Za-z]+\}|\\[A-Za-z]+|\\.|\s|.")
SPACING = {"\\,", "\\;", "\\:", "\\!", "\\ ", "\\quad", "\\qquad", "\\left",
           "\\right"}


def check_notation(name, tex):
    """Every letter of a formula is in the table of symbols and, where the
    table gives its forms, stands in one of them: one meaning per symbol."""
    flat, at = "", []
    for m in TOKEN.finditer(tex):
        if m.group() in SPACING or m.group().isspace():
            continue
        at.append((len(flat), m.group()))
        flat += m.group()
    for pos, word in at:
        if word.startswith("\\mathrm"):
            word = word[8:-1]
            if word in ("max", "exp"):
                continue
        elif word.startswith("\\"):
            word = word[1:]
            if word not in SYMBOLS:
                continue  # an operator: \sum, \dfrac, \sqrt, \leq ...
        elif not word.isalpha():
            continue
        check(word in SYMBOLS, "%s: the symbol %s in $%s$ is not in the "
              "table of symbols" % (name, word, tex))
        meaning, forms = SYMBOLS[word]
        if forms and len(word) == 1:
            check(any(f.start() <= pos < f.end() for form in forms
                      for f in re.finditer(form, flat)),
                  "%s: %s in $%s$ does not stand for %s" % (
                      name, word, tex, meaning))
        REPORT["symbols"].setdefault(word, set()).add(name)


# --------------------------------------------------------------------------
# the parts of a page that the theory screen covers
# --------------------------------------------------------------------------

# Where the theory screen puts its pages, heading, label and buttons, read
# from the program's source (screen_layout.py) when the pages are made.
LAYOUT = None

# Common desktop widths; the narrowest checked is the program's narrowest
# window whose pages keep their pixels, read with the layout.
COMMON_WIDTHS = (1920, 1600, 1366)
BAND_MARGIN = 4


def read_layout():
    global LAYOUT
    try:
        LAYOUT = screen_layout.read()
    except screen_layout.LayoutError as e:
        raise CheckFailed(str(e)) from None
    return LAYOUT


def layout():
    return LAYOUT or read_layout()


def page_place(n):
    """Where and how large the screen shows theory page n (window pixels,
    whatever the scale), or None for a picture that is no theory page."""
    pages = layout().pages
    return pages[n - 1] if 1 <= n <= len(pages) else None


def desktop_widths():
    narrowest = layout().narrowest_unshrunk
    return tuple(w for w in COMMON_WIDTHS if w > narrowest) + (narrowest,)


def screen_items(width):
    """What the theory screen draws besides the page at a desktop width, as
    (name, left, top, right, bottom) in window pixels: the heading and the
    page label, which the page is drawn over, and the four buttons, which
    are drawn over the page.  Design coordinates times the scale, truncated
    as the program does; a text's box is the line's full height."""
    lay = layout()
    scale = width / 1920
    items = []
    bold = ImageFont.truetype(font_files.TEXT[(TEXT_FONT, "bold")],
                              int(lay.heading_font_size * scale))
    regular = ImageFont.truetype(font_files.TEXT[(TEXT_FONT, "normal")],
                                 int(lay.label_font_size * scale))
    for name, font, (x, y), texts in (
            ("heading", bold, lay.heading_at, ("Теория к демонстрации",
                                               "Theory for demonstration")),
            ("label RU", regular, lay.label_at["ru"], ("Страница 6 из 6",)),
            ("label EN", regular, lay.label_at["en"], ("Page 6 of 6",))):
        ascent, descent = font.getmetrics()
        left, top = int(x * scale), int(y * scale)
        right = left + max(font.getlength(t) for t in texts)
        items.append((name, left, top, math.ceil(right),
                      top + ascent + descent))
    for name in ("Back", "RUS/ENG", "<", ">"):
        x, y, w, h = lay.buttons[name]
        left, top = int(x * scale), int(y * scale)
        items.append((name, left, top, left + int(w * scale),
                      top + int(h * scale)))
    items.append(("below the window", 0, int(1080 * scale), width, 10 ** 6))
    return items


def covered_bands(n):
    """Rectangles of page n, in page pixels, that something of the screen
    covers at one of the desktop widths, each with a small margin."""
    place = page_place(n)
    bands = []
    for width in desktop_widths():
        for name, x0, y0, x1, y1 in screen_items(width):
            px0 = max(0, x0 - place.x - BAND_MARGIN)
            py0 = max(0, y0 - place.y - BAND_MARGIN)
            px1 = min(place.w, x1 - place.x + BAND_MARGIN)
            py1 = min(place.h, y1 - place.y + BAND_MARGIN)
            if px0 < px1 and py0 < py1:
                bands.append((width, name, px0, py0, px1, py1))
    return bands


def check_hall_area():
    """The hall's pages have no covered bands: nothing of the screen may lie
    over the area they fill in a 1920 x 1080 window."""
    lay = layout()
    (x, y), (w, h) = lay.hall_page_at, lay.hall_page_size
    # The hall's label stands between the page arrows, in their rows.
    for name, x0, y0, x1, y1 in screen_items(1920)[:-1]:
        apart = (x1 + BAND_MARGIN <= x or x + w + BAND_MARGIN <= x0 or
                 y1 + BAND_MARGIN <= y or y + h + BAND_MARGIN <= y0)
        check(apart, "the theory screen's %s (x %d-%d, y %d-%d) lies over "
              "the hall's pages at (%d, %d) %dx%d in a 1920 x 1080 window" % (
                  name, x0, x1, y0, y1, x, y, w, h))


# --------------------------------------------------------------------------
# a page in pixels
# --------------------------------------------------------------------------

class Page:
    """One theory page (or picture): a figure exactly its size in pixels,
    its texts, the histograms painted by pixel, and the checks of the
    result."""

    def __init__(self, n, size=None, name=None, transparent=False,
                 hall=False, small_scripts=False):
        self.n = n
        # The design's small normal picture keeps its exponents as they
        # were (its texts are 14 px on the screen); the hall shows its own
        # version, whose exponents are checked like every other picture's.
        self.small_scripts = small_scripts
        # A picture for the lecture hall: every text's cap height at least
        # HALL_CAP pixels.
        self.hall = hall
        # A transparent picture (the normal picture, which lies over the
        # demonstration's sum) has no white ground and no painted raster.
        self.transparent = transparent
        self.name = name or ("th%d_hall.png" if hall else "th%d.png") % n
        _current[0] = self.name
        place = None if size or hall else page_place(n)
        self.w, self.h = size or (layout().hall_page_size if hall
                                  else (place.w, place.h))
        # A hall page lies wholly in the screen's free area: nothing covers it.
        self.bands = covered_bands(n) if place else []
        self.ru_size, self.en_size = ((HALL_SIZES["ru"], HALL_SIZES["en"])
                                      if hall else (RU_SIZE, EN_SIZE))
        self.margin = HALL_MARGIN if hall else MARGIN
        self.fig = Figure(figsize=(self.w / 72, self.h / 72), dpi=72,
                          facecolor=(1, 1, 1, 0) if transparent else "white")
        self.canvas = FigureCanvasAgg(self.fig)
        self.renderer = self.canvas.get_renderer()
        self.ax = self.fig.add_axes([0, 0, 1, 1])
        self.ax.set_axis_off()
        self.ax.set_xlim(0, self.w)
        self.ax.set_ylim(self.h, 0)
        # Histograms painted by pixel go in here; shown 1:1 under the rest.
        self.raster = np.full((self.h, self.w, 3), 255, dtype=np.int32)
        self.pixel_checks = []  # (x, y, colour) the finished page must have
        self.roles = {}         # text artist -> what kind of text it is
        self.groups = {}        # pieces of one formula may touch
        # What a theory page says, for screen readers (theory_text.py); the
        # hall's pages say the same and are not read again.
        self.transcript = (theory_text.Transcript(n)
                           if self.name == "th%d.png" % n else None)

    # ----- text ---------------------------------------------------------

    def text(self, x, y, s, size=RU_SIZE, color=INK, ha="left",
             va="baseline", weight="normal", family=TEXT_FONT, role=None,
             **kw):
        if self.transcript:
            self.transcript.drew(s)
        t = self.ax.text(x, y, kern_inline(s),
                         fontproperties=font_files.prop(family, weight, size),
                         color=rgb(color), ha=ha, va=va, **kw)
        if role is None:
            role = "math" if s.startswith("$") and s.endswith("$") \
                else "number"
        self.roles[t] = role
        return t

    def run(self, x, y, pieces, size=RU_SIZE, va="baseline"):
        """Formula pieces in different colours on one baseline, as
        (tex, colour) pairs: mathtext has no colour switch, so each piece
        is drawn alone where the layout of the whole formula puts it."""
        prop = math_prop(size)

        def glyphs(tex):
            return MATH_LAYOUT.parse("$%s$" % tex, dpi=72, prop=prop)

        whole = glyphs(" ".join(tex for tex, _ in pieces))
        at = 0
        group = len(self.groups)
        for tex, colour in pieces:
            t = self.text(x + whole.glyphs[at][3], y, "$%s$" % tex,
                          size=size, color=colour, va=va, role="math")
            self.groups[t] = group
            at += len(glyphs(tex).glyphs)
        check(at == len(whole.glyphs), "a coloured formula lost a glyph")
        return x + whole.width

    def box(self, artist):
        """Extent of an artist in page pixels: (left, top, right, bottom)."""
        bb = artist.get_window_extent(self.renderer)
        return bb.x0, self.h - bb.y1, bb.x1, self.h - bb.y0

    def width(self, s, size=RU_SIZE, **kw):
        t = self.text(0, 0, s, size=size, **kw)
        x0, _, x1, _ = self.box(t)
        t.remove()
        del self.roles[t]
        return x1 - x0

    def para(self, x, y, width, s, size=RU_SIZE, color=INK, lead=1.2,
             ha="left", role="ru", **kw):
        """Wrapped text whose first line's top is at y; returns the y just
        below the last line.  A $...$ formula is never split."""
        if self.transcript and role in theory_text.LANGS:
            self.transcript.paragraph(role, s)
        words, cur, inside = [], "", False
        for ch in s:
            if ch == "$":
                inside = not inside
            if ch == " " and not inside:
                words.append(cur)
                cur = ""
            else:
                cur += ch
        words.append(cur)
        lines, line = [], ""
        for word in words:
            trial = word if not line else line + " " + word
            if line and self.width(trial, size, **kw) > width:
                lines.append(line)
                line = word
            else:
                line = trial
        lines.append(line)
        ax = {"left": x, "center": x + width / 2, "right": x + width}[ha]
        step = size * lead
        for i, line in enumerate(lines):
            t = self.text(ax, y + size * 0.85 + i * step, line, size=size,
                          color=color, ha=ha, role=role, **kw)
            check(self.box(t)[2] - self.box(t)[0] <= width + 0.5,
                  "%s: a word wider than its column: %r" % (self.name, line))
        return y + len(lines) * step

    def bilingual(self, x, y, width, ru, en, size=None, en_size=None,
                  ha="left", gap=2, lead=1.2):
        size = size or self.ru_size
        en_size = en_size or self.en_size
        y = self.para(x, y, width, ru, size=size, color=INK, ha=ha,
                      role="ru", lead=lead)
        return self.para(x, y + gap, width, en, size=en_size, color=EN_INK,
                         ha=ha, role="en", lead=lead)

    def formula(self, x, y, tex, size=30, ha="left", va="top", color=INK):
        if self.transcript:
            self.transcript.formula(tex)
        return self.text(x, y, "$%s$" % tex, size=size, color=color, ha=ha,
                         va=va, role="math")

    def header(self, ru, en):
        if self.transcript:
            self.transcript.heading(ru, en)
        if self.hall:
            return self._hall_header(ru, en)
        top = 12
        # Page 4 lies under the screen's heading at full HD: start below it.
        for _, _, _, y0, _, y1 in self.bands:
            if y0 == 0:
                top = max(top, y1 + 2)
        self.text(MARGIN, top, ru, size=TITLE_SIZE, color=TITLE,
                  weight="bold", va="top", role="title")
        self.text(MARGIN, top + 40, en, size=SUBTITLE_SIZE, color=EN_INK,
                  va="top", role="subtitle")
        self.ax.add_patch(Rectangle((MARGIN, top + 74), self.w - 2 * MARGIN,
                                    3, color=rgb(TITLE), lw=0))
        return top + 84

    def _hall_header(self, ru, en):
        """The heading on one line, English after Russian, where both fit
        the page's width; else one under the other."""
        top, m = 8, self.margin
        title = self.text(m, top, ru, size=HALL_SIZES["title"], color=TITLE,
                          weight="bold", va="top", role="title")
        end = self.box(title)[2] + 36
        sub = self.text(end, top + 5, en, size=HALL_SIZES["subtitle"],
                        color=EN_INK, va="top", role="subtitle")
        if self.box(sub)[2] > self.w - m:
            sub.set_position((m, top + 58))
            top += 58
        rule = top + 64
        self.ax.add_patch(Rectangle((m, rule), self.w - 2 * m, 4,
                                    color=rgb(TITLE), lw=0))
        return rule + 14

    def highlight(self, x0, y0, x1, y1):
        self.ax.add_patch(FancyBboxPatch(
            (x0, y0), x1 - x0, y1 - y0, boxstyle="round,pad=0,rounding_size=8",
            facecolor=rgb(SOFT), edgecolor=rgb(ACCENT), lw=2, zorder=0.5))

    # ----- histograms as the demonstration draws them -------------------

    def fill_multiply(self, x, y, w, h, colour):
        """The program's fill_multiply: a red column over a green one
        turns black, because each channel is multiplied."""
        x, y, w, h = int(x), int(y), int(w), int(h)
        if w <= 0 or h <= 0:
            return
        r = self.raster[y:y + h, x:x + w]
        r[...] = r * np.array(colour) // 255

    def outline(self, x, y, w, h, colour=BLACK, t=1):
        x, y, w, h = int(x), int(y), int(w), int(h)
        if w <= 0 or h <= 0:
            return
        c = np.array(colour)
        self.raster[y:y + t, x:x + w] = c
        self.raster[y + h - t:y + h, x:x + w] = c
        self.raster[y:y + h, x:x + t] = c
        self.raster[y:y + h, x + w - t:x + w] = c

    def stripes(self, x, y, w, h, colour, period=8, thick=3):
        """Diagonal stripes: the second term's pattern, so that it is told
        from the first by more than red against green."""
        x, y, w, h = int(x), int(y), int(w), int(h)
        if w <= 0 or h <= 0:
            return
        yy, xx = np.mgrid[y:y + h, x:x + w]
        on = (xx + yy) % period < thick
        self.raster[y:y + h, x:x + w][on] = np.array(colour)

    def columns(self, left, base, slot, heights_px, colour, width=None):
        """Columns standing on y = base, slot k starting at left + k*slot.
        Returns each column's rectangle (x, y, w, h)."""
        rects = []
        left, base = int(left), int(base)
        width = width or slot
        inset = (slot - width) // 2
        for k, hp in enumerate(heights_px):
            hp = int(round(hp))
            rect = (left + k * slot + inset, base - hp, width, hp)
            self.fill_multiply(*rect, colour)
            self.outline(*rect)
            rects.append(rect)
        return rects

    def hline(self, x0, x1, y, t=3, colour=BLACK):
        x0, x1, y = int(x0), int(x1), int(y)
        self.raster[y:y + t, x0:x1] = np.array(colour)

    def vline(self, x, y0, y1, t=3, colour=BLACK):
        x, y0, y1 = int(x), int(y0), int(y1)
        self.raster[y0:y1, x:x + t] = np.array(colour)

    def arrow_head(self, x, y, direction, colour=BLACK, a=9):
        """A filled arrowhead whose tip is at (x, y)."""
        if direction == "up":
            pts = [(x, y), (x - a * 0.6, y + a + 4), (x + a * 0.6, y + a + 4)]
        elif direction == "right":
            pts = [(x, y), (x - a - 4, y - a * 0.6), (x - a - 4, y + a * 0.6)]
        else:
            pts = [(x, y), (x + a + 4, y - a * 0.6), (x + a + 4, y + a * 0.6)]
        self.ax.add_patch(Polygon(pts, closed=True, color=rgb(colour), lw=0))

    def axes_lines(self, x0, x1, base, ytop, yaxis_x):
        """Thick black axes with arrowheads: x from x0 to x1 at base, y up
        from base to ytop at yaxis_x."""
        self.hline(x0, x1, base)
        self.vline(yaxis_x, ytop, base + 3)
        self.arrow_head(x1 + 13, base + 1.5, "right")
        self.arrow_head(yaxis_x + 1.5, ytop - 13, "up")

    def value_labels(self, rects, values, colour, y, size=22):
        for (x, _, w, _), v in zip(rects, values):
            self.text(x + w / 2, y, str(v), size=size, color=colour,
                      ha="center", va="top", family=LABEL_FONT,
                      weight="bold", role="number")

    # ----- finishing ------------------------------------------------------

    def render(self):
        if not self.transparent:
            self.ax.imshow(self.raster.astype(np.uint8),
                           extent=(0, self.w, self.h, 0),
                           interpolation="nearest", aspect="auto", zorder=0,
                           resample=False)
        self.ax.set_xlim(0, self.w)
        self.ax.set_ylim(self.h, 0)
        self.canvas.draw()
        # Not kept for a look like a layout that fails: a text from a foreign
        # file looks right, which is the trouble.
        for t in self.texts():
            problem = font_files.foreign_font(t)
            check(problem is None, "%s: %s" % (self.name, problem))
        rgba = np.asarray(self.canvas.buffer_rgba()).copy()
        img = over(rgba, WHITE) if self.transparent else rgba[..., :3].copy()
        try:
            self._check_layout(img)
            if self.transparent:
                for where, colour in NORM_BACKGROUNDS.items():
                    self._check_legibility(over(rgba, colour), where)
            else:
                self._check_legibility(img)
            self._check_bands(img)
        except CheckFailed as e:
            # A failed page is still worth a look when mending the layout.
            path = os.path.join(tempfile.gettempdir(),
                                self.name.replace(".png", "-failed.png"))
            Image.fromarray(img, "RGB").save(path)
            raise CheckFailed("%s (drawn as %s)" % (e, path)) from None
        return rgba if self.transparent else img

    def texts(self):
        return [t for t in self.fig.findobj(Text)
                if t.get_visible() and t.get_text().strip()]

    def _check_layout(self, img):
        name = self.name
        check(img.shape == (self.h, self.w, 3),
              "%s is %dx%d, not %dx%d" % (name, img.shape[1], img.shape[0],
                                          self.w, self.h))
        boxes = []
        for t in self.texts():
            x0, y0, x1, y1 = self.box(t)
            check(x0 >= 6 and y0 >= 6 and x1 <= self.w - 6
                  and y1 <= self.h - 6,
                  "%s: %r leaves the page" % (name, t.get_text()))
            boxes.append((t, (x0, y0, x1, y1)))
        for i, (ta, a) in enumerate(boxes):
            for tb, b in boxes[i + 1:]:
                # One pixel of slack: boxes include the glyphs' bearings.
                apart = (a[2] <= b[0] + 1 or b[2] <= a[0] + 1
                         or a[3] <= b[1] + 1 or b[3] <= a[1] + 1
                         or self.groups.get(ta, -1) ==
                         self.groups.get(tb, -2))
                check(apart, "%s: %r %s runs into %r %s" % (
                    name, ta.get_text(), tuple(int(v) for v in a),
                    tb.get_text(), tuple(int(v) for v in b)))
        for x, y, colour in ((int(a), int(b), c) for a, b, c in self.pixel_checks):
            check(tuple(img[y, x]) == tuple(colour),
                  "%s: pixel (%d, %d) is %s, not %s" % (
                      name, x, y, tuple(img[y, x]), colour))

    def _check_legibility(self, img, where=None):
        """Every text is at least its kind's size, a formula's subscripts
        are at least MIN_SUB_XHEIGHT high, every letter of a formula means
        what the table of symbols says, every text stands out from what
        lies behind it by 4.5 : 1 (on each ground a transparent picture can
        lie on), and a page keeps to sixty words in each language."""
        sizes, pairs, words, caps = {}, {}, {"ru": 0, "en": 0}, {}
        least_sub = least_sup = least_fsup = None
        for t in self.texts():
            role = self.roles.get(t)
            check(role in MIN_SIZE, "%s: %r has no kind" % (self.name,
                                                             t.get_text()))
            size = t.get_fontsize()
            check(size >= MIN_SIZE[role], "%s: %r is %g px, under %d px" % (
                self.name, t.get_text(), size, MIN_SIZE[role]))
            sizes[role] = min(sizes.get(role, 999), size)
            if self.hall:
                cap = cap_height(t)
                check(cap >= HALL_CAP, "%s: %r has a cap height of %.1f px, "
                      "under %d px" % (self.name, t.get_text(), cap,
                                       HALL_CAP))
                caps[role] = min(caps.get(role, 999), cap)
            for tex in formula_sources(t.get_text()):
                check_notation(self.name, tex)
                sub = subscript_xheight(tex, size)
                if sub is not None:
                    check(sub >= MIN_SUB_XHEIGHT, "%s: the subscripts of $%s$ "
                          "are %.1f px high, under %d px; set it at %d px or "
                          "more" % (self.name, tex, sub, MIN_SUB_XHEIGHT,
                                    math.ceil(size * MIN_SUB_XHEIGHT / sub)))
                    least_sub = min(least_sub or 99, sub)
                sup = (script_xheight(tex, size, above=True)
                       if role in RUNNING_TEXT or not self.small_scripts
                       else None)
                if sup is not None and role in RUNNING_TEXT:
                    check(sup >= MIN_SUB_XHEIGHT, "%s: the superscripts of "
                          "$%s$ in running text are %.1f px high, under %d "
                          "px; set the formula apart or say it in words" % (
                              self.name, tex, sup, MIN_SUB_XHEIGHT))
                    least_sup = min(least_sup or 99, sup)
                elif sup is not None:
                    # An exponent's exponent (the 2 of e^{-z^2/2}) is set
                    # smaller still: write exp(...) or set the formula
                    # larger.
                    check(sup >= MIN_SUB_XHEIGHT, "%s: the superscripts of "
                          "$%s$ are %.1f px high, under %d px; set it at %d "
                          "px or more, or write exp(...)" % (
                              self.name, tex, sup, MIN_SUB_XHEIGHT,
                              math.ceil(size * MIN_SUB_XHEIGHT / sup)))
                    least_fsup = min(least_fsup or 99, sup)
            if role in words:
                plain = " ".join(p for i, p in enumerate(
                    t.get_text().split("$")) if i % 2 == 0)
                words[role] += len([w for w in plain.split()
                                    if any(c.isalnum() for c in w)])
                words[role] += t.get_text().count("$") // 2
            colour = tuple(int(round(v * 255)) for v in
                           matplotlib.colors.to_rgb(t.get_color()))
            x0, y0, x1, y1 = (int(v) for v in self.box(t))
            patch = img[max(y0, 0):y1, max(x0, 0):x1].reshape(-1, 3)
            values, counts = np.unique(patch, axis=0, return_counts=True)
            back = tuple(int(v) for v in values[counts.argmax()])
            ratio = contrast(colour, back)
            check(ratio >= MIN_CONTRAST, "%s: %r is %.2f : 1 on %s%s" % (
                self.name, t.get_text(), ratio, back,
                " over the %s" % where if where else ""))
            key = (colour, back)
            pairs[key] = min(pairs.get(key, 99), ratio)
        label = self.name + (" on " + where if where else "")
        if where in (None, "white"):
            for role, size in sorted(sizes.items()):
                REPORT["sizes"].append((self.name, role, size,
                                        MIN_SIZE[role]))
            for role, cap in sorted(caps.items()):
                REPORT["caps"].append((self.name, role, cap, HALL_CAP,
                                       100 * cap / HALL_WINDOW[1]))
            if least_sub is not None:
                REPORT["subscripts"].append((self.name, "formulas",
                                             least_sub, MIN_SUB_XHEIGHT))
            if least_sup is not None:
                REPORT["subscripts"].append((self.name, "text superscripts",
                                             least_sup, MIN_SUB_XHEIGHT))
            if least_fsup is not None:
                REPORT["subscripts"].append((self.name, "superscripts",
                                             least_fsup, MIN_SUB_XHEIGHT))
            elif self.small_scripts:
                REPORT["subscripts"].append((self.name, "superscripts",
                                             "(design size: not checked)",
                                             MIN_SUB_XHEIGHT))
        for (colour, back), ratio in sorted(pairs.items()):
            REPORT["contrast"].append((label, colour, back, ratio))
        if words["ru"] or words["en"]:
            for lang in ("ru", "en"):
                check(words[lang] <= MAX_WORDS, "%s: %d words in %s" % (
                    self.name, words[lang], lang))
            REPORT["words"].append((self.name, words["ru"], words["en"]))

    def _check_bands(self, img):
        for width, what, x0, y0, x1, y1 in self.bands:
            patch = img[y0:y1, x0:x1]
            ink = np.argwhere((patch != 255).any(axis=2))
            check(len(ink) == 0, "%s: something at (%d, %d) lies under the "
                  "screen's %s at width %d" % (
                      self.name, x0 + ink[0][1] if len(ink) else 0,
                      y0 + ink[0][0] if len(ink) else 0, what, width))
            REPORT["bands"].append((self.name, width, what, x0, x1, y0, y1))

    def describe_figure(self, *words):
        """A figure in words and numbers, for screen readers."""
        if self.transcript:
            self.transcript.figure(*words)

    def save(self):
        img = self.render()
        if self.transcript:
            theory_text.keep(self.transcript)
        path = os.path.join(OUT, self.name)
        if self.transparent:
            # Where nothing is drawn the colour is white, so that stretching
            # the picture mixes no dark into the edges of what is drawn.
            img[img[..., 3] == 0, :3] = 255
            out = Image.fromarray(img, "RGBA")
        elif self.bands:
            # What the page covers of the heading or the label shows
            # through: the covered parts hold nothing and are transparent.
            alpha = np.full(img.shape[:2], 255, dtype=np.uint8)
            for _, _, x0, y0, x1, y1 in self.bands:
                alpha[y0:y1, x0:x1] = 0
            out = Image.fromarray(np.dstack([img, alpha]), "RGBA")
        else:
            out = Image.fromarray(img, "RGB")
        write_png(out, path)
        size = os.path.getsize(path)
        check(size < 400_000, "%s is %d bytes" % (self.name, size))
        with Image.open(path) as back:
            check(back.size == (self.w, self.h), "%s written at %s"
                  % (self.name, back.size))
        print("wrote %-16s %dx%d  %d KB" % (self.name, self.w, self.h,
                                            size // 1024))


# --------------------------------------------------------------------------
# page 1: a random variable and its distribution
# --------------------------------------------------------------------------

TH1 = {
    "header": ("Случайная величина и её распределение",
               "A random variable and its distribution"),
    "intro": ("Дискретная случайная величина $X$ принимает "
              "значения $k$ с вероятностями $P(X = k)$:",
              "A discrete random variable $X$ takes values $k$ "
              "with probabilities $P(X = k)$:"),
    "height": ("Высота столбца гистограммы — $P(X = k)$.",
               "A histogram column is $P(X = k)$ high."),
    "caption": ("Число орлов в трёх бросках монеты",
                "Number of heads in three coin tosses"),
}


def coin_probs(pg):
    """The number of heads in three tosses of a fair coin, exactly and by
    convolving three single tosses."""
    tosses = 3
    probs = [Fraction(math.comb(tosses, k), 2 ** tosses)
             for k in range(tosses + 1)]
    check(sum(probs) == 1, "coin example does not sum to 1")
    # ... and the same by convolving three single tosses.
    check(np.allclose(nfold([0.5, 0.5], tosses), [float(p) for p in probs],
                      rtol=0, atol=1e-12), "coin example disagrees")
    for k, p in enumerate(probs):
        REPORT["numbers"].append((pg.name, "P(X = %d), heads in 3 tosses"
                                  % k, "%d/%d" % (p.numerator,
                                                  p.denominator),
                                  "C(3,%d)/8" % k))
    return probs


def make_th1():
    pg = Page(1)
    y = pg.header(*TH1["header"])
    col = 420
    y = pg.bilingual(MARGIN, y + 10, col, *TH1["intro"])
    pg.formula(MARGIN + col / 2, y + 14, r"P(X = k) \geq 0", 32,
               ha="center")
    pg.formula(MARGIN + col / 2, y + 64, r"\sum_{k}\; P(X = k) = 1", 34,
               ha="center")
    pg.bilingual(MARGIN, y + 158, col, *TH1["height"])

    # Number of heads in three tosses of a fair coin.
    probs = coin_probs(pg)
    left, base, slot, unit = 540, 390, 76, 440
    rects = pg.columns(left, base, slot, [float(p) * unit for p in probs],
                       GREEN)
    pg.axes_lines(left - 10, left + len(probs) * slot + 16, base, 160,
                  left - 10)
    pg.value_labels(rects, range(len(probs)), GREEN_LABEL, base + 10)
    for (x, yt, w, _), p in zip(rects, probs):
        pg.formula(x + w / 2, yt - 6, r"\dfrac{%d}{%d}" % (p.numerator,
                                                        p.denominator),
                   32, ha="center", va="bottom")
    pg.text(left + len(probs) * slot + 30, base + 8, "$k$", size=28,
            ha="center", va="top")
    pg.text(left + 10, 140, "$P(X = k)$", size=28, va="bottom")
    pg.describe_figure(
        "Гистограмма: столбцы высотой $P(X = k)$ над $k$.",
        "Histogram: columns $P(X = k)$ high over $k$.",
        ["$k$", "$P(X = k)$"],
        [(str(k), r"$\dfrac{%d}{%d}$" % (p.numerator, p.denominator))
         for k, p in enumerate(probs)])
    pg.bilingual(pg.w - MARGIN - 414, base + 40, 414, *TH1["caption"],
                 ha="center")
    x, _, w, hh = rects[1]
    pg.pixel_checks += [(x + w // 2, base - hh // 2, GREEN),
                        (x, base - hh // 2, BLACK)]
    pg.save()


def make_th1_hall():
    pg = Page(1, hall=True)
    m, hs = pg.margin, HALL_SIZES
    y = pg.header(*TH1["header"])
    col = 900
    y = pg.bilingual(m, y + 12, col, *TH1["intro"])
    pg.formula(m + col / 2, y + 24, r"P(X = k) \geq 0", 46, ha="center")
    pg.formula(m + col / 2, y + 100, r"\sum_{k}\; P(X = k) = 1", 48,
               ha="center")
    pg.bilingual(m, y + 236, col, *TH1["height"])

    probs = coin_probs(pg)
    left, base, slot, unit = 1130, 630, 150, 860
    rects = pg.columns(left, base, slot, [float(p) * unit for p in probs],
                       GREEN)
    pg.axes_lines(left - 14, left + len(probs) * slot + 20, base, 190,
                  left - 14)
    pg.value_labels(rects, range(len(probs)), GREEN_LABEL, base + 12,
                    size=hs["number"])
    for (x, yt, w, _), p in zip(rects, probs):
        pg.formula(x + w / 2, yt - 8, r"\dfrac{%d}{%d}" % (p.numerator,
                                                         p.denominator),
                   hs["math"], ha="center", va="bottom")
    pg.text(left + len(probs) * slot + 44, base + 10, "$k$", size=hs["math"],
            ha="center", va="top")
    pg.text(left + 14, 170, "$P(X = k)$", size=hs["math"], va="bottom")
    pg.bilingual(left - 40, base + 74, pg.w - m - left + 40,
                 *TH1["caption"], ha="center", gap=0)
    x, _, w, hh = rects[1]
    pg.pixel_checks += [(x + w // 2, base - hh // 2, GREEN),
                        (x, base - hh // 2, BLACK)]
    pg.save()


# --------------------------------------------------------------------------
# page 2: independence and the sum S = X + Y
# --------------------------------------------------------------------------

TH2 = {
    "header": ("Независимость и сумма $S = X + Y$",
               "Independence and the sum $S = X + Y$"),
    "independent": ("$X$ и $Y$ независимы, если всегда",
                    "$X$ and $Y$ are independent if always"),
    "product": r"P(X\!=\!k,\, Y\!=\!j) = P(X\!=\!k)\, P(Y\!=\!j)",
    # The product in the sum is the probability of a pair only because the
    # two are independent: the line says so before the formula uses it.
    "pairs": ("$S = s$ дают пары $(k, j)$ с $k + j = s$; по "
              "независимости",
              "$S = s$ comes from pairs $(k, j)$ with "
              "$k + j = s$; by independence"),
    "sum": r"P(S = s) = \sum_{k + j = s} P(X\!=\!k)\, P(Y\!=\!j)",
    "cells": ("В клетке — сумма $k + j$; $S = 7$ — побочная диагональ",
              "A cell shows $k + j$; $S = 7$ is the anti-diagonal"),
    "triangle": ("Две кости — треугольник, шаг к колоколу:",
                 "Two dice give a triangle, a step to the bell:"),
    "seven": r"P(S = 7) = \dfrac{6}{36} = \dfrac{1}{6}",
}
DICE_TARGET = 7


def dice_counts(pg):
    """Two fair dice: every cell is one pair, each of probability 1/36; the
    number of pairs of each sum, checked against the convolution."""
    faces = range(1, 7)
    target = DICE_TARGET
    pair = Fraction(1, 6) * Fraction(1, 6)
    hits = [(i, j) for i in faces for j in faces if i + j == target]
    check(len(hits) * pair == Fraction(1, 6), "dice example is wrong")
    dice = convolve([1 / 6] * 6, [1 / 6] * 6)
    check(abs(dice[target - 2] - 1 / 6) < 1e-12, "dice convolution disagrees")
    counts = [sum(1 for i in faces for j in faces if i + j == s)
              for s in range(2, 13)]
    check(np.allclose(dice, np.array(counts) / 36, rtol=0, atol=1e-12),
          "two-dice distribution is not (1..6..1)/36")
    REPORT["numbers"].append((pg.name, "P(S = 7), two dice", "6/36 = 1/6",
                              repr(dice[target - 2])))
    REPORT["numbers"].append((pg.name, "two dice, 36 P(S = 2..12)",
                              " ".join(map(str, counts)),
                              " ".join("%g" % (36 * v) for v in dice)))
    return counts


def dice_table(pg, gx, gy, cell, label_size=24, cell_size=22, lw=1):
    """The 36 pairs of two dice, X down and Y across, each cell showing
    k + j, the cells of S = 7 marked; its top left corner at (gx, gy)."""
    faces = range(1, 7)
    target = DICE_TARGET
    pg.ax.plot([gx - cell, gx], [gy - cell, gy], color=rgb((150, 150, 150)),
               lw=lw)
    pg.text(gx - cell * 0.8, gy - cell * 0.2, "$X$", size=label_size,
            color=GREEN_LABEL, ha="center", va="center")
    pg.text(gx - cell * 0.2, gy - cell * 0.8, "$Y$", size=label_size,
            color=RED_LABEL, ha="center", va="center")
    for j in faces:
        pg.text(gx + (j - 0.5) * cell, gy - cell / 2 + 3, str(j),
                size=label_size, color=RED_LABEL, ha="center", va="center",
                weight="bold")
    for i in faces:
        cy = gy + (i - 0.5) * cell
        pg.text(gx - cell / 2, cy, str(i), size=label_size,
                color=GREEN_LABEL, ha="center", va="center", weight="bold")
        for j in faces:
            hit = i + j == target
            pg.ax.add_patch(Rectangle(
                (gx + (j - 1) * cell, gy + (i - 1) * cell), cell, cell,
                facecolor=rgb(SOFT if hit else WHITE),
                edgecolor=rgb(ACCENT if hit else (150, 150, 150)),
                lw=2 * lw if hit else lw, zorder=2 if hit else 1))
            pg.text(gx + (j - 0.5) * cell, cy, str(i + j), size=cell_size,
                    color=ACCENT if hit else (70, 70, 70), ha="center",
                    va="center", weight="bold" if hit else "normal",
                    zorder=3)
    pg.ax.add_patch(Rectangle((gx, gy), 6 * cell, 6 * cell, fill=False,
                              edgecolor=rgb(INK), lw=2 * lw, zorder=3))


def make_th2():
    pg = Page(2)
    y = pg.header(*TH2["header"])
    col = 440
    y = pg.bilingual(MARGIN, y + 8, col, *TH2["independent"])
    pg.formula(MARGIN, y + 6, TH2["product"], 26)
    # As wide as the table beside it allows: one line in each language.
    y = pg.bilingual(MARGIN, y + 42, col + 150, *TH2["pairs"])
    pg.formula(MARGIN, y + 2, TH2["sum"], 34)

    counts = dice_counts(pg)
    cell = 40
    gx, gy = pg.w - MARGIN - 6 * cell, 100 + cell
    dice_table(pg, gx, gy, cell)
    target = DICE_TARGET
    marked = ", ".join("(%d, %d)" % (i, target - i) for i in range(1, 7)
                       if 1 <= target - i <= 6)
    pg.describe_figure(
        "Таблица 6 × 6: строки — значения $k$ кости $X$, столбцы — значения "
        "$j$ кости $Y$, в клетке $k + j$. Выделены клетки $S = %d$: %s."
        % (target, marked),
        "A 6 × 6 table: rows are the values $k$ of die $X$, columns the "
        "values $j$ of die $Y$, each cell shows $k + j$. The cells of "
        "$S = %d$ are marked: %s." % (target, marked))
    pg.bilingual(gx - cell - 12, gy + 6 * cell + 6, 7 * cell + 12,
                 *TH2["cells"])

    # The distribution of the two dice: a triangle, the first step to the
    # bell, each column labelled with its number of pairs out of 36.
    y = pg.bilingual(MARGIN, y + 82, col + 40, *TH2["triangle"])
    hx, hbase, hslot = MARGIN + 14, y + 96, 26
    check(hbase + 28 < 536, "page 2: the triangle reaches the buttons (row %d)" % hbase)
    rects = pg.columns(hx, hbase, hslot, [c * 9 for c in counts], GREY)
    pg.describe_figure(
        "Гистограмма суммы двух костей, $36\\,P(S = s)$ по $s$:",
        "Histogram of the sum of two dice, $36\\,P(S = s)$ over $s$:",
        ["$s$", "$36\\,P(S = s)$"],
        [(str(s), str(c)) for s, c in zip(range(2, 13), counts)])
    pg.axes_lines(hx - 8, hx + 11 * hslot + 6, hbase, hbase - 80, hx - 8)
    for (x, yt, w, _), s, c in zip(rects, range(2, 13), counts):
        pg.text(x + w / 2, yt - 3, str(c), size=22, ha="center",
                va="bottom", family=LABEL_FONT, weight="bold",
                color=ACCENT if s == 7 else INK)
        if s in (2, 7, 12):
            pg.text(x + w / 2, hbase + 6, str(s), size=22, ha="center",
                    va="top", family=LABEL_FONT, weight="bold")
    pg.text(hx + 11 * hslot + 22, hbase - 84, "$36\\,P(S = s)$:", size=24,
            va="center")
    pg.formula(hx + 11 * hslot + 22, hbase - 40, TH2["seven"], 24,
               va="center", color=ACCENT)
    check(hbase - 80 - 13 > y, "page 2: the triangle runs into its caption")
    x, _, w, hh = rects[5]
    pg.pixel_checks.append((x + w // 2, hbase - hh // 2, GREY))
    pg.text(hx + 11 * hslot + 22, hbase + 6, "$s$", size=26, va="top")
    pg.save()


def make_th2_hall():
    pg = Page(2, hall=True)
    m, hs = pg.margin, HALL_SIZES
    top = pg.header(*TH2["header"])
    col = 700
    y = pg.bilingual(m, top + 8, col, *TH2["independent"])
    pg.formula(m, y + 8, TH2["product"], hs["math"])
    y = pg.bilingual(m, y + 80, col, *TH2["pairs"])
    pg.formula(m, y + 8, TH2["sum"], 46)

    counts = dice_counts(pg)
    cell = 64
    gx, gy = pg.w - m - 6 * cell, top + 8 + cell
    dice_table(pg, gx, gy, cell, label_size=44, cell_size=44, lw=1.5)
    pg.bilingual(gx - cell - 20, gy + 6 * cell + 14, 7 * cell + 20,
                 *TH2["cells"], gap=0)

    # The triangle between the two, its numbers of pairs over the columns.
    mx = m + col + 50
    mw = gx - cell - 40 - mx
    y = pg.bilingual(mx, top + 8, mw, *TH2["triangle"], gap=0)
    hx, hslot = mx + 20, 42
    hbase = y + 300
    rects = pg.columns(hx, hbase, hslot, [c * 30 for c in counts], GREY)
    pg.axes_lines(hx - 10, hx + 11 * hslot + 8, hbase, hbase - 220, hx - 10)
    for (x, yt, w, _), s, c in zip(rects, range(2, 13), counts):
        pg.text(x + w / 2, yt - 4, str(c), size=hs["number"], ha="center",
                va="bottom", family=LABEL_FONT, weight="bold",
                color=ACCENT if s == 7 else INK)
        if s in (2, 7, 12):
            pg.text(x + w / 2, hbase + 8, str(s), size=hs["number"],
                    ha="center", va="top", family=LABEL_FONT, weight="bold")
    pg.text(hx + 40, hbase - 230, "$36\\,P(S = s)$", size=hs["math"],
            va="bottom")
    pg.text(hx + 11 * hslot + 30, hbase + 8, "$s$", size=hs["math"],
            va="top")
    pg.formula(mx, hbase + 80, TH2["seven"], hs["math"], color=ACCENT)
    x, _, w, hh = rects[5]
    pg.pixel_checks.append((x + w // 2, hbase - hh // 2, GREY))
    pg.save()


# --------------------------------------------------------------------------
# page 3: the convolution formula, mirror and slide
# --------------------------------------------------------------------------

P1 = [0.2, 0.4, 0.3, 0.1]
P2 = [0.4, 0.3, 0.2, 0.1]


def mirror_panel(pg, left, base, s, unit, slot, col, axis_size=24,
                 label_size=22, rows=(6, 30), rise=16):
    """X's columns at slots 0..3 and Y mirrored over them so that value
    s - k stands over value k: slots -1..4 from x = left.  Y is striped
    and carries its own y axis on its right.  Under the axis, X's value k
    (green) and below it Y's value s - k (red) in each slot.  Returns the
    aligned pairs with the x of their slot's centre."""
    def slot_x(k):
        return left + (k + 1) * slot
    inset = (slot - col) // 2
    g = []
    for k, p in enumerate(P1):
        rect = (slot_x(k) + inset, base - int(round(p * unit)), col,
                int(round(p * unit)))
        pg.fill_multiply(*rect, GREEN)
        pg.outline(*rect)
        g.append(rect)
    r = {}
    for j, p in enumerate(P2):
        k = s - j
        check(-1 <= k <= 4, "p3: Y's value %d leaves the panel" % j)
        hp = int(round(p * unit))
        rect = (slot_x(k) + inset, base - hp, col, hp)
        pg.stripes(*rect, RED_LABEL)
        pg.outline(*rect, RED_LABEL, t=2)
        r[k] = rect
    right = left + 6 * slot + 8
    pg.hline(left, right, base)
    pg.arrow_head(right + 13, base + 1.5, "right")
    # Each y axis stands in the gap beside its columns, never on one.
    gx = slot_x(0) - 2
    ry = slot_x(s + 1) - 2 if s < 4 else slot_x(5) - 2
    top = base - int(0.4 * unit) - rise
    pg.vline(gx, top, base + 3)
    pg.arrow_head(gx + 1.5, top - 12, "up")
    pg.vline(ry, top, base + 3, colour=RED_LABEL)
    pg.arrow_head(ry + 1.5, top - 12, "up", colour=RED_LABEL)
    for rect in g + list(r.values()):
        check(not (rect[0] <= gx + 3 and gx <= rect[0] + rect[2])
              and not (rect[0] <= ry + 3 and ry <= rect[0] + rect[2]),
              "p3: a column runs into an axis at s = %d" % s)
    pg.text(gx - 5, top - 8, "$X$", size=axis_size, color=GREEN_LABEL,
            ha="right", va="center")
    pg.text(ry + 9, top - 8, "$Y$", size=axis_size, color=RED_LABEL,
            ha="left", va="center")
    for k, rect in enumerate(g):
        pg.text(rect[0] + col / 2, base + rows[0], str(k), size=label_size,
                color=GREEN_LABEL, ha="center", va="top", family=LABEL_FONT,
                weight="bold")
    for k, rect in r.items():
        pg.text(rect[0] + col / 2, base + rows[1], str(s - k),
                size=label_size,
                color=RED_LABEL, ha="center", va="top", family=LABEL_FONT,
                weight="bold")
    pairs = [(k, s - k) for k in range(len(P1)) if 0 <= s - k < len(P2)]
    for k, j in pairs:
        check(r[k][0] == g[k][0], "value %d of Y is not over value %d of X"
              % (j, k))
    if s == 4:  # X's first column is clear of Y at this shift
        pg.pixel_checks.append((g[0][0] + 3, base - 3, GREEN))
    return pairs


TH3_NOTE = ("$Y$ отражена: над $k$ стоит её $s - k$, красная ось — её "
            "шкала $P(Y = j)$. Сдвиг влево уменьшает $s$ на 1. Чёрное "
            "в демонстрации — лишь отметка пары.",
            "$Y$ is mirrored: its $s - k$ stands over $k$, the red axis "
            "is its scale of $P(Y = j)$. Each shift left lowers $s$ by "
            "1. Black in the demonstration only marks a pair.")
# Page 3's measures: the page's, and the hall's with its larger type.
TH3_LAYOUT = dict(formula=34, dist=24, dist_row=32, slot=42, col=30,
                  unit=130, extra=24, base=166, axis=24, label=22,
                  rows=(6, 30), rise=16, sums=(56, 86), sum_size=24,
                  note=118)
TH3_HALL_LAYOUT = dict(formula=48, dist=42, dist_row=56, slot=92, col=64,
                       unit=300, extra=40, base=280, axis=44, label=42,
                       rows=(8, 58), rise=24, sums=(118, 172), sum_size=42,
                       note=232)


def make_th3(hall=False):
    pg = Page(3, hall=hall)
    lay = TH3_HALL_LAYOUT if hall else TH3_LAYOUT
    m = pg.margin
    y = pg.header("Свёртка: отражаем и сдвигаем",
                  "Convolution: mirror and slide")
    pg.formula(m, y + 2,
               r"P(S = s) = \sum_{k}\, P(X = k)\, P(Y = s - k)",
               lay["formula"])
    for row, (name, value, values, colour) in enumerate(
            (("X", "k", P1, GREEN_LABEL), ("Y", "j", P2, RED_LABEL))):
        pg.formula(pg.w - m, y + 2 + row * lay["dist_row"],
                   r"P(%s = %s) = %s" % (name, value, ",\\ ".join(
                       num(v, what="P(%s = %d)" % (name, k))
                       for k, v in enumerate(values))), lay["dist"],
                   color=colour, ha="right")

    total = convolve(P1, P2)
    slot, col, unit = lay["slot"], lay["col"], lay["unit"]
    width = 6 * slot + lay["extra"]
    gap = (pg.w - 2 * m - 3 * width) / 2
    check(gap >= 6, "p3: the three shifts do not fit side by side")
    base = y + lay["base"]
    for idx, s in enumerate((4, 3, 2)):
        left = int(m + idx * (width + gap))
        pairs = mirror_panel(pg, left, base, s, unit, slot, col,
                             lay["axis"], lay["label"], lay["rows"],
                             lay["rise"])
        products = [P1[k] * P2[j] for k, j in pairs]
        for (k, j), prod in zip(pairs, products):
            num(prod, what="P(X = %d) P(Y = %d)" % (k, j))
        check(abs(sum(products) - total[s]) < 1e-12,
              "alignment sum is not P(S = s)")
        # What this shift adds to the sum, in the one colour that marks it.
        pg.formula(left + width / 2 - 10, base + lay["sums"][0],
                   r"P(S = %d) =" % s, lay["sum_size"], ha="center",
                   color=ACCENT)
        pg.formula(left + width / 2 - 10, base + lay["sums"][1], r"%s = %s" % (
            r"\!+\!".join(num(p) for p in products),
            num(total[s], what="P(S = %d)" % s)), lay["sum_size"],
            ha="center", color=ACCENT)
    shifts = []
    for s in (4, 3, 2):
        pairs = [(k, s - k) for k in range(len(P1)) if 0 <= s - k < len(P2)]
        shifts.append((str(s), ", ".join("(%d, %d)" % kj for kj in pairs),
                       r"$P(S = %d) = %s = %s$" % (s, r"\!+\!".join(
                           num(P1[k] * P2[j]) for k, j in pairs),
                           num(total[s]))))
    pg.describe_figure(
        "Три сдвига: $Y$ отражена, над значением $k$ величины $X$ стоит её "
        "значение $s - k$; пары $(k, s - k)$ дают $P(S = s)$:",
        "Three shifts: $Y$ is mirrored, its value $s - k$ stands over the "
        "value $k$ of $X$; the pairs $(k, s - k)$ give $P(S = s)$:",
        ["$s$", ("пары", "pairs"), "$P(S = s)$"], shifts)
    pg.bilingual(m, base + lay["note"], pg.w - 2 * m, *TH3_NOTE,
                 gap=2 if not hall else 0)
    pg.save()


# --------------------------------------------------------------------------
# page 4: a worked example, two Bernoulli variables; means and variances add
# --------------------------------------------------------------------------

BERNOULLI = [0.9, 0.1]  # the program's template "Бернулли, p=0.1"


# Page 4's measures: the page's, and the hall's with its larger type.
TH4_LAYOUT = dict(after_text=4, math=24, tx=132, table=62, cw=170, ch=38,
                  head=18, row_label=52, below_table=10, hist_left=650,
                  hist_base=-8, slot=66, height=114, axis=140, values=6,
                  value_size=22, over=4, bold=24, s_dx=36, s_dy=4, s_size=26,
                  p_dy=146, box=32, box_below_sum=33, box_rows=(4, 39, 80),
                  box_sizes=(24, 32), box_gap=3, factor_dy=-5, lead=1.15)
TH4_HALL_LAYOUT = dict(after_text=6, math=42, tx=200, table=112, cw=300,
                       ch=62, head=30, row_label=90, below_table=10,
                       hist_left=1250, hist_base=-20, slot=130, height=170,
                       axis=228, values=8, value_size=42, over=6, bold=42,
                       s_dx=60, s_dy=6, s_size=42, p_dy=242, box=50,
                       box_below_sum=62, box_rows=(8, 66, 124),
                       box_sizes=(42, 44), box_gap=2, factor_dy=-2,
                       lead=1.12)


def make_th4(hall=False):
    pg = Page(4, hall=hall)
    lay = TH4_HALL_LAYOUT if hall else TH4_LAYOUT
    m, math_size = pg.margin, lay["math"]
    y = pg.header("Пример: сумма двух величин Бернулли",
                  "Example: the sum of two Bernoulli variables")
    p = BERNOULLI
    y = pg.bilingual(m, y + 4, pg.w - 2 * m,
                     "Шаблон «Бернулли, p=0.1» у обеих, $X$ и $Y$ "
                     "независимы:",
                     "The Bernoulli template, p=0.1, for both, $X$ and $Y$ "
                     "independent:")
    pg.formula(m, y + lay["after_text"], r"P(X\!=\!0) = P(Y\!=\!0) = %s, "
               r"\quad P(X\!=\!1) = P(Y\!=\!1) = %s"
               % (num(p[0], what="P(X = 0)"), num(p[1], what="P(X = 1)")),
               math_size)

    s_dist = convolve(p, p)
    check(np.allclose(s_dist, [0.81, 0.18, 0.01], rtol=0, atol=1e-12),
          "Bernoulli sum is not 0.81, 0.18, 0.01")

    # Table of products: rows X, columns Y, each cell P(X=k) P(Y=j).
    tx, ty, cw, ch = lay["tx"], y + lay["table"], lay["cw"], lay["ch"]
    for j in range(2):
        pg.text(tx + (j + 0.5) * cw, ty - lay["head"], "$Y = %d$" % j,
                size=math_size, color=RED_LABEL, ha="center", va="center")
    for i in range(2):
        cy = ty + (i + 0.5) * ch
        pg.text(tx - lay["row_label"], cy, "$X = %d$" % i, size=math_size,
                color=GREEN_LABEL, ha="center", va="center")
        for j in range(2):
            diag = i + j == 1
            pg.ax.add_patch(Rectangle((tx + j * cw, ty + i * ch), cw, ch,
                                      facecolor=rgb(SOFT if diag else WHITE),
                                      edgecolor=rgb((120, 120, 120)), lw=1))
            pg.formula(tx + (j + 0.5) * cw, cy,
                       r"%s\cdot%s = %s" % (num(p[i]), num(p[j]),
                                            num(p[i] * p[j])), math_size,
                       ha="center", va="center",
                       color=ACCENT if diag else INK)
    pg.ax.add_patch(Rectangle((tx, ty), 2 * cw, 2 * ch, fill=False,
                              edgecolor=rgb(INK), lw=2, zorder=3))
    pg.describe_figure(
        "Таблица произведений $P(X = k)\\,P(Y = j)$, выделены пары с "
        "$k + j = 1$:",
        "Table of the products $P(X = k)\\,P(Y = j)$, the pairs with "
        "$k + j = 1$ marked:",
        [("", "")] + ["$Y = %d$" % j for j in range(2)],
        [["$X = %d$" % i] + [r"$%s\cdot%s = %s$" % (
            num(p[i]), num(p[j]), num(p[i] * p[j])) for j in range(2)]
         for i in range(2)])
    ly = ty + 2 * ch + lay["below_table"]
    terms = " + ".join(num(p[i] * p[1 - i]) for i in range(2))
    pg.formula(m, ly, r"P(S = 1) = %s = %s" % (
        terms, num(s_dist[1], what="P(S = 1)")), math_size, color=ACCENT)
    for s in (0, 2):
        num(s_dist[s], what="P(S = %d)" % s)
    check(abs(sum(s_dist) - 1) < 1e-12, "Bernoulli sum does not sum to 1")

    # Histogram of S, demonstration-grey.
    left, base, slot = lay["hist_left"], ly + lay["hist_base"], lay["slot"]
    unit = lay["height"] / max(s_dist)
    rects = pg.columns(left, base, slot, [v * unit for v in s_dist], GREY)
    pg.axes_lines(left - 10, left + 3 * slot + 14, base, base - lay["axis"],
                  left - 10)
    pg.value_labels(rects, range(3), BLACK, base + lay["values"],
                    size=lay["value_size"])
    for (x, yt, w, _), v, s in zip(rects, s_dist, range(3)):
        pg.text(x + w / 2, yt - lay["over"], num(v), size=lay["bold"],
                color=ACCENT if s == 1 else INK, ha="center", va="bottom",
                weight="bold")
    pg.text(left + 3 * slot + lay["s_dx"], base + lay["s_dy"], "$s$",
            size=lay["s_size"], va="top", ha="center")
    pg.text(left + 4, base - lay["p_dy"], "$P(S = s)$", size=math_size,
            va="bottom")
    pg.describe_figure(
        "Гистограмма $P(S = s)$:", "Histogram of $P(S = s)$:",
        ["$s$", "$P(S = s)$"], [(str(s), num(v)) for s, v in enumerate(s_dist)])
    x, _, w, hh = rects[0]
    pg.pixel_checks.append((x + w // 2, base - hh // 2, GREY))

    # Means and variances of independent terms add; check it on the
    # example, and say when it fails.
    mu, var = mean_var(p)
    smu, svar = mean_var(s_dist)
    check(abs(smu - 2 * mu) < 1e-12 and abs(svar - 2 * var) < 1e-12,
          "means or variances of the example do not add")
    check(abs(var - p[1] * (1 - p[1])) < 1e-15, "D[X] is not p(1 - p)")
    check(abs(sum((v - smu) ** 2 * q for v, q in enumerate(s_dist)) - svar)
          < 1e-12, "the worked variance does not add up")
    # Under the histogram's values and under the sum's line, whichever is
    # the lower.
    by = max(base + lay["box"], ly + lay["box_below_sum"])
    rows, sizes = lay["box_rows"], lay["box_sizes"]
    pg.formula(m + 4, by + rows[0], r"E[S] = %s = 2 \cdot %s, \quad "
               r"D[S] = %s = 2 \cdot %s = 2\,p(1-p)" % (
                   num(smu, what="E[S] = 2 E[X]"), num(mu),
                   num(svar, what="D[S] = 2 D[X]"),
                   num(var, what="D[X] = p(1 - p)")), sizes[0])
    # The rule for a constant factor, which the next line uses for 2X; its
    # exponent needs the larger size.
    pg.formula(pg.w - m - 4, by + rows[0] + lay["factor_dy"],
               r"D[cX] = c^2 D[X]", sizes[1], ha="right")
    # One variable added to itself is not a sum of independent copies:
    # X + X = 2X, whose variance is four times D[X].
    dxx = mean_var(convolve_direct([1.0], [0.9, 0.0, 0.1]))[1]
    check(abs(dxx - 4 * var) < 1e-12, "D[2X] is not 4 D[X]")
    REPORT["numbers"].append((pg.name, "D[X + X] = D[2X], Bernoulli",
                              "4 D[X]", "%r = 4 * %r" % (dxx, var)))
    pg.formula(m + 4, by + rows[1], r"D[X_1 + X_2] = 2D[X] \neq "
               r"D[X + X] = D[2X] = 2^2 D[X]", sizes[1], color=ACCENT)
    # P(S = 1) and D[S] are both 2p(1 - p) for two terms only: with three,
    # P(S = 1) = 3p(1 - p)^2 but D[S] = 3p(1 - p).
    check(abs(s_dist[1] - svar) < 1e-12
          and abs(s_dist[1] - 2 * p[1] * (1 - p[1])) < 1e-12,
          "P(S = 1) and D[S] are not both 2p(1 - p)")
    three = nfold(p, 3)
    check(abs(three[1] - mean_var(three)[1]) > 0.01,
          "P(S = 1) = D[S] for three terms too: no coincidence")
    end = pg.bilingual(
        m + 4, by + rows[2], pg.w - 2 * m - 8,
        "$E$ складываются всегда, $D$ — у независимых; «Дублировать» — "
        "независимая копия. $P(S = 1) = D[S]$ лишь при $n = 2$ (оба "
        "$2p(1-p)$).",
        "Means always add, variances if independent ($D = \\mathrm{Var}$); "
        "duplicate gives an independent copy. $P(S = 1) = D[S]$ only at "
        "$n = 2$ (both $2p(1-p)$).",
        gap=lay["box_gap"], lead=lay["lead"])
    pg.highlight(m - 8, by, pg.w - m + 8, end + 4)
    pg.save()


# --------------------------------------------------------------------------
# page 5: n independent copies, and the central limit theorem
# --------------------------------------------------------------------------

TOOTHED = [0.47, 0.03, 0.03, 0.47]   # the template "Зубчатое" / "toothed"
STRIPED = [0.25, 0, 0, 0.25, 0, 0, 0.25, 0, 0, 0.25]  # "Полосатое"


def normal_cdf(z):
    return 0.5 * (1 + math.erf(z / math.sqrt(2)))


# Page 5's measures: the page's, and the hall's with its larger type.
TH5_LAYOUT = dict(sizes=(32, 32, 32, 32, 32), steps=(0, 42, 43, 43, 36),
                  box=(1, 36), lead=1.1)
TH5_HALL_LAYOUT = dict(sizes=(44, 44, 44, 44, 44), steps=(6, 66, 70, 66, 72),
                       box=(10, 70), lead=1.15)


def make_th5(hall=False):
    pg = Page(5, hall=hall)
    lay = TH5_HALL_LAYOUT if hall else TH5_LAYOUT
    m, sizes, steps = pg.margin, lay["sizes"], lay["steps"]
    y = pg.header("Центральная предельная теорема",
                  "The central limit theorem")
    y = pg.bilingual(m, y + 2, pg.w - 2 * m,
                     "Слагаемые — независимые копии $X$: $\\mu = E[X]$, "
                     "$0 < D[X] < \\infty$.",
                     "The terms are independent copies of $X$: "
                     "$\\mu = E[X]$, $0 < D[X] < \\infty$ "
                     "($D = \\mathrm{Var}$).")
    # σ² stands in a formula, where its exponent is read at the formula's size.
    pg.formula(m, y + steps[0], r"\sigma^2 = D[X], \quad S_n = X_1 + \ldots + "
               r"X_n, \quad E[S_n] = n\mu, \quad D[S_n] = n\sigma^2", sizes[0])
    # The example of page 4 carried on: means and variances n times.
    p = np.array(BERNOULLI)
    mu, var = mean_var(p)
    for n in (1, 4, 16, 64):
        smu, v = mean_var(nfold(p, n))
        check(abs(v - n * var) < 1e-9 and abs(smu - n * mu) < 1e-9,
              "S_%d of the Bernoulli template: mean or variance is not n "
              "times" % n)
    d12 = mean_var(convolve(p, p))[1]
    check(abs(d12 - 2 * var) < 1e-12, "D[X_1 + X_2] is not 2 D[X]")
    y += steps[1]
    # The arrow stands apart from what it joins.
    pg.formula(m, y, r"F_n(z) = P\left((S_n - n\mu)/(\sigma\sqrt{n}) \leq z"
               r"\right)\; \to\; \Phi(z) = P(Z \leq z), \quad n \to \infty",
               sizes[1])
    y += steps[2]
    # exp(...) rather than e to a power: the 2 of an exponent's exponent
    # would be too small to read.
    pg.formula(m, y, r"Z \sim N(0,\,1):\quad \varphi(z) = \Phi\,'(z) = "
               r"\mathrm{exp}(-z^2/2)/\sqrt{2\pi}", sizes[2], color=CURVE)
    y += steps[3]
    pg.formula(m, y, r"f(s) = \varphi(z)/(\sigma\sqrt{n}),\quad "
               r"z = (s - n\mu)/(\sigma\sqrt{n})", sizes[3], color=CURVE)
    # The toothed sum at n = 20: F_n jumps by a whole bar at each value, so
    # its distance from the continuous Phi is at least half the tallest bar,
    # and here it is exactly that; with the continuity correction (Phi taken
    # half a step after each value) it is four times smaller, and closer
    # than the bars are to f.
    toothed = np.array(TOOTHED)
    sup20 = cdf_gap(toothed, 20)
    sup_text = rounded(sup20, "0.039", 0.0005, "toothed n = 20, sup |F_n - Phi|")
    mu_t, var_t = mean_var(toothed)
    d20 = nfold(toothed, 20)
    tallest = float(d20.max())
    check(abs(sup20 - tallest / 2) < 1e-12, "toothed n = 20: sup |F_n - Phi| "
          "is not half the tallest bar")
    tallest_text = rounded(tallest, "0.078", 0.0005,
                           "toothed n = 20, the tallest bar")
    corrected = cdf_gap_corrected(toothed, 20)
    corrected_text = rounded(corrected, "0.0097", 0.00005,
                             "toothed n = 20, sup |F_n - Phi|, corrected")
    f20 = normal_density(np.arange(len(d20)), 20 * mu_t, 20 * var_t)
    bars_abs = float(np.abs(d20 - f20).max())
    bars_text = rounded(bars_abs, "0.017", 0.0005,
                        "toothed n = 20, max |P(S_n = s) - f(s)|")
    check(corrected < bars_abs < sup20, "toothed n = 20: the corrected F is "
          "not the closer, or the bars not closer than F uncorrected")
    # Striped: its distribution function converges as well; only its bars
    # stay on their lattice, near 3 f(s).
    striped = np.array(STRIPED, float)
    stripes = [rounded(cdf_gap(striped, n), text, 0.0005,
                       "striped n = %d, sup |F_n - Phi|" % n)
               for n, text in ((2, "0.125"), (20, "0.040"))]
    check(all(cdf_gap(striped, n) < cdf_gap(striped, n - 1) + 1e-12
              for n in (3, 5, 10, 20)) and float(stripes[1]) < 0.05,
          "the striped distribution function does not converge")
    box = y + steps[4]
    pg.formula(m, box + lay["box"][0], r"\mathrm{max}\,|F_{20} - \Phi| = %s, "
               r"\quad \mathrm{max}_s\,|P(S_{20} = s) - f(s)| = %s"
               % (sup_text, bars_text), sizes[4])
    end = pg.bilingual(
        m, box + lay["box"][1], pg.w - 2 * m,
        "«Зубчатое»: %s — половина высшего столбца %s, ближе ступеням не "
        "подойти; с поправкой на непрерывность — %s. «Полосатое»: $F$ "
        "сходится ($n = 2$: %s, $n = 20$: %s), столбцы ≈ $3f(s)$ на своей "
        "решётке." % (sup_text, tallest_text, corrected_text, *stripes),
        "Toothed: %s is half the tallest bar %s, as near as steps get; "
        "continuity-corrected, %s. Striped: $F$ converges (%s at $n = 2$, %s "
        "at $n = 20$), bars ≈ $3f(s)$ on its lattice."
        % (sup_text, tallest_text, corrected_text, *stripes),
        lead=lay["lead"],         gap=0)
    pg.highlight(m - 8, box, pg.w - m + 8, end + 3)
    pg.save()


# --------------------------------------------------------------------------
# page 6: when the bell comes late
# --------------------------------------------------------------------------

# Steps 1, 2, 3 of the demonstration sum 2, 3, 4 terms.
CLT_NS = (2, 3, 4, 8, 20, 50)


def poisson(lam, size):
    return np.array([math.exp(-lam) * lam ** k / math.factorial(k)
                     for k in range(size)])


def cdf_gap(p, n):
    """sup over z of |P((S_n - n mu)/(sigma sqrt n) <= z) - Phi(z)|: the
    distribution function jumps at each value, so both sides of each jump
    are compared."""
    mu, var = mean_var(p)
    dist = nfold(p, n)
    F = np.cumsum(dist)
    before = np.concatenate([[0.0], F[:-1]])
    z = (np.arange(len(dist)) - n * mu) / math.sqrt(n * var)
    return max(max(abs(F[i] - normal_cdf(z[i])),
                   abs(before[i] - normal_cdf(z[i])))
               for i in range(len(dist)))


def cdf_gap_corrected(p, n):
    """sup |F_n - Phi| with the continuity correction: each value s of the
    sum compared with Phi half a step after it, where F_n's step from s to
    s + 1 is flat, as the textbooks do for a law on the integers."""
    mu, var = mean_var(p)
    dist = nfold(p, n)
    F = np.cumsum(dist)
    z = (np.arange(len(dist)) + 0.5 - n * mu) / math.sqrt(n * var)
    return max(abs(F[i] - normal_cdf(z[i])) for i in range(len(dist)))


def lattice_gap(p, n):
    """The gap of a sum whose values all lie on a + 3k: the largest
    |P(S_n = s) - 3 f(s)| over the lattice's points, as a share of the
    peak of 3 f."""
    mu, var = mean_var(p)
    dist = nfold(p, n)
    s = np.arange(len(dist))
    first = int(np.flatnonzero(dist > 0)[0])
    on = s[(s - first) % 3 == 0]
    check(np.all(dist[(s - first) % 3 != 0] == 0), "the sum leaves its "
          "lattice of step 3")
    f = 3 * normal_density(on, n * mu, n * var)
    return float(np.abs(dist[on] - f).max()
                 / (3 * normal_density(n * mu, n * mu, n * var)))


# Page 6's measures: the page's, and the hall's with its larger type.
TH6_LAYOUT = dict(math=32, steps=(38, 2, 2, 2), panel=(130, 10, 40), lw=1,
                  label=22, label_dy=0, lead=1.17, lead_plain=1.12, teeth=32,
                  teeth_dy=12, teeth_gap=8,
                  teeth_text=570)
TH6_HALL_LAYOUT = dict(math=44, steps=(62, 4, 4, 10), panel=(270, 36, 150),
                       lw=2, label=44, label_dy=6, lead=1.16,
                       lead_plain=1.12, teeth=46,
                       teeth_dy=14, teeth_text=1100, teeth_gap=30)


def make_th6(hall=False):
    pg = Page(6, hall=hall)
    lay = TH6_HALL_LAYOUT if hall else TH6_LAYOUT
    m = pg.margin
    y = pg.header("Когда колокол приходит поздно",
                  "When the bell comes late")
    # The gap, as the demonstration's bell prints it.
    pg.formula(m, y, r"P(S_n = s) \approx f(s),\quad \Delta = "
               r"\mathrm{max}_s\, |P(S_n = s) - f(s)|\, /\, f(n\mu)",
               lay["math"], color=ACCENT)
    # Where the approximation holds, and the Bernoulli sum where it does
    # not yet: sigma sqrt(n) is under 1 at n = 2, so a small gap there says
    # nothing, as its distribution function shows.
    pb = np.array(BERNOULLI)
    bmu, bvar = mean_var(pb)
    spread2 = rounded(math.sqrt(2 * bvar), "0.42", 0.005,
                      "Bernoulli n = 2, sigma sqrt(n)")
    bern2 = rounded(normal_gap(pb, 2) * 100, "3", 0.5,
                    "Bernoulli, gap to the bell at n = 2, %")
    cdf2 = rounded(cdf_gap(pb, 2), "0.49", 0.005,
                   "Bernoulli n = 2, sup |F_n - Phi|")
    check(float(spread2) < 1 and float(cdf2) > 10 * float(bern2) / 100,
          "Bernoulli n = 2: sigma sqrt(n) is not under 1, or the gap is not "
          "the smaller")
    # The gap rises from n = 2 to its top at n = 8 before it falls; the sum
    # is that slow because sigma sqrt(n) = 0.3 sqrt(n) reaches 1 only at
    # n = 12 and the skewness (1 - 2p)/sqrt(p(1 - p)) = 0.8/0.3 shrinks only
    # as 1/sqrt(n).
    bgaps = {n: normal_gap(pb, n) for n in range(2, 21)}
    check(max(bgaps, key=bgaps.get) == 8 and bgaps[8] > bgaps[2],
          "the Bernoulli gap does not rise to its top at n = 8")
    top8 = rounded(bgaps[8] * 100, "27", 0.5,
                   "Bernoulli, gap to the bell at n = 8, %")
    sd1 = rounded(math.sqrt(bvar), "0.3", 1e-12, "Bernoulli, sigma")
    reach = next(n for n in range(1, 100) if math.sqrt(n * bvar) >= 1)
    check(reach == 12, "Bernoulli: sigma sqrt(n) reaches 1 at n = %d" % reach)
    REPORT["numbers"].append((pg.name, "Bernoulli, sigma sqrt(n) >= 1 from",
                              "n = 12", "n = %d: %.4f; n = 11: %.4f" % (
                                  reach, math.sqrt(reach * bvar),
                                  math.sqrt((reach - 1) * bvar))))
    skew = float(((np.arange(2) - bmu) ** 3 * pb).sum() / bvar ** 1.5)
    check(abs(skew - 0.8 / 0.3) < 1e-12, "the Bernoulli skewness is not "
          "(1 - 2p)/sqrt(p(1 - p)) = 0.8/0.3")
    skew_text = rounded(skew, "2.67", 0.005, "Bernoulli, skewness of X")
    for n in (2, 8, 20):
        dist = nfold(pb, n)
        m3 = float(((np.arange(len(dist)) - n * bmu) ** 3 * dist).sum())
        check(abs(m3 / (n * bvar) ** 1.5 - skew / math.sqrt(n)) < 1e-9,
              "the skewness of S_%d is not 2.67/sqrt(n)" % n)
    d20 = nfold(pb, 20)
    peak = normal_density(20 * bmu, 20 * bmu, 20 * bvar)
    check(np.abs(d20 - poisson(2, len(d20))).max() / peak < bgaps[20],
          "at n = 20 the Bernoulli sum is not closer to Poisson(2) than to "
          "the bell")
    y = pg.bilingual(m, y + lay["steps"][0], pg.w - 2 * m,
                     "Верно при шаге 1 без пропусков и "
                     "$\\sigma\\sqrt{n} \\gg 1$. «Бернулли, p=0.1»: "
                     "$\\sigma\\sqrt{n} = %s\\sqrt{n}$ — 1 лишь при $n = %d$, "
                     "асимметрия $%s/\\sqrt{n}$; $\\Delta$ = %s %% при "
                     "$n = 2$ обманчив ($F$ — на %s), при $n = 8$ — %s %%."
                     % (sd1, reach, skew_text, bern2, cdf2, top8),
                     "True for values 1 apart, no gaps, "
                     "$\\sigma\\sqrt{n} \\gg 1$. Bernoulli, p = 0.1: "
                     "$\\sigma\\sqrt{n} = %s\\sqrt{n}$ is 1 only at $n = %d$, "
                     "skewness $%s/\\sqrt{n}$; $\\Delta$ = %s %% at $n = 2$ "
                     "misleads ($F$ is %s off), %s %% at $n = 8$."
                     % (sd1, reach, skew_text, bern2, cdf2, top8),
                     gap=0, lead=lay["lead"])

    # Striped: every value a multiple of 3, so each bar carries what three
    # values one apart would, about 3 f(s), and the gap stays near 200 %.
    # On its own lattice, against 3 f(s) at its points (the local limit
    # theorem for a lattice of step 3), it closes as any other sum's.
    ps = np.array(STRIPED, float)
    smu, svar = mean_var(ps)
    for n in range(2, 21):
        dist = nfold(ps, n)
        check(all(v == 0 for k, v in enumerate(dist) if k % 3),
              "the striped sum leaves its lattice at n = %d" % n)
        g = normal_gap(ps, n)
        check(1.75 < g <= 2, "striped: the gap at n = %d is %.3f, not near "
              "200 %%" % (n, g))
    for n in range(2, 21):
        dist = nfold(ps, n)
        k = np.arange(0, len(dist), 3)
        near = k[np.abs(k - n * smu) <= math.sqrt(n * svar)]
        ratio = dist[near] / normal_density(near, n * smu, n * svar)
        check(np.all(np.abs(ratio - 3) <= 0.3), "striped n = %d: the bars "
              "are not about 3 f(s)" % n)
    REPORT["numbers"].append((pg.name, "striped, bars on multiples of 3",
                              "3f(s)", "within 10 % of 3 f(s) within one "
                              "sigma sqrt(n) of n mu, n = 2 ... 20"))
    REPORT["numbers"].append((pg.name, "striped, gap to the bell, %",
                              "200", "in (175, 200] for n = 2 ... 20"))
    lattice = {n: lattice_gap(ps, n) for n in range(2, 21)}
    check(all(lattice[n] < lattice[n - 1] for n in range(3, 21)),
          "striped: the gap on its lattice does not fall step after step")
    on4 = rounded(lattice[4] * 100, "3.7", 0.05,
                  "striped n = 4 (step 3), gap on its lattice, %")
    on20 = rounded(lattice[20] * 100, "0.9", 0.05,
                   "striped n = 20 (step 19), gap on its lattice, %")
    y = pg.bilingual(m, y + lay["steps"][1], pg.w - 2 * m,
                     "«Полосатое» — на кратных 3: столбцы ≈ $3f(s)$, "
                     "$\\Delta$ ≈ 200 %%; на своей решётке $n = 4$: %s %%, "
                     "$n = 20$: %s %%." % (on4, on20),
                     "“Striped”, multiples of 3: bars ≈ $3f(s)$, "
                     "$\\Delta$ ≈ 200 %%; on its lattice $n = 4$: %s %%, "
                     "$n = 20$: %s %%."
                     % (on4, on20), gap=0, lead=lay["lead_plain"])

    p = np.array(TOOTHED)
    mu, var = mean_var(p)
    sd = math.sqrt(var)
    heavy = (p[0] + p[3]) * 100
    check(abs(heavy - 94) < 1e-9, "toothed: the weight on 0 and 3 is not "
          "94 %")
    # The teeth: the weight on multiples of 3 exceeds a third by
    # (2/3) c^n, c = |E[exp(2 pi i X / 3)]|: times c a term.
    c = abs(sum(q * np.exp(2j * math.pi * k / 3) for k, q in enumerate(p)))
    fade = rounded(c, "0.91", 0.005, "toothed, teeth times c a term, c")
    for n in CLT_NS:
        dist = nfold(p, n)
        excess = dist[::3].sum() - 1 / 3
        check(abs(excess - 2 / 3 * c ** n) < 1e-12,
              "toothed: the weight on multiples of 3 is not 1/3 + "
              "(2/3) 0.91^%d" % n)
    # What fades is the weight on the multiples of 3 beyond a third; its
    # formula stands apart, where its exponent is read at the formula's
    # size, beside the sentence that names it.
    pg.formula(m + lay["teeth_text"] + lay["teeth_gap"],
               y + lay["steps"][2] + lay["teeth_dy"],
               r"1/3 + (2/3)\cdot %s^n" % fade, lay["teeth"])
    y = pg.bilingual(m, y + lay["steps"][2], lay["teeth_text"],
                     "«Зубчатое»: тает вес кратных 3, $\\Delta$ падает не "
                     "сразу:",
                     "“Toothed”: its weight on multiples of 3 fades, so "
                     "$\\Delta$ falls late:",
                     gap=0, lead=lay["lead_plain"])
    panel_w, gap, height = lay["panel"]
    x0 = m
    top = y + lay["steps"][3]
    printed = {2: "130", 3: "115", 4: "118", 8: "85", 20: "28", 50: "1.4"}
    check(normal_gap(p, 3) < normal_gap(p, 4) < normal_gap(p, 2),
          "toothed: the gap does not rise from n = 3 to 4")
    for idx, n in enumerate(CLT_NS):
        dist = nfold(p, n)
        smu_n, svar_n = mean_var(dist)
        check(abs(smu_n - n * mu) < 1e-9 and abs(svar_n - n * var) < 1e-9,
              "n = %d: mean or variance is not n times" % n)
        left = x0 + idx * (panel_w + gap)
        ax = pg.fig.add_axes([left / pg.w, 1 - (top + height) / pg.h,
                              panel_w / pg.w, height / pg.h])
        k = np.arange(len(dist))
        z = (k - n * mu) / (sd * math.sqrt(n))
        ax.bar(z, sd * math.sqrt(n) * dist, width=1 / (sd * math.sqrt(n)),
               color=rgb((170, 170, 170)), edgecolor="black",
               linewidth=(0.6 if n < 20 else 0.3) * lay["lw"])
        zs = np.linspace(-3.2, 3.2, 400)
        ax.plot(zs, normal_density(zs, 0, 1), color=rgb(CURVE),
                lw=2.5 * lay["lw"])
        ax.set_xlim(-3.2, 3.2)
        ax.set_ylim(0, 1.05)
        ax.axis("off")
        ax.axhline(0, color="black", lw=1.5 * lay["lw"])
        gap_n = normal_gap(p, n) * 100
        label = "%.0f" % gap_n if n < 50 else "%.1f" % gap_n
        check(label == printed[n], "toothed: the gap at n = %d is %s %%, "
              "not %s %%" % (n, label, printed[n]))
        rounded(gap_n, label, 0.5 if n < 50 else 0.05,
                "toothed, gap to the bell at n = %d, %%" % n)
        pg.text(left + panel_w / 2, top + height + lay["label_dy"],
                "$n = %d$: %s %%" % (n, label), size=lay["label"],
                ha="center", va="top", role="number")
    pg.describe_figure(
        "Шесть графиков: столбцы суммы $n$ копий «Зубчатого» над $z$ и "
        "плотность $\\varphi(z)$; под каждым — $n$ и $\\Delta$:",
        "Six plots: the bars of the sum of $n$ toothed copies over $z$ "
        "and the density $\\varphi(z)$; under each, $n$ and $\\Delta$:",
        ["$n$", "$\\Delta$"], [(str(n), printed[n] + " %") for n in CLT_NS])
    pg.save()


def check_fonts():
    """Every font file is installed, and matplotlib knows no other: a missing
    one would be quietly replaced by DejaVu Sans and reflow every page, and
    one found by family could be any package's."""
    problem = font_files.missing()
    check(problem is None, problem)
    font_files.pin_matplotlib()


def print_report():
    """The checks' findings as tables: every number printed and what it was
    computed as, the smallest type of each kind, the lowest contrast of each
    text colour on its background, the words per language, and the parts of
    each page that the screen covers, which hold nothing."""
    r = REPORT
    print("\nnumbers (page, what, printed, computed):")
    for row in r["numbers"]:
        print("  %-16s %-38s %-22s %s" % row)
    print("\ntext heights (page, kind, smallest px, least allowed):")
    for row in r["sizes"]:
        print("  %-16s %-9s %5.0f %5d" % row)
    print("\nhall cap heights (picture, kind, smallest px, least allowed, "
          "%% of a %d-px window):" % HALL_WINDOW[1])
    for row in r["caps"]:
        print("  %-20s %-9s %5.1f %5d %6.2f" % row)
    print("\ncontrast (page, text colour, background, ratio; at least %.1f):"
          % MIN_CONTRAST)
    for name, colour, back, ratio in r["contrast"]:
        print("  %-28s %-16s %-16s %5.2f" % (name, colour, back, ratio))
    print("\nsubscripts and running text's superscripts (page, which, "
          "smallest x-height px, least allowed):")
    for row in r["subscripts"]:
        print("  %-16s %-18s %5s %5d" % (row[0], row[1], row[2] if
                                         isinstance(row[2], str) else
                                         "%.1f" % row[2], row[3]))
    print("\nsymbols (symbol, meaning, pictures):")
    for word, (meaning, _) in SYMBOLS.items():
        print("  %-7s %-54s %s" % (word, meaning, " ".join(
            sorted(REPORT["symbols"].get(word, ())))))
    print("\nwords (page, Russian, English; at most %d):" % MAX_WORDS)
    for row in r["words"]:
        print("  %-16s %4d %4d" % row)
    print("\ncovered bands, empty and transparent (page, desktop width, "
          "covered by, x, y in page pixels):")
    for name, width, what, x0, x1, y0, y1 in r["bands"]:
        print("  %-10s %5d  %-17s x %3d-%3d  y %3d-%3d"
              % (name, width, what, x0, x1, y0, y1))
    theory_text.print_report()


PAGES = [make_th1, make_th2, make_th3, make_th4, make_th5, make_th6]



def make_th3_hall():
    make_th3(hall=True)


def make_th4_hall():
    make_th4(hall=True)


def make_th5_hall():
    make_th5(hall=True)


def make_th6_hall():
    make_th6(hall=True)


PAGES += [make_th1_hall, make_th2_hall, make_th3_hall, make_th4_hall,
          make_th5_hall, make_th6_hall]


def make_all(only=None):
    check_fonts()
    read_layout()
    check_hall_area()
    os.makedirs(OUT, exist_ok=True)
    failed = []
    for make in PAGES:
        if only and make.__name__ not in only:
            continue
        try:
            make()
        except CheckFailed as e:
            failed.append(str(e))
    if failed:
        raise CheckFailed("; ".join(failed))
    if not only:
        try:
            theory_text.write()
        except theory_text.TextFailed as e:
            raise CheckFailed(str(e)) from None


if __name__ == "__main__":
    try:
        make_all(sys.argv[1:])
    except CheckFailed as e:
        sys.exit("theory pages: check failed: %s" % e)
    print_report()
