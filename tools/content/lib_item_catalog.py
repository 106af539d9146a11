"""The things the shared and growth tables describe: currencies, items, heroes, attributes, with
their ids and names. Both table generators and the language generator read this one source, so
an id and its name can never drift apart.

Id scheme (see docs/content.md, "Id ranges"): the thousands digit of `id mod 10000` of an item
is its quality, the last digit of an equipment or partner id is its star.
"""

QUALITIES = range(1, 7)  # qualities that have items; 7 (red) has none

# (cn, en, kr) of each quality, used as the adjective of equipment names and as grade names.
QUALITY_NAMES = {
    1: ("普通", "Common", "일반"),
    2: ("优秀", "Fine", "고급"),
    3: ("精良", "Rare", "희귀"),
    4: ("史诗", "Epic", "영웅"),
    5: ("传说", "Legendary", "전설"),
    6: ("神话", "Mythic", "신화"),
    7: ("至尊", "Supreme", "지존"),
}

# Text colours of the grades (red, green, blue).
QUALITY_RGB = {
    1: [210, 210, 210], 2: [92, 204, 92], 3: [74, 144, 255], 4: [176, 86, 236],
    5: [255, 150, 30], 6: [255, 215, 0], 7: [255, 64, 64],
}

# Reward types (GameEnum.RewardType).
RT_COIN, RT_TALENT, RT_CRYSTAL, RT_RELIC_POINT, RT_ATR, RT_GEMS = 1, 2, 3, 4, 5, 6
RT_PARTNER, RT_SKILL, RT_EQUIPMENT, RT_HERO = 11, 12, 13, 15
RT_MINE_STONE, RT_SHOVEL, RT_DRILL, RT_BOMB, RT_SLUDGE = 18, 19, 20, 21, 22
RT_PASS_ACTIVE, RT_SKIP_AD, RT_BOX = 23, 24, 25

COIN, TALENT, CRYSTAL, RELIC_POINT, TRAIT_POINT, GEMS = 1001, 1002, 1003, 1004, 1005, 1006
HOE, STONE, DRILL, BOMB, RANDOM_EQUIPMENT = 1194, 1195, 1196, 1197, 1198
PASS_ACTIVE, SKIP_AD, HALF_DAY_COIN, OVERFLOW_BOX = 1023, 1024, 1211, 1209
NO_AD_SPRITE = 900220

