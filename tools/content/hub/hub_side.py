"""The hub's side feature buttons, the flying-chest buttons and the main-task bar.

Right column "Panel/RightTop/VerticalContent": "DailyTaskBtn", "SignBtn", "MagicBookBtn"; the
main-task bar "Panel/RightTop/MainTask" with "NameTxt", "DesTxt", "RewardCountTxt",
"RewardIcon" and the finish effect "renwuwancheng". Left column "Panel/Top/LeftTop": the
blessing button "BlessBtn" (GrayComp, and one GrayComp child per BlessingTable row),
"VerticalContent" (two to a row) with "PlacementBtn", "TurnTableBtn", "MainBookBtn", "PassBtn", the monthly
card button "MonthlyBtn" (GrayComp) and "FlyBox" with "CoinFlyBoxBtn" and "GemFlyBoxBtn".
"""

import json

import lib_ui as U
from lib_b_common import CONTENT

BTN = (90, 90)
COLORS = {
    "DailyTaskBtn": "#4C8BD6FF", "SignBtn": "#D67A4CFF", "MagicBookBtn": "#9A5CD6FF",
    "PlacementBtn": "#4CB87AFF", "TurnTableBtn": "#D6B84CFF", "MainBookBtn": "#5CA8A8FF",
    "PassBtn": "#C84C6AFF",
}
CAPTIONS = {
    "DailyTaskBtn": "日常", "SignBtn": "签到", "MagicBookBtn": "魔法书", "PlacementBtn": "挂机",
    "TurnTableBtn": "转盘", "MainBookBtn": "图鉴", "PassBtn": "通行证",
}


def _column(name, pos, buttons, step=110):
    """Buttons one under the other, the first at the top."""
    column = U.node(name, pos, (BTN[0], len(buttons) * step))
    top = (len(buttons) - 1) * step / 2
    for i, btn in enumerate(buttons):
        column["children"].append(U.button(btn, (0, top - i * step), BTN, COLORS[btn], CAPTIONS[btn], 24))
    return column


def _grid(name, pos, buttons, step=(130, 94)):
    """Buttons two to a row, the first at the top left."""
    rows = (len(buttons) + 1) // 2
    grid = U.node(name, pos, (2 * step[0], rows * step[1]))
    for i, btn in enumerate(buttons):
        row, column = divmod(i, 2)
        x = (column - 0.5) * step[0]
        y = ((rows - 1) / 2 - row) * step[1]
        grid["children"].append(U.button(btn, (x, y), BTN, COLORS[btn], CAPTIONS[btn], 24))
    return grid


def _bless_button(count):
    # Every child is one blessing's icon: the view pairs the children with the blessings.
    children = [U.node(f"Icon{i}", (-30 + 30 * i, 0), (26, 26), [U.image("#FFD24CFF", raycast=False),
                                                                 U.comp("GrayComp")]) for i in range(count)]
    return U.node("BlessBtn", (-65, 160), BTN, [U.image("#6A7FD6FF"), U.comp("UIButton"), U.comp("GrayComp")],
                  children)


def _main_task_bar():
    return U.node("MainTask", (-210, -300), (600, 150), [U.image("#1B2638E8"), U.comp("UIButton")], [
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
        _column("VerticalContent", (-140, 40), ["DailyTaskBtn", "SignBtn", "MagicBookBtn"], 120),
        _main_task_bar(),
    ]
    # 260 x 420; the debug build's level-up button (hub_frame) stands just under it.
    left = U.ensure(root, "Panel/Top/LeftTop")
    left["children"] += [
        _bless_button(len(blessings)),
        _grid("VerticalContent", (0, 25), ["PlacementBtn", "TurnTableBtn", "MainBookBtn", "PassBtn"]),
        U.node("MonthlyBtn", (65, 160), BTN, [U.image("#D6A04CFF"), U.comp("UIButton"), U.comp("GrayComp")],
               [U.label("月卡", 26)]),
        U.node("FlyBox", (0, -130), (260, 100), [], [
            U.button("CoinFlyBoxBtn", (-65, 0), BTN, "#E8C040FF", "金币", 24),
            U.button("GemFlyBoxBtn", (65, 0), BTN, "#40C0E8FF", "钻石", 24),
        ]),
    ]
