"""Builds every content-a table in memory and checks that the rows agree with each other.

The three generators call `build_all()`; each writes only its own tables, but all of them see
and check the whole set, so a reference between the shared and the growth tables is checked
whichever generator runs.
"""

import lib_item_catalog as cat
import lib_growth_rows as growth
import lib_progress_rows as progress
import lib_shared_rows as shared
from lib_tables import ContentError, TableSet, text_ids_of
from lib_language_texts import Texts

SHARED_TABLES = ["RewardTable", "ItemTable", "ArtResourceTable", "AtlasTable", "GradeTable",
                 "QualityTable", "GameInitTable", "GameAdsTable", "FunctionUnlockTable",
                 "MainTaskTypeTable", "RandomRewardTable", "AudioTable", "LanguagesSelectTable"]


def build_all():
    """(TableSet with every content-a table but the language table, Texts they name)."""
    texts = Texts()
    tables = TableSet()
    grown = growth.build(texts)
    progressed = progress.build(texts)
    for name, rows in shared.build(texts, progress.art_rows()).items():
        tables.add(name, rows)
    for name, rows in list(grown.items()) + list(progressed.items()):
        tables.add(name, rows)
    _check(tables, texts)
    return tables, texts


def _by_id(tables, name):
    return {row["Id"]: row for row in tables.tables[name]}


