#!/usr/bin/python3
"""Generate the image assets of sumdemo into <repo>/assets/.

Run from anywhere:  /usr/bin/python3 tools/make_assets.py

Deterministic: no randomness, only Pillow drawing with DejaVu TrueType
fonts, each opened by its path (font_files.py).  One small function per
image.  The theory pages th1.png ... th6.png come from theory_pages.py,
which typesets their formulas with matplotlib, and so does their text for
screen readers, packaging/web/theory-text.html (theory_text.py).
"""

import math
import os
import sys
import tempfile

import numpy as np
from matplotlib import patheffects
from PIL import Image, ImageDraw, ImageFont

import font_files
import tex_mathml
import theory_pages
import theory_text

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets")
ICONS = os.path.join(ROOT, "packaging", "icons")
# The page, which holds the formula's MathML for screen readers between these two lines.
INDEX = os.path.join(ROOT, "packaging", "web", "index.html")
FORMULA_START = "<!-- The formula's MathML, written by tools/make_assets.py: -->\n"
FORMULA_END = "<!-- (end of the formula) -->"

JPEG_QUALITY = 90
SS = 4  # supersampling factor for shapes that need smooth edges


# --------------------------------------------------------------------------
# small helpers
# --------------------------------------------------------------------------

def font(name, size):
    return ImageFont.truetype(font_files.PILLOW[name], int(round(size)))


def save(img, name):
    path = os.path.join(OUT, name)
    if name.endswith(".jpg"):
        img.convert("RGB").save(path, "JPEG", quality=JPEG_QUALITY,
                                optimize=True)
    else:
        theory_pages.write_png(img, path)
    print("wrote %-16s %dx%d" % (name, img.width, img.height))


def downsample(img, size):
    return img.resize(size, Image.LANCZOS)


def circle(draw, cx, cy, r, **kw):
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), **kw)


def arc_text(img, text, fnt, cx, cy, r, fill, top=True, tracking=0.0):
    """Draw text along a circle of radius r (text centre line on the
    circle), centred at the top (reading clockwise) or at the bottom
    (reading counter-clockwise, letters upright)."""
    widths = [fnt.getlength(ch) + tracking for ch in text]
    span = sum(widths) / r  # radians
    a = -math.pi / 2 - span / 2 if top else math.pi / 2 + span / 2
    for ch, w in zip(text, widths):
        step = w / r
        mid = a + step / 2 if top else a - step / 2
        size = int(fnt.size * 2)
        glyph = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        ImageDraw.Draw(glyph).text((size / 2, size / 2), ch, font=fnt,
                                   fill=fill, anchor="mm")
        if top:
            rot = -math.degrees(mid + math.pi / 2)
        else:
            rot = 90 - math.degrees(mid)
        glyph = glyph.rotate(rot, resample=Image.BICUBIC)
        x = cx + r * math.cos(mid) - size / 2
        y = cy + r * math.sin(mid) - size / 2
        img.alpha_composite(glyph, (int(round(x)), int(round(y))))
        a = a + step if top else a - step


def run_width(parts):
    return sum(f.getlength(t) for t, f, *_ in parts)


def draw_run(draw, x, baseline, parts, fill=(0, 0, 0)):
    """Draw a list of (text, font[, dy]) pieces on one baseline; return the
    x after the last piece.  dy shifts a piece up (superscripts)."""
    for part in parts:
        text, fnt = part[0], part[1]
        dy = part[2] if len(part) > 2 else 0
        draw.text((x, baseline - dy), text, font=fnt, fill=fill, anchor="ls")
        x += fnt.getlength(text)
    return x


def lerp_colour(c1, c2, t):
    return tuple(int(round(a + (b - a) * t)) for a, b in zip(c1, c2))


# --------------------------------------------------------------------------
# logos
# --------------------------------------------------------------------------

