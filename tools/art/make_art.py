#!/usr/bin/env python3
"""Writes every picture of the game as an SVG into assets/images (or the folder given).

    python3 tools/art/make_art.py [FOLDER]

The pictures are generated rather than hand-edited so that they share one lettering, one set
of metal and gem ramps and one lighting (from the top left). Output is deterministic; the
SVGs are committed, so the game never needs this script at build or run time.
"""

import math
import os
import sys

from svgkit import (AMETHYST, EMERALD, FIRE, GOLD, INK, RUBY, SAPPHIRE, SILVER, Picture, circle,
                    darken, ellipse, f, g, lettering, lighten, path, polygon, rect, ring, rrect_d,
                    sparkle, star_points, stroke)

PICTURES = {}


def picture(name):
    def register(fn):
        PICTURES[name] = fn
        return fn
    return register


# ---------------------------------------------------------------- reel symbols (160 x 80)

CELL_W, CELL_H = 160, 80
IVORY = "#fbf5e6"


def glow_backdrop(pic, cx, cy, rx, ry, color="#ffd23a"):
    """The warm halo behind a lit symbol."""
    return ellipse(cx, cy, rx, ry, fill=pic.radial(cx, cy, rx, ry, [
        (0, "#fff8d0", 0.95), (0.45, color, 0.75), (1, color, 0)]))


HOT = "#fff0a0"  # the aura of lit symbols
LIT_GOLD = lighten(GOLD, 0.35)


def wild_badge(pic, lit, digit, plate, letters):
    """A gem plate framed in gold carrying "3X" or "2X" over "WILD"."""
    x, y, w, h = 12, 5, 136, 70
    rim = LIT_GOLD if lit else GOLD
    shapes = []
    if lit:
        shapes += [stroke(rrect_d(x, y, w, h, 16), HOT, 10, opacity=0.45),
                   stroke(rrect_d(x, y, w, h, 16), "#ffffff", 4, opacity=0.7)]
    shapes += [
        path(rrect_d(x + 2, y + 4, w, h, 16), fill="#000000", opacity=0.3),
        path(rrect_d(x, y, w, h, 16), fill=pic.linear(0, y, 0, y + h, rim)),
        path(rrect_d(x + 4, y + 4, w - 8, h - 8, 12), fill=INK),
        path(rrect_d(x + 6, y + 6, w - 12, h - 12, 10), fill=pic.linear(0, y + 6, 0, y + h - 6,
                                                                          plate)),
        path(rrect_d(x + 10, y + 8, w - 20, 22, 9),
             fill=pic.linear(0, y + 8, 0, y + 30, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])),
    ]
    if lit:
        shapes.append(ellipse(80, 40, 56, 26, fill=pic.radial(80, 40, 56, 26, [
            (0, "#ffffff", 0.45), (1, "#ffffff", 0)])))
    label, _ = lettering(pic, digit + "X", 80, 31, 34, letters, stroke_width=26, tracking=2,
                         skew=6, outline_width=9, rim_width=4, rim=rim)
    shapes.append(label)
    wild, _ = lettering(pic, "WILD", 80, 62, 10, [(0, "#ffffff"), (1, "#ffe9a8")],
                        stroke_width=24, tracking=8, rim_width=0, outline_width=10, shadow=False,
                        shine=False)
    shapes.append(wild)
    if lit:
        shapes += [sparkle(26, 14, 7), sparkle(136, 66, 6), sparkle(140, 16, 4)]
    return shapes


# The seven of the reels is heavier than the lettering's, with a swung stem.
SEVEN = {"7": (70, "M0,16 V2 H70 Q46,38 36,100")}


def seven(pic, lit, face):
    label, _ = lettering(pic, "7", 80, 39, 58, face, stroke_width=34, skew=6, outline_width=8,
                         rim_width=6, rim=LIT_GOLD if lit else GOLD, glyphs=SEVEN,
                         aura=HOT if lit else None)
    shapes = [label]
    if lit:
        shapes += [sparkle(106, 14, 8), sparkle(56, 66, 5)]
    return shapes


def bars(pic, lit, count):
    """One, two or three black bars, each lettered BAR in gold.

    The payline crosses the middle of the cell, so its lettering must not sit there: two bars
    leave a gap at the middle, and three bars stand with the gap between the middle and the
    bottom bar widened for the line.
    """
    heights = {1: 38, 2: 29, 3: 15}
    widths = {1: 128, 2: 120, 3: 112}
    h, w = heights[count], widths[count]
    if count == 3:
        line_gap, gap = 10, 3
        lower = CELL_H / 2 + line_gap / 2
        tops = [lower - 2 * h - line_gap - gap, lower - h - line_gap, lower]
    else:
        gap = {1: 0, 2: 6}[count]
        first = (CELL_H - count * h - (count - 1) * gap) / 2
        tops = [first + i * (h + gap) for i in range(count)]
    top, total = tops[0], tops[-1] + h - tops[0]
    body = [(0, "#5a4a5e"), (0.45, "#241826"), (1, "#050306")]
    rim = LIT_GOLD if lit else GOLD
    shapes = []
    for y in tops:
        x = (CELL_W - w) / 2
        r = h * 0.32
        if lit:
            shapes.append(stroke(rrect_d(x, y, w, h, r), HOT, 8, opacity=0.5))
        shapes += [
            path(rrect_d(x + 1.5, y + 2.5, w, h, r), fill="#000000", opacity=0.3),
            path(rrect_d(x, y, w, h, r), fill=pic.linear(0, y, 0, y + h, rim)),
            path(rrect_d(x + 2.5, y + 2.5, w - 5, h - 5, r - 2), fill=pic.linear(0, y, 0, y + h,
                                                                                body)),
            path(rrect_d(x + 5, y + 3.5, w - 10, (h - 7) * 0.42, r - 3),
                 fill="#ffffff", opacity=0.16),
        ]
        label, _ = lettering(pic, "BAR", CELL_W / 2, y + h / 2, h * 0.52, rim, stroke_width=26,
                             tracking=6,
                             rim_width=0, outline_width=8, shadow=False, shine=False)
        shapes.append(label)
    if lit:
        shapes += [sparkle(x + 8, top + 3, 6), sparkle(x + w - 6, top + total - 2, 5)]
    return shapes


