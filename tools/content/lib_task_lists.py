"""Task lists of the live-operations tables: main tasks, daily tasks, pass tasks and diary tasks.

A task is (task type, target, reward id, reward count); lists are built from short cycles of task
kinds with targets that grow along the list.
"""

import lib_shared_ids as R

KILL, CHALLENGE, ATK, HP, RECOVER, CRIT, CRIT_HURT, SPEED, DOUBLE, TRIPLE = range(1001, 1011)
GEN_EQUIP, GEN_SKILL, GEN_PARTNER = 1011, 1012, 1013
BOSS_CHAPTER, COIN_CHAPTER, SWEEP_CHAPTER = 1014, 1015, 1016
FINISH_LEVEL, ANY_BOSS_CHAPTER, ANY_COIN_CHAPTER = 1020, 1021, 1022
GEN_COUNT, VIEW_AD, DAILY_DONE, MAIN_DONE, SIGN = 1023, 1024, 1025, 1026, 1027

# Names of task kinds for the main-task bar (CN) and the designers' labels (EN).
KIND_NAMES = {
    KILL: ("击杀怪物", "Kill monsters"),
    CHALLENGE: ("通过关卡", "Pass the level"),
    ATK: ("强化攻击", "Strengthen attack"),
    HP: ("强化生命", "Strengthen life"),
    RECOVER: ("强化恢复", "Strengthen recovery"),
    CRIT: ("强化暴击", "Strengthen critical rate"),
    CRIT_HURT: ("强化暴伤", "Strengthen critical damage"),
    SPEED: ("强化攻速", "Strengthen attack speed"),
    DOUBLE: ("强化连击", "Strengthen double hit"),
    TRIPLE: ("强化三连击", "Strengthen triple hit"),
    GEN_EQUIP: ("抽取装备", "Draw equipment"),
    GEN_SKILL: ("抽取技能", "Draw skills"),
    GEN_PARTNER: ("抽取伙伴", "Draw partners"),
    BOSS_CHAPTER: ("通过钻石试炼", "Clear a diamond trial level"),
    COIN_CHAPTER: ("通过金币试炼", "Clear a gold trial level"),
    SWEEP_CHAPTER: ("通过遗迹试炼", "Clear a relic ruins level"),
    FINISH_LEVEL: ("完成关卡", "Finish levels"),
    ANY_BOSS_CHAPTER: ("挑战钻石试炼", "Play the diamond trial"),
    ANY_COIN_CHAPTER: ("挑战金币试炼", "Play the gold trial"),
    GEN_COUNT: ("抽取任意物品", "Draw anything"),
    VIEW_AD: ("观看广告", "Watch ads"),
    DAILY_DONE: ("完成每日任务", "Finish daily tasks"),
    SIGN: ("签到", "Sign in"),
}


