#!/usr/bin/env python3
"""The research screen (content/templates/ResearchPanel.json) and the illustrated book screen
(content/templates/IllustratedBookPanel.json), with their node cells, entry row and combination
cell kept inside them as the patterns the screens copy.

The paths below are the ones ResearchPanelView, ResearchItem, ResearchSelectedItem,
IllustratedBookPanelView, BookItem and IllustratedItem look up; the colours are the ones the
screenshot tests look for.
Run: python3 tools/content/gen_research_book_screens.py && python3 tools/content/gen_catalog.py
"""

import json
import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

import lib_ui as U
from lib_tables import CONTENT, run, write_json

PANEL = "#1E2A40F5"
CARD = "#2B3A55FF"
CLOSE = "#C0392BFF"
CELL = "#33415CFF"
LINE = "#8C96AAFF"
SELECT = "#FFE08A80"
DIM = "#000000A0"
CLOCK = "#4FC3F7FF"
BAR_BG = "#1A2233FF"
BAR = "#46C85AFF"
RUNNING = "#24344EFF"
DOT = "#E53935FF"
ROW = "#2E4A6EFF"
HAS = "#3FA34DFF"
NO = "#7A7A7AFF"
GLOW = "#FFF07A60"
TOGGLE = "#5A6478FF"
TOGGLE_ON = "#F0B432FF"

# The state frames of a node cell: locked, unlocked, researched, maxed.
FRAMES = (("Icon", "none"), ("Icon", "white"), ("Icon", "blue"), ("Icon", "orange"))
# The action sprites: available, not available.
GREEN = ("Icon", "green")
GREY = ("Icon", "none")

CELL_SIZE = 150
ROW_GAP = 250
CONTENT_PATH = "Panel/ContentView/Viewport/Content"


def tech_nodes():
    """(id, prerequisite id or 0) of every research node, in table order."""
    with open(CONTENT / "Jsons" / "TechTreeTable.json", encoding="utf-8") as f:
        rows = json.load(f)["TechTreeArray"]
    return [(r["Id"], r["UnlockCondition1"][0]) for r in rows]


def tree_layout(nodes):
    """Cell centres: one row per depth below the root, the nodes of a row spread evenly."""
    parent = dict(nodes)
    depth = {}
    for node_id, _ in nodes:
        d, at = 0, node_id
        while parent.get(at, 0) in parent:
            at = parent[at]
            d += 1
        depth[node_id] = d
    rows = {}
    for node_id, _ in nodes:
        rows.setdefault(depth[node_id], []).append(node_id)
    pos = {}
    for d, ids in rows.items():
        step = 900 / max(len(ids), 1)
        for i, node_id in enumerate(ids):
            pos[node_id] = (-450 + step * (i + 0.5), -130 - d * ROW_GAP)
    return pos, max(rows) + 1


def icon(name, pos, size, sprite=None, color=U.WHITE, active=True):
    settings = {"atlas": sprite[0], "sprite": sprite[1]} if sprite is not None else {}
    return U.node(name, pos, size, [U.image(color, raycast=False, **settings)], active=active)


def research_item(name, pos, size=(CELL_SIZE, CELL_SIZE), line_refs=(), button=True):
    w, h = size
    settings = {"yellowLine": {"atlas": "Icon", "sprite": "gold"}}
    if line_refs:
        settings["lines"] = [{"ref": path, "component": "Image"} for path in line_refs]
    comps = [U.image("#00000001")] + ([U.comp("UIButton")] if button else []) + [U.comp("ResearchItem", **settings)]
    slider = f"{name}/Slider"
    return U.node(name, pos, size, comps, [
        U.node("Frames", (0, 0), size, [], [icon("Frame%d" % i, (0, 0), size, f) for i, f in enumerate(FRAMES)],
               active=False),
        icon("BgFrame", (0, 0), size, FRAMES[0]),
        U.node("GrayComp", (0, 0), (w - 30, h - 30), [U.comp("GrayComp")], [
            icon("Icon", (0, 0), (w - 40, h - 40))]),
        U.node("Select", (0, 0), (w + 16, h + 16), [U.image(SELECT, raycast=False)], active=False),
        U.node("Slider", (0, -h / 2 + 10), (w - 10, 16), [], [
            U.stretch("Background", [U.image(BAR_BG, sprite="bar", atlas="UISkin", type="Sliced", raycast=False)]),
            U.node("Fill", (0, 0), (0, 0), [U.image(BAR, sprite="fill", atlas="UISkin", type="Sliced", raycast=False)],
                   anchors=((0, 0), (1, 1))),
        ]),
        U.text_node("CountTxt", (0, -h / 2 + 34), (w, 34), "", 28),
        U.stretch("LockMask", [U.image(DIM, raycast=False)]),
        icon("Timer", (w / 2 - 20, h / 2 - 20), (36, 36), color=CLOCK, active=False),
    ]), slider


