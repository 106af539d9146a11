#!/usr/bin/env python3
"""The item cells of the hub's skill and partner grids (content/templates/widgets/SkillItemCell.json
and PartnerItemCell.json), made from the plain cell content/templates/widgets/ItemCell.json.

The plain cell is the one to edit: the equipment screen's grid shows it as it is. Each hub grid's
cell adds the marker of the guide command its first cell answers (the skill cell 14, the partner
cell 18) inside "Views/UnLock/ClickBtn". The marker is not static: the grid registers its first
cell's marker once the cells are laid out. A cell that every grid shared would let the first grid
built take the command, wherever the tutorial points.
Run: python3 tools/content/gen_item_cells.py   (then tools/content/gen_catalog.py)
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import copy
import json

import lib_ui as U
from lib_tables import CONTENT, ContentError, run, write_json

WIDGETS = CONTENT / "templates" / "widgets"
BUTTON_PATH = ("Views", "UnLock", "ClickBtn")
MARKED = {"SkillItemCell": 14, "PartnerItemCell": 18}


def child(node, name, where):
    for candidate in node.get("children", []):
        if candidate.get("name") == name:
            return candidate
    raise ContentError(f"{where}: no child '{name}'")


def marked_cell(plain, command):
    cell = copy.deepcopy(plain)
    node = cell
    where = "widgets/ItemCell.json"
    for name in BUTTON_PATH:
        node = child(node, name, where)
        where += "/" + name
    node.setdefault("children", []).append(
        U.stretch(f"Guide{command}", [U.comp("GuideCommandItem", CommandId=command, IsStatic=False)]))
    return cell


def main():
    with open(WIDGETS / "ItemCell.json", encoding="utf-8") as handle:
        plain = json.load(handle)
    for name, command in MARKED.items():
        write_json(WIDGETS / f"{name}.json", marked_cell(plain, command))


if __name__ == "__main__":
    run(main)
