"""The ball skins. Each draws one colour about the origin, inside a square of SIZE.

The gray sprite is laid over a hidden ball, so all the colours of a skin share one silhouette.
"""

import math
import random

from palette import BALL_COLOURS, GRAY, INK, WHITE, darker, is_light, lighter
from shapes import HEART, SPARKLE, numeral, question_mark

from svg import (
    around, circle, ellipse, line, mirrored, path, place, polar, polygon, ring, smooth,
    star,
)  # fmt: skip

SIZE = 120
RADIUS = 58


def _disc(fill=WHITE):
    return circle(0, 0, RADIUS, fill)


def _sphere(canvas, colour):
    """A lit ball without its reflection."""
    body = canvas.radial(
        (0, lighter(colour, 0.34)), (0.36, colour), (0.62, colour), (1, darker(colour, 0.4)),
        x=0.38, y=0.3, radius=0.76,
    )  # fmt: skip
    bounce = canvas.glow(lighter(colour, 0.45), 0.6)
    return _disc(body) + ellipse(12, 38, 33, 15, bounce, turn=-18) + _edge(canvas, colour)


def _edge(canvas, colour):
    """A thin contour that keeps pale balls off a pale theme, and dark balls off a dark one."""
    if is_light(colour):
        return ring(0, 0, RADIUS - 0.8, darker(colour, 0.4), 1.6, stroke_opacity=0.7)
    rim = canvas.down((0, lighter(colour, 0.5), 0.8), (1, lighter(colour, 0.2), 0.45))
    return ring(0, 0, RADIUS - 0.8, rim, 1.6)


def _shade(canvas):
    """Roundness to lay over a flat pattern."""
    stops = (0, WHITE, 0.22), (0.4, WHITE, 0), (0.62, INK, 0), (1, INK, 0.42)
    return _disc(canvas.radial(*stops, x=0.38, y=0.3, radius=0.76))


def _reflection(canvas):
    shine = canvas.down((0, WHITE, 0.95), (1, WHITE, 0.4))
    return ellipse(-22, -33, 17, 9.5, shine, turn=-34) + circle(-40, -13, 3.4, WHITE, fill_opacity=0.5)


def _glint():
    """A narrow reflection that leaves the middle of the ball free."""
    return line("M-44-20A48 48 0 0 1-18-45", WHITE, 6, stroke_opacity=0.6)


def _ink(colour):
    return darker(colour, 0.76) if is_light(colour) else WHITE


def gloss(canvas, colour, _):
    return _sphere(canvas, colour) + _reflection(canvas)


_SYMBOLS = (
    HEART,
    "M-21-21H21V21H-21Z",
    star(5, 31, 13.5),
    "M0-28L27 19H-27Z",
    "M9-27A28 28 0 1 0 26 12A23 23 0 0 1 9-27Z",
    "M0-30L22 0L0 30L-22 0Z",
    "M-7-27H7V-7H27V7H7V27H-7V7H-27V-7H-7Z",
    "M0-26A26 26 0 0 0 0 26A26 26 0 0 0 0-26ZM0-15A15 15 0 0 1 0 15A15 15 0 0 1 0-15Z",
    "M9-31L-19 5H-3L-9 31L19-7H3Z",
    "M-25-19H25V-9H-25ZM-25 9H25V19H-25Z",
    "M0-30C8-15 20-4 20 8A20 20 0 0 1-20 8C-20-4-8-15 0-30Z",
    "M-20-26H20L4 0L20 26H-20L-4 0Z",
)


def symbols(canvas, colour, position):
    """Every colour has a shape of its own, so the game can be played without seeing colour."""
    ink = _ink(colour)
    mark = "" if colour == GRAY else line(_SYMBOLS[position], ink, 4, fill=ink)
    return _sphere(canvas, colour) + place(0, 1, mark, scale=1.08) + _glint()


