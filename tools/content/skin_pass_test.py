#!/usr/bin/env python3
"""Tests of the UI skin's rule and of the pass over hand-written templates.
Run: python3 tools/content/skin_pass_test.py"""

import difflib
import io
import json
import sys
import tempfile
import unittest
from contextlib import redirect_stderr, redirect_stdout
from pathlib import Path
from unittest import mock

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(Path(__file__).resolve().parent))

import lib_ui as U  # noqa: E402
import lib_ui_skin as S  # noqa: E402
import skin_pass as P  # noqa: E402

HAND_WRITTEN = """{
 "name": "Hand", "ui": true,
 "children": [
  {"name": "Panel", "transform": {"sizeDelta": [900, 1200]},
   "components": [{"type": "Image", "settings": {"color": "#23324AFF"}}],
   "children": [
    {"name": "OkBtn", "transform": {"sizeDelta": [300, 100]},
     "components": [{"type": "Image", "settings": {"color": "#3FA34DFF"}}, {"type": "UIButton"}]},
    {"name": "CloseBtn", "transform": {"sizeDelta": [100, 100]},
     "components": [{"type": "Image", "settings": {
       "color": "#C0392BFF"
     }}, {"type": "UIButton"}]},
    {"name": "Dim", "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "components": [{"type": "Image", "settings": {"color": "#000000A0"}}]},
    {"name": "Icon", "transform": {"sizeDelta": [120, 120]}, "components": [{"type": "Image"}]},
    {"name": "Frame", "transform": {"sizeDelta": [120, 120]},
     "components": [{"type": "Image", "settings": {"color": "#44536EFF", "sprite": "none", "atlas": "Icon"}}]},
    {"name": "Line", "transform": {"sizeDelta": [400, 6]},
     "components": [{"type": "Image", "settings": {"color": "#DDDDDDFF"}}]},
    {"name": "DialogBg", "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
     "components": [{"type": "Image", "settings": {"color": "#FFF6E0FF"}}]}
   ]}
 ]
}
"""


def images(node, out=None):
    """name -> Image settings of every node."""
    out = {} if out is None else out
    for c in node.get("components", []):
        if c["type"] == "Image":
            out[node["name"]] = c.get("settings", {})
    for child in node.get("children", []):
        images(child, out)
    return out


