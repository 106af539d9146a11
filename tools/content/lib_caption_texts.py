"""The fixed captions of the view templates (titles, button labels, tabs), keyed by text id.

Each caption is written in simplified Chinese, English and Korean; the traditional Chinese text
is converted from the simplified one (lib_traditional). A template shows a caption through its
text id (MyText's m_LanguageId), so it follows the player's language; the literal text a
template held before lives on only as a key of LITERALS, for lib_ui's text helpers and the
caption pass (gen_captions.py) to turn it into its id.

PLACEHOLDERS are literal texts that only stood in for a value the code writes (levels); they
become empty, so no other language shows before the code fills them.
"""

from lib_traditional import to_traditional

CAPTION_IDS = range(12000, 12400)

# id: (literal texts of the templates, cn, en, kr) or (literals, cn, tw, en, kr)
CAPTIONS = {
    12001: (["OK"], "确定", "OK", "확인"),
    12002: (["Watch an ad"], "观看广告", "Watch an ad", "광고 시청"),
    12003: (["Watch"], "观看", "Watch", "시청"),
    12004: (["Blessings"], "祝福", "Blessings", "축복"),
    12005: (["AD"], "广告", "AD", "광고"),
    12006: (["Go"], "前往", "Go", "이동"),
    12007: (["Rewards"], "奖励", "Rewards", "보상"),
    12008: (["Daily tasks"], "每日任务", "Daily tasks", "일일 임무"),
    12009: (["UP"], "强化", "UP", "강화"),
    12010: (["EQUIP"], "装备", "EQUIP", "장착"),
    12011: (["Strengthen all"], "一键强化", "Strengthen all", "일괄 강화"),
    12012: (["Draw"], "抽取", "Draw", "뽑기"),
    12013: (["Extra idle reward"], "额外挂机奖励", "Extra idle reward", "추가 방치 보상"),
    12014: (["Defeated"], "战斗失败", "Defeated", "패배"),
    12015: (["Grow"], "去变强", "Grow", "성장"),
    12016: (["First purchase"], "首充", "First purchase", "첫 구매"),
    12017: (["Buy"], "购买", "Buy", "구매"),
    12018: (["Heroes"], "英雄", "Heroes", "영웅"),
    12019: (["Locked"], "未解锁", "Locked", "잠김"),
    12020: (["ON"], "出战", "ON", "출전"),
    12021: (["IN BATTLE"], "出战中", "IN BATTLE", "출전 중"),
    12022: (["GET"], "获取", "GET", "획득"),
    12023: (["Equip"], "装备", "Equip", "장비"),
    12024: (["Skill"], "技能", "Skill", "스킬"),
    12025: (["Partner"], "伙伴", "Partner", "동료"),
    12026: (["Has"], "已有", "Has", "보유"),
    12027: (["No"], "未有", "No", "미보유"),
    12028: (["Up"], "升级", "Up", "강화"),
    12029: (["Language"], "语言", "Language", "언어"),
    12030: (["IDLE BATTLE"], "放置战斗", "IDLE BATTLE", "방치 배틀"),
    12031: (["Retry"], "重试", "Retry", "재시도"),
    12032: (["Lucky wheel"], "幸运转盘", "Lucky wheel", "행운의 룰렛"),
    12033: (["Spin"], "转动", "Spin", "돌리기"),
    12034: (["Free spin"], "免费转动", "Free spin", "무료 돌리기"),
    12035: (["Magic book"], "魔法书", "Magic book", "마법서"),
    12036: (["Close"], "关闭", "Close", "닫기"),
    12037: (["Take all"], "全部领取", "Take all", "모두 받기"),
    12038: (["Take"], "领取", "Take", "받기"),
    12039: (["Done"], "已领取", "Done", "완료"),
    # Taiwan writes "settings" 設定, not the character-by-character 設置.
    12040: (["Set"], "设置", "設定", "Set", "설정"),
    12041: (["Settings"], "设置", "設定", "Settings", "설정"),
    12042: (["Mail"], "邮件", "Mail", "우편"),
    12043: (["挂机"], "挂机", "Idle", "방치"),
    12044: (["转盘"], "转盘", "Wheel", "룰렛"),
    12045: (["图鉴"], "图鉴", "Book", "도감"),
    12046: (["通行证"], "通行证", "Pass", "패스"),
    12047: (["月卡"], "月卡", "Monthly", "월정액"),
    12048: (["金币"], "金币", "Coins", "골드"),
    12049: (["钻石"], "钻石", "Gems", "보석"),
    12050: (["BOSS"], "首领", "BOSS", "보스"),
    12051: (["日常"], "日常", "Daily", "일일"),
    12052: (["签到"], "签到", "Sign in", "출석"),
    12053: (["魔法书"], "魔法书", "Magic", "마법서"),
    12054: (["Hero"], "英雄", "Hero", "영웅"),
    12055: (["Style"], "外观", "Style", "외형"),
    12056: (["寻找"], "寻找", "Find", "찾기"),
    12057: (["重置"], "重置", "Reset", "초기화"),
    12058: (["升级"], "升级", "Level up", "레벨업"),
    12059: (["洗练"], "洗练", "Reroll", "재련"),
    12060: (["套装"], "套装", "Sets", "세트"),
    12061: (["Skills"], "技能", "Skills", "스킬"),
    12062: (["Relics"], "遗物", "Relics", "유물"),
    12063: (["Talents"], "天赋", "Talents", "재능"),
    12064: (["Traits"], "特性", "Traits", "특성"),
    12065: (["RUN"], "撤退", "RUN", "후퇴"),
    12066: (["Mining"], "挖矿", "Mining", "채굴"),
    12067: (["Research"], "研究", "Research", "연구"),
    12068: (["Free"], "免费", "Free", "무료"),
    12069: (["Draws"], "抽取", "Draws", "뽑기"),
    12070: (["Packs"], "礼包", "Packs", "패키지"),
    12071: (["Daily"], "每日", "Daily", "일일"),
    12072: (["Gems"], "钻石", "Gems", "보석"),
    12073: (["1st"], "首充", "1st", "첫 구매"),
    12074: (["Trials"], "试炼", "Trials", "시련"),
    12075: (["Learn"], "学习", "Learn", "학습"),
    12076: (["Shop"], "商店", "Shop", "상점"),
    12077: (["LV UP"], "升级", "LV UP", "레벨업"),
    12078: (["AUTO"], "自动", "AUTO", "자동"),
    12079: (["MAX"], "最大", "MAX", "최대"),
    12080: (["Taken"], "已领取", "Taken", "수령 완료"),
    12081: (["Battle pass"], "通行证", "Battle pass", "배틀 패스"),
    12082: (["Box"], "宝箱", "Box", "상자"),
    12083: (["Tasks"], "任务", "Tasks", "임무"),
    12084: (["Pass"], "通行证", "Pass", "패스"),
    12085: (["Buy the pass track"], "购买高级通行证", "Buy the pass track", "프리미엄 패스 구매"),
    12086: (["VIP"], "高级", "VIP", "프리미엄"),
    12087: (["Idle rewards"], "挂机奖励", "Idle rewards", "방치 보상"),
    12088: (["Extra"], "额外", "Extra", "추가"),
    12089: (["Collect"], "领取", "Collect", "수령"),
    12090: (["Special offer"], "特惠礼包", "Special offer", "특별 할인"),
    12091: (["Max"], "最大", "Max", "최대"),
    12092: (["Finish"], "完成", "Finish", "완료"),
    12093: (["Draw results"], "抽取结果", "Draw results", "뽑기 결과"),
    12094: (["Music"], "音乐", "Music", "음악"),
    12095: (["Sound"], "音效", "Sound", "효과음"),
    12096: (["Service"], "客服", "Service", "고객센터"),
    12097: (["Draw chances"], "抽取概率", "Draw chances", "뽑기 확률"),
    12098: (["Sign in"], "签到", "Sign in", "출석 체크"),
    12099: (["REMOVE"], "卸下", "REMOVE", "해제"),
    # The language panel names each language in its own script, whatever the current language.
    12100: (["简体中文"], "简体中文", "简体中文", "简体中文", "简体中文"),
    12101: (["繁體中文"], "繁體中文", "繁體中文", "繁體中文", "繁體中文"),
    12102: (["English"], "English", "English", "English", "English"),
    12103: (["한국어"], "한국어", "한국어", "한국어", "한국어"),
    12104: (["Claim"], "领取", "Claim", "받기"),
    12105: (["Your hero has fallen.\nGrow stronger: upgrade your gear, skills and partners, then fight again."],
            "你的英雄倒下了。\n变得更强：升级装备、技能和伙伴，然后再战。",
            "Your hero has fallen.\nGrow stronger: upgrade your gear, skills and partners, then fight again.",
            "영웅이 쓰러졌습니다.\n장비, 스킬, 동료를 강화하고 다시 도전하세요."),
    12108: (["Next"], "下一步", "下一步", "Next", "다음"),
    12109: (["Guide"], "引导", "引導", "Guide", "가이드"),
    12106: (["Victory"], "胜利", "Victory", "승리"),
}