def _eyes(kind):
    wide = ellipse(19, -7, 12, 14, WHITE) + circle(17, -5, 7.5, INK) + circle(14.5, -8, 2.6, WHITE)
    wide_left = place(-36, 0, wide)
    arch = line("M9-4Q19-18 29-4", INK, 5)
    return {
        "wide": wide + wide_left,
        "happy": mirrored(arch),
        "wink": arch + wide_left,
        "asleep": mirrored(line("M9-7Q19 4 29-7", WHITE, 5)),
        "shades": mirrored(line("M5-16H35Q36 4 20 4Q6 4 5-16ZM0-13H6", INK, 4, fill=INK)),
    }[kind]


def _mouth(kind):
    tongue = "#ff7d96"
    smile = line("M-15 18Q0 32 15 18", INK, 5)
    return {
        "smile": smile,
        "laugh": line("M-15 16H15Q13 36 0 36Q-13 36-15 16Z", INK, 3, fill=INK) + ellipse(0, 31, 8, 4.5, tongue),
        "gasp": ellipse(0, 25, 7, 9, INK),
        "cat": line("M-16 18Q-8 29 0 18Q8 29 16 18", INK, 4.5),
        "cheeky": path("M-2 24H13Q15 39 6 39Q-2 39-2 24Z", tongue) + smile,
    }[kind]


_FACES = (
    ("wide", "laugh"), ("wide", "smile"), ("happy", "laugh"), ("wink", "cheeky"),
    ("asleep", "gasp"), ("shades", "smile"), ("wide", "cat"), ("happy", "cat"),
    ("wink", "smile"), ("wink", "laugh"), ("wide", "gasp"), ("wide", "cheeky"),
)  # fmt: skip


def faces(canvas, colour, position):
    body = _sphere(canvas, colour) + _glint()
    if colour == GRAY:
        return body
    eyes, mouth = _FACES[position]
    blush = mirrored(ellipse(35, 14, 12, 9, canvas.glow("#ff5f87", 0.8)))
    return body + blush + _eyes(eyes) + _mouth(mouth)


def billiards(canvas, colour, position):
    body = _sphere(canvas, colour)
    if colour != GRAY:
        spot = circle(0, 0, 26, canvas.down(WHITE, "#e2deea"))
        body += place(3, 3, spot, numeral(position + 1, INK), turn=position * 17 % 30 - 15)
    return body + _glint()


def sweets(canvas, colour, position):
    stripe = path("M0 0C18-10 22-36 0-60L18-60C34-34 24-6 0 0Z", lighter(colour, 0.8))
    swirl = "" if colour == GRAY else canvas.clipped(_disc(), around(5, stripe, start=position * 23))
    groove = ring(0, 0, 47, darker(colour, 0.3), 2, stroke_opacity=0.3)
    return _disc(colour) + swirl + groove + _shade(canvas) + _edge(canvas, colour) + _glint()


def doughnuts(canvas, colour, position):
    dough = ring(0, 0, 36, GRAY if colour == GRAY else "#e2a55f", 44)
    drips = smooth([polar(52 + 3.5 * (-1) ** i, i * 20 + position * 7) for i in range(18)], closed=True)
    glaze = canvas.radial(
        (0.25, darker(colour, 0.3)), (0.48, colour), (0.64, lighter(colour, 0.14)), (0.84, colour),
        (1, darker(colour, 0.2)),
    )  # fmt: skip
    icing = path(drips + "M0-16A16 16 0 0 0 0 16A16 16 0 0 0 0-16Z", glaze, fill_rule="evenodd")
    crust = ring(0, 0, RADIUS - 1, "#8a5526", 2, stroke_opacity=0.7)
    if colour == GRAY:
        return dough + icing + crust
    rng = random.Random(position)
    sprinkles = "".join(
        place(*polar(29 + 12 * (i % 2), i * 31 + 5), line("M-3.5 0H3.5", WHITE, 3.6), turn=rng.uniform(0, 180))
        for i in range(10)
    )
    return dough + icing + crust + sprinkles + line("M-34-15A37 37 0 0 1-16-33", WHITE, 6, stroke_opacity=0.5)


