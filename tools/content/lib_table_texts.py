"""Texts of the content-b tables, handed to the language generator through tools/content/table_texts.json.

Each content-b generator owns one id range and rewrites only its range of the file, so the file is
the same whichever order the generators run in. Traditional Chinese is converted from the
simplified text with a small character map; Korean falls back to the English text.
"""

import json
from pathlib import Path

from lib_tables import ContentError, write_json

TEXTS_FILE = Path(__file__).resolve().parent / "table_texts.json"

RANGES = {
    "battle": (60000, 61999),
    "liveops": (62000, 65999),
    "mining_guide": (66000, 69999),
}

# Simplified -> traditional for the characters these texts use.
_TRADITIONAL = str.maketrans({
    "钻": "鑽", "币": "幣", "礼": "禮", "包": "包", "宝": "寶", "箱": "箱", "级": "級", "关": "關",
    "难": "難", "梦": "夢", "狱": "獄", "炼": "煉", "遗": "遺", "迹": "跡", "特": "特", "质": "質",
    "试": "試", "炼": "煉", "场": "場", "签": "簽", "到": "到", "天": "天", "务": "務", "击": "擊",
    "杀": "殺", "怪": "怪", "物": "物", "通": "通", "过": "過", "强": "強", "化": "化", "抽": "抽",
    "装": "裝", "备": "備", "伙": "夥", "伴": "伴", "技": "技", "能": "能", "观": "觀", "看": "看",
    "广": "廣", "告": "告", "领": "領", "取": "取", "奖": "獎", "励": "勵", "挂": "掛", "机": "機",
    "额": "額", "外": "外", "飞": "飛", "行": "行", "转": "轉", "盘": "盤", "月": "月", "卡": "卡",
    "首": "首", "充": "充", "值": "值", "每": "每", "日": "日", "周": "週", "限": "限", "时": "時",
    "超": "超", "值": "值", "免": "免", "费": "費", "点": "點", "击": "擊", "这": "這", "里": "裡",
    "开": "開", "始": "始", "战": "戰", "斗": "鬥", "挑": "挑", "战": "戰", "首": "首", "领": "領",
    "头": "頭", "目": "目", "升": "升", "攻": "攻", "击": "擊", "生": "生", "命": "命", "恢": "恢",
    "复": "復", "暴": "暴", "伤": "傷", "害": "害", "速": "速", "度": "度", "连": "連", "击": "擊",
    "矿": "礦", "镐": "鎬", "钻": "鑽", "头": "頭", "炸": "炸", "弹": "彈", "石": "石", "块": "塊",
    "土": "土", "宝": "寶", "藏": "藏", "术": "術", "研": "研", "究": "究", "图": "圖", "鉴": "鑑",
    "祝": "祝", "福": "福", "遗": "遺", "物": "物", "天": "天", "赋": "賦", "选": "選", "择": "擇",
    "后": "後", "继": "繼", "续": "續", "关": "關", "闭": "閉", "返": "返", "回": "回", "进": "進",
    "入": "入", "层": "層", "门": "門", "票": "票", "钥": "鑰", "匙": "匙", "双": "雙", "倍": "倍",
    "赠": "贈", "送": "送", "额": "額", "购": "購", "买": "買", "礼": "禮", "赛": "賽", "季": "季",
    "经": "經", "验": "驗", "任": "任", "务": "務", "荣": "榮", "誉": "譽", "记": "記", "录": "錄",
    "书": "書", "魔": "魔", "法": "法", "页": "頁", "尝": "嘗", "试": "試", "让": "讓", "变": "變",
    "为": "為", "们": "們", "个": "個", "来": "來", "对": "對", "现": "現", "发": "發", "给": "給",
    "还": "還", "没": "沒", "会": "會", "时": "時", "间": "間", "线": "線", "离": "離", "线": "線",
    "钟": "鐘", "长": "長", "满": "滿", "当": "當", "前": "前", "总": "總", "计": "計", "积": "積",
    "累": "累", "签": "簽", "称": "稱", "号": "號", "旧": "舊", "宫": "宮", "殿": "殿", "园": "園",
    "森": "森", "林": "林", "沙": "沙", "漠": "漠", "雪": "雪", "原": "原", "熔": "熔", "岩": "岩",
    "洞": "洞", "窟": "窟", "荒": "荒", "野": "野", "龙": "龍", "骷": "骷", "髅": "髏", "兽": "獸",
    "灵": "靈", "鬼": "鬼", "蛛": "蛛", "蝙": "蝙", "蝠": "蝠", "哥": "哥", "布": "布", "兰": "蘭",
    "狼": "狼", "熊": "熊", "蛇": "蛇", "蝎": "蠍", "巨": "巨", "人": "人", "王": "王", "骑": "騎",
    "士": "士", "巫": "巫", "师": "師", "幽": "幽", "魂": "魂", "石": "石", "像": "像", "元": "元",
    "素": "素", "冰": "冰", "火": "火", "雷": "雷", "暗": "暗", "影": "影", "史": "史", "莱": "萊",
    "姆": "姆", "树": "樹", "精": "精", "尸": "屍", "泥": "泥", "沼": "沼", "泽": "澤",
})


def to_traditional(text):
    return text.translate(_TRADITIONAL)


class Texts:
    """Text ids of one generator, each with its Chinese and English text."""

    def __init__(self, part):
        if part not in RANGES:
            raise ContentError(f"unknown text part {part}")
        self.part = part
        self.low, self.high = RANGES[part]
        self.entries = {}

    def add(self, text_id, cn, en):
        if not self.low <= text_id <= self.high:
            raise ContentError(f"text id {text_id} lies outside the {self.part} range {self.low}-{self.high}")
        if text_id in self.entries and self.entries[text_id] != (cn, en):
            raise ContentError(f"text id {text_id} given two different texts")
        self.entries[text_id] = (cn, en)
        return text_id

    def write(self):
        merged = {}
        if TEXTS_FILE.exists():
            for key, value in json.loads(TEXTS_FILE.read_text(encoding="utf-8")).items():
                if not self.low <= int(key) <= self.high:
                    merged[int(key)] = value
        for text_id, (cn, en) in self.entries.items():
            merged[text_id] = {"CN": cn, "TW": to_traditional(cn), "EN": en, "KR": en}
        write_json(TEXTS_FILE, {str(k): merged[k] for k in sorted(merged)})
