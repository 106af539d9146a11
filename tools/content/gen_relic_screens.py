#!/usr/bin/env python3
"""The relic screens (RelicBookPanel, RelicInfoPanel, RelicItemInfoPanel) and the trait screens
(TraitsBookPanel, TraitsGearPanel) in content/templates.

The paths below are the ones the views look up; the colours are the ones the screenshot tests
look for. The books' rows are the list cells widgets/RelicTitleRow and widgets/RelicItemRow, as
tall as the list's step so they never overlap.
Run: python3 tools/content/gen_relic_screens.py && python3 tools/content/gen_catalog.py
"""

import json
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_ui as U
from lib_ui_skin import ATLAS as SKIN_ATLAS
from lib_tables import CONTENT, run, write_json

PANEL = "#23324AFF"
CLOSE = "#C0392BFF"
EQUIP = "#2F7D4FFF"
STRENGTH = "#DCA028FF"
ARROW = "#3C8CDCFF"
ICON = "#C8A860FF"
BOTTOM = "#1A2233FF"
LOCK = "#00000096"
EQUIPPED = "#46C85AFF"
SELECT = "#FFE08A80"
GEAR_ROW = "#2E4A6EFF"
LIST_BG = "#16202FFF"
LINE = "#DDDDDDFF"
GEAR_LINES = 4  # at least the longest TraitsGearTable row's steps
ROW = (1000, 120)  # both book rows: the list's item size
TITLE_BG = "#2E4A6EFF"
ITEM_BG = "#1F2B40FF"
ARROW_SIGN = "#FFD23FFF"
NAME = "#FFE9B0FF"


def _rows(table):
    with open(CONTENT / "Jsons" / f"{table}.json", encoding="utf-8") as f:
        return next(iter(json.load(f).values()))


def _img(name, pos, size, color, active=True):
    return U.node(name, pos, size, [U.image(color, raycast=False)], active=active)


def close_btn():
    return U.button("CloseBtn", (440, 800), (120, 120), CLOSE, "X", 50)


def relic_item(name, pos, size=(180, 180)):
    """One relic icon with its lock, equipped and selected marks and its button."""
    w, h = size
    return U.node(name, pos, size, [U.comp("RelicItem")], [
        _img("Select", (0, 0), (w + 16, h + 16), SELECT, active=False),
        U.node("ItemBtn", (0, 0), size, [U.image("#44536EFF"), U.comp("UIButton")]),
        _img("Icon", (0, 0), (w - 30, h - 30), ICON),
        _img("UnLock", (0, 0), size, LOCK, active=False),
        _img("Equipped", (w / 2 - 25, h / 2 - 25), (50, 50), EQUIPPED, active=False),
    ])


def panel(children, size=(1000, 1700)):
    return U.node("Panel", (0, 0), size, [U.image(PANEL)], children)


def book_list(name, path):
    """The two-kind list of the books: title rows and item rows."""
    return U.node(name, (0, -60), (1000, 1500), [
        U.image(LIST_BG),
        U.comp("RelicGridAdapter", viewport={"ref": f"{path}/Viewport"}, content={"ref": f"{path}/Viewport/Content"},
               vertical=True, horizontal=False, movementType="Clamped",
               templates=["widgets/RelicTitleRow", "widgets/RelicItemRow"], itemSize=ROW[1], spacing=8,
               cellsPerGroup=1, cellSize=list(ROW)),
    ], [U.stretch("Viewport", [U.comp("RectMask2D")], [top_content("Content")])])


def top_content(name):
    """Scrolled content anchored to its viewport's top."""
    out = U.node(name, (0, 0), (0, 0), anchors=((0, 1), (1, 1)))
    out["transform"]["pivot"] = [0.5, 1]
    return out


def title_row():
    """A book's title row: the group's icon (hidden when it has none), name and expand arrow."""
    w, h = ROW
    return U.node("RelicTitleRow", (0, 0), ROW, [], [U.stretch("Views", children=[
        _img("Bg", (0, 0), (w - 20, h - 8), TITLE_BG),
        _img("Icon", (-430, 0), (90, 90), U.WHITE),
        U.text_node("NameTxt", (0, 0), (600, 60), "", 36, NAME),
        U.node("Arrow", (440, 0), (50, 50), [U.image(ARROW_SIGN, sprite="arrow", atlas=SKIN_ATLAS, raycast=False)]),
        U.node("ClickBtn", (0, 0), ROW, [U.image("#FFFFFF00"), U.comp("UIButton")]),
    ])], ui=True)


def item_row():
    """A book's item row: the item's icon with its marks, and the description box (for the trait
    book, the grade picture in its native size) with the name and text beside it."""
    w, h = ROW
    desc = U.node("DesIcon", (-345, 0), (815, 100), [U.image(U.WHITE, sprite="box", atlas=SKIN_ATLAS, type="Sliced",
                                                             raycast=False)])
    desc["transform"]["pivot"] = [0, 0.5]
    return U.node("RelicItemRow", (0, 0), ROW, [], [U.stretch("Views", children=[
        U.node("ClickBtn", (0, 0), ROW, [U.image("#FFFFFF00"), U.comp("UIButton")]),
        _img("Bg", (0, 0), (w - 20, h - 8), ITEM_BG),
        U.node("RelicItem", (-420, 0), (100, 100), [U.comp("RelicItem")], [
            _img("Icon", (0, 0), (86, 86), U.WHITE),
            _img("UnLock", (0, 0), (100, 100), LOCK, active=False),
            _img("Equipped", (-35, 35), (32, 32), EQUIPPED, active=False),
            _img("Select", (0, 0), (108, 108), SELECT, active=False),
            U.node("ItemBtn", (0, 0), (100, 100), [U.image("#FFFFFF00"), U.comp("UIButton")]),
        ]),
        desc,
        U.text_node("NameTxt", (125, 24), (680, 48), "", 32, NAME, "MiddleLeft"),
        U.text_node("DesTxt", (125, -22), (680, 44), "", 26, LINE, "MiddleLeft"),
    ])], ui=True)