def _bands(colour, rng):
    bands = ""
    for row, y in enumerate(range(-44, 50, 21)):
        tone = lighter(colour, 0.3) if row % 2 else darker(colour, 0.17)
        wave = [(x, y + 3 * math.sin(x / 16 + rng.uniform(0, 2))) for x in range(-60, 61, 30)]
        bands += line(smooth(wave), tone, rng.uniform(6, 11))
    return bands


def _craters(colour, rng):
    craters = ""
    for i in range(7):
        x, y = polar(22 + 22 * (i % 2), i * 51 + rng.uniform(0, 20))
        size = rng.uniform(6, 12)
        craters += circle(x, y + 2, size, lighter(colour, 0.35)) + circle(x, y, size, darker(colour, 0.2))
    return craters


def planets(canvas, colour, position):
    rng = random.Random(position)
    surface = "" if colour == GRAY else (_craters if position % 3 == 0 else _bands)(colour, rng)
    globe = _disc(colour) + canvas.clipped(_disc(), surface) + _shade(canvas) + _edge(canvas, colour)
    halo = lighter(colour, 0.72)
    behind, before = line("M-66 0A66 17 0 0 1 66 0", halo, 6), line("M-66 0A66 17 0 0 0 66 0", halo, 6)
    return place(0, 0, behind, place(0, 0, globe, scale=0.88), before, turn=-36)


def blossoms(canvas, colour, _):
    fill = canvas.down(lighter(colour, 0.16), colour, darker(colour, 0.22))
    contour = darker(colour, 0.35) if is_light(colour) else lighter(colour, 0.3)
    petal = line("M0 0C-46-26-26-58 0-58C26-58 46-26 0 0Z", contour, 1.8, fill=fill)
    vein = line("M0-24V-42", lighter(colour, 0.5), 3, stroke_opacity=0.6)
    if colour == GRAY:
        return around(6, petal) + circle(0, 0, 34, GRAY)
    heart = circle(0, 0, 14, canvas.down(WHITE, "#ffe9a8"), stroke=darker(colour, 0.3), stroke_width=2)
    return around(6, petal) + around(6, vein) + heart + around(5, circle(0, -6.5, 2, "#e8a93a"))


def gems(canvas, colour, _):
    def tone(degrees, contrast):
        light = contrast * math.cos(math.radians(degrees + 35))
        return lighter(colour, light) if light > 0 else darker(colour, -light)

    def corner(radius, step):
        return polar(radius, 22.5 + 45 * step)

    outline = polygon(corner(61, i) for i in range(8))
    stone = path(outline, colour)
    for i in range(8):
        outer = polygon([corner(61, i), corner(61, i + 1), corner(36, i + 0.5)])
        inner = polygon([corner(61, i), corner(36, i + 0.5), corner(36, i - 0.5)])
        stone += path(outer, tone(45 + 45 * i, 0.42)) + path(inner, tone(-20 + 45 * i, 0.2))
    table = polygon(corner(36, i + 0.5) for i in range(8))
    stone += line(table, lighter(colour, 0.45), 1.5, fill=canvas.down(lighter(colour, 0.2), colour, colour))
    stone += line(outline, darker(colour, 0.35) if is_light(colour) else lighter(colour, 0.35), 2)
    return stone + place(-25, -26, path(SPARKLE, WHITE), scale=0.55)


SKINS = dict(enumerate((gloss, symbols, faces, billiards, sweets, doughnuts, planets, blossoms, gems), 1))


def ball(canvas, colour, skin=1):
    """One ball of a skin; the gray one carries a question mark."""
    drawing = SKINS[skin](canvas, colour, BALL_COLOURS.index(colour))
    if colour == GRAY:
        drawing += question_mark("#eef0f7")
    return drawing
