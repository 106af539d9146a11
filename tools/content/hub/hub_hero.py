"""The hero page's first tab (FactorTab): the hero display, the factor block in its two styles,
the style and hero change buttons and the three equipment slots (slot ids 0, 1, 2)."""

import lib_ui as U
import lib_ui_items as I

TAB = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/FactorTab"
FACTOR02 = TAB + "/Factor/Factor02"

BUTTON = "#3A6EA5FF"
FRAME = "#00000055"


def _factor_list():
    """Style 2: one row per attribute bonus in a scrolling list; the row pattern stays hidden."""
    scroll = U.node("Scroll View", (0, 0), (960, 440), [
        U.image(FRAME),
        U.comp("ScrollRect", viewport={"ref": FACTOR02 + "/Scroll View/Viewport"},
               content={"ref": FACTOR02 + "/Scroll View/Viewport/Content"}, horizontal=False, vertical=True),
    ], [
        U.node("Viewport", (0, 0), (0, 0), [U.comp("RectMask2D")], [
            U.node("Content", (0, 0), (0, 440), [
                U.comp("VerticalLayoutGroup", spacing=8, childAlignment="UpperCenter", childControlWidth=False,
                       childControlHeight=False),
            ], anchors=((0, 1), (1, 1)), pivot=[0.5, 1]),
        ], anchors=((0, 0), (1, 1))),
    ])
    row = I.player_attri_item("PlayerAttriItem", (0, 0), (900, 60), active=False)
    return U.node("Factor02", (0, 0), (1000, 460), children=[scroll, row])


def build(root):
    tab = U.ensure(root, TAB)
    tab["children"].extend([
        # The hero display (the skill bar's section fills it): level, name and grade icon.
        U.node("Player", (0, 330), (420, 320), children=[
            U.text_node("NameTxt", (0, 130), (400, 56), "", 40),
            U.node("QualityIcon", (-170, 130), (64, 64), [U.image(raycast=False)]),
            U.text_node("LvTxt", (0, -140), (300, 50), "", 36),
        ]),
        I.equipment_slot_item("EquipmentSlotItem0", 0, (-400, 390), (170, 170)),
        I.equipment_slot_item("EquipmentSlotItem1", 1, (-400, 200), (170, 170)),
        I.equipment_slot_item("EquipmentSlotItem2", 2, (400, 390), (170, 170)),
        U.button("ChangeRoleBtn", (400, 210), (240, 90), BUTTON, "Hero", 36),
        U.button("ChangeRoleFactorStyleBtn", (400, 100), (240, 80), BUTTON, "Style", 32),
        U.node("Factor", (0, -270), (1000, 460), children=[
            I.player_factor01_item("Factor01", (0, 0), (1000, 460)),
            _factor_list(),
        ]),
    ])
