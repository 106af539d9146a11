"""The hero page's first tab (FactorTab): the hero display, the factor block in its two styles,
the style and hero change buttons and the three equipment slots (slot ids 0, 1, 2)."""

import lib_ui as U
import lib_ui_items as I


def _top_pivot(node):
    """The node grows downwards from its top edge (list content)."""
    node["transform"]["pivot"] = [0.5, 1]
    return node


TAB = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/FactorTab"
FACTOR02 = TAB + "/Factor/Factor02"

BUTTON = "#3A6EA5FF"
FRAME = "#00000055"


def _factor_list():
    """Style 2: one row per attribute bonus in a scrolling list; the row pattern stays hidden."""
    scroll = U.node("Scroll View", (0, 0), (620, 430), [
        U.image(FRAME),
        U.comp("ScrollRect", viewport={"ref": FACTOR02 + "/Scroll View/Viewport"},
               content={"ref": FACTOR02 + "/Scroll View/Viewport/Content"}, horizontal=False, vertical=True),
    ], [
        U.node("Viewport", (0, 0), (0, 0), [U.comp("RectMask2D")], [
            _top_pivot(U.node("Content", (0, 0), (0, 430), [
                U.comp("VerticalLayoutGroup", spacing=6, childAlignment="UpperCenter", childControlWidth=False,
                       childControlHeight=False),
            ], anchors=((0, 1), (1, 1)))),
        ], anchors=((0, 0), (1, 1))),
    ])
    row = I.player_attri_item("PlayerAttriItem", (0, 0), (600, 56), active=False)
    return U.node("Factor02", (0, 0), (640, 450), children=[scroll, row])


def build(root):
    # The tab is 1080 x 580: slots on the left, the hero in the middle left, the factors right.
    tab = U.ensure(root, TAB)
    tab["children"].extend([
        # The hero display (the skill bar's section fills it): level, name and grade icon.
        U.node("Player", (-250, 60), (240, 360), children=[
            U.text_node("NameTxt", (0, 150), (240, 50), "", 34),
            U.node("QualityIcon", (-100, 150), (48, 48), [U.image(raycast=False)]),
            U.text_node("LvTxt", (0, -150), (240, 44), "", 30),
        ]),
        I.equipment_slot_item("EquipmentSlotItem0", 0, (-455, 170), (140, 140)),
        I.equipment_slot_item("EquipmentSlotItem1", 1, (-455, 20), (140, 140)),
        I.equipment_slot_item("EquipmentSlotItem2", 2, (-455, -130), (140, 140)),
        U.node("Factor", (215, 35), (640, 450), children=[
            I.player_factor01_item("Factor01", (0, 0), (640, 450)),
            _factor_list(),
        ]),
        U.button("ChangeRoleBtn", (-330, -245), (220, 70), BUTTON, "Hero", 32),
        U.button("ChangeRoleFactorStyleBtn", (215, -245), (260, 70), BUTTON, "Style", 32),
    ])