# The numbered captions: the magic book's day tabs and the draw-chance grades.
for _day in range(1, 8):
    CAPTIONS[12110 + _day] = ([f"Day {_day}"], f"第{_day}天", f"Day {_day}", f"{_day}일차")
for _grade in range(1, 7):
    CAPTIONS[12120 + _grade] = ([f"Quality {_grade}"], f"品质{_grade}", f"Quality {_grade}", f"품질 {_grade}")

PLACEHOLDERS = {"LV1", "LV0", "Lv0", "Lv 1", "LV.1", "Lv1"}


def _literals():
    out = {}
    for text_id, entry in CAPTIONS.items():
        if text_id not in CAPTION_IDS:
            raise ValueError(f"caption {text_id} lies outside {CAPTION_IDS.start}-{CAPTION_IDS.stop - 1}")
        for literal in entry[0]:
            if literal in out or literal in PLACEHOLDERS:
                raise ValueError(f"caption literal {literal!r} is given twice")
            out[literal] = text_id
    return out


# Literal text -> text id.
LITERALS = _literals()


def texts_of(text_id):
    """(cn, tw or None, en, kr) of a caption; tw None: converted from cn."""
    entry = CAPTIONS[text_id]
    if len(entry) == 5:
        _, cn, tw, en, kr = entry
        return cn, tw, en, kr
    _, cn, en, kr = entry
    return cn, None, en, kr


def shown_text(text_id):
    """The text a template holds for a caption: the default language's (traditional Chinese)."""
    cn, tw, _en, _kr = texts_of(text_id)
    return tw if tw is not None else to_traditional(cn, f"caption {text_id}")


def caption_settings(value):
    """(text, text id) a template text component takes for its literal text: a caption's id and
    its shown text, an empty text for a placeholder, or the value itself (id 0)."""
    if value in LITERALS:
        return shown_text(LITERALS[value]), LITERALS[value]
    if value in PLACEHOLDERS:
        return "", 0
    return value, 0
