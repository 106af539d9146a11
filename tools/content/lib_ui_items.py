"""Template nodes of the shared item widgets (screens/items): each builder returns the widget's node
with the child paths and components its component looks up, ready to be placed under a parent of a
screen template. Positions and sizes are in the reference resolution's units, as in lib_ui.

Values the code never sets are template settings here: an overlay's unlock id and style, a slot's
slot id, a talent node's line images and maxed-line sprite.
"""

import lib_ui as U

# UnLockItem.LockStyle
PARENT_IS_BTN = 0
SELF_BTN_LOGIC = 1

ROW_BG = "#2B3A55FF"
BTN_GREEN = "#3FA34DFF"
BTN_GOLD = "#C9A227FF"
BTN_CLOSE = "#A33F3FFF"
LOCK_DIM = "#000000A0"
SELECT_FRAME = "#FFE08A80"
ICON_BG = "#44536EFF"
ARROW = "#FFD23FFF"
NAME_COLOR = "#FFE9B0FF"


def _icon(name, pos, size, sprite=None, atlas="Icon", color=U.WHITE, raycast=False, components=None, children=None):
    settings = {"atlas": atlas, "sprite": sprite} if sprite is not None else {}
    return U.node(name, pos, size, [U.image(color, raycast=raycast, **settings)] + list(components or []), children)


def _dim(name, children=None, raycast=True, active=True):
    node = U.stretch(name, [U.image(LOCK_DIM, raycast=raycast)], children)
    if not active:
        node["active"] = False
    return node


# -- 7.125 ---------------------------------------------------------------------------------------

def unlock_item(name="UnLockItem", unlock_id=0, style=PARENT_IS_BTN):
    """The lock overlay of a feature button, stretched over its parent (the guarded button, for
    style PARENT_IS_BTN). It takes the taps while shown and tips the unlock condition."""
    return U.stretch(name, [U.image(LOCK_DIM), U.comp("UIButton"),
                            U.comp("UnLockItem", UnLockId=unlock_id, Style=style)],
                     [U.node("LockIcon", (0, 0), (72, 72), [U.image(U.WHITE, sprite="lock", raycast=False, atlas="Icon")])])


def attribute_item(name="AttributeItem", pos=(0, 0), size=(1000, 170)):
    """One strengthened battle attribute: icon, level, name and value, the strengthen button with
    its label and cost, the max mark, the level-up highlight and the lock block."""
    w, h = size
    btn_w, btn_x = 260, w / 2 - 150
    return U.node(name, pos, size, [U.image(ROW_BG, raycast=False), U.comp("AttributeItem")], [
        U.node("Select", (0, 0), (w, h), [U.image(SELECT_FRAME, raycast=False)]),
        _icon("Icon", (-w / 2 + 90, 0), (120, 120)),
        U.text_node("LvTxt", (-w / 2 + 90, -h / 2 + 22), (140, 40), "LV.1", 30),
        U.text_node("DesTxt", (-110, 30), (420, 60), "", 40, NAME_COLOR, "MiddleLeft"),
        U.text_node("DesValueTxt", (-110, -35), (420, 60), "", 36, U.WHITE, "MiddleLeft"),
        U.node("StrengthBtn", (btn_x, 0), (btn_w, 130), [U.image(BTN_GREEN), U.comp("UIButton", IsLongPress=True),
                                                          U.comp("GrayComp")],
               [U.text_node("Label", (0, 28), (btn_w, 50), "UP", 36)]),
        U.text_node("CostTxt", (btn_x, -25), (btn_w, 50), "", 34),
        U.button("MaxBtn", (btn_x, 0), (btn_w, 130), BTN_GOLD, "MAX", 44),
        U.stretch("Lock", [U.image(LOCK_DIM)], [U.text_node("UnlockTxt", (0, 0), (w - 40, 80), "", 36)]),
    ])


def player_factor_item(name="PlayerFactorItem", pos=(0, 0), size=(150, 170), active=True):
    """One hero own-factor icon: icon (greyed while locked), its unlock level and a select mark."""
    node = U.node(name, pos, size, [U.image("#00000001"), U.comp("UIButton"), U.comp("PlayerFactorItem")], [
        U.node("Select", (0, 10), (150, 150), [U.image(SELECT_FRAME, raycast=False)], active=False),
        _icon("Icon", (0, 10), (120, 120), color=U.WHITE, components=[U.comp("GrayComp")]),
        U.text_node("LvTxt", (0, -size[1] / 2 + 18), (size[0], 36), "", 28),
    ])
    if not active:
        node["active"] = False
    return node


