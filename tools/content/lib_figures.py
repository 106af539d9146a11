"""Drawn figures: the parts of heroes, partners, monsters and bosses, effect shapes and UI pieces,
packed one sheet per skeleton, and the textured skeletons that pose and animate them.

Heroes and partners face +x; monsters and projectiles face -x, as the battle expects: it shows a
monster as drawn and mirrors a projectile flying right. Sizes are world units (100 px); parts are painted at
PAINT pixels per unit and stretched onto their attachment boxes. Everything is deterministic:
the same inputs give the same bytes.
"""

import math

from lib_png import Picture, encode_png

PAINT = 80  # pixels per unit the parts are painted at
EVENTS = ["Logic", "hit", "Fly", "Show", "Audio_1010000_Event"]
EDGE = (28, 22, 34, 255)
WHITE = (255, 255, 255)
GOLD = (246, 200, 70)


def shade(colour, factor):
    return tuple(max(0, min(255, int(c * factor))) for c in colour[:3])


def mix(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def hexa(colour, alpha=255):
    return "#%02X%02X%02X%02X" % (colour[0], colour[1], colour[2], alpha)


def rnd(v):
    return round(v, 3)


# -- Sheets ------------------------------------------------------------------------------------------


def pack(parts, pad=2):
    """parts: list of (name, Picture). Lays them side by side in one RGBA sheet, each centred
    between the sheet's top and bottom, so its rectangle reads the same measured from either
    edge; returns (png bytes, {name: [x, y, w, h]})."""
    height = max(p.height for _, p in parts) + 2 * pad
    width = sum(p.width + pad for _, p in parts) + pad
    sheet = bytearray(width * height * 4)
    rects, x = {}, pad
    for name, pic in parts:
        h = pic.height + (height - pic.height) % 2  # an odd gap gets one clear row below
        y = (height - h) // 2
        rects[name] = [x, y, pic.width, h]
        for row in range(pic.height):
            at = ((y + row) * width + x) * 4
            sheet[at:at + pic.width * 4] = pic.pixels[row * pic.width * 4:(row + 1) * pic.width * 4]
        x += pic.width + pad
    return encode_png(width, height, sheet, channels=4), rects


def canvas(w, h):
    return Picture(max(4, int(round(w * PAINT))), max(4, int(round(h * PAINT))))


def soft_disc(p, cx, cy, r, colour, inner=0.0, power=1.5):
    """A glow: alpha falling from the centre (or from the ring at inner * r) to nothing at r."""
    x0, x1 = max(0, int(cx - r)), min(p.width, int(cx + r) + 1)
    y0, y1 = max(0, int(cy - r)), min(p.height, int(cy + r) + 1)
    for y in range(y0, y1):
        for x in range(x0, x1):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) / r
            if d >= 1.0:
                continue
            k = (1.0 - abs(d - inner) / (1.0 - inner if d > inner else max(inner, 1e-3))) if inner else 1.0 - d
            if k <= 0:
                continue
            a = int(255 * min(1.0, k) ** power * (colour[3] / 255 if len(colour) > 3 else 1.0))
            i = (y * p.width + x) * 4
            old = p.pixels[i + 3]
            if a > old:
                p.pixels[i:i + 4] = bytes((colour[0], colour[1], colour[2], a))


# -- Figure parts ----------------------------------------------------------------------------------

def _eye(p, x, y, r, white=WHITE, pupil=EDGE):
    p.circle(x, y, r, white)
    p.circle(x + r * 0.35, y, r * 0.5, pupil)


def paint_torso(look, w, h):
    p = canvas(w, h)
    W, H = p.width, p.height
    c, d, l = look["main"], shade(look["main"], 0.65), shade(look["main"], 1.3)
    kind, v = look["kind"], look["variant"]
    if kind == "hero":
        p.rect(W * 0.08, H * 0.05, W * 0.92, H * 0.98, c, radius=W * 0.18)
        p.rect(W * 0.08, H * 0.62, W * 0.92, H * 0.74, look["trim"])
        p.rect(W * 0.42, H * 0.6, W * 0.58, H * 0.76, GOLD, radius=2)
        p.polygon([(W * 0.3, H * 0.05), (W * 0.5, H * 0.3), (W * 0.7, H * 0.05)], look["skin"])
        p.circle(W * 0.62, H * 0.4, W * 0.1, l)
    elif kind == "partner":
        p.ellipse(W * 0.5, H * 0.55, W * 0.46, H * 0.45, c)
        p.ellipse(W * 0.58, H * 0.6, W * 0.26, H * 0.3, look.get("belly", shade(c, 1.45)))
    else:
        a = v % 8
        if a in (1, 5):  # blob or rock: a wide round trunk
            p.ellipse(W * 0.5, H * 0.55, W * 0.49, H * 0.46, c)
            if a == 5:
                for k in range(3):
                    p.line(W * (0.2 + 0.25 * k), H * 0.3, W * (0.3 + 0.2 * k), H * 0.7, 3, d)
        elif a == 2:  # bones: ribs on a dark trunk
            p.rect(W * 0.2, H * 0.05, W * 0.8, H * 0.95, shade(c, 0.4), radius=W * 0.15)
            for k in range(4):
                p.rect(W * 0.18, H * (0.15 + 0.19 * k), W * 0.82, H * (0.23 + 0.19 * k), (226, 222, 204), radius=3)
            p.rect(W * 0.45, H * 0.05, W * 0.55, H * 0.95, (226, 222, 204))
        elif a == 6:  # fur: a jagged trunk
            pts = []
            for k in range(13):
                t = k / 12.0
                pts.append((W * (0.12 if k % 2 else 0.02) + 0, H * (0.05 + 0.9 * t)))
            pts += [(W * (0.88 if k % 2 else 0.98), H * (0.95 - 0.9 * k / 12.0)) for k in range(13)]
            p.polygon(pts, c)
            p.ellipse(W * 0.6, H * 0.55, W * 0.25, H * 0.3, l)
        elif a == 7:  # robe
            p.polygon([(W * 0.25, H * 0.02), (W * 0.75, H * 0.02), (W * 0.98, H * 0.98), (W * 0.02, H * 0.98)], c)
            p.line(W * 0.5, H * 0.05, W * 0.5, H * 0.95, 4, look["trim"])
        else:  # a vest over a trunk
            p.rect(W * 0.1, H * 0.05, W * 0.9, H * 0.95, c, radius=W * 0.2)
            p.polygon([(W * 0.1, H * 0.1), (W * 0.45, H * 0.1), (W * 0.35, H * 0.9), (W * 0.1, H * 0.9)], look["trim"])
            p.rect(W * 0.1, H * 0.72, W * 0.9, H * 0.8, d)
    if look["boss"]:
        for side in (0.02, 0.98):
            p.polygon([(W * side, H * 0.02), (W * (0.5 + (side - 0.5) * 0.4), H * 0.3),
                       (W * side, H * 0.42)], GOLD)
        p.regular(W * 0.5, H * 0.45, W * 0.13, 4, look["glow"])
        p.rect(W * 0.05, H * 0.86, W * 0.95, H * 0.96, GOLD)
    p.outline(EDGE, 2)
    return p


