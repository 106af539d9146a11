#!/usr/bin/env python3
"""Tests of the caption pass and lib_ui's caption texts. Run: python3 tools/content/gen_captions_test.py"""

import json
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))

import gen_captions as G  # noqa: E402
import lib_caption_texts as C  # noqa: E402
import lib_ui as U  # noqa: E402

HAND_LAID = """{
 "name": "FailPanel",
 "children": [
  {"name": "Title", "components": [{"type": "MyText", "settings": {"text": "Defeated", "fontSize": 64}}]},
  {"name": "Level", "components": [{"type": "MyText", "settings": {"text": "LV.1", "fontSize": 40}}]},
  {"name": "Count", "components": [{"type": "MyText", "settings": {"text": "x11  500", "fontSize": 40}}]},
  {"name": "Tip", "components": [{"type": "MyText", "settings": {"text": "", "m_LanguageId": 11081}}]}
 ]
}
"""


def convert(text):
    root = json.loads(text)
    count = G.convert(root, "test")
    return count, root, G.rewrite_in_place(text, root)


class CaptionPassTest(unittest.TestCase):
    def test_a_caption_takes_its_id_and_the_default_language_in_place(self):
        count, root, edited = convert(HAND_LAID)
        self.assertEqual(count, 2)
        title, level, count_text, tip = (c["components"][0]["settings"] for c in root["children"])
        self.assertEqual(title["m_LanguageId"], C.LITERALS["Defeated"])
        self.assertEqual(title["text"], "戰鬥失敗")
        self.assertEqual((level["text"], level.get("m_LanguageId", 0)), ("", 0))
        self.assertEqual(count_text, {"text": "x11  500", "fontSize": 40})
        self.assertEqual(tip, {"text": "", "m_LanguageId": 11081})
        # One object a line as before: only the two texts' lines change.
        changed = [a for a, b in zip(HAND_LAID.splitlines(), edited.splitlines()) if a != b]
        self.assertEqual(len(changed), 2)
        self.assertEqual(len(edited.splitlines()), len(HAND_LAID.splitlines()))

    def test_a_second_pass_changes_nothing(self):
        _, _, edited = convert(HAND_LAID)
        count, _, again = convert(edited)
        self.assertEqual(count, 0)
        self.assertEqual(again, edited)


class CaptionTextTest(unittest.TestCase):
    def test_the_text_helper_gives_a_caption_its_id(self):
        for literal, shown, text_id in (("Retry", "重試", 12031), ("Settings", "設定", 12041),
                                        ("Lv 1", "", 0), ("3/3", "3/3", 0)):
            with self.subTest(literal=literal):
                settings = U.text(literal)["settings"]
                self.assertEqual(settings["text"], shown)
                self.assertEqual(settings.get("m_LanguageId", 0), text_id)

    def test_every_caption_has_four_languages_in_their_scripts(self):
        for text_id in C.CAPTIONS:
            cn, _tw, en, kr = C.texts_of(text_id)
            with self.subTest(text_id=text_id):
                self.assertTrue(cn and en and kr)
                self.assertIn(text_id, C.CAPTION_IDS)
                if cn != en:
                    self.assertTrue(any("\uac00" <= ch <= "\ud7af" for ch in kr), kr)


if __name__ == "__main__":
    unittest.main()
