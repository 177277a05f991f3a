"""The background themes, with the origin at the middle of the top edge.

A theme is wide enough for a 16:9 window, and a phone shows only its middle 860 to 1440 pixels.
The band behind the tubes stays calm and dull, so that every ball colour stands out on it.
The board darkens its tubes for theme 3 and brightens them for themes 4, 5, 8 and 9.
"""

import math

from palette import WHITE, mix
from shapes import SPARKLE
from svg import circle, ellipse, group, line, path, place, point, polygon, rect, smooth

WIDTH, HEIGHT = 3456, 1920
EDGE = WIDTH // 2


def _sky(canvas, *stops):
    return rect(-EDGE, 0, WIDTH, HEIGHT, canvas.down(*stops))


def _spread(rng, count):
    """`count` x positions, uneven but without clumps or gaps."""
    step = WIDTH / count
    return [-EDGE + step * (i + rng.uniform(0.1, 0.9)) for i in range(count)]


def _off_title(x, y):
    """Moves a star down from behind the level's title, where it would read as punctuation."""
    return x, y + 120 if abs(x) < 200 and 70 < y < 190 else y


def _stars(rng, count, lowest):
    return "".join(
        circle(
            *_off_title(x, rng.uniform(0, lowest)),
            rng.uniform(1.2, 3.6),
            WHITE,
            fill_opacity=round(rng.uniform(0.12, 0.55), 2),
        )
        for x in _spread(rng, count)
    )


def _twinkles(rng, count, lowest):
    sparkle = path(SPARKLE, WHITE, fill_opacity=0.55)
    return "".join(
        place(*_off_title(x, rng.uniform(30, lowest)), sparkle, scale=rng.uniform(0.25, 0.5))
        for x in _spread(rng, count)
    )


def _wave(level, swing, length, phase):
    xs = range(-EDGE, EDGE + 1, 144)
    return [(x, level + swing * math.sin(math.tau * x / length + phase) + swing / 3 * math.sin(x / 410)) for x in xs]


def _ground(outline, fill):
    return path(f"{outline}V{HEIGHT}H{-EDGE}Z", fill)


def _hill(level, swing, length, phase, fill):
    return _ground(smooth(_wave(level, swing, length, phase)), fill)


def _peaks(rng, level, rise, fill):
    xs = range(-EDGE, EDGE + 1, 144)
    points = [
        (x, level - rise * rng.uniform(0.55, 1) * (i % 3 == 1 or rng.uniform(0.1, 0.6))) for i, x in enumerate(xs)
    ]
    return _ground("M" + "L".join(point(*p) for p in points), fill)


def _pines(rng, count, level, size, fill):
    pine = "M0-100L17-62H9L26-30H14L35 4H5V40H-5V4H-35L-14-30H-26L-9-62H-17Z"
    return "".join(
        place(x, level + rng.uniform(-20, 20), path(pine, fill), scale=size * rng.uniform(0.7, 1.2))
        for x in _spread(rng, count)
    )


def _moon(canvas, x, y, colour):
    crescent = path("M14-52A54 54 0 1 0 50 22A46 46 0 0 1 14-52Z", colour)
    return circle(x, y, 210, canvas.glow(colour, 0.16)) + place(x, y, crescent)


def night_hills(canvas, rng):
    return (
        _sky(canvas, (0, "#151a3c"), (0.5, "#232153"), (0.85, "#322668"))
        + _stars(rng, 230, 1500)
        + _twinkles(rng, 9, 420)
        + _hill(1600, 55, 1150, 0.2, canvas.down("#2a2160", "#211a52"))
        + _hill(1730, 50, 1350, 0.9, canvas.down("#1c1749", "#16133c"))
    )


