"""The hub's side feature buttons, the flying-chest buttons and the main-task bar.

Right column "Panel/RightTop/VerticalContent": "DailyTaskBtn", "SignBtn", "MagicBookBtn"; the
main-task bar "Panel/RightTop/MainTask" with "NameTxt", "DesTxt", "RewardCountTxt",
"RewardIcon" and the finish effect "renwuwancheng". Left column "Panel/Top/LeftTop": the
blessing button "BlessBtn" (GrayComp, and one GrayComp child per BlessingTable row),
"VerticalContent" with "PlacementBtn", "TurnTableBtn", "MainBookBtn", "PassBtn", the monthly
card button "MonthlyBtn" (GrayComp) and "FlyBox" with "CoinFlyBoxBtn" and "GemFlyBoxBtn".
"""

import json

import lib_ui as U
from hub_frame import GUIDE_SIDE, guide_markers
from lib_tables import CONTENT

BTN = (80, 80)
COLORS = {
    "DailyTaskBtn": "#4C8BD6FF", "SignBtn": "#D67A4CFF", "MagicBookBtn": "#9A5CD6FF",
    "PlacementBtn": "#4CB87AFF", "TurnTableBtn": "#D6B84CFF", "MainBookBtn": "#5CA8A8FF",
    "PassBtn": "#C84C6AFF",
}
CAPTIONS = {
    "DailyTaskBtn": "日常", "SignBtn": "签到", "MagicBookBtn": "魔法书", "PlacementBtn": "挂机",
    "TurnTableBtn": "转盘", "MainBookBtn": "图鉴", "PassBtn": "通行证",
}

# The left group's three columns and rows, from its centre (260 x 420). Both groups keep their
# buttons below the top tenth and a half of the screen (the program's screenshot reads the
# camera's clear colour there) and the left one above the debug build's level-up button.
COLUMNS = (-86, 0, 86)
ROWS = (70, -16, -102)


def _column(name, pos, buttons, step=110):
    """Buttons one under the other, the first at the top."""
    column = U.node(name, pos, (BTN[0], len(buttons) * step))
    top = (len(buttons) - 1) * step / 2
    for i, btn in enumerate(buttons):
        column["children"].append(U.button(btn, (0, top - i * step), BTN, COLORS[btn], CAPTIONS[btn], 24))
    return column


def _placed(name, buttons):
    """A stretched holder of buttons at their (x, y) places."""
    holder = U.stretch(name)
    for btn, pos in buttons:
        holder["children"].append(U.button(btn, pos, BTN, COLORS[btn], CAPTIONS[btn], 22,
                                           children=guide_markers(GUIDE_SIDE.get(btn, []))))
    return holder


def _bless_button(count):
    # Every child is one blessing's icon: the view pairs the children with the blessings.
    children = [U.node(f"Icon{i}", (-24 + 24 * i, 0), (20, 20), [U.image("#FFD24CFF", raycast=False),
                                                                 U.comp("GrayComp")]) for i in range(count)]
    return U.node("BlessBtn", (COLUMNS[0], ROWS[0]), BTN,
                  [U.image("#6A7FD6FF"), U.comp("UIButton"), U.comp("GrayComp")], children)


def _main_task_bar():
    # Under the road the fighters walk on, over the battlefield's lower ground and above the skill
    # bar: centred 955 units over the screen's bottom (RightTop's centre stands 1500 over it), so
    # its lower edge stays clear of an open page's top (870) and the whole bar keeps its taps.
    return U.node("MainTask", (-210, 955 - 1500), (600, 150), [U.image("#1B2638E8"), U.comp("UIButton")], [
        U.text_node("NameTxt", (-50, 40), (460, 50), "", 30, align="MiddleLeft"),
        U.text_node("DesTxt", (-50, -25), (460, 80), "", 26, align="MiddleLeft"),
        U.node("RewardIcon", (235, 15), (80, 80), [U.image("#FFD24CFF", raycast=False)]),
        U.text_node("RewardCountTxt", (235, -50), (120, 40), "", 26),
        U.node("renwuwancheng", (0, 0), (600, 150), [U.image("#9BE58C40", raycast=False)], active=False),
    ])


def build(root):
    blessings = json.load(open(CONTENT / "Jsons" / "BlessingTable.json", encoding="utf-8"))["BlessingArray"]
    right = U.ensure(root, "Panel/RightTop")  # 180 x 440
    right["children"] += [
        # Left of the settings drop-down, which slides down over this group's right part.
        _column("VerticalContent", (-140, -25), ["DailyTaskBtn", "SignBtn", "MagicBookBtn"], 90),
        _main_task_bar(),
    ]
    # 260 x 420; the debug build's level-up button (hub_frame) stands just under it.
    left = U.ensure(root, "Panel/Top/LeftTop")
    left["children"] += [
        _bless_button(len(blessings)),
        _placed("VerticalContent", [("PlacementBtn", (COLUMNS[2], ROWS[0])), ("TurnTableBtn", (COLUMNS[0], ROWS[1])),
                                    ("MainBookBtn", (COLUMNS[1], ROWS[1])), ("PassBtn", (COLUMNS[2], ROWS[1]))]),
        U.node("MonthlyBtn", (COLUMNS[1], ROWS[0]), BTN,
               [U.image("#D6A04CFF"), U.comp("UIButton"), U.comp("GrayComp")], [U.label("月卡", 22)]),
        U.node("FlyBox", (0, ROWS[2]), (260, 90), [], [
            U.button("CoinFlyBoxBtn", (COLUMNS[0], 0), BTN, "#E8C040FF", "金币", 22),
            U.button("GemFlyBoxBtn", (COLUMNS[1], 0), BTN, "#40C0E8FF", "钻石", 22),
        ]),
    ]