def cherries(pic, lit, cx=80, cy=40, s=1.0):
    """Two cherries on joined stems with a leaf, drawn about (cx, cy) at scale s."""
    red = RUBY
    stem = "#4d7a16" if not lit else "#6fa624"
    shapes = []
    if lit:
        shapes += [circle(x, y, 28, fill=pic.radial(x, y, 28, 28, [
            (0.55, HOT, 0.8), (1, HOT, 0)])) for x, y in ((60, 55), (99, 54))]
    shapes += [
        ellipse(80, 72, 40, 5, fill="#000000", opacity=0.18),
        stroke("M62,50 Q66,26 90,9", "#2a3a08", 7),
        stroke("M98,50 Q96,28 90,9", "#2a3a08", 7),
        stroke("M62,50 Q66,26 90,9", stem, 4),
        stroke("M98,50 Q96,28 90,9", stem, 4),
        path("M90,10 Q102,-2 122,6 Q108,18 90,10Z", fill="#1c4a0c"),
        path("M91,9.5 Q103,1 119,6.5 Q106,14 91,9.5Z", fill=pic.linear(0, 2, 0, 14, EMERALD)),
        stroke("M92,9.5 Q104,5 118,6.5", "#caffb0", 1, opacity=0.6),
    ]
    for x, y, r in ((60, 55, 18), (99, 54, 18)):
        shapes += [
            circle(x, y, r + 2, fill=INK),
            circle(x, y, r, fill=pic.radial(x - r * 0.35, y - r * 0.35, r * 1.5, r * 1.5, red)),
            ellipse(x - r * 0.38, y - r * 0.42, r * 0.32, r * 0.2, fill="#ffffff", opacity=0.7,
                    transform=f"rotate(-35 {f(x - r * 0.38)} {f(y - r * 0.42)})"),
            circle(x + r * 0.45, y + r * 0.5, r * 0.12, fill="#ffffff", opacity=0.25),
        ]
    if lit:
        shapes += [sparkle(40, 38, 6), sparkle(120, 68, 7)]
    transform = None
    if (cx, cy, s) != (80, 40, 1.0):
        transform = f"translate({f(cx)},{f(cy)}) scale({f(s)}) translate(-80,-40)"
    return [g(shapes, transform)] if transform else shapes


def blank(pic, lit):
    """An empty cell keeps only a faint diamond, so a running strip still reads as motion."""
    color = "#e9b73a" if lit else "#d8ccb4"
    return [polygon([(80, 31), (88, 40), (80, 49), (72, 40)], fill=color,
                    opacity=0.9 if lit else 0.7)]


SYMBOLS = {
    0: blank,
    1: lambda pic, lit: wild_badge(pic, lit, "3", RUBY, GOLD),
    2: lambda pic, lit: wild_badge(pic, lit, "2", SAPPHIRE, SILVER),
    3: lambda pic, lit: seven(pic, lit, RUBY),
    4: lambda pic, lit: seven(pic, lit, AMETHYST),
    5: lambda pic, lit: bars(pic, lit, 3),
    6: lambda pic, lit: bars(pic, lit, 2),
    7: lambda pic, lit: bars(pic, lit, 1),
    8: cherries,
}


def symbol_picture(code, lit):
    def make():
        pic = Picture(CELL_W, CELL_H)
        if lit:
            pic.add(glow_backdrop(pic, 80, 40, 80, 40))
        pic.add(*SYMBOLS[code](pic, lit))
        return pic
    return make


for _code in SYMBOLS:
    PICTURES[f"item_{_code}"] = symbol_picture(_code, False)
    PICTURES[f"item_{_code}_on"] = symbol_picture(_code, True)


# ---------------------------------------------------------------- reels, covers, payline

REEL_W, REEL_H = 168, 240
FRAME = 8


@picture("reel")
def reel():
    pic = Picture(REEL_W, REEL_H)
    pic.add(rect(0, 0, REEL_W, REEL_H, fill=pic.linear(0, 0, 0, REEL_H, [
        (0, "#cbbfa8"), (0.22, "#f1e9d6"), (0.5, IVORY), (0.78, "#f1e9d6"), (1, "#cbbfa8")])))
    pic.add(rect(0, 0, REEL_W, REEL_H, fill=pic.linear(0, 0, REEL_W, 0, [
        (0, "#6b5a40", 0.35), (0.12, "#6b5a40", 0), (0.88, "#6b5a40", 0),
        (1, "#6b5a40", 0.35)])))
    return pic


def cover_frame(pic, w, h, ox, oy, metal):
    """The gold frame around a reel window whose top-left corner is (ox, oy)."""
    outer = rrect_d(ox - FRAME, oy - FRAME, w + 2 * FRAME, h + 2 * FRAME, 12)
    inner = rrect_d(ox, oy, w, h, 4)
    return [
        ring(outer, inner, fill=pic.linear(0, oy - FRAME, 0, oy + h + FRAME, metal)),
        ring(rrect_d(ox - FRAME + 1.5, oy - FRAME + 1.5, w + 2 * FRAME - 3, h + 2 * FRAME - 3, 11),
             rrect_d(ox - FRAME + 3, oy - FRAME + 3, w + 2 * FRAME - 6, h + 2 * FRAME - 6, 10),
             fill="#ffffff", opacity=0.35),
        ring(rrect_d(ox - 1.5, oy - 1.5, w + 3, h + 3, 5), inner, fill=INK),
    ]


@picture("reel_cover")
def reel_cover():
    w, h = REEL_W + 2 * FRAME, REEL_H + 2 * FRAME
    pic = Picture(w, h)
    x0, y0 = FRAME, FRAME
    # Curved-glass shading: the drum turns away at the top and bottom rows.
    pic.add(rect(x0, y0, REEL_W, REEL_H, fill=pic.linear(0, y0, 0, y0 + REEL_H, [
        (0, "#14001c", 0.62), (0.2, "#14001c", 0.18), (0.36, "#14001c", 0),
        (0.64, "#14001c", 0), (0.8, "#14001c", 0.18), (1, "#14001c", 0.66)])))
    pic.add(polygon([(x0, y0 + 30), (x0 + 60, y0), (x0 + 96, y0), (x0, y0 + 58)],
                    fill="#ffffff", opacity=0.10))
    pic.add(rect(x0, y0 + 4, REEL_W, 10, fill=pic.linear(0, y0 + 4, 0, y0 + 14, [
        (0, "#ffffff", 0.0), (0.5, "#ffffff", 0.16), (1, "#ffffff", 0)])))
    pic.add(*cover_frame(pic, REEL_W, REEL_H, x0, y0, GOLD))
    return pic