def paint_head(look, w, h):
    p = canvas(w, h)
    W, H = p.width, p.height
    c, kind, v = look["main"], look["kind"], look["variant"]
    if kind == "hero":
        p.circle(W * 0.5, H * 0.55, W * 0.34, look["skin"])
        style = v % 3
        hair = look["hair"]
        if style == 0:  # helmet with a plume
            p.polygon([(W * 0.14, H * 0.55), (W * 0.2, H * 0.2), (W * 0.5, H * 0.1), (W * 0.8, H * 0.2),
                       (W * 0.86, H * 0.45), (W * 0.55, H * 0.42), (W * 0.4, H * 0.62), (W * 0.14, H * 0.7)], shade(c, 0.85))
            p.ellipse(W * 0.3, H * 0.1, W * 0.2, H * 0.08, look["trim"])
        elif style == 1:  # pointed hat
            p.polygon([(W * 0.05, H * 0.36), (W * 0.95, H * 0.36), (W * 0.62, H * 0.26), (W * 0.32, H * 0.0),
                       (W * 0.38, H * 0.26)], shade(c, 0.8))
            p.rect(W * 0.12, H * 0.34, W * 0.5, H * 0.7, hair)
        else:  # hair and a headband
            p.ellipse(W * 0.42, H * 0.35, W * 0.36, H * 0.24, hair)
            p.rect(W * 0.1, H * 0.38, W * 0.35, H * 0.8, hair)
            p.rect(W * 0.15, H * 0.38, W * 0.86, H * 0.45, look["trim"])
        _eye(p, W * 0.7, H * 0.58, W * 0.06)
        p.rect(W * 0.62, H * 0.74, W * 0.78, H * 0.77, shade(look["skin"], 0.6))
    elif kind == "partner":
        ears = v % 4
        if ears == 0:  # pointed
            p.polygon([(W * 0.12, H * 0.45), (W * 0.2, H * 0.02), (W * 0.42, H * 0.3)], c)
            p.polygon([(W * 0.88, H * 0.45), (W * 0.8, H * 0.02), (W * 0.58, H * 0.3)], c)
        elif ears == 1:  # long
            p.ellipse(W * 0.34, H * 0.2, W * 0.08, H * 0.22, c)
            p.ellipse(W * 0.62, H * 0.2, W * 0.08, H * 0.22, c)
        elif ears == 2:  # round
            p.circle(W * 0.22, H * 0.3, W * 0.13, c)
            p.circle(W * 0.78, H * 0.3, W * 0.13, c)
        else:  # a leaf on top
            p.ellipse(W * 0.6, H * 0.14, W * 0.16, H * 0.08, (90, 200, 90))
            p.line(W * 0.5, H * 0.3, W * 0.55, H * 0.12, 3, (60, 130, 50))
        p.ellipse(W * 0.5, H * 0.58, W * 0.42, H * 0.38, c)
        _eye(p, W * 0.5, H * 0.55, W * 0.09)
        _eye(p, W * 0.74, H * 0.55, W * 0.08)
        p.ellipse(W * 0.8, H * 0.72, W * 0.08, H * 0.05, shade(c, 0.55))
    else:
        a = v % 8
        eye = look["glow"] if look["boss"] else (255, 70, 40)
        if a == 2:  # skull
            p.circle(W * 0.5, H * 0.5, W * 0.36, (232, 228, 210))
            p.rect(W * 0.45, H * 0.7, W * 0.85, H * 0.9, (232, 228, 210), radius=3)
            p.circle(W * 0.66, H * 0.5, W * 0.09, EDGE)
            p.circle(W * 0.66, H * 0.5, W * 0.04, eye)
        elif a == 5:  # rock
            p.regular(W * 0.5, H * 0.55, W * 0.4, 6, c, turn=15)
            p.rect(W * 0.5, H * 0.45, W * 0.8, H * 0.52, eye)
        elif a == 1:  # one big eye
            p.ellipse(W * 0.5, H * 0.6, W * 0.44, H * 0.36, c)
            p.circle(W * 0.6, H * 0.55, W * 0.17, WHITE)
            p.circle(W * 0.66, H * 0.55, W * 0.08, eye)
        elif a == 7:  # hood with a shadowed face
            p.polygon([(W * 0.1, H * 0.95), (W * 0.2, H * 0.3), (W * 0.5, H * 0.04), (W * 0.85, H * 0.35),
                       (W * 0.92, H * 0.95)], shade(c, 0.8))
            p.ellipse(W * 0.6, H * 0.62, W * 0.24, H * 0.24, (24, 20, 30))
            p.circle(W * 0.6, H * 0.58, W * 0.05, eye)
            p.circle(W * 0.75, H * 0.58, W * 0.05, eye)
        else:
            if a in (0, 4):  # ears or horns
                p.polygon([(W * 0.2, H * 0.45), (W * (0.02 if a == 0 else 0.15), H * (0.2 if a == 0 else 0.0)),
                           (W * 0.4, H * 0.32)], c if a == 0 else (236, 230, 210))
                p.polygon([(W * 0.65, H * 0.35), (W * (0.92 if a == 0 else 0.8), H * (0.12 if a == 0 else 0.0)),
                           (W * 0.8, H * 0.45)], c if a == 0 else (236, 230, 210))
            if a == 6:  # snout and ears
                p.polygon([(W * 0.22, H * 0.35), (W * 0.3, H * 0.02), (W * 0.48, H * 0.3)], c)
                p.ellipse(W * 0.8, H * 0.66, W * 0.2, H * 0.14, shade(c, 1.2))
                p.circle(W * 0.96, H * 0.6, W * 0.04, EDGE)
            p.circle(W * 0.5, H * 0.56, W * 0.36, c)
            p.polygon([(W * 0.56, H * 0.46), (W * 0.76, H * 0.52), (W * 0.56, H * 0.56)], eye)
            if a == 3:  # tusks
                p.polygon([(W * 0.6, H * 0.78), (W * 0.66, H * 0.6), (W * 0.7, H * 0.8)], (240, 236, 220))
                p.polygon([(W * 0.78, H * 0.76), (W * 0.84, H * 0.6), (W * 0.86, H * 0.8)], (240, 236, 220))
            p.rect(W * 0.58, H * 0.74, W * 0.84, H * 0.78, EDGE)
        if look["boss"]:  # a crown with a gem
            p.polygon([(W * 0.16, H * 0.28), (W * 0.16, H * 0.02), (W * 0.32, H * 0.16), (W * 0.5, H * 0.0),
                       (W * 0.68, H * 0.16), (W * 0.84, H * 0.02), (W * 0.84, H * 0.28)], GOLD)
            p.circle(W * 0.5, H * 0.18, W * 0.06, look["glow"])
    p.outline(EDGE, 2)
    return p


def paint_limb(look, w, h, leg):
    p = canvas(w, h)
    W, H = p.width, p.height
    c = look["main"] if not leg else look["legs"]
    p.rect(W * 0.12, H * 0.02, W * 0.88, H * 0.9, c, radius=W * 0.35)
    if leg:
        p.rect(W * 0.05, H * 0.72, W * 0.98, H * 0.98, look["boots"], radius=W * 0.2)
    else:
        p.circle(W * 0.5, H * 0.86, W * 0.38, look["hand"])
    p.outline(EDGE, 2)
    return p


WEAPON_SIZES = {  # type: (width, length) in units at scale 1
    "sword": (0.26, 0.95), "axe": (0.5, 0.95), "staff": (0.3, 1.2), "bow": (0.45, 1.0), "spear": (0.24, 1.35),
    "hammer": (0.55, 1.0), "club": (0.32, 0.85), "claw": (0.4, 0.45), "wand": (0.25, 0.6), "orb": (0.4, 0.4),
}


def paint_weapon(kind, metal, wood, gem, w, h):
    """Drawn upright, the grip at the bottom."""
    p = canvas(w, h)
    W, H = p.width, p.height
    cx = W * 0.5
    if kind == "sword":
        p.polygon([(cx - W * 0.28, H * 0.72), (cx - W * 0.28, H * 0.12), (cx, H * 0.0), (cx + W * 0.28, H * 0.12),
                   (cx + W * 0.28, H * 0.72)], metal)
        p.line(cx, H * 0.1, cx, H * 0.7, 2, shade(metal, 1.25))
        p.rect(0, H * 0.72, W, H * 0.78, GOLD, radius=2)
        p.rect(cx - W * 0.16, H * 0.78, cx + W * 0.16, H * 0.98, wood)
    elif kind == "axe":
        p.rect(cx - W * 0.08, H * 0.05, cx + W * 0.08, H * 0.98, wood)
        p.polygon([(cx, H * 0.08), (W * 0.98, H * 0.0), (W * 0.9, H * 0.2), (W * 0.98, H * 0.42), (cx, H * 0.34)], metal)
    elif kind in ("staff", "wand"):
        p.rect(cx - W * 0.12, H * 0.2, cx + W * 0.12, H * 0.98, wood, radius=3)
        p.star(cx, H * 0.14, W * 0.5, W * 0.22, 4, shade(gem, 1.2))
        p.circle(cx, H * 0.14, W * 0.3, gem)
    elif kind == "bow":
        p.line(W * 0.3, H * 0.02, W * 0.3, H * 0.98, 2, (230, 230, 220))
        for k in range(12):
            t0, t1 = k / 12.0, (k + 1) / 12.0
            x0 = W * 0.3 + W * 0.6 * math.sin(math.pi * t0)
            x1 = W * 0.3 + W * 0.6 * math.sin(math.pi * t1)
            p.line(x0, H * t0, x1, H * t1, 5, wood)
    elif kind == "spear":
        p.rect(cx - W * 0.12, H * 0.18, cx + W * 0.12, H * 0.98, wood)
        p.polygon([(cx, H * 0.0), (cx + W * 0.4, H * 0.16), (cx, H * 0.22), (cx - W * 0.4, H * 0.16)], metal)
    elif kind == "hammer":
        p.rect(cx - W * 0.08, H * 0.15, cx + W * 0.08, H * 0.98, wood)
        p.rect(W * 0.02, H * 0.02, W * 0.98, H * 0.3, metal, radius=4)
        p.rect(W * 0.02, H * 0.12, W * 0.98, H * 0.18, shade(metal, 0.7))
    elif kind == "club":
        p.polygon([(cx - W * 0.1, H * 0.98), (cx - W * 0.45, H * 0.15), (cx, H * 0.0), (cx + W * 0.45, H * 0.15),
                   (cx + W * 0.1, H * 0.98)], wood)
        for y in (0.2, 0.4):
            p.polygon([(W * 0.1, H * y), (0, H * (y + 0.05)), (W * 0.12, H * (y + 0.08))], (220, 220, 210))
    elif kind == "claw":
        for k in range(3):
            x = W * (0.2 + 0.3 * k)
            p.polygon([(x - W * 0.1, H * 0.98), (x, H * 0.0), (x + W * 0.1, H * 0.98)], (236, 232, 216))
    else:  # orb
        p.circle(cx, H * 0.5, W * 0.45, gem)
        p.circle(cx - W * 0.14, H * 0.36, W * 0.12, shade(gem, 1.6))
    p.outline(EDGE, 2)
    return p