def select_factor_item_info(name="SelectFactorItemInfo", pos=(0, 0), size=(700, 140)):
    """The detail bubble of the selected own factor: a label line over the factor's text."""
    w, h = size
    return U.node(name, pos, size, [U.image("#101828E6", raycast=False), U.comp("SelectFactorItemInfo")], [
        U.text_node("CommonLabel", (0, h / 4), (w - 40, h / 2 - 4), "", 30, NAME_COLOR),
        U.text_node("DesTxt", (0, -h / 5), (w - 40, h / 2), "", 34),
    ], active=False)


def player_factor01_item(name="Factor01", pos=(0, 0), size=(1000, 520)):
    """The hero own-factor block: the factor icons (one template item, copied into the parent
    row) at the top, the detail bubble of the selected one under them, and the exclusive skill
    with its lock at the bottom."""
    w, h = size
    return U.node(name, pos, size, [U.comp("PlayerFactor01Item")], [
        U.node("OwnFactor", (0, h / 2 - 100), (w, 180), [], [
            player_factor_item("PlayerFactorItem", active=False),
            U.node("PlayerFactorItemParent", (0, 0), (w, 180), [
                U.comp("HorizontalLayoutGroup", spacing=20, childAlignment="MiddleCenter")]),
        ]),
        U.node("Skill", (0, -h / 2 + 100), (w, 200), [U.image(ROW_BG, raycast=False)], [
            U.node("SelfSkill", (0, 0), (w, 200), [], [
                _icon("Icon", (-w / 2 + 110, 0), (160, 160)),
                U.text_node("NameTxt", (80, 50), (w - 280, 60), "", 40, NAME_COLOR, "MiddleLeft"),
                U.text_node("DesTxt", (80, -30), (w - 280, 100), "", 32, U.WHITE, "UpperLeft"),
            ]),
            _dim("SkillLock", [U.text_node("UnLockDesTxt", (0, 0), (w - 40, 80), "", 40)]),
        ]),
        select_factor_item_info("SelectFactorItemInfo", (0, h / 2 - 245), (min(700, w), 100)),
    ])


def player_attri_item(name="PlayerAttriItem", pos=(0, 0), size=(900, 70), active=True):
    """A name and value line of an attribute sum."""
    node = U.node(name, pos, size, [U.comp("PlayerAttriItem")], [
        U.text_node("DesTxt", (-size[0] / 4, 0), (size[0] / 2, size[1]), "", 34, NAME_COLOR, "MiddleLeft"),
        U.text_node("ValueTxt", (size[0] / 4, 0), (size[0] / 2, size[1]), "", 34, U.WHITE, "MiddleRight"),
    ])
    if not active:
        node["active"] = False
    return node


# The talent node's state frames: locked, unlocked, levelled, maxed.
SP_FRAMES = (("Icon", "none"), ("Icon", "white"), ("Icon", "blue"), ("Icon", "orange"))


def sp_item(name="SpItem", pos=(0, 0), size=(170, 170), frames=SP_FRAMES, line_refs=(), yellow_line=("Icon", "gold"),
            button=True):
    """A talent node icon. frames: the four state frame sprites as (atlas, name) pairs (children
    "Frames/Frame0".."Frame3", kept hidden as patterns for "BgFrame"); line_refs: template paths
    (from the template root, as references are) of the images that draw the node's connecting
    lines; yellow_line: the (atlas, name) sprite those lines take when the node is maxed."""
    w, h = size
    frame_nodes = [_icon("Frame%d" % i, (0, 0), size, sprite, atlas) for i, (atlas, sprite) in enumerate(frames)]
    settings = {}
    if line_refs:
        settings["lines"] = [{"ref": path, "component": "Image"} for path in line_refs]
    if yellow_line is not None:
        settings["yellowLine"] = {"atlas": yellow_line[0], "sprite": yellow_line[1]}
    comps = [U.image("#00000001")] + ([U.comp("UIButton")] if button else []) + [U.comp("SpItem", **settings)]
    return U.node(name, pos, size, comps, [
        U.node("Frames", (0, 0), size, [], frame_nodes, active=False),
        _icon("BgFrame", (0, 0), size, frames[0][1], frames[0][0]),
        U.node("GrayComp", (0, 0), (w - 30, h - 30), [U.comp("GrayComp")], [
            _icon("Icon", (0, 0), (w - 40, h - 40), color=U.WHITE)]),
        U.node("Select", (0, 0), (w + 16, h + 16), [U.image(SELECT_FRAME, raycast=False)], active=False),
        U.text_node("CountTxt", (0, -h / 2 + 18), (w, 36), "", 28),
        _dim("LockMask", raycast=False),
    ])


