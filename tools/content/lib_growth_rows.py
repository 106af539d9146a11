"""Rows of the hero-growth tables: heroes, equipment, skills, partners, attributes, the
illustrated book and blessings.

`build(texts)` returns {table name: rows} and records every text the rows name in `texts`.
"""

import lib_item_catalog as cat
from lib_shared_rows import HERO_ATTACK_SOUND, HERO_HIT_SOUND, SKILL_CAST_SOUND, SKILL_HIT_SOUND

# ---------------------------------------------------------------------------------------------
# Hero growth.

HERO_MAX_LV = 100
# A level L needs step (L - 1) + 30 experience, and a strengthen click costs crystals: both by
# the hero's grade, so a rarer hero is dearer to level (and gains more from its own effects).
HERO_COST_BY_GRADE = {  # grade: (experience step, crystals per click)
    103: (20, 10),
    104: (25, 10),
    105: (30, 20),
    106: (40, 20),
}

# Own factor at level 1 and the equipped factor [base, per level, per star] by quality.
EQUIP_OWN = {1: 0.02, 2: 0.04, 3: 0.08, 4: 0.15, 5: 0.3, 6: 0.6}
EQUIP_EQUIPPED = {1: 0.1, 2: 0.2, 3: 0.4, 4: 0.8, 5: 1.6, 6: 3.2}
SKILL_DAMAGE = {1: 1.0, 2: 1.5, 3: 2.2, 4: 3.2, 5: 4.5, 6: 6.5, 0: 3.0}  # 0: exclusive skills
SKILL_OWN = {1: 0.01, 2: 0.02, 3: 0.04, 4: 0.07, 5: 0.12, 6: 0.2, 0: 0.0}
PARTNER_OWN = {1: 0.01, 2: 0.02, 3: 0.04, 4: 0.07, 5: 0.12, 6: 0.2}
PARTNER_SPEED = {1: 1.0, 2: 0.9, 3: 0.8, 4: 0.8, 5: 0.75, 6: 0.7}


def copies_per_level(q):
    """`LvUpCostNum`: copies per level below level 9 (must be positive or levelling never ends)."""
    return 2 if q <= 3 else 1


FIGHT_ATTRIBUTES = {
    # id: (task type, initial value, increment, max level, initial cost, cost growth, unlock rule)
    101: (1004, 100.0, 20.0, -1, 10, 1.01, [0]),
    102: (1003, 10.0, 2.0, -1, 10, 1.01, [0]),
    103: (1006, 0.0, 0.001, 500, 50, 1.012, [102, 10]),
    104: (1007, 1.5, 0.01, 1000, 50, 1.01, [103, 10]),
    105: (1005, 1.0, 0.5, -1, 20, 1.01, [101, 10]),
    106: (1008, 1.0, 0.01, 200, 100, 1.015, [102, 20]),
    107: (1009, 0.0, 0.001, 300, 200, 1.015, [106, 10]),
    108: (1010, 0.0, 0.001, 200, 500, 1.02, [107, 10]),
}

BOOK_NAME_BASE = 27000  # + (entry id - 1000)
BLESSING_TEXT_BASE = 27300

# Blessings (the blessing screen knows the rows 1001 to 1003 by id).
BLESSINGS = {
    1001: (("财神祝福", "Blessing of Wealth", "재물신의 축복"),
           ("观看广告，30分钟内金币收益提升。", "Watch an ad to earn more coins for 30 minutes.", "광고를 보면 30분 동안 골드 획득량이 늘어납니다."), 201, 0.2),
    1002: (("战神祝福", "Blessing of War", "전쟁신의 축복"),
           ("观看广告，30分钟内攻击提升。", "Watch an ad to hit harder for 30 minutes.", "광고를 보면 30분 동안 공격력이 오릅니다."), 102, 0.2),
    1003: (("神之沙漏", "Hourglass of the Gods", "신의 모래시계"),
           ("观看广告，30分钟内攻击速度提升。", "Watch an ad to attack faster for 30 minutes.", "광고를 보면 30분 동안 공격 속도가 오릅니다."), 106, 0.1),
}

# Nothing returns a blessing's ad count to 0, so its limit must cover the whole ladder:
# (max level - 1) x ads per level.
BLESSING_ADS_PER_LEVEL, BLESSING_MAX_LV = 3, 5
BLESSING_AD_LIMIT = (BLESSING_MAX_LV - 1) * BLESSING_ADS_PER_LEVEL

# Total-ad tiers: (ads within the tier, life bonus, attack bonus).
AD_TIERS = [(5, 0.01, 0.01), (10, 0.02, 0.02), (15, 0.03, 0.03), (20, 0.05, 0.05), (30, 0.07, 0.07),
            (40, 0.1, 0.1), (50, 0.15, 0.15), (60, 0.2, 0.2), (80, 0.25, 0.25), (100, 0.3, 0.3)]