def make_orv_logo():
    """Round seal of the fictional faculty "Orven Division"."""
    size = 280
    S = size * SS
    c = S / 2
    navy, teal, white = (28, 52, 96), (38, 150, 160), (255, 255, 255)
    img = Image.new("RGBA", (S, S), white + (255,))
    d = ImageDraw.Draw(img)

    r_out = S * 0.485
    r_in = S * 0.335
    circle(d, c, c, r_out, fill=navy)
    circle(d, c, c, r_out - S * 0.012, outline=white, width=int(S * 0.005))
    circle(d, c, c, r_in + S * 0.012, fill=white)
    circle(d, c, c, r_in, fill=white, outline=navy, width=int(S * 0.008))

    ring_font = font("sans-bold", S * 0.068)
    r_text = (r_out + r_in) / 2 + S * 0.004
    arc_text(img, "ORVEN DIVISION", ring_font, c, c, r_text, white,
             top=True, tracking=S * 0.012)
    arc_text(img, "STATISTICAL PHYSICS", font("sans-bold", S * 0.052),
             c, c, r_text, white, top=False, tracking=S * 0.006)
    for ang in (math.pi, 0.0):  # separators on the left and right
        circle(d, c + r_text * math.cos(ang), c + r_text * math.sin(ang),
               S * 0.014, fill=teal)

    # geometric symbol: a small binomial-shaped bar chart on a base line
    heights = [1, 4, 6, 4, 1]
    bw, gap, unit = S * 0.052, S * 0.014, S * 0.026
    total = len(heights) * bw + (len(heights) - 1) * gap
    x0, base = c - total / 2, c - S * 0.02
    for i, h in enumerate(heights):
        x = x0 + i * (bw + gap)
        colour = teal if i == 2 else navy
        d.rectangle((x, base - h * unit, x + bw, base), fill=colour)
    d.line((x0 - gap * 2, base + S * 0.01, x0 + total + gap * 2,
            base + S * 0.01), fill=navy, width=int(S * 0.008))

    d.text((c, c + S * 0.13), "OD", font=font("serif-bold", S * 0.15),
           fill=navy, anchor="mm")
    save(downsample(img, (size, size)), "orv_logo.jpg")


def shield_outline(x0, y0, x1, y1, steps=40):
    """Points of a heater shield: flat top, straight sides, pointed base."""
    cx = (x0 + x1) / 2
    ys = y0 + (y1 - y0) * 0.45  # where the sides start curving in
    pts = [(x0, y0), (x1, y0), (x1, ys)]
    for i in range(1, steps + 1):  # quadratic Bezier right side
        t = i / steps
        px = (1 - t) ** 2 * x1 + 2 * (1 - t) * t * x1 + t * t * cx
        py = (1 - t) ** 2 * ys + 2 * (1 - t) * t * (y1 - (y1 - ys) * 0.25) \
            + t * t * y1
        pts.append((px, py))
    left = [(2 * cx - px, py) for px, py in reversed(pts[3:-1])]
    return pts + left + [(x0, ys)]


def make_vma_logo():
    """Shield emblem of the fictional "Velmar Academy"."""
    size = 300
    S = size * SS
    c = S / 2
    wine, gold, white = (122, 28, 44), (212, 168, 70), (255, 255, 255)
    img = Image.new("RGBA", (S, S), white + (255,))
    d = ImageDraw.Draw(img)

    x0, y0, x1, y1 = S * 0.17, S * 0.05, S * 0.83, S * 0.93
    d.polygon(shield_outline(x0, y0, x1, y1), fill=gold)
    m = S * 0.022
    d.polygon(shield_outline(x0 + m, y0 + m, x1 - m, y1 - 1.6 * m),
              fill=wine)
    m2 = S * 0.04
    d.line(shield_outline(x0 + m2, y0 + m2, x1 - m2, y1 - 2.6 * m2)
           + [(x0 + m2, y0 + m2)], fill=gold, width=int(S * 0.005))

    # three small stars along the top
    for k in (-1, 0, 1):
        star(d, c + k * S * 0.13, S * 0.17, S * 0.032, gold)

    d.text((c, S * 0.43), "VA", font=font("serif-bold", S * 0.25),
           fill=gold, anchor="mm")

    # ribbon across the lower part with the name
    ry0, ry1 = S * 0.60, S * 0.72
    fold = S * 0.05
    for sgn in (-1, 1):  # ribbon tails behind the band
        xa = c + sgn * S * 0.33
        xb = c + sgn * S * 0.47
        d.polygon([(xa, ry0 + fold * 0.6), (xb, ry0 + fold * 0.6),
                   (xb - sgn * fold * 0.7, (ry0 + ry1) / 2 + fold * 0.6),
                   (xb, ry1 + fold * 0.6), (xa, ry1 + fold * 0.6)],
                  fill=(186, 140, 50))
    d.rectangle((c - S * 0.36, ry0, c + S * 0.36, ry1), fill=gold)
    d.text((c, (ry0 + ry1) / 2), "VELMAR ACADEMY",
           font=font("serif-bold", S * 0.056), fill=wine, anchor="mm")
    save(downsample(img, (size, size)), "vma_logo.jpg")


