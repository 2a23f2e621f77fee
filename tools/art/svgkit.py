"""Small helpers for writing nanosvg-friendly SVG: gradients in user space, layered strokes."""

from lettering import GLYPHS, layout


def f(v):
    """Compact number formatting."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Picture:
    """One SVG file: a fixed canvas, a list of gradients and a body of shapes."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0
        self._ramps = {}
        self._gradients = {}

    def _id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    # nanosvg only gets user-space gradients right inside transformed groups, so every
    # gradient here is in absolute user-space coordinates. Each colour ramp is written once and
    # the positioned gradients borrow its stops through xlink:href, which nanosvg follows.
    def _ramp(self, stops):
        key = tuple(stops)
        if key not in self._ramps:
            rid = f"s{len(self._ramps) + 1}"
            self._ramps[key] = rid
            self.defs.append(f'<linearGradient id="{rid}">{_stops(stops)}</linearGradient>')
        return self._ramps[key]

    def _gradient(self, kind, geometry, stops):
        key = (kind, geometry, tuple(stops))
        if key not in self._gradients:
            gid = self._id(kind[0])
            self._gradients[key] = gid
            self.defs.append(f'<{kind}Gradient id="{gid}" xlink:href="#{self._ramp(stops)}" '
                             f'gradientUnits="userSpaceOnUse" {geometry}/>')
        return f"url(#{self._gradients[key]})"

    def linear(self, x1, y1, x2, y2, stops):
        return self._gradient(
            "linear", f'x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" y2="{f(y2)}"', stops)

    def radial(self, cx, cy, rx, ry, stops):
        return self._gradient(
            "radial", f'cx="0" cy="0" r="1" gradientTransform="translate({f(cx)},{f(cy)}) '
            f'scale({f(rx)},{f(ry)})"', stops)

    def add(self, *elements):
        self.body.extend(elements)

    def svg(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" '
                f'xmlns:xlink="http://www.w3.org/1999/xlink" width="{self.width}" '
                f'height="{self.height}" viewBox="0 0 {self.width} {self.height}">')
        defs = "<defs>" + "".join(self.defs) + "</defs>" if self.defs else ""
        return head + defs + "\n" + "\n".join(self.body) + "\n</svg>\n"


def _stops(stops):
    out = []
    for stop in stops:
        offset, color = stop[0], stop[1]
        opacity = f' stop-opacity="{f(stop[2])}"' if len(stop) > 2 else ""
        out.append(f'<stop offset="{f(offset)}" stop-color="{color}"{opacity}/>')
    return "".join(out)


def attrs(**kw):
    return " ".join(f'{k.replace("_", "-")}="{f(v) if isinstance(v, float) else v}"'
                    for k, v in kw.items())


def g(content, transform=None, **kw):
    t = f' transform="{transform}"' if transform else ""
    a = (" " + attrs(**kw)) if kw else ""
    body = "".join(content) if isinstance(content, (list, tuple)) else content
    return f"<g{t}{a}>{body}</g>"


def path(d, **kw):
    return f'<path d="{d}" {attrs(**kw)}/>'


def rect(x, y, w, h, rx=0, **kw):
    r = f' rx="{f(rx)}"' if rx else ""
    return f'<rect x="{f(x)}" y="{f(y)}" width="{f(w)}" height="{f(h)}"{r} {attrs(**kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" {attrs(**kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx)}" ry="{f(ry)}" {attrs(**kw)}/>'


def polygon(points, **kw):
    pts = " ".join(f"{f(x)},{f(y)}" for x, y in points)
    return f'<polygon points="{pts}" {attrs(**kw)}/>'


def stroke(d, color, width, **kw):
    return path(d, fill="none", stroke=color, stroke_width=f(width), stroke_linejoin="round",
                stroke_linecap="round", **kw)


# Metal and gem ramps shared by every picture, top (lit) to bottom.
GOLD = [(0, "#fff6c4"), (0.3, "#ffd84d"), (0.55, "#e39b14"), (0.75, "#ffe486"), (1, "#a9660b")]
SILVER = [(0, "#ffffff"), (0.35, "#dfe4ee"), (0.6, "#8f98ad"), (0.8, "#e6eaf2"), (1, "#5e667a")]
RUBY = [(0, "#ffb0a0"), (0.3, "#ff3b3b"), (0.7, "#c8001e"), (1, "#6e0012")]
AMETHYST = [(0, "#f0c8ff"), (0.3, "#b455ff"), (0.7, "#7a1fd0"), (1, "#3a0a70")]
SAPPHIRE = [(0, "#c4ecff"), (0.3, "#3aa4ff"), (0.7, "#1553c8"), (1, "#0a2468")]
EMERALD = [(0, "#caffc0"), (0.3, "#3ddc5a"), (0.7, "#12962f"), (1, "#064a18")]
FIRE = [(0, "#fffbd0"), (0.35, "#ffe14a"), (0.65, "#ff8a12"), (1, "#d42a00")]
INK = "#250418"


