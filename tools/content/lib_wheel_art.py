"""The lucky wheel's pictures: the disc of prize segments in its rim, and the pointer above it.

Segment i of n covers the angles from i * 360 / n to (i + 1) * 360 / n, measured clockwise from
the top of the picture: the wheel's screen places prize i in the middle of that span and turns
the disc so that the prize it pays stops under the pointer. Every segment has its own colour,
dark enough for the white counts on it, so a segment reads apart from its neighbours.
"""

import math

from lib_png import Picture

# Segment colours, in turn round the wheel (a wheel of more segments starts again).
SEGMENT_COLOURS = [
    (192, 57, 43), (41, 108, 176), (39, 140, 84), (132, 62, 160),
    (206, 98, 24), (22, 128, 118), (168, 50, 110), (58, 74, 150),
]
RIM = (224, 168, 58)
RIM_DARK = (122, 78, 20)
BULB = (255, 244, 196)
DIVIDER = (250, 236, 200)
HUB = (238, 190, 76)
POINTER = (226, 60, 52)

# Radii as parts of the picture's half size.
RIM_INNER = 0.90
HUB_RADIUS = 0.13


def segment_colour(index, count):
    """The colour of segment index of count; neighbours (also the last and the first) differ."""
    colours = SEGMENT_COLOURS
    colour = colours[index % len(colours)]
    if count % len(colours) == 1 and index == count - 1:
        colour = colours[(index + 1) % len(colours)]
    return colour


def segment_at(angle, count):
    """The segment under a clockwise angle from the top (degrees)."""
    return int((angle % 360.0) / (360.0 / count)) % count


def _mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def wheel(size, count):
    """The disc of count segments in its rim, square, transparent outside the rim."""
    if count < 1:
        raise ValueError("a wheel needs a segment")
    p = Picture(size, size)
    half = size / 2.0
    rim_in = half * RIM_INNER
    hub = half * HUB_RADIUS
    step = 360.0 / count
    bulbs = []
    for k in range(count * 2):
        a = math.radians(k * step / 2.0)
        r = (rim_in + half) / 2.0
        bulbs.append((half + r * math.sin(a), half - r * math.cos(a)))
    bulb_r = max(2.0, (half - rim_in) * 0.28)
    divider = max(1.0, size / 256.0)
    for y in range(size):
        for x in range(size):
            dx, dy = x + 0.5 - half, y + 0.5 - half
            d = math.hypot(dx, dy)
            edge = half - d
            if edge <= -0.5:
                continue
            alpha = 255 if edge >= 0.5 else int(round((edge + 0.5) * 255))
            if d >= rim_in:
                # The rim: a dark line at both edges, lit bulbs round it.
                colour = RIM_DARK if (edge < 2.0 or d < rim_in + 2.0) else RIM
                for bx, by in bulbs:
                    if (x + 0.5 - bx) ** 2 + (y + 0.5 - by) ** 2 <= bulb_r * bulb_r:
                        colour = BULB
                        break
            elif d <= hub:
                colour = RIM_DARK if d > hub - 2.0 else _mix(HUB, (255, 255, 255), 0.3 * (1.0 - d / hub))
            else:
                angle = math.degrees(math.atan2(dx, -dy)) % 360.0
                index = segment_at(angle, count)
                into = angle - index * step
                # A light line along each border, as wide in pixels near the hub as at the rim.
                off = min(into, step - into)
                if math.radians(off) * d < divider:
                    colour = DIVIDER
                else:
                    # Lighter towards the rim, as if lit from the middle.
                    colour = _mix(segment_colour(index, count), (255, 255, 255), 0.12 * d / rim_in)
            p._put(x, y, (*colour, alpha))
    return p


def pointer(width, height):
    """The pointer over the wheel's top: a red tip pointing down from a round head."""
    p = Picture(width, height)
    w, h = float(width), float(height)
    head = w * 0.36
    p.polygon([(w * 0.14, h * 0.38), (w * 0.86, h * 0.38), (w * 0.5, h * 0.97)], (*POINTER, 255))
    p.circle(w * 0.5, head + 2, head, (*POINTER, 255))
    p.circle(w * 0.5, head + 2, head * 0.42, (*BULB, 255))
    p.outline((*RIM_DARK, 255), 2)
    return p
