#!/usr/bin/env python3
"""Mining tables (tools, board refresh, cube rewards) and tutorial tables (guide steps, guide
commands, soft-guide hints).

Run: python3 tools/content/gen_mining_guide.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_shared_ids as R
import lib_task_lists as T
from lib_tables import ContentError, RefChecker, cumulative_reaches, f32, run, write_tables
from lib_table_texts import Texts

# Icon-atlas sprite numbers of the cube kinds (dirt, stone, the three special blocks).
CUBE_ICONS = {1: 96001, 2: 96002, 3: 96003, 4: 96004, 5: 96005}


def make_tools(refs):
    rows = [
        {"Id": 101, "ItemId": R.MINE_STONE, "InitialNum": 0, "RecoveryCD": -1, "RecoveryNum": 0, "InitialMaxNum": -1},
        {"Id": 102, "ItemId": R.HOE, "InitialNum": 30, "RecoveryCD": 10, "RecoveryNum": 1, "InitialMaxNum": 30},
        {"Id": 103, "ItemId": R.DRILL, "InitialNum": 3, "RecoveryCD": 60, "RecoveryNum": 1, "InitialMaxNum": 5},
        {"Id": 104, "ItemId": R.BOMB, "InitialNum": 3, "RecoveryCD": 120, "RecoveryNum": 1, "InitialMaxNum": 5},
    ]
    for row in rows:
        refs.ref("RewardTable", row["ItemId"], f"MineTable {row['Id']} ItemId")
    return rows


def pre_pb(weights):
    """The board's kind table as the game builds it, in single precision: (entries, total)."""
    entries = [f32(f32(weights[0]) * f32(100.0))]
    for w in weights[1:]:
        entries.append(float(int(f32(f32(f32(entries[-1] / f32(100.0)) + f32(w)) * f32(100.0)))))
    total = f32(0.0)
    for w in weights:
        total = f32(total + f32(w))
    return entries, int(f32(total * f32(100.0)))


def make_refresh():
    rows = [
        {"Id": 101, "Type": [1], "IconId": [CUBE_ICONS[1]], "ProbabilityPercent": 0.55, "DetailProbabilityPercent": [1.0]},
        {"Id": 102, "Type": [2], "IconId": [CUBE_ICONS[2]], "ProbabilityPercent": 0.25, "DetailProbabilityPercent": [1.0]},
        {"Id": 103, "Type": [3, 4, 5], "IconId": [CUBE_ICONS[3], CUBE_ICONS[4], CUBE_ICONS[5]],
         "ProbabilityPercent": 0.05, "DetailProbabilityPercent": [0.5, 0.3, 0.2]},
    ]
    remainder = f32(1.0)
    for row in rows:
        remainder = f32(remainder - f32(row["ProbabilityPercent"]))
    kinds = [row["ProbabilityPercent"] for row in rows] + [remainder]
    entries, total = pre_pb(kinds)
    detail, detail_total = pre_pb(rows[2]["DetailProbabilityPercent"])
    if total != 100 or entries[-1] < 100 or detail_total != 100 or detail[-1] < 100:
        raise ContentError(f"MineRefreshTable: the kind tables do not reach 100 ({entries}, {detail})")
    return rows


CUBES = [
    # id, kind, hits, rewards rolled, [(reward id, chance, count)]
    (1001, 0, 0, 0, []),
    (1002, 1, 1, 1, [(R.MINE_STONE, 0.25, 1), (R.HOE, 0.03, 1), (R.GEMS, 0.02, 5)]),
    (1003, 2, 3, 1, [(R.MINE_STONE, 0.6, 3), (R.HOE, 0.1, 1), (R.GEMS, 0.1, 10), (R.SLUDGE_EQUIPMENT, 0.05, 1),
                     (R.DRILL, 0.05, 1)]),
    (1004, 3, 1, 2, [(R.MINE_STONE, 0.4, 10), (R.GEMS, 0.3, 30), (R.SLUDGE_EQUIPMENT, 0.3, 1)]),
    (1005, 4, 1, 2, [(R.MINE_STONE, 0.4, 20), (R.GEMS, 0.3, 50), (R.BOMB, 0.15, 1), (R.DRILL, 0.15, 1)]),
    (1006, 5, 1, 3, [(R.MINE_STONE, 0.4, 40), (R.GEMS, 0.3, 100), (R.SLUDGE_EQUIPMENT, 0.2, 2), (R.BOMB, 0.1, 2)]),
]


