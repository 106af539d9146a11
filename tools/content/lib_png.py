"""Placeholder pictures: PNG files written with zlib and struct: flat pictures labelled with a 5 x 7
font, and small RGBA pictures drawn from filled shapes (the item icons)."""

import hashlib
import math
import struct
import zlib

# 5 x 7 glyphs, one string of five characters per row ('#' lit). Lower-case letters draw as capitals.
_GLYPHS = {
    "0": [".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."],
    "1": ["..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "2": [".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"],
    "3": ["####.", "....#", "....#", ".###.", "....#", "....#", "####."],
    "4": ["...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."],
    "5": ["#####", "#....", "####.", "....#", "....#", "#...#", ".###."],
    "6": [".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."],
    "7": ["#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."],
    "8": [".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."],
    "9": [".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "B": ["####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."],
    "C": [".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."],
    "D": ["####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "G": [".###.", "#...#", "#....", "#.###", "#...#", "#...#", ".####"],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "I": [".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "M": ["#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"],
    "N": ["#...#", "#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "T": ["#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "V": ["#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "#.#.#", ".#.#."],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
    "_": [".....", ".....", ".....", ".....", ".....", ".....", "#####"],
    "-": [".....", ".....", ".....", "#####", ".....", ".....", "....."],
    "+": [".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."],
    ".": [".....", ".....", ".....", ".....", ".....", ".##..", ".##.."],
    "/": ["....#", "....#", "...#.", "..#..", ".#...", "#....", "#...."],
    " ": [".....", ".....", ".....", ".....", ".....", ".....", "....."],
    "?": [".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."],
}


def colour_of(name):
    """A stable, mid-bright background colour for a sprite name."""
    digest = hashlib.md5(name.encode("utf-8")).digest()
    return tuple(64 + digest[i] % 128 for i in range(3))


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def encode_png(width, height, pixels, channels=3):
    """pixels: bytearray of width * height * channels bytes (3 RGB, 4 RGBA), top row first."""
    raw = bytearray()
    stride = width * channels
    for y in range(height):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if channels == 4 else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b""))


def _lines(label, max_chars):
    text = label.upper()
    return [text[i:i + max_chars] for i in range(0, len(text), max_chars)][:3] or [""]


def labelled_png(width, height, label, background=None):
    """A flat picture in the label's colour with a dark frame and the label drawn in white."""
    bg = background or colour_of(label)
    pixels = bytearray(bytes(bg) * (width * height))
    dark = tuple(c // 3 for c in bg)
    for x in range(width):
        for y in (0, height - 1):
            pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(dark)
    for y in range(height):
        for x in (0, width - 1):
            pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = bytes(dark)
    scale = 2 if len(label) * 12 <= width - 4 else 1
    max_chars = max(1, (width - 4) // (6 * scale))
    lines = _lines(label, max_chars)
    line_height = 8 * scale
    top = max(2, (height - line_height * len(lines)) // 2)
    for row, line in enumerate(lines):
        left = max(2, (width - len(line) * 6 * scale) // 2)
        for index, char in enumerate(line):
            glyph = _GLYPHS.get(char, _GLYPHS["?"])
            for gy, bits in enumerate(glyph):
                for gx, bit in enumerate(bits):
                    if bit != "#":
                        continue
                    for sy in range(scale):
                        for sx in range(scale):
                            x = left + (index * 6 + gx) * scale + sx
                            y = top + row * line_height + gy * scale + sy
                            if 0 <= x < width and 0 <= y < height:
                                pixels[(y * width + x) * 3:(y * width + x) * 3 + 3] = b"\xff\xff\xff"
    return encode_png(width, height, pixels)


class Picture:
    """An RGBA picture, transparent at first, drawn with filled shapes in pixel coordinates (x to the
    right, y down). A pixel is inside a shape when its centre is."""

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(width * height * 4)

    def _put(self, x, y, colour):
        i = (y * self.width + x) * 4
        self.pixels[i:i + 4] = bytes(colour if len(colour) == 4 else (*colour, 255))

    def _fill(self, box, inside, colour):
        x0, y0, x1, y1 = box
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)) + 1)):
                if inside(x + 0.5, y + 0.5):
                    self._put(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour, radius=0):
        def inside(px, py):
            if not (x0 <= px <= x1 and y0 <= py <= y1):
                return False
            cx = min(max(px, x0 + radius), x1 - radius)
            cy = min(max(py, y0 + radius), y1 - radius)
            return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius
        self._fill((x0, y0, x1, y1), inside, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        self._fill((cx - rx, cy - ry, cx + rx, cy + ry),
                   lambda px, py: ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0, colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def ring(self, cx, cy, r_out, r_in, colour):
        self._fill((cx - r_out, cy - r_out, cx + r_out, cy + r_out),
                   lambda px, py: r_in * r_in <= (px - cx) ** 2 + (py - cy) ** 2 <= r_out * r_out, colour)

    def polygon(self, points, colour):
        xs, ys = [p[0] for p in points], [p[1] for p in points]

        def inside(px, py):
            hit = False
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                    hit = not hit
            return hit
        self._fill((min(xs), min(ys), max(xs), max(ys)), inside, colour)

    def line(self, x0, y0, x1, y1, width, colour):
        length = math.hypot(x1 - x0, y1 - y0) or 1.0
        nx, ny = -(y1 - y0) / length * width / 2, (x1 - x0) / length * width / 2
        self.polygon([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], colour)

    def star(self, cx, cy, r_out, r_in, points, colour, turn=-90.0):
        corners = []
        for k in range(points * 2):
            r = r_out if k % 2 == 0 else r_in
            a = math.radians(turn + k * 180.0 / points)
            corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        self.polygon(corners, colour)

    def regular(self, cx, cy, r, sides, colour, turn=-90.0):
        self.polygon([(cx + r * math.cos(math.radians(turn + k * 360.0 / sides)),
                       cy + r * math.sin(math.radians(turn + k * 360.0 / sides))) for k in range(sides)], colour)

    def outline(self, colour, width=2):
        """Colours the transparent pixels within width of a drawn one: a dark edge around the shapes."""
        w, h = self.width, self.height
        full = (1 << w) - 1
        rows = []
        for y in range(h):
            mask = 0
            for x in range(w):
                if self.pixels[(y * w + x) * 4 + 3]:
                    mask |= 1 << x
            rows.append(mask)
        wide = []
        for mask in rows:
            grown = mask
            for step in range(1, width + 1):
                grown |= (mask << step) | (mask >> step)
            wide.append(grown & full)
        for y in range(h):
            grown = 0
            for yy in range(max(0, y - width), min(h, y + width + 1)):
                grown |= wide[yy]
            edge = grown & ~rows[y]
            x = 0
            while edge:
                if edge & 1:
                    self._put(x, y, colour)
                edge >>= 1
                x += 1

    def text(self, x, y, label, colour, scale=1):
        """The label in the 5 x 7 font, its top left at (x, y)."""
        for index, char in enumerate(label.upper()):
            for gy, bits in enumerate(_GLYPHS.get(char, _GLYPHS["?"])):
                for gx, bit in enumerate(bits):
                    if bit == "#":
                        for sy in range(scale):
                            for sx in range(scale):
                                px, py = x + (index * 6 + gx) * scale + sx, y + gy * scale + sy
                                if 0 <= px < self.width and 0 <= py < self.height:
                                    self._put(px, py, colour)

    def corner_number(self, number, colour=(255, 255, 255), back=(20, 20, 28)):
        """A small number on a dark tag in the lower right corner."""
        label = str(number)
        w = len(label) * 6 + 3
        self.rect(self.width - w - 2, self.height - 12, self.width - 1, self.height - 1, back, radius=2)
        self.text(self.width - w, self.height - 10, label, colour)

    def png(self):
        return encode_png(self.width, self.height, self.pixels, channels=4)


# -- Item icons ------------------------------------------------------------------------------------
# Each kind of item has its own silhouette, so icons read apart at a glance; the colour tells the
# member of the kind (which currency a key opens, which element a trait is). Icons are drawn on a
# transparent ground with a dark edge, to sit on the quality frames below.

EDGE = (24, 20, 30, 255)
WHITE = (255, 255, 255)


def _shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3])


def _coin(p, c, variant):
    def one(cx, cy, r):
        p.circle(cx, cy, r, c)
        p.ring(cx, cy, r * 0.8, r * 0.62, _shade(c, 0.75))
        p.rect(cx - r * 0.12, cy - r * 0.4, cx + r * 0.12, cy + r * 0.4, _shade(c, 1.25), radius=2)
    if variant == "pile":
        one(34, 62, 24)
        one(66, 62, 24)
        one(50, 36, 26)
    else:
        one(50, 50, 38)


def _gem(p, c, variant):
    p.polygon([(30, 18), (70, 18), (88, 40), (50, 90), (12, 40)], c)
    p.polygon([(30, 18), (70, 18), (80, 34), (20, 34)], _shade(c, 1.35))
    p.polygon([(38, 40), (62, 40), (50, 76)], _shade(c, 0.8))


def _crystal(p, c, variant):
    p.polygon([(50, 6), (74, 30), (74, 70), (50, 94), (26, 70), (26, 30)], c)
    p.polygon([(50, 6), (74, 30), (50, 40), (26, 30)], _shade(c, 1.3))
    p.line(50, 40, 50, 94, 4, _shade(c, 0.75))


def _star_point(p, c, variant):
    p.star(50, 52, 44, 19, 5, c)
    p.star(50, 52, 22, 10, 5, _shade(c, 1.3))


def _orb(p, c, variant):
    p.circle(50, 50, 38, c)
    p.star(50, 50, 24, 10, 4, _shade(c, 1.4), turn=-90)


def _hexagon(p, c, variant):
    p.regular(50, 50, 40, 6, c, turn=0)
    p.regular(50, 50, 22, 6, _shade(c, 1.35), turn=0)


def _key(p, c, variant):
    p.ring(34, 34, 22, 10, c)
    p.line(48, 48, 86, 86, 12, c)
    p.rect(66, 70, 76, 92, c)
    p.rect(78, 60, 92, 70, c)


def _flame(p, c, variant):
    p.polygon([(50, 6), (78, 50), (80, 70), (66, 90), (34, 90), (20, 70), (24, 46), (38, 56)], c)
    p.polygon([(50, 46), (64, 70), (58, 86), (42, 86), (36, 70)], _shade(c, 1.5))


def _no_ads(p, c, variant):
    p.ring(50, 50, 42, 32, c)
    p.text(32, 40, "AD", WHITE, scale=3)
    p.line(22, 22, 78, 78, 10, c)


def _lock(p, c, variant):
    p.ring(50, 38, 26, 15, _shade(c, 0.8))
    p.rect(16, 44, 84, 92, c, radius=8)
    p.circle(50, 62, 8, EDGE)
    p.rect(46, 64, 54, 80, EDGE)


def _stone(p, c, variant):
    p.polygon([(28, 18), (66, 12), (90, 40), (82, 80), (44, 90), (12, 70), (10, 38)], c)
    p.line(28, 18, 44, 50, 3, _shade(c, 0.7))
    p.line(44, 50, 82, 80, 3, _shade(c, 0.7))
    p.line(44, 50, 12, 70, 3, _shade(c, 0.7))


def _hoe(p, c, variant):
    p.line(22, 90, 64, 26, 10, (150, 96, 44))
    p.polygon([(44, 12), (92, 22), (88, 42), (58, 34)], c)


def _drill(p, c, variant):
    p.polygon([(26, 22), (74, 22), (50, 94)], c)
    for y in (40, 58, 76):
        p.line(30 + (y - 22) * 0.33, y, 70 - (y - 22) * 0.33, y - 8, 4, _shade(c, 0.7))
    p.rect(22, 8, 78, 26, (230, 190, 50), radius=4)


def _bomb(p, c, variant):
    p.circle(44, 58, 34, c)
    p.circle(34, 46, 8, _shade(c, 2.5))
    p.rect(54, 18, 70, 32, (120, 120, 130), radius=3)
    p.line(62, 20, 80, 10, 4, (150, 96, 44))
    p.star(84, 10, 12, 5, 6, (255, 220, 60))


def _mystery(p, c, variant):
    p.rect(12, 12, 88, 88, c, radius=14)
    p.text(35, 22, "?", WHITE, scale=8)


def _chest(p, c, variant):
    band = variant or (235, 195, 60)
    p.rect(12, 44, 88, 88, c, radius=6)
    p.rect(10, 22, 90, 48, _shade(c, 1.25), radius=10)
    p.rect(44, 22, 56, 88, band)
    p.rect(12, 44, 88, 50, band)
    p.rect(40, 40, 60, 58, (250, 225, 110), radius=3)


def _sword(p, c, variant):
    tip = {1: 30, 2: 18, 3: 6}.get(variant, 18)
    width = 5 if variant != 3 else 8
    p.polygon([(50 - width, tip + 10), (50, tip), (50 + width, tip + 10), (50 + width, 66), (50 - width, 66)], c)
    p.line(50, tip + 10, 50, 64, 2, _shade(c, 1.3))
    p.rect(28, 64, 72, 72, (220, 180, 60), radius=3)
    p.rect(46, 72, 54, 88, (130, 80, 40))
    p.circle(50, 91, 6, (220, 180, 60))


def _armour(p, c, variant):
    p.polygon([(18, 24), (38, 14), (50, 24), (62, 14), (82, 24), (88, 48), (76, 52), (76, 90), (24, 90), (24, 52),
               (12, 48)], c)
    p.polygon([(38, 14), (50, 24), (62, 14), (58, 36), (42, 36)], _shade(c, 0.7))
    for step in range(variant):
        p.line(30, 56 + step * 11, 70, 56 + step * 11, 3, _shade(c, 1.3))


def _skill(p, c, variant):
    p.circle(50, 50, 42, c)
    p.polygon([(58, 10), (28, 56), (48, 56), (40, 92), (74, 42), (54, 42)], (255, 226, 80))


def _partner(p, c, variant):
    p.polygon([(18, 14), (40, 34), (22, 46)], c)
    p.polygon([(82, 14), (60, 34), (78, 46)], c)
    p.circle(50, 58, 34, c)
    p.circle(38, 52, 7, WHITE)
    p.circle(62, 52, 7, WHITE)
    p.circle(38, 53, 3, EDGE)
    p.circle(62, 53, 3, EDGE)
    p.ellipse(50, 72, 10, 6, _shade(c, 0.6))


def _hero(p, c, variant):
    p.ellipse(50, 92, 38, 32, c)
    p.circle(50, 34, 20, (240, 200, 160))
    p.polygon([(28, 30), (50, 8), (72, 30), (66, 22), (34, 22)], _shade(c, 0.8))


def _relic(p, c, variant):
    shape = variant % 4
    if shape == 0:  # tablet
        p.rect(22, 10, 78, 90, c, radius=18)
        for y in (34, 50, 66):
            p.line(34, y, 66, y, 4, _shade(c, 0.65))
    elif shape == 1:  # sceptre
        p.line(50, 30, 50, 92, 10, _shade(c, 0.8))
        p.circle(50, 24, 17, c)
        p.circle(50, 24, 7, _shade(c, 1.5))
    elif shape == 2:  # crown
        p.polygon([(12, 34), (32, 54), (50, 20), (68, 54), (88, 34), (80, 78), (20, 78)], c)
        p.rect(20, 78, 80, 88, _shade(c, 0.8))
    else:  # chalice
        p.polygon([(18, 14), (82, 14), (70, 48), (30, 48)], c)
        p.rect(45, 48, 55, 76, c)
        p.rect(28, 76, 72, 88, c, radius=4)


def _banner(p, c, variant):
    p.line(18, 8, 18, 94, 6, (150, 96, 44))
    p.polygon([(21, 12), (88, 12), (74, 36), (88, 60), (21, 60)], c)


def _element(p, c, variant):
    p.polygon([(50, 6), (76, 54), (24, 54)], c)
    p.circle(50, 62, 28, c)
    p.circle(42, 58, 8, _shade(c, 1.5))


def _grade(p, c, variant):
    p.regular(50, 50, 44, 6, c)
    label = str(variant)
    scale = 6 if len(label) == 1 else 4
    p.text(50 - len(label) * 3 * scale + scale // 2, 50 - 7 * scale // 2, label, WHITE, scale=scale)


def _attribute(p, c, variant):
    if variant == "fight":
        p.polygon([(14, 14), (86, 14), (86, 52), (50, 92), (14, 52)], c)
    else:
        p.circle(50, 50, 42, c)
    p.polygon([(50, 18), (74, 46), (60, 46), (60, 74), (40, 74), (40, 46), (26, 46)], WHITE)


def _talent(p, c, variant):
    p.circle(50, 50, 44, _shade(c, 0.55))
    p.star(50, 50, 38, 18, 6, c)


def _research(p, c, variant):
    p.star(50, 50, 44, 34, 10, c, turn=0)
    p.circle(50, 50, 33, c)
    p.circle(50, 50, 14, _shade(c, 0.5))


def _monster(p, c, variant):
    p.polygon([(18, 32), (24, 4), (40, 26)], (230, 230, 210))
    p.polygon([(82, 32), (76, 4), (60, 26)], (230, 230, 210))
    p.circle(50, 56, 38, c)
    p.polygon([(28, 44), (44, 50), (28, 56)], (255, 60, 40))
    p.polygon([(72, 44), (56, 50), (72, 56)], (255, 60, 40))
    p.polygon([(32, 72), (68, 72), (62, 82), (38, 82)], EDGE)


def _effect(p, c, variant):
    p.star(50, 50, 46, 20, 8, c)
    p.star(50, 50, 24, 10, 8, _shade(c, 1.4), turn=-67.5)


def _gate(p, c, variant):
    p.rect(14, 30, 86, 92, c, radius=4)
    p.ellipse(50, 34, 36, 26, c)
    p.rect(34, 48, 66, 92, EDGE, radius=2)
    p.ellipse(50, 50, 16, 14, EDGE)


def _scene(p, c, variant):
    p.rect(4, 4, 96, 96, _shade(c, 1.3), radius=8)
    p.polygon([(4, 70), (30, 34), (52, 62), (72, 40), (96, 66), (96, 96), (4, 96)], _shade(c, 0.6))
    p.circle(76, 24, 10, (255, 230, 120))


def _gift(p, c, variant):
    p.rect(14, 40, 86, 90, c, radius=4)
    p.rect(10, 28, 90, 44, _shade(c, 1.2), radius=4)
    p.rect(44, 28, 56, 90, (255, 230, 110))
    p.ellipse(36, 20, 14, 9, (255, 230, 110))
    p.ellipse(64, 20, 14, 9, (255, 230, 110))


def _speckles(count):
    """Points spread over the block's face on a jittered grid (the same on every run)."""
    out = []
    for k in range(count):
        col, row = k % 4, k // 4
        jx, jy = (k * 37) % 13 - 6, (k * 53) % 11 - 5
        out.append((22 + col * 18 + jx + (row % 2) * 6, 26 + row * 17 + jy))
    return out


def _cube(p, c, variant):
    """A block of the mine seen from the front: a square face with a lighter top edge and a darker
    lower one. Dirt is speckled with pebbles, stone is cut by facets, ore shows its gems in stone."""
    look = variant or "dirt"
    ground = (128, 124, 120) if look == "ore" else c
    p.rect(6, 6, 94, 94, _shade(ground, 0.62), radius=10)
    p.rect(6, 6, 94, 86, ground, radius=10)
    p.rect(10, 8, 90, 16, _shade(ground, 1.25), radius=5)
    if look == "dirt":
        for k, (x, y) in enumerate(_speckles(14)):
            p.circle(x, y, 2.5 + k % 3, _shade(c, 0.72 if k % 2 else 1.22))
        p.rect(10, 80, 90, 88, _shade(c, 0.8), radius=3)
    elif look == "stone":
        for (ax, ay), (bx, by) in (((10, 48), (44, 40)), ((44, 40), (60, 16)), ((44, 40), (52, 70)),
                                   ((52, 70), (90, 62)), ((52, 70), (34, 88)), ((60, 16), (90, 30))):
            p.line(ax, ay, bx, by, 3, _shade(c, 0.6))
        p.polygon([(16, 22), (40, 20), (36, 34), (16, 40)], _shade(c, 1.15))
        p.polygon([(60, 74), (86, 68), (84, 84), (62, 84)], _shade(c, 0.85))
    else:
        for k, (x, y) in enumerate([(30, 34), (66, 28), (50, 58), (24, 70), (74, 66)]):
            r = 11 if k == 2 else 8
            p.regular(x, y, r + 2, 6, _shade(c, 0.5), turn=0.0)
            p.regular(x, y, r, 6, c, turn=0.0)
            p.regular(x - 2, y - 2, r * 0.45, 6, _shade(c, 1.5), turn=0.0)


_BLOCKS = {}


def _ore_block(c, wide):
    """A whole special block, wide blocks across and two high: one slab of stone with a vein of its
    ore running through it and a large gem in the middle. Drawn once per look."""
    key = (c, wide)
    if key not in _BLOCKS:
        w, h = wide * 100, 200
        big = Picture(w, h)
        stone = (128, 124, 120)
        big.rect(6, 6, w - 7, h - 7, _shade(stone, 0.62), radius=14)
        big.rect(6, 6, w - 7, h - 15, stone, radius=14)
        big.rect(10, 8, w - 11, 18, _shade(stone, 1.25), radius=5)
        count = wide * 3
        for k in range(count):
            x = 34 + k * (w - 68) / max(1, count - 1)
            y = 100 + 46 * math.sin(k * 1.7)
            r = 14 + 6 * (k % 2)
            big.regular(x, y, r + 3, 6, _shade(c, 0.5), turn=0.0)
            big.regular(x, y, r, 6, c, turn=0.0)
            big.regular(x - 3, y - 3, r * 0.45, 6, _shade(c, 1.5), turn=0.0)
        big.regular(w / 2, 100, 44, 6, _shade(c, 0.45), turn=0.0)
        big.regular(w / 2, 100, 39, 6, c, turn=0.0)
        big.regular(w / 2 - 8, 92, 16, 6, _shade(c, 1.5), turn=0.0)
        _BLOCKS[key] = big
    return _BLOCKS[key]


def _cube_piece(p, c, variant):
    """One piece of a special block: the pieces are numbered row by row from the upper left of a
    block two pieces high, and together they show the whole block."""
    pieces, index = variant
    wide = max(1, pieces // 2)
    big = _ore_block(c, wide)
    left, top = (index % wide) * 100, (index // wide) * 100
    for y in range(p.height):
        for x in range(p.width):
            i = ((top + y * 100 // p.height) * big.width + left + x * 100 // p.width) * 4
            if big.pixels[i + 3]:
                p._put(x, y, tuple(big.pixels[i:i + 4]))


def _unknown(p, c, variant):
    p.circle(50, 50, 40, c)
    p.text(35, 22, "?", WHITE, scale=8)


ICON_SHAPES = {
    "coin": _coin, "gem": _gem, "crystal": _crystal, "talent_point": _star_point, "relic_point": _orb,
    "trait_point": _hexagon, "key": _key, "activity": _flame, "no_ads": _no_ads, "lock": _lock, "stone": _stone, "hoe": _hoe,
    "drill": _drill, "bomb": _bomb, "random_equipment": _mystery, "chest": _chest, "weapon": _sword,
    "armour": _armour, "skill": _skill, "partner": _partner, "hero": _hero, "relic": _relic, "relic_race": _banner,
    "element": _element, "grade": _grade, "attribute": _attribute, "talent": _talent, "research": _research,
    "monster": _monster, "effect": _effect, "dungeon": _gate, "scene": _scene, "gift": _gift, "cube": _cube,
    "cube_piece": _cube_piece, "unknown": _unknown,
}


def icon_png(kind, colour, variant=None, corner=None, size=100):
    """The icon of an item kind: its silhouette in colour with a dark edge, and an optional small
    number in the lower right corner (to tell apart the members of a kind that share a look)."""
    p = Picture(size, size)
    ICON_SHAPES[kind](p, tuple(colour[:3]), variant)
    p.outline(EDGE, 2)
    if corner is not None:
        p.corner_number(corner)
    return p.png()


def quality_frame_png(colour, filled, size=100):
    """The frame an item icon sits on: the quality's colour as a thick border around a dark ground,
    or (filled, the "2" sprites) as a ground shading from light at the top to dark at the bottom."""
    p = Picture(size, size)
    c = tuple(colour[:3])
    if filled:
        for y in range(size):
            shade = _shade(c, 1.15 - 0.55 * y / (size - 1))
            p.rect(2, y, size - 3, y + 1, shade)
        p.outline(_shade(c, 0.45), 2)
        p.rect(0, 0, size - 1, 3, _shade(c, 1.4))
    else:
        p.rect(0, 0, size - 1, size - 1, c, radius=14)
        p.rect(8, 8, size - 9, size - 9, (30, 32, 44), radius=8)
        p.rect(8, 8, size - 9, 30, _shade(c, 0.35), radius=8)
    return p.png()
