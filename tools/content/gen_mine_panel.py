#!/usr/bin/env python3
"""The mining screen's view template (content/templates/MinePanel.json): the 21 x 6 board with its
cell template, the tool buttons and their drag images, the animation skeletons and debris pools,
the wheels, the counters and ad buttons, the header, the fly-up pools and the gain tips.

Layout in reference pixels, origin at the screen's centre. The board shows rows 0 to 6 in the
middle band, through a still window ("Panel/Board", a rectangle mask) that clips the board as it
scrolls: rows 7 to 20 wait below it, neither drawn nor tapped, and rows passing the top during a
scroll go out of sight. The tool buttons and the header lie outside the window.

The screen's own pictures (cell marks, frames, the life bar, the wheels) are the Mine atlas
(content/atlases/Mine.json), painted here.
Run: python3 tools/content/gen_mine_panel.py   (then tools/content/gen_catalog.py)
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import math

import lib_ui as U
from lib_png import Picture
from lib_tables import CONTENT, dumps_rows, run, write_bytes, write_json, write_text

STEP = 141                    # between two cells, as the screen places them
CELL = 135
BOARD = (6 * STEP, 7 * STEP)  # the visible window; also the drop area
BAND = (1920 - BOARD[1]) // 2
# The animation skeletons by object name: the hoe's swing, the drill, the bomb and its blast, the
# debris of dirt and of stone.
SKELETONS = {"wkxiaoren": "Skeleton/UI/Mine/Hoe", "zuantou": "Skeleton/UI/Mine/Drill", "zhayao01": "Skeleton/UI/Mine/Bomb",
             "zhayao02": "Skeleton/UI/Mine/Blast", "Dirt": "Skeleton/UI/Mine/Dirt", "Stone": "Skeleton/UI/Mine/Stone"}
# Icon-atlas sprites of the pieces of the three special blocks (2, 3 and 6 wide, two high), by
# piece number: together the pieces show the whole block.
SPECIALS = {name: [f"{name}_{i}" for i in range(count)]
            for name, count in (("specialOne", 4), ("specialTwo", 6), ("specialThree", 12))}


def img(name, pos, size, color, raycast=False, sprite=None, active=True, children=None, atlas="Icon", **settings):
    if sprite is not None:
        settings["atlas"] = atlas
    return U.node(name, pos, size, [U.image(color, sprite, raycast, **settings)], children, active=active)


def mine_img(name, pos, size, color, sprite, sliced=False, **settings):
    """An image of the screen's own atlas; sliced ones keep their rounded edge at any size."""
    if sliced:
        settings["type"] = "Sliced"
    return img(name, pos, size, color, sprite=sprite, atlas=MINE_ATLAS, **settings)


# ---- the Mine atlas ----
# Neutral pictures are white where the template's colour should show and dark only along their
# edges, so one picture serves every tint.

MINE_ATLAS = "Mine"
DARK = (30, 24, 20, 255)
WHITE = (255, 255, 255, 255)


def _round_box(px, py, x0, y0, x1, y1, radius):
    """Whether a point lies inside a rounded rectangle."""
    if not (x0 <= px <= x1 and y0 <= py <= y1):
        return False
    cx = min(max(px, x0 + radius), x1 - radius)
    cy = min(max(py, y0 + radius), y1 - radius)
    return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius


def _paint(p, inside, colour):
    for y in range(p.height):
        for x in range(p.width):
            if inside(x + 0.5, y + 0.5):
                p._put(x, y, colour)


def frame_picture(size=48, radius=12, width=7):
    """A rounded frame, open in the middle: the mark of a chosen cell or tool (nine-sliced)."""
    p = Picture(size, size)
    s = size
    _paint(p, lambda x, y: _round_box(x, y, 0, 0, s, s, radius), DARK)
    _paint(p, lambda x, y: _round_box(x, y, 2, 2, s - 2, s - 2, radius - 2), WHITE)
    inner = width + 2
    _paint(p, lambda x, y: _round_box(x, y, inner - 2, inner - 2, s - inner + 2, s - inner + 2, radius - inner + 4),
           DARK)
    _paint(p, lambda x, y: _round_box(x, y, inner, inner, s - inner, s - inner, max(2, radius - inner)), (0, 0, 0, 0))
    return p


