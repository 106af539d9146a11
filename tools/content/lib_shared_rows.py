"""Rows of the shared tables: rewards, items, art, grades, start settings, ad placements,
feature unlocks, task types, random boxes, sounds and languages.

`build(texts)` returns {table name: rows} and records every text the rows name in `texts`.
"""

import lib_item_catalog as cat
from lib_tables import check_weights, fl

ICON, SKELETON, EFFECT, VIEW = 1, 2, 3, 4

MAP_START_ID = 101  # first main-line map (MonsterRefreshTable)

# Feature unlocks: id -> (label, condition type, condition value, BigType). Type 1000 with value
# 0 opens at the start of the game; type 1002 opens when the main-line map with that id is passed
# for the first time (main-line map n has the id 100 + n). Prerequisites point at listed rows.
T_START, T_MAP = 1000, 1002
UNLOCKS = {
    1001: ("主线战斗", T_START, 0, -1), 1002: ("英雄页面", T_START, 0, 1001),
    1003: ("装备抽取", T_START, 0, 1001), 1004: ("飞行宝箱", T_MAP, 103, 1001),
    1005: ("挖矿", T_MAP, 112, 1001), 1006: ("礼包", T_MAP, 104, 1001),
    1007: ("钻石副本", T_MAP, 106, 1040), 1008: ("武器栏", T_START, 0, -1),
    1009: ("防具栏", T_START, 0, -1), 1010: ("金币副本", T_MAP, 108, 1007),
    1011: ("伙伴抽取", T_MAP, 102, 1003), 1012: ("技能栏1", T_START, 0, 1001),
    1013: ("技能抽取", T_START, 0, 1003), 1014: ("主线任务", T_START, 0, 1001),
    1015: ("战令", T_MAP, 105, 1001), 1016: ("伙伴栏1", T_MAP, 102, 1011),
    1017: ("祝福", T_MAP, 107, 1001), 1018: ("签到", T_START, 0, 1001),
    1019: ("遗物副本", T_MAP, 114, 1010), 1020: ("技能栏2", T_MAP, 103, 1012),
    1021: ("每日任务", T_MAP, 102, 1001), 1022: ("挂机奖励", T_MAP, 104, 1001),
    1023: ("伙伴栏2", T_MAP, 106, 1016), 1024: ("幸运转盘", T_MAP, 109, 1001),
    1025: ("技能栏3", T_MAP, 106, 1020), 1026: ("特性副本", T_MAP, 120, 1019),
    1027: ("英雄切换", T_MAP, 110, 1002), 1028: ("魔法书", T_START, 0, 1001),
    1029: ("属性强化", T_START, 0, 1001), 1030: ("首充礼包", T_MAP, 103, 1006),
    1031: ("月卡", T_MAP, 105, 1006), 1032: ("天赋与研究", T_MAP, 111, 1001),
    1033: ("伙伴栏3", T_MAP, 110, 1023), 1034: ("图鉴", T_MAP, 113, 1001),
    1035: ("技能栏4", T_MAP, 110, 1025), 1036: ("伙伴栏4", T_MAP, 116, 1033),
    1037: ("钻石商店", T_START, 0, 1001), 1038: ("遗物", T_MAP, 115, 1001),
    1039: ("技能栏5", T_MAP, 116, 1035), 1040: ("副本入口", T_MAP, 105, 1001),
    1041: ("特性", T_MAP, 118, 1001), 1042: ("伙伴栏5", T_MAP, 122, 1036),
    1043: ("技能栏6", T_MAP, 124, 1039), 1044: ("伙伴页面", T_MAP, 102, 1001),
    1045: ("技能页面", T_START, 0, 1001), 1046: ("商店页面", T_START, 0, 1001),
    1047: ("第三装备栏", T_MAP, 130, -1),
}
UNLOCK_HINT_BASE = 26000  # + (id - 1000)

