#!/usr/bin/env python3
"""Tests of the drawn figures and their skeletons. Run: python3 tools/content/lib_figures_test.py"""

import copy
import struct
import sys
import unittest
from pathlib import Path

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))

import lib_figures as F  # noqa: E402
import lib_sounds_skeletons as M  # noqa: E402
from lib_png import Picture  # noqa: E402


def png_size(data):
    return struct.unpack(">II", data[16:24])


def look(kind="monster", boss=False, variant=0, weapon="club"):
    return {"scale": 1.6 if boss else 1.0, "boss": boss, "glow": (120, 255, 240), "cape": (120, 20, 40),
            "metal": (200, 200, 210), "wood": (140, 90, 50), "variant": variant, "kind": kind, "main": (90, 160, 80),
            "trim": (50, 90, 40), "skin": (240, 200, 160), "hair": (90, 60, 30), "legs": (70, 64, 80),
            "boots": (110, 70, 40), "hand": (240, 200, 160), "weapon": weapon}


def value_at(keys, field, time):
    """The stepped value of an attachment timeline at a time."""
    value = None
    for key in keys:
        if key["time"] <= time:
            value = key[field]
    return value


class BannerTest(unittest.TestCase):
    def setUp(self):
        self.data, self.parts = F.boss_banner("Skeleton/UI/BossBanner", "Figures/UI/BossBanner")
        self.anims = {a["name"]: a for a in self.data["animations"]}

    def test_the_end_leaves_every_slot_empty(self):
        end = self.anims["03end"]
        timelines = {t["slot"]: t for t in end["slots"]}
        for slot in self.data["slots"]:
            with self.subTest(slot=slot["name"]):
                self.assertIsNone(value_at(timelines[slot["name"]]["attachment"], "name", end["duration"]))

    def test_the_start_shows_the_banner_again(self):
        start = {t["slot"]: t for t in self.anims["01start"]["slots"]}
        for slot in self.data["slots"]:
            with self.subTest(slot=slot["name"]):
                self.assertEqual(value_at(start[slot["name"]]["attachment"], "name", 0), slot["attachment"])

    def test_the_hud_waits_as_long_as_before(self):
        # the countdown starts once "01start" and "02stand" have played (0.6 s and 1 s)
        self.assertEqual((self.anims["01start"]["duration"], self.anims["02stand"]["duration"],
                          self.anims["03end"]["duration"]), (0.6, 1.0, 0.6))
        times = [k["time"] for t in self.anims["03end"]["slots"] for k in t.get("attachment", [])]
        self.assertLessEqual(max(times), 0.6)

    def test_ui_skeletons_keep_their_events(self):
        made = [self.data, F.quality_glow("g", "g", (1, 2, 3))[0], F.mine_tool("m", "m", "hoe")[0],
                F.mine_tool("b", "b", "blast")[0], F.power_flash("p", "p")[0], F.gift_box("x", "x", (1, 2, 3), 0)[0]]
        for data in made:
            for anim in data["animations"]:
                with self.subTest(skeleton=data["name"], animation=anim["name"]):
                    expected = [{"name": "Show", "time": 0.0}] if anim["name"] in F.SHOW_AT_START else []
                    self.assertEqual(anim.get("events", []), expected)

    def test_it_has_the_names_the_hud_plays_and_no_fault(self):
        self.assertLessEqual({"01start", "02stand", "03end"}, set(self.anims))
        self.assertEqual(M.skeleton_problems(self.data), [])


