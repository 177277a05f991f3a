"""A small SVG writer. Shapes are strings; a Canvas holds the gradients and clips they refer to.

There are no filters and no text here on purpose: filters are slow to rasterise, and text would
depend on the fonts of the machine.
"""

import math


def number(value):
    """A coordinate in its shortest form."""
    return f"{round(value, 3) + 0:g}" if abs(value) < 10 else f"{round(value, 1):g}"


def tag(name, *children, **attributes):
    """One element; `stroke_width=2` becomes stroke-width="2"."""
    text = "".join(
        f' {key.replace("_", "-")}="{value if isinstance(value, str) else number(value)}"'
        for key, value in attributes.items()
    )
    return f"<{name}{text}>\n{''.join(children)}</{name}>\n" if children else f"<{name}{text}/>\n"


def group(*children, **attributes):
    return tag("g", *children, **attributes)


def place(x, y, *children, scale=1, turn=0, **attributes):
    """The children, scaled and turned (degrees, clockwise) about their origin, moved to (x, y)."""
    steps = [f"translate({number(x)} {number(y)})"]
    if turn:
        steps.append(f"rotate({number(turn)})")
    if scale != 1:
        steps.append(f"scale({scale:.5g})")
    return group(*children, transform=" ".join(steps), **attributes)


def mirrored(*children):
    """The children and their mirror image across x = 0."""
    return "".join(children) + group(*children, transform="scale(-1 1)")


def around(count, *children, start=0):
    """`count` copies of the children, evenly turned about the origin."""
    return "".join(place(0, 0, *children, turn=start + 360 * i / count) for i in range(count))


def circle(x, y, radius, fill, **attributes):
    return tag("circle", cx=x, cy=y, r=radius, fill=fill, **attributes)


def ring(x, y, radius, colour, width, **attributes):
    return circle(x, y, radius, "none", stroke=colour, stroke_width=width, **attributes)


def ellipse(x, y, rx, ry, fill, turn=0, **attributes):
    if turn:
        attributes["transform"] = f"rotate({number(turn)} {number(x)} {number(y)})"
    return tag("ellipse", cx=x, cy=y, rx=rx, ry=ry, fill=fill, **attributes)


def rect(x, y, width, height, fill, radius=0, **attributes):
    if radius:
        attributes["rx"] = radius
    return tag("rect", x=x, y=y, width=width, height=height, fill=fill, **attributes)


def path(outline, fill, **attributes):
    return tag("path", d=outline, fill=fill, **attributes)


def line(outline, colour, width, fill="none", **attributes):
    """A stroke with round ends and corners."""
    attributes = {"stroke_linecap": "round", "stroke_linejoin": "round", **attributes}
    return path(outline, fill, stroke=colour, stroke_width=width, **attributes)


def point(x, y):
    return f"{number(x)} {number(y)}"


def polar(radius, degrees):
    """The point at `radius`, `degrees` clockwise from straight up."""
    return radius * math.sin(math.radians(degrees)), -radius * math.cos(math.radians(degrees))


def polygon(points):
    """The closed outline through `points`."""
    return "M" + "L".join(point(*p) for p in points) + "Z"


def star(tips, outer, inner):
    """The outline of a star that points up."""
    return polygon(polar(inner if i % 2 else outer, 180 * i / tips) for i in range(2 * tips))


def smooth(points, closed=False):
    """A smooth outline through `points` (a Catmull-Rom spline)."""
    padded = [points[-1], *points, *points[:2]] if closed else [points[0], *points, points[-1]]
    outline = "M" + point(*points[0])
    for (ax, ay), (bx, by), (cx, cy), (dx, dy) in zip(padded, padded[1:], padded[2:], padded[3:]):
        first = point(bx + (cx - ax) / 6, by + (cy - ay) / 6)
        second = point(cx - (dx - bx) / 6, cy - (dy - by) / 6)
        outline += f"C{first} {second} {point(cx, cy)}"
    return outline + ("Z" if closed else "")


class Canvas:
    """One picture of `width` x `height` design pixels, with its origin in the middle by default."""

    def __init__(self, width, height, top=None):
        self._box = (-width / 2, -height / 2 if top is None else top, width, height)
        self._definitions = {}

    def _define(self, name, *children, **attributes):
        key = tag(name, *children, **attributes)
        if key not in self._definitions:
            identifier = f"d{len(self._definitions)}"
            self._definitions[key] = identifier, tag(name, *children, id=identifier, **attributes)
        return f"url(#{self._definitions[key][0]})"

    @staticmethod
    def _stops(stops):
        """A stop is a colour (stops are then spread evenly) or (offset, colour[, opacity])."""
        for position, stop in enumerate(stops):
            if isinstance(stop, str):
                stop = (position / (len(stops) - 1), stop)
            opacity = {"stop_opacity": stop[2]} if len(stop) > 2 else {}
            yield tag("stop", offset=stop[0], stop_color=stop[1], **opacity)

    def down(self, *stops):
        """A gradient from a shape's top to its bottom."""
        return self._define("linearGradient", *self._stops(stops), x2=0, y2=1)

    def across(self, *stops):
        """A gradient from a shape's left to its right."""
        return self._define("linearGradient", *self._stops(stops))

    def radial(self, *stops, x=0.5, y=0.5, radius=0.5):
        return self._define("radialGradient", *self._stops(stops), cx=x, cy=y, r=radius)

    def glow(self, colour, strength=1.0):
        """A fill that fades softly from the middle of a circle to nothing at its edge."""
        falloff = ((0, 1), (0.25, 0.66), (0.5, 0.28), (0.75, 0.07), (1, 0))
        return self.radial(*((offset, colour, strength * share) for offset, share in falloff))

    def clipped(self, shape, *children):
        """The part of the children that lies inside `shape`."""
        return group(*children, clip_path=self._define("clipPath", shape))

    def document(self, *children):
        definitions = [markup for _, markup in self._definitions.values()]
        return tag(
            "svg",
            tag("defs", *definitions) if definitions else "",
            *children,
            xmlns="http://www.w3.org/2000/svg",
            width=self._box[2],
            height=self._box[3],
            viewBox=" ".join(map(number, self._box)),
        )


def picture(width, height, draw, top=None):
    """The SVG text of what `draw(canvas)` returns."""
    canvas = Canvas(width, height, top)
    return canvas.document(draw(canvas))
