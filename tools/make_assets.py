#!/usr/bin/python3
"""Generate the image assets of sumdemo into <repo>/assets/.

Run from anywhere:  /usr/bin/python3 tools/make_assets.py

Deterministic: no randomness, only Pillow drawing with the system's
DejaVu and Carlito TrueType fonts.  One small function per image.  The
theory pages th1.png ... th6.png come from theory_pages.py, which typesets
their formulas with matplotlib.
"""

import math
import os
import sys

from PIL import Image, ImageDraw, ImageFont

import theory_pages

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
OUT = os.path.join(ROOT, "assets")
ICONS = os.path.join(ROOT, "packaging", "icons")

DEJAVU = "/usr/share/fonts/truetype/dejavu/"
CARLITO = "/usr/share/fonts/truetype/crosextra/"
FONT_FILES = {
    "sans": DEJAVU + "DejaVuSans.ttf",
    "sans-bold": DEJAVU + "DejaVuSans-Bold.ttf",
    "sans-oblique": DEJAVU + "DejaVuSans-Oblique.ttf",
    "serif": DEJAVU + "DejaVuSerif.ttf",
    "serif-bold": DEJAVU + "DejaVuSerif-Bold.ttf",
    "serif-italic": DEJAVU + "DejaVuSerif-Italic.ttf",
    "text": CARLITO + "Carlito-Regular.ttf",
    "text-bold": CARLITO + "Carlito-Bold.ttf",
    "text-italic": CARLITO + "Carlito-Italic.ttf",
}

JPEG_QUALITY = 90
SS = 4  # supersampling factor for shapes that need smooth edges


# --------------------------------------------------------------------------
# small helpers
# --------------------------------------------------------------------------

def font(name, size):
    return ImageFont.truetype(FONT_FILES[name], int(round(size)))


def save(img, name):
    path = os.path.join(OUT, name)
    if name.endswith(".jpg"):
        img.convert("RGB").save(path, "JPEG", quality=JPEG_QUALITY,
                                optimize=True)
    else:
        img.save(path, "PNG", optimize=True)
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

def make_convolution_formula():
    """P(Z = s) = sum_k P(X = k) * P(Y = s - k) on white."""
    w, h = 760, 200
    img = Image.new("RGB", (w, h), (255, 255, 255))
    d = ImageDraw.Draw(img)
    size = 46
    while True:
        it, up = font("serif-italic", size), font("serif", size)
        sig, sub = font("serif", size * 1.9), font("serif-italic", size * 0.62)
        left = [("P", it), ("(", up), ("Z", it), (" = ", up), ("s", it),
                (")", up), (" = ", up)]
        right = [("P", it), ("(", up), ("X", it), (" = ", up), ("k", it),
                 (")", up), (" · ", up), ("P", it), ("(", up), ("Y", it),
                 (" = ", up), ("s", it), (" − ", up), ("k", it), (")", up)]
        sig_w = sig.getlength("Σ")
        gap = size * 0.25
        total = run_width(left) + sig_w + gap + run_width(right)
        if total <= w - 50:
            break
        size -= 1
    baseline = h / 2 + size * 0.36
    x = (w - total) / 2
    x = draw_run(d, x, baseline, left)
    # big sigma, vertically centred on the maths axis, with k underneath
    axis = baseline - size * 0.33
    d.text((x + sig_w / 2, axis), "Σ", font=sig, fill=(0, 0, 0),
           anchor="mm")
    d.text((x + sig_w / 2, axis + size * 0.98), "k", font=sub,
           fill=(0, 0, 0), anchor="mt")
    x += sig_w + gap
    draw_run(d, x, baseline, right)
    save(img, "CodeCogsEqn.png")


def draw_gauss_formula(d, x, baseline, size, ink):
    """f(x) = 1/(sigma sqrt(2 pi)) * e^(-(x-mu)^2 / (2 sigma^2))."""
    it, up = font("serif-italic", size), font("serif", size)
    small_it = font("serif-italic", size * 0.66)
    small_up = font("serif", size * 0.66)
    tiny = font("serif", size * 0.44)
    x = draw_run(d, x, baseline, [("f", it), ("(", up), ("x", it),
                                  (")", up), (" = ", up)], ink)
    axis = baseline - size * 0.33
    # fraction 1 / (sigma sqrt(2 pi))
    den = [("σ", it)]
    rad = [("2", up), ("π", it)]
    rad_w = run_width(rad)
    sqrt_w = up.getlength("√")
    den_w = run_width(den) + sqrt_w + rad_w + size * 0.1
    frac_w = den_w + size * 0.3
    line_w = max(1, int(size / 18))
    d.line((x, axis, x + frac_w, axis), fill=ink, width=line_w)
    d.text((x + frac_w / 2, axis - size * 0.18), "1", font=up, fill=ink,
           anchor="ms")
    dbase = axis + size * 1.12
    dx = x + (frac_w - den_w) / 2
    dx = draw_run(d, dx, dbase, den, ink)
    d.text((dx, dbase), "√", font=up, fill=ink, anchor="ls")
    # overline of the radical, joined to the top-right corner of the glyph
    gx0, gy0, gx1, _ = up.getbbox("√", anchor="ls")
    top = dbase + gy0 + line_w / 2
    d.line((dx + gx1 - line_w, top, dx + sqrt_w + rad_w + size * 0.06, top),
           fill=ink, width=line_w)
    draw_run(d, dx + sqrt_w, dbase, rad, ink)
    x += frac_w + size * 0.25
    # e to the power of a small fraction
    x = draw_run(d, x, baseline, [("e", it)], ink) + size * 0.05
    num = [("−(", small_up), ("x", small_it), (" − ", small_up),
           ("μ", small_it), (")", small_up)]
    sq = ("2", tiny)
    den2 = [("2", small_up), ("σ", small_it)]
    num_w = run_width(num) + tiny.getlength("2")
    den2_w = run_width(den2) + tiny.getlength("2")
    ew = max(num_w, den2_w) + size * 0.1
    ax2 = baseline - size * 1.0
    d.line((x, ax2, x + ew, ax2), fill=ink, width=max(1, line_w - 1))
    nb = ax2 - size * 0.17
    nx = draw_run(d, x + (ew - num_w) / 2, nb, num, ink)
    draw_run(d, nx, nb - size * 0.25, [sq], ink)
    db = ax2 + size * 0.6
    dx2 = draw_run(d, x + (ew - den2_w) / 2, db, den2, ink)
    draw_run(d, dx2, db - size * 0.25, [sq], ink)
    return x + ew