def forbidden_picture(size=96):
    """A frame with the no-entry sign in it: the cell under the pointer cannot be dug."""
    p = frame_picture(size, 20, 8)
    c, r = size / 2, size * 0.26
    p.ring(c, c, r + 2, r - 9, DARK)
    p.ring(c, c, r, r - 7, WHITE)
    a = math.radians(45)
    dx, dy = math.cos(a) * (r - 4), math.sin(a) * (r - 4)
    p.line(c - dx, c - dy, c + dx, c + dy, 11, DARK)
    p.line(c - dx, c - dy, c + dx, c + dy, 7, WHITE)
    return p


def cracks_picture(size=96):
    """Cracks across a block that has taken a hit and still stands."""
    p = Picture(size, size)
    s = size / 96.0
    shade = (24, 18, 14, 235)
    light = (255, 240, 210, 110)
    paths = [[(48, 44), (36, 30), (30, 12)], [(48, 44), (64, 34), (70, 16), (78, 8)], [(48, 44), (60, 58), (80, 66)],
             [(48, 44), (40, 60), (44, 76), (36, 90)], [(48, 44), (28, 50), (12, 46)], [(64, 34), (82, 36)],
             [(40, 60), (24, 70)]]
    for path in paths:
        for (ax, ay), (bx, by) in zip(path, path[1:]):
            p.line(ax * s + 1, ay * s + 1, bx * s + 1, by * s + 1, 2.0 * s, light)
            p.line(ax * s, ay * s, bx * s, by * s, 3.2 * s, shade)
    return p


def bar_picture(w=32, h=16):
    """The life bar's trough (nine-sliced): rounded, with a dark rim."""
    p = Picture(w, h)
    r = h / 2 - 0.5
    _paint(p, lambda x, y: _round_box(x, y, 0, 0, w, h, r), DARK)
    _paint(p, lambda x, y: _round_box(x, y, 2, 2, w - 2, h - 2, r - 2), WHITE)
    return p


def wheel_picture(size=64):
    """A cog for the mine cart's wheels: teeth, a rim and a hub, so its turn shows."""
    p = Picture(size, size)
    c = size / 2
    p.star(c, c, c - 1, c - 8, 10, DARK)
    p.star(c, c, c - 3, c - 10, 10, WHITE)
    p.circle(c, c, c - 12, DARK)
    p.circle(c, c, c - 15, (200, 200, 200, 255))
    for k in range(4):
        a = math.radians(45 * k)
        p.line(c - math.cos(a) * (c - 15), c - math.sin(a) * (c - 15), c + math.cos(a) * (c - 15),
               c + math.sin(a) * (c - 15), 4, DARK)
    p.circle(c, c, 7, DARK)
    p.circle(c, c, 4, WHITE)
    return p


# name: (picture, border left, bottom, right, top)
def mine_pictures():
    return {
        "frame": (frame_picture(), (16, 16, 16, 16)),
        "forbidden": (forbidden_picture(), (0, 0, 0, 0)),
        "cracks": (cracks_picture(), (0, 0, 0, 0)),
        "bar": (bar_picture(), (7, 7, 7, 7)),
        "wheel": (wheel_picture(), (0, 0, 0, 0)),
    }


def write_mine_atlas():
    folder = CONTENT / "atlases" / MINE_ATLAS
    folder.mkdir(parents=True, exist_ok=True)
    pictures = mine_pictures()
    for stale in sorted(folder.iterdir()):
        if stale.name not in {f"{name}.png" for name in pictures}:
            stale.unlink()
    entries = []
    for name, (picture, border) in pictures.items():
        write_bytes(folder / f"{name}.png", picture.png())
        entries.append({"name": name, "file": f"atlases/{MINE_ATLAS}/{name}.png", "width": picture.width,
                        "height": picture.height, "border": list(border)})
    write_text(CONTENT / "atlases" / f"{MINE_ATLAS}.json",
               dumps_rows({"name": MINE_ATLAS, "pixelsPerUnit": 100, "sprites": entries}))


def skeleton(name, pos=(-2000, 0), size=(220, 220)):
    skeleton = SKELETONS[name.rstrip("0123456789") if name[-2:-1].isalpha() else name]
    return U.node(name, pos, size, [U.comp("SkeletonGraphic", skeleton=skeleton, raycastTarget=False)])