def _heroes(texts):
    rows = []
    for hid, (name, grade, skill, skill_lv, effects) in sorted(cat.HEROES.items()):
        texts.add(cat.HERO_NAME_BASE + hid - 11000, *name, origin=f"hero {hid}")
        rows.append({
            "Id": hid, "Name": cat.HERO_NAME_BASE + hid - 11000, "HFName": name[0], "IsShow": True,
            "ExclusiveSkillId": skill, "NormalAudioId": HERO_ATTACK_SOUND,
            "NormalHitAudioId": HERO_HIT_SOUND, "Grade": grade, "SkillUnlockCondition": skill_lv,
            "OwnEffectType": [a for a, _v, _l in effects],
            "EffectValuePercent": [v for _a, v, _l in effects],
            "UnlockLv": [lv for _a, _v, lv in effects], "HeroInitialLv": 1,
            "ClickCostNum": HERO_COST_BY_GRADE[grade][1], "LvUpCostId": cat.CRYSTAL,
            "LvUpCostExp": HERO_COST_BY_GRADE[grade][0],
            "HeroMaxLv": HERO_MAX_LV, "HeroResId": hid, "NormalAttackResID": hid + 100})
    return rows


def _equipment(texts):
    rows = []
    for index, eid in enumerate(cat.equipment_ids()):
        q, t, _s = cat.equipment_parts(eid)
        name = cat.equipment_name(eid)
        texts.add(cat.EQUIP_NAME_BASE + index, *name, origin=f"equipment {eid}")
        own = EQUIP_OWN[q]
        equipped = EQUIP_EQUIPPED[q]
        rows.append({
            "Id": eid, "Type": t, "Name": cat.EQUIP_NAME_BASE + index, "HFName": name[0], "Grade": q,
            "AttributionType": 102 if t == 1 else 101, "InitialOwnEffectPercent": own,
            "OwnEffectIncrementPercent": own / 10,
            "EquipEffectPercent": [equipped, equipped / 10, equipped / 4], "InitialLv": 1,
            "LvUpCostId": eid, "LvUpCostNum": copies_per_level(q), "MaxLv": -1, "ResId": eid})
    return rows


def _skills(texts):
    rows = []
    for index, sid in enumerate(cat.skill_ids()):
        name, des, cd, last, hit_range, att = cat.SKILLS[sid]
        q = cat.quality_of(sid)
        texts.add(cat.SKILL_NAME_BASE + index, *name, origin=f"skill {sid} name")
        texts.add(cat.SKILL_DES_BASE + index, *des, origin=f"skill {sid} description")
        damage = SKILL_DAMAGE[q]
        rows.append({
            "Id": sid, "Name": cat.SKILL_NAME_BASE + index, "HFName": name[0],
            "Description": cat.SKILL_DES_BASE + index, "HF1Description": des[0],
            "HFDescription": des[0], "IsHeroSkill": sid >= 39000, "ReleaseType": 1,
            "EffectLastTime": last, "Grade": max(q, 1), "SkillAudioId": SKILL_CAST_SOUND,
            "HitAudioId": 0 if sid == 32001 else SKILL_HIT_SOUND,
            "InitialSkillDamagePercent": damage, "SkillDamageIncrementPercent": damage / 10,
            "HitScaleUnit": hit_range, "HitRealRange": hit_range, "CD": cd, "Speed": 1.0,
            "AttributionType": att, "InitialOwnEffectPercent": SKILL_OWN[q],
            "OwnEffectIncrementPercent": SKILL_OWN[q] / 10, "InitialLv": 1,
            "LvUpCostId": 0 if sid >= 39000 else sid,
            "LvUpCostNum": copies_per_level(max(q, 1)), "MaxLv": -1, "ResId": sid})
    return rows