# Task types (GameEnum.TaskType): type -> (label, description (cn, en, kr), DataNum).
# DataNum 2: "{0}" is the current count and "{1}" the target; otherwise "{0}" is the target.
TASK_TYPES = {
    1000: ("开始游戏", ("开始游戏", "Start the game", "게임 시작"), 1),
    1001: ("击败怪物", ("击败怪物 {0}/{1}", "Defeat monsters {0}/{1}", "몬스터 처치 {0}/{1}"), 2),
    1002: ("通关关卡", ("通关关卡{0}", "Clear stage {0}", "스테이지 {0} 클리어"), 1),
    1003: ("强化攻击", ("强化攻击 {0}/{1}次", "Strengthen attack {0}/{1} times", "공격력 강화 {0}/{1}회"), 2),
    1004: ("强化生命", ("强化生命 {0}/{1}次", "Strengthen life {0}/{1} times", "생명력 강화 {0}/{1}회"), 2),
    1005: ("强化生命回复", ("强化生命回复 {0}/{1}次", "Strengthen HP regen {0}/{1} times", "생명력 회복 강화 {0}/{1}회"), 2),
    1006: ("强化暴击率", ("强化暴击率 {0}/{1}次", "Strengthen crit rate {0}/{1} times", "치명타 확률 강화 {0}/{1}회"), 2),
    1007: ("强化暴击伤害", ("强化暴击伤害 {0}/{1}次", "Strengthen crit damage {0}/{1} times", "치명타 피해 강화 {0}/{1}회"), 2),
    1008: ("强化攻击速度", ("强化攻击速度 {0}/{1}次", "Strengthen attack speed {0}/{1} times", "공격 속도 강화 {0}/{1}회"), 2),
    1009: ("强化连击率", ("强化连击率 {0}/{1}次", "Strengthen double attack {0}/{1} times", "연타 확률 강화 {0}/{1}회"), 2),
    1010: ("强化三连击率", ("强化三连击率 {0}/{1}次", "Strengthen triple attack {0}/{1} times", "삼연타 확률 강화 {0}/{1}회"), 2),
    1011: ("抽取装备", ("抽取装备 {0}/{1}次", "Draw equipment {0}/{1} times", "장비 뽑기 {0}/{1}회"), 2),
    1012: ("抽取技能", ("抽取技能 {0}/{1}次", "Draw skills {0}/{1} times", "스킬 뽑기 {0}/{1}회"), 2),
    1013: ("抽取伙伴", ("抽取伙伴 {0}/{1}次", "Draw partners {0}/{1} times", "동료 뽑기 {0}/{1}회"), 2),
    1014: ("通关钻石副本", ("通关钻石副本第{0}层", "Clear diamond dungeon level {0}", "보석 던전 {0}단계 클리어"), 1),
    1015: ("通关金币副本", ("通关金币副本第{0}层", "Clear gold dungeon level {0}", "골드 던전 {0}단계 클리어"), 1),
    1016: ("通关遗物副本", ("通关遗物副本第{0}层", "Clear relic dungeon level {0}", "유물 던전 {0}단계 클리어"), 1),
    1017: ("未开放", ("敬请期待", "Coming soon", "준비 중"), 1),
    1018: ("未开放", ("敬请期待", "Coming soon", "준비 중"), 1),
    1019: ("未开放", ("敬请期待", "Coming soon", "준비 중"), 1),
    1020: ("完成关卡", ("完成关卡{0}", "Finish stage {0}", "스테이지 {0} 완료"), 1),
    1021: ("挑战钻石副本", ("挑战钻石副本 {0}/{1}次", "Challenge the diamond dungeon {0}/{1} times", "보석 던전 도전 {0}/{1}회"), 2),
    1022: ("挑战金币副本", ("挑战金币副本 {0}/{1}次", "Challenge the gold dungeon {0}/{1} times", "골드 던전 도전 {0}/{1}회"), 2),
    1023: ("累计抽取", ("累计抽取 {0}/{1}次", "Draw {0}/{1} times in all", "누적 뽑기 {0}/{1}회"), 2),
    1024: ("观看广告", ("观看广告 {0}/{1}次", "Watch ads {0}/{1} times", "광고 시청 {0}/{1}회"), 2),
    1025: ("完成每日任务", ("完成每日任务 {0}/{1}个", "Finish daily tasks {0}/{1}", "일일 임무 완료 {0}/{1}개"), 2),
    1026: ("完成主线任务", ("完成主线任务{0}", "Finish main task {0}", "메인 임무 {0} 완료"), 1),
    1027: ("签到", ("签到 {0}/{1}天", "Sign in {0}/{1} days", "출석 {0}/{1}일"), 2),
}
TASK_TYPE_TEXT_BASE = 26100  # + (type - 1000)
# Types whose new tasks count from 1 (`Add`): the strengthen types, since every strengthened
# attribute starts at level 1; the others count from 0.
TASK_TYPES_FROM_ONE = set(range(1003, 1011))

