"""Pictures for the screens, and particle sprites. Particles are white, to be tinted when drawn."""

from balls import ball

from palette import (
    BLUE, GOLD, GOLD_DEEP, GOLD_EDGE, GOLD_LIGHT, GREEN, INK, RED, ROSE_RED, WHITE, YELLOW, darker,
    gold, lighter,
)  # fmt: skip
from shapes import HEART, SPARKLE

from svg import (
    around, circle, ellipse, group, line, mirrored, path, place, polar, polygon, rect, ring, star,
)  # fmt: skip
from tubes import cap, height, tube

_WOOD, _WOOD_DARK = "#b5652b", "#5e2c14"


def _sparkles(*spots):
    return "".join(place(x, y, path(SPARKLE, "#fffbe0"), scale=scale) for x, y, scale in spots)


def _shadow(canvas, y, width):
    return ellipse(0, y, width, width / 7, canvas.glow("#05030f", 0.7))


def coin(canvas):
    face = circle(0, 0, 42, canvas.down(GOLD_DEEP, GOLD), stroke=GOLD_LIGHT, stroke_width=3)
    emblem = line(star(5, 25, 12), GOLD_EDGE, 6, fill=GOLD_EDGE, opacity=0.5, transform="translate(0 4)")
    emblem += line(star(5, 25, 12), GOLD_LIGHT, 6, fill=GOLD_LIGHT)
    return circle(0, 2, 57, GOLD_EDGE) + place(0, -2, circle(0, 0, 56, gold(canvas)), face, emblem)


def _coin_stack(canvas, count):
    side = path(
        "M-62 0V18A62 22 0 0 0 62 18V0Z",
        canvas.across(GOLD_DEEP, GOLD, GOLD_DEEP, GOLD_EDGE),
        stroke=GOLD_EDGE,
        stroke_width=2,
    )
    face = ellipse(0, 0, 62, 22, GOLD_LIGHT, stroke=GOLD_DEEP, stroke_width=2) + ellipse(0, 0, 45, 14, GOLD)
    return "".join(place(3 * (i * 2 % 3 - 1), -21 * i, side, face) for i in range(count))


def coin_pile(canvas):
    stacks = "".join(
        place(x, y, _coin_stack(canvas, count))
        for x, y, count in ((0, 50, 9), (-112, 76, 5), (116, 72, 6), (-48, 112, 2))
    )
    front = place(62, 90, coin(canvas), scale=1.1, turn=12)
    return _shadow(canvas, 135, 215) + stacks + front + _sparkles((-130, -90, 0.9), (120, -120, 0.65), (185, -40, 0.4))


def _gilded(canvas, x, y, width, tall, radius=8):
    return rect(x, y, width, tall, gold(canvas), radius=radius, stroke=GOLD_EDGE, stroke_width=4)


def _chest_box(canvas):
    box = line(
        "M-190 30H190L176 205H-176Z", _WOOD_DARK, 8, fill=canvas.down(darker(_WOOD, 0.3), _WOOD, darker(_WOOD, 0.2))
    )
    planks = line("M-184 104H184M-180 152H180", _WOOD_DARK, 4, stroke_opacity=0.5)
    strap = _gilded(canvas, 112, 36, 42, 170) + circle(133, 96, 6, GOLD_EDGE) + circle(133, 152, 6, GOLD_EDGE)
    bands = _gilded(canvas, -190, 186, 380, 34, 12) + _gilded(canvas, -204, 22, 408, 36, 12)
    return box + planks + mirrored(strap) + bands


def _lock(canvas):
    plate = line("M-42-34H42V22Q42 50 0 64Q-42 50-42 22Z", GOLD_EDGE, 5, fill=gold(canvas))
    return plate + circle(0, 2, 13, _WOOD_DARK) + path("M-6 6H6L10 36H-10Z", _WOOD_DARK)


def chest_closed(canvas):
    lid = line(
        "M-194 20V-30Q-194-128-110-128H110Q194-128 194-30V20Z",
        _WOOD_DARK,
        8,
        fill=canvas.down(lighter(_WOOD, 0.25), _WOOD, darker(_WOOD, 0.15)),
    )
    planks = line("M-182-80H182M-192-36H192", _WOOD_DARK, 4, stroke_opacity=0.45)
    sheen = rect(-92, -112, 150, 12, WHITE, radius=6, fill_opacity=0.3)
    strap = _gilded(canvas, 112, -136, 42, 150, 14) + circle(133, -96, 6, GOLD_EDGE) + circle(133, -46, 6, GOLD_EDGE)
    top = lid + planks + sheen + mirrored(strap) + _gilded(canvas, -204, -8, 408, 32, 12)
    return _shadow(canvas, 222, 255) + _chest_box(canvas) + top + place(0, 34, _lock(canvas))