def with_slider_ref(cell, root_path):
    """Adds the slider component once the cell's place in the template is known."""
    slider = U.find(cell, "Slider")
    slider["components"].insert(0, U.comp("Slider", interactable=False,
                                          fillRect={"ref": f"{root_path}/Slider/Fill"}))
    return cell


def top_anchored(node):
    """Placed from the top centre of its parent (the scrolled content grows downwards)."""
    node["transform"]["anchorMin"] = [0.5, 1]
    node["transform"]["anchorMax"] = [0.5, 1]
    return node


def research_panel():
    nodes = tech_nodes()
    pos, depth_count = tree_layout(nodes)
    lines = []
    cells = []
    for node_id, parent_id in nodes:
        x, y = pos[node_id]
        refs = []
        if parent_id in pos:
            line_name = f"Line{node_id}"
            lines.append(top_anchored(U.node(line_name, (x, y + ROW_GAP / 2), (10, ROW_GAP - CELL_SIZE),
                                             [U.image(LINE, raycast=False, atlas="Icon", sprite="white")])))
            refs.append(f"{CONTENT_PATH}/Lines/{line_name}")
        cell, _ = research_item(f"ResearchItem{node_id}", (x, y), line_refs=refs)
        cells.append(top_anchored(with_slider_ref(cell, f"{CONTENT_PATH}/ResearchItem{node_id}")))
    content = U.node("Content", (0, 0), (0, depth_count * ROW_GAP + 40), [], [
        U.stretch("Lines")] + cells, anchors=((0, 1), (1, 1)))
    content["transform"]["pivot"] = [0.5, 1]
    content["children"][0]["children"] = lines
    content_view = U.node("ContentView", (0, 280), (960, 1000), [
        U.image("#00000030"),
        U.comp("ScrollRect", viewport={"ref": "Panel/ContentView/Viewport"}, content={"ref": CONTENT_PATH},
               horizontal=False, vertical=True)], [U.stretch("Viewport", [U.comp("RectMask2D")], [content])])

    card_cell, _ = research_item("ResearchItem", (-360, 0), button=False)
    card = U.node("ResearchSelectedItem", (0, -380), (960, 260), [U.image(CARD, raycast=False),
                                                                   U.comp("ResearchSelectedItem")], [
        with_slider_ref(card_cell, "Panel/ResearchSelectedItem/ResearchItem"),
        U.text_node("NameTxt", (80, 100), (600, 50), "", 36, align="MiddleLeft"),
        U.node("LockDesc", (80, 10), (600, 110), [], [
            U.text_node("DescTxt", (0, 0), (600, 110), "", 32, align="MiddleLeft")]),
        U.node("UnlockDesc", (80, 10), (600, 110), [], [
            U.text_node("DescTxt", (0, 25), (600, 55), "", 32, align="MiddleLeft"),
            U.text_node("NextDescTxt", (0, -30), (600, 55), "", 30, "#7CFC8AFF", "MiddleLeft")]),
        icon("Timer", (-180, -85), (50, 50), color=CLOCK),
        U.text_node("TimerText", (40, -85), (360, 50), "", 34, align="MiddleLeft"),
    ])

    strength = U.node("StrengthBtn", (0, -620), (400, 120), [
        U.image(U.WHITE, atlas=GREEN[0], sprite=GREEN[1]), U.comp("UIButton")], [
        U.text_node("Label", (0, 20), (380, 50), "Research", 38),
        U.text_node("StrengthCostTxt", (0, -30), (380, 44), "", 32),
        U.node("hongdian", (185, 45), (34, 34), [U.image(DOT, raycast=False)], active=False),
    ])
    strength_max = U.button("StrengthMaxBtn", (0, -620), (400, 120), "#8A6D1FFF", "Max", 40)
    strength_max["active"] = False

    running = U.node("CurrentResearching", (0, -790), (960, 160), [U.image(RUNNING, raycast=False)], [
        U.text_node("TimerText", (-360, 0), (220, 80), "", 40),
        U.node("AdsBtn", (-20, 0), (380, 130), [
            U.image(U.WHITE, atlas=GREEN[0], sprite=GREEN[1]), U.comp("UIButton")], [
            U.text_node("Label", (0, 22), (370, 50), "", 30),
            U.text_node("AdsCostTxt", (0, -30), (370, 44), "", 30)]),
        U.node("GemsBtn", (330, 0), (260, 130), [
            U.image(U.WHITE, atlas=GREEN[0], sprite=GREEN[1]), U.comp("UIButton")], [
            U.text_node("Label", (0, 22), (250, 50), "Finish", 30),
            U.text_node("GemsCostTxt", (0, -30), (250, 44), "", 32)]),
    ], active=False)

    panel = U.node("Panel", (0, 0), (1000, 1800), [U.image(PANEL)], [
        # The mine stones research is paid with, as the mine screen shows them: their icon, then
        # the count, inside the panel's top edge.
        U.node("ResearchStoneIcon", (-435, 840), (70, 70), [U.image(sprite="1195", atlas="Icon", raycast=False)]),
        U.text_node("ResearchTotalTxt", (-190, 840), (400, 80), "0", 44, align="MiddleLeft"),
        U.button("CloseBtn", (430, 840), (110, 110), CLOSE, "X", 48),
        content_view, card, strength, strength_max, running,
    ])
    return U.screen("ResearchPanel", "ResearchPanelView", {
        "IsMask": False,
        "greenSprite": {"atlas": GREEN[0], "sprite": GREEN[1]},
        "greySprite": {"atlas": GREY[0], "sprite": GREY[1]},
    }, [panel])