# Rewards that are not items: id -> (type, name (cn, en, kr), description (cn, en, kr)).
MISC_REWARDS = {
    1001: (RT_COIN, ("金币", "Coins", "골드"),
           ("用于强化属性的货币。", "Spent on strengthening attributes.", "속성 강화에 쓰이는 화폐입니다.")),
    1002: (RT_TALENT, ("天赋点", "Talent Points", "특성 포인트"),
           ("用于提升天赋。", "Spent on talents.", "특성 강화에 사용합니다.")),
    1003: (RT_CRYSTAL, ("水晶", "Crystals", "수정"),
           ("为英雄提供经验。", "Gives heroes experience.", "영웅에게 경험치를 줍니다.")),
    1004: (RT_RELIC_POINT, ("遗物点", "Relic Points", "유물 포인트"),
           ("用于寻找和强化遗物。", "Spent on finding and levelling relics.", "유물을 찾고 강화하는 데 사용합니다.")),
    1005: (RT_ATR, ("特性点", "Trait Points", "특성석"),
           ("用于刷新特性。", "Spent on rerolling traits.", "특성을 새로 고치는 데 사용합니다.")),
    1006: (RT_GEMS, ("钻石", "Gems", "보석"),
           ("珍贵的货币，可用于抽取和购买。", "A precious currency for draws and purchases.", "뽑기와 구매에 쓰이는 귀한 화폐입니다.")),
    1007: (7, ("钻石副本钥匙", "Diamond Dungeon Key", "보석 던전 열쇠"),
           ("进入钻石副本时消耗。", "Used to enter the diamond dungeon.", "보석 던전에 입장할 때 소모됩니다.")),
    1008: (8, ("金币副本钥匙", "Gold Dungeon Key", "골드 던전 열쇠"),
           ("进入金币副本时消耗。", "Used to enter the gold dungeon.", "골드 던전에 입장할 때 소모됩니다.")),
    1009: (9, ("遗物副本钥匙", "Relic Dungeon Key", "유물 던전 열쇠"),
           ("进入遗物副本时消耗。", "Used to enter the relic dungeon.", "유물 던전에 입장할 때 소모됩니다.")),
    1010: (10, ("特性副本钥匙", "Trait Dungeon Key", "특성 던전 열쇠"),
           ("进入特性副本时消耗。", "Used to enter the trait dungeon.", "특성 던전에 입장할 때 소모됩니다.")),
    1023: (RT_PASS_ACTIVE, ("活跃度", "Pass Activity", "활동 포인트"),
           ("提升战令等级。", "Raises the battle pass level.", "패스 레벨을 올립니다.")),
    1024: (RT_SKIP_AD, ("免广告特权", "Ad-free Pass", "광고 제거"),
           ("永久跳过所有广告并直接获得奖励。", "Skips every ad for good and grants the reward at once.", "모든 광고를 건너뛰고 바로 보상을 받습니다.")),
    1194: (RT_SHOVEL, ("锄头", "Hoe", "괭이"),
           ("挖掘泥土和石块。", "Digs dirt and stone.", "흙과 돌을 팝니다.")),
    1195: (RT_MINE_STONE, ("矿石", "Ore", "광석"),
           ("挖矿得到的矿石，可用于研究。", "Ore from the mine, spent on research.", "광산에서 얻는 광석으로 연구에 사용합니다.")),
    1196: (RT_DRILL, ("钻头", "Drill", "드릴"),
           ("一次钻穿整列方块。", "Drills through a whole column.", "한 줄을 통째로 뚫습니다.")),
    1197: (RT_BOMB, ("炸弹", "Bomb", "폭탄"),
           ("炸开周围的方块。", "Blows up the blocks around it.", "주변 블록을 폭파합니다.")),
    1198: (RT_SLUDGE, ("随机装备", "Random Equipment", "무작위 장비"),
           ("随机获得一件装备。", "Gives one random piece of equipment.", "무작위 장비 하나를 얻습니다.")),
    1201: (RT_BOX, ("小宝箱", "Small Chest", "작은 상자"),
           ("打开获得随机装备、伙伴或技能。", "Opens into random equipment, partners or skills.", "열면 무작위 장비, 동료 또는 스킬을 얻습니다.")),
    1202: (RT_BOX, ("中宝箱", "Medium Chest", "중간 상자"),
           ("打开获得随机装备、伙伴或技能。", "Opens into random equipment, partners or skills.", "열면 무작위 장비, 동료 또는 스킬을 얻습니다.")),
    1203: (RT_BOX, ("大宝箱", "Large Chest", "큰 상자"),
           ("打开获得随机装备、伙伴或技能。", "Opens into random equipment, partners or skills.", "열면 무작위 장비, 동료 또는 스킬을 얻습니다.")),
    1204: (RT_BOX, ("精良宝箱", "Rare Chest", "희귀 상자"),
           ("打开获得随机装备、伙伴或技能。", "Opens into random equipment, partners or skills.", "열면 무작위 장비, 동료 또는 스킬을 얻습니다.")),
    1205: (RT_BOX, ("史诗宝箱", "Epic Chest", "영웅 상자"),
           ("打开获得随机装备、伙伴或技能。", "Opens into random equipment, partners or skills.", "열면 무작위 장비, 동료 또는 스킬을 얻습니다.")),
    1206: (RT_BOX, ("传说宝箱", "Legendary Chest", "전설 상자"),
           ("打开获得随机装备、伙伴或技能。", "Opens into random equipment, partners or skills.", "열면 무작위 장비, 동료 또는 스킬을 얻습니다.")),
    1207: (RT_BOX, ("日记宝箱", "Diary Chest", "일기 상자"),
           ("魔法书日记的奖励宝箱。", "A reward chest of the magic-book diary.", "마법서 일기의 보상 상자입니다.")),
    1208: (RT_BOX, ("副本宝箱", "Dungeon Chest", "던전 상자"),
           ("副本中获得的宝箱。", "A chest won in a dungeon.", "던전에서 얻은 상자입니다.")),
    1209: (RT_BOX, ("循环宝箱", "Overflow Chest", "순환 상자"),
           ("战令满级后继续积累活跃度获得。", "Earned with activity beyond the top pass level.", "패스 최고 레벨 이후 활동 포인트로 얻습니다.")),
    1210: (RT_BOX, ("神秘宝箱", "Mystery Chest", "신비한 상자"),
           ("打开获得随机装备、伙伴或技能。", "Opens into random equipment, partners or skills.", "열면 무작위 장비, 동료 또는 스킬을 얻습니다.")),
    1211: (RT_COIN, ("半日金币", "Half a Day of Coins", "반나절 골드"),
           ("相当于半天挂机收益的金币。", "Coins worth half a day of idle income.", "반나절 방치 수익만큼의 골드입니다.")),
}

