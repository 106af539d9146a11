"""Generated sounds (short tones as 8-bit mono WAV) and skeleton data (the engine's skeleton JSON)."""

import math
import struct

RATE = 11025


def wav_bytes(samples):
    """8-bit unsigned mono PCM at RATE; samples are floats in -1 .. 1."""
    data = bytes(max(0, min(255, int(round(128 + 100 * s)))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    fmt = b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, RATE, RATE, 1, 8)
    return header + fmt + b"data" + struct.pack("<I", len(data)) + data


def tone(frequencies, seconds, decay=True):
    """Notes played one after another, each an equal share of the time, with a short fade."""
    total = int(RATE * seconds)
    per = max(1, total // len(frequencies))
    out = []
    for i in range(total):
        f = frequencies[min(i // per, len(frequencies) - 1)]
        local = (i % per) / per
        envelope = min(1.0, local * 20.0) * ((1.0 - local) if decay else min(1.0, (1.0 - local) * 20.0))
        out.append(0.8 * envelope * math.sin(2.0 * math.pi * f * i / RATE))
    return out


# Skeletons ---------------------------------------------------------------------------------------

EVENTS = ["Logic", "hit", "Fly", "Show", "Audio_1010000_Event"]
PART_SPRITES = {"body": "part_body", "head": "part_head", "weapon": "part_weapon", "effect": "part_effect",
                "scene": "part_scene"}


def _key(time, x=0.0, y=0.0):
    return {"time": time, "x": x, "y": y}


def _anim(name, duration, events=(), bones=()):
    anim = {"name": name, "duration": duration}
    if events:
        anim["events"] = [{"name": n, "time": t} for n, t in events]
    if bones:
        anim["bones"] = [{"bone": b, "keys": k} for b, k in bones]
    return anim


def figure_skeleton(name, scale=1.0, skins=("default",)):
    """A battle figure: hero, partner or monster."""
    s = scale
    bones = [
        {"name": "root"},
        {"name": "body", "parent": "root", "x": 0, "y": round(0.9 * s, 3)},
        {"name": "head", "parent": "body", "x": 0, "y": round(0.8 * s, 3)},
        {"name": "TopAnchor", "parent": "root", "x": 0, "y": round(2.3 * s, 3)},
        {"name": "BloodAnchor", "parent": "root", "x": 0, "y": round(2.0 * s, 3)},
        {"name": "Fly", "parent": "body", "x": round(0.6 * s, 3), "y": round(0.2 * s, 3)},
        {"name": "damageBone", "parent": "root", "x": round(0.9 * s, 3), "y": round(0.9 * s, 3)},
    ]
    slots = [
        {"name": "body", "bone": "body", "attachment": "body"},
        {"name": "head", "bone": "head", "attachment": "head"},
        {"name": "weapon", "bone": "Fly", "attachment": "weapon"},
    ]
    default = {
        "body": {"body": {"sprite": PART_SPRITES["body"], "width": round(1.0 * s, 3), "height": round(1.2 * s, 3)}},
        "head": {"head": {"sprite": PART_SPRITES["head"], "width": round(0.7 * s, 3), "height": round(0.7 * s, 3)}},
        "weapon": {"weapon": {"sprite": PART_SPRITES["weapon"], "width": round(0.3 * s, 3), "height": round(0.9 * s, 3)}},
    }
    all_skins = {"default": default}
    for skin in skins:
        if skin != "default":
            all_skins[skin] = {"weapon": {"weapon": {"sprite": PART_SPRITES["effect"]}}}
    bob = [_key(0), _key(0.5, 0, 0.05), _key(1.0)]
    swing = [_key(0), _key(0.25, 0.6, 0), _key(0.6)]
    return {
        "name": name, "width": round(1.5 * s, 3), "height": round(2.5 * s, 3),
        "bones": bones, "slots": slots, "skins": all_skins,
        "events": [{"name": e} for e in EVENTS],
        "animations": [
            _anim("Idle", 1.0, bones=[("body", bob)]),
            _anim("stand", 1.0, bones=[("body", bob)]),
            _anim("attack", 0.6, events=[("Audio_1010000_Event", 0.05), ("Logic", 0.2), ("Fly", 0.25), ("hit", 0.3)],
                  bones=[("Fly", swing), ("damageBone", [_key(0), _key(0.3, 0.2, 0), _key(0.6)])]),
            _anim("move", 0.5, bones=[("body", [_key(0), _key(0.25, 0, 0.1), _key(0.5)])]),
            _anim("die", 0.8, bones=[("body", [_key(0), _key(0.8, 0, -0.8)])]),
            _anim("by_attack", 0.3, bones=[("body", [_key(0), _key(0.1, -0.1, 0), _key(0.3)])]),
            _anim("Effect", 0.8, events=[("Show", 0.1), ("hit", 0.4)]),
            _anim("appear", 0.6, events=[("Show", 0.0)], bones=[("root", [_key(0, 0, 1.0), _key(0.6)])]),
        ],
    }


def effect_skeleton(name):
    """A skill, normal attack, hit or death effect: plays Effect (or attack) and reports its hit."""
    return {
        "name": name, "width": 1.0, "height": 1.0,
        "bones": [{"name": "root"}, {"name": "Fly", "parent": "root", "x": 0.2, "y": 0.5},
                  {"name": "damageBone", "parent": "root", "x": 0.5, "y": 0.5},
                  {"name": "TopAnchor", "parent": "root", "x": 0, "y": 1.0}],
        "slots": [{"name": "effect", "bone": "damageBone", "attachment": "effect"}],
        "skins": {"default": {"effect": {"effect": {"sprite": PART_SPRITES["effect"], "width": 0.8, "height": 0.8}}}},
        "events": [{"name": e} for e in EVENTS],
        "animations": [
            _anim("Effect", 0.5, events=[("Show", 0.0), ("Logic", 0.15), ("Fly", 0.2), ("hit", 0.25)],
                  bones=[("damageBone", [_key(0), _key(0.5, 0.5, 0)])]),
            _anim("attack", 0.5, events=[("Logic", 0.15), ("Fly", 0.2), ("hit", 0.25), ("Audio_1010000_Event", 0.0)],
                  bones=[("damageBone", [_key(0), _key(0.5, 1.0, 0)])]),
            _anim("appear", 0.3, events=[("Show", 0.0)]),
            _anim("Idle", 1.0),
            _anim("stand", 1.0),
        ],
    }


UI_ANIMATIONS = ["Idle", "stand", "appear", "Effect", "attack", "move", "01start", "02stand", "03end", "flashing",
                 "display", "Open", "zidong", "lightsbig"]


def ui_skeleton(name):
    """A skeleton shown inside the UI: heroes on screens, gift previews, screen effects."""
    return {
        "name": name, "width": 2.0, "height": 3.0,
        "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 1.2},
                  {"name": "TopAnchor", "parent": "root", "x": 0, "y": 2.6}, {"name": "Fly", "parent": "body", "x": 0.5, "y": 0}],
        "slots": [{"name": "body", "bone": "body", "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"sprite": PART_SPRITES["body"], "width": 1.6, "height": 2.2}}}},
        "events": [{"name": e} for e in EVENTS],
        "animations": [_anim(a, 1.0 if a in ("Idle", "stand", "02stand", "display") else 0.6,
                             events=[("Show", 0.0)] if a in ("appear", "01start", "Effect", "Open") else ())
                       for a in UI_ANIMATIONS],
    }


def scene_skeleton(name):
    """A battle scene's map animation."""
    return {
        "name": name, "width": 19.2, "height": 10.8,
        "bones": [{"name": "root"}, {"name": "far", "parent": "root", "x": 0, "y": 3}, {"name": "near", "parent": "root", "x": 0, "y": 0}],
        "slots": [{"name": "scene", "bone": "far", "attachment": "scene"}],
        "skins": {"default": {"scene": {"scene": {"sprite": PART_SPRITES["scene"], "width": 19.2, "height": 10.8}}}},
        "events": [{"name": e} for e in EVENTS],
        "animations": [
            _anim("Idle", 2.0),
            _anim("stand", 2.0),
            _anim("move", 2.0, bones=[("far", [_key(0), _key(2.0, -1.0, 0)]), ("near", [_key(0), _key(2.0, -3.0, 0)])]),
        ],
    }


def skeleton_problems(data):
    """What the engine's skeleton loader would refuse or log in one skeleton."""
    problems = []
    bones = []
    for bone in data["bones"]:
        if bone["name"] in bones:
            problems.append(f"bone {bone['name']} twice")
        if "parent" in bone and bone["parent"] not in bones:
            problems.append(f"bone {bone['name']}: parent {bone['parent']} is not listed before it")
        bones.append(bone["name"])
    slots = {}
    for slot in data["slots"]:
        if slot["bone"] not in bones:
            problems.append(f"slot {slot['name']}: no bone {slot['bone']}")
        slots[slot["name"]] = slot.get("attachment")
    skins = data["skins"]
    for skin, by_slot in skins.items():
        for slot in by_slot:
            if slot not in slots:
                problems.append(f"skin {skin}: no slot {slot}")
    for slot, attachment in slots.items():
        if attachment and attachment not in skins.get("default", {}).get(slot, {}):
            problems.append(f"slot {slot}: setup attachment {attachment} is in no skin")
    events = {e["name"] for e in data["events"]}
    names = set()
    for anim in data["animations"]:
        if anim["name"] in names:
            problems.append(f"animation {anim['name']} twice")
        names.add(anim["name"])
        for event in anim.get("events", []):
            if event["name"] not in events:
                problems.append(f"animation {anim['name']}: event {event['name']} is not defined")
            if event["time"] > anim.get("duration", event["time"]):
                problems.append(f"animation {anim['name']}: event {event['name']} after the end")
        for timeline in anim.get("bones", []):
            if timeline["bone"] not in bones:
                problems.append(f"animation {anim['name']}: no bone {timeline['bone']}")
    return problems