@picture("reel_cover_on")
def reel_cover_on():
    glow = 8
    w, h = REEL_W + 2 * (FRAME + glow), REEL_H + 2 * (FRAME + glow)
    pic = Picture(w, h)
    x0, y0 = FRAME + glow, FRAME + glow
    pic.add(path(rrect_d(0, 0, w, h, 22) + rrect_d(x0 + 10, y0 + 10, REEL_W - 20, REEL_H - 20, 8),
                 fill_rule="evenodd",
                 fill=pic.radial(w / 2, h / 2, w * 0.62, h * 0.58, [
                     (0.55, "#ffcf3a", 0), (0.8, "#ffd84a", 0.7), (1, "#ffb000", 0)])))
    pic.add(rect(x0, y0, REEL_W, REEL_H, fill=pic.radial(w / 2, h / 2, REEL_W * 0.75,
                                                          REEL_H * 0.7, [
        (0, "#fff6c0", 0), (0.6, "#ffe680", 0.08), (1, "#ffc830", 0.5)])))
    pic.add(*cover_frame(pic, REEL_W, REEL_H, x0, y0, lighten(GOLD, 0.55)))
    for x, y, s in ((x0 - 2, y0 - 2, 13), (x0 + REEL_W + 2, y0 + REEL_H + 2, 13),
                    (x0 + REEL_W + 2, y0 - 2, 8), (x0 - 2, y0 + REEL_H + 2, 8),
                    (x0 + REEL_W / 2, y0 - FRAME / 2, 7), (x0 + REEL_W / 2, y0 + REEL_H + 4, 7)):
        pic.add(sparkle(x, y, s))
    return pic


@picture("line_0")
def line_0():
    w, h = 624, 28
    pic = Picture(w, h)
    c = h / 2
    pic.add(rect(14, c - 5, w - 28, 10, rx=5, fill="#ff2030", opacity=0.18))
    pic.add(rect(14, c - 2, w - 28, 4, rx=2, fill=pic.linear(0, c - 2, 0, c + 2, [
        (0, "#ff9a7a"), (0.5, "#ff1a2a"), (1, "#a0000e")]), opacity=0.8))
    pic.add(rect(14, c - 0.6, w - 28, 1.2, fill="#ffe0d0", opacity=0.6))
    for side in (1, -1):
        x = 0 if side == 1 else w
        tip = [(x, c - 12), (x + side * 20, c), (x, c + 12)]
        pic.add(polygon([(px + 1, py + 1.5) for px, py in tip], fill="#000000", opacity=0.35))
        pic.add(polygon(tip, fill=pic.linear(0, c - 12, 0, c + 12, GOLD)))
        inner = [(x + side * 3, c - 6.5), (x + side * 14, c), (x + side * 3, c + 6.5)]
        pic.add(polygon(inner, fill="#e0101c"))
    return pic


# ---------------------------------------------------------------- machine buttons

def machine_button(pic, w, h, face, pressed, content):
    """A chunky gold-rimmed key of the button row; pressed, it is pushed into the deck.

    Pressed, the face sinks to the bottom of its rim, loses its gloss and takes the shadow of
    the rim along its top edge, as a key held down under a light from above.
    `content(dy)` returns the caption or icon shapes, shifted down by dy with the key face.
    """
    radius = 18
    depth_top = 8 if not pressed else 12
    face_top = 2 if not pressed else 9
    face_h = h - 14 if not pressed else h - 17
    dark = [(0, "#000000", 0.55), (1, "#000000", 0.75)]
    face = darken(face, 0.22) if pressed else face
    shapes = [
        path(rrect_d(4, 8, w - 8, h - 8, radius), fill="#000000",
             opacity=0.35 if not pressed else 0.2),
        path(rrect_d(3, depth_top, w - 6, h - 4 - depth_top, radius),
             fill=pic.linear(0, depth_top, 0, h - 4, GOLD)),
        path(rrect_d(3, depth_top, w - 6, h - 4 - depth_top, radius),
             fill=pic.linear(0, depth_top, 0, h - 4, dark)),
        path(rrect_d(3, face_top, w - 6, face_h, radius),
             fill=pic.linear(0, face_top, 0, face_top + face_h,
                             darken(GOLD, 0.18) if pressed else GOLD)),
        path(rrect_d(6.5, face_top + 3.5, w - 13, face_h - 7, radius - 3.5), fill=INK),
        path(rrect_d(8, face_top + 5, w - 16, face_h - 10, radius - 5),
             fill=pic.linear(0, face_top + 5, 0, face_top + face_h - 5, face)),
    ]
    if pressed:
        # The rim's shadow falls on the top of the sunken face.
        shade_h = (face_h - 10) * 0.4
        shapes.append(path(rrect_d(8, face_top + 5, w - 16, shade_h, radius - 5),
                           fill=pic.linear(0, face_top + 5, 0, face_top + 5 + shade_h, [
                               (0, "#000000", 0.5), (1, "#000000", 0)])))
    else:
        shapes.append(path(rrect_d(11, face_top + 7, w - 22, (face_h - 14) * 0.45, radius - 8),
                           fill=pic.linear(0, face_top + 7, 0, face_top + 7 + (face_h - 14) * 0.45,
                                           [(0, "#ffffff", 0.6), (1, "#ffffff", 0.05)])))
    shapes += content(face_top - 2)
    return shapes


def caption(pic, lines, cx, cy, cap, face=GOLD, gap=1.3):
    """One or more lines of button lettering centred at (cx, cy)."""
    out = []
    top = cy - (len(lines) - 1) * cap * gap / 2
    for i, text in enumerate(lines):
        label, _ = lettering(pic, text, cx, top + i * cap * gap, cap, face, stroke_width=26,
                             tracking=5, rim_width=0, outline_width=11, shadow=False)
        out.append(label)
    return out


