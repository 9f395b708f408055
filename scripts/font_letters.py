#!/usr/bin/env python3
"""The letters the program can draw, and the fonts cut down to them.

The browser page packs its fonts, and a whole font is mostly letters no lecture shows. This cuts
each font to what the program can put on the screen:

- every character of the string literals of src/ (plain and u8, in both languages; src/page/ is
  left out, since its words go to the page's HTML, which the browser draws with its own fonts),
  which holds the symbols (✓ ✖ √ Δ σ ² · × … ½ ¼) and the texts the numbers are put into;
- the characters numbers are written with (digits, sign, point, exponent, %);
- what can be typed into a count box or a height from the two keyboards of the lecture: printable
  ASCII and the Russian alphabet (a count and a height take digits, '.', ',' and '/', but a box
  shows whatever was typed until it is refused).

The outlines, metrics, kerning and hinting of the glyphs kept are the font's own (fontTools'
subsetter keeps the TrueType instructions and the glyphs' shapes as they are), so a text draws
the same pixels from the cut font as from the whole one; tests/web/font_check.cpp shows it at
every build that cuts them anew.
Then every character a literal uses must be in at least one of the cut fonts, or this stops
with one line naming it and where it is used.

    scripts/font_letters.py OUT_DIR TEXT_FONT... --symbols SYMBOL_FONT...   # by the same names
    scripts/font_letters.py --texts             # the texts and letters, one a line (for tests)
"""

import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
# What the program draws comes from these folders; src/page/ writes for the HTML page.
SOURCES = ["src"]
LEFT_OUT = [os.path.join("src", "page")]
NUMBERS = "0123456789+-.eE%"
TYPED = "".join(chr(c) for c in range(0x20, 0x7F)) + "".join(chr(c) for c in range(0x410, 0x450)) + "Ёё"

LITERAL = re.compile(
    r"""//[^\n]*|/\*.*?\*/"""  # comments
    r"""|'(?:\\.|[^'\\\n])*'"""  # character literals (an apostrophe in 1'000 is none: see below)
    r"""|(?:u8|u|U|L)?R"([^(\s]{0,16})\((.*?)\)\1\""""  # raw strings
    r"""|(?:u8|u|U|L)?"((?:\\.|[^"\\\n])*)\"""",  # strings
    re.S,
)
ESCAPE = re.compile(r"""\\(x[0-9A-Fa-f]+|u[0-9A-Fa-f]{4}|U[0-9A-Fa-f]{8}|[0-7]{1,3}|.)""", re.S)
SIMPLE = {"n": "\n", "t": "\t", "r": "\r", "0": "\0", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unescape(body):
    """A literal's text as the program has it; \\x escapes are bytes of UTF-8."""
    out = bytearray()
    last = 0
    for m in ESCAPE.finditer(body):
        out += body[last : m.start()].encode("utf-8")
        e = m.group(1)
        if e[0] == "x":
            out.append(int(e[1:], 16) & 0xFF)
        elif e[0] in "uU":
            out += chr(int(e[1:], 16)).encode("utf-8")
        elif e[0] in "01234567":
            out.append(int(e, 8) & 0xFF)
        else:
            out += SIMPLE.get(e, e).encode("utf-8")
        last = m.end()
    out += body[last:].encode("utf-8")
    return out.decode("utf-8", errors="replace")


def literals():
    """Every string literal of the program's drawing code: (text, file, line)."""
    found = []
    for folder in SOURCES:
        for where, dirs, files in os.walk(os.path.join(ROOT, folder)):
            dirs.sort()
            relative = os.path.relpath(where, ROOT)
            if any(relative == f or relative.startswith(f + os.sep) for f in LEFT_OUT):
                continue
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.join(where, name)
                with open(path, encoding="utf-8") as f:
                    source = f.read()
                # Included file names are no text; digit separators (1'000) would read as
                # character literals.
                source = re.sub(r"(?m)^[ \t]*#[ \t]*include\b.*$", "", source)
                source = re.sub(r"(?<=[0-9A-Fa-f])'(?=[0-9A-Fa-f])", "", source)
                for m in LITERAL.finditer(source):
                    if m.group(0).startswith(("//", "/*", "'")):
                        continue
                    text = m.group(2) if m.group(2) is not None else unescape(m.group(3))
                    line = source.count("\n", 0, m.start()) + 1
                    found.append((text, os.path.relpath(path, ROOT), line))
    return found


def drawn_letters():
    """The characters the program can draw, each with the first place a literal uses it (None for
    the numbers' and the keyboards' letters)."""
    letters = {}
    for text, path, line in literals():
        for c in text:
            if c.isprintable() and c not in letters:
                letters[c] = f"{path}:{line}"
    for c in NUMBERS + TYPED:
        letters.setdefault(c, None)
    return letters


def cut_font(font, letters, out_dir):
    """The font cut to `letters`, saved in out_dir by its own name; the letters it kept."""
    from fontTools import subset
    from fontTools.ttLib import TTFont

    options = subset.Options()
    # The glyphs as they are: their instructions and the font's programs (hinting), every name
    # and the .notdef box that a missing letter draws. The page's SDL_ttf has no text shaper: it
    # takes a letter's glyph from the cmap and the kerning from the kern table alone, so the
    # OpenType layout tables (ligatures, GPOS kerning) are never read there.
    options.hinting = True
    options.notdef_outline = True
    options.notdef_glyph = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = []
    options.drop_tables += ["GSUB", "GPOS", "GDEF", "FFTM"]
    options.recalc_bounds = False
    options.recalc_timestamp = False
    options.prune_unicode_ranges = False
    whole = TTFont(font)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in letters])
    subsetter.subset(whole)
    cut_file = os.path.join(out_dir, os.path.basename(font))
    whole.save(cut_file + ".part")
    os.replace(cut_file + ".part", cut_file)
    return set(chr(c) for c in TTFont(cut_file).getBestCmap())


def cut(out_dir, text_fonts, symbol_fonts):
    """Text fonts keep every letter the program draws; a symbol font (the check boxes' ✓ and ✖)
    the ones that no text font has."""
    letters = drawn_letters()
    os.makedirs(out_dir, exist_ok=True)
    kept = set()
    for font in text_fonts:
        kept |= cut_font(font, letters, out_dir)
    symbols = [c for c in letters if c not in kept]
    for font in symbol_fonts:
        kept |= cut_font(font, symbols, out_dir)
    for c, where in letters.items():
        if where is not None and c not in kept and not c.isspace():
            sys.exit(f'scripts/web: "{c}" (U+{ord(c):04X}) in {where} is in no font subset')
    # What each font was cut for, for the check that the cut fonts draw as the whole ones.
    with open(os.path.join(out_dir, "letters.txt"), "w", encoding="utf-8") as f:
        f.write("".join(letters) + "\n" + "".join(symbols) + "\n")


def main(argv):
    if argv[1:] == ["--texts"]:
        for text, _, _ in literals():
            if any(c.isprintable() and not c.isspace() for c in text) and "\n" not in text:
                print(text)
        print("".join(c for c in drawn_letters() if c.isprintable()))
        return
    if len(argv) < 3 or "--symbols" not in argv:
        sys.exit("usage: " + __doc__.strip().splitlines()[-2].strip())
    split = argv.index("--symbols")
    cut(argv[1], argv[2:split], argv[split + 1 :])


if __name__ == "__main__":
    main(sys.argv)
