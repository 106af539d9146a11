"""Painters of the UI skin's pictures: nine-slice boxes (panels, rows, buttons, tabs, bars, frames),
signs (arrow, hand) and the guide bubble.

A neutral picture is white in its middle and shaded only near its edge, so a template's colour
tints it to exactly that colour where the part's middle stands; a baked picture carries its own
colour (for buttons the code tints white to show them available).
"""

import math

from lib_png import Picture


def _rounded_inside(px, py, w, h, radius, square_bottom=False):
    """Distance of a pixel centre inside a rounded rectangle filling the picture (negative outside)."""
    r = radius
    cx = min(max(px, r), w - r)
    cy = min(max(py, r), (h if square_bottom else h - r))
    if square_bottom and py > h - r:
        cy = py
    corner = math.hypot(px - cx, py - cy)
    edge = min(px, py, w - px, h - py)
    if corner > 0.0:
        return min(r - corner, edge)
    return edge


def _mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def box(w, h, radius, edge=2.0, edge_shade=70, bottom=0, bottom_shade=200, groove=None, colour=None, gloss=0,
        square_bottom=False):
    """A rounded box: a dark edge line, an optional groove (offset, width, shade) inside it, a
    darker band along the bottom and, for a baked colour, a lighter band along the top. Shades
    are 0..255 of white; colour multiplies all of it (None keeps it neutral)."""
    p = Picture(w, h)
    tint = colour or (255, 255, 255)
    for y in range(h):
        for x in range(w):
            d = _rounded_inside(x + 0.5, y + 0.5, w, h, radius, square_bottom)
            if d <= -0.5:
                continue
            alpha = 255 if d >= 0.5 else int(round((d + 0.5) * 255))
            if d < edge:
                shade = (edge_shade,) * 3
            elif groove and groove[0] <= d < groove[0] + groove[1]:
                shade = (groove[2],) * 3
            elif bottom and y >= h - edge - bottom:
                shade = (bottom_shade,) * 3
            else:
                shade = (255, 255, 255)
            c = tuple(shade[i] * tint[i] // 255 for i in range(3))
            if gloss and d >= edge and y < edge + gloss:
                c = _mix(c, (255, 255, 255), 0.28)
            p._put(x, y, (*c, alpha))
    return p


def disc(size, edge=2.0, edge_shade=70):
    """A round dot, white inside a dark ring."""
    p = Picture(size, size)
    r = size / 2.0
    for y in range(size):
        for x in range(size):
            d = r - math.hypot(x + 0.5 - r, y + 0.5 - r)
            if d <= -0.5:
                continue
            alpha = 255 if d >= 0.5 else int(round((d + 0.5) * 255))
            shade = edge_shade if d < edge else 255
            p._put(x, y, (shade, shade, shade, alpha))
    return p


def arrow(size):
    """A chevron pointing right, white with a dark edge: the views turn it for the other ways."""
    p = Picture(size, size)
    s = size
    points = [(s * 0.30, s * 0.14), (s * 0.80, s * 0.50), (s * 0.30, s * 0.86), (s * 0.22, s * 0.72),
              (s * 0.56, s * 0.50), (s * 0.22, s * 0.28)]
    p.polygon(points, (255, 255, 255, 255))
    p.outline((40, 40, 48, 255), 2)
    return p


def hand(size):
    """The guide's pointing hand: a finger up from a fist, white with a dark edge."""
    p = Picture(size, size)
    s = size / 96.0
    white = (255, 255, 255, 255)
    p.rect(38 * s, 8 * s, 56 * s, 58 * s, white, radius=9 * s)       # the finger
    p.rect(24 * s, 44 * s, 76 * s, 84 * s, white, radius=14 * s)     # the fist
    p.rect(14 * s, 50 * s, 30 * s, 74 * s, white, radius=8 * s)      # the thumb
    p.rect(58 * s, 38 * s, 72 * s, 60 * s, white, radius=6 * s)      # the knuckles
    p.outline((40, 40, 48, 255), max(2, int(3 * s)))
    p.line(58 * s, 60 * s, 72 * s, 60 * s, 2 * s, (150, 150, 160, 255))
    return p


def bubble(size):
    """The guide's speech bubble (nine-sliced): white, a dark edge and a soft groove."""
    return box(size, size, size * 0.3, edge=2.5, edge_shade=60, groove=(5, 2, 225))


def hex_rgb(text):
    """(r, g, b) of "#RRGGBB" or "#RRGGBBAA"."""
    return tuple(int(text[1 + 2 * i:3 + 2 * i], 16) for i in range(3))


def strip(w, h, top=2, top_shade=90, bottom=4, bottom_shade=150):
    """A screen-wide bar (nine-sliced across its height only): white, a dark line along its top
    and a darker band along its bottom (either may be 0 high)."""
    p = Picture(w, h)
    for y in range(h):
        shade = top_shade if y < top else bottom_shade if y >= h - bottom else 255
        for x in range(w):
            p._put(x, y, (shade, shade, shade, 255))
    return p


def up_arrow(size):
    """A block arrow pointing up (an upgrade is ready), white with a dark edge."""
    p = Picture(size, size)
    s = size
    points = [(s * 0.50, s * 0.06), (s * 0.92, s * 0.50), (s * 0.66, s * 0.50), (s * 0.66, s * 0.94),
              (s * 0.34, s * 0.94), (s * 0.34, s * 0.50), (s * 0.08, s * 0.50)]
    p.polygon(points, (255, 255, 255, 255))
    p.outline((40, 40, 48, 255), 2)
    return p


def pointer(w, h):
    """A wheel's pointer: a tab pointing down, white with a dark edge."""
    p = Picture(w, h)
    points = [(w * 0.10, h * 0.04), (w * 0.90, h * 0.04), (w * 0.90, h * 0.58), (w * 0.50, h * 0.96),
              (w * 0.10, h * 0.58)]
    p.polygon(points, (255, 255, 255, 255))
    p.outline((40, 40, 48, 255), 2)
    return p