def make_cubes(refs):
    rows = []
    for cube_id, kind, hits, rolls, rewards in CUBES:
        weights = [w for _, w, _ in rewards]
        if kind >= 3 and not cumulative_reaches(weights):
            raise ContentError(f"MineRewardTable {cube_id}: a special block must always roll a reward")
        rows.append({
            "Id": cube_id, "Type": kind, "ByAttackTimes": hits, "RefreshReward": bool(rewards),
            "RewardTypeNum": rolls, "IconId": [r for r, _, _ in rewards], "RewardId": [r for r, _, _ in rewards],
            "RewardProbabilityPercent": weights, "RewardNum": [c for _, _, c in rewards], "Vision": kind >= 3,
        })
        for reward, _, _ in rewards:
            refs.ref("RewardTable", reward, f"MineRewardTable {cube_id} RewardId")
            refs.ref("ArtResourceTable", reward, f"MineRewardTable {cube_id} IconId")
    if [row["Id"] for row in rows] != list(range(1001, 1007)) or rows[0]["ByAttackTimes"] != 0:
        raise ContentError("MineRewardTable: rows 1001..1006 with a blank 1001 are needed")
    return rows


# Guide commands: id -> (what the marker sits on, the control path in its view, delay, wait, in a list)
# A tap that opens a screen delays the next step until the screen is built, so that step finds its
# target there.
COMMANDS = {
    1: ("strengthen attack", "MainPanel/Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem1/StrengthBtn", False, 0.0, False),
    2: ("strengthen life", "MainPanel/Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent/AttributeItem0/StrengthBtn", False, 0.0, False),
    3: ("boss challenge", "MainPanel/Panel/Top/BossBtn", True, 0.5, False),
    10: ("shop page", "MainPanel/Panel/Bottom/ScrollViewMemuBtnGroup/ShopBtn", True, 0.3, False),
    11: ("skill draw x11", "MainPanel/Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Content/DrawTab/Draws/GenerateItem2/GenerateBtn11", True, 1.0, False),
    12: ("close draw result", "RewardPanel/Panel/CloseBtn", True, 0.3, False),
    13: ("skill page", "MainPanel/Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn", True, 0.3, False),
    14: ("first skill cell", "MainPanel/Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/SkillTab/ItemGrid/Viewport/Content/SkillItemCell/Views/UnLock/ClickBtn", True, 0.5, True),
    15: ("equip the skill", "EquipInfoPanel/Panel/EquipBtn", True, 0.3, False),
    16: ("partner draw x11", "MainPanel/Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Content/DrawTab/Draws/GenerateItem1/GenerateBtn11", True, 1.0, False),
    17: ("partner page", "MainPanel/Panel/Bottom/ScrollViewMemuBtnGroup/PartnerBtn", True, 0.3, False),
    18: ("first partner cell", "MainPanel/Panel/Bottom/MenuContent/PartnerMenu/Page/ItemGrid/Viewport/Content/SkillItemCell/Views/UnLock/ClickBtn", True, 0.5, True),
    20: ("sign-in button", "MainPanel/Panel/Top/RightTop/SignBtn", True, 0.3, False),
    21: ("sign today", "SignPanel/Panel/SignBtn", True, 0.5, False),
    22: ("close sign-in", "SignPanel/Panel/CloseBtn", False, 0.0, False),
    23: ("daily-task button", "MainPanel/Panel/Top/RightTop/DailyTaskBtn", True, 0.3, False),
    24: ("close daily tasks", "DailyTaskPanel/Panel/CloseBtn", False, 0.0, False),
    25: ("idle-reward button", "MainPanel/Panel/Top/LeftTop/VerticalContent/PlacementBtn", True, 0.3, False),
    26: ("take idle rewards", "PlacementPanel/Panel/PlacementBtn", False, 0.0, False),
    27: ("lucky-wheel button", "MainPanel/Panel/Top/LeftTop/VerticalContent/TurnTableBtn", True, 0.3, False),
    28: ("spin the wheel", "LuckyDrawPanel/Panel/AdBtn", True, 4.0, False),
    30: ("hero page", "MainPanel/Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn", True, 0.3, False),
    31: ("relic tab", "MainPanel/Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/RelicTabBtn", False, 0.0, False),
    32: ("talent tab", "MainPanel/Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/SpTabBtn", False, 0.0, False),
    33: ("trait tab", "MainPanel/Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/TraitTabBtn", False, 0.0, False),
    34: ("dungeon page", "MainPanel/Panel/Bottom/ScrollViewMemuBtnGroup/ChapterBtn", True, 0.3, False),
    35: ("first dungeon entry", "MainPanel/Panel/Bottom/MenuContent/ChapterMenu/Page/BattleTaskView/Viewport/Content/ChapterItem0/ToChapterBtn", False, 0.0, True),
    36: ("gift shop", "MainPanel/Panel/Top/RightTop/GiftBtn", False, 0.0, False),
    37: ("take the main task", "MainPanel/Panel/Battle/MainTask/TakeBtn", False, 0.0, False),
    # The carousel centres the tapped pool in 0.2 s; its draw widget shows then.
    38: ("skill pool tab", "MainPanel/Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Content/DrawTab/Carousel/ShopGenerateItem2/Views/Bg", True, 0.3, False),
    10001: ("dialog next button", "GuidePanel/Panel/Dialog/NextBtn", False, 0.0, False),
    # The hero page shows the tab the player left it on.
    40: ("skill tab", "MainPanel/Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/SkillTabBtn", False, 0.0, False),
    # The shop shows the tab the player left it on.
    41: ("draw tab", "MainPanel/Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Tabs/Btns/DrawTabBtn", False, 0.0, False),
    39: ("partner pool tab", "MainPanel/Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Content/DrawTab/Carousel/ShopGenerateItem1/Views/Bg", True, 0.3, False),
}