def cell_template():
    return U.node("Template", (0, 0), (CELL, CELL), [U.image("#5A4632FF"), U.comp("UIButton"), U.comp("CubeItem")], [
        # The code gives the icons their cell's sprites; these stand in until it does.
        img("Icon", (0, 0), (124, 124), U.WHITE, sprite="96001"),
        img("Reward", (38, -38), (52, 52), U.WHITE, sprite="1195"),
        # The cover of a hidden cell; the pointer's marks are drawn over it, so a refused cell
        # shows why.
        img("Black", (0, 0), (CELL, CELL), "#101010E6"),
        mine_img("SliderBg", (0, -54), (110, 16), "#302824FF", "bar", sliced=True, children=[
            U.node("Slider", (0, 0), (110, 16), [U.comp("ChildImage", color="#E0402AFF", raycastTarget=False,
                                                            fillAmount=1.0)]),
        ]),
        mine_img("HitEffect", (0, 0), (CELL, CELL), U.WHITE, "cracks"),
        mine_img("Selected", (0, 0), (CELL, CELL), "#70F070FF", "frame", sliced=True),
        mine_img("Forbidden", (0, 0), (CELL, CELL), "#F05050FF", "forbidden"),
    ], active=False)


def board():
    return U.node("Mine", (0, 0), BOARD, [], [cell_template()])


def tool_button(name, x, image_name, sprite):
    return U.node(name, (x, -760), (200, 200), [U.image("#3A5070FF"), U.comp("UIButton")], [
        mine_img("Selected", (0, 0), (216, 216), "#FFD840FF", "frame", sliced=True),
        img(image_name, (0, 0), (150, 150), U.WHITE, sprite=sprite),
    ])


def ad_button(name, x):
    return U.button(name, (x, -600), (190, 80), "#2E8B57FF", "AD", font=36)


def texts():
    t = U.text_node
    return U.node("AllTxt", (0, 0), (0, 0), [], [
        t("DeepTxt", (0, 560), (400, 70), "0m", 48),
        t("StoneNumTxt", (330, 660), (200, 60), "0", 40),
        t("ShoveNumTxt", (-250, 660), (220, 60), "0/0", 40),
        t("ShoveTimeTxt", (-250, 600), (220, 50), "", 32),
        t("ShoveTxt", (-300, -890), (200, 60), "0", 40),
        t("DrillTxt", (0, -890), (200, 60), "0", 40),
        t("BombTxt", (300, -890), (200, 60), "0", 40),
        t("AdsHoeTxt", (-300, -890), (200, 60), "", 34),
        t("AdsDrillTxt", (0, -890), (200, 60), "", 34),
        t("AdsBombTxt", (300, -890), (200, 60), "", 34),
        t("HoeAdRewardNumTxt", (-230, -690), (100, 50), "", 32),
        t("DrillAdRewardNumTxt", (70, -690), (100, 50), "", 32),
        t("BombAdRewardNumTxt", (370, -690), (100, 50), "", 32),
    ])


def float_pool(name, sprite):
    return U.node(name, (0, 0), (0, 0), [
        U.comp("Canvas", overrideSorting=True, sortingLayer="UI", sortingOrder=2),
        U.comp("UIFloatItemsCtl", ItemPrefab={"ref": f"Panel/{name}/Layout/Item"}, InitCount=10),
    ], [U.stretch("Layout", children=[img("Item", (0, 0), (80, 80), U.WHITE, sprite=sprite)])],
        anchors=((0, 0), (1, 1)))


def fix_float_item(pool):
    item = U.find(pool, "Layout/Item")
    item["components"].append(U.comp("UIFloatItem"))
    return pool


def item_tips():
    item = U.node("Item", (0, 0), (200, 120), [
        U.comp("CanvasGroup", alpha=0, blocksRaycasts=False),
        U.comp("ItemTipsItem", m_CanvasGroup={"ref": "Panel/ItemTips/Item", "component": "CanvasGroup"},
               m_RectTransform={"ref": "Panel/ItemTips/Item", "component": "RectTransform"},
               m_Image={"ref": "Panel/ItemTips/Item/Icon", "component": "Image"},
               m_Text={"ref": "Panel/ItemTips/Item/Text", "component": "MyText"}),
    ], [
        img("Icon", (-50, 0), (80, 80), U.WHITE),
        U.node("Text", (50, 0), (120, 120), [U.comp("MyText", fontSize=34, alignment="MiddleLeft",
                                                     raycastTarget=False)]),
    ], active=False)
    return U.node("ItemTips", (0, 0), (0, 0), [
        U.comp("ItemTips", m_Template={"ref": "Panel/ItemTips/Item", "component": "ItemTipsItem"})], [item],
        anchors=((0, 0), (1, 1)))


