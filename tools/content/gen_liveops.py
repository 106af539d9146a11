#!/usr/bin/env python3
"""Live-operations tables: gem shop, gift packs and pages, battle pass, daily and main tasks,
sign-in, lucky wheel, draw luck levels, idle rewards, flying chests and the diary event; the shop,
mail and task tables that nothing reads are written empty.

Run: python3 tools/content/gen_liveops.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_shared_ids as R
import lib_task_lists as T
from lib_tables import ContentError, RefChecker, int_weights_sum, run, write_tables
from lib_table_texts import Texts

ORDER_PREFIX = "com.idlebattle."


def make_gem_shop(texts, refs):
    offers = [  # price, gems, bonus, discount
        (0.99, 60, 6, 0.0), (4.99, 300, 30, 0.1), (9.99, 680, 80, 0.15),
        (19.99, 1280, 200, 0.2), (49.99, 3280, 600, 0.25), (99.99, 6480, 1500, 0.3),
    ]
    rows = []
    for i, (price, gems, bonus, discount) in enumerate(offers):
        row_id = 101 + i
        rows.append({
            "Id": row_id, "Name": texts.add(62001 + i, f"{gems}钻石", f"{gems} gems"),
            "HFName": f"{gems} gems", "Cost": price, "OrderId": f"{ORDER_PREFIX}gems.{row_id}",
            "Description": "", "DiscountPercent": discount, "RewardId": R.GEMS, "RewardNum": gems,
            "AddRewardDescription": texts.add(62011 + i, f"额外赠送{bonus}钻石", f"{bonus} bonus gems"),
            "HFAddRewardDescription": f"+{bonus}", "AddRewardNum": bonus,
        })
        refs.ref("RewardTable", R.GEMS, f"DiamondTable {row_id} RewardId")
    return rows


GIFTS = [
    # id, CN, EN, style, preview art, mark, reset hours, limit, price, rewards [(id, count)]
    (101, "月卡", "Monthly card", 1, 95001, True, 720, 1, 4.99, [(R.GEMS, 100)]),
    (102, "首充礼包", "First purchase gift", 1, 95002, True, -1, 1, -1.0,
     [(11002, 1), (R.GEMS, 300), (43111, 1)]),
    (103, "每日特惠", "Daily deal", 1, 0, False, 24, 2, 0.99, [(R.GEMS, 120), (R.COIN_CHAPTER_KEY, 2)]),
    (104, "每日超值", "Daily value pack", 2, 0, True, 24, 1, 1.99, [(R.GEMS, 300), (R.CRYSTAL, 500)]),
    (105, "成长礼包", "Growth pack", 1, 95003, True, -1, 1, 2.99,
     [(R.GEMS, 500), (33001, 2), (R.RELIC_POINT, 20)]),
    (106, "半日金币", "Half-day coins", 2, 95004, False, 24, 3, 1.99, [(R.HALF_DAY_COIN, 1), (R.GEMS, 60)]),
    (107, "免费礼包", "Free gift", 1, 0, False, 24, 1, 0.0, [(R.GEMS, 20), (R.COIN, 5000)]),
    (108, "半日金币宝箱", "Half-day coin chest", 2, 95005, True, 168, 2, 4.99,
     [(R.HALF_DAY_COIN, 1), (R.GEMS, 200), (R.CRYSTAL, 300)]),
    (109, "每周特惠", "Weekly deal", 1, 0, False, 168, 1, 4.99,
     [(R.GEMS, 800), (R.GEMS_CHAPTER_KEY, 3), (R.COIN_CHAPTER_KEY, 3)]),
    (110, "每周超值", "Weekly value pack", 2, 0, True, 168, 1, 9.99,
     [(R.GEMS, 1800), (R.TALENT_POINT, 20), (R.TRAIT_POINT, 30)]),
    (111, "伙伴礼包", "Partner pack", 2, 95006, True, -1, 1, 0.99, [(23011, 2), (R.GEMS, 100)]),
    (112, "免广告特权", "No more ads", 1, 95007, True, -1, 1, 9.99, [(R.SKIP_ALL_AD, 1), (R.GEMS, 500)]),
]

GIFT_PAGES = [  # id, page type, label, packs
    (101, 1, "Daily and weekly packs", [107, 103, 104, 109, 110]),
    (102, 2, "Gift packs", [105, 106, 108, 111, 112]),
    (103, 3, "First purchase", [102]),
    (104, 4, "Monthly card", [101]),
]


def make_gifts(texts, refs):
    rows = []
    for index, (gift_id, cn, en, style, art, mark, reset, limit, price, rewards) in enumerate(GIFTS):
        row = {
            "Id": gift_id, "Name": texts.add(62101 + index, cn, en), "HFName": en, "ShowType": 1,
            "Style": style, "ResId": art, "IsMark": mark, "Description": "", "ResetTime": reset,
            "BuyLimit": limit, "MoneyCost": price,
            "OrderId": f"{ORDER_PREFIX}gift.{gift_id}" if price > 0 else "",
            "RewardId": [r for r, _ in rewards], "RewardNum": [float(c) for _, c in rewards],
            "HFDescription": en,
        }
        rows.append(row)
        if art:
            refs.ref("ArtResourceTable", art, f"GiftTable {gift_id} ResId")
        for reward, _ in rewards:
            refs.ref("RewardTable", reward, f"GiftTable {gift_id} RewardId")
    if rows[5]["RewardId"][0] != R.HALF_DAY_COIN or rows[7]["RewardId"][0] != R.HALF_DAY_COIN:
        raise ContentError("GiftTable: packs 106 and 108 must start with the half-day coin line")
    pages = []
    for page_id, page_type, label, packs in GIFT_PAGES:
        pages.append({"Id": page_id, "GiftType": page_type, "HFDescription": label, "GiftId": packs})
        for pack in packs:
            refs.ref("GiftTable", pack, f"GiftConfigureTable {page_id} GiftId")
    return rows, pages


def make_pass(texts, refs):
    tasks = T.pass_tasks()
    daily_ids = [t[0] for t in tasks if t[4] != 2]
    season = {
        "Id": 101, "ResetDate": 20230105, "ResetTime": 35, "Price": 9.99,
        "OrderId": f"{ORDER_PREFIX}pass.101", "OtherRewardId": R.GEMS, "OtherRewardNum": 500,
        "CircularGiftCostId": 0, "CircularGiftCostNum": 0, "CircularGiftRewardId": 0,
        "CircularGiftRewardNum": 0, "DailyTaskId": daily_ids, "DailyTaskNum": 4,
    }
    text = str(season["ResetDate"])
    if len(text) != 8 or not "1" <= text[5] <= "9" or not 1 <= int(text[6:8]) <= 28:
        raise ContentError("PassesTable 101 ResetDate: eight digits with a one-digit month")
    free_cycle = [(R.GEMS, 30), (R.COIN, 20000), (R.CRYSTAL, 200), (-1201, 2), (R.GEMS_CHAPTER_KEY, 1)]
    vip_cycle = [(R.GEMS, 80), (-1202, 3), (R.CRYSTAL, 500), (-1203, 3), (R.RELIC_POINT, 10)]
    rewards = []
    for i in range(30):
        free = free_cycle[i % len(free_cycle)]
        vip = (-1209, 3) if i == 29 else vip_cycle[i % len(vip_cycle)]
        rewards.append({
            "Id": 101 + i, "Lv": i + 2, "ActivityId": R.PASS_ACTIVE, "ActivityNeed": 60 + 10 * (i // 3),
            "RewardId": free[0], "RewardNum": free[1], "VipRewardId": vip[0], "VipRewardNum": vip[1],
        })
        for reward in (free[0], vip[0]):
            refs.ref("RewardTable", abs(reward), f"PassesRewardTable {101 + i} reward")
    if not any(-1209 in (r["RewardId"], r["VipRewardId"]) for r in rewards):
        raise ContentError("PassesRewardTable: the overflow box -1209 must be on a track")
    task_rows = []
    for task_id, kind, target, exp, pass_type in tasks:
        cn, en = T.KIND_NAMES[kind]
        task_rows.append({
            "Id": task_id, "TaskType": kind, "TargetNum": target, "TaskReset": True,
            "TaskTitle": texts.add(62200 + kind - 1000, cn, en), "HFTaskTitle": f"{en} {target}",
            "ResetTime": 168 if pass_type == 2 else 24, "RewardId": R.PASS_ACTIVE, "RewardNum": exp,
            "PassTaskType": pass_type,
        })
        refs.ref("MainTaskTypeTable", kind, f"PassesTaskTable {task_id} TaskType")
    weekly = [t["Id"] for t in task_rows if t["PassTaskType"] == 2]
    if len(weekly) != 2 or set(weekly) & set(daily_ids) or len(daily_ids) < season["DailyTaskNum"]:
        raise ContentError("PassesTaskTable: two weekly tasks outside the daily pool are needed")
    return [season], rewards, task_rows


def make_daily(texts, refs):
    rows = []
    for task_id, kind, required, reward, count, receive in T.daily_tasks():
        cn, en = T.KIND_NAMES[kind]
        rows.append({
            "Id": task_id, "Description": texts.add(62200 + kind - 1000, cn, en), "TaskType": kind,
            "RequiredQuantity": required, "TaskReset": True, "RewardId": reward, "RewardNum": count,
            "ReceiveType": receive,
        })
        refs.ref("MainTaskTypeTable", kind, f"DailyTaskTable {task_id} TaskType")
        refs.ref("RewardTable", reward, f"DailyTaskTable {task_id} RewardId")
    return rows


def make_main(refs):
    rows = []
    for task_id, kind, target, reset, special, reward, count in T.main_tasks():
        cn, en = T.KIND_NAMES[kind]
        rows.append({
            "Id": task_id, "TaskName": cn, "HFDescription": f"{en} {target}", "TaskType": kind,
            "TargetNum": target, "TaskReset": reset, "RewardId": reward, "RewardNum": count,
            "IsSpecialId": special,
        })
        refs.ref("MainTaskTypeTable", kind, f"MainTaskTable {task_id} TaskType")
        refs.ref("RewardTable", reward, f"MainTaskTable {task_id} RewardId")
        if kind == T.CHALLENGE:
            refs.ref("MonsterRefreshTable", target, f"MainTaskTable {task_id} TargetNum")
    if not any(r["Id"] == 10037 for r in rows):
        raise ContentError("MainTaskTable: task 10037 opens the growth pack and must exist")
    return rows


SIGN_DAYS = [  # reward, count, CN, EN
    (R.GEMS, 100, "钻石", "Gems"), (R.COIN, 10000, "一大袋金币", "A big bag of coins"),
    (R.CRYSTAL, 200, "经验水晶", "Experience crystals"), (R.GEMS, 200, "钻石", "Gems"),
    (R.GEMS_CHAPTER_KEY, 2, "钻石试炼门票", "Diamond trial keys"),
    (43111, 1, "稀有装备", "Rare equipment"), (11002, 1, "新英雄", "A new hero"),
]


def make_sign(texts, refs):
    rows = []
    for i, (reward, count, cn, en) in enumerate(SIGN_DAYS):
        rows.append({
            "Id": 101 + i, "Title": texts.add(62301 + i, f"第{i + 1}天", f"Day {i + 1}"),
            "HFTitle": f"Day {i + 1}", "Description": texts.add(62311 + i, cn, en),
            "RewardId": reward, "RewardNum": count,
        })
        refs.ref("RewardTable", reward, f"SignTable {101 + i} RewardId")
    return rows


WHEEL = [(R.GEMS, 50, 0.10), (R.COIN, 5000, 0.20), (R.GEMS, 20, 0.20), (R.HOE, 5, 0.15),
         (R.CRYSTAL, 100, 0.15), (R.GEMS, 100, 0.05), (R.GEMS_CHAPTER_KEY, 1, 0.10), (R.COIN, 20000, 0.05)]


def make_wheel(refs):
    weights = [w for _, _, w in WHEEL]
    if int_weights_sum(weights) != 100:
        raise ContentError("LuckyDrawTable 101: the integer weights must sum to 100")
    for reward, _, _ in WHEEL:
        refs.ref("RewardTable", reward, "LuckyDrawTable 101 RewardId")
    return [{
        "Id": 101, "LuckyDrawLimit": 5, "LuckyDrawTime": 30,
        "RewardId": [r for r, _, _ in WHEEL], "RewardNum": [c for _, c, _ in WHEEL],
        "RewardProbabilityPercent": weights,
    }]


def luck_row(level, shift):
    """Chances of qualities 1..6 at a luck level; `shift` moves weight towards better qualities."""
    t = (level - 1 + shift) / 9.0
    raw = [0.62 - 0.47 * t, 0.28, 0.07 + 0.21 * t, 0.025 + 0.165 * t, 0.005 + 0.061 * t, 0.014 * t]
    rounded = [round(v, 4) for v in raw]
    rounded[0] = round(1.0 - sum(rounded[1:]), 4)
    return rounded


def make_luck():
    rows = []
    for level in range(1, 11):
        row = {
            "Id": level + 100, "LuckyLv": level, "ProbabilityPercent": luck_row(level, 0.0),
            "SkillProbabilityPercent": luck_row(level, 0.3), "PartnerProbabilityPercent": luck_row(level, 0.15),
            "LvUpCostTimes": 30 * level,
        }
        for column in ("ProbabilityPercent", "SkillProbabilityPercent", "PartnerProbabilityPercent"):
            if abs(sum(row[column]) - 1.0) > 1e-6 or min(row[column]) < 0:
                raise ContentError(f"LuckyLvTable {row['Id']} {column} does not sum to 1")
        rows.append(row)
    return rows


def make_placement(texts, refs):
    before = [41111, 41211, 42111, 42211]
    after = [43111, 43211, 44111, 44211]
    rows = [
        {"Id": 101, "Description": texts.add(62401, "挂机奖励", "Idle rewards"), "HFDescription": "idle",
         "RewardId": R.COIN, "OutputFrequencyPercent": 2.0, "MaxTimeLimit": 480, "ReceiveCondition": 0,
         "IntervalTime": 10, "MonsterRefreshId": 120, "PreEquipmentRewardId": before,
         "EquipmentRewardId": after, "TimeInterval": 30, "NumLimit": 2},
        {"Id": 102, "Description": texts.add(62402, "额外挂机奖励", "Extra idle rewards"),
         "HFDescription": "extra (ad)", "RewardId": R.COIN, "OutputFrequencyPercent": 1.5,
         "MaxTimeLimit": 120, "ReceiveCondition": 1, "IntervalTime": 60, "MonsterRefreshId": 120,
         "PreEquipmentRewardId": before, "EquipmentRewardId": after, "TimeInterval": 60, "NumLimit": 1},
    ]
    for row in rows:
        for reward in [row["RewardId"]] + before + after:
            refs.ref("RewardTable", reward, f"PlacementTable {row['Id']}")
        refs.ref("MonsterRefreshTable", row["MonsterRefreshId"], f"PlacementTable {row['Id']} MonsterRefreshId")
    return rows


def make_welfare(texts, refs):
    # One row per chest button of the hub, in the buttons' order: the coin chest, then the gem
    # chest. The hub shows no chest at all when the counts differ.
    rows = [
        {"Id": 101, "Description": texts.add(62411, "飞行金币宝箱", "Flying coin chest"), "HFDescription": "coins",
         "RewardId": R.COIN, "CalculateType": 1, "RewardNum": 1.0, "NeedAdsNum": 1, "LastTime": 30,
         "CD": 300, "DayLimit": 5},
        {"Id": 102, "Description": texts.add(62412, "飞行钻石宝箱", "Flying gem chest"), "HFDescription": "gems",
         "RewardId": R.GEMS, "CalculateType": 0, "RewardNum": 30.0, "NeedAdsNum": 1, "LastTime": 30,
         "CD": 600, "DayLimit": 3},
    ]
    for row in rows:
        refs.ref("RewardTable", row["RewardId"], f"WelfareTable {row['Id']} RewardId")
    return rows


def make_diary(texts, refs):
    rows = []
    for task_id, kind, target, special, reward, count in T.diary_tasks():
        cn, en = T.KIND_NAMES[kind]
        rows.append({
            "Id": task_id, "Description": texts.add(62200 + kind - 1000, cn, en),
            "HFDescription": f"day {task_id // 1000}: {en} {target}", "TaskType": kind, "TargetNum": target,
            "TaskReset": False, "RewardId": reward, "RewardNum": count, "IsSpecialId": special,
        })
        refs.ref("MainTaskTypeTable", kind, f"DiaryTable {task_id} TaskType")
        refs.ref("RewardTable", reward, f"DiaryTable {task_id} RewardId")
        if kind == T.CHALLENGE:
            refs.ref("MonsterRefreshTable", target, f"DiaryTable {task_id} TargetNum")
    milestones = [
        ([R.GEMS, R.COIN], [100, 20000]), ([-1201], [5]), ([R.GEMS, R.CRYSTAL], [200, 500]),
        ([-1202], [8]), ([R.GEMS, R.RELIC_POINT], [300, 30]), ([-1203], [10]), ([R.GEMS, 11003], [500, 1]),
    ]
    levels = []
    for i, (rewards, counts) in enumerate(milestones):
        levels.append({"Id": 101 + i, "NeedTaskNum": 10 * (i + 1), "RewardId": rewards,
                       "RewardIconId": rewards[0], "RewardNum": counts})
        for reward in rewards:
            refs.ref("RewardTable", abs(reward), f"DiaryLvRewardTable {101 + i} RewardId")
    if len(rows) != 70 or len(levels) * 10 != len(rows):
        raise ContentError("DiaryTable: seven pages of ten tasks and one milestone per ten tasks")
    return rows, levels


UNREAD = ["DiamondShopTable", "DiamondDrawTable", "GoldShopTable", "TaskTable", "MailTable",
          "HeroDiaryTable", "HeroDiaryLvRewardTable"]


def main():
    texts = Texts("liveops")
    refs = RefChecker()
    tables = {"DiamondTable": make_gem_shop(texts, refs)}
    tables["GiftTable"], tables["GiftConfigureTable"] = make_gifts(texts, refs)
    tables["PassesTable"], tables["PassesRewardTable"], tables["PassesTaskTable"] = make_pass(texts, refs)
    tables["DailyTaskTable"] = make_daily(texts, refs)
    tables["MainTaskTable"] = make_main(refs)
    tables["SignTable"] = make_sign(texts, refs)
    tables["LuckyDrawTable"] = make_wheel(refs)
    tables["LuckyLvTable"] = make_luck()
    tables["PlacementTable"] = make_placement(texts, refs)
    tables["WelfareTable"] = make_welfare(texts, refs)
    tables["DiaryTable"], tables["DiaryLvRewardTable"] = make_diary(texts, refs)
    for name in UNREAD:
        tables[name] = []
    for name, rows in tables.items():
        refs.add_local(name, rows)
    refs.check()
    write_tables(tables)
    texts.write()


if __name__ == "__main__":
    run(main)
