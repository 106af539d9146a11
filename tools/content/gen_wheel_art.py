#!/usr/bin/env python3
"""The lucky wheel's pictures (content/atlases/Wheel.json and its PNGs): the disc with one
segment per prize of the wheel's table row, and the pointer.

The wheel screen (content/templates/LuckyDrawPanel.json) turns the disc; its prize cells stand
on the segments, so the row must have as many prizes as the screen has cells.
Run after gen_liveops.py (it writes the table), before gen_catalog.py:
python3 tools/content/gen_wheel_art.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import json

import lib_wheel_art as ART
from lib_tables import CONTENT, JSONS, ContentError, dumps, run, write_bytes, write_text

ATLAS = "Wheel"
WHEEL_ROW = 101  # the row the game reads
WHEEL_SIZE = 512
POINTER_SIZE = (80, 120)
SCREEN = CONTENT / "templates" / "LuckyDrawPanel.json"


def read_json(path):
    try:
        return json.loads(path.read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise ContentError(f"{path.relative_to(CONTENT)}: not readable ({error})")


def prize_count():
    table = read_json(JSONS / "LuckyDrawTable.json")
    for row in table.get("LuckyDrawArray", []):
        if row.get("Id") == WHEEL_ROW:
            count = len(row.get("RewardId", []))
            if count < 1:
                raise ContentError(f"LuckyDrawTable row {WHEEL_ROW} has no prizes")
            return count
    raise ContentError(f"LuckyDrawTable has no row {WHEEL_ROW}")


def cell_count(node):
    own = sum(1 for c in node.get("components", []) if c.get("type") == "LuckyDrawItem")
    return own + sum(cell_count(child) for child in node.get("children", []))


def main():
    count = prize_count()
    cells = cell_count(read_json(SCREEN))
    if cells != count:
        raise ContentError(f"templates/LuckyDrawPanel.json has {cells} prize cells, LuckyDrawTable row "
                           f"{WHEEL_ROW} {count} prizes")
    pictures = {"wheel": ART.wheel(WHEEL_SIZE, count), "wheel_pointer": ART.pointer(*POINTER_SIZE)}
    folder = CONTENT / "atlases" / ATLAS
    entries = []
    for name, picture in pictures.items():
        write_bytes(folder / f"{name}.png", picture.png())
        entries.append({"name": name, "file": f"atlases/{ATLAS}/{name}.png", "width": picture.width,
                        "height": picture.height, "border": [0, 0, 0, 0]})
    write_text(CONTENT / "atlases" / f"{ATLAS}.json", dumps({"name": ATLAS, "pixelsPerUnit": 100,
                                                              "sprites": entries}))
    print(f"wheel of {count} segments")


if __name__ == "__main__":
    run(main)