def star(draw, cx, cy, r, fill):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.42
        a = -math.pi / 2 + i * math.pi / 5
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    draw.polygon(pts, fill=fill)


# --------------------------------------------------------------------------
# portrait placeholders
# --------------------------------------------------------------------------

def portrait(name, initials, bg_top, bg_bottom, figure):
    """Neutral head-and-shoulders silhouette with large initials."""
    size = 400
    S = size * SS
    img = Image.new("RGB", (S, S))
    d = ImageDraw.Draw(img)
    for y in range(0, S, SS):  # soft vertical gradient
        d.rectangle((0, y, S, y + SS), fill=lerp_colour(bg_top, bg_bottom,
                                                        y / S))
    c = S / 2
    # shoulders: a wide rounded block cut by the bottom edge
    d.rounded_rectangle((c - S * 0.38, S * 0.63, c + S * 0.38, S * 1.25),
                        radius=S * 0.17, fill=figure)
    # neck and head
    d.rectangle((c - S * 0.065, S * 0.48, c + S * 0.065, S * 0.66),
                fill=figure)
    d.ellipse((c - S * 0.135, S * 0.215, c + S * 0.135, S * 0.555),
              fill=figure)

    d.text((c, S * 0.82), initials, font=font("sans-bold", S * 0.16),
           fill=(255, 255, 255), anchor="mm")
    save(downsample(img, (size, size)), name)


def make_me():
    portrait("me.jpg", "ЛЗ", (222, 232, 242), (184, 202, 222),
             (86, 110, 140))


def make_ermak():
    portrait("ermak.jpg", "ЕТ", (236, 230, 220), (208, 196, 178),
             (124, 102, 84))


# --------------------------------------------------------------------------
# formulas and plots
# --------------------------------------------------------------------------

FORMULA_PIECES = [(r"P(S = s) = \sum_{k}\;", theory_pages.INK),
                  (r"P(X = k)", theory_pages.GREEN_LABEL),
                  (r"\,", theory_pages.INK),
                  (r"P(Y = s - k)", theory_pages.RED_LABEL)]
# The lecture hall's formula, for a window of 1920 x 1080 shown pixel for
# pixel: set so that its capitals are 28.7 px high, over the hall's 27.
HALL_FORMULA_SIZE = 42


def make_convolution_formula():
    """P(S = s) = sum_k P(X = k) P(Y = s - k), in the pages' notation and
    typeface (matplotlib's Computer Modern), the terms in their colours."""
    tp = theory_pages
    pic = tp.Page(0, (760, 200), "CodeCogsEqn.png")
    size = 60
    while tp.math_width(FORMULA_PIECES, size) > pic.w - 40:
        size -= 1
    width = tp.math_width(FORMULA_PIECES, size)
    pic.run((pic.w - width) / 2, 100, FORMULA_PIECES, size=size)
    pic.save()


def formula_mathml():
    """The convolution formula the picture shows, as MathML."""
    return tex_mathml.to_mathml("".join(tex for tex, _ in FORMULA_PIECES),
                                display=True)


def page_with_formula(page):
    """The page's text with the formula's MathML written between its
    markers."""
    start = page.index(FORMULA_START) + len(FORMULA_START)
    end = page.index(FORMULA_END, start)
    return page[:start] + formula_mathml() + "\n" + page[end:]


def write_formula_text():
    with open(INDEX, encoding="utf-8") as f:
        page = f.read()
    made = page_with_formula(page)
    if made != page:
        with open(INDEX, "w", encoding="utf-8") as f:
            f.write(made)