def paint_cape(look, w, h):
    p = canvas(w, h)
    W, H = p.width, p.height
    p.polygon([(W * 0.3, 0), (W * 0.7, 0), (W * 0.98, H * 0.98), (W * 0.5, H * 0.9), (W * 0.02, H * 0.98)],
              look["cape"])
    p.outline(EDGE, 2)
    return p


# -- Animation building ----------------------------------------------------------------------------


class Anim:
    """One animation's timelines; finish() gives every channel any animation of the skeleton moves
    a rest key here, so no pose of one animation stays behind in the next."""

    def __init__(self, name, duration, events=()):
        self.name, self.duration, self.events = name, duration, list(events)
        self.moves, self.rots, self.scales, self.colours, self.atts = {}, {}, {}, {}, {}

    def move(self, bone, keys):
        self.moves[bone] = [{"time": t, "x": rnd(x), "y": rnd(y)} for t, x, y in keys]
        return self

    def rot(self, bone, keys):
        self.rots[bone] = [{"time": t, "angle": rnd(a)} for t, a in keys]
        return self

    def scale(self, bone, keys):
        self.scales[bone] = [{"time": t, "x": rnd(x), "y": rnd(y)} for t, x, y in keys]
        return self

    def colour(self, slot, keys):
        self.colours[slot] = [{"time": t, "color": c} for t, c in keys]
        return self

    def attach(self, slot, keys):
        self.atts[slot] = [{"time": t, "name": n} for t, n in keys]
        return self

    def fit(self, duration):
        """Stretches every key and event to a new length (the screens wait for these lengths)."""
        k = duration / self.duration
        self.duration = duration
        self.events = [(n, rnd(t * k)) for n, t in self.events]
        for table in (self.moves, self.rots, self.scales, self.colours, self.atts):
            for keys in table.values():
                for key in keys:
                    key["time"] = rnd(key["time"] * k)
        return self


def ui_duration(name):
    """The length of a UI skeleton's animation: the loops a second, the others 0.6 s."""
    return 1.0 if name in ("Idle", "stand", "02stand", "display") else 0.6


def finish(anims, setup_colours, setup_attachments):
    """anims: list of Anim; returns the JSON animations with rest keys filled in."""
    moved = set().union(*[a.moves.keys() | a.rots.keys() | a.scales.keys() for a in anims])
    coloured = set().union(*[a.colours.keys() for a in anims])
    swapped = set().union(*[a.atts.keys() for a in anims])
    out = []
    for a in anims:
        data = {"name": a.name, "duration": a.duration}
        if a.events:
            data["events"] = [{"name": n, "time": t} for n, t in a.events]
        bones = []
        for bone in sorted(moved):
            bones.append({"bone": bone, "keys": a.moves.get(bone, [{"time": 0, "x": 0, "y": 0}]),
                          "rotate": a.rots.get(bone, [{"time": 0, "angle": 0}]),
                          "scale": a.scales.get(bone, [{"time": 0, "x": 1, "y": 1}])})
        if bones:
            data["bones"] = bones
        slots = []
        for slot in sorted(coloured | swapped):
            entry = {"slot": slot}
            if slot in coloured:
                entry["color"] = a.colours.get(slot, [{"time": 0, "color": setup_colours.get(slot, "#FFFFFFFF")}])
            if slot in swapped:
                entry["attachment"] = a.atts.get(slot, [{"time": 0, "name": setup_attachments.get(slot)}])
            slots.append(entry)
        if slots:
            data["slots"] = slots
        out.append(data)
    return out


# -- Skeletons ---------------------------------------------------------------------------------------


def _attachment(sprite, w, h, x=0.0, y=0.0, rotation=0.0):
    a = {"sprite": sprite, "width": rnd(w), "height": rnd(h)}
    if x:
        a["x"] = rnd(x)
    if y:
        a["y"] = rnd(y)
    if rotation:
        a["rotation"] = rnd(rotation)
    return a