def deep_sea(canvas, rng):
    beam = canvas.down((0, "#9fe8ff", 0.13), (1, "#9fe8ff", 0))
    beams = "".join(
        path(polygon([(x, 0), (x + rng.uniform(50, 130), 0), (x + 20, 1350), (x - 260, 1350)]), beam)
        for x in _spread(rng, 11)
    )
    bubbles = "".join(
        circle(x, rng.uniform(100, 1700), rng.uniform(4, 15), "#bdf0ff", fill_opacity=0.05, stroke="#bdf0ff",
               stroke_opacity=0.2, stroke_width=2)
        for x in _spread(rng, 70)
    )  # fmt: skip
    fish = path("M-34 0Q-4-24 22-3L38-15V15L22 3Q-4 24-34 0Z", "#2f7fa3", fill_opacity=0.5)
    shoals = "".join(
        place(x + rng.uniform(-120, 120), y + rng.uniform(-50, 50), fish, scale=rng.uniform(0.5, 1))
        for x, y in ((-1300, 600), (-720, 1250), (-280, 1530), (300, 330), (900, 900), (1400, 1350))
        for _ in range(5)
    )
    weeds = ""
    for x in _spread(rng, 46):
        stalk = [(x + 16 * math.sin(i * 1.9 + x), 1850 - i * rng.uniform(44, 50)) for i in range(rng.randint(4, 8))]
        weeds += line(smooth(stalk), rng.choice(("#0e5560", "#12676a", "#0c4257", "#53386e")), rng.uniform(12, 22))
    return (
        _sky(canvas, (0, "#0d4468"), (0.35, "#0a2c4e"), (1, "#061630"))
        + beams + bubbles + shoals
        + _hill(1700, 40, 900, 1, "#0a2845") + weeds + _hill(1810, 26, 700, 3, "#051226")
    )  # fmt: skip


def morning(canvas, rng):
    cloud = path("M-120 30A36 36 0 0 1-92-30A58 58 0 0 1 14-52A46 46 0 0 1 88-20A27 27 0 0 1 112 30Z", WHITE)
    clouds = "".join(
        place(x, rng.uniform(430, 620) + 640 * (i % 2), cloud, scale=rng.uniform(0.8, 1.5), fill_opacity=0.5)
        for i, x in enumerate(_spread(rng, 12))
    )
    tree = rect(-5, -10, 10, 50, "#8d7a5e") + circle(0, -36, 36, "#6fb383") + circle(-9, -45, 20, "#84c493")
    trees = "".join(place(x, 1690 + rng.uniform(0, 30), tree, scale=rng.uniform(0.8, 1.3)) for x in _spread(rng, 13))
    # The sky is deep at the top, where the level's title is written in white.
    sky = _sky(canvas, (0, "#4f86cf"), (0.14, "#6c9fdc"), (0.27, "#d5e3f0"), (0.55, "#f6f1e6"), (0.85, "#fde7c8"))
    sun = circle(270, 1570, 420, canvas.glow("#ffd98a", 0.7)) + circle(270, 1570, 92, "#fff8dd")
    hills = _hill(1610, 40, 1300, 0.4, "#c3ddb9") + _hill(1690, 30, 1000, 2.4, "#a3cf9f")
    return sky + sun + clouds + hills + trees + _hill(1800, 30, 1500, 5, "#7fba88")


def _curtain(canvas, level, phase, colour):
    """A band of light, built from faint layers that all end at the same lower hem."""
    hem = _wave(level, 95, 1500, phase)
    fade = canvas.down((0, colour, 0), (1, colour, 0.085))
    layers = ""
    for reach in (30, 70, 120, 190, 270, 360):
        crest = [(x, y - reach * (1 + 0.25 * math.sin(x / 90 + reach))) for x, y in reversed(hem)]
        layers += path(smooth(hem) + "L" + smooth(crest)[1:] + "Z", fade)
    return layers


def aurora(canvas, rng):
    return (
        _sky(canvas, (0, "#070d24"), (0.6, "#0a1730"), (0.88, "#143352"))
        + _stars(rng, 200, 1500)
        + _curtain(canvas, 290, 3.6, "#a06bff") + _curtain(canvas, 420, 2.2, "#3dffb8")
        + _peaks(rng, 1740, 260, canvas.down((0, "#7fa3c9"), (0.25, "#2c4a73"), (0.7, "#14284a")))
        + _hill(1770, 20, 1100, 0, "#0d1c38") + _pines(rng, 44, 1810, 1.25, "#060f22")
        + _hill(1850, 12, 800, 2, "#060f22")
    )  # fmt: skip