class FigureTest(unittest.TestCase):
    def test_every_animation_rests_every_channel_another_one_moves(self):
        # a pose left by "die" (faded, fallen) must not stay on a figure that plays "stand" next
        for boss in (False, True):
            data, _ = F.figure("Skeleton/Monster/1", "Figures/Monster/1", look(boss=boss))
            channels = [({t["bone"] for t in a.get("bones", [])}, {t["slot"] for t in a.get("slots", [])})
                        for a in data["animations"]]
            with self.subTest(boss=boss):
                self.assertTrue(channels[0][1], "the figure's slots are keyed")
                for bones, slots in channels:
                    self.assertEqual((bones, slots), channels[0])

    def test_events_and_names_the_battle_binds_are_kept(self):
        data, _ = F.figure("Skeleton/Hero/1", "Figures/Hero/1", look(kind="hero", weapon="sword"))
        anims = {a["name"]: a for a in data["animations"]}
        self.assertLessEqual({"Idle", "stand", "attack", "move", "die", "by_attack", "Effect", "appear"}, set(anims))
        self.assertEqual([(e["name"], e["time"]) for e in anims["attack"]["events"]],
                         [("Audio_1010000_Event", 0.05), ("Logic", 0.2), ("Fly", 0.25), ("hit", 0.3)])
        bones = {b["name"] for b in data["bones"]}
        self.assertLessEqual({"root", "body", "head", "TopAnchor", "BloodAnchor", "Fly", "damageBone"}, bones)
        self.assertEqual(M.skeleton_problems(data), [])

    def test_a_boss_has_parts_its_monster_has_not(self):
        plain = {name for name, _ in F.figure("a", "a", look())[1]}
        boss = {name for name, _ in F.figure("b", "b", look(boss=True))[1]}
        self.assertLess(plain, boss)

    def test_the_ui_hero_is_centred_on_its_origin(self):
        data, _ = F.figure("u", "u", look(kind="hero", weapon="bow"), ui=True)
        root = data["bones"][0]
        self.assertAlmostEqual(root["y"] + data["height"] / 2, 0.0, places=2)


class SheetTest(unittest.TestCase):
    def test_packed_parts_do_not_overlap_and_fit_the_sheet(self):
        parts = []
        for i, (w, h) in enumerate([(30, 70), (64, 20), (12, 12), (200, 40), (90, 90), (33, 5)]):
            p = Picture(w, h)
            p.rect(0, 0, w - 1, h - 1, (10 * i, 20, 30))
            parts.append((f"p{i}", p))
        sheet, rects = F.pack(parts)
        width, height = png_size(sheet)
        boxes = list(rects.values())
        for i, (x, y, w, h) in enumerate(boxes):
            self.assertTrue(0 <= x and x + w <= width and 0 <= y and y + h <= height, rects)
            # the same rectangle whether its y is measured from the top or from the bottom
            self.assertEqual(y, height - y - h, rects)
            for (x2, y2, w2, h2) in boxes[i + 1:]:
                self.assertFalse(x < x2 + w2 and x2 < x + w and y < y2 + h2 and y2 < y + h, rects)

    def test_the_same_figure_gives_the_same_bytes(self):
        one = F.pack(F.figure("a", "a", look(boss=True))[1])
        two = F.pack(F.figure("a", "a", look(boss=True))[1])
        self.assertEqual(one, two)


class ProblemsTest(unittest.TestCase):
    def test_faulty_new_fields_are_reported(self):
        data, _ = F.quality_glow("g", "g", (200, 100, 50))
        cases = [
            (lambda d: d["slots"][0].__setitem__("color", "red"), "is not #RRGGBBAA"),
            (lambda d: d["animations"][0].setdefault("slots", []).append({"slot": "nope"}), "no slot nope"),
            (lambda d: d["animations"][0].setdefault("slots", []).append(
                {"slot": "glow", "attachment": [{"time": 0, "name": "gone"}]}), "attachment gone"),
            (lambda d: d["animations"][0].setdefault("bones", []).append(
                {"bone": "body", "keys": [], "rotate": [{"time": 0.5, "angle": 1}, {"time": 0.1, "angle": 2}]}),
             "out of order"),
        ]
        for change, message in cases:
            broken = copy.deepcopy(data)
            change(broken)
            with self.subTest(message=message):
                self.assertTrue(any(message in p for p in M.skeleton_problems(broken)), M.skeleton_problems(broken))


class StripTest(unittest.TestCase):
    def test_the_hills_meet_where_the_strip_wraps(self):
        strip = F.scene_strip("hills", ((70, 120, 190), (70, 130, 90), (150, 120, 80)), 256, 60, 3)

        def top(x):
            return next(y for y in range(strip.height) if strip.pixels[(y * strip.width + x) * 4 + 3])
        self.assertLessEqual(abs(top(0) - top(strip.width - 1)), 2)


if __name__ == "__main__":
    unittest.main()