# Item descriptions shared by every item of a kind: text ids and (cn, en, kr).
ITEM_DESCRIPTIONS = {
    "weapon": (20601, ("武器：拥有和装备时提升攻击。", "Weapon: raises attack when owned and more when equipped.", "무기: 보유하면 공격력이, 장착하면 더 크게 오릅니다.")),
    "armour": (20602, ("防具：拥有和装备时提升生命。", "Armour: raises life when owned and more when equipped.", "방어구: 보유하면 생명력이, 장착하면 더 크게 오릅니다.")),
    "partner": (20603, ("伙伴：上阵后与英雄并肩作战。", "Partner: fights beside the hero once placed in a slot.", "동료: 슬롯에 배치하면 영웅과 함께 싸웁니다.")),
    "skill": (20604, ("技能：装备后自动释放。", "Skill: cast on its own once equipped.", "스킬: 장착하면 자동으로 시전됩니다.")),
    "hero": (20605, ("英雄：可以出战的角色。", "Hero: a character who can take the field.", "영웅: 전투에 나설 수 있는 캐릭터입니다.")),
}

MISC_NAME_BASE = 20000  # text id of a misc reward's name: base + (id - 1000)
MISC_DES_BASE = 20300   # text id of its description

# Heroes: id -> (name, grade row, exclusive skill, skill unlock level, own effects
# [(attribute, value, from level)], normal-attack art).
HEROES = {
    11001: (("艾琳", "Erin", "에린"), 103, 39001, 1, [(102, 0.05, 5), (101, 0.05, 10), (201, 0.10, 20)]),
    11002: (("雷恩", "Rayne", "레인"), 104, 39002, 5, [(102, 0.08, 5), (207, 0.10, 15), (205, 0.10, 30)]),
    11003: (("赛拉", "Sera", "세라"), 104, 39003, 5, [(101, 0.10, 5), (105, 0.10, 15), (214, -0.05, 30)]),
    11004: (("凯恩", "Kane", "케인"), 105, 39004, 5, [(102, 0.12, 5), (203, 0.15, 15), (104, 0.10, 30)]),
    11005: (("莉亚", "Lia", "리아"), 105, 39005, 5, [(201, 0.20, 5), (211, 0.20, 15), (202, 0.20, 30)]),
    11006: (("奥丁", "Odin", "오딘"), 106, 39006, 5, [(102, 0.20, 5), (101, 0.20, 15), (207, 0.25, 30)]),
}
START_HERO = 11001
HERO_NAME_BASE = 21000  # + (id - 11000)

# Equipment: id = 40000 + 1000 q + 100 t + 10 k + s (t 1 weapon, 2 armour; k 1; s star 1-3).
WEAPON_NOUNS = {1: ("短剑", "Dagger", "단검"), 2: ("长剑", "Longsword", "장검"), 3: ("巨剑", "Greatsword", "대검")}
ARMOUR_NOUNS = {1: ("皮甲", "Leather Armour", "가죽 갑옷"), 2: ("锁甲", "Chain Mail", "사슬 갑옷"), 3: ("板甲", "Plate Armour", "판금 갑옷")}
EQUIP_STARS = range(1, 4)