def space(canvas, rng):
    nebulae = "".join(
        ellipse(x, y, 760, 480, canvas.glow(colour, 0.24), turn=-28)
        for x, y, colour in (
            (-420, 360, "#7b3fd4"),
            (520, 1150, "#2456c9"),
            (1350, 420, "#c23a92"),
            (-1300, 1300, "#1f8fa8"),
        )
    )
    orbit = {"stroke": "#d9b98f", "stroke_width": 9, "stroke_opacity": 0.8}
    ringed = path("M-96 0A96 22 0 0 1 96 0", "none", **orbit) + circle(0, 0, 52, canvas.down("#d99c62", "#5d3550"))
    ringed += path("M-96 0A96 22 0 0 0 96 0", "none", **orbit)
    comet = path("M0 0L230-5V5Z", canvas.across((0, WHITE, 0), (1, WHITE, 0.7))) + circle(230, 0, 6, WHITE)
    atmosphere = canvas.radial((0.9, "#58b6ff", 0.55), (0.92, "#3f7dff", 0.2), (1, "#3f7dff", 0))
    world = circle(-200, 3600, 2120, atmosphere) + circle(
        -200, 3600, 1910, canvas.down((0, "#1f4b96"), (0.07, "#0b1538"))
    )
    return (
        _sky(canvas, "#07061a", "#0c0a26") + nebulae + _stars(rng, 380, 1900) + _twinkles(rng, 20, 1650)
        + place(-420, 270, comet, turn=22) + world + place(300, 1740, ringed, turn=-20)
    )  # fmt: skip


def dunes(canvas, rng):
    cactus = line("M0 30V-120M0-40H-24Q-40-40-40-58V-84M0-18H24Q40-18 40-36V-62", "#2a142c", 22)
    cacti = "".join(place(x, 1790, cactus, scale=rng.uniform(0.8, 1.35)) for x in (-1420, -900, -330, 390, 820, 1500))
    sky = _sky(canvas, (0, "#1b1636"), (0.45, "#33203f"), (0.68, "#4f2a45"), (0.8, "#96484a"), (0.86, "#e0874f"))
    sun = circle(-90, 1640, 460, canvas.glow("#ffb066", 0.45)) + circle(
        -90, 1640, 105, canvas.down("#ffe2a0", "#ff9a55")
    )
    return (
        sky + _stars(rng, 110, 800) + sun
        + _hill(1650, 32, 1200, 1.9, canvas.down("#8a4046", "#54283c"))
        + _hill(1730, 40, 1500, 4.2, canvas.down("#5e2b3e", "#3a1c34"))
        + cacti + _hill(1810, 22, 1000, 1, "#2a142c")
    )  # fmt: skip


def lanterns(canvas, rng):
    lantern = circle(0, 0, 95, canvas.glow("#ff9b45", 0.4))
    lantern += path("M-22-24Q0-38 22-24L15 28Q0 33-15 28Z", canvas.down("#e8602f", "#ffb24d", "#fff0b0"))
    drifting = ""
    for i, x in enumerate(_spread(rng, 60)):
        y = (rng.uniform(260, 380), rng.uniform(1480, 1640), rng.uniform(420, 1450))[i % 3]
        size, opacity = (rng.uniform(0.25, 0.4), 0.35) if i % 3 == 2 else (rng.uniform(0.4, 0.9), 0.85)
        drifting += place(x, y, lantern, scale=size, turn=rng.uniform(-9, 9), opacity=opacity)
    storey = path("M-92-6Q-50-12-34-44H34Q50-12 92-6Q70 8 44 6V44H-44V6Q-70 8-92-6Z", "#170b1e")
    storey += rect(-10, 12, 20, 20, "#ffb45a", radius=3)
    pagoda = "".join(place(0, -62 * i, storey, scale=1 - 0.17 * i) for i in range(3)) + line(
        "M0-150V-190", "#170b1e", 5
    )
    ripples = "".join(
        rect(x, rng.uniform(1770, 1910), rng.uniform(30, 110), 4, "#ffa858", radius=2, fill_opacity=0.25)
        for x in _spread(rng, 60)
    )
    return (
        _sky(canvas, (0, "#1a1030"), (0.55, "#2c1533"), (0.9, "#55203a")) + _stars(rng, 70, 1100) + drifting
        + _hill(1680, 45, 800, 2, "#2c132e") + "".join(place(x, 1708, pagoda) for x in (-1150, 290, 1300))
        + rect(-EDGE, 1750, WIDTH, HEIGHT - 1750, canvas.down("#3a1832", "#150a1c")) + ripples
    )  # fmt: skip


