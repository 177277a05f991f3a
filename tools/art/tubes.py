"""The tube skins. Each draws a whole tube that stands on the origin; pieces are cut from it.

The board stacks a bottom piece, any number of middle pieces and a top piece, so whatever runs
along a tube repeats every PITCH pixels. It also multiplies them by a gray that suits the theme,
which is why the colours here are so bright.
"""

from dataclasses import dataclass
from typing import Callable, Optional

from palette import BLUE, GOLD_EDGE, INK, RED, WHITE, gold, lighter
from shapes import LEAF, SPARKLE
from svg import around, circle, ellipse, group, line, mirrored, path, place, rect

WIDTH = 152
PITCH = 120
BOTTOM_HEIGHT = 131
TOP_HEIGHT = 173
SINGLE_HEIGHT = 185
FIRST_SLOT = 70.5
ORNAMENT_SIZE = (200, 160)
STAND_HEIGHT = 30


def height(slots):
    return SINGLE_HEIGHT if slots == 1 else BOTTOM_HEIGHT + PITCH * (slots - 2) + TOP_HEIGHT


def _round(top):
    return f"M-66 {top + 20}V-71A66 66 0 0 0 66-71V{top + 20}"


def _boxed(top, corner):
    return f"M-66 {top + 20}V{-5 - corner}Q-66-5 {corner - 66}-5" f"H{66 - corner}Q66-5 66 {-5 - corner}V{top + 20}"


def _cut(top, corner):
    return f"M-66 {top + 20}V{-5 - corner}L{corner - 66}-5H{66 - corner}L66 {-5 - corner}V{top + 20}"


def _pane(canvas, outline, colour, strength=1.0):
    """Glass: clear in the middle and denser towards the walls."""
    profile = (0, 0.42), (0.14, 0.17), (0.55, 0.1), (0.86, 0.19), (1, 0.38)
    return path(outline, canvas.across(*((at, colour, share * strength) for at, share in profile)))


def _each_slot(top, *children, first=0):
    """The children once for each ball slot from `first` up, about the slot's centre."""
    slots = round((-top - 64) / PITCH)
    return "".join(place(0, -FIRST_SLOT - PITCH * i, *children) for i in range(first, slots))


def _lip(canvas, top, light, dark, thickness=28):
    shadow = rect(-63, top + thickness, 126, 14, canvas.down((0, INK, 0.3), (1, INK, 0)))
    lip = rect(-75, top + 1, 150, thickness, canvas.down(light, light, dark), radius=thickness / 2)
    return shadow + lip + rect(-62, top + 6, 70, 5, WHITE, radius=2.5, fill_opacity=0.7)


def glass(canvas, top):
    outline = _round(top)
    foot = line("M-40-27A60 60 0 0 0 40-27", WHITE, 3, stroke_opacity=0.35)
    body = _pane(canvas, outline, "#dfe6ff") + line(outline, "#d3dcff", 6) + foot
    return body + _lip(canvas, top, "#eef2ff", "#b9c6ff")


def kitten(canvas, top):
    outline = _boxed(top, 46)
    toes = "".join(circle(x, y, 7, WHITE) for x, y in ((-21, -6), (-8, -18), (8, -18), (21, -6)))
    paw = group(ellipse(0, 9, 17, 13, WHITE), toes, fill_opacity=0.16)
    stripes = mirrored(line("M66-14V-6M66 8V16", "#f08a3c", 9, stroke_linecap="butt"))
    feet = mirrored(ellipse(42, -13, 23, 12, "#fff6ea"), line("M35-10V-3M49-10V-3", "#e9a070", 2.5))
    body = _pane(canvas, outline, "#ffe0bd") + line(outline, "#ffd09a", 9)
    return body + _each_slot(top, paw, stripes) + feet + _lip(canvas, top, "#ffd9a8", "#ffb66e")


def kitten_head(canvas):
    ear = line("M28-10L62-48L71 2Z", "#ffc686", 10, fill="#ffc686") + path("M42-10L60-32L64-4Z", "#ff93a8")
    head = rect(-77, -14, 154, 54, canvas.down("#ffd39e", "#ffb565"), radius=25)
    eye = ellipse(33, 10, 6, 7.5, INK) + circle(31, 7, 2.2, WHITE)
    whiskers = line("M58 15L88 9M58 23L87 26", "#fff6ea", 2.5)
    muzzle = line("M-13 23Q-6 31 0 21Q6 31 13 23", INK, 2.8) + line("M-4 15H4L0 19Z", "#f2607f", 4)
    brow = line("M-12-11V-3M0-11V1M12-11V-3", "#ee8f3d", 5)
    return mirrored(ear) + head + mirrored(eye, whiskers) + muzzle + brow