def trophy(pic, cx, cy, s):
    """A gold cup on a plinth."""
    cup = ("M-22,-26 H22 V-10 C22,8 12,16 0,17 C-12,16 -22,8 -22,-10 Z")
    handles = "M-22,-18 C-36,-18 -34,2 -16,4 M22,-18 C36,-18 34,2 16,4"
    shapes = [
        stroke(handles, INK, 9), stroke(handles, pic.linear(0, -20, 0, 6, GOLD), 4.5),
        path(cup, fill=INK, stroke=INK, stroke_width=6, stroke_linejoin="round"),
        path(cup, fill=pic.linear(0, -26, 0, 17, GOLD)),
        path("M-15,-22 H-6 V-4 C-6,4 -9,8 -12,9 C-15,4 -15,-2 -15,-8Z", fill="#ffffff",
             opacity=0.45),
        rect(-5, 16, 10, 8, fill=INK), rect(-3, 15, 6, 9, fill=pic.linear(0, 15, 0, 24, GOLD)),
        path(rrect_d(-16, 23, 32, 11, 3), fill=INK, stroke=INK, stroke_width=4),
        path(rrect_d(-16, 23, 32, 11, 3), fill=pic.linear(0, 23, 0, 34, GOLD)),
        polygon(star_points(0, -6, 8, 3.4), fill="#fff8dc", opacity=0.9),
    ]
    return g(shapes, f"translate({f(cx)},{f(cy)}) scale({f(s)})")


def gift(pic, cx, cy, s):
    """A red present tied with a gold ribbon."""
    shapes = [
        path("M-6,-14 C-20,-30 -30,-14 -8,-12 M6,-14 C20,-30 30,-14 8,-12", fill="none",
             stroke=INK, stroke_width=9, stroke_linecap="round"),
        path("M-6,-14 C-20,-30 -30,-14 -8,-12 M6,-14 C20,-30 30,-14 8,-12", fill="none",
             stroke=pic.linear(0, -28, 0, -10, GOLD), stroke_width=4.5, stroke_linecap="round"),
        path(rrect_d(-21, -14, 42, 34, 4), fill=INK, stroke=INK, stroke_width=5),
        path(rrect_d(-21, -4, 42, 24, 3), fill=pic.linear(0, -4, 0, 20, RUBY)),
        path(rrect_d(-23, -14, 46, 12, 3), fill=pic.linear(0, -14, 0, -2, lighten(RUBY, 0.1))),
        rect(-5, -14, 10, 34, fill=pic.linear(0, -14, 0, 20, GOLD)),
        rect(-23, -14, 46, 3, fill="#ffffff", opacity=0.35),
    ]
    return g(shapes, f"translate({f(cx)},{f(cy)}) scale({f(s)})")


def fast_forward(cx, cy, s):
    """Two chevrons pointing on: the key takes the rest of a count at once."""
    shapes = []
    for dx in (-9, 9):
        tip = [(dx - 9, -10), (dx + 9, 0), (dx - 9, 10)]
        shapes.append(polygon(tip, fill=INK, stroke=INK, stroke_width=7, stroke_linejoin="round"))
        shapes.append(polygon(tip, fill="#fff3b0"))
    return g(shapes, f"translate({f(cx)},{f(cy)}) scale({f(s)})")


KEY_W, KEY_H = 100, 92
SPIN_W, SPIN_H = 128, 100

MACHINE_KEYS = {
    "bt_spin": (SPIN_W, SPIN_H, RUBY,
                lambda pic, dy: caption(pic, ["SPIN"], SPIN_W / 2, 42 + dy, 30)),
    # Spin while a win counts up: a press shows the whole win at once.
    "bt_spin_skip": (SPIN_W, SPIN_H, FIRE,
                     lambda pic, dy: caption(pic, ["SKIP"], SPIN_W / 2, 33 + dy, 24) +
                     [fast_forward(SPIN_W / 2, 59 + dy, 0.9)]),
    # The Spin key while autospin runs: green for a machine that plays by itself.
    "bt_spin_auto": (SPIN_W, SPIN_H, EMERALD,
                     lambda pic, dy: caption(pic, ["AUTO"], SPIN_W / 2, 42 + dy, 30)),
    "bt_betmax": (KEY_W, KEY_H, AMETHYST,
                  lambda pic, dy: caption(pic, ["BET", "MAX"], KEY_W / 2, 38 + dy, 20)),
    "bt_betone": (KEY_W, KEY_H, AMETHYST,
                  lambda pic, dy: caption(pic, ["BET", "ONE"], KEY_W / 2, 38 + dy, 20)),
    "bt_leader": (KEY_W, KEY_H, SAPPHIRE, lambda pic, dy: [trophy(pic, KEY_W / 2, 37 + dy, 0.82)]),
    "bt_free": (KEY_W, KEY_H, EMERALD,
                lambda pic, dy: [gift(pic, KEY_W / 2, 32 + dy, 0.72)] +
                caption(pic, ["FREE"], KEY_W / 2, 60 + dy, 16)),
}


def machine_key(name, pressed):
    w, h, face, content = MACHINE_KEYS[name]

    def make():
        pic = Picture(w, h)
        pic.add(*machine_button(pic, w, h, face, pressed, lambda dy: content(pic, dy)))
        return pic
    return make


for _name in MACHINE_KEYS:
    PICTURES[_name] = machine_key(_name, False)
    PICTURES[_name + "_on"] = machine_key(_name, True)


@picture("bt_free_fire")
def bt_free_fire():
    """The glow laid over the free-credits key while a bonus waits: a hot rim and a halo."""
    pad = 14
    w, h = KEY_W + 2 * pad, KEY_H + 2 * pad
    pic = Picture(w, h)
    face = rrect_d(pad + 3, pad + 2, KEY_W - 6, KEY_H - 14, 18)
    pic.add(path(rrect_d(0, 0, w, h, 32) + rrect_d(pad + 10, pad + 9, KEY_W - 20, KEY_H - 28, 12),
                 fill_rule="evenodd", fill=pic.radial(w / 2, h / 2 - 4, w * 0.56, h * 0.56, [
                     (0.55, "#ffe04a", 0), (0.78, "#ffc21a", 0.85), (1, "#ff9000", 0)])))
    pic.add(stroke(face, "#fff6b0", 5, opacity=0.95))
    pic.add(stroke(face, "#ffffff", 2))
    for x, y, s in ((pad + 4, pad + 2, 10), (w - pad - 4, pad + KEY_H - 14, 9),
                    (w - pad - 2, pad + 4, 6), (pad + 2, pad + KEY_H - 18, 6)):
        pic.add(sparkle(x, y, s))
    return pic


