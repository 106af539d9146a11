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
from lib_b_common import CONTENT

TOP_LEFT = ((0, 1), (0, 1))
TOP_RIGHT = ((1, 1), (1, 1))
BTN = (150, 150)
COLORS = {
    "DailyTaskBtn": "#4C8BD6FF", "SignBtn": "#D67A4CFF", "MagicBookBtn": "#9A5CD6FF",
    "PlacementBtn": "#4CB87AFF", "TurnTableBtn": "#D6B84CFF", "MainBookBtn": "#5CA8A8FF",
    "PassBtn": "#C84C6AFF",
}
CAPTIONS = {
    "DailyTaskBtn": "日常", "SignBtn": "签到", "MagicBookBtn": "魔法书", "PlacementBtn": "挂机",
    "TurnTableBtn": "转盘", "MainBookBtn": "图鉴", "PassBtn": "通行证",
}


def _column(name, anchors, pos, buttons):
    column = U.node(name, pos, (BTN[0], len(buttons) * (BTN[1] + 20)), anchors=anchors)
    top = (len(buttons) - 1) * (BTN[1] + 20) / 2
    for i, btn in enumerate(buttons):
        column["children"].append(U.button(btn, (0, top - i * (BTN[1] + 20)), BTN, COLORS[btn], CAPTIONS[btn], 30))
    return column


def _bless_button(count):
    children = [U.node(f"Icon{i}", (-45 + 45 * i, 0), (40, 40), [U.image("#FFD24CFF", raycast=False),
                                                                  U.comp("GrayComp")]) for i in range(count)]
    # Every child is one blessing's icon: the view pairs the children with the blessings.
    return U.node("BlessBtn", (90, -420), BTN, [U.image("#6A7FD6FF"), U.comp("UIButton"), U.comp("GrayComp")],
                  children, anchors=TOP_LEFT)


def _main_task_bar():
    return U.node("MainTask", (-330, -560), (600, 170), [U.image("#1B2638E8"), U.comp("UIButton")], [
        U.text_node("NameTxt", (-40, 50), (480, 50), "", 32, align="MiddleLeft"),
        U.text_node("DesTxt", (-40, -25), (480, 90), "", 28, align="MiddleLeft"),
        U.node("RewardIcon", (240, 15), (90, 90), [U.image("#FFD24CFF", raycast=False)]),
        U.text_node("RewardCountTxt", (240, -55), (120, 40), "", 28),
        U.node("renwuwancheng", (0, 0), (600, 170), [U.image("#9BE58C40", raycast=False)], active=False),
    ], anchors=TOP_RIGHT)


def build(root):
    blessings = json.load(open(CONTENT / "Jsons" / "BlessingTable.json", encoding="utf-8"))["BlessingArray"]
    right = U.ensure(root, "Panel/RightTop")
    right["children"] += [
        _column("VerticalContent", TOP_RIGHT, (-90, -940), ["DailyTaskBtn", "SignBtn", "MagicBookBtn"]),
        _main_task_bar(),
    ]
    left = U.ensure(root, "Panel/Top/LeftTop")
    left["children"] += [
        _bless_button(len(blessings)),
        _column("VerticalContent", TOP_LEFT, (90, -940), ["PlacementBtn", "TurnTableBtn", "MainBookBtn", "PassBtn"]),
        U.node("MonthlyBtn", (260, -420), BTN, [U.image("#D6A04CFF"), U.comp("UIButton"), U.comp("GrayComp")],
               [U.label("月卡", 28)], anchors=TOP_LEFT),
        U.node("FlyBox", (450, -600), (300, 150), [], [
            U.button("CoinFlyBoxBtn", (-75, 0), (130, 130), "#E8C040FF", "金币", 28),
            U.button("GemFlyBoxBtn", (75, 0), (130, 130), "#40C0E8FF", "钻石", 28),
        ], anchors=TOP_LEFT),
    ]