def figure(name, atlas, look, ui=False, extra_animations=()):
    """A battle figure (or the same figure shown in the UI, centred on its origin). Returns
    (skeleton JSON, parts to pack)."""
    s = look["scale"]
    boss = look["boss"]
    wtype = look["weapon"]
    ww, wl = WEAPON_SIZES[wtype]
    ww, wl = ww * s * (1.25 if boss else 1.0), wl * s * (1.25 if boss else 1.0)
    torso = (0.72 * s, 0.82 * s)
    head = (0.74 * s, 0.74 * s) if look["kind"] != "partner" else (0.86 * s, 0.86 * s)
    arm = (0.22 * s, 0.58 * s)
    leg = (0.26 * s, 0.62 * s)
    parts = [("body", paint_torso(look, *torso)), ("head", paint_head(look, *head)),
             ("arm", paint_limb(look, *arm, leg=False)), ("leg", paint_limb(look, *leg, leg=True)),
             ("weapon", paint_weapon(wtype, look["metal"], look["wood"], look["glow"], ww, wl))]
    if boss:
        parts.append(("cape", paint_cape(look, 0.9 * s, 1.3 * s)))
    root_y = -1.25 * s if ui else 0.0
    root = {"name": "root", "y": rnd(root_y)} if ui else {"name": "root"}
    if look.get("faces_left"):
        root["scaleX"] = -1  # the battle shows it as drawn when it looks at a target on its left
    bones = [
        root,
        {"name": "body", "parent": "root", "x": 0, "y": rnd(0.9 * s)},
        {"name": "head", "parent": "body", "x": rnd(0.03 * s), "y": rnd(0.72 * s)},
        {"name": "legB", "parent": "root", "x": rnd(-0.13 * s), "y": rnd(0.6 * s)},
        {"name": "legF", "parent": "root", "x": rnd(0.13 * s), "y": rnd(0.6 * s)},
        {"name": "armB", "parent": "body", "x": rnd(-0.2 * s), "y": rnd(0.28 * s), "rotation": -10},
        {"name": "armF", "parent": "body", "x": rnd(0.18 * s), "y": rnd(0.28 * s), "rotation": 25},
        {"name": "Fly", "parent": "armF", "x": 0, "y": rnd(-0.48 * s)},
        {"name": "TopAnchor", "parent": "root", "x": 0, "y": rnd(2.3 * s)},
        {"name": "BloodAnchor", "parent": "root", "x": 0, "y": rnd(2.0 * s)},
        {"name": "damageBone", "parent": "root", "x": rnd(0.9 * s), "y": rnd(0.9 * s)},
    ]
    grip = -60.0  # the weapon's angle to the forearm: held forward and up
    gx, gy = -math.sin(math.radians(grip)) * wl * 0.36, math.cos(math.radians(grip)) * wl * 0.36
    if wtype in ("claw", "orb"):
        gx, gy, grip = 0.0, 0.0, 0.0
    back = (216, 216, 216)
    slots = ([{"name": "cape", "bone": "body", "attachment": "cape"}] if boss else []) + [
        {"name": "legB", "bone": "legB", "attachment": "leg", "color": hexa(back)},
        {"name": "armB", "bone": "armB", "attachment": "arm", "color": hexa(back)},
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "legF", "bone": "legF", "attachment": "leg"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "weapon", "bone": "Fly", "attachment": "weapon"},
        {"name": "armF", "bone": "armF", "attachment": "arm"},
    ]
    skin = {
        "body": {"body": _attachment("body", *torso)},
        "head": {"head": _attachment("head", *head, y=0.1 * s)},
        "legB": {"leg": _attachment("leg", *leg, y=-0.27 * s)},
        "legF": {"leg": _attachment("leg", *leg, y=-0.27 * s)},
        "armB": {"arm": _attachment("arm", *arm, y=-0.22 * s)},
        "armF": {"arm": _attachment("arm", *arm, y=-0.22 * s)},
        "weapon": {"weapon": _attachment("weapon", ww, wl, gx, gy, grip)},
    }
    if boss:
        skin["cape"] = {"cape": _attachment("cape", 0.9 * s, 1.3 * s, x=-0.12 * s, y=-0.25 * s, rotation=-8)}
    colours = {slot["name"]: slot.get("color", "#FFFFFFFF") for slot in slots}
    attachments = {slot["name"]: slot["attachment"] for slot in slots}
    every = list(colours)

    def fade(anim, keys):
        for slot in every:
            base = colours[slot][:7]
            anim.colour(slot, [(t, base + "%02X" % a) for t, a in keys])
        return anim

    idle = lambda n: (Anim(n, 1.0).move("body", [(0, 0, 0), (0.5, 0, 0.05 * s), (1.0, 0, 0)])
                      .rot("armF", [(0, 0), (0.5, 6), (1.0, 0)]).rot("armB", [(0, 0), (0.5, -6), (1.0, 0)])
                      .rot("head", [(0, 0), (0.5, -3), (1.0, 0)])
                      .scale("body", [(0, 1, 1), (0.5, 1.02, 0.98), (1.0, 1, 1)]))
    anims = [
        idle("Idle"),
        idle("stand"),
        Anim("attack", 0.6, [("Audio_1010000_Event", 0.05), ("Logic", 0.2), ("Fly", 0.25), ("hit", 0.3)])
        .rot("armF", [(0, 0), (0.2, 145), (0.3, 50), (0.42, 40), (0.6, 0)])
        .rot("Fly", [(0, 0), (0.2, -20), (0.3, -130), (0.42, -120), (0.6, 0)])
        .rot("body", [(0, 0), (0.2, 8), (0.3, -12), (0.6, 0)])
        .rot("armB", [(0, 0), (0.2, -30), (0.3, 20), (0.6, 0)])
        .move("body", [(0, 0, 0), (0.2, -0.06 * s, 0), (0.3, 0.12 * s, 0), (0.6, 0, 0)])
        .move("damageBone", [(0, 0, 0), (0.3, 0.2, 0), (0.6, 0, 0)]),
        Anim("move", 0.5).move("body", [(0, 0, 0), (0.25, 0, 0.1 * s), (0.5, 0, 0)])
        .rot("legF", [(0, 25), (0.25, -25), (0.5, 25)]).rot("legB", [(0, -25), (0.25, 25), (0.5, -25)])
        .rot("armF", [(0, -15), (0.25, 15), (0.5, -15)]).rot("armB", [(0, 20), (0.25, -20), (0.5, 20)])
        .rot("body", [(0, -5), (0.5, -5)]),
        fade(Anim("die", 0.8).move("body", [(0, 0, 0), (0.8, 0, -0.8 * s)])
             .rot("body", [(0, 0), (0.35, 35), (0.8, 80)]).rot("head", [(0, 0), (0.35, 15)])
             .rot("armF", [(0, 0), (0.35, 90)]).rot("legF", [(0, 0), (0.35, -20)]), [(0, 255), (0.3, 255), (0.8, 0)]),
        Anim("by_attack", 0.3).move("body", [(0, 0, 0), (0.1, -0.1 * s, 0), (0.3, 0, 0)])
        .rot("body", [(0, 0), (0.1, 12), (0.3, 0)]).rot("head", [(0, 0), (0.1, 14), (0.3, 0)])
        .rot("armF", [(0, 0), (0.1, -25), (0.3, 0)])
        .colour("body", [(0, "#FFFFFFFF"), (0.05, "#FF7070FF"), (0.3, "#FFFFFFFF")])
        .colour("head", [(0, "#FFFFFFFF"), (0.05, "#FF7070FF"), (0.3, "#FFFFFFFF")]),
        Anim("Effect", 0.8, [("Show", 0.1), ("hit", 0.4)])
        .rot("armF", [(0, 0), (0.3, 150), (0.5, 150), (0.8, 0)])
        .rot("armB", [(0, 0), (0.3, -140), (0.5, -140), (0.8, 0)])
        .scale("body", [(0, 1, 1), (0.4, 1.08, 1.08), (0.8, 1, 1)])
        .colour("weapon", [(0, "#FFFFFFFF"), (0.4, "#FFF0A0FF"), (0.8, "#FFFFFFFF")]),
        fade(Anim("appear", 0.6, [("Show", 0.0)]).move("root", [(0, 0, 1.0), (0.6, 0, 0)]), [(0, 0), (0.4, 255)]),
    ]
    for extra in extra_animations:
        anims.append(idle(extra).fit(ui_duration(extra)) if extra not in ("Open", "01start") else
                     Anim(extra, 0.6, [("Show", 0.0)]).rot("armF", [(0, 0), (0.3, 150), (0.6, 0)]))
    data = {
        "name": name, "atlas": atlas, "width": rnd(1.5 * s), "height": rnd(2.5 * s),
        "bones": bones, "slots": slots, "skins": {"default": skin},
        "events": [{"name": e} for e in EVENTS],
        "animations": finish(anims, colours, attachments),
    }
    return data, parts


# -- Effects ---------------------------------------------------------------------------------------


def paint_shape(shape, colour, size):
    """An effect's picture, size x size units, centred."""
    p = canvas(size, size)
    W = p.width
    c, l, d = colour, shade(colour, 1.5), shade(colour, 0.6)
    m = W / 2.0
    if shape == "flame":
        soft_disc(p, m, m * 1.2, m * 0.8, (*c, 200))
        p.polygon([(m, W * 0.02), (W * 0.78, W * 0.45), (W * 0.82, W * 0.7), (W * 0.66, W * 0.9), (W * 0.34, W * 0.9),
                   (W * 0.18, W * 0.7), (W * 0.26, W * 0.42), (W * 0.4, W * 0.55)], c)
        p.polygon([(m, W * 0.42), (W * 0.64, W * 0.68), (W * 0.58, W * 0.86), (W * 0.42, W * 0.86), (W * 0.36, W * 0.68)],
                  (255, 240, 170))
    elif shape == "star":
        soft_disc(p, m, m, m, (*c, 170))
        p.star(m, m, m * 0.9, m * 0.38, 5, c)
        p.star(m, m, m * 0.45, m * 0.2, 5, (255, 250, 220))
    elif shape == "burst":
        soft_disc(p, m, m, m, (*c, 150))
        p.star(m, m, m * 0.95, m * 0.3, 8, c)
        p.star(m, m, m * 0.5, m * 0.18, 8, (255, 250, 230), turn=-67.5)
    elif shape == "orb":
        soft_disc(p, m, m, m, (*c, 200))
        p.circle(m, m, m * 0.55, c)
        p.circle(m * 0.8, m * 0.8, m * 0.22, l)
    elif shape == "slash":
        for k in range(14):
            a0, a1 = math.radians(-70 + k * 10), math.radians(-60 + k * 10)
            r = m * 0.8
            width = W * (0.03 + 0.12 * math.sin(math.pi * (k + 0.5) / 14))
            p.line(m - m * 0.3 + r * math.cos(a0), m + r * math.sin(a0), m - m * 0.3 + r * math.cos(a1), m + r * math.sin(a1),
                   width, c if k % 3 else l)
    elif shape == "arrow":
        p.line(W * 0.05, m, W * 0.8, m, 4, (150, 100, 50))
        p.polygon([(W * 0.98, m), (W * 0.74, m - W * 0.12), (W * 0.78, m), (W * 0.74, m + W * 0.12)], c)
        p.polygon([(W * 0.02, m - W * 0.1), (W * 0.16, m), (W * 0.02, m + W * 0.1), (W * 0.1, m)], l)
    elif shape == "bolt":
        soft_disc(p, m, m, m, (*c, 140))
        p.polygon([(W * 0.62, W * 0.02), (W * 0.22, W * 0.56), (W * 0.46, W * 0.56), (W * 0.36, W * 0.98),
                   (W * 0.8, W * 0.4), (W * 0.54, W * 0.4)], (255, 240, 120))
    elif shape == "leaf":
        p.ellipse(m, m, m * 0.8, m * 0.38, c)
        p.line(W * 0.2, m, W * 0.85, m, 3, d)
    elif shape == "ice":
        soft_disc(p, m, m, m, (*c, 150))
        for k in range(3):
            a = math.radians(k * 60)
            p.line(m - math.cos(a) * m * 0.85, m - math.sin(a) * m * 0.85, m + math.cos(a) * m * 0.85,
                   m + math.sin(a) * m * 0.85, 6, (230, 250, 255))
        p.regular(m, m, m * 0.3, 6, c)
    elif shape == "rune":
        soft_disc(p, m, m, m, (*c, 100))
        p.ring(m, m, m * 0.92, m * 0.8, c)
        p.ring(m, m, m * 0.6, m * 0.52, l)
        p.star(m, m, m * 0.55, m * 0.2, 6, (*c, 200))
    elif shape == "smoke":
        for k, (x, y, r) in enumerate([(0.35, 0.55, 0.25), (0.62, 0.5, 0.28), (0.5, 0.32, 0.24), (0.5, 0.68, 0.22)]):
            soft_disc(p, W * x, W * y, W * r, (*shade(c, 1.0 + 0.1 * k), 220), power=0.6)
    elif shape == "tornado":
        for k in range(6):
            y = W * (0.12 + 0.14 * k)
            p.ellipse(m + W * 0.04 * (k % 2), y, W * (0.42 - 0.05 * k), W * 0.07, c if k % 2 else l)
    else:  # arrow up: a stat rising
        soft_disc(p, m, m, m, (*c, 150))
        p.polygon([(m, W * 0.08), (W * 0.86, W * 0.5), (W * 0.64, W * 0.5), (W * 0.64, W * 0.92), (W * 0.36, W * 0.92),
                   (W * 0.36, W * 0.5), (W * 0.14, W * 0.5)], (255, 236, 120))
    return p


