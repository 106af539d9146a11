#!/usr/bin/env python3
"""The view templates of the battle field and the small atlas their bars and scenes draw with.

One template per battle skeleton, named as the code asks for it (GameHelper::GetSpineKey,
no extension): "<Folder>/<id>/<id>" for heroes, partners, monsters, normal attacks, hit and
death bursts, and skill effects ("Skill/<id>", "Skill/Hit<id>", "Skill/Pre<id>"); "Map/<id>" for the scene backgrounds (GetUISpineKey). Plus "RoleParamStrengthView",
"BloodView" and "NumberView", and the atlas "Battle" (the skin's bar pictures).

Each figure or effect object carries its view component, a SkeletonAnimation on its skeleton and
a MeshRenderer on the sorting layer the view draws on, so the timing of every animation, event
and bone the battle waits for comes from the skeleton files. A scene background is a
SceneMapItem whose first child's first child is the road; each strip is a CircleBg made of two
copies of its picture (atlas Scenes/<id>, written by gen_assets.py), 20.48 units wide (2048 pixels), which the strip's wrap jumps by.

Run after the skeletons exist, then gen_catalog.py:
    python3 tools/content/gen_battle_views.py
    python3 tools/content/gen_catalog.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import gen_ui_skin as skin
from lib_tables import CONTENT, ContentError, run, write_text

import json

SKELETONS = CONTENT / "skeletons"
TEMPLATES = CONTENT / "templates"

# Folder of the skeletons -> (view component, object layer, sorting layer, starting animation).
FIGURES = {
    "Hero": ("RoleView", "Player", "Player", "stand"),
    "Partner": ("PartnerView", "Player", "Player", "stand"),
    "Monster": ("MonsterView", "Monster", "Monster", "stand"),
    "NormalAtk": ("NormalAtkView", "Default", "Effect", None),
    "HitEffect": ("HitSkillAtkView", "Default", "UI", None),
    "Effect": ("HitSkillAtkView", "Default", "Effect", None),
}

# Art width of a strip in pixels and the half reference width (CircleBg's wrap rule).
STRIP_PIXELS = 2048
HALF_REFERENCE = 540
STRIP_UNITS = STRIP_PIXELS / 100.0


def battle_atlas():
    """The bar pictures (the skin's: gen_ui_skin.skin_battle_pictures) and their atlas."""
    sprites = skin.write_pictures("Battle", skin.skin_battle_pictures())
    for sprite in sprites:
        # Fills grow from their left edge: the bar sets a fill's width to the fraction it shows.
        if sprite["name"] == "battle_fill":
            sprite["pivot"] = [0, 0.5]
    return {"name": "Battle", "pixelsPerUnit": 100, "sprites": sprites}


def dumps(obj):
    return json.dumps(obj, ensure_ascii=False, indent=1) + "\n"


def figure(folder, name, view, layer, sorting, animation):
    skeleton = {"skeleton": f"Skeleton/{folder}/{name}"}
    if animation:
        skeleton["animation"] = animation
        skeleton["loop"] = True
    return {
        "name": name,
        "layer": layer,
        "components": [
            {"type": "SkeletonAnimation", "settings": skeleton},
            {"type": "MeshRenderer", "settings": {"sortingLayer": sorting}},
            {"type": view},
        ],
    }


def tile(name, x, y, width, height, atlas, sprite, order):
    return {
        "name": name,
        "transform": {"position": [x, y, 0]},
        "components": [{"type": "SpriteRenderer", "settings": {
            "sprite": sprite, "atlas": atlas, "drawMode": "Sliced", "size": [width, height],
            "color": "#FFFFFFFF", "sortingLayer": "BackGround", "sortingOrder": order}}],
    }


def strip(name, y, height, atlas, sprite, order, speed):
    """A wrapping strip: two copies of its art, the first covering local x -15.08 .. 5.4 (each a
    hair wider, so no seam shows where they meet)."""
    left = -(STRIP_PIXELS - HALF_REFERENCE) / 100.0
    first = left + STRIP_UNITS / 2
    return {
        "name": name,
        "components": [{"type": "CircleBg", "settings": {
            "Speed": speed, "LerpSpeed": 10, "Dir": "Left", "AlwaysMove": False, "StandardBgW": STRIP_PIXELS}}],
        "children": [
            tile("ArtA", first, y, STRIP_UNITS + 0.02, height, atlas, sprite, order),
            tile("ArtB", first + STRIP_UNITS, y, STRIP_UNITS + 0.02, height, atlas, sprite, order),
        ],
    }


def scene(name):
    """The strips draw the scene's pictures (atlas Scenes/<id>: sky, hills, road)."""
    atlas = f"Scenes/{name}"
    return {
        "name": name,
        "components": [{"type": "SceneMapItem"}],
        "children": [
            # The first child's first child is the road (SceneMapItem.RoadTrans).
            {"name": "Ground", "children": [strip("Road", 2.3, 1.6, atlas, "road", 2, 4)]},
            {"name": "Far", "children": [strip("Hills", 4.6, 3.0, atlas, "hills", 1, 1.5)]},
            {"name": "Sky", "children": [tile("Fill", 0, 0, 10.8, 19.2, atlas, "sky", 0)]},
        ],
    }


def role_strength_view():
    return {
        "name": "RoleParamStrengthView",
        "components": [
            {"type": "SkeletonAnimation", "settings": {"skeleton": "Skeleton/Effect/RoleParamStrengthView"}},
            {"type": "MeshRenderer", "settings": {"sortingLayer": "Effect"}},
            {"type": "RoleParamStrengthView"},
        ],
    }


def fill(name, y, height, colour, order):
    return {
        "name": name,
        "transform": {"position": [-0.5, y, 0]},
        "components": [{"type": "SpriteRenderer", "settings": {
            "sprite": "battle_fill", "atlas": "Battle", "drawMode": "Sliced", "size": [1, height],
            "color": colour, "sortingLayer": "UI", "sortingOrder": order}}],
    }


def blood_view():
    """A bar 1 unit wide: the hero's fill (green), a monster's (red), the trailing fill, power."""
    return {
        "name": "BloodView",
        "components": [{"type": "BloodView"}],
        "children": [{
            "name": "Bg",
            "components": [{"type": "SpriteRenderer", "settings": {
                "sprite": "battle_tile", "atlas": "Battle", "drawMode": "Sliced", "size": [1.04, 0.16],
                "color": "#1A1A1AFF", "sortingLayer": "UI", "sortingOrder": 0}}],
            "children": [
                fill("TweenBg", 0, 0.12, "#F0E6C8FF", 1),
                fill("BloodFg", 0, 0.12, "#3CC85AFF", 2),
                fill("BloodBg", 0, 0.12, "#DC3C3CFF", 2),
                fill("PowerFg", -0.1, 0.04, "#3C8CDCFF", 3),
            ],
        }],
    }


def number_view():
    return {
        "name": "NumberView",
        "ui": True,
        "transform": {"sizeDelta": [300, 60]},
        "components": [
            # Its own canvas: the hub orders the numbers in flight by their show index.
            {"type": "Canvas", "settings": {"overrideSorting": True, "sortingLayer": "UI", "sortingOrder": 0}},
            {"type": "MyText", "settings": {"fontSize": 40, "alignment": "MiddleCenter", "raycastTarget": False}},
            {"type": "NumberView"},
        ],
    }


# Skill effects by the name's prefix: "<id>" the effect, "Hit<id>" its hit burst, "Pre<id>" the
# preparation view; all on the Effect sorting layer but the hit bursts (UI, as the other bursts).
SKILL_VIEWS = {"": ("SkillAtkView", "Effect"), "Hit": ("HitSkillAtkView", "UI"), "Pre": ("PreSkillAtkView", "Effect")}


def skill_views():
    files = {}
    for path in sorted((SKELETONS / "Skill").glob("*.json")):
        name = path.stem
        prefix = name.rstrip("0123456789")
        if prefix not in SKILL_VIEWS or prefix == name:
            continue
        view, sorting = SKILL_VIEWS[prefix]
        files[f"Skill/{name}/{name}.json"] = figure("Skill", name, view, "Default", sorting, None)
    return files


def build():
    files = skill_views()
    for folder, (view, layer, sorting, animation) in FIGURES.items():
        for path in sorted((SKELETONS / folder).glob("*.json")):
            name = path.stem
            if not name.isdigit():
                continue
            files[f"{folder}/{name}/{name}.json"] = figure(folder, name, view, layer, sorting, animation)
    maps = sorted(p.stem for p in (SKELETONS / "Map").glob("*.json") if p.stem.isdigit())
    for name in maps:
        if not (CONTENT / "atlases" / "Scenes" / f"{name}.json").exists():
            raise ContentError(f"atlases/Scenes/{name}.json is missing: run gen_assets.py first")
        files[f"Map/{name}.json"] = scene(name)
    if not (SKELETONS / "Effect" / "RoleParamStrengthView.json").exists():
        raise ContentError("skeletons/Effect/RoleParamStrengthView.json is missing")
    files["RoleParamStrengthView.json"] = role_strength_view()
    files["BloodView.json"] = blood_view()
    files["NumberView.json"] = number_view()
    return files


def main():
    files = build()
    written = 0
    for relative, template in files.items():
        written += bool(write_text(TEMPLATES / relative, dumps(template)))
    written += bool(write_text(CONTENT / "atlases" / "Battle.json", dumps(battle_atlas())))
    print(f"gen_battle_views: {len(files)} templates and the Battle atlas ({written} file(s) changed)")


if __name__ == "__main__":
    run(main)