def cur_sp_item(name="CurSpItem", pos=(0, 0), size=(1000, 260)):
    """The card of the selected talent node: the node itself and its locked or unlocked texts."""
    w, h = size
    return U.node(name, pos, size, [U.image(ROW_BG, raycast=False), U.comp("CurSpItem")], [
        sp_item("SpItem", (-w / 2 + 120, 0), (170, 170), button=False),
        U.node("LockDes", (100, 0), (w - 260, h - 20), [], [
            U.text_node("DesTxt", (0, 0), (w - 260, h - 40), "", 34, U.WHITE, "MiddleLeft")]),
        U.node("UnLockDes", (100, 0), (w - 260, h - 20), [], [
            U.text_node("DesTxt", (0, 40), (w - 260, 90), "", 34, U.WHITE, "MiddleLeft"),
            U.text_node("NextLvDesTxt", (0, -60), (w - 260, 80), "", 32, "#7CFC8AFF", "MiddleLeft"),
        ]),
    ])


COMBINE_PARTS = ("100", "200", "300", "310", "311", "312", "400", "410")


def combine_item(name="CombineItem", pos=(0, 0), size=(300, 300)):
    """A composite role picture: one image per part, drawn in part order."""
    return U.node(name, pos, size, [U.comp("CombineItem")],
                  [U.node(key, (0, 0), size, [U.image(U.WHITE, raycast=False)]) for key in COMBINE_PARTS])


def select_common_item(name="SelectCommonItem", pos=(0, 0), size=(180, 180), normal=None, selected=None,
                       kind="SelectCommonItem", extra_children=None, components=None):
    """A selectable cell frame: "Item" shows the sprite of "ItemNormal" or "ItemSelected" (both
    kept hidden as the two patterns); normal and selected are (atlas, name) pairs."""
    def pattern(node_name, sprite, color):
        settings = {"atlas": sprite[0], "sprite": sprite[1]} if sprite else {}
        return U.node(node_name, (0, 0), size, [U.image(color, raycast=False, **settings)], active=False)
    return U.node(name, pos, size, list(components or []) + [U.comp(kind)], [
        pattern("ItemNormal", normal, ICON_BG),
        pattern("ItemSelected", selected, SELECT_FRAME),
        U.node("Item", (0, 0), size, [U.image(U.WHITE, **({"atlas": normal[0], "sprite": normal[1]} if normal else {}))]),
    ] + list(extra_children or []))


def select_item(name="SelectItem", pos=(0, 0), size=(180, 180), normal=None, selected=None):
    """A selectable icon cell: the frame, its icon, a lock mark, an amount and a free mark."""
    w, h = size
    return select_common_item(name, pos, size, normal, selected, "SelectItem", [
        _icon("ItemIcon", (0, 0), (w - 40, h - 40)),
        U.node("Lock", (0, 0), (w, h), [U.image(LOCK_DIM, raycast=False)]),
        U.text_node("ItemNum", (0, -h / 2 + 20), (w, 36), "", 28),
        _icon("FreeIcon", (w / 2 - 25, h / 2 - 25), (50, 50), color="#7CFC8AFF"),
    ], components=[U.image("#00000001"), U.comp("UIButton")])


# -- 7.126 ---------------------------------------------------------------------------------------

