#!/usr/bin/env python3
"""The mining screen's view template (content/templates/MinePanel.json): the 21 x 6 board with its
cell template, the tool buttons and their drag images, the animation skeletons and debris pools,
the wheels, the counters and ad buttons, the header, the fly-up pools and the gain tips.

Layout in reference pixels, origin at the screen's centre. The board shows rows 0 to 6 in the
middle band; rows 7 to 20 lie below it under the bottom bar, which is drawn after the board (as is
the top bar) so rows outside the window, and rows passing the top during a scroll, stay hidden.
Run: python3 tools/content/gen_mine_panel.py   (then tools/content/gen_catalog.py)
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_ui as U
from lib_tables import CONTENT, run, write_json

STEP = 141                    # between two cells, as the screen places them
CELL = 135
BOARD = (6 * STEP, 7 * STEP)  # the visible window; also the drop area
BAND = (1920 - BOARD[1]) // 2
# The animation skeletons by object name: the hoe's swing, the drill, the bomb and its blast, the
# debris of dirt and of stone.
SKELETONS = {"wkxiaoren": "Skeleton/UI/Mine/Hoe", "zuantou": "Skeleton/UI/Mine/Drill", "zhayao01": "Skeleton/UI/Mine/Bomb",
             "zhayao02": "Skeleton/UI/Mine/Blast", "Dirt": "Skeleton/UI/Mine/Dirt", "Stone": "Skeleton/UI/Mine/Stone"}
# Icon-atlas sprites of the pieces of the three special blocks (4, 6 and 12 pieces).
SPECIALS = {"specialOne": ["96003"] * 4, "specialTwo": ["96004"] * 6, "specialThree": ["96005"] * 12}


def img(name, pos, size, color, raycast=False, sprite=None, active=True, children=None):
    settings = {"atlas": "Icon"} if sprite is not None else {}
    return U.node(name, pos, size, [U.image(color, sprite, raycast, **settings)], children, active=active)


def skeleton(name, pos=(-2000, 0), size=(220, 220)):
    skeleton = SKELETONS[name.rstrip("0123456789") if name[-2:-1].isalpha() else name]
    return U.node(name, pos, size, [U.comp("SkeletonGraphic", skeleton=skeleton, raycastTarget=False)])


def cell_template():
    return U.node("Template", (0, 0), (CELL, CELL), [U.image("#5A4632FF"), U.comp("UIButton"), U.comp("CubeItem")], [
        img("Icon", (0, 0), (124, 124), U.WHITE),
        img("Reward", (38, -38), (52, 52), U.WHITE),
        U.node("SliderBg", (0, -54), (110, 16), [U.image("#202020FF", raycast=False)], [
            U.node("Slider", (0, 0), (110, 16), [U.comp("ChildImage", color="#E0402AFF", raycastTarget=False,
                                                            fillAmount=1.0)]),
        ]),
        img("HitEffect", (0, 0), (CELL, CELL), "#FFFFFF40"),
        img("Selected", (0, 0), (CELL, CELL), "#40E04060"),
        img("Forbidden", (0, 0), (CELL, CELL), "#E0404060"),
        img("Black", (0, 0), (CELL, CELL), "#101010E6"),
    ], active=False)


def board():
    return U.node("Mine", (0, 0), BOARD, [], [cell_template()])


def tool_button(name, x, image_name, sprite):
    return U.node(name, (x, -760), (200, 200), [U.image("#3A5070FF"), U.comp("UIButton")], [
        img("Selected", (0, 0), (216, 216), "#FFD84080"),
        img(image_name, (0, 0), (150, 150), U.WHITE, sprite=sprite),
    ])


def ad_button(name, x):
    return U.button(name, (x, -600), (190, 80), "#2E8B57FF", "AD", font=36)


def texts():
    t = U.text_node
    return U.node("AllTxt", (0, 0), (0, 0), [], [
        t("DeepTxt", (0, 560), (400, 70), "0m", 48),
        t("StoneNumTxt", (330, 660), (200, 60), "0", 40),
        t("ShoveNumTxt", (-250, 660), (220, 60), "0/0", 40),
        t("ShoveTimeTxt", (-250, 600), (220, 50), "", 32),
        t("ShoveTxt", (-300, -890), (200, 60), "0", 40),
        t("DrillTxt", (0, -890), (200, 60), "0", 40),
        t("BombTxt", (300, -890), (200, 60), "0", 40),
        t("AdsHoeTxt", (-300, -890), (200, 60), "", 34),
        t("AdsDrillTxt", (0, -890), (200, 60), "", 34),
        t("AdsBombTxt", (300, -890), (200, 60), "", 34),
        t("HoeAdRewardNumTxt", (-230, -690), (100, 50), "", 32),
        t("DrillAdRewardNumTxt", (70, -690), (100, 50), "", 32),
        t("BombAdRewardNumTxt", (370, -690), (100, 50), "", 32),
    ])


def float_pool(name, sprite):
    return U.node(name, (0, 0), (0, 0), [
        U.comp("Canvas", overrideSorting=True, sortingLayer="UI", sortingOrder=2),
        U.comp("UIFloatItemsCtl", ItemPrefab={"ref": f"Panel/{name}/Layout/Item"}, InitCount=10),
    ], [U.stretch("Layout", children=[img("Item", (0, 0), (80, 80), U.WHITE, sprite=sprite)])],
        anchors=((0, 0), (1, 1)))


def fix_float_item(pool):
    item = U.find(pool, "Layout/Item")
    item["components"].append(U.comp("UIFloatItem"))
    return pool


def item_tips():
    item = U.node("Item", (0, 0), (200, 120), [
        U.comp("CanvasGroup", alpha=0, blocksRaycasts=False),
        U.comp("ItemTipsItem", m_CanvasGroup={"ref": "Panel/ItemTips/Item", "component": "CanvasGroup"},
               m_RectTransform={"ref": "Panel/ItemTips/Item", "component": "RectTransform"},
               m_Image={"ref": "Panel/ItemTips/Item/Icon", "component": "Image"},
               m_Text={"ref": "Panel/ItemTips/Item/Text", "component": "MyText"}),
    ], [
        img("Icon", (-50, 0), (80, 80), U.WHITE),
        U.node("Text", (50, 0), (120, 120), [U.comp("MyText", fontSize=34, alignment="MiddleLeft",
                                                     raycastTarget=False)]),
    ], active=False)
    return U.node("ItemTips", (0, 0), (0, 0), [
        U.comp("ItemTips", m_Template={"ref": "Panel/ItemTips/Item", "component": "ItemTipsItem"})], [item],
        anchors=((0, 0), (1, 1)))


def build():
    settings = {"m_Template": {"ref": "Panel/Mine/Template", "component": "CubeItem"}}
    settings.update(SPECIALS)
    root = U.screen("MinePanel", "MinePanelView", settings)
    band_y = (BOARD[1] + BAND) // 2
    panel = U.stretch("Panel", [U.image("#1C1612FF")], [
        img("BoardBg", (0, 0), (BOARD[0] + 24, BOARD[1] + 24), "#2B2118FF"),
        board(),
        # Drawn after the board, and taking touches, so cells outside the window stay hidden.
        U.node("TopBar", (0, band_y), (1080, BAND), [U.image("#243447FF")]),
        U.node("BottomBar", (0, -band_y), (1080, BAND), [U.image("#243447FF")]),
        U.node("MineBg", (0, 0), (0, 0), [], [
            img("LeftWheel", (-500, 0), (70, 70), "#C08040FF"),
            img("RightWheel", (500, 0), (70, 70), "#C08040FF"),
            U.node("StoneBg", (250, 660), (90, 90), [], [img("StoneIcon", (0, 0), (80, 80), U.WHITE, sprite="1195")]),
            U.node("ShovelBg", (-400, 660), (90, 90), [], [img("ShovelIcon", (0, 0), (80, 80), U.WHITE, sprite="1194")]),
        ]),
        U.node("Anims", (0, 0), (0, 0), [], [
            skeleton("wkxiaoren"), skeleton("zuantou"), skeleton("zhayao01", size=(420, 420)),
            skeleton("zhayao02", size=(560, 560)),
            # Pools of different sizes: each cycles through its own effects.
            U.node("sankai01", (0, 0), (0, 0), [], [skeleton(f"Dirt{i}", size=(160, 160)) for i in range(4)]),
            U.node("sankai02", (0, 0), (0, 0), [], [skeleton(f"Stone{i}", size=(160, 160)) for i in range(3)]),
        ]),
        U.node("PropImg", (0, 0), (0, 0), [], [
            img("zuantou", (-1000, -52), (90, BOARD[1]), "#B0B0C0A0"),
            img("zhadan", (-1000, 0), (120, 120), "#303030FF", sprite="1197"),
        ]),
        U.node("Btns", (0, 0), (0, 0), [], [
            tool_button("HoeBtn", -300, "ShovelBg", "1194"),
            tool_button("DrillBtn", 0, "Drill", "1196"),
            tool_button("BombBtn", 300, "BombBg", "1197"),
            ad_button("HoeAdBtn", -300), ad_button("DrillAdBtn", 0), ad_button("BombAdBtn", 300),
            U.button("Quit", (470, 780), (100, 100), "#A03030FF", "X", font=48),
        ]),
        texts(),
        U.node("Economic", (0, 0), (0, 0), [], [
            U.text_node("CoinNum", (-300, 880), (300, 60), "0", 40),
            U.text_node("DiamondNum", (0, 880), (300, 60), "0", 40),
            U.text_node("ExpNum", (300, 880), (200, 60), "LV0", 40),
        ]),
        fix_float_item(float_pool("FloatItemCtlStone", "1195")),
        fix_float_item(float_pool("FloatItemCtlHoe", "1194")),
        fix_float_item(float_pool("FloatItemCtlDrill", "1196")),
        fix_float_item(float_pool("FloatItemCtlBomb", "1197")),
        item_tips(),
    ])
    root["children"].append(panel)
    return root


def main():
    write_json(CONTENT / "templates" / "MinePanel.json", build())


if __name__ == "__main__":
    run(main)