def make_norm():
    """Bell curve with axes, filled area, mu marked, and its formula."""
    w, h, k = 840, 600, 2  # drawn at 2x and downsampled
    W, H = w * k, h * k
    img = Image.new("RGB", (W, H), (255, 255, 255))
    d = ImageDraw.Draw(img)
    ink, blue, fill = (30, 30, 30), (30, 90, 170), (205, 222, 244)
    grey = (150, 150, 150)

    left, right, base, top = 70 * k, 800 * k, 520 * k, 190 * k
    xs = 4.0  # plot mu - 4 sigma ... mu + 4 sigma
    def px(t):
        return left + (t + xs) / (2 * xs) * (right - left)
    def py(t):
        return base - math.exp(-t * t / 2) * (base - top)

    pts = [(px(-xs + i * 2 * xs / 600), py(-xs + i * 2 * xs / 600))
           for i in range(601)]
    d.polygon([(px(-xs), base)] + pts + [(px(xs), base)], fill=fill)
    # shade the band mu - sigma ... mu + sigma slightly darker
    band = [p for p in pts if px(-1) <= p[0] <= px(1)]
    d.polygon([(px(-1), base)] + band + [(px(1), base)],
              fill=(180, 204, 236))
    d.line(pts, fill=blue, width=3 * k, joint="curve")

    # axes with arrow heads
    axis_w = 2 * k
    d.line((left - 30 * k, base, right + 20 * k, base), fill=ink,
           width=axis_w)
    ah = 10 * k
    d.polygon([(right + 28 * k, base), (right + 28 * k - ah, base - ah / 2),
               (right + 28 * k - ah, base + ah / 2)], fill=ink)
    yx = left - 20 * k
    d.line((yx, base + 10 * k, yx, top - 40 * k), fill=ink, width=axis_w)
    d.polygon([(yx, top - 48 * k), (yx - ah / 2, top - 48 * k + ah),
               (yx + ah / 2, top - 48 * k + ah)], fill=ink)
    lab_it = font("serif-italic", 22 * k)
    lab_up = font("serif", 22 * k)
    d.text((right + 28 * k, base + 12 * k), "x", font=lab_it, fill=ink,
           anchor="rt")
    draw_run(d, yx + 12 * k, top - 30 * k,
             [("f", lab_it), ("(", lab_up), ("x", lab_it), (")", lab_up)],
             ink)

    # mu: dashed vertical line and tick labels in units of sigma
    y = top
    while y < base:
        d.line((px(0), y, px(0), min(y + 8 * k, base)), fill=grey,
               width=k + 1)
        y += 14 * k
    tick_it = font("serif-italic", 20 * k)
    tick_up = font("serif", 20 * k)
    for n in range(-3, 4):
        x = px(n)
        d.line((x, base - 6 * k, x, base + 6 * k), fill=ink, width=axis_w)
        if n == 0:
            parts = [("μ", font("serif-italic", 26 * k))]
        else:
            parts = [("μ", tick_it), (" − " if n < 0 else " + ", tick_up)]
            if abs(n) > 1:
                parts.append((str(abs(n)), tick_up))
            parts.append(("σ", tick_it))
        tw = run_width(parts)
        draw_run(d, x - tw / 2, base + 36 * k, parts, ink)
    # sigma bracket between mu and mu + sigma at half height
    yb = py(1)
    d.line((px(0), yb, px(1), yb), fill=ink, width=k)
    for xx in (px(0), px(1)):
        d.line((xx, yb - 6 * k, xx, yb + 6 * k), fill=ink, width=k)
    d.text(((px(0) + px(1)) / 2, yb - 6 * k), "σ", font=tick_it, fill=ink,
           anchor="ms")

    # formula, centred at the top
    fsize = 34 * k
    probe = Image.new("RGB", (W, H))
    fw = draw_gauss_formula(ImageDraw.Draw(probe), 0, 80 * k, fsize, ink)
    draw_gauss_formula(d, (W - fw) / 2, 80 * k, fsize, ink)
    save(downsample(img, (w, h)), "norm.png")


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
        (icon if px == size else icon.resize((px, px), Image.LANCZOS)).save(path, "PNG",
                                                                              optimize=True)
        print("wrote %-16s %dx%d" % (os.path.relpath(path, ROOT), px, px))


def main():
    os.makedirs(OUT, exist_ok=True)
    make_icon()
    make_orv_logo()
    make_vma_logo()
    make_me()
    make_ermak()
    make_convolution_formula()
    make_norm()
    theory_pages.make_all()


if __name__ == "__main__":
    try:
        main()
    except theory_pages.CheckFailed as e:
        sys.exit("make_assets: check failed: %s" % e)