# ---------------------------------------------------------------- round buttons and icons

def round_button(pic, size, face, content):
    """A gold-ringed disc with a dark bezel, for the corner and dialog buttons."""
    c = size / 2
    r = c - 3
    return [
        circle(c + 1, c + 2.5, r, fill="#000000", opacity=0.35),
        circle(c, c, r, fill=pic.linear(0, c - r, 0, c + r, GOLD)),
        circle(c, c, r - 3.5, fill=INK),
        circle(c, c, r - 5, fill=pic.linear(0, c - r + 5, 0, c + r - 5, face)),
        ellipse(c, c - r * 0.42, r * 0.62, r * 0.34, fill=pic.linear(
            0, c - r * 0.76, 0, c - r * 0.08, [(0, "#ffffff", 0.55), (1, "#ffffff", 0.04)])),
    ] + content


def gear(pic, cx, cy, r, teeth=8):
    """A cog with a hole, as one even-odd path."""
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4) - 90 + 360 / teeth / 8)
        rr = r if (i % 4) in (0, 1) else r * 0.74
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    outline = "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + "Z"
    hole = (f"M{f(cx + r * 0.3)},{f(cy)}A{f(r * 0.3)},{f(r * 0.3)} 0 1 0 {f(cx - r * 0.3)},{f(cy)}"
            f"A{f(r * 0.3)},{f(r * 0.3)} 0 1 0 {f(cx + r * 0.3)},{f(cy)}Z")
    return [
        path(outline, fill=INK, stroke=INK, stroke_width=5, stroke_linejoin="round"),
        path(outline + hole, fill_rule="evenodd", fill=pic.linear(0, cy - r, 0, cy + r, SILVER)),
    ]


@picture("bt_setting")
def bt_setting():
    pic = Picture(64, 64)
    pic.add(*round_button(pic, 64, AMETHYST, gear(pic, 32, 32, 17)))
    return pic


@picture("bt_help")
def bt_help():
    """The pays screen's key: a question mark on the setting button's disc."""
    pic = Picture(64, 64)
    mark, _ = lettering(pic, "?", 32, 32, 30, SILVER, stroke_width=26, tracking=0, rim_width=0,
                        outline_width=11, shadow=False)
    pic.add(*round_button(pic, 64, AMETHYST, [mark]))
    return pic


def cross(cx, cy, r, width, color):
    d = (f"M{f(cx - r)},{f(cy - r)}L{f(cx + r)},{f(cy + r)}"
         f"M{f(cx + r)},{f(cy - r)}L{f(cx - r)},{f(cy + r)}")
    return [stroke(d, INK, width + 5), stroke(d, color, width)]


@picture("bt_close")
def bt_close():
    pic = Picture(64, 64)
    pic.add(*round_button(pic, 64, RUBY, cross(32, 32, 10, 7, "#ffffff")))
    return pic


def speaker(pic, cx, cy, s, color, waves=True, muted=False):
    """A loudspeaker with sound waves, or with a cross when muted."""
    shapes = [path("M-16,-6 H-8 L4,-16 V16 L-8,6 H-16 Z", fill=color, stroke=color,
                   stroke_width=3, stroke_linejoin="round")]
    if waves:
        shapes += [stroke("M10,-7 A10,10 0 0 1 10,7", color, 4),
                   stroke("M14,-14 A19,19 0 0 1 14,14", color, 4)]
    if muted:
        shapes += [stroke("M11,-7 L24,7 M24,-7 L11,7", color, 4.5)]
    return g(shapes, f"translate({f(cx)},{f(cy)}) scale({f(s)})")


# The settings panel's icons are plain white: the game adds a black outline to them.
@picture("icon_sound")
def icon_sound():
    pic = Picture(48, 40)
    pic.add(speaker(pic, 22, 20, 1, "#ffffff"))
    return pic


@picture("icon_mute")
def icon_mute():
    pic = Picture(48, 40)
    pic.add(speaker(pic, 22, 20, 1, "#ffffff", waves=False, muted=True))
    return pic


def sound_button(on):
    def make():
        pic = Picture(72, 72)
        icon = speaker(pic, 34, 36, 1.05, "#ffffff", waves=on, muted=not on)
        pic.add(*round_button(pic, 72, EMERALD if on else SLATE, [
            g(icon, "translate(1,2)", opacity=0.5), icon]))
        return pic
    return make


PICTURES["Main/bt_sound_on"] = sound_button(True)
PICTURES["Main/bt_sound_off"] = sound_button(False)


SLATE = [(0, "#c9cedb"), (0.35, "#8b92a6"), (0.7, "#5a6176"), (1, "#343a4c")]


@picture("star")
def star():
    pic = Picture(44, 44)
    pts = star_points(22, 23, 20, 8.6)
    pic.add(polygon([(x + 1, y + 2) for x, y in pts], fill="#000000", opacity=0.35))
    pic.add(polygon(pts, fill=INK, stroke=INK, stroke_width=4, stroke_linejoin="round"))
    pic.add(polygon(pts, fill=pic.linear(0, 3, 0, 40, GOLD)))
    pic.add(polygon(star_points(22, 23, 11, 4.7), fill="#fff8d8", opacity=0.55))
    return pic


@picture("icon_cherry")
def icon_cherry():
    pic = Picture(100, 100)
    pic.add(circle(50, 52, 48, fill=pic.radial(50, 52, 48, 48, [
        (0, "#ffe680", 0.7), (0.6, "#ffc21a", 0.35), (1, "#ffb000", 0)])))
    pic.add(*cherries(pic, False, 50, 50, 1.02))
    pic.add(sparkle(20, 30, 7), sparkle(82, 80, 6))
    return pic


# ---------------------------------------------------------------- sliced panels and keys

# Borders of every nine-slice picture: left, bottom, right, top in picture pixels.
SLICES = {}


def sliced(name, borders):
    def register(fn):
        PICTURES[name] = fn
        SLICES[name] = borders
        return fn
    return register


DIALOG_W, DIALOG_H = 96, 60