def make_hall_formula():
    """The same formula typeset anew for the lecture hall: made for a
    1920 x 1080 window, one pixel a window pixel, its capitals at least
    HALL_CAP high; the demonstration scales it with the window."""
    tp = theory_pages
    size, margin = HALL_FORMULA_SIZE, 16
    # Laid out once on a sketch to find its ink, then drawn with the margin
    # all round.
    sketch = tp.Page(0, (2000, 400), "CodeCogsEqn_hall.png", hall=True)
    sketch.run(0, 200, FORMULA_PIECES, size=size)
    sketch.canvas.draw()
    boxes = [sketch.box(t) for t in sketch.texts()]
    left, top = min(b[0] for b in boxes), min(b[1] for b in boxes)
    right, bottom = max(b[2] for b in boxes), max(b[3] for b in boxes)
    pic = tp.Page(0, (int(math.ceil(right - left)) + 2 * margin,
                      int(math.ceil(bottom - top)) + 2 * margin),
                  "CodeCogsEqn_hall.png", hall=True)
    pic.run(margin - left, margin + 200 - top, FORMULA_PIECES, size=size)
    pic.save()


# The normal picture's measures: the design's (840 x 600, shown at half
# size), and the lecture hall's, made for a 1920 x 1080 window one pixel a
# window pixel, where every text's capitals reach the hall's 27 px. The hall
# sets the density as exp(...), since an exponent's exponent would be under
# the smallest script.
NORM_LAYOUT = dict(size=(840, 600), formula=40, formulas_y=14, z_formula_x=480,
                   phi=r"\varphi(z) = \dfrac{1}{\sqrt{2\pi}}\,e^{-z^2/2}",
                   z=r"z = \dfrac{s - n\mu}{\sigma\sqrt{n}}", plot=(20, 820, 130, 416),
                   ticks=30, z_label=32, band_label=28, bands=(484, 524, 564), lw=5,
                   halo=9, tick_length=8, bracket=10, least=28)
# The hall's picture ends where the design's does, above the sum's axis and
# its values: with no room for a row of numbers under its own axis, its ticks
# stand unlabelled at -3 ... 3, where the brackets of P(|Z| < 1, 2, 3) end.
NORM_HALL_LAYOUT = dict(size=(1000, 304), formula=40, formulas_y=7, z_formula_x=None,
                        phi=r"\varphi(z) = \mathrm{exp}(-z^2/2)/\sqrt{2\pi}",
                        z=r"z = (s - n\mu)/(\sigma\sqrt{n})", plot=(20, 980, 56, 150),
                        ticks=None, z_label=40, band_label=40, bands=(178, 222, 266), lw=5,
                        halo=9, tick_length=10, bracket=12, least=40)


