"""Rows of the relic, trait, talent and research tables.

`build(texts)` returns {table name: rows} and records every text the rows name in `texts`;
`art_rows()` lists the art rows (id, label, kind) these tables need, for the art table.
"""

import lib_item_catalog as cat
from lib_tables import ContentError, check_weights

ICON = 1

# ---------------------------------------------------------------------------------------------
# Relics: four races of four relics, found in the order of the groups.

RELIC_RACES = {1: ("远古", "Ancient", "고대"), 2: ("深海", "Abyssal", "심해"),
               3: ("天空", "Celestial", "천공"), 4: ("熔岩", "Volcanic", "용암")}
RELIC_OBJECTS = [("石板", "Tablet", "석판"), ("权杖", "Scepter", "홀"),
                 ("王冠", "Crown", "왕관"), ("圣杯", "Grail", "성배")]
# Per object: own attribute, equipped attribute.
RELIC_EFFECTS = [(102, 207), (101, 205), (102, 203), (101, 201)]
RELIC_RACE_TEXT_BASE, RELIC_NAME_BASE, RELIC_DES_BASE = 28000, 28100, 28200
RELIC_RACE_ART = 8100
RELIC_FIRST = 50001

# ---------------------------------------------------------------------------------------------
# Traits.

TRAIT_GRADES = [  # id: label, chance (also the grade weights of every trait)
    (101, "D", 0.4), (102, "C", 0.3), (103, "B", 0.15), (104, "A", 0.09), (105, "S", 0.05),
    (106, "SS", 0.01),
]
TRAIT_GRADE_WEIGHTS = [0.4, 0.3, 0.15, 0.09, 0.05, 0.01]  # resolution 0.0001
TRAIT_RACES = {101: ("冰", "Ice", "얼음"), 102: ("暗", "Shadow", "암흑"), 103: ("雷", "Thunder", "번개"),
               104: ("火", "Fire", "불"), 105: ("风", "Wind", "바람")}
TRAIT_RACE_WEIGHTS = [0.2, 0.2, 0.2, 0.2, 0.2]
TRAIT_RACE_ART, TRAIT_GRADE_ART = 8200, 8300
# Trait rows: attribute, weight, factor by grade D to SS.
TRAITS = [
    (102, 0.2, [0.02, 0.04, 0.07, 0.1, 0.15, 0.25]),
    (101, 0.2, [0.02, 0.04, 0.07, 0.1, 0.15, 0.25]),
    (103, 0.1, [0.005, 0.01, 0.015, 0.02, 0.03, 0.05]),
    (104, 0.1, [0.05, 0.1, 0.15, 0.2, 0.3, 0.5]),
    (205, 0.15, [0.03, 0.06, 0.1, 0.15, 0.2, 0.3]),
    (203, 0.15, [0.03, 0.06, 0.1, 0.15, 0.2, 0.3]),
    (207, 0.05, [0.05, 0.1, 0.15, 0.2, 0.3, 0.5]),
    (201, 0.05, [0.05, 0.1, 0.15, 0.2, 0.3, 0.5]),
]
TRAIT_FIRST = 101
TRAIT_TITLE_BASE, TRAIT_DES_BASE, TRAIT_GEAR_BASE, TRAIT_RACE_BASE = 28300, 28400, 28500, 28600
TRAIT_REROLL_COST = 10  # trait points per reroll and per lock
# Race-set bonuses: the attribute each race's set raises.
TRAIT_GEAR_ATTRIBUTES = {101: 101, 102: 207, 103: 103, 104: 102, 105: 106}

# ---------------------------------------------------------------------------------------------
# Talents: three tiers, each opened by a reset root that needs the tier before it maxed out.

TALENT_FIRST = 60001
TALENT_DES_BASE = 29000
RESEARCH_FIRST = 70001
RESEARCH_DES_BASE = 29100


