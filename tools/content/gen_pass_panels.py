#!/usr/bin/env python3
"""The battle pass screen (content/templates/PassPanel.json), its task row (kept inside it as the
pattern the rows are copied from) and the draw probability screen
(content/templates/ShopProbabilityPanel.json), with the tab looks of content/atlases/Pass.json.

The paths below are the ones PassPanelView and ShopProbabilityPanelView look up; the colours are
the ones the screenshot tests look for.
Run: python3 tools/content/gen_pass_panels.py && python3 tools/content/gen_catalog.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import gen_ui_skin as skin
import lib_ui as U
from lib_tables import CONTENT, run, write_json

LEVELS = 30  # reward rows: levels 2 to 31, one free and one paid cell each
ROW_HEIGHT = 150
FREE = "#3C8CDCFF"
VIP = "#DCA028FF"
BAR = "#46C85AFF"
BAR_BG = "#1A2233FF"
CLOSE = "#C0392BFF"
BUTTON = "#2F7D4FFF"
TAB_OPEN = "#F0B432FF"
TAB_CLOSE = "#5A6478FF"
COVER = "#00000078"
LIGHT = "#FFF07AFF"
DOT = "#E53935FF"
PROBABILITY_ROW = "#2E4A6EFF"
QUALITIES = 6  # LuckyLvTable's chance arrays hold one chance per quality


def top_content(name, height, components=None, children=None):
    """Scrolled content anchored to its viewport's top."""
    out = U.node(name, (0, 0), (0, height), components, children, anchors=((0, 1), (1, 1)))
    out["transform"]["pivot"] = [0.5, 1]
    return out


def scroll_view(name, pos, size, content, active=True):
    path = f"Panel/{name}"
    return U.node(name, pos, size,
                  [U.comp("ScrollRect", viewport={"ref": f"{path}/Viewport"},
                          content={"ref": f"{path}/Viewport/Content"}, horizontal=False, vertical=True)],
                  [U.stretch("Viewport", [U.comp("RectMask2D")], [content])], active=active)


def bar(name, pos, size, color=BAR, fill=0.0):
    """A horizontal fill bar: the ChildImage fills its sprite from the left."""
    return U.node(name, pos, size, [U.comp("ChildImage", color=color, atlas="Battle", sprite="battle_fill", fillAmount=fill,
                                           fillDirection=0, raycastTarget=False)])


def mark(name, pos, size, color, caption="", active=False):
    kids = [U.label(caption, 30)] if caption else []
    return U.node(name, pos, size, [U.image(color, raycast=False)], kids, active=active)


def dot(name="hongdian", pos=(80, 50)):
    return U.node(name, pos, (30, 30), [U.image(DOT, raycast=False), U.comp("RedPointItem", RedKey="", IsStatic=False)],
                  active=False)


def tab(name, x, sprite, caption):
    """A page tab; its look is the Pass atlas's tab sprite, which the view swaps."""
    return U.node(name, (x, 500), (420, 80), [U.image(U.WHITE, sprite=sprite, atlas="Pass", type="Sliced"),
                                              U.comp("UIButton")],
                  [U.label(caption, 40)])


def reward_cell(kind, pos):
    free = kind == "PassFreeItem"
    kids = [
        U.node("ICON", (0, 10), (90, 90), [U.image(U.WHITE, raycast=False)]),
        U.text_node("NUM", (0, -48), (190, 40), "", 30),
        mark("MASK1" if free else "MASK", (0, 0), (200, 130), COVER),
    ]
    if free:
        kids.append(mark("MASK2", (0, 0), (200, 130), COVER))
    kids += [mark("TokenIcon", (70, -35), (50, 50), BAR, "OK"), mark("lightsbig", (0, 57), (200, 16), LIGHT)]
    if not free:
        kids.append(mark("LockIcon", (-75, 40), (40, 40), "#505050FF", "L"))
    kids.append(dot())
    return U.node("Free" if free else "Vip", pos, (200, 130),
                  [U.image(FREE if free else VIP), U.comp("UIButton"), U.comp(kind)], kids)


def reward_row(level):
    y = -ROW_HEIGHT * level - ROW_HEIGHT // 2
    return U.node(f"Row{level}", (0, y), (980, ROW_HEIGHT - 10), [U.image("#2A3B57FF", raycast=False)], [
        U.node("Mark", (0, 20), (120, 60), [U.image("#1F2B40FF", raycast=False)], [U.text_node("LV", (0, 0), (120, 60), "", 40)]),
        bar("Slider", (0, -40), (120, 16)),
        reward_cell("PassFreeItem", (-280, 0)),
        reward_cell("PassVipItem", (280, 0)),
    ], anchors=((0.5, 1), (0.5, 1)))