BOOK_CONTENT = "Panel/Node_Scroll/Viewport/Content"
ROW_PATH = f"{BOOK_CONTENT}/BookItem"


def illustrated_item():
    cell = f"{ROW_PATH}/Node_ItemList/IllustratedItem"
    return U.node("IllustratedItem", (0, 0), (140, 140), [U.comp("IllustratedItem",
        ImgIcon={"ref": f"{cell}/ImgIcon", "component": "Image"},
        ImgGrade={"ref": f"{cell}/ImgGrade", "component": "Image"},
        TextLv={"ref": f"{cell}/TextLv", "component": "MyText"},
        GrayImg={"ref": f"{cell}/GrayImg"})], [
        icon("ImgGrade", (0, 0), (140, 140), ("Icon", "none2")),
        icon("ImgIcon", (0, 8), (110, 110)),
        U.stretch("GrayImg", [U.image(DIM, raycast=False)]),
        U.text_node("TextLv", (0, -52), (140, 36), "", 26),
    ])


def book_item():
    return U.node("BookItem", (0, 0), (940, 280), [U.image(ROW, raycast=False), U.comp("BookItem",
        LvUpBtn={"ref": f"{ROW_PATH}/LvUpBtn", "component": "UIButton"},
        NameLvText={"ref": f"{ROW_PATH}/NameLvText", "component": "MyText"},
        AttrAddText={"ref": f"{ROW_PATH}/AttrAddText", "component": "MyText"},
        ImgHas={"ref": f"{ROW_PATH}/ImgHas"},
        ImgNo={"ref": f"{ROW_PATH}/ImgNo"},
        SpineLvUp={"ref": f"{ROW_PATH}/SpineLvUp"},
        redPoint={"ref": f"{ROW_PATH}/LvUpBtn/RedPoint", "component": "RedPointItem"},
        Item={"ref": f"{ROW_PATH}/Node_ItemList/IllustratedItem", "component": "IllustratedItem"},
        ImgGray={"atlas": GREY[0], "sprite": GREY[1]}),
        U.comp("LayoutElement", preferredHeight=280, preferredWidth=940)], [
        U.text_node("NameLvText", (-200, 105), (520, 50), "", 36, align="MiddleLeft"),
        U.text_node("AttrAddText", (160, 105), (300, 50), "", 32, "#7CFC8AFF", "MiddleLeft"),
        U.node("ImgHas", (405, 105), (90, 50), [U.image(HAS, raycast=False)], [U.label("Has", 28)]),
        U.node("ImgNo", (405, 105), (90, 50), [U.image(NO, raycast=False)], [U.label("No", 28)]),
        U.node("Node_ItemList", (-150, -35), (600, 150), [
            U.comp("HorizontalLayoutGroup", spacing=10, childAlignment="MiddleLeft", childControlWidth=False,
                   childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False)],
               [illustrated_item()]),
        U.node("SpineLvUp", (340, -35), (240, 150), [U.image(GLOW, raycast=False)], active=False),
        U.node("LvUpBtn", (340, -35), (200, 110), [U.image(U.WHITE, atlas=GREEN[0], sprite=GREEN[1]),
                                                   U.comp("UIButton")], [
            U.label("Up", 40),
            U.node("RedPoint", (90, 45), (34, 34), [U.image(DOT, raycast=False),
                                                    U.comp("RedPointItem", RedKey="", IsStatic=False)],
                   active=False)]),
    ], active=False)