def dialog_button(face):
    """A glossy pill for dialog buttons; stretches sideways, and up to 80 units tall."""
    def make():
        w, h = DIALOG_W, DIALOG_H
        pic = Picture(w, h)
        pic.add(
            path(rrect_d(1, 3, w - 2, h - 3, 22), fill="#000000", opacity=0.35),
            path(rrect_d(1, 1, w - 2, h - 4, 22), fill=pic.linear(0, 1, 0, h - 3, GOLD)),
            path(rrect_d(4, 4, w - 8, h - 10, 19), fill=INK),
            path(rrect_d(5.5, 5.5, w - 11, h - 13, 17.5),
                 fill=pic.linear(0, 5.5, 0, h - 7.5, face)),
            path(rrect_d(10, 8, w - 20, 16, 8), fill=pic.linear(0, 8, 0, 24, [
                (0, "#ffffff", 0.55), (1, "#ffffff", 0.05)])),
        )
        return pic
    return make


# Light enough that the confirm dialog's black captions read on it.
BLUE_KEY = [(0, "#b6ecff"), (0.45, "#45aef5"), (1, "#1a62c4")]
GREEN_KEY = [(0, "#c9ffae"), (0.45, "#4cc93c"), (1, "#1d7d22")]
GRAY_KEY = [(0, "#f2f2f6"), (0.45, "#a8a8b4"), (1, "#5d5d6b")]

for _name, _face in (("bt_blue_s", BLUE_KEY), ("bt_green_s", GREEN_KEY), ("bt_gray", GRAY_KEY)):
    sliced(_name, (30, 24, 30, 26))(dialog_button(_face))


@sliced("popup_empty", (44, 44, 44, 44))
def popup_empty():
    s = 120
    pic = Picture(s, s)
    pic.add(
        path(rrect_d(0, 0, s, s, 30), fill=pic.linear(0, 0, 0, s, GOLD)),
        path(rrect_d(4, 4, s - 8, s - 8, 26), fill=INK),
        path(rrect_d(6, 6, s - 12, s - 12, 24), fill=pic.linear(0, 6, 0, s - 6, [
            (0, "#5a1c86"), (0.37, "#3a0c5e"), (0.63, "#300a50"), (1, "#1e0636")])),
        path(rrect_d(6, 6, s - 12, 30, 24), fill=pic.linear(0, 6, 0, 36, [
            (0, "#ffffff", 0.18), (1, "#ffffff", 0)])),
        stroke(rrect_d(15, 15, s - 30, s - 30, 15), pic.linear(0, 15, 0, s - 15, GOLD), 1.6,
               opacity=0.8),
    )
    for x, y in ((15, 15), (s - 15, 15), (15, s - 15), (s - 15, s - 15)):
        pic.add(polygon([(x, y - 6), (x + 6, y), (x, y + 6), (x - 6, y)], fill=INK),
                polygon([(x, y - 4.5), (x + 4.5, y), (x, y + 4.5), (x - 4.5, y)],
                        fill=pic.linear(0, y - 4.5, 0, y + 4.5, GOLD)))
    return pic


@sliced("number_bg", (18, 18, 18, 18))
def number_bg():
    w, h = 64, 55
    pic = Picture(w, h)
    pic.add(
        path(rrect_d(0, 0, w, h, 12), fill=pic.linear(0, 0, 0, h, GOLD)),
        path(rrect_d(3, 3, w - 6, h - 6, 9), fill=INK),
        path(rrect_d(4.5, 4.5, w - 9, h - 9, 8), fill=pic.linear(0, 4.5, 0, h - 4.5, [
            (0, "#000000"), (0.5, "#1c0208"), (1, "#2e0812")])),
        path(rrect_d(4.5, 4.5, w - 9, 10, 8), fill=pic.linear(0, 4.5, 0, 14.5, [
            (0, "#000000", 0.7), (1, "#000000", 0)])),
        rect(12, h - 8, w - 24, 1.2, fill="#ff6a6a", opacity=0.25),
    )
    return pic


@sliced("house_banner", (12, 12, 12, 12))
def house_banner():
    """The house advertisement's strip along the bottom: magenta under a gold edge."""
    w, h = 120, 60
    pic = Picture(w, h)
    pic.add(
        rect(0, 0, w, h, fill=pic.linear(0, 0, 0, h, GOLD)),
        rect(0, 3, w, h - 3, fill=INK),
        rect(0, 4.5, w, h - 4.5, fill=pic.linear(0, 4.5, 0, h, [
            (0, "#c0129a"), (0.45, "#7a0a78"), (1, "#2e0640")])),
        rect(0, 4.5, w, 14, fill=pic.linear(0, 4.5, 0, 18.5, [
            (0, "#ffffff", 0.3), (1, "#ffffff", 0)])),
        rect(0, h - 2, w, 2, fill="#000000", opacity=0.4),
    )
    return pic


# ---------------------------------------------------------------- background tile

@picture("pattern")
def pattern():
    s = 96
    pic = Picture(s, s)
    pic.add(rect(0, 0, s, s, fill="#1e0532"))
    # A lattice of diamonds; every line leaves and enters the tile at matching edges.
    pic.add(polygon([(48, 0), (96, 48), (48, 96), (0, 48)], fill="#2a0944"))
    pic.add(polygon([(48, 14), (82, 48), (48, 82), (14, 48)], fill="#230739"))
    pic.add(stroke("M0,48 L48,0 L96,48 L48,96 Z", "#c8902a", 1.2, opacity=0.25))
    for x, y in ((48, 0), (96, 48), (48, 96), (0, 48)):
        pic.add(circle(x, y, 2.4, fill="#e0a83a", opacity=0.4))
    pic.add(sparkle(48, 48, 5, "#e8b84a", 0.3))
    return pic


# ---------------------------------------------------------------- titles and win banners

MAGENTA = [(0, "#ffd0f4"), (0.3, "#ff5ad2"), (0.7, "#c0129a"), (1, "#5e0650")]
BANNER_W, BANNER_H = 520, 210