def bamboo(canvas, top):
    outline = _boxed(top, 26)
    knot = line("M-66 52Q0 62 66 52", "#d6f59a", 4, stroke_opacity=0.4)
    knot += mirrored(rect(57, 44, 19, 12, "#f4ffc4", radius=6), rect(59, 49, 15, 2.5, "#6cae3a"))
    grain = mirrored(line("M65-40V24", "#e9ffb4", 3))
    body = _pane(canvas, outline, "#b9f078", 1.2) + line(outline, "#a2e658", 12)
    mouth = ellipse(0, top + 19, 74, 17, "#f6ffc9") + ellipse(0, top + 18, 61, 10, "#4f8a2b")
    shoot = place(48, top + 48, path(LEAF, "#c4ff70"), scale=0.62, turn=58)
    return body + _each_slot(top, grain) + _each_slot(top, knot, first=1) + shoot + mouth


def vine(canvas, top):
    outline = _round(top)
    stem = line("M66 60C78 30 78 30 66 0S54-30 66-60", "#7fe86a", 5, stroke_linecap="butt")
    leaves = place(60, -52, path(LEAF, "#a8ff80"), scale=0.5, turn=-42)
    leaves += place(68, 18, path(LEAF, "#8df57a"), scale=0.36, turn=14)
    climbing = stem + leaves
    growth = _each_slot(top - PITCH, place(0, 60, mirrored(climbing)), first=1)
    below_lip = canvas.clipped(rect(-76, top + 20, WIDTH, -top - 20, WHITE), growth)
    body = _pane(canvas, outline, "#d8ffe4") + line(outline, "#dcffe6", 5)
    return body + below_lip + _lip(canvas, top, "#e8c08e", "#b9854e", 24)


def _daisy(x, y, scale, colour):
    return place(x, y, around(6, ellipse(0, -13, 7.5, 10, colour)), circle(0, 0, 7, "#ffcb3d"), scale=scale)


def wreath(_):
    leaves = "".join(
        place(x, y, path(LEAF, colour), line("M0 22V-16", "#2c8a45", 2), scale=0.66, turn=turn)
        for x, y, turn, colour in (
            (72, -2, 40, "#4cc25a"), (75, 30, 135, "#3aa84f"), (40, 8, 65, "#6bd862"), (22, 25, 110, "#4cc25a"),
        )
    )  # fmt: skip
    return mirrored(leaves, _daisy(56, 16, 0.8, "#ffb7d2")) + _daisy(0, 15, 1, WHITE)


def candy_cane(canvas, top):
    outline = _round(top).replace("V-71A66 66 0 0 0 66-71", "V-72A66 65 0 0 0 66-72")
    left, right = f"M0-7A66 65 0 0 1-66-72V{top + 20}", f"M0-7A66 65 0 0 0 66-72V{top + 20}"
    stripes = line(left + right, "#ff4d6a", 13, stroke_dasharray="20 20", stroke_linecap="butt")
    lip = rect(-75, top + 1, 150, 30, WHITE, radius=15)
    twists = "".join(path(f"M{x} {top + 32}l16-32h17l-16 32Z", "#ff4d6a") for x in range(-86, 70, 35))
    body = _pane(canvas, outline, "#ffd6e4") + line(outline, WHITE, 13) + stripes
    return body + lip + canvas.clipped(lip, twists, rect(-70, top + 6, 140, 6, WHITE, fill_opacity=0.5))


def laboratory(canvas, top):
    outline = _boxed(top, 16)
    ticks = line("M-64-48H-30M-64-24H-50M-64 0H-42M-64 24H-50M-64 48H-50", WHITE, 3, stroke_opacity=0.8)
    spout = f"M-74 {top + 4}H73V{top + 14}L66 {top + 26}H-63Z"
    body = _pane(canvas, outline, "#b4f4ff", 1.15) + line(outline, "#c9f8ff", 6)
    return body + _each_slot(top, ticks) + line(spout, "#e8fdff", 4, fill="#b6efff")


def stand(canvas):
    steel = canvas.across("#aebbd6", WHITE, "#c9d4ea", "#8d9bbd")
    clamp = mirrored(line("M62 20L62-8L73-8L80 20Z", "#dfe7f7", 4, fill="#dfe7f7"))
    plate = rect(-82, 16, 164, 26, steel, radius=9)
    lamps = "".join(circle(x, 29, 4.5, colour) for x, colour in ((-18, "#ff5d5d"), (0, "#ffd83d"), (18, "#3fe07a")))
    return clamp + plate + lamps


def neon(canvas, top):
    outline = _cut(top, 30).replace("-5H", "-9H")
    light = canvas.across("#2ff3ff", "#a98bff", "#ff5fe0")
    halo = "".join(line(outline, light, width, stroke_opacity=0.2) for width in (19, 14, 10))
    tubing = halo + line(outline, light, 6) + line(outline, WHITE, 2)
    mouth = "".join(
        ellipse(0, top + 19, 66, 10, "none", stroke=colour, stroke_width=width, stroke_opacity=share)
        for colour, width, share in ((light, 17, 0.25), (light, 7, 1), (WHITE, 2, 1))
    )
    grid = line("M-56-58H56M-56 2H56", "#a98bff", 1.5, stroke_opacity=0.25)
    return _pane(canvas, outline, "#8f7bff", 0.8) + _each_slot(top, grid) + tubing + mouth


