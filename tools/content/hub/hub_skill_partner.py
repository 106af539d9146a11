"""The skill tab of the hero page (SkillTab) and the partner page: the slots of the kind (six skill
slots, five partner slots, slot ids from 0), the total attack bonus, the card of an item waiting
to replace a slot item, the strengthen-all button (and the skills' go-to button) and the grid of
every item of the kind. The partner page has no go-to button."""

import lib_ui as U
import lib_ui_items as I


def _top_pivot(node):
    """The node grows downwards from its top edge (list content)."""
    node["transform"]["pivot"] = [0.5, 1]
    return node


SKILL_ROOT = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/SkillTab"
PARTNER_ROOT = "Panel/Bottom/MenuContent/PartnerMenu/Page"

BUTTON = "#3A6EA5FF"
# The red points of the two strengthen-all buttons.
STRENGTH_KEYS = {SKILL_ROOT: "Game.Gloop.GloopSkillPage.GloopSkillStrength",
                 PARTNER_ROOT: "Game.Partner.PartnerStrength"}
# The grids' cells: one template each, as their first cell answers a guide command of its own
# (the skill cell 14, the partner cell 18).
CELLS = {SKILL_ROOT: "widgets/SkillItemCell", PARTNER_ROOT: "widgets/PartnerItemCell"}


def _grid(root_path, y, height):
    """The recycling grid of item cards, four a row; as wide as its row, so the row is centred
    (the grid places its cells from its left edge)."""
    grid = root_path + "/ItemGrid"
    return U.node("ItemGrid", (0, y), (4 * 200 + 3 * 40, height), [
        U.image("#00000000"),
        U.comp("BasicSkillItemGridAdapter", viewport={"ref": grid + "/Viewport"},
               content={"ref": grid + "/Viewport/Content"}, vertical=True, horizontal=False,
               movementType="Clamped", templates=[CELLS[root_path]], itemSize=240, spacing=10,
               cellsPerGroup=4, cellSize=[200, 240], cellSpacing=40),
    ], [
        U.node("Viewport", (0, 0), (0, 0), [U.comp("RectMask2D")], [
            _top_pivot(U.node("Content", (0, 0), (0, 0), anchors=((0, 1), (1, 1)))),
        ], anchors=((0, 0), (1, 1))),
    ])


def _page(root, root_path, slot_count, height, with_to_btn):
    """A page of height (the skill tab 580, the partner page 700): the slots across the top, the
    total and the buttons below them, the grid (or the waiting card in its place) filling the rest."""
    page = U.ensure(root, root_path)
    top = height / 2
    slot_y, info_y = top - 75, top - 170
    grid_top, grid_bottom = info_y - 40, -top + 10
    grid_y, grid_h = (grid_top + grid_bottom) / 2, grid_top - grid_bottom
    for slot in range(slot_count):
        x = (slot - (slot_count - 1) / 2.0) * 165
        page["children"].append(I.equipment_slot_item("EquipmentSlotItem%d" % slot, slot, (x, slot_y), (130, 130)))
    strength = U.button("StrengthBtn", (-360, info_y), (240, 64), BUTTON, "Strengthen all", 28, children=[
        U.node("hongdian", (110, 24), (30, 30), [U.image("#E53935FF", raycast=False),
                                                 U.comp("RedPointItem", RedKey=STRENGTH_KEYS[root_path])],
               active=False),
    ])
    page["children"].extend([
        U.node("OwnInfos", (0, info_y), (1000, 64), children=[
            U.text_node("TotalFactorDesTxt", (0, 0), (440, 50), "", 30),
            I.will_replace_other_info_item("WillReplaceOtherInfoItem", (0, grid_y - info_y), (1000, grid_h)),
        ]),
        strength,
        _grid(root_path, grid_y, grid_h),
    ])
    if with_to_btn:
        page["children"].append(U.button("ToBtn", (360, info_y), (240, 64), BUTTON, "Draw", 28))


def build(root):
    _page(root, SKILL_ROOT, 6, 580, True)
    _page(root, PARTNER_ROOT, 5, 700, False)