def relic_book():
    return U.screen("RelicBookPanel", "RelicBookPanelView", children=[panel([
        U.text_node("TitleTxt", (0, 780), (700, 80), "Relics", 50),
        book_list("RelicAdapter", "Panel/RelicAdapter"),
        close_btn(),
    ])])


def relic_info(items_per_group):
    bottom = [U.node("Bg", (0, 0), (1000, 320), [U.image(BOTTOM, raycast=False)]),
              U.text_node("TypeNameTxt", (0, 120), (600, 60), "", 40)]
    step = 220
    first = -(items_per_group - 1) * step / 2
    bottom += [relic_item(f"RelicItem{i}", (first + i * step, -40)) for i in range(items_per_group)]
    return U.screen("RelicInfoPanel", "RelicInfoPanelView", children=[panel([
        U.text_node("ForkTotalTxt", (0, 780), (600, 60), "", 40),
        _img("Icon", (0, 480), (300, 300), ICON),
        U.button("PreArrowBtn", (-380, 480), (120, 160), ARROW, "<", 60),
        U.button("NextArrowBtn", (380, 480), (120, 160), ARROW, ">", 60),
        U.text_node("NameTxt", (0, 260), (800, 70), "", 48),
        U.text_node("LvTxt", (0, 180), (600, 60), "", 40),
        U.text_node("OwnerTxt", (0, 100), (900, 60), "", 34),
        U.text_node("DesTxt", (0, 20), (900, 60), "", 34),
        U.node("Bottom", (0, -260), (1000, 320), [], bottom),
        U.button("EquipBtn", (-240, -600), (380, 140), EQUIP, baked=True,
                 children=[U.text_node("EquipTxt", (0, 0), (360, 120), "", 42)]),
        U.node("StrengthBtn", (240, -600), (380, 140), [U.image(STRENGTH), U.comp("UIButton", IsLongPress=True)],
               [U.text_node("CostTxt", (0, 0), (360, 120), "", 42)]),
        close_btn(),
    ])])


def relic_item_info():
    return U.screen("RelicItemInfoPanel", "RelicItemInfoPanelView", children=[panel([
        relic_item("RelicItem", (0, 200), (260, 260)),
        U.text_node("NameTxt", (0, -20), (800, 70), "", 48),
        U.text_node("DesTxt", (0, -120), (900, 100), "", 36),
        close_btn(),
    ], size=(1000, 900))])


def traits_book():
    return U.screen("TraitsBookPanel", "TraitsBookPanelView", children=[panel([
        U.text_node("TitleTxt", (0, 780), (700, 80), "Traits", 50),
        book_list("TraitsAdapter", "Panel/TraitsAdapter"),
        close_btn(),
    ])])


def gear_item(name, pos):
    lines = [U.text_node(f"DesTxt{j}", (60, 60 - j * 50), (760, 48), "", 30, color=LINE, align="MiddleLeft")
             for j in range(GEAR_LINES)]
    return U.node(name, pos, (960, 260), [U.image(GEAR_ROW, raycast=False), U.comp("TraitsGearItem")], [
        U.node("Views", (0, 0), (960, 260), [], [
            _img("IconBg", (-400, 40), (130, 130), "#44536EFF"),
            _img("Icon", (-400, 40), (110, 110), ICON),
            U.text_node("NameTxt", (-400, -70), (160, 50), "", 32),
            U.text_node("LvTxt", (380, 100), (160, 50), "", 32),
            U.node("Dess", (0, 0), (960, 260), [], lines),
        ]),
    ])


def traits_gear(rows):
    top = 600
    items = [gear_item(f"TraitsGearItem{i}", (0, top - i * 280)) for i in range(rows)]
    return U.screen("TraitsGearPanel", "TraitsGearPanelView", children=[panel([
        U.node("Items", (0, 0), (1000, 1500), [], items),
        close_btn(),
    ])])


def build():
    relics = _rows("RelicsTable")
    per_race = {}
    for row in relics:
        per_race[row["RaceType"]] = per_race.get(row["RaceType"], 0) + 1
    items_per_group = max(per_race.values()) if per_race else 4
    gear_rows = len(_rows("TraitsGearTable"))
    longest = max((len(r["EffectValuePercent"]) for r in _rows("TraitsGearTable")), default=0)
    if longest > GEAR_LINES:
        raise SystemExit(f"TraitsGearTable has a row of {longest} steps; the race-set rows hold {GEAR_LINES} lines")
    out = CONTENT / "templates"
    write_json(out / "RelicBookPanel.json", relic_book())
    write_json(out / "RelicInfoPanel.json", relic_info(items_per_group))
    write_json(out / "RelicItemInfoPanel.json", relic_item_info())
    write_json(out / "TraitsBookPanel.json", traits_book())
    write_json(out / "TraitsGearPanel.json", traits_gear(gear_rows))
    write_json(out / "widgets" / "RelicTitleRow.json", title_row())
    write_json(out / "widgets" / "RelicItemRow.json", item_row())


if __name__ == "__main__":
    run(build)