def make_norm(hall=False):
    """The standard normal density over z, the scale of the theory's pages,
    with the one, two and three sigma bands shaded and bracketed with their
    shares of the area; drawn at twice the size the program shows it, so
    28 px here is 14 px on a full HD screen. The hall's version,
    norm_hall.png, is drawn at the size it is shown in a 1920 x 1080 window.

    The demonstration lays it over the middle of the sum's histogram, so it
    is transparent where nothing is drawn and the bands are only tinted:
    the columns show through.  Every text sits on a white backing of 80 %
    and every line on a white halo, so that the ink keeps its contrast over
    white, over a grey column and over the black of two columns."""
    tp = theory_pages
    lay = NORM_HALL_LAYOUT if hall else NORM_LAYOUT
    width, height = lay["size"]
    pic = tp.Page(0, (width, height), "norm_hall.png" if hall else "norm.png",
                  transparent=True, hall=hall, small_scripts=not hall)
    backing = dict(boxstyle="round,pad=0.2,rounding_size=0.3",
                   facecolor=(1, 1, 1, 0.8), edgecolor="none")
    halo = [patheffects.withStroke(linewidth=lay["halo"], foreground="white")]
    pic.formula(30, lay["formulas_y"], lay["phi"], lay["formula"],
                color=tp.CURVE).set_bbox(backing)
    if lay["z_formula_x"] is None:
        pic.formula(width - 30, lay["formulas_y"], lay["z"], lay["formula"],
                    ha="right").set_bbox(backing)
    else:
        pic.formula(lay["z_formula_x"], lay["formulas_y"], lay["z"],
                    lay["formula"]).set_bbox(backing)
    left, right, top, base = lay["plot"]
    ax = pic.fig.add_axes([left / width, 1 - base / height, (right - left) / width,
                           (base - top) / height])
    ax.patch.set_alpha(0)
    zs = np.linspace(-3.7, 3.7, 801)
    ys = tp.normal_density(zs, 0, 1)
    # Nested tints, one over another: no seams where the bands meet.
    for k in (3, 2, 1):
        m = np.abs(zs) <= k + 1e-9
        ax.fill_between(zs[m], ys[m], color=tp.rgb(tp.CURVE), alpha=0.18,
                        lw=0)
    ax.plot(zs, ys, color=tp.rgb(tp.CURVE), lw=lay["lw"], path_effects=halo)
    ax.set_xlim(-3.7, 3.7)
    ax.set_ylim(0, 0.41)
    ax.set_yticks([])
    ax.set_xticks(range(-3, 4))
    if lay["ticks"]:
        ax.set_xticklabels(["$%d$" % k if k >= 0 else r"$-%d$" % -k
                            for k in range(-3, 4)])
        ax.tick_params(labelsize=lay["ticks"], length=lay["tick_length"], width=2, pad=6)
        for label in ax.get_xticklabels():
            label.set_fontproperties(tp.math_prop(lay["ticks"]))
            pic.roles[label] = "math"
            label.set_bbox(backing)
    else:
        ax.set_xticklabels([])
        ax.tick_params(length=lay["tick_length"], width=2)
    for side in ("top", "right", "left"):
        ax.spines[side].set_visible(False)
    ax.spines["bottom"].set_linewidth(2.5)
    ax.spines["bottom"].set_path_effects(
        [patheffects.withStroke(linewidth=7, foreground="white")])
    if lay["ticks"]:
        pic.text(right - 4, base + 8, "$z$", size=lay["z_label"], ha="right",
                 va="top").set_bbox(backing)
    else:  # over the axis's end, above the curve's tail
        pic.text(right - 4, base - 8, "$z$", size=lay["z_label"], ha="right",
                 va="bottom").set_bbox(backing)

    def px(z):
        return left + (z + 3.7) / 7.4 * (right - left)
    size = lay["band_label"]
    for k, yb in zip((1, 2, 3), lay["bands"]):
        share = math.erf(k / math.sqrt(2)) * 100
        text = tp.rounded(share, "%.1f" % share, 0.05, "P(|Z| < %d), %%" % k)
        # The first band is too narrow for its whole label: what it measures
        # stands before it.
        inside = r"$P(|Z| < %d) = %s\%%$" % (k, text) if k > 1 \
            else r"$%s\%%$" % text
        label = pic.text(px(0), yb, inside, size=size, ha="center",
                         va="center")
        label.set_bbox(backing)
        if k == 1:
            pic.text(px(-1) - 14, yb, r"$P(|Z| < 1) =$", size=size, ha="right",
                     va="center").set_bbox(backing)
        half = (pic.box(label)[2] - pic.box(label)[0]) / 2 + 10
        lines = [((a, b), (yb, yb)) for a, b in ((px(-k), px(0) - half),
                                                 (px(0) + half, px(k)))]
        lines += [((px(z), px(z)), (yb - lay["bracket"], yb + lay["bracket"]))
                  for z in (-k, k)]
        for xs, ys_ in lines:
            theory_pages.check(xs[1] - xs[0] >= 0 and (
                xs[0] == xs[1] or xs[1] - xs[0] > 20),
                "%s: a band's label hides its bracket" % pic.name)
            pic.ax.plot(xs, ys_, color=tp.rgb(tp.INK), lw=2,
                        path_effects=[patheffects.withStroke(
                            linewidth=6, foreground="white")])
    theory_pages.check(min(t.get_fontsize() for t in pic.texts()) >= lay["least"],
                       "%s: a text is under %d px" % (pic.name, lay["least"]))
    pic.save()