# Sounds the game plays by id; the files themselves come from the other content generator.
AUDIO = {
    5001: ("战斗开始", True), 5401: ("奖励", False), 5402: ("按钮点击", False), 5403: ("获得", False),
    5404: ("强化", False), 5405: ("转盘", False), 5413: ("首领出场", False), 5415: ("英雄死亡", False),
    5501: ("英雄普攻", False), 5502: ("英雄普攻命中", False), 5510: ("技能释放", False),
    5511: ("技能命中", False), 600001: ("战前音乐", True), 600002: ("战斗音乐", True),
}
HERO_ATTACK_SOUND, HERO_HIT_SOUND, SKILL_CAST_SOUND, SKILL_HIT_SOUND = 5501, 5502, 5510, 5511

# Art rows that the other content generator's tables name: (first id, count, label, type).
OTHER_ART = [
    (90001, 24, "怪物", SKELETON), (91001, 4, "怪物受击特效", EFFECT), (92001, 2, "怪物死亡特效", EFFECT),
    (93001, 4, "副本图标", ICON), (93101, 4, "副本背景", ICON), (93201, 4, "副本选择背景", ICON),
    (93301, 4, "副本怪物图", ICON), (94001, 10, "战斗场景", VIEW), (95001, 12, "礼包动画", SKELETON),
]

GAME_ADS = {
    101: (5, cat.CRYSTAL, 20, True),  # hero screen: crystals
    102: (3, cat.HOE, 10, True),
    103: (3, cat.DRILL, 2, True),
    104: (3, cat.BOMB, 2, True),
}


def _misc_reward_rows(texts):
    rows = []
    for rid, (rtype, name, des) in sorted(cat.MISC_REWARDS.items()):
        name_id = texts.add(cat.MISC_NAME_BASE + rid - 1000, *name, origin=f"reward {rid} name")
        des_id = texts.add(cat.MISC_DES_BASE + rid - 1000, *des, origin=f"reward {rid} description")
        rows.append({"Id": rid, "ItemId": rid, "Type": rtype, "Name": name_id, "HFName": name[0],
                     "Description": des_id, "HFDescription": des[0], "ResId": rid})
    return rows