# The control a soft-guide hint points at for a task kind: where the player acts on the task.
# The hand itself follows the locator of the hint's task type; the command names the same control
# for the view templates, as the guide steps do.
SOFT_GUIDE_COMMANDS = {
    T.CHALLENGE: 3, T.FINISH_LEVEL: 3, T.KILL: 1, T.ATK: 1, T.HP: 2,
    T.GEN_EQUIP: 10, T.GEN_SKILL: 10, T.GEN_PARTNER: 10,
    T.ANY_COIN_CHAPTER: 34, T.ANY_BOSS_CHAPTER: 34,
    T.MAIN_DONE: 37,
}

# Groups: id -> (unlock id that starts it, prerequisite group, [(command, shape, decorator, CN, EN, key start)])
# Shapes: 0 circle, 1 rect. Decorators: 0 mask only, 1 dialog only, 2 both.
GUIDES = {
    1: (R.UNLOCK_STRENGTHEN, -1, [
        (1, 0, 2, "点击这里强化攻击力", "Tap here to strengthen your attack", 0),
        (1, 0, 0, "再强化一次", "Once more", 0),
        (2, 0, 2, "生命值也很重要", "Life matters too", 0),
    ]),
    2: (R.UNLOCK_SKILL_SLOT_2, 1, [
        (10, 0, 2, "去商店抽取技能", "Go to the shop to draw skills", 0),
        (41, 1, 0, "", "", 0),
        (38, 1, 2, "选择技能卡池", "Choose the skill pool", 0),
        (11, 1, 2, "抽取11个技能", "Draw eleven skills", 0),
        (12, 0, 0, "", "", 201),
        (13, 0, 2, "打开技能页", "Open the skill page", 0),
        (40, 1, 0, "", "", 0),
        (14, 1, 2, "选择一个技能", "Choose a skill", 0),
        (15, 1, 0, "", "", 206),
    ]),
    3: (R.UNLOCK_PARTNER_SLOT_1, 1, [
        (10, 0, 2, "去商店招募伙伴", "Recruit partners in the shop", 0),
        (41, 1, 0, "", "", 0),
        (39, 1, 2, "选择伙伴卡池", "Choose the partner pool", 0),
        (16, 1, 2, "招募11个伙伴", "Recruit eleven partners", 0),
        (12, 0, 0, "", "", 301),
        (17, 0, 2, "打开伙伴页", "Open the partner page", 0),
        (18, 1, 2, "选择一个伙伴", "Choose a partner", 0),
        (15, 1, 0, "", "", 306),
    ]),
    4: (R.UNLOCK_DUNGEONS, 1, [
        (34, 0, 2, "试炼已开放，可获得大量资源", "Trials are open: they pay plenty", 0),
        (35, 1, 2, "选择一个试炼", "Choose a trial", 0),
    ]),
    # The idle-reward button shows only once rewards have piled up (ten minutes after the unlock):
    # a step on it would hold the mask over a hidden button, so this group only tells.
    6: (1022, 1, [
        (10001, 0, 1, "离线也能获得挂机奖励，按钮出现后点击领取", "Idle rewards pile up while you are away: take them when their button shows", 0),
    ]),
    7: (1024, 1, [
        (27, 0, 2, "每天都能免费转一次转盘", "Spin the wheel once a day for free", 0),
        (28, 1, 0, "", "", 0),
    ]),
    8: (1038, 1, [
        (30, 0, 2, "遗物已开放", "Relics are open", 0),
        (31, 1, 2, "在这里装备遗物", "Equip relics here", 0),
    ]),
    9: (1032, 1, [
        (30, 0, 2, "天赋已开放", "Talents are open", 0),
        (32, 1, 2, "在这里学习天赋", "Learn talents here", 0),
    ]),
    10: (1041, 8, [
        (30, 0, 2, "特质已开放", "Traits are open", 0),
        (33, 1, 2, "在这里查看特质", "Look at your traits here", 0),
    ]),
    21: (R.UNLOCK_AT_START, -1, [
        (1, 0, 2, "首领太强了，先强化攻击力吧", "The boss is too strong: strengthen your attack first", 0),
        (2, 0, 2, "再强化生命值", "Then strengthen your life", 0),
        (1, 0, 0, "", "", 2101),
        (3, 0, 2, "再次挑战首领", "Challenge the boss again", 0),
    ]),
}