def win_banner(text, face, glow, cap):
    """A win-type banner: a burst of light behind bold skewed lettering and glints."""
    def make():
        pic = Picture(BANNER_W, BANNER_H)
        cx, cy = BANNER_W / 2, BANNER_H / 2
        rays = pic.radial(cx, cy, cx, cy, [(0, glow, 0.55), (0.35, glow, 0.25), (1, glow, 0)])
        pic.add(fan(cx, cy, 300, 165, 16, 9, 6, rays))
        pic.add(ellipse(cx, cy, 250, 90, fill=pic.radial(cx, cy, 250, 90, [
            (0, glow, 0.6), (0.5, glow, 0.25), (1, glow, 0)])))
        label, _ = lettering(pic, text, cx, cy - 2, cap, face, stroke_width=26, tracking=5,
                             skew=8, outline_width=11, rim_width=6)
        pic.add(label)
        for x, y, s in ((70, 40, 16), (456, 168, 14), (470, 44, 10), (52, 160, 9),
                        (260, 22, 8), (300, 190, 7)):
            pic.add(sparkle(x, y, s))
        return pic
    return make


PICTURES["txt_super"] = win_banner("SUPER", FIRE, "#ffb21a", 96)
PICTURES["txt_briskal"] = win_banner("BRISKAL", MAGENTA, "#ff4ad8", 84)
PICTURES["txt_triple"] = win_banner("TRIPLE", RUBY, "#ff5a2a", 90)
PICTURES["txt_awesome"] = win_banner("AWESOME", SAPPHIRE, "#3ac4ff", 76)


RUBY_SHADE = [(0, "#b0001a"), (0.6, "#7a0014"), (1, "#44000a")]


def ribbon(pic, cx, cy, w, h, face, back):
    """A ribbon with folded tails in the `back` ramp, centred at (cx, cy); `w` is the front
    band's width."""
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    tail = h * 0.8
    drop = h * 0.28
    shapes = []
    for side in (-1, 1):
        edge = x0 if side < 0 else x1
        out = edge + side * tail
        notch = out - side * tail * 0.35
        pts = [(edge - side * 8, y0 + drop), (out, y0 + drop), (notch, (y0 + y1) / 2 + drop),
               (out, y1 + drop), (edge - side * 8, y1 + drop)]
        shapes += [polygon(pts, fill=INK, stroke=INK, stroke_width=6, stroke_linejoin="round"),
                   polygon(pts, fill=pic.linear(0, y0 + drop, 0, y1 + drop, back)),
                   polygon([(edge, y1), (edge - side * 8, y1 + drop), (edge, y1 + drop)],
                           fill="#1a0010")]
    band = rrect_d(x0, y0, w, h, 6)
    shapes += [
        path(band, fill=INK, stroke=INK, stroke_width=6, stroke_linejoin="round"),
        path(band, fill=pic.linear(0, y0, 0, y1, GOLD)),
        path(rrect_d(x0 + 3, y0 + 4, w - 6, h - 8, 4), fill=pic.linear(0, y0 + 4, 0, y1 - 4, face)),
        path(rrect_d(x0 + 8, y0 + 6, w - 16, (h - 12) * 0.4, 3), fill="#ffffff", opacity=0.22),
    ]
    return shapes


@picture("txt_free_credits")
def txt_free_credits():
    w, h = 456, 100
    pic = Picture(w, h)
    pic.add(*ribbon(pic, w / 2, 44, 340, 62, RUBY, RUBY_SHADE))
    label, _ = lettering(pic, "FREE CREDITS", w / 2, 44, 34, GOLD, stroke_width=26, tracking=5,
                         rim_width=0, outline_width=12, skew=0)
    pic.add(label)
    pic.add(sparkle(64, 20, 9), sparkle(392, 78, 8))
    return pic


# ---------------------------------------------------------------- the machine

CANVAS_W, CANVAS_H = 640, 1136


def to_svg_y(y):
    """Canvas y (up from the centre) to picture y (down from the top)."""
    return CANVAS_H / 2 - y


def bulbs(pic, points):
    """Marquee lamps, alternating warm white and gold, sharing two gradients at the origin."""
    warm = pic.radial(0, 0, 8, 8, [(0, "#ffffff"), (0.35, "#fff4c0"), (0.6, "#ffc94a", 0.8),
                                   (1, "#ff9a00", 0)])
    gold = pic.radial(0, 0, 8, 8, [(0, "#fff8e0"), (0.35, "#ffc93a"), (0.6, "#e07a10", 0.8),
                                   (1, "#c04000", 0)])
    groups = []
    for fill, lamps in ((warm, points[0::2]), (gold, points[1::2])):
        groups.append(g([f'<circle r="8" transform="translate({f(x)},{f(y)})"/>'
                         for x, y in lamps], fill=fill))
    return groups


def fan(cx, cy, rx, ry, count, spread, phase, fill):
    """Light rays from (cx, cy) as one path of thin wedges."""
    d = []
    for i in range(count):
        a = math.radians(i * 360 / count + phase)
        b = a + math.radians(spread)
        d.append(f"M{f(cx)},{f(cy)}L{f(cx + rx * math.cos(a))},{f(cy + ry * math.sin(a))}"
                 f"L{f(cx + rx * math.cos(b))},{f(cy + ry * math.sin(b))}Z")
    return path("".join(d), fill=fill)


