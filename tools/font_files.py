"""The font files the generator draws with, each named by its path.

A family name would let whatever else is installed choose the file: Debian's
older fonts-liberation and fonts-liberation2 both call themselves "Liberation
Mono", fonts-lyx brings a second cmmi10, a font in ~/.fonts may take any name,
and which of them fontconfig or matplotlib's cache lists first differs from
machine to machine.  The pictures must not.  So every text names its file here,
matplotlib's list of fonts is cut down to these files before anything is drawn
(mathtext still looks Computer Modern up by family), and `foreign_font` refuses
a text that would still be drawn from any other file.
"""

import glob
import os

import matplotlib
from matplotlib import font_manager
from matplotlib.font_manager import FontProperties
from matplotlib.ft2font import FT2Font
from matplotlib.mathtext import MathTextParser

LIBERATION2 = "/usr/share/fonts/truetype/liberation2/"
CARLITO = "/usr/share/fonts/truetype/crosextra/"
DEJAVU = "/usr/share/fonts/truetype/dejavu/"
MATPLOTLIB = os.path.join(matplotlib.get_data_path(), "fonts", "ttf") + "/"
PACKAGES = {LIBERATION2: "fonts-liberation2", CARLITO: "fonts-crosextra-carlito",
            DEJAVU: "fonts-dejavu-core", MATPLOTLIB: "python3-matplotlib"}

# The pages' texts by the family and weight they are written in.
TEXT = {
    ("Carlito", "normal"): CARLITO + "Carlito-Regular.ttf",
    ("Carlito", "bold"): CARLITO + "Carlito-Bold.ttf",
    # Stands in for the program's Courier New in the value labels.
    ("Liberation Mono", "bold"): LIBERATION2 + "LiberationMono-Bold.ttf",
}
# The logos and portraits, drawn with Pillow.
PILLOW = {
    "sans-bold": DEJAVU + "DejaVuSans-Bold.ttf",
    "serif-bold": DEJAVU + "DejaVuSerif-Bold.ttf",
}
# mathtext's Computer Modern ("mathtext.fontset": "cm"), and the STIX fonts
# it takes a glyph from when Computer Modern has none.
STIX = sorted(glob.glob(MATPLOTLIB + "STIX*.ttf"))
MATH = [MATPLOTLIB + name for name in (
    "cmb10.ttf", "cmex10.ttf", "cmmi10.ttf", "cmr10.ttf", "cmss10.ttf",
    "cmsy10.ttf", "cmtt10.ttf")] + STIX

FILES = sorted(set(TEXT.values()) | set(PILLOW.values()) | set(MATH))
# matplotlib opens a font by its real path; compare like with like.
_ALLOWED = {os.path.realpath(f) for f in FILES}

_MATH_LAYOUT = MathTextParser("path")


def missing():
    """A line naming the first font file that is not installed, with its
    package, or None when all are there."""
    if not STIX:
        return "matplotlib's STIX fonts are missing from %s" % MATPLOTLIB
    for path in FILES:
        if not os.path.isfile(path):
            return "font file %s is missing (apt-get install %s)" % (
                path, PACKAGES[os.path.dirname(path) + "/"])
    return None


def pin_matplotlib():
    """Make the listed files the only fonts matplotlib knows, so that even a
    lookup by family name cannot leave them."""
    fm = font_manager.fontManager
    fm.ttflist = [font_manager.ttfFontProperty(FT2Font(path))
                  for path in FILES]
    fm.afmlist = []
    fm._findfont_cached.cache_clear()


def prop(family, weight, size):
    """The font properties of a text: its file, never a family to look up."""
    try:
        path = TEXT[(family, weight)]
    except KeyError:
        raise ValueError("no font file for %s %s" % (family, weight)) from None
    return FontProperties(fname=path, size=size)


def files_of(artist):
    """The files matplotlib draws a text artist from, as the Agg renderer
    resolves them: the text's own font, and for mathtext every glyph's."""
    text, ismath = artist._preprocess_math(artist.get_text())
    fp = artist.get_fontproperties()
    files = font_manager.fontManager._find_fonts_by_props(fp)
    if ismath:
        parsed = _MATH_LAYOUT.parse(text, 72, fp)
        files = files + [glyph[0].fname for glyph in parsed.glyphs]
    return files


def foreign_font(artist):
    """One line naming the text and the file when a text would be drawn
    from a file outside the list, or a plain text has a character its file
    lacks; None when it is drawn as listed."""
    files = files_of(artist)
    for path in files:
        if os.path.realpath(path) not in _ALLOWED:
            return "the text %r is drawn from %s, which is not one of the " \
                   "generator's font files" % (artist.get_text(), path)
    text, ismath = artist._preprocess_math(artist.get_text())
    if not ismath:
        font = font_manager.get_font(files)
        for ch in sorted(set(text)):
            if not ch.isspace() and font.get_char_index(ord(ch)) == 0:
                return "the text %r has a %r that %s lacks" % (
                    artist.get_text(), ch, files[0])
    return None