def ice(canvas, top):
    outline = _cut(top, 36)
    facets = path("M-66-52L10-14L-66 34Z", WHITE, fill_opacity=0.13)
    facets += path("M66-30L-4 22L66 30Z", WHITE, fill_opacity=0.1)
    crystals = path("M-66-36L-76-14L-66 12L-58-12ZM66-10L76 10L66 32L58 12Z", "#effcff")
    frost = place(-52, -48, path(SPARKLE, WHITE), scale=0.3)
    snow = (
        "M-75 20Q-76 2-52 4Q-30-3-6 3Q22-2 46 3Q76 1 75 20Q75 30 68 32L62 66L54 33L42 32L36 48L29 31"
        "H-8L-14 44L-21 31L-44 32L-51 54L-57 33L-63 72L-69 31Q-75 28-75 20Z"
    )
    body = _pane(canvas, outline, "#9be2ff", 1.5) + line(outline, "#b8ecff", 8)
    cap = place(0, top, path(snow, canvas.down(WHITE, WHITE, "#a8e4ff")))
    return body + _each_slot(top, facets, crystals, frost) + cap


def royal(canvas, top):
    outline = _round(top).replace("V-71A66 66 0 0 0 66-71", "V-72A66 66 0 0 0 66-72")
    jewel = line("M66-13L74 0L66 13L58 0Z", "#fff3a6", 3, fill="#ff4f7e")
    pearls = circle(66, -30, 4, WHITE) + circle(66, 30, 4, WHITE)
    lattice = line("M0-58L58 0L0 58L-58 0Z", "#ffdf6b", 1.5, stroke_opacity=0.22)
    body = _pane(canvas, outline, "#d76bff", 1.1) + _each_slot(top, lattice)
    body += line(outline, "#ffd23f", 11) + line(outline, "#fff8c4", 3)
    return body + _each_slot(top, mirrored(jewel, pearls)) + _lip(canvas, top, "#ffe777", "#ffb52e")


def crown(canvas):
    points = "M-70 22L-79-28L-53-4L-38-36L-19-6L0-44L19-6L38-36L53-4L79-28L70 22Z"
    tips = "".join(circle(x, y, 6.5, "#fff8e6") for x, y in ((-79, -30), (-38, -38), (0, -46), (38, -38), (79, -30)))
    band = rect(-77, 10, 154, 28, gold(canvas), radius=11, stroke=GOLD_EDGE, stroke_width=2)
    stones = mirrored(circle(44, 24, 7, lighter(BLUE, 0.15))) + ellipse(0, 24, 12, 9, RED)
    return line(points, GOLD_EDGE, 2, fill=gold(canvas)) + tips + band + stones + circle(-4, 21, 2.5, WHITE)


@dataclass(frozen=True)
class TubeSkin:
    draw: Callable
    topper: Optional[Callable] = None  # Sits on the mouth.
    stand: Optional[Callable] = None  # Holds the foot.


# The board shows toppers for skins 2, 4 and 9 and a stand for skin 6, and for no others.
SKINS = {
    1: TubeSkin(glass),
    2: TubeSkin(kitten, topper=kitten_head),
    3: TubeSkin(bamboo),
    4: TubeSkin(vine, topper=wreath),
    5: TubeSkin(candy_cane),
    6: TubeSkin(laboratory, stand=stand),
    7: TubeSkin(neon),
    8: TubeSkin(ice),
    9: TubeSkin(royal, topper=crown),
}


def highlight(canvas):
    """The streak of light on the front of a tube."""
    fade = canvas.down((0, WHITE, 0), (0.12, WHITE, 0.36), (0.7, WHITE, 0.2), (1, WHITE, 0))
    return rect(-50, -165, 11, 310, fade, radius=5.5)


def cap(canvas):
    """The lid of a completed tube."""
    lid = rect(-78, -18, 156, 36, gold(canvas), radius=18, stroke=GOLD_EDGE, stroke_width=2)
    return lid + rect(-62, -11, 76, 6, WHITE, radius=3, fill_opacity=0.7)


def tube(canvas, slots, contents=(), skin=1):
    """A whole tube with its ornament, holding the drawings of `contents` from the bottom up."""
    style, top = SKINS[skin], -height(slots)
    drawing = style.draw(canvas, top)
    drawing += "".join(place(0, -FIRST_SLOT - PITCH * i, item) for i, item in enumerate(contents))
    if style.topper:
        drawing += place(0, top - 4, style.topper(canvas))
    if style.stand:
        drawing += place(0, -STAND_HEIGHT, style.stand(canvas))
    return drawing