def reward_content():
    header = U.node("Header", (0, -ROW_HEIGHT // 2), (980, ROW_HEIGHT - 10), [], [
        U.text_node("FreeTitle", (-280, 0), (300, 60), "Free", 40),
        U.text_node("VipTitle", (280, 0), (300, 60), "Pass", 40, VIP),
    ], anchors=((0.5, 1), (0.5, 1)))
    return top_content("Content", ROW_HEIGHT * (LEVELS + 1), [], [header] + [reward_row(n) for n in range(1, LEVELS + 1)])


def task_row():
    """The task row pattern: children 0 and 1 the daily and weekly looks, child 3 the time text."""
    slider_path = "Panel/Templates/DayItem/Slider"
    return U.node("DayItem", (0, 0), (960, 200), [U.comp("LayoutElement", preferredWidth=960, preferredHeight=200)], [
        U.stretch("DayBg", [U.image("#2B5C8AFF", raycast=False)]),
        U.node("WeekBg", (0, 0), (0, 0), [U.image("#6A3D8FFF", raycast=False)], anchors=((0, 0), (1, 1)), active=False),
        U.text_node("Title", (-330, 65), (260, 50), "", 34),
        U.text_node("Time", (300, 65), (320, 50), "", 30),
        U.text_node("Description", (-120, 5), (640, 60), "", 34, align="MiddleLeft"),
        U.node("RewardBg", (370, -10), (160, 120), [U.image("#1F2B40FF", raycast=False)], [
            U.node("Reward", (0, 0), (160, 120), [], [
                U.node("Icon", (0, 15), (70, 70), [U.image(BAR, raycast=False)]),
                U.text_node("Num", (0, -40), (150, 40), "", 30),
                dot(pos=(65, 45)),
            ]),
        ]),
        U.node("Slider", (-120, -60), (640, 24), [U.comp("Slider", interactable=False, fillRect={"ref": f"{slider_path}/Fill"})], [
            U.stretch("Background", [U.image(BAR_BG, sprite="bar", atlas="UISkin", type="Sliced", raycast=False)]),
            U.node("Fill", (0, 0), (0, 0), [U.image(BAR, sprite="fill", atlas="UISkin", type="Sliced", raycast=False)],
                   anchors=((0, 0), (1, 1))),
        ]),
        U.node("MaskImage", (0, 0), (0, 0), [U.image("#00000000"), U.comp("UIButton")], anchors=((0, 0), (1, 1)),
               active=False),
        mark("TakeingBackEffect", (0, 0), (960, 200), "#FFFFFF20"),
        mark("VipEffect", (-420, 65), (90, 50), VIP, "VIP"),
        mark("TakedEffect", (370, -10), (160, 120), "#00000090", "Done"),
        mark("TakeingForeEffect", (370, 60), (160, 30), BAR, "Take"),
    ])