def _partners(texts):
    races = []
    for race, name in sorted(cat.PARTNER_RACES.items()):
        texts.add(cat.PARTNER_RACE_NAME_BASE + race, *name, origin=f"partner race {race}")
        races.append({"Id": race, "HF": name[0], "RaceName": cat.PARTNER_RACE_NAME_BASE + race,
                      "HFRaceName": name[0]})
    rows = []
    for index, pid in enumerate(cat.partner_ids()):
        name, race_ids = cat.PARTNERS[pid]
        q = cat.quality_of(pid)
        texts.add(cat.PARTNER_NAME_BASE + index, *name, origin=f"partner {pid}")
        own = PARTNER_OWN[q]
        rows.append({
            "Id": pid, "Name": cat.PARTNER_NAME_BASE + index, "HFName": name[0], "Grade": q,
            "RaceType": race_ids, "AttributionType": 102 if (pid // 10) % 10 == 1 else 101,
            "InitialOwnEffectPercent": own, "OwnEffectIncrementPercent": own / 10,
            "PartnerAtkPercent": [0.3, 0.03, 0.05], "NormalAtkSpeed": PARTNER_SPEED[q],
            "InitialLv": 1, "LvUpCostId": pid, "LvUpCostNum": copies_per_level(q), "MaxLv": -1,
            "ResId": pid, "NormalAttackResId": 29000 + q, "Audioid": 0})
    return races, rows


def _attributes(texts):
    fight, normal = [], []
    for att in cat.strengthened_ids():
        name, calc, show = cat.ATTRIBUTES[att]
        texts.add(cat.ATTR_NAME_BASE + att, *name, origin=f"attribute {att}")
        task, initial, inc, max_lv, cost, growth, rule = FIGHT_ATTRIBUTES[att]
        fight.append({
            "Id": att, "Name": cat.ATTR_NAME_BASE + att, "HFName": name[0], "TaskType": task,
            "AttributionType": att, "CalculationType": calc, "IsShow": True, "InitialValue": initial,
            "ShowDataType": show, "Increment": inc, "MaxLv": max_lv, "InitialCost": cost,
            "CostId": cat.COIN, "CostIncrement": growth, "UnlockingCondition": rule, "ResId": att})
    for att in cat.factor_ids():
        name, calc, show = cat.ATTRIBUTES[att]
        texts.add(cat.ATTR_NAME_BASE + att, *name, origin=f"attribute {att}")
        normal.append({"Id": att, "Name": cat.ATTR_NAME_BASE + att, "HFName": name[0],
                       "CalculationType": calc, "IsShow": True, "InitialValue": 0.0,
                       "ShowDataType": show, "ResId": att})
    return fight, normal


def _book(texts):
    """Ten equipment sets (entries 1001-1010), six skill sets (1101-1106), six partner sets
    (1201-1206), in that order: the book's red-point checks walk fixed list positions."""
    entries = []
    for n, (q, t) in enumerate([(q, t) for q in range(1, 6) for t in (1, 2)]):
        ids = [cat.equipment_id(q, t, s) for s in cat.EQUIP_STARS]
        kind = ("武器", "Weapons", "무기") if t == 1 else ("防具", "Armour", "방어구")
        adj = cat.QUALITY_NAMES[q]
        entries.append((1001 + n, 0, ids, (f"{adj[0]}{kind[0]}套装", f"{adj[1]} {kind[1]} Set",
                                           f"{adj[2]} {kind[2]} 세트"), 102 if t == 1 else 101, 0.02))
    for q in cat.QUALITIES:
        ids = [s for s in cat.skill_ids(exclusive=False) if cat.quality_of(s) == q]
        adj = cat.QUALITY_NAMES[q]
        entries.append((1100 + q, 1, ids, (f"{adj[0]}技能合集", f"{adj[1]} Skill Set",
                                           f"{adj[2]} 스킬 세트"), 205, 0.02))
    for q in cat.QUALITIES:
        ids = [p for p in cat.partner_ids() if cat.quality_of(p) == q]
        adj = cat.QUALITY_NAMES[q]
        entries.append((1200 + q, 2, ids, (f"{adj[0]}伙伴合集", f"{adj[1]} Partner Set",
                                           f"{adj[2]} 동료 세트"), 203, 0.02))
    rows = []
    for eid, kind, ids, name, att, step in entries:
        texts.add(BOOK_NAME_BASE + eid - 1000, *name, origin=f"book entry {eid}")
        rows.append({"Id": eid, "Type": kind, "Combination": ids,
                     "CombinationName": BOOK_NAME_BASE + eid - 1000, "HFCombinationName": name[0],
                     "InitialLv": 0, "LvUpNeededId": [], "LvUpNeededNum": 0, "AttributionType": att,
                     "LvUpIncrementPercent": step})
    return rows


def _blessings(texts):
    rows = []
    for n, (bid, (name, des, att, value)) in enumerate(sorted(BLESSINGS.items())):
        texts.add(BLESSING_TEXT_BASE + n + 1, *name, origin=f"blessing {bid} name")
        texts.add(BLESSING_TEXT_BASE + n + 11, *des, origin=f"blessing {bid} description")
        rows.append({"Id": bid, "Name": BLESSING_TEXT_BASE + n + 1, "HFName": name[0],
                     "Description": BLESSING_TEXT_BASE + n + 11, "HFDescription": des[0],
                     "AttributionType": att, "InitialValuePercent": value, "InitialLv": 1,
                     "LvUpCost": BLESSING_ADS_PER_LEVEL, "MaxLvLimit": BLESSING_MAX_LV,
                     "LastTime": 1800, "CostAdsNum": 1, "DayAdsLimit": BLESSING_AD_LIMIT,
                     "LvUpIncrementPercent": value / 4})
    tiers = []
    total = 0
    for n, (need, life, atk) in enumerate(AD_TIERS):
        total += need
        tiers.append({"Id": 101 + n, "Lv": n + 1, "NeedAdsNum": need, "TotalAdsNum": total,
                      "AttributionType1": 101, "Value1Percent": life, "AttributionType2": 102,
                      "Value2Percent": atk})
    return rows, tiers


def build(texts):
    tables = {}
    tables["HeroTable"] = _heroes(texts)
    tables["EquipmentTable"] = _equipment(texts)
    tables["SkillTable"] = _skills(texts)
    tables["PartnerRaceTable"], tables["PartnerTable"] = _partners(texts)
    tables["FightAttributionTable"], tables["NormalAttributionTable"] = _attributes(texts)
    tables["IllustratedBookTable"] = _book(texts)
    tables["BlessingTable"], tables["AdsLvUpTable"] = _blessings(texts)
    tables["AttributeTable"] = []
    tables["CardLvUpTable"] = []
    tables["MagicCoreTable"] = []
    return tables
