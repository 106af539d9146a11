"""The hero page's relic, sp and trait tabs (tabs 2, 3 and 4 of its tab control).

Relic tab: one RelicSlotItem per relic race (RelicsRaceTypeTable), "FindBtn" with its
"CostTxt", "BookBtn", "RelicTotalCostTxt". Sp tab: one SpItem per talent node (TalentTable)
under "ContentView/Viewport/Content", "CurSpItem", "ResetBtn"/"ResetCostTxt", the held
"StrengthBtn"/"StrengthCostTxt", "SpTotalTxt". Trait tab: five TraitsItem under "Content", one
TraitsGeartLvItem per race set (TraitsGearTable) under "GearContent", "ChangeBtn" with
"TraitsCostTxt", "TraitsBookBtn", "GearBtn", "TraitsCostTotalTxt".
"""

import json

import lib_ui as U
import lib_ui_items as I
from lib_tables import CONTENT

TABS = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/"
TRAIT_SLOTS = 5  # TraitInfo::Max

SLOT_BG = "#2E3F5CFF"
MASK = "#000000B0"
ICON = "#C8A860FF"
BTN_GREEN = "#3FA34DFF"
BTN_BLUE = "#3D6FB8FF"


def _rows(table, array):
    with open(CONTENT / "Jsons" / f"{table}.json", encoding="utf-8") as f:
        return json.load(f)[array]


def _img(name, pos, size, color, active=True):
    return U.node(name, pos, size, [U.image(color, raycast=False)], active=active)


def relic_slot_item(name, pos, size=(220, 250)):
    """One relic race slot: the equipped relic's icon and level, the race icon, a mask while locked."""
    w, h = size
    return U.node(name, pos, size, [U.image(SLOT_BG), U.comp("UIButton"), U.comp("RelicSlotItem")], [
        _img("Bg", (0, 0), size, SLOT_BG),
        _img("UnLockBg", (0, 0), (w - 20, h - 20), "#40577DFF"),
        _img("Icon", (0, 15), (w - 80, w - 80), ICON),
        _img("TypeIcon", (-w / 2 + 35, h / 2 - 35), (56, 56), "#8EC3E6FF"),
        U.text_node("LvTxt", (0, -h / 2 + 30), (w - 20, 46), "Lv0", 34),
        U.node("Mask", (0, 0), size, [U.image(MASK, raycast=False)], [_img("Type", (0, 0), (100, 100), "#8EC3E6FF")]),
    ])


def traits_item(name, pos, size=(960, 68)):
    """One trait slot: grade and race icons, the trait's text and its lock marks."""
    w, h = size
    # The grade icon takes its sprite's own size (100 units): scaled to fit the row's height.
    quality = _img("QualityIcon", (-w / 2 + 40, 0), (56, 56), ICON)
    quality["transform"]["scale"] = [0.56, 0.56, 1]
    return U.node(name, pos, size, [U.image(SLOT_BG), U.comp("UIButton"), U.comp("TraitsItem")], [
        quality,
        _img("Icon", (-w / 2 + 110, 0), (56, 56), "#8EC3E6FF"),
        U.text_node("DesTxt", (60, 0), (w - 300, h - 8), "", 30, align="MiddleLeft"),
        _img("UnLock", (w / 2 - 45, 0), (50, 50), "#7A869AFF"),
        _img("Lock", (w / 2 - 45, 0), (50, 50), "#E0B040FF"),
        _img("Select", (0, 0), size, "#FFE06630"),
    ])


def traits_geart_lv_item(name, pos, size=(130, 90)):
    """One race-set level badge: the race icon on its own image, the level under it."""
    return U.node(name, pos, size, [U.image("#8EC3E6FF", raycast=False), U.comp("TraitsGeartLvItem")], [
        U.text_node("LvTxt", (0, -size[1] / 2 + 18), (size[0], 34), "", 26),
    ])


def _cost_button(name, pos, size, color, caption, cost_name, long_press=False):
    settings = {"IsLongPress": True} if long_press else {}
    w, h = size
    return U.node(name, pos, size, [U.image(color), U.comp("UIButton", **settings)], [
        U.text_node("Label", (0, h / 4), (w - 20, h / 2), caption, 34),
        U.text_node(cost_name, (0, -h / 4), (w - 20, h / 2), "0", 30),
    ])


# Each tab root fills the tab control's content area, 1080 x 580.

def build_relic_tab(root):
    tab = U.ensure(root, TABS + "RelicTab")
    races = _rows("RelicsRaceTypeTable", "RelicsRaceTypeArray")
    slots = U.node("Slots", (0, 50), (1000, 250))
    step = 240
    first = -step * (len(races) - 1) / 2
    for i, _ in enumerate(races):
        slots["children"].append(relic_slot_item(f"RelicSlotItem{i}", (first + step * i, 0)))
    tab["children"] += [
        U.text_node("RelicTotalCostTxt", (0, 230), (600, 50), "0", 38),
        slots,
        U.button("BookBtn", (-220, -200), (280, 110), BTN_BLUE, "图鉴", 36),
        _cost_button("FindBtn", (220, -200), (300, 110), BTN_GREEN, "寻找", "CostTxt"),
    ]


def build_sp_tab(root):
    tab = U.ensure(root, TABS + "SpTab")
    nodes = _rows("TalentTable", "TalentArray")
    content = U.node("Content", (0, 0), (1060, 210))
    columns, step = 10, 104
    for i, _ in enumerate(nodes):
        row, column = divmod(i, columns)
        x = -step * (columns - 1) / 2 + step * column
        content["children"].append(I.sp_item(f"SpItem{i}", (x, 52 - step * row), (96, 96)))
    tab["children"] += [
        U.node("ContentView", (0, 175), (1060, 210), [U.image("#00000000", raycast=False)], [
            U.node("Viewport", (0, 0), (1060, 210), [], [content]),
        ]),
        I.cur_sp_item("CurSpItem", (0, -20), (1000, 160)),
        _cost_button("ResetBtn", (-330, -215), (260, 100), BTN_BLUE, "重置", "ResetCostTxt"),
        U.text_node("SpTotalTxt", (0, -215), (300, 50), "0", 38),
        _cost_button("StrengthBtn", (330, -215), (260, 100), BTN_GREEN, "升级", "StrengthCostTxt", long_press=True),
    ]


def build_trait_tab(root):
    tab = U.ensure(root, TABS + "TraitTab")
    gears = _rows("TraitsGearTable", "TraitsGearArray")
    gear_content = U.node("GearContent", (-60, 235), (800, 90))
    step = 150
    first = -step * (len(gears) - 1) / 2
    for i, _ in enumerate(gears):
        gear_content["children"].append(traits_geart_lv_item(f"TraitsGeartLvItem{i}", (first + step * i, 0)))
    content = U.node("Content", (0, 10), (960, 360))
    for i in range(TRAIT_SLOTS):
        content["children"].append(traits_item(f"TraitsItem{i}", (0, 144 - 72 * i)))
    tab["children"] += [
        gear_content,
        U.text_node("TraitsCostTotalTxt", (430, 235), (180, 50), "0", 34),
        content,
        U.button("TraitsBookBtn", (-380, -225), (220, 100), BTN_BLUE, "图鉴", 34),
        _cost_button("ChangeBtn", (0, -225), (300, 100), BTN_GREEN, "洗练", "TraitsCostTxt"),
        U.button("GearBtn", (380, -225), (220, 100), BTN_BLUE, "套装", 34),
    ]


def build(root):
    build_relic_tab(root)
    build_sp_tab(root)
    build_trait_tab(root)