def effect(name, atlas, shape, colour, size, fades, spin, faces_left=False):
    """A skill, normal attack, hit or death effect: plays Effect (or attack) and reports its hit.
    faces_left: a projectile, drawn flying left (the battle mirrors it towards a target on its
    right)."""
    parts = [("effect", paint_shape(shape, colour, size))]
    turn = 360 if spin else 0
    wob = 12 if not spin else 0
    effect_anim = Anim("Effect", 0.5, [("Show", 0.0), ("Logic", 0.15), ("Fly", 0.2), ("hit", 0.25)])
    effect_anim.move("damageBone", [(0, 0, 0), (0.5, 0.5, 0)])
    if fades:
        effect_anim.scale("damageBone", [(0, 0.4, 0.4), (0.15, 1.15, 1.15), (0.5, 1.3, 1.3)])
        effect_anim.colour("effect", [(0, "#FFFFFFFF"), (0.3, "#FFFFFFFF"), (0.5, "#FFFFFF00")])
    else:
        effect_anim.scale("damageBone", [(0, 0.8, 0.8), (0.25, 1.15, 1.1), (0.5, 0.8, 0.8)])
    effect_anim.rot("damageBone", [(0, -wob), (0.25, turn / 2 + wob), (0.5, turn - wob)])
    anims = [
        effect_anim,
        Anim("attack", 0.5, [("Logic", 0.15), ("Fly", 0.2), ("hit", 0.25), ("Audio_1010000_Event", 0.0)])
        .move("damageBone", [(0, 0, 0), (0.5, 1.0, 0)])
        .rot("damageBone", [(0, 0), (0.25, turn / 2 + wob), (0.5, turn)])
        .scale("damageBone", [(0, 1, 1), (0.25, 1.1, 0.92), (0.5, 1, 1)]),
        Anim("appear", 0.3, [("Show", 0.0)]).scale("damageBone", [(0, 0.2, 0.2), (0.3, 1, 1)])
        .colour("effect", [(0, "#FFFFFF00"), (0.2, "#FFFFFFFF")]),
        Anim("Idle", 1.0).scale("damageBone", [(0, 1, 1), (0.5, 1.08, 1.08), (1.0, 1, 1)]),
        Anim("stand", 1.0).scale("damageBone", [(0, 1, 1), (0.5, 1.08, 1.08), (1.0, 1, 1)]),
    ]
    data = {
        "name": name, "atlas": atlas, "width": 1.0, "height": 1.0,
        "bones": [{"name": "root", "scaleX": -1} if faces_left else {"name": "root"},
                  {"name": "Fly", "parent": "root", "x": 0.2, "y": 0.5},
                  {"name": "damageBone", "parent": "root", "x": 0.5, "y": 0.5},
                  {"name": "TopAnchor", "parent": "root", "x": 0, "y": 1.0}],
        "slots": [{"name": "effect", "bone": "damageBone", "attachment": "effect"}],
        "skins": {"default": {"effect": {"effect": _attachment("effect", size, size)}}},
        "events": [{"name": e} for e in EVENTS],
        "animations": finish(anims, {"effect": "#FFFFFFFF"}, {"effect": "effect"}),
    }
    return data, parts


# -- UI skeletons ----------------------------------------------------------------------------------

UI_ANIMATIONS = ["Idle", "stand", "appear", "Effect", "attack", "move", "01start", "02stand", "03end", "flashing",
                 "display", "Open", "zidong", "lightsbig"]
SHOW_AT_START = ("appear", "01start", "Effect", "Open")


def _ui(name, atlas, width, height, pieces, anims):
    """pieces: list of (slot, bone (x, y, parent), sprite, w, h, colour). Every name in UI_ANIMATIONS
    is present; the ones not given rest."""
    bones = [{"name": "root"}, {"name": "TopAnchor", "parent": "root", "x": 0, "y": rnd(height / 2)},
             {"name": "Fly", "parent": "root", "x": 0, "y": 0}, {"name": "body", "parent": "root", "x": 0, "y": 0}]
    slots, skin, colours, atts = [], {}, {}, {}
    for slot, (bx, by), sprite, w, h, colour in pieces:
        bones.append({"name": slot + "Bone", "parent": "body", "x": rnd(bx), "y": rnd(by)})
        slots.append({"name": slot, "bone": slot + "Bone", "attachment": sprite, "color": colour})
        skin[slot] = {sprite: _attachment(sprite, w, h)}
        colours[slot], atts[slot] = colour, sprite
    given = {a.name: a.fit(ui_duration(a.name)) for a in anims}
    for a in given.values():  # the events the screens have always had: "Show" at the start of these
        a.events = [("Show", 0.0)] if a.name in SHOW_AT_START else []
    out = []
    for n in UI_ANIMATIONS:
        if n in given:
            out.append(given[n])
        else:
            out.append(Anim(n, ui_duration(n), [("Show", 0.0)] if n in SHOW_AT_START else ()))
    for n, a in given.items():
        if n not in UI_ANIMATIONS:
            out.append(a)
    return {
        "name": name, "atlas": atlas, "width": rnd(width), "height": rnd(height),
        "bones": bones, "slots": slots, "skins": {"default": skin},
        "events": [{"name": e} for e in EVENTS],
        "animations": finish(out, colours, atts),
    }


def quality_glow(name, atlas, colour, size=2.0):
    """The glow behind a reward cell of that quality: a ring of rays, brightest at the cell's edge."""
    p = canvas(size, size)
    W = p.width
    m = W / 2.0
    soft_disc(p, m, m, m, (*shade(colour, 1.2), 230), inner=0.72, power=1.2)
    rays = canvas(size, size)
    for k in range(12):
        a = math.radians(k * 30)
        tip = (m + math.cos(a) * m * 0.98, m + math.sin(a) * m * 0.98)
        left = (m + math.cos(a - 0.09) * m * 0.55, m + math.sin(a - 0.09) * m * 0.55)
        right = (m + math.cos(a + 0.09) * m * 0.55, m + math.sin(a + 0.09) * m * 0.55)
        rays.polygon([left, tip, right], (*shade(colour, 1.4), 150))
    pieces = [("rays", (0, 0), "rays", size, size, "#FFFFFFB0"), ("glow", (0, 0), "glow", size, size, "#FFFFFFFF")]
    anims = [
        Anim("flashing", 0.5, [("Show", 0.0)]).scale("body", [(0, 0.4, 0.4), (0.25, 1.15, 1.15), (0.5, 1, 1)])
        .colour("glow", [(0, "#FFFFFF00"), (0.2, "#FFFFFFFF")]),
        Anim("display", 2.0).rot("raysBone", [(0, 0), (1.0, -15), (2.0, -30)])
        .colour("glow", [(0, "#FFFFFFFF"), (1.0, "#FFFFFFA0"), (2.0, "#FFFFFFFF")]),
    ]
    # the ray ring repeats every 30 degrees, so a 30 degree turn loops without a jump
    return _ui(name, atlas, size, size, pieces, anims), [("glow", p), ("rays", rays)]


