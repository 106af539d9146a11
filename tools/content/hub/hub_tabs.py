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
from lib_b_common import CONTENT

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


def relic_slot_item(name, pos):
    return U.node(name, pos, (220, 260), [U.image(SLOT_BG), U.comp("UIButton"), U.comp("RelicSlotItem")], [
        _img("Bg", (0, 0), (220, 260), SLOT_BG),
        _img("UnLockBg", (0, 0), (200, 240), "#40577DFF"),
        _img("Icon", (0, 20), (150, 150), ICON),
        _img("TypeIcon", (-70, 95), (60, 60), "#8EC3E6FF"),
        U.text_node("LvTxt", (0, -100), (200, 50), "Lv0", 36),
        U.node("Mask", (0, 0), (220, 260), [U.image(MASK, raycast=False)], [
            _img("Type", (0, 0), (100, 100), "#8EC3E6FF"),
        ]),
    ])


def sp_item(name, pos):
    """A talent node icon (SpItem): grey part with its icon, selection, frame, count, lock."""
    return U.node(name, pos, (150, 150), [U.image("#00000000"), U.comp("UIButton"), U.comp("SpItem")], [
        _img("BgFrame", (0, 0), (150, 150), SLOT_BG),
        U.node("GrayComp", (0, 0), (120, 120), [U.comp("GrayComp")], [_img("Icon", (0, 0), (110, 110), ICON)]),
        _img("Select", (0, 0), (160, 160), "#FFE06640"),
        U.text_node("CountTxt", (0, -60), (150, 36), "0/0", 28),
        _img("LockMask", (0, 0), (150, 150), MASK),
        U.node("Frames", (0, 0), (0, 0), [], [
            _img(f"Frame{i}", (0, 0), (150, 150), color, active=False)
            for i, color in enumerate(["#555555FF", "#2E3F5CFF", "#3D6FB8FF", "#D9A441FF"])
        ]),
    ])


def cur_sp_item(name, pos):
    """The selected talent node's card (CurSpItem)."""
    return U.node(name, pos, (1000, 220), [U.image("#1B2638E0", raycast=False), U.comp("CurSpItem")], [
        sp_item("SpItem", (-400, 0)),
        U.node("LockDes", (100, 0), (760, 200), [], [U.text_node("DesTxt", (0, 0), (760, 200), "", 34)]),
        U.node("UnLockDes", (100, 0), (760, 200), [], [
            U.text_node("DesTxt", (0, 45), (760, 90), "", 34),
            U.text_node("NextLvDesTxt", (0, -45), (760, 90), "", 30, "#9BE58CFF"),
        ]),
    ])


def traits_item(name, pos):
    return U.node(name, pos, (960, 130), [U.image(SLOT_BG), U.comp("UIButton"), U.comp("TraitsItem")], [
        _img("QualityIcon", (-420, 0), (90, 90), ICON),
        _img("Icon", (-320, 0), (90, 90), "#8EC3E6FF"),
        U.text_node("DesTxt", (80, 0), (640, 110), "", 32, align="MiddleLeft"),
        _img("UnLock", (420, 0), (70, 70), "#7A869AFF"),
        _img("Lock", (420, 0), (70, 70), "#E0B040FF"),
        _img("Select", (0, 0), (960, 130), "#FFE06630"),
    ])


def traits_geart_lv_item(name, pos):
    return U.node(name, pos, (170, 120), [U.image("#8EC3E6FF", raycast=False), U.comp("TraitsGeartLvItem")], [
        U.text_node("LvTxt", (0, -45), (170, 40), "", 28),
    ])


def _cost_button(name, pos, color, caption, cost_name, long_press=False):
    settings = {"IsLongPress": True} if long_press else {}
    return U.node(name, pos, (320, 120), [U.image(color), U.comp("UIButton", **settings)], [
        U.text_node("Label", (0, 20), (300, 60), caption, 40),
        U.text_node(cost_name, (0, -30), (300, 50), "0", 32),
    ])


def build_relic_tab(root):
    tab = U.ensure(root, TABS + "RelicTab")
    races = _rows("RelicsRaceTypeTable", "RelicsRaceTypeArray")
    slots = U.node("Slots", (0, 250), (1000, 300))
    step = 240
    first = -step * (len(races) - 1) / 2
    for i, _ in enumerate(races):
        slots["children"].append(relic_slot_item(f"RelicSlotItem{i}", (first + step * i, 0)))
    tab["children"] += [
        slots,
        U.text_node("RelicTotalCostTxt", (0, 450), (600, 60), "0", 40),
        _cost_button("FindBtn", (180, -150), BTN_GREEN, "寻找", "CostTxt"),
        U.button("BookBtn", (-220, -150), (280, 120), BTN_BLUE, "图鉴"),
    ]


def build_sp_tab(root):
    tab = U.ensure(root, TABS + "SpTab")
    nodes = _rows("TalentTable", "TalentArray")
    content = U.node("Content", (0, 0), (1000, 600))
    columns, step_x, step_y = 5, 190, 170
    for i, _ in enumerate(nodes):
        row, column = divmod(i, columns)
        content["children"].append(sp_item(f"SpItem{i}", (-380 + step_x * column, 250 - step_y * row)))
    tab["children"] += [
        U.node("ContentView", (0, 150), (1000, 620), [U.image("#00000000", raycast=False)], [
            U.node("Viewport", (0, 0), (1000, 620), [], [content]),
        ]),
        cur_sp_item("CurSpItem", (0, -300)),
        U.text_node("SpTotalTxt", (0, 490), (600, 60), "0", 40),
        _cost_button("ResetBtn", (-250, -500), BTN_BLUE, "重置", "ResetCostTxt"),
        _cost_button("StrengthBtn", (250, -500), BTN_GREEN, "升级", "StrengthCostTxt", long_press=True),
    ]


def build_trait_tab(root):
    tab = U.ensure(root, TABS + "TraitTab")
    gears = _rows("TraitsGearTable", "TraitsGearArray")
    content = U.node("Content", (0, 150), (1000, 700))
    for i in range(TRAIT_SLOTS):
        content["children"].append(traits_item(f"TraitsItem{i}", (0, 280 - 140 * i)))
    gear_content = U.node("GearContent", (0, 450), (1000, 130))
    step = 190
    first = -step * (len(gears) - 1) / 2
    for i, _ in enumerate(gears):
        gear_content["children"].append(traits_geart_lv_item(f"TraitsGeartLvItem{i}", (first + step * i, 0)))
    tab["children"] += [
        gear_content,
        content,
        U.text_node("TraitsCostTotalTxt", (0, -280), (600, 60), "0", 40),
        _cost_button("ChangeBtn", (0, -420), BTN_GREEN, "洗练", "TraitsCostTxt"),
        U.button("TraitsBookBtn", (-360, -420), (240, 110), BTN_BLUE, "图鉴"),
        U.button("GearBtn", (360, -420), (240, 110), BTN_BLUE, "套装"),
    ]


def build(root):
    build_relic_tab(root)
    build_sp_tab(root)
    build_trait_tab(root)
