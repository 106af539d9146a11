"""Generated sounds (short tones as 8-bit mono WAV), the scene skeletons and the checks every skeleton passes."""

import math
import re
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
_COLOUR = re.compile(r"#[0-9A-F]{8}")
# The sprites of the old parts atlas, kept for skeletons that name no atlas of their own.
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


def scene_skeleton(name, atlas):
    """A battle scene's map animation: its sky, hills and road (the pictures of its atlas)."""
    return {
        "name": name, "atlas": atlas, "width": 19.2, "height": 10.8,
        "bones": [{"name": "root"}, {"name": "far", "parent": "root", "x": 0, "y": 3},
                  {"name": "near", "parent": "root", "x": 0, "y": 0}],
        "slots": [{"name": "sky", "bone": "root", "attachment": "sky"},
                  {"name": "scene", "bone": "far", "attachment": "scene"},
                  {"name": "road", "bone": "near", "attachment": "road"}],
        "skins": {"default": {"sky": {"sky": {"sprite": "sky", "width": 19.2, "height": 10.8, "y": 5.4}},
                              "scene": {"scene": {"sprite": "hills", "width": 20.48, "height": 3.0}},
                              "road": {"road": {"sprite": "road", "width": 20.48, "height": 1.6, "y": 0.8}}}},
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
        if "color" in slot and not _COLOUR.fullmatch(slot["color"]):
            problems.append(f"slot {slot['name']}: colour {slot['color']} is not #RRGGBBAA")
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
            for channel in ("keys", "rotate", "scale"):
                times = [key["time"] for key in timeline.get(channel, [])]
                if times != sorted(times) or any(t < 0 or t > anim.get("duration", t) for t in times):
                    problems.append(f"animation {anim['name']}: {channel} keys of {timeline['bone']} out of order")
        for timeline in anim.get("slots", []):
            slot = timeline["slot"]
            if slot not in slots:
                problems.append(f"animation {anim['name']}: no slot {slot}")
            for key in timeline.get("color", []):
                if not _COLOUR.fullmatch(key["color"]):
                    problems.append(f"animation {anim['name']}: colour {key['color']} of {slot} is not #RRGGBBAA")
            for key in timeline.get("attachment", []):
                if key["name"] is not None and key["name"] not in skins.get("default", {}).get(slot, {}):
                    problems.append(f"animation {anim['name']}: attachment {key['name']} of {slot} is in no skin")
    if "atlas" in data and not isinstance(data["atlas"], str):
        problems.append("atlas is not a text")
    return problems
