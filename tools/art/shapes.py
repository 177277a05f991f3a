"""Outlines that several pictures share, each about 60 pixels across and centred on the origin."""

from svg import circle, line, place

HEART = "M0 27C-44-2-27-38 0-15C27-38 44-2 0 27Z"
SPARKLE = "M0-30Q4-4 30 0Q4 4 0 30Q-4 4-30 0Q-4-4 0-30Z"
LEAF = "M0 30C-22 12-20-14 0-30C20-14 22 12 0 30Z"

_DIGITS = (
    "M0-14C-12-14-12 14 0 14C12 14 12-14 0-14Z",
    "M-5-9L2-14V14",
    "M-8-8C-6-17 10-16 8-5C7 1-4 7-8 14H9",
    "M-7-11C0-18 15-9 0-1C16 2 6 21-8 11",
    "M5 14V-14L-9 6H10",
    "M7-14H-5L-7-2C14-9 13 22-8 12",
    "M6-13C-12-17-13 14 0 14C12 14 11-9-8 1",
    "M-8-14H9L-3 14",
    "M0-1C-11-4-8-14 0-14C8-14 11-4 0-1C-13 2-10 14 0 14C10 14 13 2 0-1",
    "M-6 13C12 17 13-14 0-14C-12-14-11 9 8-1",
)


def numeral(value, colour):
    """A whole number, 28 pixels high."""
    digits = str(value)
    return "".join(
        place(20 * i - 10.5 * (len(digits) - 1), 0, line(_DIGITS[int(digit)], colour, 5.5))
        for i, digit in enumerate(digits)
    )


def question_mark(colour):
    return line("M-14-13C-13-31 16-30 15-13C14-3 0-3 0 8", colour, 10) + circle(0, 25, 6, colour)
