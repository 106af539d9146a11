"""The skill tab of the hero page (SkillTab) and the partner page: the slots of the kind (six skill
slots, five partner slots, slot ids from 0), the total attack bonus, the card of an item waiting
to replace a slot item, the strengthen-all button (and the skills' go-to button) and the grid of
every item of the kind. The partner page has no go-to button."""

import lib_ui as U
import lib_ui_items as I

SKILL_ROOT = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/SkillTab"
PARTNER_ROOT = "Panel/Bottom/MenuContent/PartnerMenu/Page"

BUTTON = "#3A6EA5FF"
# The red points of the two strengthen-all buttons.
STRENGTH_KEYS = {SKILL_ROOT: "Game.Gloop.GloopSkillPage.GloopSkillStrength",
                 PARTNER_ROOT: "Game.Partner.PartnerStrength"}


def _grid(root_path):
    """The recycling grid of item cards, four a row."""
    grid = root_path + "/ItemGrid"
    return U.node("ItemGrid", (0, -250), (1000, 560), [
        U.image("#00000000"),
        U.comp("BasicSkillItemGridAdapter", viewport={"ref": grid + "/Viewport"},
               content={"ref": grid + "/Viewport/Content"}, vertical=True, horizontal=False,
               movementType="Clamped", templates=["widgets/SkillItemCell"], itemSize=240, spacing=10,
               cellsPerGroup=4, cellSize=[200, 240], cellSpacing=40),
    ], [
        U.node("Viewport", (0, 0), (0, 0), [U.comp("RectMask2D")], [
            U.node("Content", (0, 0), (0, 0), anchors=((0, 1), (1, 1)), pivot=[0.5, 1]),
        ], anchors=((0, 0), (1, 1))),
    ])


def _slots(count):
    """One row (or two) of slots above the grid."""
    per_row = 6 if count <= 6 else 5
    out = []
    for slot in range(count):
        x = (slot - (per_row - 1) / 2.0) * 170
        out.append(I.equipment_slot_item("EquipmentSlotItem%d" % slot, slot, (x, 360), (150, 150)))
    return out


def _page(root, root_path, slot_count, with_to_btn):
    page = U.ensure(root, root_path)
    strength = U.button("StrengthBtn", (-300, 200), (280, 90), BUTTON, "Strengthen all", 32, children=[
        U.node("hongdian", (130, 35), (36, 36), [U.image("#E53935FF", raycast=False),
                                                 U.comp("RedPointItem", RedKey=STRENGTH_KEYS[root_path])],
               active=False),
    ])
    page["children"].extend(_slots(slot_count))
    page["children"].extend([
        U.node("OwnInfos", (0, 120), (1000, 200), children=[
            U.text_node("TotalFactorDesTxt", (0, 60), (900, 50), "", 34),
            I.will_replace_other_info_item("WillReplaceOtherInfoItem", (0, -370), (1000, 560)),
        ]),
        strength,
        _grid(root_path),
    ])
    if with_to_btn:
        page["children"].append(U.button("ToBtn", (300, 200), (280, 90), BUTTON, "Draw", 32))


def build(root):
    _page(root, SKILL_ROOT, 6, True)
    _page(root, PARTNER_ROOT, 5, False)