def pass_panel():
    box = U.node("CircleBox", (0, 590), (960, 80), [U.image("#1F2B40FF", raycast=False)], [
        U.node("TopProgress", (-80, 0), (640, 40), [U.image(BAR_BG, raycast=False)], [
            bar("Progress", (0, 0), (640, 40), VIP),
            U.node("Finish", (0, 0), (640, 40), [], [U.text_node("Canculate", (0, 0), (640, 40), "(0/50)", 30)]),
        ]),
        U.button("TakeBoxBtn", (390, 0), (160, 70), BUTTON, "Box", 32, baked=True),
    ])
    exp = U.node("ExpSlider", (0, 680), (960, 90), [], [
        U.node("LvTxt", (-420, 0), (110, 80), [U.image("#1F2B40FF", raycast=False), U.text("1", 44)]),
        U.node("TopProgress", (0, 0), (640, 40), [U.image(BAR_BG, raycast=False)], [
            bar("Fill", (0, 0), (640, 40)),
            U.node("Star", (320, 0), (40, 40), []),
        ]),
        U.text_node("ExpTxt", (420, 0), (110, 80), "0", 40),
    ])
    tasks = top_content("Content", 1400, [U.comp("VerticalLayoutGroup", spacing=16, childAlignment="UpperCenter",
                                                 childControlWidth=False, childControlHeight=False,
                                                 childForceExpandWidth=False, childForceExpandHeight=False)])
    buy_page = U.node("BuyPage", (0, 0), (0, 0), [U.image("#101826F8")], [
        U.text_node("Desc", (0, 200), (900, 200), "Buy the pass track", 48),
        U.button("BuyBtn", (0, -100), (420, 140), BUTTON, "", 48, baked=True),
        U.button("CloseBuyBtn", (420, 380), (110, 110), CLOSE, "X", 60),
    ], anchors=((0, 0), (1, 1)), active=False)
    fly = U.node("FloatItemCtlCoin", (0, 0), (0, 0),
                 [U.comp("Canvas", overrideSorting=True, sortingLayer="UI", sortingOrder=2),
                  U.comp("UIFloatItemsCtl", ItemPrefab={"ref": "Panel/FloatItemCtlCoin/Layout/Item"}, InitCount=10)],
                 [U.stretch("Layout", [], [U.node("Item", (0, 0), (60, 60), [U.image(BAR, raycast=False), U.comp("UIFloatItem")])])],
                 anchors=((0, 0), (1, 1)))
    panel = U.node("Panel", (0, 0), (1040, 1840), [U.image(U.PANEL_BG)], [
        U.text_node("Title", (0, 850), (600, 90), "Battle pass", 60),
        U.button("CloseBtn", (460, 850), (100, 100), CLOSE, "X", 56),
        U.button("TestLVUP", (-440, 850), (120, 90), "#7D3C98FF", "+7", 40),
        U.node("Time", (0, 770), (700, 60), [], [U.text_node("TimeText", (0, 0), (700, 60), "", 36)]),
        exp,
        box,
        tab("RewardTab", -250, "pass_tab_open", "Rewards"),
        tab("TaskTab", 250, "pass_tab_close", "Tasks"),
        scroll_view("PassRewardScrollView", (0, -120), (1000, 1120), reward_content()),
        scroll_view("PassDailyTaskScrollView", (0, -120), (1000, 1120), tasks, active=False),
        U.node("BottomBg", (0, -820), (1000, 160), [U.image("#1F2B40FF", raycast=False)], [
            U.node("PassesTips", (-150, 0), (640, 140), [], [U.text_node("DescTxt", (0, 0), (640, 140), "", 36)]),
            U.button("OpenBuyBtn", (340, 0), (260, 120), VIP, "Pass", 44),
        ]),
        buy_page,
        U.node("Templates", (0, 0), (0, 0), [], [task_row()], anchors=((0, 0), (1, 1)), active=False),
        fly,
    ])
    refs = {
        "closeBtn": {"ref": "Panel/CloseBtn", "component": "UIButton"},
        "lvText": {"ref": "Panel/ExpSlider/LvTxt", "component": "MyText"},
        "expText": {"ref": "Panel/ExpSlider/ExpTxt", "component": "MyText"},
        "progress": {"ref": "Panel/ExpSlider/TopProgress/Fill", "component": "ChildImage"},
        "dayItem": {"ref": "Panel/Templates/DayItem"},
        "taskPage": {"ref": "Panel/PassDailyTaskScrollView"},
        "rewardPage": {"ref": "Panel/PassRewardScrollView"},
        "taskBtn": {"ref": "Panel/TaskTab", "component": "UIButton"},
        "rewardBtn": {"ref": "Panel/RewardTab", "component": "UIButton"},
        "openBuyBtn": {"ref": "Panel/BottomBg/OpenBuyBtn", "component": "UIButton"},
        "closeBuyBtn": {"ref": "Panel/BuyPage/CloseBuyBtn", "component": "UIButton"},
        "buyBtn": {"ref": "Panel/BuyPage/BuyBtn", "component": "UIButton"},
        "takeBoxButton": {"ref": "Panel/CircleBox/TakeBoxBtn", "component": "UIButton"},
        "boxItem": {"ref": "Panel/CircleBox"},
        "spriteAtlas": "Pass",
        "openSprite": "pass_tab_open",
        "closeSprite": "pass_tab_close",
    }
    return U.screen("PassPanel", "PassPanelView", refs, [panel])


def probability_panel():
    rows = []
    for k in range(QUALITIES):
        rows.append(U.node(f"Item{k + 1}", (0, 250 - 110 * k), (760, 96), [U.image(PROBABILITY_ROW, raycast=False),
                                                                          U.comp("ShopProbabilityItem")], [
            U.text_node("QualityTxt", (-200, 0), (320, 80), f"Quality {k + 1}", 40, align="MiddleLeft"),
            U.text_node("ProbabilityTxt", (220, 0), (280, 80), "", 44, align="MiddleRight"),
        ]))
    panel = U.node("Panel", (0, 0), (900, 1120), [U.image(U.PANEL_BG)], [
        U.text_node("Title", (0, 480), (600, 90), "Draw chances", 56),
        U.button("CloseBtn", (390, 480), (100, 100), CLOSE, "X", 56),
        U.button("PreLvBtn", (-300, 380), (120, 90), BUTTON, "<", 56),
        U.text_node("LvTxt", (0, 380), (360, 90), "Lv1", 52),
        U.button("NextLvBtn", (300, 380), (120, 90), BUTTON, ">", 56),
    ] + rows)
    return U.screen("ShopProbabilityPanel", "ShopProbabilityPanelView", None, [panel])


def pass_atlas():
    """The tab pictures (the skin's, in the tabs' colours) and their atlas."""
    sprites = skin.write_pictures("Pass", skin.skin_pass_pictures(TAB_OPEN, TAB_CLOSE))
    return {"name": "Pass", "pixelsPerUnit": 100, "sprites": sprites}


def main():
    write_json(CONTENT / "templates" / "PassPanel.json", pass_panel())
    write_json(CONTENT / "templates" / "ShopProbabilityPanel.json", probability_panel())
    write_json(CONTENT / "atlases" / "Pass.json", pass_atlas())


if __name__ == "__main__":
    run(main)