def build():
    settings = {"m_Template": {"ref": "Panel/Board/Mine/Template", "component": "CubeItem"}}
    settings.update(SPECIALS)
    root = U.screen("MinePanel", "MinePanelView", settings)
    band_y = (BOARD[1] + BAND) // 2
    # The screen's dark earth behind everything is a plain colour by design.
    panel = U.stretch("Panel", [U.image("#1C1612FF", flatColor=True)], [
        img("BoardBg", (0, 0), (BOARD[0] + 24, BOARD[1] + 24), "#2B2118FF"),
        # The still window the board scrolls in: it clips what lies outside both for the eye and for
        # taps, so only the rows in sight can be dug.
        U.node("Board", (0, 0), BOARD, [U.comp("RectMask2D")], [board()]),
        U.node("TopBar", (0, band_y), (1080, BAND), [U.image("#243447FF")]),
        U.node("BottomBar", (0, -band_y), (1080, BAND), [U.image("#243447FF")]),
        U.node("MineBg", (0, 0), (0, 0), [], [
            mine_img("LeftWheel", (-500, 0), (70, 70), "#C08040FF", "wheel"),
            mine_img("RightWheel", (500, 0), (70, 70), "#C08040FF", "wheel"),
            U.node("StoneBg", (250, 660), (90, 90), [], [img("StoneIcon", (0, 0), (80, 80), U.WHITE, sprite="1195")]),
            U.node("ShovelBg", (-400, 660), (90, 90), [], [img("ShovelIcon", (0, 0), (80, 80), U.WHITE, sprite="1194")]),
        ]),
        U.node("Anims", (0, 0), (0, 0), [], [
            skeleton("wkxiaoren"), skeleton("zuantou"), skeleton("zhayao01", size=(420, 420)),
            skeleton("zhayao02", size=(560, 560)),
            # Pools of different sizes: each cycles through its own effects.
            U.node("sankai01", (0, 0), (0, 0), [], [skeleton(f"Dirt{i}", size=(160, 160)) for i in range(4)]),
            U.node("sankai02", (0, 0), (0, 0), [], [skeleton(f"Stone{i}", size=(160, 160)) for i in range(3)]),
        ]),
        U.node("PropImg", (0, 0), (0, 0), [], [
            # The drill's lane: a tint over the column it will open.
            img("zuantou", (-1000, -52), (90, BOARD[1]), "#B0B0C0A0", flatColor=True),
            img("zhadan", (-1000, 0), (120, 120), "#303030FF", sprite="1197"),
        ]),
        U.node("Btns", (0, 0), (0, 0), [], [
            tool_button("HoeBtn", -300, "ShovelBg", "1194"),
            tool_button("DrillBtn", 0, "Drill", "1196"),
            tool_button("BombBtn", 300, "BombBg", "1197"),
            ad_button("HoeAdBtn", -300), ad_button("DrillAdBtn", 0), ad_button("BombAdBtn", 300),
            U.button("Quit", (470, 780), (100, 100), "#A03030FF", "X", font=48),
        ]),
        texts(),
        U.node("Economic", (0, 0), (0, 0), [], [
            U.text_node("CoinNum", (-300, 880), (300, 60), "0", 40),
            U.text_node("DiamondNum", (0, 880), (300, 60), "0", 40),
            U.text_node("ExpNum", (300, 880), (200, 60), "LV0", 40),
        ]),
        fix_float_item(float_pool("FloatItemCtlStone", "1195")),
        fix_float_item(float_pool("FloatItemCtlHoe", "1194")),
        fix_float_item(float_pool("FloatItemCtlDrill", "1196")),
        fix_float_item(float_pool("FloatItemCtlBomb", "1197")),
        item_tips(),
    ])
    root["children"].append(panel)
    return root


def main():
    write_mine_atlas()
    write_json(CONTENT / "templates" / "MinePanel.json", build())


if __name__ == "__main__":
    run(main)
