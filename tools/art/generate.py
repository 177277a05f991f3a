#!/usr/bin/env python3
"""Draws the skins, shop icons and illustrations. Every run writes the same files.

Usage: tools/art/generate.py [FOLDER]   (default: assets/art)
"""

import random
import sys
from pathlib import Path

import balls
import illustrations
import themes
import tubes
from palette import BALL_COLOURS, BLUE, GREEN, RED, WHITE, YELLOW
from svg import picture, place, rect


def theme(canvas, skin):
    return themes.SKINS[skin](canvas, random.Random(skin))


def ball_files(skin):
    for number, colour in enumerate(BALL_COLOURS, 1):
        sprite = picture(balls.SIZE, balls.SIZE, lambda canvas: balls.ball(canvas, colour, skin))
        yield f"BallAtlas_{skin}/Ui_Game_{skin}Ball_{number:02}", sprite

    def icon(canvas):
        spots = (-58, -58, RED), (58, -58, YELLOW), (-58, 58, BLUE), (58, 58, GREEN)
        return "".join(place(x, y, balls.ball(canvas, colour, skin), scale=0.94) for x, y, colour in spots)

    yield f"BallIcon_Atlas/Ui_Shop_Ball{skin:02}", picture(240, 240, icon)


def tube_files(skin):
    style = tubes.SKINS[skin]

    def piece(slots, bottom, height):
        top = -tubes.height(slots)
        return picture(tubes.WIDTH, height, lambda canvas: style.draw(canvas, top), top=-bottom - height)

    prefix = f"BottleAtlas_{skin}/Ui_Game_Tube{skin:02}"
    yield f"{prefix}_01", piece(3, tubes.BOTTOM_HEIGHT + tubes.PITCH, tubes.TOP_HEIGHT)
    yield f"{prefix}_02", piece(3, tubes.BOTTOM_HEIGHT, tubes.PITCH)
    yield f"{prefix}_03", piece(3, 0, tubes.BOTTOM_HEIGHT)
    yield f"{prefix}_04", piece(1, 0, tubes.SINGLE_HEIGHT)
    if ornament := style.topper or style.stand:
        yield f"{prefix}_05", picture(*tubes.ORNAMENT_SIZE, ornament)

    def sample(canvas, slots):
        return tubes.tube(canvas, slots, [balls.ball(canvas, c) for c in (BLUE, YELLOW)[: slots - 1]], skin)

    # The shop shows tubes with a topper in a taller frame.
    frame = 510 if style.topper else 450
    yield f"BottleIcon_Atlas/Ui_Shop_Tube{skin:02}", picture(190, frame, lambda c: sample(c, 3), top=16 - frame)
    card = picture(160, 160, lambda c: place(-18, 66, sample(c, 2), scale=0.39 if style.topper else 0.44, turn=15))
    yield f"BottleProgressIcon_Atlas/Ui_Rewards_Icon_Card_{skin:02}", card


def theme_files(skin):
    yield f"Ui_Game_Bg_{skin}", picture(themes.WIDTH, themes.HEIGHT, lambda canvas: theme(canvas, skin), top=0)

    def icon(canvas):
        middle, top, height = themes.POSTCARDS[themes.SKINS[skin]]
        view = place(0, -150, place(-middle, -top, theme(canvas, skin)), scale=300 / height)
        border = rect(-118, -148, 236, 296, "none", radius=28, stroke=WHITE, stroke_width=4, stroke_opacity=0.4)
        return canvas.clipped(rect(-120, -150, 240, 300, WHITE, radius=30), view) + border

    yield f"ThemeIcon_Atlas/Ui_Shop_Theme{skin:02}", picture(240, 300, icon)


def all_files():
    """Every picture as (name, SVG text)."""
    for kind, files in ((balls, ball_files), (tubes, tube_files), (themes, theme_files)):
        for skin in kind.SKINS:
            yield from files(skin)
    yield "tube_highlight", picture(138, 400, tubes.highlight)
    yield "tube_cap", picture(160, 44, tubes.cap)
    for name, (width, height, draw) in illustrations.PICTURES.items():
        yield name, picture(width, height, draw)


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2] / "assets/art"
    for name, text in all_files():
        file = folder / f"{name}.svg"
        file.parent.mkdir(parents=True, exist_ok=True)
        file.write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
