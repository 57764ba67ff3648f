#!/usr/bin/env python3
"""Draws the pictures of the local back end's fixtures and the app's built-in
sport pictures: balls, crests, flags, trophies and banners as small PNG files.

Run from anywhere: python3 scripts/make-pictures.py
Writes devserver/fixtures/pictures/ (one file per picture address in the
fixtures) and assets/pictures/sports/ (the loading panel's sports). Only the
standard library is used, and the output is deterministic, so the committed
files only change when this script does.
"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FIXTURES = os.path.join(ROOT, "devserver", "fixtures", "pictures")
ASSETS = os.path.join(ROOT, "assets", "pictures")


def hex_colour(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255, int(text[2:4], 16) / 255, int(text[4:6], 16) / 255, alpha)


NAVY = hex_colour("121C3D")
NAVY_LIGHT = hex_colour("1E2A55")
NAVY_BRIGHT = hex_colour("2E3F7F")
GOLD = hex_colour("FFC629")
GOLD_DARK = hex_colour("C8961A")
SKY = hex_colour("3FA9F5")
WHITE = (1, 1, 1, 1)
INK = hex_colour("1B1B1F")
RED = hex_colour("E53935")
GREEN = hex_colour("2E8B57")

# ---- shapes: signed distances in the picture's unit square (negative inside) ----


class Shape:
    def __init__(self, distance, box):
        self.distance = distance
        self.box = box  # (u0, v0, u1, v1), or None for everywhere

    def __or__(self, other):
        return Shape(lambda u, v: min(self.distance(u, v), other.distance(u, v)),
                     merge(self.box, other.box))

    def __and__(self, other):
        return Shape(lambda u, v: max(self.distance(u, v), other.distance(u, v)),
                     overlap(self.box, other.box))

    def __sub__(self, other):
        return Shape(lambda u, v: max(self.distance(u, v), -other.distance(u, v)), self.box)


def merge(a, b):
    if a is None or b is None:
        return None
    return (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))


def overlap(a, b):
    if a is None:
        return b
    if b is None:
        return a
    return (max(a[0], b[0]), max(a[1], b[1]), min(a[2], b[2]), min(a[3], b[3]))


def circle(cx, cy, r):
    return Shape(lambda u, v: math.hypot(u - cx, v - cy) - r, (cx - r, cy - r, cx + r, cy + r))


def ring(cx, cy, r, width):
    outer = r + width / 2
    return Shape(lambda u, v: abs(math.hypot(u - cx, v - cy) - r) - width / 2,
                 (cx - outer, cy - outer, cx + outer, cy + outer))


def box(cx, cy, hw, hh, radius=0.0):
    def distance(u, v):
        qx = abs(u - cx) - (hw - radius)
        qy = abs(v - cy) - (hh - radius)
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius
    return Shape(distance, (cx - hw, cy - hh, cx + hw, cy + hh))


def everywhere():
    return Shape(lambda u, v: -1.0, None)


def polygon(points):
    n = len(points)

    def distance(u, v):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = u - ax, v - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > v) != (by > v) and u < ax + (v - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return Shape(distance, (min(xs), min(ys), max(xs), max(ys)))


def line(ax, ay, bx, by, width):
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey

    def distance(u, v):
        t = max(0.0, min(1.0, ((u - ax) * ex + (v - ay) * ey) / length2))
        return math.hypot(u - ax - ex * t, v - ay - ey * t) - width / 2
    pad = width / 2
    return Shape(distance, (min(ax, bx) - pad, min(ay, by) - pad, max(ax, bx) + pad,
                            max(ay, by) + pad))


def regular(cx, cy, r, sides, turn=0.0):
    return polygon([(cx + r * math.sin(turn + 2 * math.pi * i / sides),
                     cy - r * math.cos(turn + 2 * math.pi * i / sides)) for i in range(sides)])


def star(cx, cy, r, points=5, inner=0.45):
    corners = []
    for i in range(points * 2):
        a = math.pi * i / points
        d = r if i % 2 == 0 else r * inner
        corners.append((cx + d * math.sin(a), cy - d * math.cos(a)))
    return polygon(corners)


def shield(cx, cy, w, h):
    """A crest: straight top, round shoulders, a point at the bottom."""
    top = cy - h / 2
    body = box(cx, top + h * 0.3, w / 2, h * 0.3, w * 0.12)
    point = polygon([(cx - w / 2, top + h * 0.45), (cx + w / 2, top + h * 0.45),
                     (cx + w * 0.42, top + h * 0.72), (cx, top + h), (cx - w * 0.42,
                                                                      top + h * 0.72)])
    return body | point


# ---- paint ----


def solid(colour):
    return lambda u, v: colour


def vertical(top, bottom):
    return lambda u, v: tuple(a + (b - a) * v for a, b in zip(top, bottom))


def diagonal(first, second):
    return lambda u, v: tuple(a + (b - a) * min(1, max(0, (u + v) / 2)) for a, b in
                              zip(first, second))


class Picture:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.scale = min(width, height)
        self.rgba = [0.0] * (width * height * 4)

    def draw(self, shape, paint, soft=1.0):
        """Covers the shape with `paint` over what is there; `soft` widens the edge (pixels)."""
        if not callable(paint):
            paint = solid(paint)
        u0, v0, u1, v1 = shape.box if shape.box else (0, 0, self.width / self.scale,
                                                      self.height / self.scale)
        margin = soft + 1
        x0 = max(0, int(u0 * self.scale - margin))
        y0 = max(0, int(v0 * self.scale - margin))
        x1 = min(self.width, int(u1 * self.scale + margin) + 1)
        y1 = min(self.height, int(v1 * self.scale + margin) + 1)
        for y in range(y0, y1):
            v = (y + 0.5) / self.scale
            for x in range(x0, x1):
                u = (x + 0.5) / self.scale
                d = shape.distance(u, v) * self.scale
                cover = min(1.0, max(0.0, 0.5 - d / soft))
                if cover <= 0:
                    continue
                r, g, b, a = paint(u, v)
                a *= cover
                i = (y * self.width + x) * 4
                dst = self.rgba
                out = a + dst[i + 3] * (1 - a)
                if out > 0:
                    for c, value in enumerate((r, g, b)):
                        dst[i + c] = (value * a + dst[i + c] * dst[i + 3] * (1 - a)) / out
                dst[i + 3] = out

    def shadow(self, shape, strength=0.35, blur=0.03):
        """A soft dark halo under a shape, moved down a little."""
        moved = Shape(lambda u, v: shape.distance(u, v - blur * 0.6), shape.box and (
            shape.box[0] - blur * 2, shape.box[1] - blur, shape.box[2] + blur * 2,
            shape.box[3] + blur * 3))
        self.draw(moved, (0, 0, 0, strength), soft=blur * self.scale)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for x in range(self.width):
                i = (y * self.width + x) * 4
                rows.extend(int(min(1, max(0, self.rgba[i + c])) * 255 + 0.5) for c in range(4))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))
        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


ICON = 256

# ---- sports ----


def football():
    p = Picture(ICON, ICON)
    ball = circle(0.5, 0.5, 0.44)
    p.shadow(ball)
    p.draw(ball, vertical(WHITE, hex_colour("D9DEE8")))
    p.draw(regular(0.5, 0.5, 0.15, 5), INK)
    for i in range(5):
        a = 2 * math.pi * i / 5
        cx, cy = 0.5 + 0.4 * math.sin(a), 0.5 - 0.4 * math.cos(a)
        p.draw(regular(cx, cy, 0.14, 5, a + math.pi) & ball, INK)
        inner = (0.5 + 0.15 * math.sin(a), 0.5 - 0.15 * math.cos(a))
        outer = (0.5 + 0.29 * math.sin(a), 0.5 - 0.29 * math.cos(a))
        p.draw(line(inner[0], inner[1], outer[0], outer[1], 0.014), INK)
    p.draw(ring(0.5, 0.5, 0.44, 0.014), INK)
    return p


def basketball():
    p = Picture(ICON, ICON)
    ball = circle(0.5, 0.5, 0.44)
    p.shadow(ball)
    p.draw(ball, diagonal(hex_colour("FF9A3C"), hex_colour("E0621A")))
    seam = hex_colour("3A1A08")
    p.draw(line(0.5, 0.06, 0.5, 0.94, 0.022) & ball, seam)
    p.draw(line(0.06, 0.5, 0.94, 0.5, 0.022) & ball, seam)
    p.draw(ring(0.06, 0.5, 0.3, 0.022) & ball, seam)
    p.draw(ring(0.94, 0.5, 0.3, 0.022) & ball, seam)
    p.draw(ring(0.5, 0.5, 0.44, 0.016), seam)
    return p


def mma():
    p = Picture(ICON, ICON)
    cage = regular(0.5, 0.5, 0.46, 8, math.pi / 8)
    p.shadow(cage)
    p.draw(cage, vertical(hex_colour("D32F2F"), hex_colour("8E1414")))
    p.draw(regular(0.5, 0.5, 0.36, 8, math.pi / 8) - regular(0.5, 0.5, 0.33, 8, math.pi / 8),
           (1, 1, 1, 0.85))
    # A glove: the fist, the thumb across it, the cuff.
    p.draw(box(0.5, 0.43, 0.19, 0.16, 0.12), WHITE)
    for x in (0.42, 0.5, 0.58):
        p.draw(line(x, 0.3, x, 0.37, 0.012), hex_colour("B0B6C4"))
    p.draw(box(0.45, 0.53, 0.13, 0.05, 0.05), hex_colour("DDE1EA"))
    p.draw(box(0.5, 0.67, 0.15, 0.07, 0.03), GOLD)
    return p


def racing():
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    p.draw(disc, NAVY_LIGHT)
    cells = 6
    size = 0.56 / cells
    for row in range(cells):
        for col in range(cells):
            if (row + col) % 2 == 0:
                continue
            cell = box(0.22 + size * (col + 0.5), 0.22 + size * (row + 0.5), size / 2, size / 2)
            p.draw(cell & circle(0.5, 0.5, 0.36), WHITE)
    p.draw(ring(0.5, 0.5, 0.36, 0.012), WHITE)
    p.draw(ring(0.5, 0.5, 0.44, 0.03), GOLD)
    return p


# ---- teams and flags ----

TEAMS = {
    "lions": hex_colour("D4A017"),
    "eagles": hex_colour("1F4E9E"),
    "sharks": hex_colour("2E8B57"),
}


def darker(colour, amount=0.6):
    return tuple(c * amount for c in colour[:3]) + (colour[3],)


def lighter(colour, amount=0.35):
    return tuple(c + (1 - c) * amount for c in colour[:3]) + (colour[3],)


def emblem(name):
    if name == "lions":  # a crown
        return polygon([(0.32, 0.58), (0.32, 0.36), (0.41, 0.46), (0.5, 0.3), (0.59, 0.46),
                        (0.68, 0.36), (0.68, 0.58)]) | box(0.5, 0.62, 0.18, 0.03, 0.01)
    if name == "eagles":  # spread wings
        return polygon([(0.5, 0.62), (0.26, 0.38), (0.36, 0.4), (0.5, 0.5), (0.64, 0.4),
                        (0.74, 0.38)]) | circle(0.5, 0.36, 0.05)
    return polygon([(0.3, 0.62), (0.58, 0.3), (0.6, 0.44), (0.72, 0.62)])  # a fin


def crest(name):
    colour = TEAMS[name]
    p = Picture(ICON, ICON)
    outline = shield(0.5, 0.5, 0.7, 0.84)
    p.shadow(outline)
    p.draw(outline, WHITE)
    inner = shield(0.5, 0.5, 0.62, 0.76)
    p.draw(inner, vertical(lighter(colour), darker(colour, 0.75)))
    p.draw(line(0.1, 0.95, 0.95, 0.1, 0.12) & inner, (1, 1, 1, 0.14))
    p.draw(emblem(name), WHITE)
    return p


def flag(stripes=None, draw=None):
    p = Picture(ICON, ICON)
    cloth = box(0.5, 0.5, 0.44, 0.3, 0.04)
    p.shadow(cloth)
    if stripes:
        for i, colour in enumerate(stripes):
            h = 0.6 / len(stripes)
            p.draw(box(0.5, 0.2 + h * (i + 0.5), 0.44, h / 2) & cloth, colour)
    if draw:
        draw(p, cloth)
    p.draw(Shape(lambda u, v: abs(cloth.distance(u, v)) - 0.004, cloth.box), (0, 0, 0, 0.25))
    return p


def brazil(p, cloth):
    p.draw(cloth, hex_colour("009C3B"))
    p.draw(polygon([(0.5, 0.25), (0.88, 0.5), (0.5, 0.75), (0.12, 0.5)]), hex_colour("FFDF00"))
    p.draw(circle(0.5, 0.5, 0.15), hex_colour("002776"))
    p.draw(line(0.36, 0.47, 0.64, 0.53, 0.02) & circle(0.5, 0.5, 0.15), WHITE)


def britain(p, cloth):
    p.draw(cloth, hex_colour("012169"))
    p.draw(line(0.06, 0.2, 0.94, 0.8, 0.08) & cloth, WHITE)
    p.draw(line(0.06, 0.8, 0.94, 0.2, 0.08) & cloth, WHITE)
    p.draw(line(0.06, 0.2, 0.94, 0.8, 0.03) & cloth, hex_colour("C8102E"))
    p.draw(line(0.06, 0.8, 0.94, 0.2, 0.03) & cloth, hex_colour("C8102E"))
    p.draw(box(0.5, 0.5, 0.44, 0.07) & cloth, WHITE)
    p.draw(box(0.5, 0.5, 0.07, 0.3) & cloth, WHITE)
    p.draw(box(0.5, 0.5, 0.44, 0.04) & cloth, hex_colour("C8102E"))
    p.draw(box(0.5, 0.5, 0.04, 0.3) & cloth, hex_colour("C8102E"))


# ---- trophies, people, badges ----


def trophy(background=NAVY_LIGHT):
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    p.draw(disc, vertical(NAVY_BRIGHT, background))
    bowl = (circle(0.5, 0.36, 0.17) & box(0.5, 0.42, 0.17, 0.1)) | box(0.5, 0.3, 0.17, 0.06)
    handles = ring(0.33, 0.38, 0.06, 0.025) | ring(0.67, 0.38, 0.06, 0.025)
    cup = bowl | handles | box(0.5, 0.58, 0.03, 0.08) | box(0.5, 0.7, 0.12, 0.04, 0.015)
    p.draw(cup, vertical(hex_colour("FFE082"), GOLD_DARK))
    p.draw(star(0.5, 0.38, 0.06), (1, 1, 1, 0.9))
    return p


def league():
    p = Picture(ICON, ICON)
    outline = shield(0.5, 0.5, 0.7, 0.84)
    p.shadow(outline)
    p.draw(outline, GOLD)
    p.draw(shield(0.5, 0.5, 0.62, 0.76), vertical(NAVY_BRIGHT, NAVY))
    p.draw(star(0.5, 0.45, 0.16), GOLD)
    return p


def person(colour):
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    p.draw(disc, vertical(lighter(colour), colour))
    body = (circle(0.5, 0.86, 0.3) & disc)
    p.draw(body, (1, 1, 1, 0.92))
    p.draw(circle(0.5, 0.4, 0.14), (1, 1, 1, 0.92))
    p.draw(box(0.5, 0.33, 0.15, 0.06, 0.05), darker(colour, 0.5))  # a helmet's visor
    return p


def sticker(colour):
    p = Picture(ICON, ICON)
    badge = star(0.5, 0.52, 0.44, 8, 0.8)
    p.shadow(badge)
    p.draw(badge, WHITE)
    p.draw(star(0.5, 0.52, 0.38, 8, 0.8), vertical(lighter(colour), colour))
    p.draw(star(0.5, 0.52, 0.2), WHITE)
    return p


def ticket():
    p = Picture(ICON, ICON)
    body = box(0.5, 0.5, 0.44, 0.26, 0.05) - circle(0.06, 0.5, 0.07) - circle(0.94, 0.5, 0.07)
    p.shadow(body)
    p.draw(body, diagonal(GOLD, hex_colour("FF9F1C")))
    for i in range(6):
        p.draw(box(0.7, 0.3 + i * 0.08, 0.006, 0.022), (0.3, 0.2, 0.05, 0.45))
    p.draw(star(0.38, 0.5, 0.13), NAVY)
    return p


def target():
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    for i, colour in enumerate((WHITE, RED, WHITE, RED, WHITE)):
        p.draw(circle(0.5, 0.5, 0.44 - i * 0.085), colour)
    return p


def envelope(colour):
    p = Picture(ICON, ICON)
    body = box(0.5, 0.55, 0.4, 0.27, 0.04)
    p.shadow(body)
    p.draw(body, vertical(lighter(colour, 0.2), colour))
    p.draw(polygon([(0.1, 0.3), (0.9, 0.3), (0.5, 0.6)]), lighter(colour, 0.45))
    p.draw(circle(0.5, 0.58, 0.08), GOLD)
    p.draw(star(0.5, 0.58, 0.05), NAVY)
    return p


def bolt():
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    p.draw(disc, vertical(NAVY_BRIGHT, NAVY))
    shape = polygon([(0.56, 0.12), (0.28, 0.56), (0.48, 0.56), (0.42, 0.88), (0.72, 0.42),
                     (0.52, 0.42)])
    p.draw(shape, vertical(hex_colour("FFF176"), GOLD))
    return p


def bubble():
    p = Picture(ICON, ICON)
    body = box(0.5, 0.44, 0.4, 0.3, 0.12) | polygon([(0.3, 0.7), (0.44, 0.72), (0.26, 0.88)])
    p.shadow(body)
    p.draw(body, vertical(SKY, hex_colour("1E7FC8")))
    for i in range(3):
        p.draw(circle(0.34 + i * 0.16, 0.44, 0.045), WHITE)
    return p


def screen():
    p = Picture(ICON, ICON)
    frame = box(0.5, 0.44, 0.42, 0.28, 0.03)
    p.shadow(frame)
    p.draw(frame, INK)
    p.draw(box(0.5, 0.44, 0.38, 0.24, 0.01), diagonal(SKY, NAVY_BRIGHT))
    p.draw(box(0.5, 0.78, 0.04, 0.06), INK)
    p.draw(box(0.5, 0.84, 0.16, 0.02, 0.01), INK)
    return p


def sponsor():
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    p.draw(disc, WHITE)
    p.draw(ring(0.42, 0.5, 0.18, 0.06), SKY)
    p.draw(ring(0.58, 0.5, 0.18, 0.06), GOLD)
    return p


def stadium():
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    p.draw(disc, vertical(hex_colour("87CEFA"), hex_colour("3FA9F5")))
    bowl = box(0.5, 0.64, 0.36, 0.16, 0.16) & disc
    p.draw(bowl, hex_colour("5C6B8A"))
    p.draw(box(0.5, 0.66, 0.26, 0.08, 0.08), GREEN)
    p.draw(line(0.5, 0.58, 0.5, 0.74, 0.008), (1, 1, 1, 0.8))
    for x in (0.22, 0.78):
        p.draw(line(x, 0.24, x, 0.5, 0.016), INK)
        p.draw(box(x, 0.24, 0.05, 0.03, 0.01), hex_colour("FFF59D"))
    return p


def stopwatch():
    p = Picture(ICON, ICON)
    case = circle(0.5, 0.56, 0.36) | box(0.5, 0.14, 0.07, 0.05, 0.02)
    p.shadow(case)
    p.draw(case, vertical(NAVY_BRIGHT, NAVY))
    p.draw(circle(0.5, 0.56, 0.29), WHITE)
    for i in range(12):
        a = i * math.pi / 6
        p.draw(line(0.5 + 0.24 * math.sin(a), 0.56 - 0.24 * math.cos(a),
                    0.5 + 0.27 * math.sin(a), 0.56 - 0.27 * math.cos(a), 0.012), INK)
    p.draw(line(0.5, 0.56, 0.62, 0.4, 0.018), RED)
    p.draw(circle(0.5, 0.56, 0.035), GOLD)
    return p


def swatch(colour):
    p = Picture(ICON, ICON)
    disc = circle(0.5, 0.5, 0.44)
    p.shadow(disc)
    p.draw(disc, WHITE)
    p.draw(circle(0.5, 0.5, 0.38), vertical(lighter(colour), darker(colour, 0.8)))
    p.draw(star(0.5, 0.5, 0.16), (1, 1, 1, 0.85))
    return p


# ---- banners ----


def banner(sky_top, sky_bottom, sun):
    p = Picture(960, 400)
    w = 960 / 400  # the unit square is the height; u runs to 2.4
    p.draw(box(w / 2, 0.5, w / 2, 0.5, 0.08), vertical(sky_top, sky_bottom))
    if sun:
        p.draw(circle(1.8, 0.35, 0.2), (1, 0.95, 0.7, 0.35), soft=40)
        p.draw(circle(1.8, 0.35, 0.13), hex_colour("FFE082"))
    p.draw(circle(0.5, 1.5, 0.9) & box(w / 2, 0.5, w / 2, 0.5, 0.08), (1, 1, 1, 0.08))
    p.draw(circle(2.2, 1.6, 0.9) & box(w / 2, 0.5, w / 2, 0.5, 0.08), (1, 1, 1, 0.08))
    p.draw(star(0.35, 0.32, 0.07), (1, 1, 1, 0.7))
    p.draw(star(0.62, 0.2, 0.04), (1, 1, 1, 0.5))
    return p


def shake_background():
    p = Picture(540, 960)
    p.draw(everywhere(), vertical(NAVY_BRIGHT, NAVY))
    for i in range(6):
        p.draw(ring(0.28, 0.9, 0.12 + i * 0.1, 0.01), (1, 1, 1, 0.07))
    return p


PICTURES = {
    "sports/football.png": football,
    "sports/racing.png": racing,
    "teams/lions.png": lambda: crest("lions"),
    "teams/eagles.png": lambda: crest("eagles"),
    "teams/sharks.png": lambda: crest("sharks"),
    "flags/lions.png": lambda: flag([TEAMS["lions"], WHITE, TEAMS["lions"]]),
    "flags/eagles.png": lambda: flag([TEAMS["eagles"], WHITE, TEAMS["eagles"]]),
    "flags/sharks.png": lambda: flag([TEAMS["sharks"], WHITE, TEAMS["sharks"]]),
    "flags/br.png": lambda: flag(draw=brazil),
    "flags/es.png": lambda: flag([hex_colour("AA151B"), hex_colour("F1BF00"),
                                  hex_colour("F1BF00"), hex_colour("AA151B")]),
    "flags/gb.png": lambda: flag(draw=britain),
    "tournaments/cup.png": trophy,
    "tournaments/gp.png": racing,
    "leagues/official.png": league,
    "drivers/a.png": lambda: person(hex_colour("C62828")),
    "drivers/b.png": lambda: person(hex_colour("1565C0")),
    "stickers/7.png": lambda: sticker(hex_colour("8E24AA")),
    "stickers/8.png": lambda: sticker(hex_colour("00897B")),
    "coupons/ten.png": ticket,
    "targets/gk.png": target,
    "targets/st.png": target,
    "envelopes/welcome/icon.png": lambda: envelope(SKY),
    "envelopes/summer/icon.png": lambda: envelope(hex_colour("FF8A65")),
    "campaigns/summer/icon.png": lambda: envelope(hex_colour("FFB74D")),
    "shakes/lightning.png": bolt,
    "shakes/sponsor.png": sponsor,
    "shakes/bg.png": shake_background,
    "client/TimeShakeClock.png": stopwatch,
    "votes/red.png": lambda: swatch(RED),
    "votes/blue.png": lambda: swatch(hex_colour("1F4E9E")),
    "votes/green.png": lambda: swatch(GREEN),
    "sponsor.png": sponsor,
    "quiz/logo.png": bubble,
    "prizes/screen.png": screen,
    "venues/north.png": stadium,
    "banners/welcome.png": lambda: banner(NAVY_BRIGHT, SKY, False),
    "banners/summer.png": lambda: banner(hex_colour("FF8A65"), hex_colour("FFC629"), True),
    "contents/summer.png": lambda: banner(hex_colour("4FC3F7"), hex_colour("FFE082"), True),
}

# The loading panel's views: football, basketball, MMA.
BUILT_IN = {
    "sports/football.png": football,
    "sports/basketball.png": basketball,
    "sports/mma.png": mma,
}


def main():
    made = {}
    for folder, table in ((FIXTURES, PICTURES), (ASSETS, BUILT_IN)):
        for name, draw in table.items():
            if draw not in made:
                made[draw] = draw()
            made[draw].save(os.path.join(folder, name))
            print(os.path.relpath(os.path.join(folder, name), ROOT))


if __name__ == "__main__":
    main()