class RuleTest(unittest.TestCase):
    def test_the_rule_picks_by_buttons_size_and_colour(self):
        cases = [  # name, size, colour, button -> sprite
            ("OkBtn", (300, 100), "#3FA34DFF", True, "btn"),
            ("CloseBtn", (100, 100), "#C0392BFF", True, "close"),
            ("CloseBar", (600, 100), "#C0392BFF", True, "btn"),  # too wide for the round close
            ("RewardTab", (420, 80), "#5A6478FF", True, "tab"),
            ("ToggleSkill", (280, 110), "#5A6478FF", True, "tab"),
            ("Panel", (1000, 1700), "#23324AF0", False, "panel"),
            ("Row", (960, 260), "#2E4A6EFF", False, "row"),
            ("RedPoint", (30, 30), "#E53935FF", False, "dot"),
            ("Hand0", (110, 130), "#FFE0B0FF", False, "hand"),
            ("DialogBg", None, "#FFF6E0FF", False, "bubble"),
            ("Dim", (500, 500), "#000000A0", False, None),  # translucent
            ("Click", (500, 500), "#00000001", True, None),
            ("Item", (180, 180), "#FFFFFFFF", False, None),  # white: the code gives it its sprite
            ("Line", (400, 6), "#DDDDDDFF", False, None),
            ("Badge", (104, 60), "#C8403AFF", False, None),
            ("Ground", None, "#23324AFF", False, None),  # stretched
            ("Odd", (100, 100), "red", False, None),
        ]
        for name, size, colour, button, sprite in cases:
            with self.subTest(name=name):
                self.assertEqual(S.pick(name, size, colour, button), sprite)

    def test_what_the_rule_leaves_flat_takes_a_small_picture_or_is_marked_flat(self):
        flat = {"flatColor": True}
        cases = [  # name, size (None: stretched), settings, button -> the settings it adds
            ("TopBg", None, {"color": "#1B2A44FF"}, False, "header"),
            ("Page", None, {"color": "#22355AFF"}, False, "panel"),
            ("Background", None, {"color": "#2A3B5CFF"}, False, None),  # a slider's track or a screen's ground
            ("Bg", None, {"color": "#000000AA"}, False, flat),  # a dim, though its name takes a picture
            ("Mask", None, {"color": "#00000080"}, False, flat),
            ("Ground", None, {"color": "#23324AFF"}, False, None),  # unknown stretched: left to its maker
            ("CoinBg", (300, 80), {"color": "#0E1830DD"}, False, "bar"),  # a translucent plate
            ("Select", (150, 150), {"color": "#FFE08A80"}, False, flat),
            ("move", (180, 60), {"color": "#FFFFFF66"}, False, flat),
            ("SliderCursor", (180, 8), {"color": "#FFD24AFF"}, False, flat),
            ("ExpProgress", (680, 44), {"color": "#1A2233FF"}, False, "bar"),
            ("Track", (560, 18), {"color": "#1A2233FF"}, False, "bar"),
            ("Mark", (120, 60), {"color": "#1F2B40FF"}, False, "plate"),
            ("RQ", (50, 50), {"color": "#C8403AFF"}, False, "plate"),
            ("Tiny", (16, 16), {"color": "#C8403AFF"}, False, flat),
            ("Discount", (104, 60), {"color": "#C8403AFF"}, False, flat),  # its text runs to its corners
            ("Arrow", (50, 60), {"color": "#FFD23FFF"}, False, "up"),
            ("Pointer", (60, 90), {"color": "#E2463BFF"}, False, "pointer"),
            ("TakeBtn", (220, 100), {}, True, "btn"),  # white: the code tints it
            ("Item", (180, 180), {"color": "#FFFFFFFF"}, False, None),  # the code gives it its sprite
            ("Click", (500, 500), {"color": "#00000001"}, True, None),
            ("Fg", None, {"color": "#5FC36BFF", "type": "Filled", "fillAmount": 0}, False, flat),
            ("Fg", None, {"type": "Filled", "fillAmount": 0}, False, None),
            ("Frame", (120, 120), {"color": "#44536EFF", "sprite": "none"}, False, None),
            ("Select", (150, 150), {"color": "#FFE08A80", "flatColor": True}, False, None),
        ]
        for name, size, settings, button, added in cases:
            with self.subTest(name=name, size=size):
                got = dict(settings)
                changed = S.skin_image(got, name, size, button)
                if isinstance(added, str):
                    added = {"atlas": "UISkin", "sprite": added, "type": "Sliced"}
                self.assertEqual(changed, added is not None)
                self.assertEqual(got, {**settings, **(added or {})})

    def test_every_picture_the_rule_names_is_drawn_in_the_atlas(self):
        import gen_ui_skin as G
        drawn = {name for name, _, _ in G.skin_sprites()}
        named = set(S.STRETCHED.values()) | set(S.NAMED.values()) | set(S.SIGNS.values())
        named |= {"panel", "row", "btn", "close", "tab", "dot", "bar", "plate", "fill"}
        self.assertEqual(named - drawn, set())

    def test_lib_ui_skins_its_nodes_and_keeps_the_colour_as_the_tint(self):
        button = U.button("GoBtn", (0, 0), (300, 100), "#3FA34DFF", "Go")
        self.assertEqual(button["components"][0]["settings"],
                         {"color": "#3FA34DFF", "atlas": "UISkin", "sprite": "btn", "type": "Sliced"})
        panel = U.node("Panel", (0, 0), (1000, 1700), [U.image("#23324AFF")])
        self.assertEqual(panel["components"][0]["settings"]["sprite"], "panel")
        stretched = U.stretch("Ground", [U.image("#23324AFF")])
        self.assertNotIn("sprite", stretched["components"][0]["settings"])

    def test_a_baked_button_is_white_on_its_own_colour_and_an_unknown_colour_stops(self):
        button = U.button("TakeBtn", (0, 0), (180, 80), "#2F7D4FFF", "Take", baked=True)
        self.assertEqual(button["components"][0]["settings"],
                         {"color": U.WHITE, "sprite": "btn_2f7d4f", "atlas": "UISkin", "type": "Sliced"})
        with self.assertRaisesRegex(ValueError, "#123456FF"):
            U.button("TakeBtn", (0, 0), (180, 80), "#123456FF", baked=True)


