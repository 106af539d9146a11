#!/usr/bin/env python3
"""The hero change screen (content/templates/HeroChangePanel.json) with its hero cell (kept inside
it, inactive, as the pattern the cells are copied from), the blessing screen
(content/templates/BlessingPanel.json) with its three rows, and the animated heroes the hero
change screen shows (content/templates/UI_Heros/UI_<id>.json, one per skeleton of
skeletons/UI_Heros).

The paths below are the ones HeroChangePanelView, HeroItem, BlessingPanelView and BlessingItem
look up; the colours are the ones the screenshot tests look for.
Run: python3 tools/content/gen_hero_blessing_screens.py && python3 tools/content/gen_catalog.py
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_ui as U
import lib_ui_items as I
from lib_tables import CONTENT, run, write_json

CLOSE = "#C0392BFF"
STRENGTH = "#3FA34DFF"
EQUIP = "#C9A227FF"
EQUIPPED = "#7F8C8DFF"
ACHIEVE = "#8E44ADFF"
AD = "#2E86C1FF"
BAR = "#46C85AFF"
BAR_BG = "#1A2233FF"
ROW = "#2B3A55FF"
CELL = "#34466BFF"
SELECT = "#FFE08A80"
EFFECT = "#E67E22FF"
TIER_BAR = "#F1C40FFF"
BLESSING_IDS = (1001, 1002, 1003)
FIGURE_SCALE = 0.4


def bar(name, pos, size, color=BAR):
    """A track with its fill "Fg" (a ChildImage filling from the left)."""
    return U.node(name, pos, size, [U.image(BAR_BG, raycast=False)], [
        U.stretch("Fg", [U.comp("ChildImage", color=color, atlas="Battle", sprite="battle_fill", fillAmount=0.0,
                                fillDirection=0, raycastTarget=False)]),
    ])


def hero_item():
    """One hero cell: icon (grey while not owned), grade icon, name, level or the not-owned
    label, the equipped label and the select frame."""
    w, h = 180, 220
    return U.node("HeroItem", (0, 0), (w, h), [U.image(CELL), U.comp("UIButton"), U.comp("HeroItem"),
                                               U.comp("LayoutElement", preferredWidth=w, preferredHeight=h)], [
        U.node("Select", (0, 0), (w + 10, h + 10), [U.image(SELECT, raycast=False)]),
        U.node("Icon", (0, 20), (140, 140), [U.image(U.WHITE, raycast=False), U.comp("GrayComp")]),
        U.node("QualityIcon", (-60, 80), (40, 40), [U.image(U.WHITE, raycast=False)]),
        U.text_node("NameTxt", (0, -70), (w, 40), "", 30),
        U.text_node("LvTxt", (0, -100), (w, 36), "", 28),
        U.text_node("NoHaveLabel", (0, -100), (w, 36), "Locked", 28, "#B0B0B0FF"),
        U.text_node("EquippedLabel", (50, 80), (80, 40), "ON", 28, "#7CFC8AFF"),
    ], active=False)


def hero_list():
    path = "Panel/HeroScrollView"
    content = U.node("Content", (0, 0), (6 * 190 + 20, 0), [
        U.comp("HorizontalLayoutGroup", spacing=10, childAlignment="MiddleLeft", childControlWidth=False,
               childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False)],
        anchors=((0, 0), (0, 1)))
    content["transform"]["pivot"] = [0, 0.5]
    return U.node("HeroScrollView", (0, -570), (1000, 240), [
        U.image("#1F2B40FF", raycast=True),
        U.comp("ScrollRect", viewport={"ref": f"{path}/Viewport"}, content={"ref": f"{path}/Viewport/Content"},
               horizontal=True, vertical=False)],
        [U.stretch("Viewport", [U.comp("RectMask2D")], [content])])


def hero_change_panel():
    btns = U.node("Btns", (0, 0), (1040, 1800), [], [
        U.button("CloseBtn", (460, 830), (100, 100), CLOSE, "X", 56),
        U.button("AdBtn", (-380, 600), (220, 120), AD, None, 36, children=[
            U.text_node("Label", (0, 25), (220, 50), "AD", 36),
            U.text_node("RewardCraystalNumTxt", (0, -25), (220, 50), "", 32),
        ]),
        U.node("StrengthBtn", (-250, -800), (380, 130), [U.image(STRENGTH), U.comp("UIButton", IsLongPress=True)], [
            U.text_node("Label", (0, 28), (380, 50), "UP", 40),
            U.text_node("CraystalNumTxt", (0, -28), (380, 50), "", 34),
        ]),
        U.button("EquipBtn", (250, -800), (380, 130), EQUIP, "EQUIP", 44),
        U.button("EquippedBtn", (250, -800), (380, 130), EQUIPPED, "IN BATTLE", 40),
        U.button("AchieveBtn", (250, -800), (380, 130), ACHIEVE, "GET", 44),
    ], anchors=((0, 0), (1, 1)))
    exp = U.node("ExpLv", (0, 180), (1000, 80), [], [
        U.text_node("LvTxt", (-400, 0), (180, 70), "", 40),
        bar("Progress", (90, 0), (760, 44)),
        U.text_node("ProgressTxt", (90, 0), (760, 44), "", 30),
    ])
    panel = U.node("Panel", (0, 0), (1040, 1800), [U.image(U.PANEL_BG)], [
        U.text_node("Title", (0, 830), (600, 90), "Heroes", 56),
        U.node("Hero", (0, 270), (500, 500), []),
        exp,
        I.player_factor01_item("Factor01", (0, -170), (1000, 520)),
        hero_list(),
        hero_item(),
        btns,
    ])
    return U.screen("HeroChangePanel", "HeroChangePanelView", {"IsMask": False}, [panel])


def blessing_item(blessing_id, y):
    w, h = 960, 300
    return U.node(f"Blessing{blessing_id}", (0, y), (w, h), [U.image(ROW, raycast=False),
                                                              U.comp("BlessingItem", Id=blessing_id)], [
        U.text_node("LvTxt", (-420, 95), (80, 70), "", 40, "#FFE9B0FF"),
        U.text_node("TitleTxt", (-180, 95), (400, 70), "", 40, "#FFE9B0FF", "MiddleLeft"),
        U.text_node("FactorTxt", (300, 95), (300, 70), "", 40, "#7CFC8AFF"),
        U.text_node("DescriptionTxt", (-110, 15), (700, 70), "", 30, U.WHITE, "MiddleLeft"),
        bar("Progress", (-110, -80), (700, 40)),
        U.text_node("ProgressTxt", (-110, -80), (700, 40), "", 28),
        U.node("AdBtn", (350, -60), (220, 110), [U.image(AD), U.comp("UIButton"), U.comp("GrayComp")],
               [U.label("AD", 40)]),
        U.node("Effectting", (350, -60), (220, 110), [U.image(EFFECT, raycast=False)], [
            U.text_node("RemainTimeTxt", (0, 0), (220, 110), "", 36)], active=False),
    ])


def blessing_panel():
    tier = U.node("Ad", (0, 430), (960, 300), [U.image(ROW, raycast=False)], [
        U.text_node("VipTxt", (-330, 90), (260, 70), "", 44, "#FFD23FFF"),
        U.text_node("AdLvTxt", (300, 90), (300, 70), "", 36),
        bar("Progress", (0, 10), (880, 40), TIER_BAR),
        U.text_node("AtkTxt", (-230, -90), (420, 60), "", 34),
        U.text_node("HpTxt", (230, -90), (420, 60), "", 34),
    ])
    rows = [blessing_item(blessing_id, 100 - 330 * i) for i, blessing_id in enumerate(BLESSING_IDS)]
    panel = U.node("Panel", (0, 0), (1000, 1560), [U.image(U.PANEL_BG)], [
        U.text_node("Title", (0, 700), (600, 90), "Blessings", 56),
        U.button("CloseBtn", (440, 700), (100, 100), CLOSE, "X", 56),
        tier,
    ] + rows)
    return U.screen("BlessingPanel", "BlessingPanelView", {"IsMask": False}, [panel])


def ui_hero_templates():
    """The animated heroes "UI_Heros/UI_<id>" (GameHelper.GetUISpineKey of the UI heroes): one UI
    object showing its skeleton of skeletons/UI_Heros, looping "Idle"."""
    out = {}
    for skeleton in sorted((CONTENT / "skeletons" / "UI_Heros").glob("*.json")):
        name = skeleton.stem
        figure = U.node("Figure", (0, 0), (180, 180), [
            U.comp("SkeletonGraphic", skeleton="Skeleton/UI_Heros/" + name, animation="Idle", loop=True,
                   raycastTarget=False)])
        # The screen scales the root by 2.5; the figure inside is drawn at a size that fits.
        figure["transform"]["scale"] = [FIGURE_SCALE, FIGURE_SCALE, 1]
        out[name] = {
            "name": name, "ui": True, "layer": "UI",
            "transform": {"anchoredPosition": [0, 0], "sizeDelta": [180, 180]},
            "components": [],
            "children": [figure],
        }
    return out


def main():
    write_json(CONTENT / "templates" / "HeroChangePanel.json", hero_change_panel())
    write_json(CONTENT / "templates" / "BlessingPanel.json", blessing_panel())
    for name, template in ui_hero_templates().items():
        write_json(CONTENT / "templates" / "UI_Heros" / (name + ".json"), template)


if __name__ == "__main__":
    run(main)