def marquee(pic):
    """The arched sign at the top, with the game's name."""
    left, right, base, shoulder, peak_ctrl = 30, 610, 412, 170, -10
    outline = (f"M{left},{base - 24}V{shoulder}Q320,{peak_ctrl} {right},{shoulder}V{base - 24}"
               f"Q{right},{base} {right - 24},{base}H{left + 24}Q{left},{base} {left},{base - 24}Z")
    shapes = [
        path(outline, fill="#000000", opacity=0.4, transform="translate(0,6)"),
        path(outline, fill=INK, stroke=INK, stroke_width=18, stroke_linejoin="round"),
        path(outline, fill="none", stroke=pic.linear(0, 60, 0, base, GOLD), stroke_width=10,
             stroke_linejoin="round"),
        path(outline, fill=pic.radial(320, 250, 320, 200, [
            (0, "#8a1c78"), (0.55, "#4a0a52"), (1, "#22042c")])),
    ]
    # Light rays fanning out behind the name.
    rays = pic.radial(320, 240, 300, 200, [(0, "#ffd0f0", 0.3), (1, "#ffd0f0", 0)])
    shapes.append(fan(320, 240, 320, 200, 18, 8, 4, rays))
    # Lamps along the arch and down both sides.
    lamps = []
    for i in range(17):
        t = i / 16
        x = (1 - t) ** 2 * (left + 14) + 2 * (1 - t) * t * 320 + t * t * (right - 14)
        y = (1 - t) ** 2 * (shoulder + 8) + 2 * (1 - t) * t * (peak_ctrl + 18) + t * t * (shoulder + 8)
        lamps.append((x, y))
    for i in range(1, 7):
        y = shoulder + 8 + i * (base - 40 - shoulder) / 6
        lamps += [(left + 14, y), (right - 14, y)]
    shapes += bulbs(pic, lamps)
    name, _ = lettering(pic, "BRISKAL", 320, 224, 92, GOLD, rim=RUBY[1:], stroke_width=28,
                        tracking=5, outline_width=11, rim_width=6)
    shapes.append(name)
    shapes += ribbon(pic, 320, 338, 250, 58, RUBY, RUBY_SHADE)
    slots, _ = lettering(pic, "SLOTS", 320, 338, 36, GOLD, stroke_width=28, tracking=10,
                         rim_width=0, outline_width=12)
    shapes.append(slots)
    for x, y, s in ((96, 136, 12), (548, 292, 11), (560, 150, 8), (84, 300, 8)):
        shapes.append(sparkle(x, y, s))
    return shapes


def inset_panel(pic, x, y, w, h, r, top, bottom):
    """A recessed panel of the cabinet with a gold lip."""
    return [
        path(rrect_d(x - 3, y - 3, w + 6, h + 6, r + 3), fill=pic.linear(0, y - 3, 0, y + h + 3,
                                                                           GOLD)),
        path(rrect_d(x, y, w, h, r), fill=pic.linear(0, y, 0, y + h, [(0, top), (1, bottom)])),
        path(rrect_d(x, y, w, 14, r), fill=pic.linear(0, y, 0, y + 14, [
            (0, "#000000", 0.55), (1, "#000000", 0)])),
    ]


@picture("bg")
def bg():
    # Transparent around the machine: the tiled pattern beneath fills any screen shape.
    pic = Picture(CANVAS_W, CANVAS_H)
    pic.add(ellipse(320, 600, 420, 600, fill=pic.radial(320, 600, 420, 600, [
        (0, "#000000", 0.5), (0.75, "#000000", 0.35), (1, "#000000", 0)])))
    pic.add(ellipse(320, 250, 340, 260, fill=pic.radial(320, 250, 340, 260, [
        (0, "#ff5ad2", 0.3), (1, "#ff5ad2", 0)])))

    # The cabinet: reel bay, number panel and key deck under one gold-trimmed body.
    top, bottom = 496, 1040
    body = rrect_d(6, top, CANVAS_W - 12, bottom - top, 26)
    pic.add(path(body, fill="#000000", opacity=0.45, transform="translate(0,8)"))
    pic.add(path(body, fill=pic.linear(0, top, 0, bottom, GOLD)))
    pic.add(path(rrect_d(10, top + 4, CANVAS_W - 20, bottom - top - 8, 22), fill=INK))
    pic.add(path(rrect_d(12, top + 6, CANVAS_W - 24, bottom - top - 12, 20),
                 fill=pic.linear(0, top, 0, bottom, [
                     (0, "#6a1050"), (0.45, "#3e0838"), (1, "#1e0420")])))
    pic.add(path(rrect_d(12, top + 6, CANVAS_W - 24, 40, 20), fill=pic.linear(
        0, top + 6, 0, top + 46, [(0, "#ffffff", 0.2), (1, "#ffffff", 0)])))

    reel_top, reel_bottom = to_svg_y(-90 + 120) - 16, to_svg_y(-90 - 120) + 16
    pic.add(*inset_panel(pic, 20, reel_top, CANVAS_W - 40, reel_bottom - reel_top, 14,
                         "#070010", "#14021c"))
    # The payline runs between the reels; mark its row on the bay's side walls.
    pay = to_svg_y(-90)
    for x in (20, CANVAS_W - 20):
        pic.add(rect(x - 2, pay - 40, 4, 80, fill="#ff3040", opacity=0.25))

    numbers_top = to_svg_y(-295 + 27.5) - 42
    numbers_bottom = to_svg_y(-295 - 27.5) + 10
    pic.add(*inset_panel(pic, 20, numbers_top, CANVAS_W - 40, numbers_bottom - numbers_top, 12,
                         "#2a0630", "#12021a"))
    keys_top, keys_bottom = to_svg_y(-400 + 50) - 6, to_svg_y(-400 - 50) + 8
    pic.add(*inset_panel(pic, 20, keys_top, CANVAS_W - 40, keys_bottom - keys_top, 14,
                         "#1a0322", "#08010c"))

    # The jackpot plate between the sign and the reels; the game writes the figure of the bet on it.
    plate_y = 458
    pic.add(path(rrect_d(120, plate_y - 26, 400, 52, 26), fill=pic.linear(
        0, plate_y - 26, 0, plate_y + 26, GOLD)))
    pic.add(path(rrect_d(124, plate_y - 22, 392, 44, 22), fill=INK))
    pic.add(path(rrect_d(126, plate_y - 20, 388, 40, 20), fill=pic.linear(
        0, plate_y - 20, 0, plate_y + 20, [(0, "#3a0010"), (1, "#120006")])))
    for x in (146, 494):
        pic.add(polygon(star_points(x, plate_y + 1, 11, 4.6), fill=pic.linear(
            0, plate_y - 11, 0, plate_y + 11, GOLD)))

    pic.add(*marquee(pic))
    return pic


def main():
    root = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "..", "..", "assets", "images")
    for name, make in sorted(PICTURES.items()):
        target = os.path.join(out, name + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as fh:
            fh.write(make().svg())
    with open(os.path.join(out, "slices.txt"), "w") as fh:
        fh.write("# Nine-slice borders of the sliced pictures, in picture pixels (native size).\n"
                 "# name left bottom right top; name is relative to this folder, without .svg.\n"
                 "# Written by tools/art/make_art.py.\n")
        for name, borders in sorted(SLICES.items()):
            fh.write(name + " " + " ".join(str(b) for b in borders) + "\n")
    print(f"wrote {len(PICTURES)} pictures to {os.path.normpath(out)}")


if __name__ == "__main__":
    main()
