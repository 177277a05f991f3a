"""The game's colours, and ways to shade them."""

WHITE = "#ffffff"
INK = "#1d1838"

RED, BLUE, YELLOW, GREEN = "#f0362b", "#2f62f5", "#ffdd2e", "#5fd435"
PURPLE, ORANGE, BLUISH_GREEN, PINK = "#7a1fb0", "#ff8c1a", "#12cdb0", "#ffb3c8"
LIGHT_PURPLE, ROSE_RED, LIGHT_BLUE, BLACK_GREEN = "#bc8cff", "#e01e8c", "#7fd6ff", "#1b7340"
GRAY = "#7c808c"

# In sprite order, which assets/catalog/render.tsv repeats. Gray is the mask over a hidden ball.
BALL_COLOURS = (
    RED, BLUE, YELLOW, GREEN, PURPLE, ORANGE, BLUISH_GREEN,
    PINK, LIGHT_PURPLE, ROSE_RED, LIGHT_BLUE, BLACK_GREEN, GRAY,
)  # fmt: skip

GOLD_LIGHT, GOLD, GOLD_DEEP, GOLD_EDGE = "#fff0a0", "#ffc93c", "#f59b1b", "#b8650a"


def _channels(colour):
    return [int(colour[i : i + 2], 16) for i in (1, 3, 5)]


def mix(first, second, share):
    """`first` with `share` of `second` in it."""
    pairs = zip(_channels(first), _channels(second))
    return "#" + "".join(f"{round(a + (b - a) * share):02x}" for a, b in pairs)


def lighter(colour, share):
    return mix(colour, WHITE, share)


def darker(colour, share):
    return mix(colour, "#140a1e", share)


def is_light(colour):
    red, green, blue = _channels(colour)
    return 0.299 * red + 0.587 * green + 0.114 * blue > 140


def gold(canvas):
    """The fill of everything made of gold."""
    return canvas.down((0, GOLD_LIGHT), (0.4, GOLD), (1, GOLD_DEEP))