class PassTest(unittest.TestCase):
    def test_the_pass_skins_by_the_rule_and_keeps_the_rest_of_the_text(self):
        out = P.skin_text(HAND_WRITTEN)
        got = images(json.loads(out))
        self.assertEqual(got["Panel"], {"color": "#23324AFF", "atlas": "UISkin", "sprite": "panel", "type": "Sliced"})
        self.assertEqual(got["OkBtn"]["sprite"], "btn")
        self.assertEqual(got["CloseBtn"]["sprite"], "close")
        self.assertEqual(got["DialogBg"]["sprite"], "bubble")
        self.assertEqual(got["Dim"], {"color": "#000000A0", "flatColor": True})
        self.assertEqual(got["Icon"], {})
        self.assertEqual(got["Frame"]["sprite"], "none")
        self.assertEqual(got["Line"], {"color": "#DDDDDDFF", "flatColor": True})
        # Only the skinned settings' lines change (a setting laid out a member a line gets its new
        # members a line each); the layout of the rest of the file stays.
        diff = list(difflib.ndiff(HAND_WRITTEN.splitlines(), out.splitlines()))
        removed = [line for line in diff if line.startswith("- ")]
        added = [line for line in diff if line.startswith("+ ")]
        self.assertEqual(len(removed), 6)
        self.assertTrue(all('"color"' in line for line in removed))
        self.assertEqual(len(added), 9)
        self.assertTrue(all(any(k in line for k in ('"color"', '"atlas"', '"sprite"', '"type"', '"flatColor"'))
                            for line in added))

    def test_a_template_laid_out_as_the_generators_write_it_comes_out_as_they_would_write_it(self):
        plain = {"name": "Cell", "ui": True, "children": [
            U.node("Dot", (0, 0), (30, 30), [{"type": "Image", "settings": {"color": "#E53935FF", "raycastTarget": False}}]),
            U.node("Row", (0, 0), (600, 120), [{"type": "Image"}]),
            U.node("Bar", (0, 0), (600, 120), [{"type": "Image"}, {"type": "UIButton"}]),
        ]}
        plain["children"][1]["components"][0]["settings"] = {"color": "#2B3A55FF"}
        plain["children"][2]["components"] = [{"type": "Image"}, {"type": "UIButton"}]
        for child in plain["children"]:  # as a generator that builds its dicts by hand writes them
            for c in child["components"]:
                c.get("settings", {}).pop("sprite", None)
                for key in ("atlas", "type"):
                    if c.get("settings", {}).get(key) in ("UISkin", "Sliced"):
                        del c["settings"][key]
        text = json.dumps(plain, indent=1) + "\n"
        skinned = P.skin_text(text)
        self.assertEqual(skinned, json.dumps(json.loads(skinned), indent=1) + "\n")
        self.assertEqual(images(json.loads(skinned))["Dot"]["sprite"], "dot")

    def test_the_pass_is_idempotent(self):
        once = P.skin_text(HAND_WRITTEN)
        self.assertEqual(P.skin_text(once), once)

    def test_a_template_that_is_no_ui_is_left_as_it_is(self):
        text = HAND_WRITTEN.replace('"ui": true', '"ui": false')
        self.assertEqual(P.skin_text(text), text)

    def test_a_broken_template_is_reported_by_name_and_left_as_it_is(self):
        with tempfile.TemporaryDirectory() as folder:
            content = Path(folder)
            (content / "templates").mkdir()
            broken = content / "templates" / "Broken.json"
            broken.write_text('{"name": "Broken", "ui": true, ', encoding="utf-8")
            good = content / "templates" / "Good.json"
            good.write_text(HAND_WRITTEN, encoding="utf-8")
            err, out = io.StringIO(), io.StringIO()
            with mock.patch.object(P, "CONTENT", content), mock.patch.object(P, "TEMPLATES", content / "templates"), \
                    redirect_stderr(err), redirect_stdout(out):
                P.main()
            self.assertIn("templates/Broken.json does not parse", err.getvalue())
            self.assertEqual(broken.read_text(encoding="utf-8"), '{"name": "Broken", "ui": true, ')
            self.assertEqual(good.read_text(encoding="utf-8"), P.skin_text(HAND_WRITTEN))
            self.assertIn("1 template(s) skinned", out.getvalue())


if __name__ == "__main__":
    unittest.main()