def chest_open(canvas):
    lid = line("M-172 10L-200-150Q-196-214-120-214H120Q196-214 200-150L172 10Z", GOLD_EDGE, 5, fill=gold(canvas))
    lining = path("M-148 10L-172-146Q-168-188-114-188H114Q168-188 172-146L148 10Z", canvas.down("#5a1230", "#b8324f"))
    light = ellipse(0, -20, 250, 210, canvas.glow("#fff2a8", 1))
    heap = ((-60, -42, -20), (20, -56, 10), (92, -26, 30), (-122, -4, -35), (140, 10, 15), (-46, 6, 5), (44, 2, -14))
    coins = "".join(place(x, y, coin(canvas), scale=0.72, turn=turn) for x, y, turn in heap)
    front = _chest_box(canvas) + place(0, 62, _lock(canvas), scale=0.85)
    return (
        _shadow(canvas, 222, 255)
        + lid
        + lining
        + light
        + coins
        + front
        + _sparkles((-120, -110, 0.9), (110, -130, 0.7), (10, -150, 0.45))
    )


def gift(canvas):
    box = rect(-92, -14, 184, 134, canvas.down(darker(ROSE_RED, 0.3), ROSE_RED, ROSE_RED), radius=16)
    lid = rect(-108, -54, 216, 52, canvas.down(lighter(ROSE_RED, 0.35), ROSE_RED), radius=14)
    loop = line("M0-56C20-124 96-122 76-76C66-56 30-54 0-56Z", GOLD_EDGE, 3, fill=gold(canvas))
    loop += path("M16-62C32-96 66-100 58-80C52-68 34-64 16-62Z", GOLD_EDGE, fill_opacity=0.6)
    return box + lid + rect(-20, -54, 40, 174, gold(canvas)) + mirrored(loop) + _gilded(canvas, -19, -76, 38, 32, 12)


def hand(canvas):
    """A glove whose fingertip is 30% from the left and 6% from the top."""
    glove = (
        "M-60-84A20 20 0 0 1-20-84V-30C-16-46 14-44 16-22C22-36 48-32 50-12C58-24 82-18 82 4V34"
        "C82 58 70 70 64 84H-34C-46 62-72 46-90 14C-100-6-76-18-60 10Z"
    )
    creases = line("M-20-30V-2M16-22V2M50-12V8", "#9aa3cf", 4)
    cuff = rect(-42, 78, 114, 32, canvas.down("#6f8bff", "#3f55d9"), radius=13, stroke=INK, stroke_width=5)
    return line(glove, INK, 5, fill=canvas.down(WHITE, WHITE, "#d5dbf7")) + creases + cuff


def glow_rays(canvas):
    rays = "".join(polygon([(0, 0), polar(512, 30 * i - 6.5), polar(512, 30 * i + 6.5)]) for i in range(12))
    return path(rays, canvas.radial((0, WHITE, 0.9), (0.45, WHITE, 0.35), (1, WHITE, 0)))


def star_gold(canvas):
    outline = star(5, 64, 33)
    facets = around(5, path(polygon([(0, 0), polar(64, 0), polar(33, 36)]), GOLD_EDGE, fill_opacity=0.16))
    return place(0, 6, line(outline, GOLD_EDGE, 18), line(outline, gold(canvas), 12, fill=gold(canvas)), facets)


def special_badge(canvas):
    tail = line(
        "M20 70L104 50L146 176L96 162L66 200Z",
        darker(ROSE_RED, 0.35),
        4,
        fill=canvas.down(darker(ROSE_RED, 0.3), ROSE_RED),
    )
    rosette = line(star(16, 152, 136), GOLD_EDGE, 16) + line(star(16, 152, 136), gold(canvas), 9, fill=gold(canvas))
    field = circle(0, 0, 114, canvas.radial("#9a5cff", "#3d1f9e", y=0.3, radius=0.75), stroke=GOLD_EDGE, stroke_width=5)
    beads = around(16, circle(0, -127, 4.5, WHITE, fill_opacity=0.8))
    medal = (
        rosette
        + field
        + beads
        + place(0, -4, star_gold(canvas), scale=1.2)
        + _sparkles((-70, -58, 0.45), (76, 40, 0.32))
    )
    return mirrored(tail) + place(0, -40, medal)


def ribbon(canvas):
    cloth = "#7b4dff"
    tail = path("M400-50H534L490 36L534 122H400Z", canvas.down(darker(cloth, 0.2), darker(cloth, 0.42)))
    fold = path("M400 122L452 88H400Z", darker(cloth, 0.66))
    band = rect(-452, -100, 904, 190, canvas.down(lighter(cloth, 0.2), cloth, darker(cloth, 0.16)), radius=14)
    trim = "".join(rect(-452, y, 904, 7, gold(canvas)) for y in (-84, 67))
    return mirrored(tail, fold) + band + trim