def _talent_nodes():
    """(id, attribute, reset root, max level, step, cost, prerequisites [(id, level)])."""
    nodes = []
    nid = TALENT_FIRST

    def node(att, root, max_lv, step, cost, pre):
        nonlocal nid
        nodes.append((nid, att, root, max_lv, step, cost, pre))
        nid += 1
        return nid - 1

    root1 = node(102, True, 1, 0.02, 1, [])
    tier1 = [node(a, False, 10, s, 1, [(root1, 1)]) for a, s in
             ((102, 0.01), (101, 0.01), (201, 0.02), (205, 0.01), (203, 0.01))]
    root2 = node(101, True, 1, 0.02, 3, [(tier1[0], 10), (tier1[1], 10)])
    tier2 = [node(a, False, 10, s, 2, [(root2, 1)]) for a, s in
             ((103, 0.001), (104, 0.01), (106, 0.005), (207, 0.02), (211, 0.02))]
    root3 = node(205, True, 1, 0.05, 5, [(tier2[0], 10), (tier2[1], 10), (tier2[2], 10)])
    for a, s, m in ((102, 0.02, 20), (101, 0.02, 20), (205, 0.02, 20), (203, 0.02, 20),
                    (201, 0.03, 20), (207, 0.02, 20), (202, 0.05, -1)):
        node(a, False, m, s, 3, [(root3, 1)])
    return nodes


RESEARCH = [
    # attribute, max level, step, stone cost, minutes, prerequisites (index, level)
    (222, 5, 0.03, 10, 1, []),
    (201, 10, 0.02, 20, 2, [(0, 5)]),
    (219, 5, 0.02, 20, 3, [(0, 5)]),
    (220, 5, 1.0, 30, 5, [(2, 5)]),
    (221, 10, 0.05, 30, 5, [(2, 5)]),
    (102, 10, 0.02, 40, 10, [(1, 10)]),
    (101, 10, 0.02, 40, 10, [(1, 10)]),
    (211, 10, 0.03, 50, 15, [(5, 10)]),
    (222, 5, 0.03, 60, 20, [(4, 10)]),
    (205, 10, 0.02, 80, 30, [(5, 10), (6, 10)]),
    (203, 10, 0.02, 80, 30, [(5, 10), (6, 10)]),
    (207, 10, 0.03, 100, 45, [(9, 10)]),
    (202, 10, 0.05, 100, 45, [(10, 10)]),
    (103, 10, 0.002, 150, 60, [(11, 10), (12, 10)]),
    (104, 10, 0.02, 150, 60, [(11, 10), (12, 10)]),
]


def art_rows():
    rows = []
    for r, name in RELIC_RACES.items():
        rows.append((RELIC_RACE_ART + r, name[0] + "遗物", ICON))
    for n in range(len(RELIC_RACES) * len(RELIC_OBJECTS)):
        rows.append((RELIC_FIRST + n, _relic_name(n)[0], ICON))
    for r, name in TRAIT_RACES.items():
        rows.append((TRAIT_RACE_ART + r - 100, name[0] + "系", ICON))
    for gid, label, _p in TRAIT_GRADES:
        rows.append((TRAIT_GRADE_ART + gid - 100, "品级" + label, ICON))
    for node in _talent_nodes():
        rows.append((node[0], "天赋" + str(node[0] - TALENT_FIRST + 1), ICON))
    for n in range(len(RESEARCH)):
        rows.append((RESEARCH_FIRST + n, "研究" + str(n + 1), ICON))
    return rows