def equipment_id(q, t, s, k=1):
    return 40000 + 1000 * q + 100 * t + 10 * k + s


def equipment_ids():
    return [equipment_id(q, t, s) for q in QUALITIES for t in (1, 2) for s in EQUIP_STARS]


def equipment_parts(item_id):
    r = item_id - 40000
    return r // 1000, (r // 100) % 10, r % 10  # quality, kind, star


def equipment_name(item_id):
    q, t, s = equipment_parts(item_id)
    adj = QUALITY_NAMES[q]
    noun = (WEAPON_NOUNS if t == 1 else ARMOUR_NOUNS)[s]
    return (adj[0] + noun[0], f"{adj[1]} {noun[1]}", f"{adj[2]} {noun[2]}")


EQUIP_NAME_BASE = 22000  # + index in equipment_ids()

# Partner races (PartnerRaceTable ids 1-4).
PARTNER_RACES = {1: ("野兽", "Beast", "야수"), 2: ("元素", "Elemental", "원소"),
                 3: ("亡灵", "Undead", "언데드"), 4: ("神圣", "Holy", "신성")}
PARTNER_RACE_NAME_BASE = 23900

# Partners: id = 20000 + 1000 q + 10 k + s; (name, races).
PARTNERS = {
    21011: (("小史莱姆", "Little Slime", "꼬마 슬라임"), [2]),
    21012: (("野兔", "Hare", "산토끼"), [1]),
    21021: (("麻雀", "Sparrow", "참새"), [1]),
    21022: (("蘑菇精", "Mushroom Sprite", "버섯 요정"), [2]),
    22011: (("灰狼", "Grey Wolf", "회색 늑대"), [1]),
    22012: (("猫头鹰", "Owl", "부엉이"), [1]),
    22021: (("树精", "Treant", "나무 정령"), [2]),
    22022: (("石像鬼", "Gargoyle", "가고일"), [3]),
    23011: (("火狐", "Fire Fox", "불여우"), [1, 2]),
    23012: (("冰熊", "Frost Bear", "얼음곰"), [1, 2]),
    23021: (("雷鹰", "Thunder Hawk", "천둥매"), [1, 2]),
    23022: (("岩龟", "Rock Turtle", "바위 거북"), [1]),
    24011: (("独角兽", "Unicorn", "유니콘"), [1, 4]),
    24012: (("狮鹫", "Griffin", "그리핀"), [1]),
    24021: (("海妖", "Siren", "세이렌"), [2]),
    24022: (("骷髅法师", "Skeleton Mage", "해골 마법사"), [3]),
    25011: (("凤凰", "Phoenix", "불사조"), [2, 4]),
    25012: (("冰龙", "Ice Dragon", "얼음 용"), [1, 2]),
    25021: (("九尾狐", "Nine-tailed Fox", "구미호"), [1, 4]),
    25022: (("泰坦", "Titan", "타이탄"), [2]),
    26011: (("圣龙", "Holy Dragon", "성룡"), [1, 4]),
    26012: (("暗影魔王", "Shadow Lord", "그림자 군주"), [3]),
    26021: (("天使长", "Archangel", "대천사"), [4]),
    26022: (("世界树", "World Tree", "세계수"), [2, 4]),
}
PARTNER_NAME_BASE = 23000  # + index in sorted partner ids


def partner_ids():
    return sorted(PARTNERS)