def boss_banner(name, atlas):
    """The boss warning: a red ribbon with a skull, in on "01start", held on "02stand", gone on
    "03end" (its slots end hidden, so nothing stays over the stage name)."""
    w, h = 3.8, 1.3
    p = canvas(w, h)
    W, H = p.width, p.height
    red, dark = (196, 38, 40), (110, 16, 22)
    p.polygon([(0, H * 0.2), (W * 0.1, H * 0.5), (0, H * 0.8), (W * 0.14, H * 0.8), (W * 0.14, H * 0.2)], dark)
    p.polygon([(W, H * 0.2), (W * 0.9, H * 0.5), (W, H * 0.8), (W * 0.86, H * 0.8), (W * 0.86, H * 0.2)], dark)
    p.rect(W * 0.1, H * 0.12, W * 0.9, H * 0.88, red, radius=6)
    p.rect(W * 0.1, H * 0.12, W * 0.9, H * 0.2, GOLD)
    p.rect(W * 0.1, H * 0.8, W * 0.9, H * 0.88, GOLD)
    sx = W * 0.2
    p.circle(sx, H * 0.46, H * 0.24, (240, 236, 220))
    p.rect(sx - H * 0.12, H * 0.55, sx + H * 0.12, H * 0.74, (240, 236, 220), radius=2)
    p.circle(sx - H * 0.09, H * 0.46, H * 0.07, EDGE)
    p.circle(sx + H * 0.09, H * 0.46, H * 0.07, EDGE)
    p.text(int(W * 0.33), int(H * 0.5 - 14), "BOSS", (255, 236, 140), scale=4)
    p.outline(EDGE, 2)
    flare = canvas(w * 1.1, h * 1.6)
    soft_disc(flare, flare.width / 2, flare.height / 2, flare.height / 2, (255, 120, 60, 200), power=1.2)
    flare_scaled = flare
    pieces = [("flare", (0, 0), "flare", w * 1.1, h * 1.6, "#FFFFFFC0"), ("banner", (0, 0), "banner", w, h, "#FFFFFFFF")]
    anims = [
        Anim("01start", 0.5, [("Show", 0.0)]).scale("body", [(0, 2.2, 2.2), (0.3, 0.95, 0.95), (0.5, 1, 1)])
        .colour("banner", [(0, "#FFFFFF00"), (0.25, "#FFFFFFFF")]).colour("flare", [(0, "#FFFFFF00"), (0.3, "#FFFFFFC0")])
        .attach("banner", [(0, "banner")]).attach("flare", [(0, "flare")]),
        Anim("02stand", 1.0).scale("flareBone", [(0, 1, 1), (0.5, 1.15, 1.25), (1.0, 1, 1)])
        .scale("body", [(0, 1, 1), (0.5, 1.04, 1.04), (1.0, 1, 1)]),
        Anim("03end", 0.4).scale("body", [(0, 1, 1), (0.4, 1.3, 0.6)])
        .colour("banner", [(0, "#FFFFFFFF"), (0.35, "#FFFFFF00")]).colour("flare", [(0, "#FFFFFFC0"), (0.3, "#FFFFFF00")])
        .attach("banner", [(0, "banner"), (0.4, None)]).attach("flare", [(0, "flare"), (0.4, None)]),
    ]
    return _ui(name, atlas, w, h, pieces, anims), [("banner", p), ("flare", flare_scaled)]


def power_flash(name, atlas):
    """The combat-power change's flash: a light sweeping across the tip."""
    w, h = 2.0, 1.1
    p = canvas(w, h)
    soft_disc(p, p.width / 2, p.height / 2, p.height / 2, (255, 232, 140, 170), power=1.0)
    for k in range(3):
        p.star(p.width * (0.3 + 0.2 * k), p.height * (0.35 + 0.15 * (k % 2)), p.height * 0.16, p.height * 0.05, 4,
               (255, 255, 230))
    pieces = [("flash", (0, 0), "flash", w, h, "#FFFFFFFF")]
    anims = [Anim("Effect", 1.0, [("Show", 0.0)]).move("flashBone", [(0, -2.6, 0), (0.7, 2.6, 0), (1.0, 2.6, 0)])
             .scale("flashBone", [(0, 0.6, 1), (0.35, 1.4, 1), (0.7, 0.6, 1)])
             .colour("flash", [(0, "#FFFFFF00"), (0.15, "#FFFFFFC0"), (0.55, "#FFFFFFC0"), (0.7, "#FFFFFF00")])]
    return _ui(name, atlas, w, h, pieces, anims), [("flash", p)]


def mine_tool(name, atlas, tool):
    """The mining animations: the hoe's swing, the drill's spin, the bomb's fuse and blast."""
    if tool == "hoe":
        w, h = 1.3, 1.3
        p = canvas(w, h)
        W = p.width
        p.line(W * 0.2, W * 0.9, W * 0.62, W * 0.25, 8, (150, 96, 44))
        p.polygon([(W * 0.45, W * 0.1), (W * 0.95, W * 0.2), (W * 0.9, W * 0.42), (W * 0.6, W * 0.32)], (186, 196, 208))
        p.outline(EDGE, 2)
        pieces = [("tool", (0, 0), "tool", w, h, "#FFFFFFFF")]
        anims = [Anim("attack", 0.5, [("hit", 0.3)]).rot("toolBone", [(0, 40), (0.2, 60), (0.3, -30), (0.5, -20)])
                 .colour("tool", [(0, "#FFFFFFFF"), (0.4, "#FFFFFFFF"), (0.5, "#FFFFFF00")])]
    elif tool == "drill":
        w, h = 1.2, 1.8
        p = canvas(w, h)
        W, H = p.width, p.height
        p.rect(W * 0.15, 0, W * 0.85, H * 0.3, (230, 190, 50), radius=6)
        p.polygon([(W * 0.1, H * 0.3), (W * 0.9, H * 0.3), (W * 0.5, H * 0.99)], (130, 160, 205))
        for k in range(4):
            y = H * (0.38 + 0.13 * k)
            p.line(W * (0.15 + 0.07 * k), y, W * (0.85 - 0.07 * k), y + H * 0.06, 4, (80, 100, 140))
        p.outline(EDGE, 2)
        pieces = [("tool", (0, 0), "tool", w, h, "#FFFFFFFF")]
        keys = [(k * 0.1, -1 if k % 2 else 1, 1) for k in range(11)]
        anims = [Anim("Effect", 1.0).scale("toolBone", keys).move("toolBone", [(t, 0.04 * (1 if i % 2 else -1), 0)
                                                                                for i, (t, _, _) in enumerate(keys)])]
    elif tool == "bomb":
        w, h = 1.6, 1.6
        p = canvas(w, h)
        W = p.width
        p.circle(W * 0.45, W * 0.58, W * 0.34, (52, 52, 64))
        p.circle(W * 0.34, W * 0.46, W * 0.08, (140, 140, 160))
        p.rect(W * 0.55, W * 0.16, W * 0.7, W * 0.3, (120, 120, 130), radius=3)
        p.line(W * 0.62, W * 0.18, W * 0.8, W * 0.08, 4, (150, 96, 44))
        p.star(W * 0.84, W * 0.08, W * 0.1, W * 0.04, 6, (255, 220, 60))
        p.outline(EDGE, 2)
        pieces = [("tool", (0, 0), "tool", w, h, "#FFFFFFFF")]
        anims = [Anim("Effect", 1.0).scale("toolBone", [(0, 1, 1), (0.25, 1.12, 0.9), (0.5, 0.95, 1.08),
                                                         (0.75, 1.2, 1.2), (1.0, 1.3, 1.3)])
                 .colour("tool", [(0, "#FFFFFFFF"), (0.6, "#FF9070FF"), (1.0, "#FF907000")])]
    else:  # blast
        w, h = 5.0, 5.0
        p = paint_shape("burst", (255, 150, 50), 2.5)
        pieces = [("tool", (0, 0), "tool", w, h, "#FFFFFFFF")]
        anims = [Anim("Effect", 0.8, [("hit", 0.2)]).scale("toolBone", [(0, 0.2, 0.2), (0.25, 1.0, 1.0), (0.8, 1.15, 1.15)])
                 .rot("toolBone", [(0, 0), (0.8, 25)])
                 .colour("tool", [(0, "#FFFFFFFF"), (0.4, "#FFFFFFFF"), (0.8, "#FFFFFF00")])]
    return _ui(name, atlas, w, h, pieces, anims), [("tool", p)]


def debris(name, atlas, colour, count=5):
    """Chunks of a broken cell flying out and falling."""
    chunk = canvas(0.34, 0.34)
    W = chunk.width
    chunk.polygon([(W * 0.2, W * 0.1), (W * 0.8, W * 0.05), (W * 0.95, W * 0.6), (W * 0.5, W * 0.95), (W * 0.05, W * 0.6)],
                  colour)
    chunk.line(W * 0.2, W * 0.3, W * 0.6, W * 0.6, 2, shade(colour, 0.6))
    chunk.outline(EDGE, 1)
    pieces = [(f"chunk{k}", (0, 0), "chunk", 0.34 * (0.8 + 0.1 * (k % 3)), 0.34 * (0.8 + 0.1 * (k % 3)), "#FFFFFFFF")
              for k in range(count)]
    anim = Anim("Effect", 1.0)
    for k in range(count):
        a = math.radians(30 + k * 120.0 / max(1, count - 1))
        dx, dy = math.cos(a) * 0.9, math.sin(a) * 0.9
        anim.move(f"chunk{k}Bone", [(0, 0, 0), (0.4, dx * 0.8, dy * 0.8 + 0.2), (1.0, dx * 1.2, dy * 0.4 - 0.8)])
        anim.rot(f"chunk{k}Bone", [(0, 0), (1.0, 200 if k % 2 else -200)])
        anim.colour(f"chunk{k}", [(0, "#FFFFFFFF"), (0.6, "#FFFFFFFF"), (1.0, "#FFFFFF00")])
    # the chunk sprite is shared; _ui names each slot's attachment after its sprite
    data = _ui(name, atlas, 2.0, 2.0, pieces, [anim])
    return data, [("chunk", chunk)]


