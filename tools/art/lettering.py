"""Bold rounded display lettering, drawn as thick strokes along glyph centre lines.

Every title and button caption of the game is built from these glyphs, so the lettering of
all pictures matches. Coordinates: cap height 100, y down, skeleton starting at x = 0.
"""

import re

# Width of each glyph's centre-line skeleton and its path (y down, cap height 100).
GLYPHS = {
    "A": (64, "M0,100 L32,0 L64,100 M12,62 H52"),
    "B": (56, "M0,100 V0 H29 A24,25 0 0 1 29,50 H0 M29,50 H31 A25,25 0 0 1 31,100 H0"),
    "C": (62, "M55,18 A31,50 0 1 0 55,82"),
    "D": (58, "M0,0 V100 H20 A38,50 0 0 0 20,0 Z"),
    "E": (50, "M50,0 H0 V100 H50 M0,50 H40"),
    "F": (48, "M48,0 H0 V100 M0,50 H40"),
    "I": (0, "M0,0 V100"),
    "J": (46, "M46,0 V72 A23,28 0 0 1 0,72"),
    "K": (54, "M0,0 V100 M52,0 L2,60 M20,40 L54,100"),
    "L": (46, "M0,0 V100 H46"),
    "M": (74, "M0,100 V0 L37,62 L74,0 V100"),
    "N": (58, "M0,100 V0 L58,100 V0"),
    "O": (68, "M34,0 A34,50 0 1 0 34,100 A34,50 0 1 0 34,0 Z"),
    "P": (52, "M0,100 V0 H26 A26,27 0 0 1 26,54 H0"),
    "R": (54, "M0,100 V0 H26 A26,27 0 0 1 26,54 H0 M24,54 L54,100"),
    "S": (54, "M50.4,12.5 A27,25 0 1 0 27,50 A27,25 0 1 1 3.6,87.5"),
    "T": (56, "M0,0 H56 M28,0 V100"),
    "U": (58, "M0,0 V71 A29,29 0 0 0 58,71 V0"),
    "V": (62, "M0,0 L31,100 L62,0"),
    "W": (86, "M0,0 L20,100 L43,32 L66,100 L86,0"),
    "X": (58, "M0,0 L58,100 M58,0 L0,100"),
    "Y": (60, "M0,0 L30,52 L60,0 M30,52 V100"),
    "0": (56, "M28,0 A28,50 0 1 0 28,100 A28,50 0 1 0 28,0 Z"),
    "1": (30, "M0,18 L30,0 V100"),
    "2": (54, "M1,20 A27,27 0 1 1 48,44 L0,100 H54"),
    "3": (52, "M2,16 A26,25 0 1 1 26,50 A26,25 0 1 1 1,84 M14,50 H26"),
    "4": (58, "M40,100 V0 L0,68 H58"),
    "7": (52, "M0,0 H52 L18,100"),
    "!": (0, "M0,0 V60 M0,98 V100"),
    "?": (48, "M2,24 A23,23 0 1 1 38,42 Q24,52 24,68 M24,98 V100"),
}

SPACE = 34


_ARITY = {"M": 2, "L": 2, "H": 1, "V": 1, "A": 7, "Q": 4, "C": 6, "Z": 0}
_X_INDEX = {"M": (0,), "L": (0,), "H": (0,), "V": (), "A": (5,), "Q": (0, 2), "C": (0, 2, 4),
            "Z": ()}


def _shift(path, dx):
    """Moves a glyph path right by dx; glyph paths use absolute commands only."""
    tokens = re.findall(r"[A-Za-z]|-?\d*\.?\d+", path)
    out = []
    i = 0
    while i < len(tokens):
        command = tokens[i]
        args = [float(t) for t in tokens[i + 1:i + 1 + _ARITY[command]]]
        for k in _X_INDEX[command]:
            args[k] += dx
        out.append(command + " ".join(_fmt(a) for a in args))
        i += 1 + _ARITY[command]
    return "".join(out)


def _fmt(v):
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def layout(text, stroke, tracking, glyphs=GLYPHS):
    """Path data of `text` with skeletons spaced for `stroke`, and the outer width of the ink."""
    parts = []
    x = stroke / 2
    for ch in text:
        if ch == " ":
            x += SPACE
            continue
        width, path = glyphs[ch]
        parts.append(_shift(path, x))
        x += width + stroke + tracking
    return " ".join(parts), x - tracking - stroke / 2