def fireflies(canvas, rng):
    trunks = "".join(
        path(
            polygon([(x, 0), (x + width, 0), (x + width * 1.3, HEIGHT), (x - width * 0.3, HEIGHT)]),
            "#04100f",
            fill_opacity=share,
        )
        for count, width, share in ((22, 34, 0.2), (9, 84, 0.34))
        for x in _spread(rng, count)
    )
    canopy = "".join(
        circle(x, rng.uniform(-50, 30) + drop, rng.uniform(90, 150), colour)
        for drop, colour in ((60, "#0a2220"), (-20, "#051413"))
        for x in _spread(rng, 26)
    )
    firefly = circle(0, 0, 34, canvas.glow("#d8ff6a", 0.5)) + circle(0, 0, 3.6, "#f6ffc2")
    swarm = "".join(
        place(x, HEIGHT - 150 - 1500 * rng.random() ** 2.4, firefly, scale=rng.uniform(0.4, 1.1))
        for x in _spread(rng, 90)
    )
    toadstool = circle(0, -50, 110, canvas.glow("#5fe8ff", 0.3)) + rect(-8, -44, 16, 80, "#a9d8d4", radius=8)
    toadstool += path("M-44-38Q-40-82 0-82Q40-82 44-38Q0-28-44-38Z", canvas.down("#7ff0ff", "#2b93b8"))
    toadstool += "".join(circle(x, y, 5, "#e3fdff") for x, y in ((-20, -54), (3, -67), (22, -50)))
    toadstools = "".join(
        place(x, 1760, toadstool, scale=rng.uniform(0.55, 1.1), turn=rng.uniform(-10, 10)) for x in _spread(rng, 14)
    )
    grass = "".join(f"M{point(x, 1800)}q4-50 {rng.randint(-30, 30)}-{rng.randint(50, 110)}" for x in _spread(rng, 170))
    return (
        _sky(canvas, (0, "#08181c"), (0.6, "#0c2228"), (0.9, "#143a3a")) + trunks + canopy
        + _hill(1690, 30, 1000, 1, "#0a2423") + toadstools + line(grass, "#051413", 7)
        + _hill(1775, 10, 700, 4, "#051413") + swarm
    )  # fmt: skip


def _skyline(rng, lowest, tallest, wall, lit):
    blocks, windows, x = "", {"#ffd27a": "", "#7fdcff": ""}, -EDGE
    while x < EDGE:
        columns, top = rng.randint(3, 6), HEIGHT - rng.randint(lowest, tallest)
        width = 24 * columns + 14
        blocks += f"M{x} {top}h{width}V{HEIGHT}H{x}Z"
        if rng.random() < 0.3:
            blocks += f"M{x + width // 2 - 3} {top}v-50h5v50Z"
        for y in range(top + 20, HEIGHT - 40, 34):
            for column in range(columns):
                if rng.random() < 0.26:
                    windows[rng.choice(list(windows))] += f"M{x + 13 + 24 * column} {y}h11v16h-11Z"
        x += width + rng.randint(0, 16)
    return path(blocks, wall) + group(*(path(panes, colour) for colour, panes in windows.items()), fill_opacity=lit)


def city(canvas, rng):
    beam = path("M-8 0L-130-1300H130L8 0Z", canvas.down((0, "#9fb4ff", 0), (1, "#9fb4ff", 0.13)))
    beams = "".join(place(x, 1750, beam, turn=turn) for x, turn in ((-1250, 12), (-330, -14), (260, 17), (1150, -10)))
    haze = "#5a2a72"
    return (
        _sky(canvas, (0, "#080a1e"), (0.58, "#14122f"), (0.76, "#2a1a48"), (0.92, haze))
        + _stars(rng, 120, 1000) + _moon(canvas, 330, 270, "#f3ecd2") + beams
        + _skyline(rng, 260, 440, mix(haze, "#12102c", 0.72), 0.2) + _skyline(rng, 150, 320, "#0a091c", 0.75)
    )  # fmt: skip


SKINS = dict(enumerate((night_hills, deep_sea, morning, aurora, space, dunes, lanterns, fireflies, city), 1))

# The part of each theme that its icon shows, as (x of the middle, top, height).
POSTCARDS = {
    night_hills: (0, 1120, 800),
    deep_sea: (-250, 1270, 650),
    morning: (150, 1220, 700),
    aurora: (0, 0, 640),
    space: (200, 1370, 550),
    dunes: (-150, 1270, 650),
    lanterns: (150, 1320, 600),
    fireflies: (0, 1400, 520),
    city: (150, 1220, 700),
}