def _check(ts, texts):
    problems = []
    t = {name: _by_id(ts, name) for name in ts.tables}
    art, rewards = t["ArtResourceTable"], t["RewardTable"]
    attributes = set(t["FightAttributionTable"]) | set(t["NormalAttributionTable"])

    def need(cond, message):
        if not cond:
            problems.append(message)

    def ref(table, value, where):
        need(value in t[table], f"{where}: {table} has no row {value}")

    item_tables = {cat.RT_PARTNER: "PartnerTable", cat.RT_SKILL: "SkillTable",
                   cat.RT_EQUIPMENT: "EquipmentTable", cat.RT_HERO: "HeroTable"}
    for rid, row in rewards.items():
        where = f"RewardTable row {rid}"
        ref("ArtResourceTable", row["ResId"], where)
        if row["Type"] in item_tables:
            ref(item_tables[row["Type"]], row["ItemId"], where)
            need(row["ItemId"] == rid, f"{where}: an item reward's id must be its item id")
        else:
            # The dungeon result screen reads a reward's icon through the art row of `ItemId`.
            ref("ArtResourceTable", row["ItemId"], where)
    for kind in ("EquipmentTable", "SkillTable", "PartnerTable"):
        for iid, row in t[kind].items():
            where = f"{kind} row {iid}"
            ref("ArtResourceTable", row["ResId"], where)
            ref("GradeTable", row["Grade"], where)
            need(row["LvUpCostNum"] > 0, f"{where}: LvUpCostNum must be positive")
            need(row["AttributionType"] in attributes, f"{where}: unknown attribute")
            if kind != "SkillTable" or not row["IsHeroSkill"]:
                ref("RewardTable", iid, where)
        owned = [i for i, r in t[kind].items() if kind != "SkillTable" or not r["IsHeroSkill"]]
        for q in cat.QUALITIES:
            # A draw that picks a quality without items would have nothing to give.
            need(any(cat.quality_of(i) == q for i in owned), f"{kind}: no item of quality {q}")
        need(not any(cat.quality_of(i) == 7 for i in owned), f"{kind}: quality 7 is not drawn")
    for iid, row in t["EquipmentTable"].items():
        need(len(row["EquipEffectPercent"]) >= 3, f"EquipmentTable row {iid}: 3 equipped values")
        need(row["AttributionType"] in (101, 102), f"EquipmentTable row {iid}: weapon or armour")
    for pid, row in t["PartnerTable"].items():
        where = f"PartnerTable row {pid}"
        need(len(row["PartnerAtkPercent"]) >= 3, f"{where}: 3 attack values")
        need(row["NormalAtkSpeed"] > 0, f"{where}: attack speed must be positive")
        ref("ArtResourceTable", row["NormalAttackResId"], where)
        for race in row["RaceType"]:
            ref("PartnerRaceTable", race, where)
    for hid, row in t["HeroTable"].items():
        where = f"HeroTable row {hid}"
        ref("ArtResourceTable", hid, where)
        ref("ArtResourceTable", row["NormalAttackResID"], where)
        ref("TraitsGradeTable", row["Grade"], where)
        ref("RewardTable", hid, where)
        skill = t["SkillTable"].get(row["ExclusiveSkillId"])
        need(skill is not None and skill["IsHeroSkill"], f"{where}: exclusive skill missing")
        n = len(row["OwnEffectType"])
        need(n == len(row["EffectValuePercent"]) == len(row["UnlockLv"]), f"{where}: effect arrays")
        for att in row["OwnEffectType"]:
            need(att in attributes, f"{where}: unknown attribute {att}")
        ref("RewardTable", row["LvUpCostId"], where)
    ref("HeroTable", cat.START_HERO, "the starting hero")
    for aid, row in t["FightAttributionTable"].items():
        where = f"FightAttributionTable row {aid}"
        ref("RewardTable", row["CostId"], where)
        ref("ArtResourceTable", row["ResId"], where)
        ref("MainTaskTypeTable", row["TaskType"], where)
        rule = row["UnlockingCondition"]
        need(len(rule) >= 1 and (rule[0] == 0 or (len(rule) >= 2 and rule[0] in t["FightAttributionTable"])),
             f"{where}: UnlockingCondition {rule}")
    need(set(t["FightAttributionTable"]) == set(range(101, 109)), "strengthened rows 101 to 108")
    for aid, row in t["NormalAttributionTable"].items():
        ref("ArtResourceTable", row["ResId"], f"NormalAttributionTable row {aid}")
    kinds = {0: "EquipmentTable", 1: "SkillTable", 2: "PartnerTable"}
    book = ts.tables["IllustratedBookTable"]
    for pos, row in enumerate(book):
        where = f"IllustratedBookTable row {row['Id']}"
        for iid in row["Combination"]:
            ref(kinds[row["Type"]], iid, where)
        need(row["AttributionType"] in attributes, f"{where}: unknown attribute")
        expected = 0 if pos < 10 else 1 if pos < 16 else 2
        need(row["Type"] == expected, f"{where}: position {pos} must hold type {expected}")
    for bid, row in t["BlessingTable"].items():
        need(row["AttributionType"] in attributes, f"BlessingTable row {bid}: unknown attribute")
        need(row["LvUpCost"] > 0, f"BlessingTable row {bid}: LvUpCost")
    need(101 in t["AdsLvUpTable"], "AdsLvUpTable needs the first tier 101")
    for rid, row in t["RelicsTable"].items():
        where = f"RelicsTable row {rid}"
        ref("RelicsRaceTypeTable", row["RaceType"], where)
        ref("ArtResourceTable", row["ResId"], where)
        ref("RewardTable", row["UnlockCostId"], where)
        ref("RewardTable", row["LvUpCostId"], where)
        for att in row["OwnEffectAttributionType"] + [row["EquipAttributionType"]]:
            need(att in attributes, f"{where}: unknown attribute {att}")
    orders = [row["UnlockOrder"] for row in ts.tables["RelicsTable"]]
    need(orders == list(range(1, len(orders) + 1)), "relic find orders must rise through the groups")
    for rid, row in t["RelicsRaceTypeTable"].items():
        ref("ArtResourceTable", row["ResId"], f"RelicsRaceTypeTable row {rid}")
    for tid, row in t["TraitsAttributionTable"].items():
        where = f"TraitsAttributionTable row {tid}"
        need(len(row["Grade"]) == len(row["GradeProbabilityPercent"]) == len(row["AttributionValuePercent"]),
             f"{where}: grade arrays")
        need(len(row["RaceType"]) == len(row["RaceTypeProbabilityPercent"]), f"{where}: race arrays")
        for g in row["Grade"]:
            ref("TraitsGradeTable", g, where)
        for race in row["RaceType"]:
            ref("TraitsRaceTypeTable", race, where)
        ref("RewardTable", row["RefreshCostId"], where)
    for gid, row in t["TraitsGearTable"].items():
        ref("TraitsRaceTypeTable", row["TraitsRaceType"], f"TraitsGearTable row {gid}")
    for name in ("TraitsGradeTable", "TraitsRaceTypeTable"):
        for rid, row in t[name].items():
            ref("ArtResourceTable", row["ResId"], f"{name} row {rid}")
    for name, cost_columns in (("TalentTable", ("LvUpCostId", "ResetCostId")),
                               ("TechTreeTable", ("LvUpCostId", "PerMinCostId"))):
        for nid, row in t[name].items():
            where = f"{name} row {nid}"
            ref("ArtResourceTable", row["ResId"], where)
            need(row["AttributionId"] in attributes, f"{where}: unknown attribute")
            for column in cost_columns:
                ref("RewardTable", row[column], where)
            for column in ("UnlockCondition1", "UnlockCondition2", "UnlockCondition3"):
                cond = row[column]
                need(len(cond) == 2, f"{where}: {column} needs two entries")
                if cond and cond[0]:
                    ref(name, cond[0], where)
    init = t["GameInitTable"][101]
    ref("HeroTable", init["InitialHero"], "GameInitTable row 101")
    ref("RewardTable", init["HeroLvUpReward"][0], "GameInitTable row 101")
    for aid, row in t["GameAdsTable"].items():
        ref("RewardTable", row["AdsRewardId"], f"GameAdsTable row {aid}")
    unlocks = t["FunctionUnlockTable"]
    for uid, row in unlocks.items():
        where = f"FunctionUnlockTable row {uid}"
        ref("MainTaskTypeTable", row["UnlockConditionType"], where)
        chain, cur = [], uid
        while cur != -1 and cur in unlocks and cur not in chain:
            chain.append(cur)
            cur = unlocks[cur]["BigType"]
        need(cur == -1, f"{where}: the BigType chain {chain} does not end in -1")
    need(set(t["MainTaskTypeTable"]) == set(range(1000, 1028)), "one task-type row per type 1000-1027")
    for rid, row in t["RandomRewardTable"].items():
        for iid in row["RewardId"]:
            ref("RewardTable", iid, f"RandomRewardTable row {rid}")
    for name, rows in ts.tables.items():
        for row in rows:
            for column, value in row.items():
                # Reward and cost columns name reward rows; a negative reward id names a box.
                if column.endswith(("RewardId", "CostId")) or column == "HeroLvUpReward":
                    values = value if isinstance(value, list) else [value]
                    if column == "HeroLvUpReward":
                        values = values[:1]
                    for v in values:
                        if v:
                            ref("RewardTable", abs(v), f"{name} row {row['Id']} column {column}")
        for text_id, where in text_ids_of(name, rows):
            need(text_id in texts, f"{where}: text {text_id} is not written")
    if problems:
        raise ContentError("\n".join(problems))
    # References into the other generator's tables are checked once its files exist.
    ts.ref("MonsterRefreshTable", init["MapStartId"], "GameInitTable row 101 MapStartId")
    for uid, row in t["FunctionUnlockTable"].items():
        if row["UnlockConditionType"] == shared.T_MAP:
            ts.ref("MonsterRefreshTable", row["UnlockConditionId"], f"FunctionUnlockTable row {uid}")
    ts.check()
