#!/usr/bin/env python3
"""Non-table assets: the Icon, Shop and Chapter atlases with labelled placeholder pictures, the
skeleton-part atlas, the inline sprite sheet of rich text, font and font-material descriptions,
the Bezier path configuration, short generated sounds and the skeletons the art rows name.

Sprite, sound and skeleton lists come from the tables under content/Jsons, so run this after the
table generators. Run: python3 tools/content/gen_assets.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import re
import shutil

import lib_figures
import lib_sounds_skeletons as M
from lib_tables import CONTENT, ContentError, dumps_rows, run, read_table, write_bytes, write_json, write_text
from lib_png import icon_png, labelled_png, quality_frame_png

QUALITY_NAMES = ["none", "white", "green", "blue", "purple", "orange", "gold", "red"]
NO_AD_ICON = "900220"
# The padlock of the feature lock overlays.
LOCK_ICON = "lock"
CUBE_PIECES = {"specialOne": 4, "specialTwo": 6, "specialThree": 12}
CUBE_ICONS = ["96001", "96002", "96003", "96004", "96005"]
CHAPTER_ART = [(93101, 93104), (93201, 93204), (93301, 93304)]
# Each dungeon picture: (dungeon, role): backdrop 931xx, selection card 932xx, guardian 933xx.
DUNGEON_PICTURES = {str(low + d): (d, role) for role, (low, _) in enumerate(CHAPTER_ART) for d in range(4)}
SHOP_SPRITES = ["4", "5", "6"]
# Codes of the inline sprite sheet: digits are their own code, then + - i m s, then what else a
# number text can hold.
INLINE = [str(d) for d in range(10)] + ["+", "-", "i", "m", "s", ".", "K", "M", "B", "T", "a", "b", "c", "d", "e"]

SYSTEM_FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
FALLBACK_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
FONT_LANGUAGES = ["CN", "TW", "KR"]
MATERIALS = [  # suffix, outline colour or None, outline width, shadow
    ("Atlas", None, 0.0, False), ("Atlas Blue Outline", "#1E4FB4FF", 0.2, False),
    ("Atlas Red Outline", "#B41E1EFF", 0.2, False), ("Atlas Yellow Outline", "#C8961EFF", 0.2, False),
    ("SDF Outline", "#000000FF", 0.2, False), ("SDF Black Outline", "#000000FF", 0.3, False),
    ("SDF S Outline", "#2B1A0AFF", 0.1, False), ("SDF Shadow", None, 0.0, True),
]

SPEC_SOUNDS = {  # id: (notes in Hz, seconds, music)
    5001: ([262, 330, 392, 523, 392, 330], 2.4, True),
    600001: ([220, 277, 330, 440], 2.0, True),
    600002: ([294, 370, 440, 587, 440, 370], 2.4, True),
    5401: ([523, 659, 784], 0.4, False),
    5402: ([880], 0.08, False),
    5403: ([392, 523, 659, 784], 0.5, False),
    5404: ([660, 990], 0.2, False),
    5405: ([440, 494, 523, 587], 0.6, False),
    5413: ([110, 98, 82], 0.8, False),
    5415: ([330, 262, 196], 0.6, False),
}


def sprite_entry(atlas, name, width, height, border=(0, 0, 0, 0)):
    return {"name": name, "file": f"atlases/{atlas}/{name}.png", "width": width, "height": height,
            "border": list(border)}


def write_atlas(atlas, sprites, labels=None, pictures=None):
    """sprites: list of (name, width, height); pictures go to atlases/<atlas>/, stale ones are removed.
    pictures: PNG bytes by name, for sprites not drawn as labelled placeholders."""
    folder = CONTENT / "atlases" / atlas
    labels = labels or {}
    pictures = pictures or {}
    names = [name for name, _, _ in sprites]
    if len(set(names)) != len(names):
        raise ContentError(f"atlas {atlas}: a sprite name is given twice")
    folder.mkdir(parents=True, exist_ok=True)
    wanted = {f"{name}.png" for name in names}
    for stale in sorted(folder.iterdir()):
        if stale.name not in wanted:
            stale.unlink() if stale.is_file() else shutil.rmtree(stale)
    for name, width, height in sprites:
        picture = pictures.get(name) or labelled_png(width, height, labels.get(name, name))
        write_bytes(folder / f"{name}.png", picture)
    write_text(CONTENT / "atlases" / f"{atlas}.json",
               dumps_rows({"name": atlas, "pixelsPerUnit": 100,
                           "sprites": [sprite_entry(atlas, n, w, h) for n, w, h in sprites]}))


def sort_names(names):
    return sorted(set(names), key=lambda n: (0, int(n), "") if n.isdigit() else (1, 0, n))


def art_rows():
    rows = read_table("ArtResourceTable")
    if rows is None:
        raise ContentError("ArtResourceTable.json is missing: run the shared-table generator first")
    return rows


# Colours of the currencies, also given to the dungeon keys that they open.
COIN, GEMS, RELIC_POINT, TRAIT_POINT = (250, 196, 40), (70, 210, 255), (255, 140, 40), (220, 80, 210)
REWARD_KINDS = {  # GameEnum.RewardType: (kind, colour)
    1: ("coin", COIN), 2: ("talent_point", (120, 220, 80)), 3: ("crystal", (190, 120, 255)),
    4: ("relic_point", RELIC_POINT), 5: ("trait_point", TRAIT_POINT), 6: ("gem", GEMS),
    7: ("key", GEMS), 8: ("key", COIN), 9: ("key", RELIC_POINT), 10: ("key", TRAIT_POINT),
    18: ("stone", (150, 132, 112)), 19: ("hoe", (176, 186, 198)), 20: ("drill", (120, 150, 200)),
    21: ("bomb", (52, 52, 64)), 22: ("random_equipment", (140, 90, 200)), 23: ("activity", (255, 96, 48)),
    24: ("no_ads", (230, 50, 50)), 25: ("chest", (160, 100, 48)),
}
# Elements of the traits and the four lands of the relics, in table order.
ELEMENTS = [(150, 220, 255), (130, 70, 190), (250, 220, 60), (240, 70, 40), (90, 210, 120)]
LANDS = [(190, 160, 110), (40, 120, 200), (120, 200, 240), (220, 70, 30)]
# The board's blocks by icon (dirt, stone and the three ores): (colour, look).
CUBE_LOOKS = [((150, 104, 64), "dirt"), ((136, 136, 146), "stone"), ((244, 196, 60), "ore"),
              ((80, 210, 130), "ore"), ((230, 70, 90), "ore")]
QUALITY_FALLBACK = (120, 120, 128)


def hue(index, count=12, light=1.0):
    """One of `count` well-spread bright colours."""
    h = (index % count) / count
    i, f = int(h * 6), h * 6 - int(h * 6)
    q, t = 1 - f, f
    r, g, b = [(1, t, 0), (q, 1, 0), (0, 1, t), (0, q, 1), (t, 0, 1), (1, 0, q)][i % 6]
    return tuple(int(60 + 180 * v * light) for v in (r, g, b))


def icon_kinds(art):
    """Icon name -> (kind, colour, variant, corner number) from the tables that point at the icons:
    rewards and items by reward type, equipment by slot, and the rows of every owned kind."""
    icon_of = {row["Id"]: str(row["IconId"]) for row in art}
    kinds = {}

    def put(res_id, kind, colour, variant=None, corner=None):
        name = icon_of.get(res_id, str(res_id))
        kinds.setdefault(name, (kind, colour, variant, corner))

    for row in read_table("EquipmentTable") or []:
        put(row["ResId"], "weapon" if row["AttributionType"] == 102 else "armour",
            (205, 215, 230) if row["AttributionType"] == 102 else (120, 150, 190), row["Id"] % 10)
    for table in ("RewardTable", "ItemTable"):
        for row in read_table(table) or []:
            if row["Type"] in REWARD_KINDS:
                kind, colour = REWARD_KINDS[row["Type"]]
                variant, corner = None, None
                if kind == "chest":  # the band tells the chests apart
                    variant, corner = hue(row["Id"] - 1201, 10, 0.9), row["Id"] - 1200
                elif kind == "coin" and row["Id"] != 1001:
                    variant = "pile"
                put(row["ResId"], kind, colour, variant, corner)
    for index, row in enumerate(read_table("SkillTable") or []):
        put(row["ResId"], "skill", hue(index, 7, 0.8))
    for row in read_table("PartnerTable") or []:
        race = (row.get("RaceType") or [1])[0]
        put(row["ResId"], "partner", ELEMENTS[(race - 1) % len(ELEMENTS)], corner=row["Id"] % 100)
        put(row["NormalAttackResId"], "effect", (255, 170, 60))
    for index, row in enumerate(read_table("HeroTable") or []):
        put(row["HeroResId"], "hero", hue(index * 2, 12, 0.8))
        put(row["NormalAttackResID"], "effect", (255, 210, 80))
    for index, row in enumerate(read_table("RelicsTable") or []):
        put(row["ResId"], "relic", LANDS[(index // 4) % len(LANDS)], index)
    for index, row in enumerate(read_table("RelicsRaceTypeTable") or []):
        put(row["ResId"], "relic_race", LANDS[index % len(LANDS)])
    for index, row in enumerate(read_table("TraitsRaceTypeTable") or []):
        put(row["ResId"], "element", ELEMENTS[index % len(ELEMENTS)])
    for index, row in enumerate(read_table("TraitsGradeTable") or []):
        put(row["ResId"], "grade", hue(index, 6), row["Grade"])
    for row in read_table("FightAttributionTable") or []:
        put(row["ResId"], "attribute", hue(row["Id"], 8, 0.9), "fight", row["Id"] % 100)
    for row in read_table("NormalAttributionTable") or []:
        put(row["ResId"], "attribute", hue(row["Id"], 11, 0.7), "normal", row["Id"] % 100)
    for index, row in enumerate(read_table("TalentTable") or []):
        put(row["ResId"], "talent", (120, 220, 80), corner=index + 1)
    for index, row in enumerate(read_table("TechTreeTable") or []):
        put(row["ResId"], "research", (60, 200, 190), corner=index + 1)
    for index, row in enumerate(read_table("MonsterTable") or []):
        put(row["ResId"], "monster", hue(index * 5, 24, 0.75), corner=index + 1)
        put(row["HitResId"], "effect", (255, 120, 60))
        put(row["DeathResId"], "effect", (170, 170, 190))
    for index, row in enumerate(read_table("MapTable") or []):
        put(row["IconResId"], "dungeon", hue(index * 3, 12, 0.8), corner=index + 1)
        for column in ("BgResId", "SelectionBg", "SelectionMonsterBg", "SceneResId"):
            put(row[column], "scene", hue(index * 3, 12, 0.7))
    for index, row in enumerate(read_table("GiftTable") or []):
        put(row["ResId"], "gift", hue(index, 12, 0.85), corner=index + 1)
    for row in art:  # what no table above names, by the animated art its id range holds
        for low, high, folders in SKELETON_RANGES:
            if low <= row["Id"] <= high:
                kind, colour = ART_FOLDER_KINDS[folders[0][0]]
                put(row["Id"], kind, colour)
    for name, (colour, look) in zip(CUBE_ICONS, CUBE_LOOKS):
        kinds.setdefault(name, ("cube", colour, look, None))
    for block_index, (block, count) in enumerate(CUBE_PIECES.items()):
        for i in range(count):
            kinds.setdefault(f"{block}_{i}", ("cube_piece", CUBE_LOOKS[2 + block_index][0], (count, i), None))
    kinds[LOCK_ICON] = ("lock", (235, 200, 90), None, None)
    return kinds


def quality_colours():
    grades = {row["Id"]: row["RGB"] for row in read_table("GradeTable") or []}
    return {name: tuple(grades.get(i, QUALITY_FALLBACK)) for i, name in enumerate(QUALITY_NAMES)}


def write_icon_atlas(art):
    """The Icon atlas: every item icon drawn by its kind, the quality frames in their colours."""
    sprites = icon_sprites(art)
    kinds = icon_kinds(art)
    frames = quality_colours()
    pictures = {}
    for name, width, _ in sprites:
        if name in frames:
            pictures[name] = quality_frame_png(frames[name], False, width)
        elif name.endswith("2") and name[:-1] in frames:
            pictures[name] = quality_frame_png(frames[name[:-1]], True, width)
        else:
            kind, colour, variant, corner = kinds.get(name, ("unknown", (120, 120, 130), None, None))
            pictures[name] = icon_png(kind, colour, variant, corner, width)
    write_atlas("Icon", sprites, pictures=pictures)


# The kind of icon of an art row that no table names, by the folder of its animated art.
ART_FOLDER_KINDS = {
    "Hero": ("hero", (200, 120, 80)), "Partner": ("partner", (160, 160, 200)), "Monster": ("monster", (120, 170, 90)),
    "NormalAtk": ("effect", (255, 190, 90)), "Skill": ("effect", (120, 170, 255)), "HitEffect": ("effect", (255, 120, 60)),
    "Effect": ("effect", (170, 170, 190)), "Map": ("scene", (90, 140, 110)), "Gifts": ("gift", (230, 90, 120)),
}


def icon_sprites(art):
    names = [str(row["IconId"]) for row in art if row.get("IconId")]
    names += QUALITY_NAMES + [q + "2" for q in QUALITY_NAMES] + [NO_AD_ICON, LOCK_ICON] + CUBE_ICONS
    for block, count in CUBE_PIECES.items():
        names += [f"{block}_{i}" for i in range(count)]
    for table, column in (("MineRefreshTable", "IconId"), ("MineRewardTable", "IconId")):
        for row in read_table(table) or []:
            names += [str(v) for v in row.get(column, []) if v > 0]
    return [(name, 100, 100) for name in sort_names(names)]


def chapter_sprites(art):
    by_id = {row["Id"]: row for row in art}
    names = []
    for low, high in CHAPTER_ART:
        for art_id in range(low, high + 1):
            if art_id in by_id:
                names.append(str(by_id[art_id]["IconId"]))
    for row in read_table("MapTable") or []:
        for column in ("BgResId", "SelectionBg", "SelectionMonsterBg"):
            if row[column] in by_id:
                names.append(str(by_id[row[column]]["IconId"]))
    return [(name, 540, 240) for name in sort_names(names)]


def write_fonts():
    write_json(CONTENT / "fonts" / "Default.json", {"name": "Default", "file": SYSTEM_FONT, "fallbacks": [FALLBACK_FONT]})
    for language in FONT_LANGUAGES:
        folder = CONTENT / "fonts" / language
        write_json(folder / f"{language}.asset.json",
                   {"name": f"{language}/{language}.asset", "file": SYSTEM_FONT, "fallbacks": [FALLBACK_FONT]})
        for suffix, outline, width, shadow in MATERIALS:
            name = f"{language} {suffix}.mat"
            material = {"name": f"{language}/{name}", "shader": "TextMeshPro/Distance Field",
                        "floats": {"_OutlineWidth": width, "_UnderlayDilate": 0.5 if shadow else 0.0}}
            colors = {"_FaceColor": "#FFFFFFFF"}
            if outline:
                colors["_OutlineColor"] = outline
            if shadow:
                colors["_UnderlayColor"] = "#00000080"
            material["colors"] = colors
            write_json(folder / f"{name}.json", material)


def cubic(t, p):
    u = 1.0 - t
    return tuple(u ** 3 * p[0][i] + 3 * u * u * t * p[1][i] + 3 * u * t * t * p[2][i] + t ** 3 * p[3][i] for i in range(3))


def quadratic(t, p):
    u = 1.0 - t
    return tuple(u * u * p[0][i] + 2 * u * t * p[1][i] + t * t * p[2][i] for i in range(3))


def write_bezier():
    controls = {
        1: [(0, 0, 0), (1, 2, 0), (3, 2, 0), (4, 0, 0)],
        2: [(0, 0, 0), (2, 3, 0), (4, 0, 0)],
        3: [(0, 0, 0), (-1, 1.5, 0), (1, 3, 0), (0, 4, 0)],
        4: [(-2, 0, 0), (0, -1.5, 0), (2, 0, 0)],
    }
    paths = []
    for path_id, ctrl in controls.items():
        if len(ctrl) == 4:  # the authoring tool samples t = (k + 1) / 50
            points = [cubic((k + 1) / 50.0, ctrl) for k in range(50)]
        else:
            points = [quadratic(k / 50.0, ctrl) for k in range(50)]
        paths.append({"PathId": path_id,
                      "PathPoint": [{"x": round(x, 4), "y": round(y, 4), "z": round(z, 4)} for x, y, z in points],
                      "CtrlPoint": [{"x": float(x), "y": float(y), "z": float(z)} for x, y, z in ctrl]})
    write_text(CONTENT / "text" / "BezierPathConfig.json", dumps_rows({"Paths": paths}))


def sound_ids():
    ids = set(SPEC_SOUNDS)
    pattern = re.compile(r"Audio[Ii]d$")
    for table in ("HeroTable", "SkillTable", "PartnerTable", "AudioTable"):
        for row in read_table(table) or []:
            if table == "AudioTable":
                ids.add(row["Id"])
            for column, value in row.items():
                if pattern.search(column) and isinstance(value, int) and value > 0:
                    ids.add(value)
    return sorted(ids)


def write_sounds():
    folder = CONTENT / "audio"
    folder.mkdir(parents=True, exist_ok=True)
    ids = sound_ids()
    wanted = {f"{i}.wav" for i in ids}
    for stale in sorted(folder.iterdir()):
        if stale.name not in wanted:
            stale.unlink()
    for sound_id in ids:
        if sound_id in SPEC_SOUNDS:
            notes, seconds, music = SPEC_SOUNDS[sound_id]
        else:  # table sounds: a short blip whose pitch follows the id
            notes, seconds, music = [220 * 2 ** ((sound_id % 24) / 12.0)], 0.15, False
        write_bytes(folder / f"{sound_id}.wav", M.wav_bytes(M.tone(notes, seconds, decay=not music)))


# One UI skeleton per purpose (the names the templates and the screens give them).
QUALITY_GLOWS = ["white", "orange", "purple", "gold", "red"]
UI_SKELETONS = ([("UI", "Common", "common"), ("UI", "BossBanner", "boss"), ("UI", "PowerFlash", "power")] +
                [("UI", f"Glow/{q}", "glow") for q in QUALITY_GLOWS] +
                [("UI", f"Mine/{t}", "mine") for t in ("Hoe", "Drill", "Bomb", "Blast")] +
                [("UI", "Mine/Dirt", "debris"), ("UI", "Mine/Stone", "debris")])


SKELETON_RANGES = [  # (low, high, [(folder, name pattern, kind)])
    (11001, 11099, [("Hero", "{id}", "figure"), ("UI_Heros", "UI_{id}", "ui")]),
    (11101, 11199, [("NormalAtk", "{id}", "effect")]),
    (21000, 26999, [("Partner", "{id}", "figure")]),
    (29001, 29099, [("NormalAtk", "{id}", "effect")]),
    (31001, 39999, [("Skill", "{id}", "effect"), ("Skill", "Hit{id}", "effect")]),
    (90001, 90999, [("Monster", "{id}", "figure")]),
    (91001, 91999, [("HitEffect", "{id}", "effect")]),
    (92001, 92999, [("Effect", "{id}", "effect")]),
    (94001, 94999, [("Map", "{id}", "scene")]),
    (95001, 95999, [("Gifts", "{id}", "ui")]),
]
# The preparation views of the skills that drop one beside the hero or over the road first.
PRE_SKILLS = (31001, 33002, 34002)
EXTRA_SKELETONS = ([("Effect", "RoleParamStrengthView", "effect")] + UI_SKELETONS +
                   [("Skill", f"Pre{skill}", "effect") for skill in PRE_SKILLS])


def skeleton_list(art):
    out = []
    for row in art:
        resource = row.get("ResourceId") or row["Id"]
        for low, high, kinds in SKELETON_RANGES:
            if low <= row["Id"] <= high:
                out += [(folder, pattern.format(id=resource), kind) for folder, pattern, kind in kinds]
    return sorted(set(out)) + EXTRA_SKELETONS


HERO_WEAPONS = ["sword", "staff", "bow", "axe", "spear", "hammer"]
HERO_HAIR = [(90, 60, 30), (230, 200, 90), (40, 40, 50), (190, 80, 40), (200, 200, 210), (120, 70, 140)]
PARTNER_WEAPONS = ["wand", "orb", "claw", "staff"]
# Monster kinds, by art index modulo 8: goblin, one-eye, bones, orc, imp, rock, wolf, hooded caster.
MONSTER_WEAPONS = ["club", "claw", "sword", "axe", "spear", "hammer", "claw", "staff"]
PLAIN_MONSTERS = 16  # art 90001 .. 90016; the eight after them are the bosses
HERO_SHOTS = {"sword": "slash", "staff": "orb", "bow": "arrow", "axe": "slash", "spear": "arrow", "hammer": "star"}
# Skill effects by the skill id's element digit (3<e>00n); 9 are the partners' skills.
SKILL_SHAPES = {1: ("flame", (255, 120, 40), False), 2: ("ice", (130, 210, 255), True), 3: ("bolt", (250, 220, 60), False),
                4: ("tornado", (110, 220, 130), False), 5: ("star", (255, 210, 90), True), 6: ("orb", (190, 110, 255), True),
                9: ("star", (255, 150, 200), True)}
PARTNER_SHOTS = ["flame", "leaf", "star", "bolt", "ice", "orb"]
FIGURE_ATLASES = "Figures"


def resource_colours(art):
    """The colour of each resource id: its icon's, so a figure wears its icon's colours."""
    kinds = icon_kinds(art)
    out = {}
    for row in art:
        icon = str(row.get("IconId") or "")
        if icon in kinds:
            out.setdefault(row.get("ResourceId") or row["Id"], tuple(kinds[icon][1][:3]))
    return out


def figure_look(folder, art_id, colour, index):
    """What a figure looks like: its kind, colours, shape variant and weapon."""
    look = {"scale": 1.0, "boss": False, "glow": lib_figures.shade(colour, 1.4), "cape": (120, 20, 40),
            "metal": (205, 214, 228), "wood": (140, 90, 50), "variant": index}
    if folder in ("Hero", "UI_Heros"):
        look.update(kind="hero", main=colour, trim=lib_figures.shade(colour, 0.55), skin=(242, 204, 164),
                    hair=HERO_HAIR[index % len(HERO_HAIR)], legs=(70, 64, 80), boots=(110, 70, 40), hand=(242, 204, 164),
                    weapon=HERO_WEAPONS[index % len(HERO_WEAPONS)])
    elif folder == "Partner":
        # partners of one race share their icon's colour: their ears and weapon tell them apart
        race = art_id // 1000 % 10
        look.update(kind="partner", main=colour, trim=lib_figures.shade(colour, 0.6), skin=colour,
                    legs=lib_figures.shade(colour, 0.85), boots=lib_figures.shade(colour, 0.65),
                    hand=lib_figures.shade(colour, 1.15), variant=index + race,
                    belly=lib_figures.mix(hue(index * 7, 24), (255, 255, 255), 0.4),
                    weapon=PARTNER_WEAPONS[(index + 2 * race) % len(PARTNER_WEAPONS)])
    else:
        boss = index >= PLAIN_MONSTERS
        kind = (index - PLAIN_MONSTERS if boss else index) % 8
        main = lib_figures.mix(colour, (90, 30, 110), 0.35) if boss else colour
        look.update(kind="monster", boss=boss, variant=kind, main=main, trim=lib_figures.shade(main, 0.55), skin=main,
                    legs=lib_figures.shade(main, 0.75), boots=lib_figures.shade(main, 0.5),
                    hand=lib_figures.shade(main, 1.15), weapon=MONSTER_WEAPONS[kind],
                    glow=(120, 255, 240) if boss else (255, 90, 50), scale=1.6 if boss else 1.0, faces_left=True,
                    metal=(226, 190, 80) if boss else (190, 196, 206))
    return look


def effect_look(folder, name, colours, hero_index):
    """(shape, colour, size, fades, spins) of an effect skeleton."""
    digits = "".join(ch for ch in name if ch.isdigit())
    number = int(digits) if digits else 0
    if folder == "NormalAtk" and 11101 <= number <= 11199:
        index = number - 11101
        weapon = HERO_WEAPONS[index % len(HERO_WEAPONS)]
        colour = colours.get(11001 + index, (255, 210, 80))
        return HERO_SHOTS[weapon], lib_figures.shade(colour, 1.2), 0.8, False, weapon in ("staff", "hammer")
    if folder == "NormalAtk":
        shape = PARTNER_SHOTS[(number - 29001) % len(PARTNER_SHOTS)]
        return shape, hue(number - 29001, 6, 0.9), 0.6, False, shape in ("star", "ice", "orb")
    if folder == "Skill":
        shape, colour, spins = SKILL_SHAPES.get((number // 1000) % 10, ("star", (255, 210, 90), True))
        if name.startswith("Hit"):
            return "burst", colour, 1.2, True, False
        if name.startswith("Pre"):
            return "rune", colour, 1.6, False, True
        return shape, colour, 1.2 + 0.2 * (number % 10), False, spins
    if folder == "HitEffect":
        shape = ["burst", "slash", "star", "burst"][(number - 91001) % 4]
        return shape, [(255, 200, 80), (255, 255, 255), (255, 140, 60), (200, 120, 255)][(number - 91001) % 4], 0.9, True, False
    if name == "RoleParamStrengthView":
        return "up", (255, 200, 60), 1.2, True, False
    return "smoke", [(190, 190, 200), (150, 110, 170)][(number - 92001) % 2], 1.2, True, False


def build_skeleton(folder, name, kind, art_colours, indexes, qualities):
    """(skeleton JSON, parts) of one skeleton, its atlas at Figures/<folder>/<name>."""
    address = f"Skeleton/{folder}/{name}"
    atlas = f"{FIGURE_ATLASES}/{folder}/{name}"
    F = lib_figures
    if kind == "figure" or (folder == "UI_Heros"):
        art_id = int(name.replace("UI_", ""))
        index = indexes[folder if folder != "UI_Heros" else "Hero"].index(art_id)
        colour = art_colours.get(art_id, (160, 160, 170))
        look = figure_look(folder, art_id, colour, index)
        if folder == "UI_Heros":
            extra = [a for a in F.UI_ANIMATIONS if a not in ("Idle", "stand", "attack", "move", "Effect", "appear")]
            return F.figure(address, atlas, look, ui=True, extra_animations=extra)
        return F.figure(address, atlas, look)
    if kind == "effect":
        shape, colour, size, fades, spins = effect_look(folder, name, art_colours, indexes)
        return F.effect(address, atlas, shape, colour, size, fades, spins, faces_left=folder == "NormalAtk")
    if kind == "scene":
        return M.scene_skeleton(address, f"Scenes/{name}"), None
    if folder == "Gifts":
        number = int(name)
        return F.gift_box(address, atlas, hue(number - 95001, 12, 0.85), number - 95001)
    if kind == "glow":
        quality = name.split("/")[-1]
        return F.quality_glow(address, atlas, qualities.get(quality, QUALITY_FALLBACK))
    if kind == "boss":
        return F.boss_banner(address, atlas)
    if kind == "power":
        return F.power_flash(address, atlas)
    if kind == "mine":
        return F.mine_tool(address, atlas, name.split("/")[-1].lower())
    if kind == "debris":
        return F.debris(address, atlas, (150, 108, 70) if name.endswith("Dirt") else (150, 150, 160))
    return F.common(address, atlas)


def write_skeletons(art):
    root = CONTENT / "skeletons"
    atlases = CONTENT / "atlases" / FIGURE_ATLASES
    skeletons = skeleton_list(art)
    wanted = {f"{folder}/{name}.json" for folder, name, _ in skeletons}
    if root.exists():
        for stale in sorted(root.rglob("*.json")):
            if stale.relative_to(root).as_posix() not in wanted:
                stale.unlink()
    if atlases.exists():
        keep = {f"{folder}/{name}{ext}" for folder, name, _ in skeletons for ext in (".json", ".png")}
        for stale in sorted(atlases.rglob("*.*")):
            if stale.relative_to(atlases).as_posix() not in keep:
                stale.unlink()
    art_colours = resource_colours(art)
    indexes = {}
    for folder, name, kind in skeletons:
        if kind == "figure":
            indexes.setdefault(folder, []).append(int(name))
    qualities = quality_colours()
    made = []
    for folder, name, kind in skeletons:
        data, parts = build_skeleton(folder, name, kind, art_colours, indexes, qualities)
        problems = M.skeleton_problems(data)
        if problems:
            raise ContentError(f"skeleton {data['name']}: " + "; ".join(problems))
        made.append((root / folder / f"{name}.json", data))
        if parts:
            sheet, rects = lib_figures.pack(parts)
            png = f"atlases/{FIGURE_ATLASES}/{folder}/{name}.png"
            write_bytes(CONTENT / png, sheet)
            sprites = [{"name": n, "rect": rects[n]} for n, _ in parts]
            write_text(atlases / folder / f"{name}.json",
                       dumps_rows({"name": data["atlas"], "pixelsPerUnit": lib_figures.PAINT, "texture": png,
                                   "sprites": sprites}))
    for path, data in made:
        write_text(path, dumps_rows(data))


def write_scene_atlases():
    """The battle scenes' strips as pictures: sky, hills and road, one sheet per scene (the
    strips wrap, so their two ends meet)."""
    folder = CONTENT / "atlases" / "Scenes"
    folder.mkdir(parents=True, exist_ok=True)
    maps = sorted(p.stem for p in (CONTENT / "skeletons" / "Map").glob("*.json") if p.stem.isdigit())
    keep = {f"{m}{ext}" for m in maps for ext in (".json", ".png")}
    for stale in sorted(folder.iterdir()):
        if stale.name not in keep:
            stale.unlink()
    for index, name in enumerate(maps):
        colours = SCENE_COLOURS[index % len(SCENE_COLOURS)]
        parts = [("sky", lib_figures.scene_strip("sky", colours, 108, 192, index)),
                 ("hills", lib_figures.scene_strip("hills", colours, 512, 75, index)),
                 ("road", lib_figures.scene_strip("road", colours, 512, 40, index))]
        sheet, rects = lib_figures.pack(parts)
        png = f"atlases/Scenes/{name}.png"
        write_bytes(CONTENT / png, sheet)
        write_text(folder / f"{name}.json", dumps_rows({"name": f"Scenes/{name}", "pixelsPerUnit": 100, "texture": png,
                                                         "sprites": [{"name": n, "rect": rects[n]} for n, _ in parts]}))


# (sky, far hills, road) of each battle scene, in scene order.
SCENE_COLOURS = [
    ((70, 120, 190), (70, 130, 90), (150, 120, 80)), ((120, 90, 170), (110, 80, 140), (130, 140, 90)),
    ((60, 150, 150), (50, 120, 100), (140, 120, 96)), ((200, 120, 80), (150, 90, 60), (120, 96, 74)),
    ((90, 130, 200), (90, 120, 160), (110, 120, 130)), ((180, 170, 110), (130, 130, 70), (140, 110, 80)),
    ((60, 50, 90), (90, 60, 100), (90, 70, 100)), ((40, 100, 150), (50, 100, 140), (80, 100, 120)),
    ((150, 50, 50), (130, 50, 50), (110, 76, 66)), ((40, 70, 50), (60, 100, 60), (96, 110, 76)),
]


def main():
    art = art_rows()
    write_icon_atlas(art)
    write_atlas("Shop", [(name, 320, 200) for name in SHOP_SPRITES],
                pictures={name: lib_figures.pool_card(pool, 320, 200) for pool, name in enumerate(SHOP_SPRITES)})
    chapter = chapter_sprites(art)
    write_atlas("Chapter", chapter, pictures={name: lib_figures.dungeon_picture(*DUNGEON_PICTURES[name], w, h)
                                              for name, w, h in chapter if name in DUNGEON_PICTURES})
    write_atlas("SkeletonParts", [(sprite, 100, 100) for sprite in sorted(M.PART_SPRITES.values())])
    safe = {"+": "plus", "-": "minus", ".": "dot"}
    write_atlas("InlineSprites", [(safe.get(code, code), 40, 48) for code in INLINE],
                labels={safe[code]: code for code in safe})
    write_fonts()
    write_bezier()
    write_sounds()
    write_skeletons(art)
    write_scene_atlases()


if __name__ == "__main__":
    run(main)