def logo(canvas):
    letters = (
        "M-300-78L-240 84L-180-78M-122-22V84M44-22V84M112-90V84"
        "M196-66V52Q196 84 230 84M168-22H230M44 31A53 53 0 1 0 44 31.1"
    )
    lettering = place(0, 12, line(letters, "#0d0f2e", 40, stroke_opacity=0.55)) + line(
        letters, canvas.down(WHITE, WHITE, "#cfd8ff"), 38
    )
    dot = place(-122, -84, ball(canvas, RED), scale=0.46)
    last = circle(330, 43, 70, "#0d0f2e", fill_opacity=0.55) + place(330, 31, ball(canvas, YELLOW), scale=1.22)
    return place(-40, 0, lettering, dot, last)


def _filled_tube(canvas, slots, *colours):
    return tube(canvas, slots, [ball(canvas, colour) for colour in colours])


def home_tubes(canvas):
    left, right = _filled_tube(canvas, 4, RED, RED, YELLOW), _filled_tube(canvas, 4, YELLOW, YELLOW, RED)
    middle = _filled_tube(canvas, 4, *[BLUE] * 4) + place(0, 14 - height(4), cap(canvas))
    return "".join(place(x, height(4) / 2, drawing) for x, drawing in ((-208, left), (0, middle), (208, right)))


def app_icon(canvas):
    tile = rect(-256, -256, 512, 512, canvas.down("#4a4fd6", "#1f1a5c"), radius=112)
    tubes = place(-82, 196, _filled_tube(canvas, 3, BLUE, YELLOW, GREEN), scale=0.9)
    tubes += place(82, 196, _filled_tube(canvas, 2, RED, RED), scale=0.9)
    return tile + circle(0, 0, 250, canvas.glow("#8fa0ff", 0.4)) + tubes + place(92, -156, ball(canvas, RED), scale=0.9)


def shield(canvas):
    outline = "M0-112Q44-82 94-80V0Q94 76 0 114Q-94 76-94 0V-80Q-44-82 0-112Z"
    plate = line(outline, "#dfe6ff", 12, fill=canvas.down("#6f8bff", "#3544c4"))
    half = path("M0-106Q44-77 88-74V0Q88 72 0 107Z", INK, fill_opacity=0.14)
    return plate + half + line("M-42 2L-12 34L46-34", WHITE, 22)


def heart(canvas):
    fill = canvas.radial("#ff8fa8", "#f0325f", "#b8174b", x=0.35, y=0.25, radius=0.85)
    return place(0, -6, path(HEART, fill), ellipse(-15, -13, 6, 3.4, WHITE, turn=-38, fill_opacity=0.7), scale=3.9)


def _prop_token(canvas, *glyph):
    disc = circle(0, 6, 110, "#2b369f") + circle(0, -4, 110, canvas.down("#7690ff", "#4156dc"))
    return disc + ring(0, -4, 98, WHITE, 3, stroke_opacity=0.3) + group(*glyph, transform="translate(0 -4)")


def tube_prop(canvas):
    return _prop_token(canvas, line("M-58-56H4M-50-56V36A23 23 0 0 0-4 36V-56M22 0H68M45-23V23", WHITE, 15))


def undo_prop(canvas):
    return _prop_token(canvas, line("M-22-54L-54-22L-22 10M-52-22H16A37 37 0 0 1 16 52H-20", WHITE, 17))


# Name: (width, height, drawing).
PICTURES = {
    "app_icon": (512, 512, app_icon),
    "chest_closed": (520, 520, chest_closed),
    "chest_open": (520, 520, chest_open),
    "coin": (120, 120, coin),
    "coin_pile": (440, 340, coin_pile),
    "gift": (260, 260, gift),
    "hand": (200, 236, hand),
    "heart": (260, 240, heart),
    "home_tubes": (580, 560, home_tubes),
    "logo": (760, 260, logo),
    "Revoke": (240, 240, undo_prop),
    "ribbon": (1080, 300, ribbon),
    "shield": (240, 250, shield),
    "special_badge": (360, 420, special_badge),
    "star_gold": (150, 150, star_gold),
    "Tube": (240, 240, tube_prop),
    "confetti": (20, 32, lambda _: rect(-10, -16, 20, 32, WHITE, radius=4)),
    "dot": (32, 32, lambda _: circle(0, 0, 15, WHITE)),
    "glow": (256, 256, lambda canvas: circle(0, 0, 128, canvas.glow(WHITE))),
    "glow_rays": (1024, 1024, glow_rays),
    "ring": (128, 128, lambda _: ring(0, 0, 58, WHITE, 8)),
    "sparkle": (64, 64, lambda _: path(SPARKLE, WHITE)),
    "star": (64, 64, lambda _: place(0, 2, line(star(5, 28, 13), WHITE, 5, fill=WHITE))),
    "streamer": (32, 72, lambda _: line("M0-30Q18-20 0-10T0 10T0 30", WHITE, 7)),
}
