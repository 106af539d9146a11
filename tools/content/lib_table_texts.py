"""Texts of the content-b tables, handed to the language generator through tools/content/table_texts.json.

Each content-b generator owns one id range and rewrites only its range of the file, so the file is
the same whichever order the generators run in. Traditional Chinese is converted from the
simplified text through lib_traditional (a character it does not know stops the generator); the
Korean text comes from lib_korean_texts, and a text without one keeps the English there, which the
content validator reports.
"""

import json
from pathlib import Path

from lib_korean_texts import KOREAN
from lib_tables import ContentError, write_json
from lib_traditional import to_traditional

TEXTS_FILE = Path(__file__).resolve().parent / "table_texts.json"

RANGES = {
    "battle": (60000, 61999),
    "liveops": (62000, 65999),
    "mining_guide": (66000, 69999),
}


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
            merged[text_id] = {"CN": cn, "TW": to_traditional(cn, f"text {text_id}"), "EN": en,
                               "KR": KOREAN.get(text_id, en)}
        write_json(TEXTS_FILE, {str(k): merged[k] for k in sorted(merged)})