def toggle(name, pos, caption, on=False):
    path = f"Panel/ToggleGroup/{name}"
    return U.node(name, pos, (280, 110), [
        U.image(TOGGLE),
        U.comp("MyToggle", isOn=on, graphic={"ref": f"{path}/Checkmark", "component": "Image"},
               group={"ref": "Panel/ToggleGroup", "component": "MyToggleGroup"})], [
        U.stretch("Checkmark", [U.image(TOGGLE_ON, raycast=False)]),
        U.label(caption, 38),
    ])


def illustrated_book_panel():
    content = U.node("Content", (0, 0), (0, 0), [
        U.comp("VerticalLayoutGroup", spacing=16, padding=[10, 10, 10, 10], childAlignment="UpperCenter",
               childControlWidth=False, childControlHeight=False, childForceExpandWidth=False,
               childForceExpandHeight=False),
        U.comp("ContentSizeFitter", verticalFit="PreferredSize")], [book_item()], anchors=((0, 1), (1, 1)))
    content["transform"]["pivot"] = [0.5, 1]
    scroll = U.node("Node_Scroll", (0, -120), (960, 1500), [
        U.image("#00000030"),
        U.comp("ScrollRect", viewport={"ref": "Panel/Node_Scroll/Viewport"}, content={"ref": BOOK_CONTENT},
               horizontal=False, vertical=True)], [U.stretch("Viewport", [U.comp("RectMask2D")], [content])])
    panel = U.node("Panel", (0, 0), (1000, 1800), [U.image(PANEL)], [
        U.button("ButtonClose", (430, 840), (110, 110), CLOSE, "X", 48),
        U.node("ToggleGroup", (0, 720), (960, 120), [U.comp("MyToggleGroup", allowSwitchOff=False)], [
            toggle("Toggle_Equip", (-310, 0), "Equip", True),
            toggle("Toggle_Skill", (0, 0), "Skill"),
            toggle("Toggle_Partner", (310, 0), "Partner"),
        ]),
        scroll,
    ])
    return U.screen("IllustratedBookPanel", "IllustratedBookPanelView", {
        "IsMask": False,
        "m_Item": {"ref": ROW_PATH, "component": "BookItem"},
        "m_ParentTrans": {"ref": BOOK_CONTENT},
    }, [panel])


def main():
    write_json(CONTENT / "templates" / "ResearchPanel.json", research_panel())
    write_json(CONTENT / "templates" / "IllustratedBookPanel.json", illustrated_book_panel())


if __name__ == "__main__":
    run(main)
