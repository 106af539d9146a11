"""The hub's battle HUD and skill bar (hub/HubBattleHud, hub/HubSkillBar).

Top of the screen: the map level text, the wave and boss-time bars, the boss button and the chapter
battle header in its two styles. At the battlefield's lower edge: the skill node with the six skill
widgets, the automatic-skill switch and the combat power; under it, over the bottom bar, the block
of the eight fight attribute rows (hidden while a page of the bottom menu is up); the boss
appearance and the move marker; and the chapter page's dungeon list with its battle bar.
The skill widgets, dungeon entries and the combat-power tips are copies of their own templates.
"""

import copy
import json

import lib_ui as U
from lib_tables import CONTENT

import lib_ui_items as ITEMS
from hub_frame import GUIDE_ATTRIBUTES, GUIDE_BOSS, GUIDE_FIRST_DUNGEON, guide_markers

SKILL_SLOTS = 6
ATTRIBUTES = 8
DUNGEONS = 4
SKILL = "Panel/AttributesViewCanvas/AttributesView/Skill"
ATTRIBUTES_CONTENT = "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent"
CHAPTER_PAGE = "Panel/Bottom/MenuContent/ChapterMenu/Page"

BAR_BG = "#1B2233E0"
NORMAL_FG = "#5FC36BFF"
BOSS_FG = "#D2473CFF"
BUTTON = "#C8842EFF"


def _load_widget(relative):
    with open(CONTENT / "templates" / relative, encoding="utf-8") as f:
        return json.load(f)


def _prefix_refs(value, prefix):
    """The widget's references are paths from its own root; inside the hub they start at the hub's."""
    if isinstance(value, dict):
        if "ref" in value and isinstance(value["ref"], str):
            value["ref"] = prefix + ("/" + value["ref"] if value["ref"] else "")
        for item in value.values():
            _prefix_refs(item, prefix)
    elif isinstance(value, list):
        for item in value:
            _prefix_refs(item, prefix)


def widget(relative, name, path, pos=(0, 0), settings=None):
    """A copy of a widget template as a node named name at path (its full path in the hub)."""
    made = copy.deepcopy(_load_widget(relative))
    made["name"] = name
    made.pop("ui", None)
    transform = made.setdefault("transform", {})
    transform["anchoredPosition"] = list(pos)
    if settings:
        made["components"][0].setdefault("settings", {}).update(settings)
    _prefix_refs(made, path)
    return made


def bar(name, pos, size, fg_color, child_image, active=True):
    fill = (U.comp("ChildImage", color=fg_color, fillAmount=0, fillDirection=0, raycastTarget=False) if child_image
            else U.image(fg_color, raycast=False, type="Filled", fillMethod="Horizontal", fillAmount=0))
    return U.node(name, pos, size, [U.image(BAR_BG, raycast=False)],
                  [U.stretch("Fg", [fill])], active=active)


def build_top(root):
    top = U.ensure(root, "Panel/Top")
    top["children"] += [
        U.text_node("MapLvTxt", (0, -230), (500, 40), "1-1", 36),
        bar("NormalBattleProgress", (0, -270), (560, 24), NORMAL_FG, False),
        bar("BossBattleProgress", (0, -270), (560, 24), BOSS_FG, True, active=False),
        # Between the side-button columns, under the wave bar.
        U.node("BossBtn", (0, -330), (150, 70), [U.image(BUTTON), U.comp("UIButton")],
               [U.label("BOSS", 34)] + guide_markers(GUIDE_BOSS), active=False),
        U.node("BattleChapter", (0, -265), (820, 170), [U.image(BAR_BG, raycast=False)], [
            U.node("Time", (300, 40), (200, 60), [], [U.text_node("RemainTimeTxt", (0, 0), (200, 60), "00:00", 40)]),
            U.node("Style1", (0, 0), (820, 170), [], [
                U.text_node("ChapterTitleTxt", (-80, 40), (560, 60), "", 42),
                U.text_node("ChapterProgressTxt", (0, -40), (300, 56), "", 40),
            ]),
            U.node("Style2", (0, 0), (820, 170), [], [
                U.text_node("ChapterTitleTxt", (-80, 40), (560, 60), "", 42),
                U.text_node("ChapterProgressTxt", (-330, -40), (120, 56), "1", 40),
                U.node("ProgressBg", (60, -40), (560, 30), [U.image(BAR_BG, raycast=False)]),
                U.node("ProgressFg", (60, -40), (560, 30),
                       [U.comp("ChildImage", color=BOSS_FG, fillAmount=1, fillDirection=0, raycastTarget=False)]),
            ], active=False),
        ], active=False),
    ]


# The attribute block: two columns of four rows over the bottom bar, at their real size (the
# rows' texts at least 28 units tall, readable on a phone). The battle takes the screen above it.
ROW_W, ROW_H, ROW_GAP = 530, 108, 6
BLOCK_BOTTOM = 178  # a little above the 170-unit bottom bar
BLOCK_TOP = BLOCK_BOTTOM + 4 * ROW_H + 3 * ROW_GAP
# Reference y of the screen's centre: the attribute and skill nodes stretch over the screen.
MID_Y = 960


def _place(node, pos, size):
    node["transform"]["anchoredPosition"] = list(pos)
    node["transform"]["sizeDelta"] = list(size)


def _font(node, size):
    for component in node["components"]:
        if "fontSize" in component.get("settings", {}):
            component["settings"]["fontSize"] = size