def make_icon():
    """The desktop icon: the grey histogram of a sum growing into a bell, with the green and
    red histograms of its two terms, on a light tile."""
    size, k = 256, 4
    S = size * k
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((8 * k, 8 * k, S - 8 * k, S - 8 * k), radius=44 * k,
                        fill=(246, 248, 252, 255), outline=(60, 80, 120, 255), width=6 * k)
    base = 200 * k
    # The sum of two uniform variables of five values: a triangle, the start of the bell.
    heights = [1, 2, 3, 4, 5, 4, 3, 2, 1]
    col = 18 * k
    left = (S - col * len(heights)) // 2
    for i, hgt in enumerate(heights):
        top = base - hgt * 24 * k
        d.rectangle((left + i * col, top, left + (i + 1) * col, base), fill=(100, 100, 100, 255),
                    outline=(0, 0, 0, 255), width=2 * k)
    for j in range(3):  # the two terms, small, above
        d.rectangle((40 * k + j * 14 * k, 40 * k, 52 * k + j * 14 * k, 64 * k),
                    fill=(0, 250, 0, 255), outline=(0, 0, 0, 255), width=2 * k)
        d.rectangle((176 * k + j * 14 * k, 40 * k, 188 * k + j * 14 * k, 64 * k),
                    fill=(250, 0, 0, 255), outline=(0, 0, 0, 255), width=2 * k)
    d.line((28 * k, base + 2 * k, S - 28 * k, base + 2 * k), fill=(0, 0, 0, 255), width=4 * k)
    # The normal density over it.
    mu, sigma = S / 2, 2.1 * col
    pts = [(x, base - 5 * 24 * k * math.exp(-((x - mu) ** 2) / (2 * sigma ** 2)))
           for x in range(30 * k, S - 30 * k, 4)]
    d.line(pts, fill=(30, 70, 200, 255), width=5 * k, joint="curve")
    icon = img.resize((size, size), Image.LANCZOS)
    os.makedirs(ICONS, exist_ok=True)
    for px in (256, 48):
        path = os.path.join(ICONS, "sumdemo-%d.png" % px)
        theory_pages.write_png(icon if px == size else icon.resize((px, px), Image.LANCZOS), path)
        print("wrote %-16s %dx%d" % (os.path.relpath(path, ROOT), px, px))


def compare(made, committed):
    """Names of the files in `made` whose pixels differ from the committed
    ones (or that are not committed at all)."""
    differ = []
    for name in sorted(os.listdir(made)):
        theirs = os.path.join(committed, name)
        if not os.path.exists(theirs):
            differ.append(name + " (not committed)")
            continue
        with Image.open(os.path.join(made, name)) as a, \
                Image.open(theirs) as b:
            if a.size != b.size or a.mode != b.mode or \
                    a.tobytes() != b.tobytes():
                differ.append(name)
    return differ


def compare_text(made, committed):
    """The committed file's name if its bytes are not the ones made."""
    with open(made, "rb") as a:
        ours = a.read()
    try:
        with open(committed, "rb") as b:
            same = b.read() == ours
    except FileNotFoundError:
        return [os.path.relpath(committed, ROOT) + " (not committed)"]
    return [] if same else [os.path.relpath(committed, ROOT)]


def check_committed():
    """Draw everything into a temporary directory, with all the checks, and
    compare it with the committed pictures pixel by pixel and the theory
    pages' text byte for byte."""
    global OUT, ICONS
    committed_text = theory_text.OUT
    with tempfile.TemporaryDirectory() as tmp:
        OUT = theory_pages.OUT = os.path.join(tmp, "assets")
        ICONS = os.path.join(tmp, "icons")
        theory_text.OUT = os.path.join(tmp, theory_text.NAME)
        main()
        differ = compare(OUT, os.path.join(ROOT, "assets"))
        differ += compare(ICONS, os.path.join(ROOT, "packaging", "icons"))
        differ += compare_text(theory_text.OUT, committed_text)
        with open(INDEX, encoding="utf-8") as f:
            page = f.read()
        if page_with_formula(page) != page:
            differ.append(os.path.relpath(INDEX, ROOT) + " (the formula)")
    if differ:
        raise theory_pages.CheckFailed(
            "the committed files are not what tools/make_assets.py "
            "writes: %s" % ", ".join(differ))
    print("\nthe committed pictures and %s are what the generator writes"
          % theory_text.NAME)


def main():
    theory_pages.check_fonts()
    os.makedirs(OUT, exist_ok=True)
    make_icon()
    make_orv_logo()
    make_vma_logo()
    make_me()
    make_ermak()
    make_convolution_formula()
    make_hall_formula()
    make_norm()
    make_norm(hall=True)
    theory_pages.make_all()


if __name__ == "__main__":
    try:
        if sys.argv[1:] == ["--check"]:
            check_committed()
        else:
            main()
            write_formula_text()
    except theory_pages.CheckFailed as e:
        sys.exit("make_assets: check failed: %s" % e)
    theory_pages.print_report()