def _relic_name(n):
    race = RELIC_RACES[n // len(RELIC_OBJECTS) + 1]
    obj = RELIC_OBJECTS[n % len(RELIC_OBJECTS)]
    return (race[0] + obj[0], f"{race[1]} {obj[1]}", f"{race[2]} {obj[2]}")


def _att_name(att):
    return cat.ATTRIBUTES[att][0]


def _percent_format(att, cn_tail="", en_tail=""):
    """A description that shows a factor on an attribute: "{0}" takes the factor × 100."""
    cn, en, kr = _att_name(att)
    return (f"{cn}+{{0}}%{cn_tail}", f"{en} +{{0}}%{en_tail}", f"{kr} +{{0}}%")


def _relics(texts):
    races, relics = [], []
    per_race = len(RELIC_OBJECTS)
    for race, name in sorted(RELIC_RACES.items()):
        texts.add(RELIC_RACE_TEXT_BASE + race, *name, origin=f"relic race {race}")
        races.append({"Id": race, "Decription": RELIC_RACE_TEXT_BASE + race, "HFDecription": name[0],
                      "ResId": RELIC_RACE_ART + race})
    for n in range(len(RELIC_RACES) * per_race):
        rid = RELIC_FIRST + n
        name = _relic_name(n)
        own_att, equip_att = RELIC_EFFECTS[n % per_race]
        texts.add(RELIC_NAME_BASE + n + 1, *name, origin=f"relic {rid} name")
        eq = _att_name(equip_att)
        texts.add(RELIC_DES_BASE + n + 1, f"装备：{eq[0]}+{{0}}%", f"Equipped: {eq[1]} +{{0}}%",
                  f"장착: {eq[2]} +{{0}}%", origin=f"relic {rid} effect")
        order = n + 1  # groups in list order, so a reload resumes one past the last find
        step = n // per_race + 1
        relics.append({
            "Id": rid, "RaceType": n // per_race + 1, "Name": RELIC_NAME_BASE + n + 1, "HFName": name[0],
            "EquipEffectDescription": RELIC_DES_BASE + n + 1, "EquipAttributionType": equip_att,
            "EquipInitialValuePercent": 0.05 * step, "EquipIncrementValuePercent": 0.01 * step,
            "UnlockOrder": order, "UnlockCostId": cat.RELIC_POINT,
            "UnlockCostNum": float(round(10 * 1.5 ** n)), "OwnEffectAttributionType": [own_att],
            "InitialOwnEffectValuePercent": 0.02 * step, "OwnEffectIncrementPercent": 0.005 * step,
            "LvUpCostId": cat.RELIC_POINT, "InitialCostNum": 5 * step, "LvUpCostNum": 1.15,
            "ResId": rid})
    return races, relics


def _traits(texts):
    check_weights("TraitsAttributionTable ProbabilityPercent", [w for _a, w, _v in TRAITS], 0.01)
    check_weights("TraitsAttributionTable GradeProbabilityPercent", TRAIT_GRADE_WEIGHTS, 0.0001)
    check_weights("TraitsAttributionTable RaceTypeProbabilityPercent", TRAIT_RACE_WEIGHTS, 0.01)
    grades = [{"Id": gid, "Grade": label, "GradeProbabilityPercent": p,
               "ResId": TRAIT_GRADE_ART + gid - 100} for gid, label, p in TRAIT_GRADES]
    races = []
    for rid, name in sorted(TRAIT_RACES.items()):
        texts.add(TRAIT_RACE_BASE + rid - 100, name[0] + "系", name[1], name[2],
                  origin=f"trait race {rid}")
        races.append({"Id": rid, "RaceTypeName": TRAIT_RACE_BASE + rid - 100,
                      "HFRaceTypeName": name[0] + "系", "ProbabilityPercent": 0.2,
                      "ResId": TRAIT_RACE_ART + rid - 100})
    traits = []
    for n, (att, weight, values) in enumerate(TRAITS):
        tid = TRAIT_FIRST + n
        name = _att_name(att)
        texts.add(TRAIT_TITLE_BASE + n + 1, name[0] + "特性", name[1] + " Trait", name[2] + " 특성",
                  origin=f"trait {tid} title")
        texts.add(TRAIT_DES_BASE + n + 1, *_percent_format(att), origin=f"trait {tid} description")
        traits.append({
            "Id": tid, "Title": TRAIT_TITLE_BASE + n + 1, "HFTitle": name[0],
            "Description": TRAIT_DES_BASE + n + 1, "HFDescription": name[0] + "+{0}%",
            "AttributionType": att, "ProbabilityPercent": weight,
            "Grade": [g for g, _l, _p in TRAIT_GRADES], "GradeProbabilityPercent": TRAIT_GRADE_WEIGHTS,
            "AttributionValuePercent": values, "RaceType": sorted(TRAIT_RACES),
            "RaceTypeProbabilityPercent": TRAIT_RACE_WEIGHTS, "RefreshCostId": cat.TRAIT_POINT,
            "RefreshCostNum": TRAIT_REROLL_COST})
    gears = []
    for n, (race, att) in enumerate(sorted(TRAIT_GEAR_ATTRIBUTES.items())):
        rname = TRAIT_RACES[race]
        aname = _att_name(att)
        # "{0}" takes the step's factor × 100; the set screen writes one line per step.
        texts.add(TRAIT_GEAR_BASE + n + 1, f"{rname[0]}系套装：{aname[0]}+{{0}}%",
                  f"{rname[1]} set: {aname[1].lower()} +{{0}}%", f"{rname[2]} 세트: {aname[2]} +{{0}}%",
                  origin=f"trait set {race}")
        gears.append({"Id": 101 + n, "TraitsRaceType": race, "Description": TRAIT_GEAR_BASE + n + 1,
                      "HFDescription": rname[0] + "系套装", "AttributionType": att,
                      "EffectNum": [1, 2, 3], "NeedTypeNum": [2, 3, 5],
                      "EffectValuePercent": [0.05, 0.1, 0.2], "ResId": TRAIT_RACE_ART + race - 100})
    return traits, gears, grades, races


def _condition(pre, index):
    return list(pre[index]) if index < len(pre) else [0, 0]


def _talents(texts):
    rows = []
    nodes = _talent_nodes()
    max_of = {nid: max_lv for nid, _a, _r, max_lv, _s, _c, _p in nodes}
    for nid, att, root, max_lv, step, cost, pre in nodes:
        for pid, level in pre:
            if max_of[pid] != level:
                # A prerequisite must be asked for at its maximum: the node closes again once
                # the prerequisite passes the level it names.
                raise ContentError(f"talent {nid}: prerequisite {pid} asked at {level}, max {max_of[pid]}")
        texts.add(TALENT_DES_BASE + nid - TALENT_FIRST + 1, *_percent_format(att),
                  origin=f"talent {nid}")
        rows.append({
            "Id": nid, "AttributionId": att, "Reset": root, "ResetCostId": cat.GEMS,
            "ResetCostNum": 100, "TalentMaxLv": max_lv, "IncrementValuePercent": step,
            "LvUpCostId": cat.TALENT, "LvUpCostNum": cost,
            "UnlockCondition1": _condition(pre, 0), "UnlockCondition2": _condition(pre, 1),
            "UnlockCondition3": _condition(pre, 2),
            "Description": TALENT_DES_BASE + nid - TALENT_FIRST + 1, "ResId": nid})
    return rows


def _research(texts):
    rows = []
    total_time_cut = sum(max_lv * step for att, max_lv, step, *_r in RESEARCH if att == 222)
    if not total_time_cut < 1:
        raise ContentError(f"research time cut adds up to {total_time_cut}; it must stay below 1")
    for n, (att, max_lv, step, cost, minutes, pre) in enumerate(RESEARCH):
        rid = RESEARCH_FIRST + n
        pre_ids = [(RESEARCH_FIRST + i, level) for i, level in pre]
        for i, level in pre:
            if RESEARCH[i][1] != level:
                raise ContentError(f"research {rid}: prerequisite {RESEARCH_FIRST + i} asked at "
                                   f"{level}, max {RESEARCH[i][1]}")
        show = 1 if att == 220 else 2
        if show == 1:
            name = _att_name(att)
            words = (f"{name[0]}+{{0}}", f"{name[1]} +{{0}}", f"{name[2]} +{{0}}")
        else:
            words = _percent_format(att)
            words = tuple(w.replace("{0}%", "{0}") for w in words)
        texts.add(RESEARCH_DES_BASE + n + 1, *words, origin=f"research {rid}")
        rows.append({
            "Id": rid, "AttributionId": att, "TalentMaxLv": max_lv, "ShowDataType": show,
            "IncrementValuePercent": step, "LvUpCostId": cat.STONE, "InitialCostNum": cost,
            "CostIncrementPercent": 0.0, "UnlockCondition1": _condition(pre_ids, 0),
            "UnlockCondition2": _condition(pre_ids, 1), "UnlockCondition3": _condition(pre_ids, 2),
            "NeedTime": minutes, "AdsLimit": 3, "AdsTransformTime": 5, "PerMinCostId": cat.GEMS,
            "PerMinCostNum": 2, "Description": RESEARCH_DES_BASE + n + 1, "ResId": rid})
    return rows


def build(texts):
    tables = {}
    tables["RelicsRaceTypeTable"], tables["RelicsTable"] = _relics(texts)
    tables["RelicsEquipTypeTable"] = []
    (tables["TraitsAttributionTable"], tables["TraitsGearTable"], tables["TraitsGradeTable"],
     tables["TraitsRaceTypeTable"]) = _traits(texts)
    tables["TraitsTable"] = []
    tables["TalentTable"] = _talents(texts)
    tables["TechTreeTable"] = _research(texts)
    return tables
