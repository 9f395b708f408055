#!/usr/bin/python3
"""Draw the six theory pages assets/th1.png ... th6.png.

Run from anywhere:  /usr/bin/python3 tools/theory_pages.py
(make_assets.py calls make_all() as well.)

Needs Debian's python3-matplotlib, python3-numpy and python3-pil, with the
fonts of fonts-dejavu-core, fonts-crosextra-carlito and fonts-liberation2.

The program blits each page at its own fixed size without scaling, so every
page is laid out in pixels: the figure is made at 72 dpi, where one point is
one pixel, and a full-page axes maps data coordinates to pixels with y
growing downwards.  Histograms that must look like the demonstration's are
rasterised here pixel by pixel (columns multiplied into the background, as
the program does), everything else is drawn by matplotlib.

The script refuses to write pages that fail its checks: exact sizes, the
numbers of every figure against a second, independent computation, and
text that stays on the page without running into other text.
"""

import math
import os
import sys
import tempfile
from fractions import Fraction

import matplotlib

matplotlib.use("Agg")
import numpy as np  # noqa: E402
from matplotlib.backends.backend_agg import FigureCanvasAgg  # noqa: E402
from matplotlib.figure import Figure  # noqa: E402
from matplotlib.font_manager import FontProperties, findfont  # noqa: E402
from matplotlib.mathtext import MathTextParser  # noqa: E402
from matplotlib.patches import FancyBboxPatch, Polygon, Rectangle  # noqa: E402
from matplotlib.text import Text  # noqa: E402
from PIL import Image  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets")

# The sizes theory_screen.cpp blits the pages at.
PAGE_SIZES = {1: (908, 596), 2: (932, 650), 3: (917, 570),
              4: (902, 667), 5: (917, 556), 6: (900, 486)}

matplotlib.rcParams.update({
    "mathtext.fontset": "cm",
    "font.family": "Carlito",
    "svg.hashsalt": "sumdemo",
})

# Colours of the demonstration, so that a page and the screen look alike.
GREEN = (0, 250, 0)
RED = (250, 0, 0)
GREY = (100, 100, 100)
GREEN_LABEL = (0, 150, 0)
RED_LABEL = (150, 0, 0)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

INK = (20, 20, 20)            # Russian, read first
EN_INK = (25, 70, 150)        # English, a second voice in dark blue
TITLE = (28, 52, 96)          # the project's navy
ACCENT = (215, 110, 0)        # the one thing on a page to look at
SOFT = (255, 243, 205)        # background of highlighted boxes
CURVE = (20, 70, 200)

MATH_LAYOUT = MathTextParser("path")

BODY = 22
TITLE_SIZE = 34
MARGIN = 40
LABEL_FONT = "Liberation Mono"  # stands in for the program's Courier New


def rgb(c):
    return tuple(v / 255 for v in c)


class CheckFailed(Exception):
    pass


def check(ok, message):
    if not ok:
        raise CheckFailed(message)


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
    check(abs(step.sum() - 1) < 1e-12, "n-fold sum %d does not sum to 1" % n)
    return step


def mean_var(p):
    k = np.arange(len(p))
    mu = float((k * p).sum())
    return mu, float(((k - mu) ** 2 * p).sum())


def normal_density(x, mu, var):
    return np.exp(-(x - mu) ** 2 / (2 * var)) / math.sqrt(2 * math.pi * var)


def kern_inline(s):
    """Inside running text an italic capital such as Y leans into the
    following space, so give it a thin space of its own."""
    parts = s.split("$")
    if len(parts) < 3 or (parts[0] == "" and parts[-1] == ""
                          and len(parts) == 3):
        return s
    for i in range(1, len(parts), 2):
        if parts[i] and parts[i][-1] in "YVWT":
            parts[i] += r"\,"
    return "$".join(parts)


def num(x, places=4):
    """A probability as printed on a page; refuses a rounded value, so a
    number on a slide is always the exact one (up to float noise)."""
    text = ("%.*f" % (places, x)).rstrip("0").rstrip(".")
    check(abs(float(text) - x) < 1e-12, "%r is not exact as %s" % (x, text))
    return text


# --------------------------------------------------------------------------
# a page in pixels
# --------------------------------------------------------------------------