def _card_views(w, h, close=False):
    kids = [
        _icon("Bg", (0, 0), (w, h), "none"),
        _icon("Icon", (-w / 2 + 130, h / 2 - 130), (200, 200)),
        U.text_node("QualityTxt", (-w / 2 + 130, h / 2 - 260), (240, 50), "", 34),
        U.text_node("LvTxt", (60, h / 2 - 60), (w - 320, 60), "", 44, NAME_COLOR, "MiddleLeft"),
        U.text_node("OwnerFactorTxt", (60, h / 2 - 130), (w - 320, 50), "", 34, U.WHITE, "MiddleLeft"),
        U.text_node("EquipedFactorTxt", (60, h / 2 - 190), (w - 320, 50), "", 34, U.WHITE, "MiddleLeft"),
        U.node("ExpProgress", (60, h / 2 - 260), (w - 320, 44), [U.image("#1A2233FF", raycast=False)], [
            U.stretch("Fg", [U.comp("ChildImage", color="#3FA34DFF", atlas="Battle", sprite="battle_tile",
                                    fillDirection=0, fillAmount=0, raycastTarget=False)]),
            U.label("", 30, name="NeedCountTxt"),
        ]),
        U.text_node("DesTxt", (0, -h / 2 + 170), (w - 60, 110), "", 32, U.WHITE, "UpperLeft"),
        U.button("EquipBtn", (-w / 4, -h / 2 + 60), (300, 90), BTN_GREEN, "EQUIP", 36),
        U.button("StrengthBtn", (w / 4, -h / 2 + 60), (300, 90), BTN_GOLD, "UP", 36),
    ]
    if close:
        kids.append(U.button("CloseBtn", (w / 2 - 40, h / 2 - 40), (70, 70), BTN_CLOSE, "X", 36))
    return U.node("Views", (0, 0), (w, h), [], kids)


def cur_equip_item(name="CurEquipItem", pos=(0, 0), size=(1000, 620)):
    """The item card of one equipment, skill or partner: icon on its quality background, quality
    text, level, owned and equipped bonuses, copies against the next level with a bar,
    description, and the equip and strengthen buttons the owner wires."""
    return U.node(name, pos, size, [U.comp("CurEquipItem")], [_card_views(*size)])


def will_replace_other_info_item(name="WillReplaceOtherInfoItem", pos=(0, 0), size=(1000, 620)):
    """The card of an item waiting for a slot: the item card with a close button."""
    return U.node(name, pos, size, [U.comp("WillReplaceOtherInfoItem")],
                  [_card_views(*size, close=True)])


def equipment_slot_item(name="EquipmentSlotItem", slot_id=0, pos=(0, 0), size=(200, 200), bg=("Icon", "none")):
    """One equipment, skill or partner slot: the click area over all, the empty-slot button, the
    item with its icon, level and button, the lock mark and the replace arrow. bg is the (atlas,
    name) sprite of the slot's background until the owner sets one."""
    w, h = size
    bg_settings = {"atlas": bg[0], "sprite": bg[1]} if bg else {}
    # The click area takes every tap and tells an empty slot from a full one; the empty-slot and
    # item buttons under it only carry the slot's look, so they take none.
    shown_only = dict(interactable=False, transition="None")
    return U.node(name, pos, size, [U.comp("EquipmentSlotItem", SlotId=slot_id)], [
        U.node("Bg", (0, 0), size, [U.image(U.WHITE, raycast=False, **bg_settings)]),
        U.node("SlotBtn", (0, 0), size, [U.image("#2A3347FF", raycast=False), U.comp("UIButton", **shown_only)], [
            U.label("+", 80)]),
        U.node("Item", (0, 0), (w - 20, h - 20), [U.image(U.WHITE, raycast=False)], [
            U.node("ItemBtn", (0, 0), (w - 20, h - 20),
                   [U.image("#00000001", raycast=False), U.comp("UIButton", **shown_only)]),
            U.text_node("LvTxt", (0, -h / 2 + 30), (w - 20, 40), "", 30),
        ]),
        U.node("Lock", (0, 0), size, [U.image(LOCK_DIM, raycast=False)], [
            U.node("LockIcon", (0, 0), (72, 72), [U.image(U.WHITE, sprite="lock", raycast=False, atlas="Icon")])],
               active=False),
        U.node("Arrow", (w / 2 - 30, h / 2 - 30), (50, 60), [U.image(ARROW, raycast=False)], active=False),
        U.node("ClickBtn", (0, 0), size, [U.image("#00000001"), U.comp("UIButton")]),
    ])
