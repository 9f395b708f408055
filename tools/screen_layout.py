"""Where the theory screen puts its pages, heading, page label and buttons,
read from the program's own source, so that the page generator leaves empty
exactly what covers a page and a part moved in C++ moves here too.

The reader is strict: it takes only the literal forms the source uses and
stops with one line naming the file and the constant it could not read,
never a guess.

    import screen_layout
    layout = screen_layout.read()    # from the checkout's src/
    layout.pages[0]    # PagePlace('th1.png', 908, 596, 320, 130)
"""

import os
import re
from collections import namedtuple

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
THEORY = "src/screens/theory_screen.cpp"
PARTS_H = "src/ui/screen_parts.h"
PARTS_CPP = "src/ui/screen_parts.cpp"

PagePlace = namedtuple("PagePlace", "file w h x y")
Box = namedtuple("Box", "x y w h")
Layout = namedtuple("Layout", [
    "pages",             # PagePlace of th1.png ... th6.png, in page order
    "hall_page_size",    # (w, h) of the hall's pages, design coordinates
    "hall_page_at",      # (x, y)
    "heading_at",        # (x, y)
    "heading_font_size",
    "label_at",          # {"ru": (x, y), "en": (x, y)}
    "label_font_size",
    "buttons",           # {"Back": Box, "RUS/ENG": Box, "<": Box, ">": Box}
    "narrowest_unshrunk",  # window width down to which pages keep their pixels
])


class LayoutError(Exception):
    pass


NUMBER = r"(-?\d+)"
VEC2 = r"\{%s, %s\}" % (NUMBER, NUMBER)


def _one(text, path, pattern, what, shape):
    """The groups of the one match of `pattern` in `text`, as integers."""
    found = re.findall(pattern, text)
    if len(found) != 1:
        raise LayoutError(
            "%s: %s `%s`, from which the page generator reads %s" % (
                path, "no line" if not found else "%d lines" % len(found),
                shape, what))
    groups = found[0] if isinstance(found[0], tuple) else (found[0],)
    return tuple(int(g) for g in groups)


def _vec2(text, path, name, what):
    return _one(text, path,
                r"\bconstexpr platform::Vec2 %s%s;" % (name, VEC2),
                what, "constexpr platform::Vec2 %s{x, y};" % name)


def _int(text, path, name, what):
    return _one(text, path, r"\bconstexpr int %s = %s;" % (name, NUMBER),
                what, "constexpr int %s = n;" % name)[0]


def _pages(text, path):
    shape = 'constexpr Page pages[] = {{"thN.png", w, h, {x, y}}, ...};'
    tables = re.findall(r"\bconstexpr Page pages\[\] = \{(.*?)\};", text,
                        re.S)
    if len(tables) != 1:
        raise LayoutError("%s: %s `%s`, from which the page generator reads "
                          "the theory pages' sizes and places" % (
                              path, "no table" if not tables
                              else "%d tables" % len(tables), shape))
    entry = re.compile(r'\{"([^"]+)", %s, %s, %s\}' % (NUMBER, NUMBER, VEC2))
    pages = [PagePlace(f, *map(int, rest))
             for f, *rest in entry.findall(tables[0])]
    rest = entry.sub("", tables[0])
    if rest.replace(",", "").strip():
        raise LayoutError('%s: the pages\' table holds `%s`, which is not an '
                          'entry {"thN.png", w, h, {x, y}} the page generator '
                          'can read' % (path, " ".join(rest.split()).strip(
                              ", ")))
    files = [p.file for p in pages]
    wanted = ["th%d.png" % n for n in range(1, 7)]
    if files != wanted:
        raise LayoutError("%s: the pages' table names %s; the page generator "
                          "draws %s, in this order" % (
                              path, ", ".join(files), ", ".join(wanted)))
    return pages


def _language_button(sources):
    """The RUS/ENG button: the theory screen takes the shared one at its
    usual place, which screen_parts.h gives and screen_parts.cpp sizes."""
    theory = sources[THEORY]
    calls = re.findall(r"\blanguage_button\([^)]*\)", theory)
    if not calls or any(c != "language_button(app)" for c in calls):
        raise LayoutError(
            "%s: the RUS/ENG button is made by %s; the page generator reads "
            "only `language_button(app)`, at the place %s gives" % (
                THEORY, ", ".join("`%s`" % c for c in calls) or "no call",
                PARTS_H))
    x, y = _one(sources[PARTS_H], PARTS_H,
                r"\bButton language_button\(App& app, "
                r"platform::Vec2 position = %s\);" % VEC2,
                "where the RUS/ENG button stands",
                "Button language_button(App& app, "
                "platform::Vec2 position = {x, y});")
    w, h = _one(sources[PARTS_CPP], PARTS_CPP,
                r"\bButton language_button\(App& app, platform::Vec2 "
                r"position\) \{\s*return Button\(app, [^;]*?\bposition, "
                r"platform::Vec2%s" % VEC2,
                "the RUS/ENG button's size",
                "return Button(app, caption, position, "
                "platform::Vec2{w, h}, ...);")
    return Box(x, y, w, h)


def read(root=ROOT, sources=None):
    """The theory screen's layout from the files under `root`; `sources`
    maps a path (THEORY, PARTS_H, PARTS_CPP) to a text to read instead."""
    texts = {}
    for path in (THEORY, PARTS_H, PARTS_CPP):
        if sources and path in sources:
            texts[path] = sources[path]
            continue
        try:
            with open(os.path.join(root, path), encoding="utf-8") as f:
                texts[path] = f.read()
        except OSError as e:
            raise LayoutError("%s: %s (the page generator reads the theory "
                              "screen's layout there)" % (path, e.strerror))
    t = texts[THEORY]

    def box(at, size, what):
        return Box(*_vec2(t, THEORY, at, "where %s stands" % what),
                   *_vec2(t, THEORY, size, "the size of %s" % what))

    narrowest = _one(
        t, THEORY,
        r"\bconstexpr double narrowest_unshrunk = %s\.0 / 1920\.0;" % NUMBER,
        "the narrowest window whose pages keep their pixels",
        "constexpr double narrowest_unshrunk = w.0 / 1920.0;")[0]
    return Layout(
        pages=_pages(t, THEORY),
        hall_page_size=_vec2(t, THEORY, "hall_page_size",
                             "the size of the hall's pages"),
        hall_page_at=_vec2(t, THEORY, "hall_page_at",
                           "where the hall's pages stand"),
        heading_at=_vec2(t, THEORY, "heading_at", "where the heading stands"),
        heading_font_size=_int(t, THEORY, "heading_font_size",
                               "the heading's type size"),
        label_at={
            "ru": _vec2(t, THEORY, "label_at_russian",
                        "where the Russian page label stands"),
            "en": _vec2(t, THEORY, "label_at_english",
                        "where the English page label stands")},
        label_font_size=_int(t, THEORY, "label_font_size",
                             "the page label's type size"),
        buttons={
            "Back": box("back_at", "back_size", "the Back button"),
            "RUS/ENG": _language_button(texts),
            "<": box("previous_page_at", "page_arrow_size",
                     'the "<" button'),
            ">": box("next_page_at", "page_arrow_size", 'the ">" button')},
        narrowest_unshrunk=narrowest)
