#!/usr/bin/env python3
"""The hub screen's view template (content/templates/MainPanel.json), the scene object of the
first scene that lies over the battle for the whole run.

Each part of the hub builds its own nodes in a module of this folder: `build(root)` adds its
children under the paths it owns (lib_ui.ensure makes a parent that is not there yet). The frame
module goes first; the others follow in SECTIONS order.
Run: python3 tools/content/hub/gen_hub.py   (then tools/content/gen_catalog.py for a new file)
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))
sys.path.insert(0, str(Path(__file__).resolve().parent))

import hub_battle
import hub_frame
import hub_gifts
import hub_shop
import hub_side
import hub_tabs
import lib_ui as U
from lib_tables import CONTENT, run, write_json

import hub_hero
import hub_skill_partner

# Section modules in build order; each has build(root). Append new modules here.
SECTIONS = [hub_frame, hub_battle, hub_hero, hub_skill_partner, hub_tabs, hub_shop, hub_gifts, hub_side]


def build():
    root = U.screen("MainPanel", "MainPanelView", {"AlwaysShow": True})
    # A scene object of the first scene, hidden until the game starts.
    root["active"] = False
    for module in SECTIONS:
        module.build(root)
    hub_frame.corner_locks(root)
    hide_empty_slot_items(root)
    return root


def hide_empty_slot_items(node):
    """A slot shows its item only once it holds one (the slot fills it when its page shows): until
    then its empty-slot button stands there, not a blank item."""
    if any(c.get("type") == "EquipmentSlotItem" for c in node.get("components", [])):
        item = U.find(node, "Item")
        if item is not None:
            item["active"] = False
    for child in node.get("children", []):
        hide_empty_slot_items(child)


def main():
    write_json(CONTENT / "templates" / "MainPanel.json", build())


if __name__ == "__main__":
    run(main)