def gift_box(name, atlas, colour, variant):
    """A pack's preview: a chest, a present or a sack, bobbing; "Open" lifts its lid."""
    w, h = 1.6, 1.2
    body = canvas(w, h)
    lid = canvas(w * 1.05, 0.55)
    W, H = body.width, body.height
    band = (250, 214, 90)
    style = variant % 3
    if style == 0:  # chest
        body.rect(W * 0.04, 0, W * 0.96, H * 0.96, colour, radius=6)
        body.rect(W * 0.04, 0, W * 0.96, H * 0.1, band)
        body.rect(W * 0.44, 0, W * 0.56, H * 0.96, band)
        body.rect(W * 0.4, H * 0.05, W * 0.6, H * 0.3, (255, 236, 140), radius=3)
        lid.rect(lid.width * 0.03, lid.height * 0.1, lid.width * 0.97, lid.height * 0.98, shade(colour, 1.2), radius=12)
        lid.rect(lid.width * 0.44, lid.height * 0.1, lid.width * 0.56, lid.height * 0.98, band)
    elif style == 1:  # present
        body.rect(W * 0.08, 0, W * 0.92, H * 0.96, colour, radius=3)
        body.rect(W * 0.44, 0, W * 0.56, H * 0.96, band)
        lid.rect(0, lid.height * 0.45, lid.width, lid.height * 0.98, shade(colour, 1.2), radius=3)
        lid.rect(lid.width * 0.44, lid.height * 0.45, lid.width * 0.56, lid.height * 0.98, band)
        lid.ellipse(lid.width * 0.38, lid.height * 0.28, lid.width * 0.12, lid.height * 0.22, band)
        lid.ellipse(lid.width * 0.62, lid.height * 0.28, lid.width * 0.12, lid.height * 0.22, band)
    else:  # sack of coins
        body.ellipse(W * 0.5, H * 0.55, W * 0.44, H * 0.44, colour)
        body.circle(W * 0.5, H * 0.55, W * 0.16, band)
        body.ring(W * 0.5, H * 0.55, W * 0.12, W * 0.07, (200, 150, 40))
        lid.polygon([(lid.width * 0.3, lid.height * 0.98), (lid.width * 0.38, lid.height * 0.2),
                     (lid.width * 0.62, lid.height * 0.2), (lid.width * 0.7, lid.height * 0.98)], shade(colour, 0.9))
        lid.rect(lid.width * 0.28, lid.height * 0.7, lid.width * 0.72, lid.height * 0.85, band)
    body.outline(EDGE, 2)
    lid.outline(EDGE, 2)
    shine = canvas(2.0, 2.0)
    soft_disc(shine, shine.width / 2, shine.height / 2, shine.width / 2, (*shade(colour, 1.6), 150), inner=0.3)
    # it stands on its origin: the shelf's mount point sits just above the card's lower edge
    pieces = [("shine", (0, 1.0), "shine", 2.0, 2.0, "#FFFFFF90"), ("box", (0, 0.62), "box", w, h, "#FFFFFFFF"),
              ("lid", (0, 1.42), "lid", w * 1.05, 0.55, "#FFFFFFFF")]
    idle = lambda n: (Anim(n, 1.2).move("body", [(0, 0, 0), (0.6, 0, 0.08), (1.2, 0, 0)])
                      .rot("shineBone", [(0, 0), (1.2, -60)]))
    anims = [idle("Idle"), idle("stand"), idle("display"),
             Anim("Open", 0.6, [("Show", 0.0)]).move("lidBone", [(0, 0, 0), (0.3, -0.2, 0.5), (0.6, -0.3, 0.4)])
             .rot("lidBone", [(0, 0), (0.3, 30), (0.6, 40)]).scale("shineBone", [(0, 1, 1), (0.3, 1.5, 1.5)])]
    return _ui(name, atlas, 2.0, 2.0, pieces, anims), [("box", body), ("lid", lid), ("shine", shine)]


def common(name, atlas):
    """A small soft sparkle, for whatever names no skeleton of its own."""
    p = canvas(1.0, 1.0)
    soft_disc(p, p.width / 2, p.height / 2, p.width / 2, (255, 240, 190, 200))
    p.star(p.width / 2, p.height / 2, p.width * 0.4, p.width * 0.1, 4, (255, 255, 240))
    pieces = [("spark", (0, 0), "spark", 1.0, 1.0, "#FFFFFFFF")]
    anims = [Anim("Effect", 0.6, [("Show", 0.0)]).scale("body", [(0, 0.5, 0.5), (0.3, 1.1, 1.1), (0.6, 0.5, 0.5)])]
    return _ui(name, atlas, 1.0, 1.0, pieces, anims), [("spark", p)]


def scene_strip(kind, colours, width_px, height_px, seed):
    """A wrapping strip of a battle scene: its left and right edges meet."""
    sky, far, road = colours
    p = Picture(width_px, height_px)
    W, H = width_px, height_px
    if kind == "sky":
        top, bottom = shade(sky, 0.7), shade(mix(sky, (255, 210, 160), 0.35), 1.3)
        for y in range(H):
            row = bytes((*mix(top, bottom, y / (H - 1)), 255)) * W
            p.pixels[y * W * 4:(y + 1) * W * 4] = row
        p.circle(W * (0.3 + 0.4 * (seed % 3) / 3), H * 0.16, W * 0.05, (255, 240, 190))
        for k in range(4):
            cx, cy = W * (0.12 + 0.24 * k), H * (0.08 + 0.05 * ((k + seed) % 3))
            for j in range(3):
                p.ellipse(cx + W * 0.035 * j, cy + (j % 2) * H * 0.01, W * 0.04, H * 0.02, (255, 255, 255, 150))
    elif kind == "hills":
        back, front = shade(far, 0.85), far
        for colour, amp, base, waves, phase in ((back, 0.28, 0.45, 3, seed), (front, 0.2, 0.65, 5, seed * 2 + 1)):
            for x in range(W):
                t = x / W
                top = H * (base - amp * (0.6 * math.sin(2 * math.pi * (waves * t) + phase)
                                        + 0.4 * math.sin(2 * math.pi * (2 * waves * t) + phase * 1.7)) * 0.5 - amp * 0.5)
                for y in range(max(0, int(top)), H):
                    i = (y * W + x) * 4
                    p.pixels[i:i + 4] = bytes((*colour, 255))
        for k in range(6):  # trees on the near hills
            x = W * (k + 0.5) / 6
            t = x / W
            top = H * (0.65 - 0.2 * (0.6 * math.sin(2 * math.pi * 5 * t + seed * 2 + 1)
                                     + 0.4 * math.sin(2 * math.pi * 10 * t + (seed * 2 + 1) * 1.7)) * 0.5 - 0.1)
            p.rect(x - 2, top - H * 0.02, x + 2, top + H * 0.12, shade(far, 0.5))
            p.regular(x, top - H * 0.08, H * 0.1, 3, shade(far, 0.6))
    else:  # road
        dirt, edge = road, shade(road, 0.7)
        grass = mix(far, (60, 140, 60), 0.5)
        for y in range(H):
            colour = grass if y < H * 0.18 else (edge if y < H * 0.26 else mix(dirt, shade(dirt, 0.8), y / H))
            p.pixels[y * W * 4:(y + 1) * W * 4] = bytes((*colour, 255)) * W
        for k in range(16):
            x = W * (k + 0.3) / 16
            y = H * (0.4 + 0.4 * (((k * 7 + seed) % 5) / 5))
            p.ellipse(x, y, W * 0.008, H * 0.04, shade(dirt, 1.25))
        for k in range(24):
            x = W * (k + 0.5) / 24
            p.polygon([(x - 3, H * 0.18), (x, H * 0.06), (x + 3, H * 0.18)], shade(grass, 0.7))
    return p


# -- Flat pictures: draw-pool cards and dungeon pictures --------------------------------------------


def _ground(p, top, bottom):
    W, H = p.width, p.height
    for y in range(H):
        p.pixels[y * W * 4:(y + 1) * W * 4] = bytes((*mix(top, bottom, y / (H - 1)), 255)) * W