def lettering(pic, text, cx, cy, cap, face, rim=GOLD, stroke_width=22, tracking=4, skew=0,
              outline=INK, rim_width=5, outline_width=10, shadow=True, shine=True, aura=None,
              glyphs=GLYPHS):
    """Layered display text centred at (cx, cy) with a cap height of `cap` pixels.

    Layers, back to front: an optional glowing aura, drop shadow, dark outline, metal rim,
    coloured face, a soft highlight ridge. All are the same strokes, so every glyph gets the
    same treatment.
    Returns the SVG group and the outer width in pixels.
    """
    d, ink = layout(text, stroke_width, tracking, glyphs)
    s = cap / (100 + stroke_width)
    width = ink + 2 * (rim_width + outline_width)
    tx = cx - width * s / 2 + (rim_width + outline_width) * s
    ty = cy - 50 * s
    transform = f"translate({f(tx)},{f(ty)}) scale({f(s)})"
    if skew:
        # Skew about the text's vertical middle so the block stays centred.
        transform += f" translate(0,50) skewX({f(-skew)}) translate(0,-50)"
    outer = stroke_width + 2 * (rim_width + outline_width)
    layers = []
    if aura:
        layers.append(stroke(d, aura, outer + 26, opacity=0.25))
        layers.append(stroke(d, aura, outer + 12, opacity=0.5))
    if shadow:
        layers.append(g(stroke(d, "#000000", outer), "translate(3,9)", opacity=0.4))
    layers.append(stroke(d, outline, outer))
    if rim_width:
        layers.append(stroke(d, pic.linear(0, -stroke_width / 2 - rim_width, 0,
                                           100 + stroke_width / 2 + rim_width, rim),
                             stroke_width + 2 * rim_width))
    layers.append(stroke(d, pic.linear(0, -stroke_width / 2, 0, 100 + stroke_width / 2, face),
                         stroke_width))
    if shine:
        layers.append(g(stroke(d, "#ffffff", stroke_width * 0.28), "translate(-1.5,-4)",
                        opacity=0.38))
    return g(layers, transform), width * s


def rrect_d(x, y, w, h, r):
    """Path data of a rounded rectangle, clockwise."""
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)},{f(y)}H{f(x + w - r)}A{f(r)},{f(r)} 0 0 1 {f(x + w)},{f(y + r)}"
            f"V{f(y + h - r)}A{f(r)},{f(r)} 0 0 1 {f(x + w - r)},{f(y + h)}H{f(x + r)}"
            f"A{f(r)},{f(r)} 0 0 1 {f(x)},{f(y + h - r)}V{f(y + r)}A{f(r)},{f(r)} 0 0 1 "
            f"{f(x + r)},{f(y)}Z")


def ring(outer, inner, **kw):
    """A frame between two closed outlines."""
    return path(outer + inner, fill_rule="evenodd", **kw)


def star_points(cx, cy, outer, inner, n=5, rotation=-90):
    import math
    pts = []
    for i in range(2 * n):
        a = math.radians(rotation + i * 180 / n)
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle(cx, cy, size, color="#ffffff", opacity=1.0):
    """A four-pointed glint."""
    s, t = size, size * 0.22
    d = (f"M{f(cx)},{f(cy - s)}Q{f(cx + t)},{f(cy - t)} {f(cx + s)},{f(cy)}"
         f"Q{f(cx + t)},{f(cy + t)} {f(cx)},{f(cy + s)}Q{f(cx - t)},{f(cy + t)} {f(cx - s)},{f(cy)}"
         f"Q{f(cx - t)},{f(cy - t)} {f(cx)},{f(cy - s)}Z")
    return path(d, fill=color, opacity=opacity)


def darken(ramp, amount):
    """The same ramp pushed toward black, for a face in shadow."""
    def mix(color):
        c = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
        c = [round(v * (1 - amount)) for v in c]
        return "#" + "".join(f"{v:02x}" for v in c)
    return [(s[0], mix(s[1])) + tuple(s[2:]) for s in ramp]


def lighten(ramp, amount):
    """The same ramp pushed toward white, for lit and pressed states."""
    def mix(color):
        c = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
        c = [round(v + (255 - v) * amount) for v in c]
        return "#" + "".join(f"{v:02x}" for v in c)
    return [(s[0], mix(s[1])) + tuple(s[2:]) for s in ramp]