class Page:
    """One theory page: a figure exactly the page's size in pixels, its
    texts, the histograms painted by pixel, and the checks of the result."""

    def __init__(self, n):
        self.n = n
        self.w, self.h = PAGE_SIZES[n]
        self.fig = Figure(figsize=(self.w / 72, self.h / 72), dpi=72,
                          facecolor="white")
        self.canvas = FigureCanvasAgg(self.fig)
        self.renderer = self.canvas.get_renderer()
        self.ax = self.fig.add_axes([0, 0, 1, 1])
        self.ax.set_axis_off()
        self.ax.set_xlim(0, self.w)
        self.ax.set_ylim(self.h, 0)
        # Histograms painted by pixel go in here; shown 1:1 under the rest.
        self.raster = np.full((self.h, self.w, 3), 255, dtype=np.int32)
        self.pixel_checks = []  # (x, y, colour) the finished page must have

    # ----- text ---------------------------------------------------------

    def text(self, x, y, s, size=BODY, color=INK, ha="left", va="baseline",
             weight="normal", family="Carlito", **kw):
        return self.ax.text(x, y, kern_inline(s), fontsize=size,
                            color=rgb(color), ha=ha, va=va,
                            fontweight=weight, family=family, **kw)

    def run(self, x, y, pieces, size=BODY, va="baseline"):
        """Formula pieces in different colours on one baseline, as
        (tex, colour) pairs: mathtext has no colour switch, so each piece
        is drawn alone where the layout of the whole formula puts it."""
        prop = FontProperties(size=size)

        def glyphs(tex):
            return MATH_LAYOUT.parse("$%s$" % tex, dpi=72, prop=prop)

        whole = glyphs(" ".join(tex for tex, _ in pieces))
        at = 0
        for tex, colour in pieces:
            self.text(x + whole.glyphs[at][3], y, "$%s$" % tex, size=size,
                      color=colour, va=va)
            at += len(glyphs(tex).glyphs)
        check(at == len(whole.glyphs), "a coloured formula lost a glyph")
        return x + whole.width

    def box(self, artist):
        """Extent of an artist in page pixels: (left, top, right, bottom)."""
        bb = artist.get_window_extent(self.renderer)
        return bb.x0, self.h - bb.y1, bb.x1, self.h - bb.y0

    def width(self, s, size=BODY, **kw):
        t = self.text(0, 0, s, size=size, **kw)
        x0, _, x1, _ = self.box(t)
        t.remove()
        return x1 - x0

    def para(self, x, y, width, s, size=BODY, color=INK, lead=1.22,
             ha="left", **kw):
        """Wrapped text whose first line's top is at y; returns the y just
        below the last line.  A $...$ formula is never split."""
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
                          color=color, ha=ha, **kw)
            check(self.box(t)[2] - self.box(t)[0] <= width + 0.5,
                  "page %d: a word wider than its column: %r" % (self.n,
                                                                 line))
        return y + len(lines) * step

    def bilingual(self, x, y, width, ru, en, size=BODY, en_size=None,
                  ha="left", gap=2):
        y = self.para(x, y, width, ru, size=size, color=INK, ha=ha)
        return self.para(x, y + gap, width, en, size=en_size or size - 1,
                         color=EN_INK, ha=ha)

    def formula(self, x, y, tex, size=32, ha="left", va="top", color=INK):
        return self.text(x, y, "$%s$" % tex, size=size, color=color, ha=ha,
                         va=va)

    def header(self, ru, en):
        self.text(MARGIN, 20, ru, size=TITLE_SIZE, color=TITLE,
                  weight="bold", va="top")
        self.text(MARGIN, 62, en, size=25, color=EN_INK, va="top")
        self.ax.add_patch(Rectangle((MARGIN, 96), self.w - 2 * MARGIN, 3,
                                    color=rgb(TITLE), lw=0))
        return 112

    def highlight(self, x0, y0, x1, y1):
        self.ax.add_patch(FancyBboxPatch(
            (x0, y0), x1 - x0, y1 - y0, boxstyle="round,pad=0,rounding_size=8",
            facecolor=rgb(SOFT), edgecolor=rgb(ACCENT), lw=2, zorder=0.5))

    # ----- histograms as the demonstration draws them -------------------

    def fill_multiply(self, x, y, w, h, colour):
        """The program's fill_multiply: a red column over a green one
        turns black, because each channel is multiplied."""
        if w <= 0 or h <= 0:
            return
        r = self.raster[y:y + h, x:x + w]
        r[...] = r * np.array(colour) // 255

    def outline(self, x, y, w, h, colour=BLACK):
        if w <= 0 or h <= 0:
            return
        c = np.array(colour)
        self.raster[y, x:x + w] = c
        self.raster[y + h - 1, x:x + w] = c
        self.raster[y:y + h, x] = c
        self.raster[y:y + h, x + w - 1] = c

    def columns(self, left, base, slot, heights_px, colour):
        """Columns standing on y = base, slot k starting at left + k*slot.
        Returns each column's rectangle (x, y, w, h)."""
        rects = []
        for k, hp in enumerate(heights_px):
            hp = int(round(hp))
            rect = (left + k * slot, base - hp, slot, hp)
            self.fill_multiply(*rect, colour)
            self.outline(*rect)
            rects.append(rect)
        return rects

    def axes_lines(self, x0, x1, base, ytop, yaxis_x, right=False):
        """Thick black axes with arrowheads: x from x0 to x1 at base, y up
        from base to ytop at yaxis_x (arrow pointing left when mirrored)."""
        t = 3
        self.raster[base:base + t, x0:x1] = 0
        self.raster[ytop:base + t, yaxis_x:yaxis_x + t] = 0
        a = 9
        if right:
            tip = [(x0 - a - 4, base + 1.5), (x0, base + 1.5 - a * 0.6),
                   (x0, base + 1.5 + a * 0.6)]
        else:
            tip = [(x1 + a + 4, base + 1.5), (x1, base + 1.5 - a * 0.6),
                   (x1, base + 1.5 + a * 0.6)]
        cx = yaxis_x + 1.5
        up = [(cx, ytop - a - 4), (cx - a * 0.6, ytop), (cx + a * 0.6, ytop)]
        for pts in (tip, up):
            self.ax.add_patch(Polygon(pts, closed=True, color="black", lw=0))

    def value_labels(self, rects, values, colour, y, size=22):
        for (x, _, w, _), v in zip(rects, values):
            self.text(x + w / 2, y, str(v), size=size, color=colour,
                      ha="center", va="top", family=LABEL_FONT,
                      weight="bold")

    # ----- finishing ------------------------------------------------------

    def render(self):
        self.ax.imshow(self.raster.astype(np.uint8),
                       extent=(0, self.w, self.h, 0), interpolation="nearest",
                       aspect="auto", zorder=0, resample=False)
        self.ax.set_xlim(0, self.w)
        self.ax.set_ylim(self.h, 0)
        self.canvas.draw()
        img = np.asarray(self.canvas.buffer_rgba())[..., :3].copy()
        try:
            self._check_layout(img)
        except CheckFailed as e:
            # A failed page is still worth a look when mending the layout.
            path = os.path.join(tempfile.gettempdir(),
                                "th%d-failed.png" % self.n)
            Image.fromarray(img, "RGB").save(path)
            raise CheckFailed("%s (drawn as %s)" % (e, path)) from None
        return img

    def _check_layout(self, img):
        n = self.n
        check(img.shape == (self.h, self.w, 3),
              "page %d is %dx%d, not %dx%d" % (n, img.shape[1], img.shape[0],
                                               self.w, self.h))
        texts = [t for t in self.fig.findobj(Text)
                 if t.get_visible() and t.get_text().strip()]
        boxes = []
        for t in texts:
            x0, y0, x1, y1 = self.box(t)
            check(x0 >= 8 and y0 >= 8 and x1 <= self.w - 8
                  and y1 <= self.h - 8,
                  "page %d: %r leaves the page" % (n, t.get_text()))
            boxes.append((t, (x0, y0, x1, y1)))
        for i, (ta, a) in enumerate(boxes):
            for tb, b in boxes[i + 1:]:
                # One pixel of slack: boxes include the glyphs' bearings.
                apart = (a[2] <= b[0] + 1 or b[2] <= a[0] + 1
                         or a[3] <= b[1] + 1 or b[3] <= a[1] + 1)
                check(apart, "page %d: %r runs into %r" % (
                    n, ta.get_text(), tb.get_text()))
        for x, y, colour in self.pixel_checks:
            check(tuple(img[y, x]) == tuple(colour),
                  "page %d: pixel (%d, %d) is %s, not %s" % (
                      n, x, y, tuple(img[y, x]), colour))

    def save(self):
        img = self.render()
        path = os.path.join(OUT, "th%d.png" % self.n)
        Image.fromarray(img, "RGB").save(path, "PNG", optimize=True)
        size = os.path.getsize(path)
        check(size < 400_000, "th%d.png is %d bytes" % (self.n, size))
        with Image.open(path) as back:
            check(back.size == (self.w, self.h), "th%d.png written at %s"
                  % (self.n, back.size))
        print("wrote %-16s %dx%d  %d KB" % ("th%d.png" % self.n, self.w,
                                            self.h, size // 1024))


# --------------------------------------------------------------------------
# page 1: a random variable and its distribution
# --------------------------------------------------------------------------

def make_th1():
    pg = Page(1)
    y = pg.header("Случайная величина и её распределение",
                  "A random variable and its distribution")
    col = 440
    y = pg.bilingual(MARGIN, y + 12, col,
                     "Дискретная случайная величина $X$ принимает значения "
                     "$x_k$ с вероятностями $p_k$:",
                     "A discrete random variable $X$ takes values $x_k$ "
                     "with probabilities $p_k$:", size=23)
    pg.formula(MARGIN + col / 2, y + 18, r"p_k = P(X = x_k)", 34, ha="center")
    pg.formula(MARGIN + col / 2, y + 80, r"p_k \geq 0, \qquad "
               r"\sum_{k}\; p_k = 1", 34, ha="center")
    pg.bilingual(MARGIN, y + 178, col,
                 r"Набор пар $(x_k,\, p_k)$ — это распределение "
                 "вероятностей $X$. На гистограмме высота столбца "
                 "равна $p_k$.",
                 r"The pairs $(x_k,\, p_k)$ form the probability "
                 "distribution of $X$. A histogram column is $p_k$ high.",
                 size=23)

    # Number of heads in three tosses of a fair coin.
    tosses = 3
    probs = [Fraction(math.comb(tosses, k), 2 ** tosses)
             for k in range(tosses + 1)]
    check(sum(probs) == 1, "coin example does not sum to 1")
    # ... and the same by convolving three single tosses.
    check(np.allclose(nfold([0.5, 0.5], tosses), [float(p) for p in probs],
                      rtol=0, atol=1e-12), "coin example disagrees")
    left, base, slot, unit = 570, 400, 70, 520
    rects = pg.columns(left, base, slot, [float(p) * unit for p in probs],
                       GREEN)
    pg.axes_lines(left - 10, left + len(probs) * slot + 20, base, 168,
                  left - 10)
    pg.value_labels(rects, range(len(probs)), GREEN_LABEL, base + 10)
    for (x, yt, w, _), p in zip(rects, probs):
        pg.formula(x + w / 2, yt - 6, r"\frac{%d}{%d}" % (p.numerator,
                                                        p.denominator),
                   34, ha="center", va="bottom")
    pg.text(left + len(probs) * slot + 30, base + 8, "$k$", size=28,
            ha="center", va="top")
    pg.text(left + 8, 150, "$P(X = k)$", size=26, va="bottom")
    cx = left + len(probs) * slot / 2
    pg.bilingual(cx - 170, base + 48, 340,
                 "Пример: число орлов при трёх бросках монеты",
                 "Example: the number of heads in three coin tosses",
                 size=21, ha="center")
    x, _, w, hh = rects[1]
    pg.pixel_checks += [(x + w // 2, base - hh // 2, GREEN),
                        (x, base - hh // 2, BLACK)]
    pg.save()


# --------------------------------------------------------------------------
# page 2: independence and the sum S = X + Y
# --------------------------------------------------------------------------

def make_th2():
    pg = Page(2)
    y = pg.header("Независимость и сумма $S = X + Y$",
                  "Independence and the sum $S = X + Y$")
    col = 490
    y = pg.bilingual(MARGIN, y + 12, col,
                     "$X$ и $Y$ независимы, если для любых значений "
                     "$i$ и $j$:",
                     "$X$ and $Y$ are independent if for all values "
                     "$i$ and $j$:")
    pg.formula(MARGIN + col / 2, y + 12,
               r"P(X\!=\!i,\, Y\!=\!j) = P(X\!=\!i)\, P(Y\!=\!j)", 29,
               ha="center")
    y = pg.bilingual(MARGIN, y + 74, col,
                     "Событие $S = s$ составляют все пары $(i, j)$ "
                     "с $i + j = s$:",
                     "The event $S = s$ consists of all pairs $(i, j)$ "
                     "with $i + j = s$:")
    pg.formula(MARGIN + col / 2, y + 12,
               r"P(S = s) = \sum_{i + j = s} P(X\!=\!i)\, P(Y\!=\!j)", 29,
               ha="center")

    # Two fair dice: every cell is one pair, each of probability 1/36.
    faces = range(1, 7)
    target = 7
    cell, gx, gy = 52, 582, 170
    pair = Fraction(1, 6) * Fraction(1, 6)
    hits = [(i, j) for i in faces for j in faces if i + j == target]
    check(len(hits) * pair == Fraction(1, 6), "dice example is wrong")
    check(abs(convolve([1 / 6] * 6, [1 / 6] * 6)[target - 2] - 1 / 6) < 1e-12,
          "dice convolution disagrees")
    # Corner of the table: X names the rows, Y the columns.
    pg.ax.plot([gx - cell, gx], [gy - cell, gy], color=rgb((150, 150, 150)),
               lw=1)
    pg.text(gx - cell * 0.72, gy - cell * 0.27, "$X$", size=26,
            color=GREEN_LABEL, ha="center", va="center")
    pg.text(gx - cell * 0.27, gy - cell * 0.72, "$Y$", size=26,
            color=RED_LABEL, ha="center", va="center")
    for j in faces:
        pg.text(gx + (j - 0.5) * cell, gy - cell / 2 + 4, str(j), size=24,
                color=RED_LABEL, ha="center", va="center", weight="bold")
    for i in faces:
        cy = gy + (i - 0.5) * cell
        pg.text(gx - cell / 2, cy, str(i), size=24, color=GREEN_LABEL,
                ha="center", va="center", weight="bold")
        for j in faces:
            hit = i + j == target
            pg.ax.add_patch(Rectangle(
                (gx + (j - 1) * cell, gy + (i - 1) * cell), cell, cell,
                facecolor=rgb(SOFT if hit else WHITE),
                edgecolor=rgb((150, 150, 150)), lw=1, zorder=1))
            pg.text(gx + (j - 0.5) * cell, cy, str(i + j), size=22,
                    color=ACCENT if hit else (80, 80, 80), ha="center",
                    va="center", weight="bold" if hit else "normal",
                    zorder=2)
    pg.ax.add_patch(Rectangle((gx, gy), 6 * cell, 6 * cell, fill=False,
                              edgecolor=rgb(INK), lw=2, zorder=3))
    pg.bilingual(gx - 20, gy + 6 * cell + 14, 6 * cell + 30,
                 "Две кости: в каждой клетке пара $(i, j)$ "
                 "с вероятностью $1/36$",
                 "Two dice: each cell is a pair $(i, j)$ "
                 "of probability $1/36$", size=21, ha="center")

    ey = 430
    pg.bilingual(MARGIN, ey, col,
                 "Например, $S = 7$ дают шесть пар на диагонали:",
                 "For example, $S = 7$ comes from the six pairs on the "
                 "diagonal:")
    pg.formula(MARGIN + col / 2, ey + 84,
               r"P(S = 7) = %d \cdot \dfrac{1}{36} = \dfrac{1}{6}"
               % len(hits), 32, ha="center", color=ACCENT)
    pg.save()


# --------------------------------------------------------------------------
# page 3: the convolution formula, mirror and slide
# --------------------------------------------------------------------------

P1 = [0.2, 0.4, 0.3, 0.1]
P2 = [0.4, 0.3, 0.2, 0.1]


def make_th3():
    pg = Page(3)
    y = pg.header("Свёртка: отражаем и сдвигаем",
                  "Convolution: mirror and slide")
    pg.formula(pg.w / 2, y + 2,
               r"P(S = s) = \sum_{k}\; p_1(k)\, p_2(s - k)", 34, ha="center")

    s = 2  # the alignment shown: p2's column s-k stands over p1's column k
    total = convolve(P1, P2)
    n1, n2 = len(P1), len(P2)
    slot = 52
    scale = 130 / max(max(P1), max(P2))  # both on the taller one's scale
    gleft, base = 150, 340
    g = pg.columns(gleft, base, slot, [p * scale for p in P1], GREEN)
    # Mirrored, slot m shows value n2-1-m; value s-k sits over column k.
    rleft = gleft + (s - (n2 - 1)) * slot
    mirrored = P2[::-1]
    r = pg.columns(rleft, base, slot, [p * scale for p in mirrored], RED)
    pg.axes_lines(gleft - 8, gleft + n1 * slot + 18, base, 196, gleft - 8)
    pg.axes_lines(rleft - 20, rleft + n2 * slot + 8, base, 196,
                  rleft + n2 * slot + 5, right=True)
    pg.value_labels(g, range(n1), GREEN_LABEL, base + 9)
    pg.value_labels(r, range(n2 - 1, -1, -1), RED_LABEL, base + 35)
    pg.text(gleft + n1 * slot + 36, base + 9, "$k$", size=24,
            color=GREEN_LABEL, va="top")
    pg.text(rleft - 12, base + 35, "$s - k$", size=24, color=RED_LABEL,
            va="top", ha="right")

    pairs = [(k, s - k) for k in range(n1) if 0 <= s - k < n2]
    for k, j in pairs:  # the columns that line up turn black
        gx, gy, gw, _ = g[k]
        rx, ry, _, _ = r[n2 - 1 - j]
        check(rx == gx, "value %d of p2 is not over value %d of p1" % (j, k))
        top = max(gy, ry)
        pg.pixel_checks.append((gx + gw // 2, top + (base - top) // 2, BLACK))
    pg.pixel_checks.append((g[-1][0] + slot // 2, base - 3, GREEN))
    pg.pixel_checks.append((r[0][0] + slot // 2, base - 3, RED))
    # The aligned columns, framed in the colour that marks this alignment.
    fx0 = g[pairs[0][0]][0]
    fx1 = g[pairs[-1][0]][0] + slot
    ftop = min(min(g[k][1], r[n2 - 1 - j][1]) for k, j in pairs)
    pg.ax.add_patch(Rectangle((fx0 - 4, ftop - 4), fx1 - fx0 + 8,
                              base - ftop + 6, fill=False, lw=3,
                              edgecolor=rgb(ACCENT), ls=(0, (6, 4)),
                              zorder=2))

    # The sum, filled from the largest value down as the red one slides
    # left: this alignment fills column s.
    sbase, sslot = 520, 52
    sscale = 90 / total.max()
    sleft = gleft
    shown = [p if v >= s else 0.0 for v, p in enumerate(total)]
    sr = pg.columns(sleft, sbase, sslot, [p * sscale for p in shown], GREY)
    pg.axes_lines(sleft - 8, sleft + len(total) * sslot + 18, sbase, 418,
                  sleft - 8)
    pg.value_labels(sr, range(len(total)), BLACK, sbase + 9, size=20)
    x, yt, w, hh = sr[s]
    pg.ax.add_patch(Rectangle((x - 3, yt - 3), w + 6, hh + 5, fill=False,
                              edgecolor=rgb(ACCENT), lw=4, zorder=2))
    pg.pixel_checks.append((x + w // 2, sbase - hh // 2, GREY))
    check(all(c[3] == 0 for c in sr[:s]), "columns below s are filled")
    pg.text(sleft + len(total) * sslot + 34, sbase + 9, "$s$", size=24,
            va="top")

    # The steps and this alignment's sum, on the right.
    tx = 572
    tw = pg.w - MARGIN - tx
    yy = 188
    steps = [("1. Зеркально отражаем $p_2$",
              "Mirror $p_2$: values run right to left"),
             ("2. Сдвигаем: сдвиг задаёт $s$",
              "Slide: the shift sets $s$"),
             ("3. Совпавшие (чёрные) столбцы перемножаем и складываем",
              "Multiply aligned (black) columns, add")]
    for ru, en in steps:
        yy = pg.bilingual(tx, yy, tw, ru, en, size=21) + 8
    value = sum(P1[k] * P2[j] for k, j in pairs)
    check(abs(value - total[s]) < 1e-12, "alignment sum is not P(S = s)")
    bx0, by0, bh = tx - 10, yy + 6, 134
    pg.highlight(bx0, by0, pg.w - MARGIN + 10, by0 + bh)
    pg.formula(tx, by0 + 8, r"P(S = %d) =" % s, 25)
    pieces = []
    for k, j in pairs:
        if pieces:
            pieces.append(("+", INK))
        pieces += [(num(P1[k]), GREEN_LABEL), (r"\cdot", INK),
                   (num(P2[j]), RED_LABEL)]
    pg.run(tx + 6, by0 + 74, pieces, size=25)
    pg.formula(tx + 6, by0 + 96, r"= %s" % num(value), 25)
    pg.ax.annotate("", xy=(x + w + 4, yt + 6), xytext=(bx0 - 2, yt + 6),
                   arrowprops=dict(arrowstyle="-|>", color=rgb(ACCENT), lw=3,
                                   mutation_scale=22), zorder=3)
    check(by0 < yt + 6 < by0 + bh,
          "the arrow misses the box of products")
    check(all(c[1] > yt + 12 for c in sr[s + 1:]),
          "the arrow crosses a column of the sum")
    pg.save()


# --------------------------------------------------------------------------
# page 4: a worked example, two Bernoulli variables
# --------------------------------------------------------------------------

BERNOULLI = [0.9, 0.1]  # the program's template "Bernoulli, p = 0.1"


def make_th4():
    pg = Page(4)
    y = pg.header("Пример: сумма двух величин Бернулли",
                  "Example: the sum of two Bernoulli variables")
    p = BERNOULLI
    pg.bilingual(MARGIN, y + 10, pg.w - 2 * MARGIN,
                 "Шаблон «Бернулли, p=0.1»: $X$ и $Y$ независимы, "
                 "$P(0) = %s$, $P(1) = %s$" % (num(p[0]), num(p[1])),
                 "Template “Bernoulli, p=0.1”: $X$ and $Y$ are independent, "
                 "$P(0) = %s$, $P(1) = %s$" % (num(p[0]), num(p[1])))

    s_dist = convolve(p, p)
    check(np.allclose(s_dist, [0.81, 0.18, 0.01], rtol=0, atol=1e-12),
          "Bernoulli sum is not 0.81, 0.18, 0.01")
    tints = [(218, 234, 255), (255, 232, 196), (222, 244, 222)]
    inks = [(25, 75, 165), (185, 90, 0), (20, 115, 40)]

    # Table of products: rows X, columns Y, each cell P(X=i) P(Y=j).
    tx, ty, cw, ch = 170, 272, 136, 78
    for j in range(2):
        hx = tx + (j + 0.5) * cw
        pg.text(hx, ty - 48, "$Y = %d$" % j, size=26, color=RED_LABEL,
                ha="center", va="center")
        pg.text(hx, ty - 18, num(p[j]), size=23, color=RED_LABEL,
                ha="center", va="center", weight="bold")
    for i in range(2):
        cy = ty + (i + 0.5) * ch
        pg.text(tx - 62, cy - 15, "$X = %d$" % i, size=26,
                color=GREEN_LABEL, ha="center", va="center")
        pg.text(tx - 62, cy + 15, num(p[i]), size=23, color=GREEN_LABEL,
                ha="center", va="center", weight="bold")
        for j in range(2):
            pg.ax.add_patch(Rectangle((tx + j * cw, ty + i * ch), cw, ch,
                                      facecolor=rgb(tints[i + j]),
                                      edgecolor=rgb((120, 120, 120)), lw=1))
            pg.formula(tx + (j + 0.5) * cw, cy - 15,
                       r"%s\cdot%s" % (num(p[i]), num(p[j])), 24,
                       ha="center", va="center")
            pg.formula(tx + (j + 0.5) * cw, cy + 17,
                       r"= %s" % num(p[i] * p[j]), 24, ha="center",
                       va="center", color=inks[i + j])
    pg.ax.add_patch(Rectangle((tx, ty), 2 * cw, 2 * ch, fill=False,
                              edgecolor=rgb(INK), lw=2, zorder=3))
    pg.bilingual(tx - 90, ty + 2 * ch + 12, 2 * cw + 140,
                 "Цвет клетки — значение $S = X + Y$",
                 "Cell colour: the value of $S = X + Y$", size=21,
                 ha="center")

    # Histogram of S, demonstration-grey.
    left, base, slot = 590, 466, 80
    unit = 200 / max(s_dist)
    rects = pg.columns(left, base, slot, [v * unit for v in s_dist], GREY)
    pg.axes_lines(left - 10, left + 3 * slot + 22, base, 236, left - 10)
    pg.value_labels(rects, range(3), BLACK, base + 10)
    for (x, yt, w, _), v, c in zip(rects, s_dist, inks):
        pg.text(x + w / 2, yt - 6, num(v), size=26, color=c, ha="center",
                va="bottom", weight="bold")
    pg.text(left + 3 * slot + 36, base + 8, "$s$", size=28, va="top",
            ha="center")
    pg.text(left - 22, 226, "$P(S = s)$", size=26, va="bottom", ha="right")
    x, _, w, hh = rects[0]
    pg.pixel_checks.append((x + w // 2, base - hh // 2, GREY))

    # The three sums, one line each in the colour of their cells.
    ly = 520
    for s in range(3):
        terms = [(i, s - i) for i in range(2) if 0 <= s - i < 2]
        prod = " + ".join(r"%s\cdot%s" % (num(p[i]), num(p[j]))
                          for i, j in terms)
        tex = r"P(S = %d) = %s = %s" % (s, prod, num(s_dist[s]))
        pg.ax.add_patch(Rectangle((MARGIN + 10, ly + s * 44), 14, 30,
                                  color=rgb(tints[s]), lw=0))
        pg.formula(MARGIN + 40, ly + s * 44, tex, 27, color=inks[s])
    check(abs(sum(s_dist) - 1) < 1e-12, "Bernoulli sum does not sum to 1")
    pg.highlight(570, 562, pg.w - MARGIN, 616)
    pg.formula((570 + pg.w - MARGIN) / 2, 589,
               " + ".join(num(v) for v in s_dist) + " = 1", 27,
               ha="center", va="center")
    pg.save()


# --------------------------------------------------------------------------
# page 5: means and variances add
# --------------------------------------------------------------------------

def make_th5():
    pg = Page(5)
    y = pg.header("Математическое ожидание и дисперсия суммы",
                  "Mean and variance of a sum")
    rows = [
        ("Математическое ожидание", "Mean (expectation)",
         r"E[X] = \sum_{k}\; x_k\, p_k"),
        ("Дисперсия", "Variance",
         r"D[X] = \sum_{k}\; (x_k - E[X])^2\, p_k"),
        ("Всегда:", "Always:", r"E[X + Y\,] = E[X] + E[Y\,]"),
        ("Если $X$ и $Y$ независимы:", "If $X$ and $Y$ are independent:",
         r"D[X + Y\,] = D[X] + D[Y\,]"),
        ("Сумма $n$ независимых копий $X$:",
         "A sum of $n$ independent copies of $X$:",
         r"E[S_n] = n\,E[X], \quad D[S_n] = n\,D[X]"),
    ]
    fx = 430
    ry = y + 12
    for idx, (ru, en, tex) in enumerate(rows):
        bottom = pg.bilingual(MARGIN, ry, fx - MARGIN - 20, ru, en)
        pg.formula(fx, (ry + bottom) / 2, tex, 29, va="center")
        ry = bottom + (20 if idx == 1 else 10)
        if idx == 1:  # definitions above, the rules for sums below
            pg.ax.add_patch(Rectangle((MARGIN, ry - 12), pg.w - 2 * MARGIN,
                                      1.5, color=rgb((170, 170, 170)),
                                      lw=0))

    # Check on the Bernoulli example of page 4.
    p = np.array(BERNOULLI)
    s_dist = convolve(p, p)
    mu, var = mean_var(p)
    smu, svar = mean_var(s_dist)
    check(abs(smu - 2 * mu) < 1e-12 and abs(svar - 2 * var) < 1e-12,
          "means or variances of the example do not add")
    by = ry + 6
    pg.highlight(MARGIN, by, pg.w - MARGIN, by + 66)
    labels = [pg.text(MARGIN + 12, by + 21, "Пример со стр. 4:", size=21,
                      va="center"),
              pg.text(MARGIN + 12, by + 46, "Example of page 4:", size=21,
                      color=EN_INK, va="center")]
    lx = max(pg.box(t)[2] for t in labels) + 14
    terms = " + ".join(r"%d\cdot%s" % (s, num(v))
                       for s, v in enumerate(s_dist) if s)
    sums = pg.formula(lx, by + 33,
                      r"E[S] = %s = %s = 2\cdot%s, \quad D[S] = %s = 2\cdot%s"
                      % (terms, num(smu), num(mu), num(svar), num(var)), 24,
                      va="center")
    check(pg.box(sums)[2] <= pg.w - MARGIN - 8,
          "page 5: the example runs out of its box")
    pg.save()


# --------------------------------------------------------------------------
# page 6: the central limit theorem
# --------------------------------------------------------------------------

CLT_BASE = [0.4, 0.1, 0.1, 0.4]
CLT_NS = (1, 2, 4, 8)


def make_th6():
    pg = Page(6)
    y = pg.header("Центральная предельная теорема",
                  "The central limit theorem")
    y = pg.bilingual(MARGIN, y + 4, pg.w - 2 * MARGIN,
                     "С ростом $n$ распределение суммы $S_n$ независимых "
                     "одинаково распределённых величин приближается к "
                     "нормальному с плотностью",
                     "As $n$ grows, the distribution of a sum $S_n$ of "
                     "independent identically distributed variables "
                     "approaches the normal one with density", size=21)
    # In the colour of the curves below, which are this density.
    pg.formula(MARGIN + 10, y + 12, r"f(x) = \frac{1}{\sigma\sqrt{2\pi}}\,"
               r"e^{-(x - \mu)^2 / (2\sigma^2)}", 33, color=CURVE)
    pg.formula(470, y + 10, r"\mu = n\,E[X], \quad \sigma^2 = n\,D[X]", 26)
    p = np.array(CLT_BASE)
    mu, var = mean_var(p)
    panel_w, gap, top, height = 186, 30, 330, 106
    x0 = (pg.w - 4 * panel_w - 3 * gap) / 2
    for idx, n in enumerate(CLT_NS):
        dist = nfold(p, n)
        smu, svar = mean_var(dist)
        check(abs(smu - n * mu) < 1e-12 and abs(svar - n * var) < 1e-12,
              "n = %d: mean or variance is not n times" % n)
        left = x0 + idx * (panel_w + gap)
        ax = pg.fig.add_axes([left / pg.w, 1 - (top + height) / pg.h,
                              panel_w / pg.w, height / pg.h])
        s = np.arange(len(dist))
        ax.bar(s, dist, width=1.0, color=rgb((170, 170, 170)),
               edgecolor="black", linewidth=0.8 if n < 8 else 0.6)
        xs = np.linspace(-0.5, len(dist) - 0.5, 400)
        ax.plot(xs, normal_density(xs, n * mu, n * var), color=rgb(CURVE),
                lw=3)
        ax.set_xlim(-0.6, len(dist) - 0.4)
        ax.set_ylim(0, max(dist.max(), normal_density(n * mu, n * mu,
                                                       n * var)) * 1.1)
        ax.set_yticks([])
        ax.set_xticks([0, len(dist) - 1])
        ax.tick_params(labelsize=20, length=4)
        for side in ("top", "right", "left"):
            ax.spines[side].set_visible(False)
        ax.spines["bottom"].set_linewidth(1.5)
        pg.text(left + panel_w / 2, top - 2, "$n = %d$" % n, size=26,
                ha="center", va="bottom")
    pg.text(470, y + 68, r"Пример / Example: $p = (%s)$"
            % ",\\ ".join(num(v) for v in p), size=21)
    pg.save()


def check_fonts():
    """matplotlib quietly falls back to DejaVu Sans for a missing family,
    which would reflow every page; refuse instead."""
    for family in ("Carlito", LABEL_FONT, "cmr10"):
        try:
            findfont(FontProperties(family=family), fallback_to_default=False)
        except ValueError:
            raise CheckFailed("font %s is not installed" % family) from None


def make_all():
    check_fonts()
    os.makedirs(OUT, exist_ok=True)
    failed = []
    for make in (make_th1, make_th2, make_th3, make_th4, make_th5, make_th6):
        try:
            make()
        except CheckFailed as e:
            failed.append(str(e))
    if failed:
        raise CheckFailed("; ".join(failed))


if __name__ == "__main__":
    try:
        make_all()
    except CheckFailed as e:
        sys.exit("theory pages: check failed: %s" % e)