def pool_card(pool, width, height):
    """The draw pools' cards: equipment (a sword and shield), partners (a creature), skills (a tome
    of lightning), each on its own colour with rays behind."""
    p = Picture(width, height)
    W, H = width, height
    theme = [(60, 110, 200), (60, 170, 90), (150, 70, 200)][pool % 3]
    _ground(p, shade(theme, 1.3), shade(theme, 0.5))
    cx, cy = W * 0.5, H * 0.48
    for k in range(12):
        a = math.radians(k * 30 + 15)
        p.polygon([(cx, cy), (cx + math.cos(a - 0.12) * W, cy + math.sin(a - 0.12) * W),
                   (cx + math.cos(a + 0.12) * W, cy + math.sin(a + 0.12) * W)], (*shade(theme, 1.5), 255))
    soft_disc(p, cx, cy, H * 0.45, (255, 250, 220, 180))
    fig = Picture(W, H)
    if pool % 3 == 0:
        fig.polygon([(cx + 10, cy - 60), (cx + 70, cy - 60), (cx + 76, cy), (cx + 40, cy + 60), (cx + 4, cy)], (120, 150, 190))
        fig.regular(cx + 40, cy - 10, 18, 6, GOLD)
        fig.polygon([(cx - 48, cy - 74), (cx - 36, cy - 86), (cx - 24, cy - 74), (cx - 24, cy + 20), (cx - 48, cy + 20)],
                    (214, 222, 236))
        fig.rect(cx - 66, cy + 20, cx - 6, cy + 30, GOLD, radius=3)
        fig.rect(cx - 42, cy + 30, cx - 30, cy + 60, (130, 80, 40))
    elif pool % 3 == 1:
        c = (250, 170, 70)
        fig.polygon([(cx - 60, cy - 64), (cx - 30, cy - 30), (cx - 56, cy - 16)], c)
        fig.polygon([(cx + 60, cy - 64), (cx + 30, cy - 30), (cx + 56, cy - 16)], c)
        fig.circle(cx, cy + 6, 56, c)
        for dx in (-20, 20):
            fig.circle(cx + dx, cy - 2, 12, WHITE)
            fig.circle(cx + dx + 3, cy - 1, 6, EDGE)
        fig.ellipse(cx, cy + 26, 14, 8, shade(c, 0.6))
    else:
        fig.rect(cx - 70, cy - 50, cx + 70, cy + 56, (110, 50, 160), radius=8)
        fig.rect(cx - 62, cy - 44, cx - 2, cy + 50, (246, 236, 210), radius=4)
        fig.rect(cx + 2, cy - 44, cx + 62, cy + 50, (246, 236, 210), radius=4)
        fig.polygon([(cx + 6, cy - 80), (cx - 30, cy - 10), (cx - 6, cy - 10), (cx - 16, cy + 40), (cx + 30, cy - 26),
                     (cx + 6, cy - 26)], (255, 220, 60))
    fig.outline(EDGE, 3)
    _over(p, fig)
    p.rect(0, 0, W - 1, 5, shade(theme, 0.35))
    p.rect(0, H - 6, W - 1, H - 1, shade(theme, 0.35))
    return p.png()


def _over(p, top):
    """Lays the drawn pixels of top over p."""
    for i in range(0, len(top.pixels), 4):
        if top.pixels[i + 3]:
            p.pixels[i:i + 4] = top.pixels[i:i + 4]


DUNGEON_THEMES = [  # diamond, gold, relics, traits
    ((70, 200, 250), (30, 60, 110)), ((250, 196, 40), (110, 70, 20)),
    ((255, 140, 40), (100, 40, 20)), ((220, 80, 210), (60, 20, 80)),
]


def _treasure(p, dungeon, cx, cy, r):
    c = DUNGEON_THEMES[dungeon % 4][0]
    if dungeon % 4 == 0:
        p.polygon([(cx - r * 0.6, cy - r * 0.6), (cx + r * 0.6, cy - r * 0.6), (cx + r, cy - r * 0.1), (cx, cy + r),
                   (cx - r, cy - r * 0.1)], c)
        p.polygon([(cx - r * 0.6, cy - r * 0.6), (cx + r * 0.6, cy - r * 0.6), (cx + r * 0.8, cy - r * 0.25),
                   (cx - r * 0.8, cy - r * 0.25)], shade(c, 1.35))
    elif dungeon % 4 == 1:
        for dx, dy in ((-0.5, 0.3), (0.5, 0.3), (0, -0.2)):
            p.circle(cx + dx * r, cy + dy * r, r * 0.55, c)
            p.ring(cx + dx * r, cy + dy * r, r * 0.44, r * 0.34, shade(c, 0.75))
    elif dungeon % 4 == 2:
        p.rect(cx - r * 0.6, cy - r, cx + r * 0.6, cy + r, c, radius=r * 0.3)
        for k in range(3):
            p.line(cx - r * 0.35, cy - r * 0.4 + k * r * 0.4, cx + r * 0.35, cy - r * 0.4 + k * r * 0.4, 4, shade(c, 0.6))
    else:
        p.regular(cx, cy, r, 6, c, turn=0)
        p.regular(cx, cy, r * 0.55, 6, shade(c, 1.35), turn=0)


def dungeon_picture(dungeon, role, width, height):
    """role 0: the dungeon's backdrop (a cave in the hills with its treasure), 1: its selection
    card (a gate), 2: its guardian (a monster's face over the treasure)."""
    light, dark = DUNGEON_THEMES[dungeon % 4]
    p = Picture(width, height)
    W, H = width, height
    _ground(p, mix(light, (255, 255, 255), 0.3), dark)
    fig = Picture(W, H)
    hills = shade(dark, 0.7)
    fig.polygon([(0, H * 0.7), (W * 0.2, H * 0.45), (W * 0.38, H * 0.62), (W * 0.6, H * 0.38), (W * 0.8, H * 0.58),
                 (W, H * 0.48), (W, H), (0, H)], hills)
    if role == 0:
        fig.ellipse(W * 0.5, H * 0.86, W * 0.18, H * 0.34, (20, 16, 24))
        soft_disc(p, W * 0.5, H * 0.7, H * 0.35, (*light, 220))
        _treasure(fig, dungeon, W * 0.5, H * 0.74, H * 0.14)
        for k in range(5):
            _treasure(fig, dungeon, W * (0.1 + 0.2 * k), H * (0.88 + 0.04 * (k % 2)), H * 0.05)
    elif role == 1:
        fig.rect(W * 0.32, H * 0.3, W * 0.68, H, shade(light, 0.55), radius=6)
        fig.ellipse(W * 0.5, H * 0.34, W * 0.18, H * 0.2, shade(light, 0.55))
        fig.rect(W * 0.4, H * 0.45, W * 0.6, H, (20, 16, 24))
        fig.ellipse(W * 0.5, H * 0.47, W * 0.1, H * 0.1, (20, 16, 24))
        _treasure(fig, dungeon, W * 0.5, H * 0.18, H * 0.12)
        for x in (0.26, 0.74):
            fig.rect(W * x - 6, H * 0.45, W * x + 6, H * 0.8, (120, 80, 40))
            soft_disc(p, W * x, H * 0.42, H * 0.12, (255, 200, 80, 230))
    else:
        c = shade(light, 0.7)
        cx, cy, r = W * 0.5, H * 0.58, H * 0.36
        fig.polygon([(cx - r * 0.8, cy - r * 0.4), (cx - r * 1.1, cy - r * 1.3), (cx - r * 0.3, cy - r * 0.8)], (236, 230, 210))
        fig.polygon([(cx + r * 0.8, cy - r * 0.4), (cx + r * 1.1, cy - r * 1.3), (cx + r * 0.3, cy - r * 0.8)], (236, 230, 210))
        fig.circle(cx, cy, r, c)
        fig.polygon([(cx - r * 0.6, cy - r * 0.2), (cx - r * 0.15, cy), (cx - r * 0.6, cy + r * 0.1)], (255, 60, 40))
        fig.polygon([(cx + r * 0.6, cy - r * 0.2), (cx + r * 0.15, cy), (cx + r * 0.6, cy + r * 0.1)], (255, 60, 40))
        fig.polygon([(cx - r * 0.5, cy + r * 0.4), (cx + r * 0.5, cy + r * 0.4), (cx + r * 0.35, cy + r * 0.65),
                     (cx - r * 0.35, cy + r * 0.65)], EDGE)
        for dx in (-0.3, 0.3):
            fig.polygon([(cx + (dx - 0.08) * r, cy + r * 0.4), (cx + dx * r, cy + r * 0.58), (cx + (dx + 0.08) * r, cy + r * 0.4)],
                        WHITE)
        _treasure(fig, dungeon, W * 0.16, H * 0.8, H * 0.1)
        _treasure(fig, dungeon, W * 0.84, H * 0.8, H * 0.1)
    fig.outline(EDGE, 2)
    _over(p, fig)
    return p.png()