def make_guides(texts, refs):
    commands = [{"Id": cid, "Description": what, "Path": path, "Delay": delay, "WaitTime": wait, "Location": located}
                for cid, (what, path, delay, wait, located) in sorted(COMMANDS.items())]
    steps = []
    text_id = 66001
    for group, (unlock, prerequisite, group_steps) in sorted(GUIDES.items()):
        refs.ref("FunctionUnlockTable", unlock, f"GuideTable group {group} Conditions")
        if prerequisite != -1 and prerequisite not in GUIDES:
            raise ContentError(f"GuideTable group {group}: prerequisite group {prerequisite} does not exist")
        ids = [group * 100 + n for n in range(1, len(group_steps) + 1)]
        for n, (command, shape, decorator, cn, en, key_start) in enumerate(group_steps):
            if command not in COMMANDS:
                raise ContentError(f"GuideTable {ids[n]}: command {command} does not exist")
            if key_start and key_start not in ids[:n]:
                raise ContentError(f"GuideTable {ids[n]}: restart step {key_start} is not an earlier step")
            description = 0
            if cn:
                description = texts.add(text_id, cn, en)
                text_id += 1
            steps.append({
                "Id": ids[n], "NextGuideId": ids[n + 1] if n + 1 < len(ids) else 0, "IsKey": bool(key_start),
                "KeyStartId": key_start, "GuideGroup": group, "CommandId": command,
                "Conditions": unlock,
                "HF": f"guide{group}_{n + 1}", "HFDescription": en or COMMANDS[command][0],
                "Description": description, "GuideMaskShapeType": shape, "DecoratorType": decorator,
                "BigType": prerequisite,
            })
    if 21 not in GUIDES:
        raise ContentError("GuideTable: group 21 (first boss failure) is needed")
    return steps, commands


def soft_guide_command(kind, task_id):
    command = SOFT_GUIDE_COMMANDS.get(kind)
    if command not in COMMANDS:
        raise ContentError(f"SoftGuideTable: main task {task_id} of type {kind} has no guide command")
    return command


def make_soft_guides():
    rows = []
    for task_id, kind, *_ in T.main_tasks()[:12]:
        rows.append({"Id": 101 + len(rows), "CommandId": soft_guide_command(kind, task_id), "MainTaskId": task_id,
                     "TaskType": kind, "ReceiveType": 0, "HF": f"task {task_id} open", "DecoratorType": 0})
        rows.append({"Id": 101 + len(rows), "CommandId": soft_guide_command(T.MAIN_DONE, task_id),
                     "MainTaskId": task_id, "TaskType": T.MAIN_DONE, "ReceiveType": 1, "HF": f"task {task_id} done",
                     "DecoratorType": 0})
    return rows


def main():
    texts = Texts("mining_guide")
    refs = RefChecker()
    tables = {
        "MineTable": make_tools(refs),
        "MineRefreshTable": make_refresh(),
        "MineRewardTable": make_cubes(refs),
    }
    tables["GuideTable"], tables["GuideCommandTable"] = make_guides(texts, refs)
    tables["SoftGuideTable"] = make_soft_guides()
    for name, rows in tables.items():
        refs.add_local(name, rows)
    for row in tables["SoftGuideTable"]:
        refs.ref("MainTaskTable", row["MainTaskId"], f"SoftGuideTable {row['Id']} MainTaskId")
    refs.check()
    write_tables(tables)
    texts.write()


if __name__ == "__main__":
    run(main)
