#!/usr/bin/env python3
"""The view templates of the equipment screen (content/templates/EquipmentPanel.json) and the item
info screen (content/templates/EquipInfoPanel.json).

EquipmentPanel: a dimmed "Panel" over the hub holding "Content": the title, the close button, the
card of the chosen piece (CurEquipItem, with the equip and strengthen buttons the screen wires),
the recycling grid of the slot kind's equipment (cells "widgets/ItemCell"), the
strengthen-all button with the two red dots the screen shows by slot, and the go-to button.
EquipInfoPanel: "Panel" holding the icon on its quality background, the texts, the bar of copies,
the partner block "Atk" (attack, speed, three race texts) and the skill block "Skill" (cooldown,
description), and the close, strengthen and equip buttons.

Layout in reference pixels, origin at the screen's centre.
Run: python3 tools/content/gen_equip_screens.py   (then tools/content/gen_catalog.py)
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_ui as U
import lib_ui_items as I
from lib_tables import CONTENT, run, write_json

DIM = "#000000B0"
BUTTON = "#3A6EA5FF"
RED_DOT = "#E53935FF"
BAR_BG = "#1A2233FF"
BAR_FG = "#3FA34DFF"
# The strengthen-all dots: RedPoint0 shows on the weapons' slot (1), RedPoint1 on the armour's (0).
WEAPONS_ALL_KEY = "Game.Gloop.Player.Arms.StrengthAll"
ARMOUR_ALL_KEY = "Game.Gloop.Player.Armor.StrengthAll"

CONTENT_SIZE = (1000, 1640)
# Four cells of 200 and three gaps of 40.
GRID_ROW_WIDTH = 4 * 200 + 3 * 40
GRID_PATH = "Panel/Content/Equipments/EquipViewAdapter"


def _top_pivot(node):
    """The node grows downwards from its top edge (list content)."""
    node["transform"]["pivot"] = [0.5, 1]
    return node


def _dot(name, key, pos):
    return U.node(name, pos, (34, 34), [U.image(RED_DOT, raycast=False), U.comp("RedPointItem", RedKey=key)],
                  active=False)


def _grid(y, height):
    """The recycling grid of equipment cells, four a row, centred in its panel (the grid places its
    cells from its left edge)."""
    return U.node("Equipments", (0, y), (960, height), [U.image("#00000040", raycast=False)], [
        U.node("EquipViewAdapter", (0, 0), (-(960 - GRID_ROW_WIDTH), 0), [
            U.image("#00000000"),
            U.comp("BasicSkillItemGridAdapter", viewport={"ref": GRID_PATH + "/Viewport"},
                   content={"ref": GRID_PATH + "/Viewport/Content"}, vertical=True, horizontal=False,
                   movementType="Clamped", templates=["widgets/ItemCell"], itemSize=240, spacing=10,
                   cellsPerGroup=4, cellSize=[200, 240], cellSpacing=40),
        ], [
            U.node("Viewport", (0, 0), (0, 0), [U.comp("RectMask2D")], [
                _top_pivot(U.node("Content", (0, 0), (0, 0), anchors=((0, 1), (1, 1)))),
            ], anchors=((0, 0), (1, 1))),
        ], anchors=((0, 0), (1, 1))),
    ])


def equipment_panel():
    w, h = CONTENT_SIZE
    top = h / 2
    strength_all = U.button("StrengthSkillBtn", (-250, -top + 70), (360, 100), BUTTON, "Strengthen all", 34, children=[
        _dot("RedPoint0", WEAPONS_ALL_KEY, (165, 35)),
        _dot("RedPoint1", ARMOUR_ALL_KEY, (165, 35)),
    ])
    content = U.node("Content", (0, 0), CONTENT_SIZE, [U.image(U.PANEL_BG)], [
        U.text_node("Title", (0, top - 60), (600, 80), "", 52, I.NAME_COLOR),
        U.button("CloseBtn", (w / 2 - 60, top - 60), (80, 80), I.BTN_CLOSE, "X", 40),
        I.cur_equip_item("CurEquipItem", (0, top - 440), (960, 620)),
        _grid(-330, 640),
        strength_all,
        U.button("ToBtn", (250, -top + 70), (360, 100), BUTTON, "Draw", 34),
    ])
    panel = U.stretch("Panel", [U.image(DIM)], [content])
    return U.screen("EquipmentPanel", "EquipmentPanelView", children=[panel])


def _race(index):
    x = (index - 1) * 250
    return U.node("Race%d" % index, (x, 0), (230, 60), [U.image("#44536EFF", raycast=False)], [
        U.text_node("Txt", (0, 0), (230, 60), "", 32)])


def equip_info_panel():
    w, h = 900, 1300
    top = h / 2
    panel = U.node("Panel", (0, 0), (w, h), [U.image(U.PANEL_BG)], [
        U.node("Bg", (-260, top - 170), (240, 240), [U.image(I.ICON_BG, raycast=False)]),
        U.node("Icon", (-260, top - 170), (190, 190), [U.image(U.WHITE, raycast=False)]),
        U.text_node("QualityTxt", (-260, top - 320), (260, 50), "", 34),
        U.text_node("NameTxt", (120, top - 90), (480, 70), "", 48, I.NAME_COLOR, "MiddleLeft"),
        U.text_node("LvTxt", (120, top - 170), (480, 60), "", 40, U.WHITE, "MiddleLeft"),
        U.text_node("OwnerTxt", (120, top - 240), (480, 60), "", 34, U.WHITE, "MiddleLeft"),
        U.node("ExpProgress", (120, top - 310), (480, 44), [U.image(BAR_BG, raycast=False)], [
            U.stretch("Fg", [U.comp("ChildImage", color=BAR_FG, fillDirection=0, fillAmount=0, raycastTarget=False)]),
            U.label("", 30, name="NeedCountTxt"),
        ]),
        U.node("Atk", (0, -60), (800, 420), [U.image("#2B3A55FF", raycast=False)], [
            U.text_node("AtkTxt", (0, 140), (760, 60), "", 38),
            U.text_node("AtkSpeedTxt", (0, 60), (760, 60), "", 38),
            U.node("Race", (0, -80), (760, 80), [], [_race(i) for i in range(3)]),
        ]),
        U.node("Skill", (0, -60), (800, 420), [U.image("#2B3A55FF", raycast=False)], [
            U.text_node("CdTxt", (0, 150), (760, 60), "", 38),
            U.text_node("DesTxt", (0, -30), (760, 260), "", 34, U.WHITE, "UpperLeft"),
        ], active=False),
        U.button("CloseBtn", (w / 2 - 50, top - 50), (80, 80), I.BTN_CLOSE, "X", 40),
        U.button("StrengthBtn", (-200, -top + 90), (320, 110), I.BTN_GOLD, "UP", 40),
        U.button("EquipBtn", (200, -top + 90), (320, 110), I.BTN_GREEN, children=[
            U.text_node("EquipTxt", (0, 0), (320, 110), "", 40),
            # The tutorial's "equip the skill" (and partner) step.
            U.stretch("Guide15", [U.comp("GuideCommandItem", CommandId=15, IsStatic=True)])]),
    ])
    return U.screen("EquipInfoPanel", "EquipInfoPanelView", children=[panel])


def main():
    write_json(CONTENT / "templates" / "EquipmentPanel.json", equipment_panel())
    write_json(CONTENT / "templates" / "EquipInfoPanel.json", equip_info_panel())


if __name__ == "__main__":
    run(main)