# Skills: id -> (name, description, cooldown s, effect time s, hit range, owned attribute).
# Descriptions take the damage percent as {0}.
SKILLS = {
    31001: (("飞刃", "Flying Blades", "비검"), ("召唤飞刃连续射向敌人，每次命中造成{0}%攻击力的伤害。", "Launches six blades in turn; each hit deals {0}% of attack.", "비검 여섯 개를 연달아 날려 명중마다 공격력의 {0}% 피해를 줍니다."), 8.0, 0.0, 1.5, 102),
    31002: (("蜂群", "Swarm", "벌떼"), ("召唤蜂群环绕英雄并扑向敌人，每只造成{0}%攻击力的伤害。", "A swarm circles the hero and dives at foes; each deals {0}% of attack.", "벌떼가 영웅 주위를 돌다 적에게 돌진해 각각 공격력의 {0}% 피해를 줍니다."), 10.0, 0.0, 1.5, 101),
    31003: (("裂地斩", "Earth Splitter", "대지 가르기"), ("劈开大地，对屏幕内所有敌人造成{0}%攻击力的伤害。", "Splits the ground, dealing {0}% of attack to every foe on screen.", "땅을 갈라 화면의 모든 적에게 공격력의 {0}% 피해를 줍니다."), 9.0, 0.0, 2.0, 102),
    32001: (("守护光环", "Guardian Aura", "수호 오라"), ("为英雄展开持续8秒的守护光环。", "Wraps the hero in a guardian aura for 8 seconds.", "영웅에게 8초 동안 수호 오라를 두릅니다."), 12.0, 8.0, 1.5, 101),
    32002: (("雷击", "Thunder Strike", "번개 일격"), ("召唤雷电轰击敌人附近，造成{0}%攻击力的伤害。", "Calls down thunder beside a foe, dealing {0}% of attack nearby.", "적 옆에 번개를 내리쳐 주변에 공격력의 {0}% 피해를 줍니다."), 8.0, 0.0, 1.5, 102),
    32003: (("天降之剑", "Falling Swords", "낙하검"), ("四把巨剑从天而降，每把造成{0}%攻击力的伤害。", "Four swords fall from the sky, each dealing {0}% of attack.", "검 네 자루가 하늘에서 떨어져 각각 공격력의 {0}% 피해를 줍니다."), 11.0, 0.0, 1.5, 102),
    33001: (("落雷", "Lightning Bolt", "낙뢰"), ("在敌人头顶降下落雷，造成{0}%攻击力的伤害。", "Drops a bolt on a foe's head, dealing {0}% of attack.", "적의 머리 위로 낙뢰를 떨어뜨려 공격력의 {0}% 피해를 줍니다."), 7.0, 0.0, 1.5, 103),
    33002: (("三连弹", "Triple Burst", "삼연발"), ("连续发射三轮弹幕，每发造成{0}%攻击力的伤害。", "Fires three bursts of shots; each shot deals {0}% of attack.", "세 번의 연사를 퍼부어 한 발마다 공격력의 {0}% 피해를 줍니다."), 12.0, 0.0, 1.5, 102),
    33003: (("疾风箭", "Gale Arrows", "질풍 화살"), ("从身后射出八支疾风箭，每支造成{0}%攻击力的伤害。", "Shoots eight gale arrows from behind; each deals {0}% of attack.", "뒤에서 질풍 화살 여덟 발을 쏘아 각각 공격력의 {0}% 피해를 줍니다."), 9.0, 0.0, 1.5, 106),
    34001: (("流星雨", "Meteor Shower", "유성우"), ("四颗流星坠落，每颗造成{0}%攻击力的范围伤害。", "Four meteors fall, each dealing {0}% of attack around it.", "유성 네 개가 떨어져 각각 주변에 공격력의 {0}% 피해를 줍니다."), 12.0, 0.0, 1.5, 102),
    34002: (("轰炸", "Bombardment", "폭격"), ("投下四枚炸弹，每枚造成{0}%攻击力的范围伤害。", "Drops four bombs, each dealing {0}% of attack around it.", "폭탄 네 개를 떨어뜨려 각각 주변에 공격력의 {0}% 피해를 줍니다."), 13.0, 0.0, 2.0, 101),
    34003: (("冰霜新星", "Frost Nova", "서리 폭발"), ("冰霜爆发，对屏幕内所有敌人造成{0}%攻击力的伤害。", "A burst of frost deals {0}% of attack to every foe on screen.", "서리가 터져 화면의 모든 적에게 공격력의 {0}% 피해를 줍니다."), 11.0, 0.0, 2.0, 104),
    35001: (("烈焰冲击", "Flame Burst", "화염 폭발"), ("烈焰在敌人身旁爆发，造成{0}%攻击力的范围伤害。", "Flames burst beside a foe, dealing {0}% of attack nearby.", "적 옆에서 화염이 터져 주변에 공격력의 {0}% 피해를 줍니다."), 10.0, 0.0, 2.0, 102),
    35002: (("旋风斩", "Whirlwind", "회오리 베기"), ("挥出旋风，对触及的敌人造成{0}%攻击力的伤害。", "Swings a whirlwind that deals {0}% of attack to every foe it touches.", "회오리를 휘둘러 닿는 적에게 공격력의 {0}% 피해를 줍니다."), 12.0, 0.0, 0.5, 101),
    35003: (("地震", "Earthquake", "지진"), ("引发地震，对战场上所有敌人造成{0}%攻击力的伤害。", "Shakes the earth, dealing {0}% of attack to every foe on the field.", "지진을 일으켜 전장의 모든 적에게 공격력의 {0}% 피해를 줍니다."), 14.0, 0.0, 2.0, 102),
    36001: (("神罚", "Divine Judgement", "신의 심판"), ("七道神罚从天而降，每道造成{0}%攻击力的伤害。", "Seven holy strikes fall from the sky, each dealing {0}% of attack.", "신성한 일격 일곱 번이 내려 각각 공격력의 {0}% 피해를 줍니다."), 14.0, 0.0, 2.0, 102),
    36002: (("黑洞", "Black Hole", "블랙홀"), ("在前方召唤黑洞，对战场上所有敌人造成{0}%攻击力的伤害。", "Opens a black hole ahead that deals {0}% of attack to every foe on the field.", "앞에 블랙홀을 열어 전장의 모든 적에게 공격력의 {0}% 피해를 줍니다."), 15.0, 0.0, 2.0, 105),
    36003: (("末日审判", "Doomsday", "최후의 날"), ("降下末日审判，对战场上所有敌人造成{0}%攻击力的伤害。", "Calls doomsday down on every foe on the field for {0}% of attack.", "최후의 날을 불러 전장의 모든 적에게 공격력의 {0}% 피해를 줍니다."), 16.0, 0.0, 2.0, 102),
    39001: (("星辉连射", "Starlight Volley", "별빛 연사"), ("射出五道星辉，每次命中造成{0}%攻击力的伤害。", "Fires five starlight bolts; each hit deals {0}% of attack.", "별빛 다섯 줄기를 쏘아 명중마다 공격력의 {0}% 피해를 줍니다."), 6.0, 0.0, 1.5, 102),
    39002: (("烈焰领域", "Blazing Field", "화염 영역"), ("在前方点燃烈焰领域，造成{0}%攻击力的伤害。", "Sets a blazing field ahead, dealing {0}% of attack.", "앞에 화염 영역을 펼쳐 공격력의 {0}% 피해를 줍니다."), 7.0, 0.0, 2.0, 102),
    39003: (("风暴之刃", "Storm Blade", "폭풍의 칼날"), ("挥出风暴之刃，对触及的敌人造成{0}%攻击力的伤害。", "Swings a storm blade that deals {0}% of attack to every foe it touches.", "폭풍의 칼날로 닿는 적에게 공격력의 {0}% 피해를 줍니다."), 7.0, 0.0, 0.5, 102),
    39004: (("圣光连射", "Holy Volley", "성광 연사"), ("射出六道圣光，每次命中造成{0}%攻击力的伤害。", "Fires six rays of holy light; each hit deals {0}% of attack.", "성광 여섯 줄기를 쏘아 명중마다 공격력의 {0}% 피해를 줍니다."), 6.0, 0.0, 1.5, 102),
    39005: (("寒冰连射", "Frost Volley", "얼음 연사"), ("射出七枚冰锥，每次命中造成{0}%攻击力的伤害。", "Fires seven icicles; each hit deals {0}% of attack.", "얼음 송곳 일곱 개를 쏘아 명중마다 공격력의 {0}% 피해를 줍니다."), 6.0, 0.0, 1.5, 102),
    39006: (("审判之锤", "Hammer of Judgement", "심판의 망치"), ("挥下审判之锤，造成{0}%攻击力的伤害。", "Brings down the hammer of judgement for {0}% of attack.", "심판의 망치를 내리쳐 공격력의 {0}% 피해를 줍니다."), 8.0, 0.0, 2.0, 102),
}
SKILL_NAME_BASE = 24000  # + index in sorted skill ids
SKILL_DES_BASE = 24500