def _item_reward_rows(texts):
    for key, (text_id, words) in cat.ITEM_DESCRIPTIONS.items():
        texts.add(text_id, *words, origin=f"{key} description")
    des = {key: text_id for key, (text_id, _) in cat.ITEM_DESCRIPTIONS.items()}
    rows = []
    for hid, (name, *_rest) in sorted(cat.HEROES.items()):
        rows.append({"Id": hid, "ItemId": hid, "Type": cat.RT_HERO,
                     "Name": cat.HERO_NAME_BASE + hid - 11000, "HFName": name[0],
                     "Description": des["hero"], "HFDescription": "英雄", "ResId": hid})
    for index, pid in enumerate(cat.partner_ids()):
        rows.append({"Id": pid, "ItemId": pid, "Type": cat.RT_PARTNER,
                     "Name": cat.PARTNER_NAME_BASE + index, "HFName": cat.PARTNERS[pid][0][0],
                     "Description": des["partner"], "HFDescription": "伙伴", "ResId": pid})
    for index, sid in enumerate(cat.skill_ids()):
        if sid >= 39000:
            continue  # exclusive skills are never granted
        rows.append({"Id": sid, "ItemId": sid, "Type": cat.RT_SKILL,
                     "Name": cat.SKILL_NAME_BASE + index, "HFName": cat.SKILLS[sid][0][0],
                     "Description": des["skill"], "HFDescription": "技能", "ResId": sid})
    for index, eid in enumerate(cat.equipment_ids()):
        kind = "weapon" if cat.equipment_parts(eid)[1] == 1 else "armour"
        rows.append({"Id": eid, "ItemId": eid, "Type": cat.RT_EQUIPMENT,
                     "Name": cat.EQUIP_NAME_BASE + index, "HFName": cat.equipment_name(eid)[0],
                     "Description": des[kind], "HFDescription": "装备", "ResId": eid})
    return rows


def _art_rows(growth_art):
    rows = []

    def add(art_id, label, res_type, icon=None):
        rows.append({"Id": art_id, "HFName": label, "IconId": art_id if icon is None else icon,
                     "ResType": res_type, "ResourceId": art_id, "DisplayPriority": ""})

    for att, (name, *_r) in sorted(cat.ATTRIBUTES.items()):
        add(att, name[0], ICON)
    for rid, (_t, name, _d) in sorted(cat.MISC_REWARDS.items()):
        add(rid, name[0], ICON, icon=cat.NO_AD_SPRITE if rid == cat.SKIP_AD else None)
    for art_id, label, res_type in growth_art:
        add(art_id, label, res_type)
    for hid, (name, *_r) in sorted(cat.HEROES.items()):
        add(hid, name[0], SKELETON)
    for hid in sorted(cat.HEROES):
        add(hid + 100, cat.HEROES[hid][0][0] + "普攻", EFFECT)
    for pid in cat.partner_ids():
        add(pid, cat.PARTNERS[pid][0][0], SKELETON)
    for q in cat.QUALITIES:
        add(29000 + q, cat.QUALITY_NAMES[q][0] + "伙伴普攻", EFFECT)
    for sid in cat.skill_ids():
        add(sid, cat.SKILLS[sid][0][0], EFFECT)
    for eid in cat.equipment_ids():
        add(eid, cat.equipment_name(eid)[0], ICON)
    for first, count, label, res_type in OTHER_ART:
        for n in range(count):
            add(first + n, f"{label}{n + 1}", res_type)
    rows.sort(key=lambda r: r["Id"])
    return rows


def _grade_rows(texts):
    rows = []
    for q in range(1, 8):
        name = cat.QUALITY_NAMES[q]
        rows.append({"Id": q, "Name": texts.add(cat.GRADE_NAME_BASE + q, *name, origin=f"grade {q}"),
                     "HFName": name[0], "RGB": cat.QUALITY_RGB[q]})
    return rows


def unlock_hint(ctype, cvalue):
    if ctype == T_START:
        return ("开始冒险即可解锁", "Open from the start", "처음부터 열려 있습니다")
    n = cvalue - 100
    return (f"通关主线第{n}关后解锁", f"Unlocks after main-line stage {n}",
            f"메인 스테이지 {n} 클리어 후 해제")


def _unlock_rows(texts):
    rows = []
    for uid, (label, ctype, cvalue, big) in UNLOCKS.items():
        hint = unlock_hint(ctype, cvalue)
        rows.append({"Id": uid, "HFDescription": label,
                     "Description": texts.add(UNLOCK_HINT_BASE + uid - 1000, *hint, origin=f"unlock {uid}"),
                     "UnlockConditionType": ctype, "UnlockConditionId": cvalue, "BigType": big})
    return rows


