#!/usr/bin/env python3
"""The magic book screen (content/templates/MagicBookPanel.json, its task row kept inside it as
the pattern the rows are copied from) and the gift screens: the monthly card
(MonthlyPanel.json), the first purchase (FirstChargePanel.json) and the pop-up offer
(PopGiftPanel.json, with the shop's gift cards of hub/hub_gifts.py),. The heroes' preview
templates the first-purchase screen loads (UI_Heros/UI_<id>) are gen_hero_blessing_screens.py's.

The paths below are the ones MagicTaskPanelView, MonthlyPanelView, FirstChargePanelView and
PopGiftPanelView look up; the colours are the ones the screenshot tests look for.
Run: python3 tools/content/gen_magic_gift_screens.py && python3 tools/content/gen_catalog.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent / "hub"))

import hub_gifts
import lib_ui as U
from lib_tables import CONTENT, run, write_json

CLOSE = "#C0392BFF"
TAKE = "#2F9E5AFF"
TAKE_ALL = "#E67E22FF"
BAR = "#46C85AFF"
BAR_BG = "#1A2233FF"
MILESTONE = "#8E44ADFF"
LIGHT = "#FFF07AFF"
DAY = "#2E6DA4FF"
DAY_MASK = "#F0B432FF"
ROW = "#2A3B57FF"
TAKED = "#7F8C8DFF"
LOCK = "#000000B4"
DOT = "#E53935FF"
BUY = "#27AE60FF"
# The no-buy plate only says why the pack cannot be bought: flat and dark, no pop when tapped.
NO_BUY = "#161D30FF"
TAKEN_MARK = "#16A085FF"
HERO = "#34495EFF"
# The offers stand on a ground of their own: nothing of the hub shows through them.
OFFER_BG = U.PANEL_BG[:7] + "FF"

MILESTONES = 7  # DiaryLvRewardTable rows
ROWS_SHOWN = 10  # task rows a page holds (DiaryTable tasks / 7)
ROW_HEIGHT = 110
MILESTONE_X = [-360 + 120 * i for i in range(MILESTONES)]
DAY_X = [-420 + 140 * k for k in range(7)]


def bar(name, pos, size, color=BAR, fill=0.0):
    return U.node(name, pos, size, [U.comp("ChildImage", color=color, atlas="Battle", sprite="battle_fill", fillAmount=fill,
                                           fillDirection=0, raycastTarget=False)])


def mark(name, pos, size, color, caption="", active=False):
    kids = [U.label(caption, 30)] if caption else []
    return U.node(name, pos, size, [U.image(color, raycast=False)], kids, active=active)


def task_row():
    """The row pattern: reward, progress, take button, taken mark, red dot and lock cover."""
    path = "Panel/Templates/TaskItem"
    return U.node("TaskItem", (0, 0), (980, ROW_HEIGHT - 10), [
        U.image(ROW, raycast=False),
        U.comp("LayoutElement", preferredWidth=980, preferredHeight=ROW_HEIGHT - 10),
        U.comp("MagicBookItem", lockObj={"ref": path + "/Lock"}),
    ], [
        U.stretch("Views", [], [
            U.node("Reward", (-420, 0), (100, 90), [], [
                U.node("Icon", (0, 8), (70, 70), [U.image(U.WHITE, raycast=False)]),
                U.text_node("RewardCountTxt", (0, -34), (100, 30), "", 24),
            ]),
            U.node("TaskProgress", (-60, 0), (560, 90), [], [
                U.text_node("NeedCountTxt", (0, 18), (560, 50), "", 30, align="MiddleLeft"),
                U.node("Bg", (0, -25), (560, 18), [U.image(BAR_BG, raycast=False)]),
                bar("Fg", (0, -25), (560, 18)),
            ]),
            U.button("TakeBtn", (360, 0), (180, 80), TAKE, "Take", 32, baked=True),
            mark("Taked", (360, 0), (180, 80), TAKED, "Done"),
            U.node("hongdian", (440, 30), (30, 30), [U.image(DOT, raycast=False),
                                                      U.comp("RedPointItem", RedKey="", IsStatic=False)], active=False),
        ]),
        U.node("Lock", (0, 0), (0, 0), [U.image(LOCK)], [U.label("Locked", 36)], anchors=((0, 0), (1, 1)), active=False),
    ])


def magic_book_panel():
    top_slider = U.node("TopSlider", (0, -70), (1000, 260), [], [
        U.node("Bg", (0, 0), (900, 30), [U.image(BAR_BG, raycast=False)]),
        bar("Fg", (0, 0), (900, 30)),
        U.stretch("LightPage", [], [mark(str(i), (x, 80), (116, 116), LIGHT) for i, x in enumerate(MILESTONE_X)]),
        U.stretch("RewardList", [], [U.node(str(i + 1), (x, 80), (90, 90), [U.image(MILESTONE), U.comp("UIButton")])
                                     for i, x in enumerate(MILESTONE_X)]),
        U.stretch("RewardTextList", [], [U.text_node(str(i + 1), (x, -40), (110, 40), "", 33)
                                         for i, x in enumerate(MILESTONE_X)]),
        U.text_node("CountTxt", (0, -95), (300, 50), "", 36),
    ])
    top = U.node("Top", (0, 640), (1000, 500), [], [
        U.text_node("Title", (0, 210), (600, 80), "Magic book", 56),
        U.node("TopTime", (0, 140), (700, 60), [], [U.text_node("RemainTime", (0, 0), (700, 60), "", 36)]),
        top_slider,
    ])
    date = U.node("DateBg", (0, 330), (1000, 110), [U.image(BAR_BG, raycast=False)], [
        U.node("Day%d" % (k + 1), (x, 0), (124, 96), [U.image(DAY), U.comp("UIButton")], [
            mark("DayMask", (0, 0), (124, 96), DAY_MASK),
            U.label("Day %d" % (k + 1), 28),
        ]) for k, x in enumerate(DAY_X)
    ])
    content = U.node("Content", (0, 0), (1000, ROW_HEIGHT * ROWS_SHOWN), [
        U.comp("VerticalLayoutGroup", spacing=10, childAlignment="UpperCenter", childControlWidth=False,
               childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False),
    ], anchors=((0, 1), (1, 1)))
    content["transform"]["pivot"] = [0.5, 1]
    tasks = U.node("Task", (0, -270), (1000, 1100), [], [
        U.node("TaskList", (0, 0), (1000, 1100), [
            U.comp("ScrollRect", viewport={"ref": "Panel/Task/TaskList/Viewport"},
                   content={"ref": "Panel/Task/TaskList/Viewport/Content"}, horizontal=False, vertical=True)],
            [U.stretch("Viewport", [U.comp("RectMask2D")], [content])]),
    ])
    panel = U.node("Panel", (0, 0), (1040, 1880), [U.image(U.PANEL_BG)], [
        top, date, tasks,
        U.node("BottomBg", (0, -880), (1000, 110), [U.image(BAR_BG, raycast=False)], [
            U.button("Close", (-250, 0), (300, 90), CLOSE, "Close", 40),
            U.button("AllAchieveBtn", (250, 0), (300, 90), TAKE_ALL, "Take all", 40),
        ]),
        U.node("Templates", (0, 0), (0, 0), [], [task_row()], anchors=((0, 0), (1, 1)), active=False),
    ])
    refs = {
        "taskItem": {"ref": "Panel/Templates/TaskItem"},
        "achieveCountTxt": {"ref": "Panel/Top/TopSlider/CountTxt", "component": "MyText"},
        "AllAchieveBtn": {"ref": "Panel/BottomBg/AllAchieveBtn", "component": "UIButton"},
        "lightPage": {"ref": "Panel/Top/TopSlider/LightPage"},
    }
    return U.screen("MagicBookPanel", "MagicTaskPanelView", refs, [panel])


# A monthly reward cell: the count inside its frame, the description in lines of its own below it,
# clear of the count and no wider than a cell and its spacing.
MONTHLY_CELL = 160
MONTHLY_SPACING = 40
MONTHLY_DES = (MONTHLY_CELL + MONTHLY_SPACING - 10, 96)
MONTHLY_DES_Y = -MONTHLY_CELL / 2 - 10 - MONTHLY_DES[1] / 2
# The cells' row is lifted so that cell and description together stand in the middle of the view.
MONTHLY_ROW_LIFT = (MONTHLY_CELL / 2 - MONTHLY_DES_Y + MONTHLY_DES[1] / 2) / 2 - MONTHLY_CELL / 2


def monthly_panel():
    content = U.node("Content", (0, MONTHLY_ROW_LIFT), (800, 220), [
        U.comp("HorizontalLayoutGroup", spacing=float(MONTHLY_SPACING), childAlignment="MiddleCenter",
               childControlWidth=False, childControlHeight=False, childForceExpandWidth=False,
               childForceExpandHeight=False)],
        anchors=((0, 0), (1, 1)))
    cell = hub_gifts.reward_cell("MonthlyItem", (0, -500), active=False, size=MONTHLY_CELL)
    cell["children"].append(U.text_node("DesTxt", (0, MONTHLY_DES_Y), MONTHLY_DES, "", 26))
    panel = U.node("Panel", (0, 0), (900, 1200), [U.image(OFFER_BG)], [
        U.text_node("TitleTxt", (0, 520), (600, 90), "", 52),
        U.button("CloseBtn", (390, 540), (100, 100), CLOSE, "X", 56),
        U.node("ItemView", (0, 140), (820, 320), [U.image(BAR_BG, raycast=False)],
               [U.stretch("Viewport", [U.comp("RectMask2D")], [content])]),
        U.text_node("RemainTimeTxt", (0, -120), (700, 60), "", 36),
        U.button("BuyBtn", (0, -320), (360, 120), BUY, children=[U.text_node("BuyTxt", (0, 0), (360, 120), "", 44)]),
        U.button("TodayTakeBtn", (0, -320), (360, 120), TAKE, "Take", 44),
        mark("TodayTaked", (0, -320), (360, 120), TAKEN_MARK, "Taken"),
        cell,
    ])
    refs = {"monthlyItem": {"ref": "Panel/MonthlyItem"}}
    return U.screen("MonthlyPanel", "MonthlyPanelView", refs, [panel])


def first_charge_panel():
    panel = U.node("Panel", (0, 0), (900, 1300), [U.image(OFFER_BG)], [
        U.text_node("Title", (0, 560), (600, 90), "First purchase", 52),
        U.button("CloseBtn", (390, 590), (100, 100), CLOSE, "X", 56),
        U.node("Hero", (0, 150), (500, 500), [U.image(HERO, raycast=False)]),
        U.text_node("HeroTxt", (0, -250), (800, 160), "", 40),
        U.button("BuyBtn", (0, -480), (400, 120), BUY, "Buy", 44),
        U.node("NoBuyBtn", (0, -480), (400, 120), [U.image(NO_BUY), U.comp("UIButton", ShowTween=False)],
               [U.text_node("NoBuyTxt", (0, 0), (400, 120), "", 34)]),
    ])
    return U.screen("FirstChargePanel", "FirstChargePanelView", None, [panel])


def pop_gift_panel():
    card1 = hub_gifts.gift_card(1)
    card2 = hub_gifts.gift_card(2)
    panel = U.node("Panel", (0, 0), (1040, 900), [U.image(U.PANEL_BG)], [
        U.text_node("Title", (0, 380), (600, 90), "Special offer", 52),
        U.button("CloseButton", (450, 380), (100, 100), CLOSE, "X", 56),
        card1, card2,
        U.button("Button", (0, -360), (300, 90), "#00000000"),
    ])
    return U.screen("PopGiftPanel", "PopGiftPanelView", None, [panel])


def main():
    write_json(CONTENT / "templates" / "MagicBookPanel.json", magic_book_panel())
    write_json(CONTENT / "templates" / "MonthlyPanel.json", monthly_panel())
    write_json(CONTENT / "templates" / "FirstChargePanel.json", first_charge_panel())
    write_json(CONTENT / "templates" / "PopGiftPanel.json", pop_gift_panel())


if __name__ == "__main__":
    run(main)