def skill_ids(exclusive=None):
    ids = sorted(SKILLS)
    if exclusive is None:
        return ids
    return [i for i in ids if (i >= 39000) == exclusive]


def quality_of(item_id):
    r = item_id % 10000
    return r // 1000 if 1000 <= r <= 7999 else 0


# Attributes: id -> (name, calculation type, show type, shown).
# Strengthened ones multiply (0) or add (1) their factors; factor attributes that act as
# multipliers use "additive plus one" (2) so that no bonus means a factor of exactly 1; the
# monster slow (212) compounds its bonuses (0: the product of 1 + each), also 1 with none.
ATTRIBUTES = {
    101: (("生命", "Life", "생명력"), 0, 1),
    102: (("攻击", "Attack", "공격력"), 0, 1),
    103: (("暴击率", "Crit Rate", "치명타 확률"), 1, 2),
    104: (("暴击伤害", "Crit Damage", "치명타 피해"), 1, 2),
    105: (("生命回复", "HP Regen", "생명력 회복"), 0, 1),
    106: (("攻击速度", "Attack Speed", "공격 속도"), 0, 3),
    107: (("连击率", "Double Attack", "연타 확률"), 1, 2),
    108: (("三连击率", "Triple Attack", "삼연타 확률"), 1, 2),
    201: (("金币加成", "Coin Bonus", "골드 보너스"), 2, 2),
    202: (("水晶经验加成", "Crystal EXP Bonus", "수정 경험치 보너스"), 2, 2),
    203: (("伙伴攻击加成", "Partner Attack", "동료 공격력"), 2, 2),
    204: (("伙伴攻速加成", "Partner Attack Speed", "동료 공격 속도"), 2, 2),
    205: (("技能伤害加成", "Skill Damage", "스킬 피해"), 2, 2),
    206: (("移动速度", "Move Speed", "이동 속도"), 2, 2),
    207: (("首领伤害加成", "Boss Damage", "보스 피해"), 2, 2),
    208: (("攻击距离", "Attack Range", "공격 거리"), 2, 2),
    209: (("战斗时间", "Battle Time", "전투 시간"), 2, 2),
    210: (("闪避", "Dodge", "회피"), 2, 2),
    211: (("挂机收益加成", "Idle Reward Bonus", "방치 보상 보너스"), 2, 2),
    212: (("怪物减速", "Monster Slow", "몬스터 감속"), 0, 2),
    213: (("普攻伤害", "Normal Attack Damage", "일반 공격 피해"), 2, 2),
    214: (("技能冷却", "Skill Cooldown", "스킬 재사용 대기시간"), 2, 2),
    219: (("锄头恢复加速", "Hoe Recovery", "괭이 회복 가속"), 1, 2),
    220: (("锄头上限", "Hoe Capacity", "괭이 최대치"), 1, 1),
    221: (("矿石产量", "Ore Yield", "광석 생산량"), 1, 2),
    222: (("研究加速", "Research Speed", "연구 가속"), 1, 2),
}
ATTR_NAME_BASE = 25000  # + attribute id


def strengthened_ids():
    return [a for a in ATTRIBUTES if a < 200]


def factor_ids():
    return [a for a in ATTRIBUTES if a > 200]


GRADE_NAME_BASE = 25900  # + quality