def _task_type_rows(texts):
    rows = []
    for ttype, (label, des, data_num) in TASK_TYPES.items():
        rows.append({"Id": ttype, "Description": texts.add(TASK_TYPE_TEXT_BASE + ttype - 1000, *des,
                                                           origin=f"task type {ttype}"),
                     "HFDescription": label, "DataNum": data_num, "Add": ttype in TASK_TYPES_FROM_ONE})
    return rows


def _random_reward_rows():
    # The mining board's random equipment: every piece of qualities 1 and 2, and the one-star
    # weapon and armour of quality 3.
    pool = [(cat.equipment_id(q, t, s), w) for q, w in ((1, 0.1), (2, 0.05))
            for t in (1, 2) for s in cat.EQUIP_STARS]
    pool += [(cat.equipment_id(3, 1, 1), 0.05), (cat.equipment_id(3, 2, 1), 0.05)]
    rows = [_random_box(101, cat.RT_SLUDGE, pool)]
    # A box of another type, found by its type as the equipment is: every partner and skill of
    # quality 1 and six of quality 2 at half the chance.
    partners = [p for p in cat.partner_ids() if cat.quality_of(p) <= 2]
    skills = [s for s in cat.skill_ids(exclusive=False) if cat.quality_of(s) <= 2]
    first = [i for i in partners + skills if cat.quality_of(i) == 1]
    second = [i for i in partners + skills if cat.quality_of(i) == 2]
    rows.append(_random_box(102, cat.RT_BOX, [(i, 0.1) for i in first] + [(i, 0.05) for i in second[:6]]))
    return rows


def _random_box(box_id, reward_type, pool):
    weights = [w for _, w in pool]
    check_weights(f"RandomRewardTable row {box_id}", weights, 0.01, truncating=True)
    return {"Id": box_id, "RewardType": reward_type, "RewardId": [i for i, _ in pool],
            "RewardProbabilityPercent": [fl(w) for w in weights], "RewardNum": [1] * len(pool)}


def build(texts, growth_art):
    tables = {}
    tables["RewardTable"] = _misc_reward_rows(texts) + _item_reward_rows(texts)
    tables["ItemTable"] = [{"Id": rid, "Type": rtype, "Name": name[0], "ResId": rid}
                           for rid, (rtype, name, _d) in sorted(cat.MISC_REWARDS.items())]
    tables["ArtResourceTable"] = _art_rows(growth_art)
    tables["AtlasTable"] = []
    tables["GradeTable"] = _grade_rows(texts)
    tables["QualityTable"] = [{"Id": q, "Type": q, "DecriptionHF": cat.QUALITY_NAMES[q][0],
                               "BodyFrameId": 0, "CardBgId": 0} for q in range(1, 8)]
    tables["GameInitTable"] = [{
        "Id": 101, "Version": "2.0.30", "BGM": 600001, "InitialHero": cat.START_HERO,
        "InitialGold": 1000, "MapStartId": MAP_START_ID, "InitialDiamond": 1000,
        "InitialRelics": 50, "InitialTalent": 5, "InitialTraits": 20, "InitialCrystalExp": 0,
        "PerCrystalExp": 10, "HeroLvUpReward": [cat.GEMS, 20]}]
    tables["GameAdsTable"] = [{"Id": i, "DayAdsLimit": n, "AdsRewardId": r, "AdsRewardNum": c,
                               "ZeroReset": z} for i, (n, r, c, z) in GAME_ADS.items()]
    tables["FunctionUnlockTable"] = _unlock_rows(texts)
    tables["MainTaskTypeTable"] = _task_type_rows(texts)
    tables["RandomRewardTable"] = _random_reward_rows()
    tables["AudioTable"] = [{"Id": i, "HFDescription": label, "Circulate": loop}
                            for i, (label, loop) in sorted(AUDIO.items())]
    tables["LanguagesSelectTable"] = [
        {"Id": 1, "Type": "CN", "Description": "简体中文"},
        {"Id": 2, "Type": "TW", "Description": "繁體中文"},
        {"Id": 3, "Type": "EN", "Description": "English"},
        {"Id": 4, "Type": "KR", "Description": "한국어"},
    ]
    return tables
