#!/usr/bin/env python3
"""Battle tables: the main-line maps and their waves, monsters, difficulty bands, the four dungeons
and their level tables, and the unread auto-battle, body-part, role and ring tables (empty).

Growth curves are formulas over the map or level number, so the whole main line is a handful of
numbers below. Run: python3 tools/content/gen_battle.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_shared_ids as R
from lib_tables import ContentError, RefChecker, f32_round, run, write_tables
from lib_table_texts import Texts

# --- main line -------------------------------------------------------------------------------

FIRST_MAP = 101
MAP_COUNT = 80            # maps 101 .. 180
RAW_MAPS = 60             # 101 .. 160 carry raw values; 161 .. 180 grow by the type-2 formulas
MAPS_PER_BAND = 20
BOSS_TIME = 30.0

# Raw maps: value(n) = base * ratio ** n for n = 0 .. RAW_MAPS - 1. The boss needs about twenty
# seconds of the starting hero's hits on map 101; coins grow a little slower than the boss, so the
# other growth sources (equipment, skills, partners, relics) have to carry the player further.
RAW_BOSS_HP = (200.0, 1.13)
RAW_BOSS_ATK = (8.0, 1.08)
RAW_BOSS_DROP = (20.0, 1.10)
RAW_MONSTER_DROP = (1.0, 1.10)
# Type-2 maps, the last band: value = base ** (id - 140) * the formula's constant. The formula is
# anchored far above the raw curve, so this band is the wall at the end of the main line.
GROW_BOSS_HP = 1.1
GROW_BOSS_ATK = 1.1
GROW_DROP = 1.1

BANDS = [  # difficulty id, type, CN, EN
    (101, 1, "普通", "Normal"),
    (102, 2, "困难", "Hard"),
    (103, 3, "噩梦", "Nightmare"),
    (104, 4, "地狱", "Hell"),
]
MAIN_SCENES = [94001, 94002, 94003, 94004, 94005, 94006]
DUNGEON_SCENES = {110: 94007, 120: 94008, 130: 94009, 140: 94010}

# Monsters: plain 1001.., bosses 4001..; art rows 90001.. in the same order.
PLAIN = [
    ("史莱姆", "Slime"), ("哥布林", "Goblin"), ("蝙蝠", "Bat"), ("野狼", "Wolf"),
    ("骷髅兵", "Skeleton"), ("毒蛛", "Spider"), ("树精", "Treant"), ("沙蝎", "Sand scorpion"),
    ("雪怪", "Yeti"), ("火灵", "Fire wisp"), ("幽魂", "Ghost"), ("石像鬼", "Gargoyle"),
    ("泥沼怪", "Mire beast"), ("暗影骑士", "Shadow knight"), ("冰元素", "Ice elemental"), ("熔岩兽", "Lava beast"),
]
BOSSES = [
    ("哥布林王", "Goblin king"), ("狼王", "Alpha wolf"), ("骷髅巫师", "Skeleton mage"), ("巨树人", "Elder treant"),
    ("沙漠巨人", "Desert giant"), ("冰霜巨龙", "Frost dragon"), ("熔岩魔王", "Lava lord"), ("暗影龙王", "Shadow dragon"),
]
MONSTER_ART = 90001
HIT_ART = [91001, 91002, 91003, 91004]
DEATH_ART_PLAIN, DEATH_ART_BOSS = 92001, 92002

DUNGEON_LEVELS = 30
# Flat hit points added to every dungeon monster on top of the level's growth curve, per level:
# on the low levels, where the curve is still small, the addition is most of the difference.
DIAMOND_ADD_HP = 2000.0
# The first diamond level is the trial the tutorial sends a new player into, at map 105, with the
# hero the tutorial built (two attack levels and one life level, a skill and a partner): a few
# hundred hit points in one wave of one boss, which that hero fells in well under the time limit.
# The diamond level's base of 20000 hit points is the game's own, so the level's addition takes
# most of it away.
DIAMOND_FIRST_LEVEL_HP = 600.0
GOLD_ADD_HP = 10000.0
# The traits boss changes every four levels (the boss cannot die; only its figure changes).
TRAITS_LEVELS_PER_BOSS = 4


def raw(curve, n):
    base, ratio = curve
    return base * ratio ** n


def plain_monster_id(k):
    return 1001 + k % len(PLAIN)


def boss_id(k):
    return 4001 + k % len(BOSSES)


def make_monsters(refs):
    rows = []
    for i, (cn, en) in enumerate(PLAIN):
        rows.append({"Id": 1001 + i, "HFDecription": en, "ResId": MONSTER_ART + i,
                     "HitResId": HIT_ART[i % len(HIT_ART)], "DeathResId": DEATH_ART_PLAIN})
    for i, (cn, en) in enumerate(BOSSES):
        rows.append({"Id": 4001 + i, "HFDecription": en, "ResId": MONSTER_ART + len(PLAIN) + i,
                     "HitResId": HIT_ART[i % len(HIT_ART)], "DeathResId": DEATH_ART_BOSS})
    for row in rows:
        for column in ("ResId", "HitResId", "DeathResId"):
            refs.ref("ArtResourceTable", row[column], f"MonsterTable {row['Id']} {column}")
    return rows


def make_difficulty(texts):
    rows = []
    for band_id, kind, cn, en in BANDS:
        text_id = texts.add(60000 + band_id - 100, cn, en)
        rows.append({"Id": band_id, "DifficultyType": kind, "Description": text_id, "HFDescription": en})
    return rows


def wave_rule(n):
    """Monsters per wave of map n (0-based): more waves and bigger waves further on; boss last."""
    waves = 3 + min(n // 20, 2)
    size = 3 + min(n // 10, 4)
    return [size + (w % 2) for w in range(waves)] + [1]


def make_main_line(refs):
    rows = []
    for n in range(MAP_COUNT):
        map_id = FIRST_MAP + n
        band = BANDS[min(n // MAPS_PER_BAND, len(BANDS) - 1)]
        rule = wave_rule(n)
        monsters = [plain_monster_id(n // 2 + w) for w in range(len(rule) - 1)] + [boss_id(n // 5)]
        row = {
            "Id": map_id,
            "ScenesId": MAIN_SCENES[(n // 10) % len(MAIN_SCENES)],
            "DifficultyId": band[0],
            "HFName": f"{band[3]} {map_id}",
            "RefreshRule": rule,
            "MonsterId": monsters,
            "RewardId": R.COIN,
            "MonsterHpPercent": 0.15,
            "MonsterAtkPercent": 0.25,
            "BossBattleTime": BOSS_TIME,
        }
        if n < RAW_MAPS:
            row.update({
                "BossDataType": 1,
                "BossHp": f32_round(raw(RAW_BOSS_HP, n), 0),
                "BossAtk": f32_round(raw(RAW_BOSS_ATK, n), 1),
                "BossRewardNum": f32_round(raw(RAW_BOSS_DROP, n), 1),
                "MonsteRewardNum": f32_round(raw(RAW_MONSTER_DROP, n), 2),
            })
        else:
            row.update({
                "BossDataType": 2,
                "BossHp": GROW_BOSS_HP,
                "BossAtk": GROW_BOSS_ATK,
                "BossRewardNum": GROW_DROP,
                "MonsteRewardNum": GROW_DROP,
            })
        rows.append(row)
        refs.ref("RewardTable", row["RewardId"], f"MonsterRefreshTable {map_id} RewardId")
        for monster in monsters:
            refs.ref("MonsterTable", monster, f"MonsterRefreshTable {map_id} MonsterId")
        refs.ref("DifficultyTable", band[0], f"MonsterRefreshTable {map_id} DifficultyId")
        refs.ref("ArtResourceTable", row["ScenesId"], f"MonsterRefreshTable {map_id} ScenesId")
    return rows


DUNGEONS = [
    # id, type, table, CN, EN, key, art index (0..3), special
    (110, 1, "DiamondInstance", "钻石试炼", "Diamond trial", R.GEMS_CHAPTER_KEY, 0, False),
    (120, 2, "GoldInstance", "金币试炼", "Gold trial", R.COIN_CHAPTER_KEY, 1, False),
    (130, 3, "RelicsInstance", "遗迹试炼", "Relic ruins", R.SWEEP_VILLAGE_KEY, 2, False),
    (140, 4, "TraitsInstance", "特质试炼", "Trait tower", R.ZHU_RU_KING_KEY, 3, True),
]


def make_dungeons(texts, refs):
    rows = []
    for dungeon_id, kind, table, cn, en, key, art, special in DUNGEONS:
        row = {
            "Id": dungeon_id, "Type": kind, "Name": texts.add(60300 + kind, cn, en), "HFName": en,
            "SceneId": DUNGEON_SCENES[dungeon_id], "Special": special, "TableName": table,
            "IconResId": 93001 + art, "BgResId": 93101 + art, "SceneResId": DUNGEON_SCENES[dungeon_id],
            "SelectionBg": 93201 + art, "SelectionMonsterBg": 93301 + art,
            "EnterCostId": key, "EnterCostNum": 1, "DayRefreshNum": 2, "DayAdsNum": 2,
        }
        rows.append(row)
        for column in ("IconResId", "BgResId", "SceneResId", "SelectionBg", "SelectionMonsterBg"):
            refs.ref("ArtResourceTable", row[column], f"MapTable {dungeon_id} {column}")
        refs.ref("RewardTable", key, f"MapTable {dungeon_id} EnterCostId")
    return rows


def make_diamond_levels(refs):
    rows = []
    for lv in range(1, DUNGEON_LEVELS + 1):
        waves = 3 + (lv - 1) // 10
        row = {
            "Id": 1000 + lv, "Lv": lv, "RewardId": R.GEMS, "RewardNum": 40 + 10 * (lv - 1),
            "BossNum": [1 + (w + lv) % 2 for w in range(waves)],
            "BossId": [boss_id(lv + w) for w in range(waves)],
            "BossHp": 1.25, "BossAddHp": DIAMOND_ADD_HP * lv, "BossAtkPercent": 0.002, "IncrementalPercent": 0.0,
            "TimeLimit": 60, "BossAttackCD": 1.5,
        }
        if lv == 1:
            # Wave HP = 20000 x (0.1 x wave + 1) + BossAddHp: only a single wave can be this small.
            row.update({"BossNum": [1], "BossId": [boss_id(lv)], "BossAddHp": DIAMOND_FIRST_LEVEL_HP - 20000.0})
        rows.append(row)
        for monster in row["BossId"]:
            refs.ref("MonsterTable", monster, f"DiamondInstanceTable {row['Id']} BossId")
        refs.ref("RewardTable", row["RewardId"], f"DiamondInstanceTable {row['Id']} RewardId")
    return rows


def make_gold_levels(refs):
    rows = []
    for lv in range(1, DUNGEON_LEVELS + 1):
        row = {
            "Id": 2000 + lv, "Lv": lv, "RewardId": R.COIN, "RewardNum": 1.2, "BossHp": 1.25,
            "BossAddHp": GOLD_ADD_HP * lv, "BossNum": 1, "BossId": boss_id(lv), "TimeLimit": 45.0,
        }
        rows.append(row)
        refs.ref("MonsterTable", row["BossId"], f"GoldInstanceTable {row['Id']} BossId")
        refs.ref("RewardTable", row["RewardId"], f"GoldInstanceTable {row['Id']} RewardId")
    return rows


def make_relics_levels(refs):
    rows = []
    for lv in range(1, DUNGEON_LEVELS + 1):
        waves = 3 + (lv - 1) // 15
        row = {
            "Id": 3000 + lv, "Lv": lv, "RewardId": R.RELIC_POINT, "RewardNum": 1.1, "BossHp": 1.3,
            "BossHpIncrementalPercent": 0.1, "MonsterWaveNum": waves,
            "MonsterId": [plain_monster_id(lv), plain_monster_id(lv + 1), boss_id(lv)],
            "MonsterAttributionPercent": [0.2, 0.01], "TimeLimit": 60.0,
        }
        rows.append(row)
        for monster in row["MonsterId"]:
            refs.ref("MonsterTable", monster, f"RelicsInstanceTable {row['Id']} MonsterId")
        refs.ref("RewardTable", row["RewardId"], f"RelicsInstanceTable {row['Id']} RewardId")
    return rows


def make_traits_levels(refs):
    rows = []
    for lv in range(1, DUNGEON_LEVELS + 1):
        row = {
            "Id": 4000 + lv, "Lv": lv, "RewardId": R.TRAIT_POINT, "RewardNum": 2.5,
            "OtherReward": [1 + (lv - 1) // 3, 1 + (lv - 1) // 10], "BossId": boss_id((lv - 1) // TRAITS_LEVELS_PER_BOSS),
            "BossHp": 1.2, "BossAtkPercent": [0.05, 0.08, 0.12], "TimeLimit": 60, "MonsterAttackCD": 2.0,
        }
        rows.append(row)
        refs.ref("MonsterTable", row["BossId"], f"TraitsInstanceTable {row['Id']} BossId")
        refs.ref("RewardTable", row["RewardId"], f"TraitsInstanceTable {row['Id']} RewardId")
    return rows


UNREAD = [
    "AutoBattleTable", "BodyPartTable", "RoleTable", "RingTable", "RingGradeTable", "RingLvUpTable",
    "RingStrengthenTable", "RingAttributionTable", "RingBreakDownTable", "RingInstanceTable",
    "RingMonsterRefreshTable",
]


def main():
    texts = Texts("battle")
    refs = RefChecker()
    tables = {
        "MonsterTable": make_monsters(refs),
        "DifficultyTable": make_difficulty(texts),
    }
    tables["MonsterRefreshTable"] = make_main_line(refs)
    tables["MapTable"] = make_dungeons(texts, refs)
    tables["DiamondInstanceTable"] = make_diamond_levels(refs)
    tables["GoldInstanceTable"] = make_gold_levels(refs)
    tables["RelicsInstanceTable"] = make_relics_levels(refs)
    tables["TraitsInstanceTable"] = make_traits_levels(refs)
    for name in UNREAD:
        tables[name] = []
    for name, rows in tables.items():
        refs.add_local(name, rows)
    for row in tables["MonsterRefreshTable"]:
        if len(row["RefreshRule"]) != len(row["MonsterId"]) or len(row["RefreshRule"]) < 2:
            raise ContentError(f"MonsterRefreshTable {row['Id']}: waves and monster ids differ")
    refs.check()
    write_tables(tables)
    texts.write()


if __name__ == "__main__":
    run(main)