def main_tasks():
    """The main-task chain 10001 ..: (id, type, target, reset, special, reward id, count)."""
    tasks = []
    strength = [ATK, HP, ATK, RECOVER, CRIT, ATK, CRIT_HURT, SPEED, DOUBLE, TRIPLE]
    map_target = 101
    for step in range(60):
        task_id = 10001 + step
        phase = step % 6
        if phase == 0:
            map_target += 2 + step // 12
            tasks.append((task_id, CHALLENGE, map_target, False, True, R.GEMS, 50 + 5 * step))
        elif phase == 1:
            tasks.append((task_id, KILL, 20 + 15 * step, True, False, R.COIN, 2000 + 500 * step))
        elif phase == 2:
            tasks.append((task_id, strength[(step // 6) % len(strength)], 3 + step // 6, True, False,
                          R.COIN, 1500 + 400 * step))
        elif phase == 3:
            kind = [GEN_EQUIP, GEN_SKILL, GEN_PARTNER][(step // 6) % 3]
            tasks.append((task_id, kind, 11, True, False, R.GEMS, 100))
        elif phase == 4:
            kind = [ANY_COIN_CHAPTER, ANY_BOSS_CHAPTER][(step // 6) % 2]
            tasks.append((task_id, kind, 1 + step // 20, True, False, R.CRYSTAL, 100 + 20 * step))
        else:
            tasks.append((task_id, FINISH_LEVEL, 3 + step // 12, True, False, R.GEMS, 30 + 3 * step))
    return tasks


def daily_tasks():
    """(id, type, required, reward id, count, receive type); receive type 1 takes after an ad."""
    return [
        (101, KILL, 100, R.GEMS, 20, 0),
        (102, FINISH_LEVEL, 3, R.COIN, 5000, 0),
        (103, VIEW_AD, 2, R.GEMS, 30, 0),
        (104, GEN_COUNT, 11, R.GEMS, 30, 0),
        (105, ATK, 5, R.COIN, 3000, 0),
        (106, HP, 5, R.COIN, 3000, 0),
        (107, ANY_BOSS_CHAPTER, 1, R.GEMS_CHAPTER_KEY, 1, 1),
        (108, ANY_COIN_CHAPTER, 1, R.COIN_CHAPTER_KEY, 1, 1),
        (109, GEN_EQUIP, 11, R.CRYSTAL, 100, 0),
        (110, GEN_SKILL, 11, R.CRYSTAL, 100, 0),
        (111, GEN_PARTNER, 11, R.CRYSTAL, 100, 0),
        (112, KILL, 500, R.GEMS, 50, 1),
    ]


def pass_tasks():
    """(id, type, target, experience, pass task type); the last two are the weekly paid tasks."""
    daily = [
        (KILL, 100, 20), (KILL, 300, 40), (FINISH_LEVEL, 3, 30), (FINISH_LEVEL, 8, 50),
        (VIEW_AD, 1, 20), (VIEW_AD, 3, 40), (GEN_COUNT, 11, 30), (GEN_EQUIP, 11, 30),
        (GEN_SKILL, 11, 30), (GEN_PARTNER, 11, 30), (ATK, 5, 20), (HP, 5, 20),
        (ANY_BOSS_CHAPTER, 1, 30), (ANY_COIN_CHAPTER, 1, 30), (DAILY_DONE, 3, 40), (DAILY_DONE, 6, 60),
        (CRIT, 3, 20), (SPEED, 3, 20),
    ]
    rows = [(101 + i, kind, target, exp, 1) for i, (kind, target, exp) in enumerate(daily)]
    rows.append((119, KILL, 5000, 300, 2))
    rows.append((120, GEN_COUNT, 200, 300, 2))
    return rows


def diary_tasks():
    """Seven day pages of ten tasks: (id, type, target, special, reward id, count)."""
    tasks = []
    for day in range(1, 8):
        page = [
            (KILL, 50 * day * day, False),
            (CHALLENGE, 100 + 4 * day, True),
            (FINISH_LEVEL, 2 + 2 * day, False),
            (SIGN, day, False),
            (VIEW_AD, day, False),
            (GEN_COUNT, 11 * day, False),
            ([ATK, HP, CRIT, CRIT_HURT, SPEED, DOUBLE, RECOVER][day - 1], 3 * day, False),
            ([GEN_EQUIP, GEN_SKILL, GEN_PARTNER][(day - 1) % 3], 11 * ((day + 2) // 3), False),
            ([ANY_COIN_CHAPTER, ANY_BOSS_CHAPTER][day % 2], day, False),
            (DAILY_DONE, 2 * day, False),
        ]
        for n, (kind, target, special) in enumerate(page, start=1):
            reward = [R.GEMS, R.COIN, R.CRYSTAL][n % 3]
            count = {R.GEMS: 20 * day, R.COIN: 3000 * day, R.CRYSTAL: 80 * day}[reward]
            tasks.append((day * 1000 + 100 + n, kind, target, special, reward, count))
    return tasks