def _attribute_row(name, pos):
    """The attribute widget laid out for a row of the block: icon and level on the left, name and
    value in the middle, the strengthen button (label over cost) on the right."""
    w, h = ROW_W, ROW_H
    item = ITEMS.attribute_item(name, pos=pos, size=(w, h))
    btn_w, btn_x = 170, w / 2 - 90
    layout = {
        "Select": ((0, 0), (w, h), None),
        "Icon": ((-w / 2 + 48, 10), (76, 76), None),
        "LvTxt": ((-w / 2 + 48, -h / 2 + 16), (96, 32), 28),
        "DesTxt": ((-48, 22), (260, 44), 30),
        "DesValueTxt": ((-48, -24), (260, 44), 28),
        "StrengthBtn": ((btn_x, 0), (btn_w, h - 12), None),
        "CostTxt": ((btn_x, -22), (btn_w, 40), 28),
        "MaxBtn": ((btn_x, 0), (btn_w, h - 12), None),
    }
    for child in item["children"]:
        if child["name"] in layout:
            pos, size, font = layout[child["name"]]
            _place(child, pos, size)
            if font:
                _font(child, font)
    strength = U.find(item, "StrengthBtn")
    label = U.find(strength, "Label")
    _place(label, (0, 22), (btn_w, 40))
    _font(label, 30)
    _font(U.find(item, "MaxBtn/Label"), 36)
    unlock = U.find(item, "Lock/UnlockTxt")
    _place(unlock, (0, 0), (w - 40, 60))
    _font(unlock, 30)
    return item


def build_skill(root):
    # One row just above the attribute block, at the battlefield's lower edge: the automatic
    # switch, the six skill slots, the combat power. The power's rise (the pop-up goes 300 units
    # up) ends well below the top bar.
    skill = U.ensure(root, SKILL)
    row_y = BLOCK_TOP + 60 - MID_Y
    slots = [widget("hud/FightSkillItem.json", "FightSkillItem%d" % i, SKILL + "/Items/FightSkillItem%d" % i,
                    (-320 + 100 * i, 0), {"SlotId": i}) for i in range(SKILL_SLOTS)]
    for slot in slots:
        slot["transform"]["scale"] = [0.6, 0.6, 1]
    auto = U.node("AutoBtn", (-462, 0), (110, 70), [U.image("#2E3A58FF"), U.comp("UIButton")], [
        U.text_node("SkillAutoTxt", (0, 0), (110, 50), "AUTO", 30),
        U.node("zidong", (0, 0), (100, 70), [U.image("#F2D27AFF", raycast=False)], active=False),
    ])
    skill["children"] += [
        U.node("Items", (0, row_y), (1060, 100), [], slots + [auto]),
        U.node("BattleDes", (395, row_y), (270, 60), [U.image(BAR_BG, raycast=False)], [
            U.text_node("BattleTxt", (0, 0), (260, 56), "0", 36),
        ]),
        widget("hud/BattleValueItem.json", "BattleValueItem", SKILL + "/BattleValueItem", (0, row_y + 150)),
        U.node("BossAppear", (0, 470), (400, 260),
               [U.comp("SkeletonGraphic", skeleton="Skeleton/UI/BossBanner", raycastTarget=False)],
               [U.node("Batting", (0, 0), (300, 120), [U.image("#D2473C88", raycast=False)], active=False)],
               active=False),
    ]


def build_attributes(root):
    content = U.ensure(root, ATTRIBUTES_CONTENT)
    for i in range(ATTRIBUTES):
        col, row = i % 2, i // 2
        y = BLOCK_TOP - ROW_H / 2 - row * (ROW_H + ROW_GAP) - MID_Y
        item = _attribute_row("AttributeItem%d" % i, pos=((col - 0.5) * (ROW_W + 10), y))
        U.find(item, "StrengthBtn")["children"] += guide_markers(GUIDE_ATTRIBUTES.get(i, []))
        content["children"].append(item)


def build_move(root):
    panel = U.ensure(root, "Panel")
    panel["children"].append(U.node("move", (150, 470), (180, 60), [U.image("#FFFFFF66", raycast=False)],
                                    [U.label(">>>", 36)], active=False))


def build_chapter_page(root):
    page = U.ensure(root, CHAPTER_PAGE)
    entries = [widget("widgets/ChapterItem.json", "ChapterItem%d" % i,
                      CHAPTER_PAGE + "/BattleTaskView/Viewport/Content/ChapterItem%d" % i, (0, 210 - 160 * i))
               for i in range(DUNGEONS)]
    for entry in entries:
        entry["transform"]["scale"] = [0.6, 0.6, 1]
    U.find(entries[0], "ToChapterBtn").setdefault("children", []).extend(guide_markers(GUIDE_FIRST_DUNGEON))
    page["children"] += [
        U.node("BattleTaskView", (0, 0), (1040, 680), [U.image(U.PANEL_BG, raycast=False)], [
            U.text_node("TodayRemainTime", (0, 310), (900, 56), "", 36),
            U.node("Viewport", (0, -20), (1000, 640), [], [U.node("Content", (0, 0), (1000, 640), [], entries)]),
        ]),
        U.node("Batting", (0, 0), (1000, 400), [U.image(U.PANEL_BG, raycast=False)], [
            U.button("RunAwayBtn", (0, -80), (360, 120), BUTTON, "RUN", 44),
        ], active=False),
    ]


def build(root):
    build_top(root)
    build_skill(root)
    build_attributes(root)
    build_move(root)
    build_chapter_page(root)
