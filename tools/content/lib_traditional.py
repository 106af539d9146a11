"""Simplified to traditional Chinese for the characters our texts use.

`CONVERT` maps every simplified character of our texts that is written differently in
traditional Chinese; `SAME` lists the characters written alike in both. A character in neither
list stops the generator, so a new text cannot carry an unchecked character into the TW column.
"""

from lib_tables import ContentError

CONVERT = {
    "会": "會",    "与": "與", "个": "個", "为": "為", "书": "書", "买": "買", "于": "於", "亚": "亞", "产": "產", "从": "從", "优": "優",
    "伙": "夥", "传": "傳", "伤": "傷", "余": "餘", "关": "關", "兽": "獸", "内": "內", "冲": "衝", "准": "準", "减": "減",
    "凤": "鳳", "凯": "凱", "击": "擊", "剑": "劍", "务": "務", "动": "動", "励": "勵", "却": "卻", "发": "發", "只": "隻",
    "后": "後", "启": "啟", "唤": "喚", "围": "圍", "圣": "聖", "场": "場", "块": "塊", "坠": "墜", "备": "備", "复": "復",
    "头": "頭", "奖": "獎", "奥": "奧", "宝": "寶", "审": "審", "对": "對", "寻": "尋", "层": "層", "属": "屬", "币": "幣",
    "师": "師", "并": "並", "广": "廣", "开": "開", "弹": "彈", "强": "強", "当": "當", "录": "錄", "戏": "戲", "战": "戰",
    "扑": "撲", "护": "護", "拥": "擁", "挂": "掛", "挥": "揮", "换": "換", "据": "據", "敌": "敵", "数": "數", "斗": "鬥",
    "斩": "斬", "时": "時", "暂": "暫", "机": "機", "权": "權", "栏": "欄", "树": "樹", "没": "沒", "游": "遊", "满": "滿",
    "灵": "靈", "点": "點", "独": "獨", "狮": "獅", "猫": "貓", "环": "環", "电": "電", "矿": "礦", "礼": "禮", "离": "離",
    "积": "積", "签": "簽", "级": "級", "线": "線", "组": "組", "经": "經", "绕": "繞", "继": "繼", "续": "續", "罚": "罰",
    "范": "範", "莱": "萊", "获": "獲", "装": "裝", "观": "觀", "触": "觸", "计": "計", "记": "記", "试": "試", "诗": "詩",
    "话": "話", "该": "該", "语": "語", "说": "說", "请": "請", "财": "財", "败": "敗", "货": "貨", "购": "購", "贵": "貴",
    "资": "資", "赋": "賦", "赛": "賽", "跃": "躍", "轮": "輪", "轰": "轟", "载": "載", "辉": "輝", "达": "達", "过": "過",
    "进": "進", "远": "遠", "连": "連", "遗": "遺", "释": "釋", "钟": "鐘", "钥": "鑰", "钻": "鑽", "锁": "鎖", "锄": "鋤",
    "锤": "錘", "锥": "錐", "键": "鍵", "长": "長", "闪": "閃", "间": "間", "阵": "陣", "险": "險", "随": "隨", "顶": "頂",
    "领": "領", "颗": "顆", "风": "風", "飞": "飛", "验": "驗", "髅": "髏", "鹫": "鷲", "鹰": "鷹", "龙": "龍", "龟": "龜",
}

SAME = set(
    "快更示一丁七三上下不世中主久之九也了五亡人今令以件任伴作使供值像元充光免兔入八六具再冒冠冰冷凰出刃分切列初判到刷前剩副劈力功加"
    "包化匙升半卡即卸及取古召可史合同向否告周命和品售器四回土在地坦域大天套妖姆始守完定害寒射尊小少尚尾屏展岩巨已幕度引影待得"
    "循性怪恢恩意成或所打找技把投抽拉持挑挖掘接提支收攻放效敬整新方旁旋日星是普景晶暗暴最月有期未末本杖杯板枚果概次正步武每水"
    "永沙法泥泰洞活流海消深源漏火灰炸烈焰熊熔燃爆物特狐狼率王珍琳生用甲界疾登的皮益直相看短石研祝神福秀秒秘移稍究空穿第等箭箱"
    "精系素累罄置群而耗肩能自至良色艾英莉菇落蘑蜂行裂要角解言足距跳身近通速造道避都重野量金防附降限雀雄集雨雷需震霜面首骷高鬼"
    "魔麻黑"
)

# Words whose traditional form differs from the character-by-character one.
PHRASES = {"每周": "每週", "屏幕": "螢幕", "周围": "周圍"}


def _is_han(ch):
    return "\u4e00" <= ch <= "\u9fff" or "\u3400" <= ch <= "\u4dbf"


def unknown_chars(text):
    return sorted({ch for ch in text if _is_han(ch) and ch not in CONVERT and ch not in SAME})


def to_traditional(text, where=""):
    missing = unknown_chars(text)
    if missing:
        raise ContentError(f"{where}: characters without a traditional form on record: "
                           f"{''.join(missing)}")
    for simplified, traditional in PHRASES.items():
        text = text.replace(simplified, traditional)
    return "".join(CONVERT.get(ch, ch) for ch in text)
