"""The hub's frame: the root's "Panel" and "Hurt", the top bar with the currency counters and the
settings drop-down, the float-item controllers, the bottom menu of five buttons over the page
view, and the five page roots with the hero and shop tab controls (their tab roots left empty
for the page modules).

Layout (1080 x 1920): the top bar takes the top 200 units, the button bar the lowest 170. Each
page is a drawer (MenuContentItem) that waits below the bar, hidden with its holder's canvas,
slides up over the 700 units above the bar while its button is pressed and hides the battle
attribute block meanwhile; with no page up the battle shows from the top bar down to that block.
"""

import lib_ui as U
import lib_ui_items as I

TOP_HEIGHT = 200
BAR_HEIGHT = 170
PAGE_HEIGHT = 700
BOTTOM_HEIGHT = BAR_HEIGHT + PAGE_HEIGHT
SCREEN_W, SCREEN_H = 1080, 1920

TOP_BG = "#1B2A44FF"
BOTTOM_BG = "#16223AFF"
PAGE_BG = "#22355AFF"  # opaque: the battle HUD under an open page stays hidden
MASK = "#00000080"
GOLD = "#FFD24AFF"
GEM = "#6FE3FFFF"
TAB_BG = "#2E4A78FF"
TAB_CURSOR = "#FFD24AFF"

# Bottom buttons in page order: (name, caption, FunctionUnlockTable id of its lock overlay or
# None for a page open from the start). The bar colours them: normal, or selected.
BOTTOM_BUTTONS = [
    ("HeroBtn", "Hero", None),
    ("PartnerBtn", "Partner", 1044),
    ("ChapterBtn", "Trials", 1040),
    ("LearnBtn", "Learn", None),
    ("ShopBtn", "Shop", None),
]
BOTTOM_NORMAL = "#2E5C9EFF"
BOTTOM_SELECTED = "#E0962BFF"
# The learn page's entries are locked with their screens.
MINING_UNLOCK = 1005
RESEARCH_UNLOCK = 1032
PAGES = ["HeroMenu", "PartnerMenu", "ChapterMenu", "LearnMenu", "ShopMenu"]
HERO_TABS = [("FactorTab", "Hero"), ("SkillTab", "Skills"), ("RelicTab", "Relics"), ("SpTab", "Talents"),
             ("TraitTab", "Traits")]
# Indexes as the shop Parts and the redirects give them: 0 draws, 1 the gift shelf, 2 the daily and
# weekly shelf; the gem shop follows.
SHOP_TABS = [("DrawTab", "Draws"), ("GiftPackTab", "Packs"), ("DailyGiftTab", "Daily"), ("GemTab", "Gems")]

# Sprites of the Icon atlas for the coin and gem icons (their ArtResourceTable icon ids).
COIN_ICON = "1001"
GEM_ICON = "1006"

# Tutorial guide commands (GuideCommandTable ids) that point at the frame's controls.
GUIDE_BOTTOM = {"ShopBtn": [10], "HeroBtn": [13, 30], "PartnerBtn": [17], "ChapterBtn": [34]}
GUIDE_HERO_TABS = {"SkillTab": [40], "RelicTab": [31], "SpTab": [32], "TraitTab": [33]}
GUIDE_SHOP_TABS = {"DrawTab": [41]}
# The strengthen buttons of the fight attributes: the life row (AttributeItem0) and the attack row
# (AttributeItem1), as the attribute table orders them.
GUIDE_ATTRIBUTES = {0: [2], 1: [1]}
# Top bar, shop draws (GenerateItem1 the partner pool, GenerateItem2 the skill pool), side buttons,
# the first dungeon entry.
GUIDE_BOSS = [3]
GUIDE_DRAW11 = {1: [16], 2: [11]}
# The carousel tab that brings a pool to the centre before its draw step.
GUIDE_POOL_TAB = {1: [39], 2: [38]}
GUIDE_SIDE = {"PlacementBtn": [25], "TurnTableBtn": [27]}
GUIDE_FIRST_DUNGEON = [35]

BUTTON_W = 200
SELECTED_SCALE = 1.32
BUTTON_GROUP = "Panel/Bottom/ScrollViewMemuBtnGroup"
ATTRIBUTES_CONTENT = "Panel/AttributesViewCanvas/AttributesView/BattleAttributesContent"
# The drawer's rise: slow at its end.
DRAWER_CURVE = {"keys": [[0, 0, 0, 2], [1, 1, 0, 0]]}
# Side of the corner lock of a locked button.
LOCK_ICON = 46


def guide_markers(commands):
    """Markers of the guide commands that point at the button they sit in."""
    return [U.stretch(f"Guide{cid}", [U.comp("GuideCommandItem", CommandId=cid, IsStatic=True)]) for cid in commands]


def top_anchored(name, height, components=None, children=None):
    """A band across the top of its parent."""
    return U.node(name, (0, -height / 2), (0, height), components, children, anchors=((0, 1), (1, 1)))


def bottom_anchored(name, height, y=0, components=None, children=None):
    """A band across the bottom of its parent, its lower edge y above the parent's."""
    return U.node(name, (0, y + height / 2), (0, height), components, children, anchors=((0, 0), (1, 0)))


def icon(name, pos, size, sprite):
    return U.node(name, pos, size, [U.image(sprite=sprite, atlas="Icon", raycast=False)])


def economic():
    """The currency bar across the top band, on a canvas of its own, so its order can move above
    the menu mask while a page is open."""
    return U.stretch("Economic", [
        U.comp("Canvas", overrideSorting=True, sortingLayer="UI", sortingOrder=0),
    ], [
        U.stretch("TopBg", [U.image(TOP_BG)]),
        U.node("CoinBg", (-330, -30), (300, 80), [U.image("#0E1830DD", raycast=False)]),
        icon("Coin", (-450, -30), (80, 80), COIN_ICON),
        U.text_node("CoinNum", (-300, -30), (220, 70), "0", 44, GOLD, "MiddleLeft"),
        U.node("DiamondBg", (30, -30), (300, 80), [U.image("#0E1830DD", raycast=False)]),
        icon("Diamond", (-90, -30), (80, 80), GEM_ICON),
        U.text_node("DiamondNum", (60, -30), (220, 70), "0", 44, GEM, "MiddleLeft"),
        U.text_node("ExpNum", (300, -30), (160, 70), "LV1", 44, U.WHITE),
    ])


def settings_button():
    """The settings button with its drop-down, parked above the screen until it slides in."""
    drop_down = U.node("SetContent", (0, 600), (220, 300), [
        U.image("#0E1830F0"),
        U.comp("UIMoveComp", Duration=0.3, EndLocalPos=[0, -230, 0]),
    ], [
        U.button("SetBtn", (0, 70), (180, 110), "#3D8BC8FF", "Settings", 34),
        U.button("MailBtn", (0, -70), (180, 110), "#3DA86BFF", "Mail", 34),
    ])
    # On a canvas of its own, which the view orders over the currency bar and the pages.
    return U.button("SettingBtn", (470, -30), (110, 110), "#4A5F86FF", "Set", 34, children=[drop_down], components=[
        U.comp("Canvas", overrideSorting=True, sortingLayer="UI", sortingOrder=0)])


def top_bar():
    return top_anchored("Top", TOP_HEIGHT, [], [
        economic(),
        settings_button(),
        # Filled by the battle HUD and the side buttons.
        U.node("LeftTop", (-400, -330), (260, 420)),
    ])


def float_controller(name, sprite):
    item = U.node("Item", (0, 0), (80, 80), [U.image(sprite=sprite, atlas="Icon", raycast=False),
                                             U.comp("UIFloatItem")])
    return U.stretch(name, [
        U.comp("Canvas", overrideSorting=True, sortingLayer="UI", sortingOrder=2),
        U.comp("UIFloatItemsCtl", ItemPrefab={"ref": f"Panel/{name}/Layout/Item"}, InitCount=10),
    ], [U.stretch("Layout", children=[item])])


def tab_control(tabs, tab_w, guides=None, x_offset=0):
    """A tab control: "Content" (child 0) holds the tab roots, "Tabs" the buttons and cursor (their
    row moved by x_offset, leaving room beside it)."""
    content = U.node("Content", (0, -60), (0, -120), children=[
        U.stretch(name, [U.comp("SliderBtnContentItem", Index=i)]) for i, (name, _) in enumerate(tabs)
    ], anchors=((0, 0), (1, 1)))
    first_x = -tab_w * (len(tabs) - 1) / 2 + x_offset
    guides = guides or {}
    buttons = [U.button(name + "Btn", (first_x + i * tab_w, 0), (tab_w - 10, 90), TAB_BG, caption, 34,
                        children=guide_markers(guides.get(name, [])))
               for i, (name, caption) in enumerate(tabs)]
    strip = top_anchored("Tabs", 110, [U.comp("SliderBtnGroupComp", NormalColor=U.WHITE, SelectColor=GOLD)], [
        U.node("SliderCursor", (first_x, -50), (tab_w - 30, 8), [U.image(TAB_CURSOR, raycast=False)]),
        U.stretch("Btns", children=buttons),
    ])
    return U.stretch("Slider", [U.comp("SliderContentsCtrl")], [content, strip])


def page(index, name):
    """Page holder i of the menu content, at its place in the row; its child 0 is the page root."""
    # The drawer: down (below the bar) until its button is pressed. Its background takes the taps
    # on the open page, so none falls through to the skill bar under it.
    root = U.stretch("Page", [U.image(PAGE_BG), U.comp(
        "MenuContentItem", Index=index, BtnGroup={"ref": BUTTON_GROUP},
        BattleAttributesContent={"ref": ATTRIBUTES_CONTENT}, AnimationCurve=DRAWER_CURVE, MoveToY=0)])
    root["transform"]["anchoredPosition"] = [0, -PAGE_HEIGHT]
    if name == "HeroMenu":
        root["children"].append(tab_control(HERO_TABS, 210, GUIDE_HERO_TABS))
    elif name == "ShopMenu":
        # Room at the right end of the row for the first-purchase button.
        root["children"].append(tab_control(SHOP_TABS, 240, GUIDE_SHOP_TABS, x_offset=-60))
    elif name == "LearnMenu":
        root["children"].append(U.stretch("Panel", children=[
            U.node("Mining", (-260, 0), (440, 300), [U.image("#5A4632FF", raycast=False)], [
                U.button("Mining", (0, 0), (400, 260), "#8A6A3FFF", "Mining", 48,
                         children=[I.unlock_item(unlock_id=MINING_UNLOCK)])]),
            U.node("TechTree", (260, 0), (440, 300), [U.image("#2F4F5AFF", raycast=False)], [
                U.button("Tech", (0, 0), (400, 260), "#3F7A8AFF", "Research", 48,
                         children=[I.unlock_item(unlock_id=RESEARCH_UNLOCK)])]),
        ]))
    x = SCREEN_W * index + SCREEN_W / 2
    # The holder's canvas shows the page only while its drawer is up (the view orders it over the
    # battle HUD); the mask keeps the rising drawer out of the bar.
    return U.node(name, (x, 0), (SCREEN_W, PAGE_HEIGHT), [
        U.comp("Canvas", overrideSorting=True, sortingLayer="UI", sortingOrder=0),
        U.comp("RectMask2D"),
    ], children=[root], anchors=((0, 0.5), (0, 0.5)))


def bottom_menu():
    content = U.node("MenuContent", (0, BAR_HEIGHT / 2), (SCREEN_W * len(PAGES), PAGE_HEIGHT),
                     children=[page(i, name) for i, name in enumerate(PAGES)], anchors=((0, 0.5), (0, 0.5)))
    content["transform"]["pivot"] = [0, 0.5]
    content["transform"]["anchoredPosition"] = [0, BAR_HEIGHT / 2]
    # The pages are paged by their buttons. The view's area takes no touch: with no page up it lies
    # over the battle's lower part, whose main-task bar and skill bar take their own taps.
    page_view = bottom_anchored("MenuPageView", PAGE_HEIGHT, BAR_HEIGHT, [
        U.image("#00000001", raycast=False),
        U.comp("ScrollRect", content={"ref": "Panel/Bottom/MenuContent"}, horizontal=True, vertical=False,
               inertia=False, movementType="Clamped"),
        U.comp("PageView", speed=20),
    ])
    buttons = [U.button(name, (0, 0), (BUTTON_W, BAR_HEIGHT - 20), BOTTOM_NORMAL, caption, 40,
                        children=([I.unlock_item(unlock_id=lock)] if lock is not None else [])
                        + guide_markers(GUIDE_BOTTOM.get(name, [])))
               for name, caption, lock in BOTTOM_BUTTONS]
    group = bottom_anchored("ScrollViewMemuBtnGroup", BAR_HEIGHT, 0, [
        U.comp("HorizontalLayoutGroup", childAlignment="MiddleCenter", spacing=0, childControlWidth=False,
               childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False),
        U.comp("MyScrollViewBtnGroup", CellScale=SELECTED_SCALE, CellSelectColor=BOTTOM_SELECTED,
               ClellNormalColor=BOTTOM_NORMAL, pageView={"ref": "Panel/Bottom/MenuPageView"}),
    ], buttons)
    # The mask darkens the battle above the menu while a page is open.
    mask_h = SCREEN_H - BOTTOM_HEIGHT
    mask = U.node("Mask", (0, mask_h / 2), (0, mask_h), [U.image(MASK)], anchors=((0, 1), (1, 1)))
    return bottom_anchored("Bottom", BOTTOM_HEIGHT, 0, [], [
        bottom_anchored("MenuBg", BAR_HEIGHT, 0, [U.image(BOTTOM_BG)]),
        mask,
        page_view,
        content,
        group,
    ])


def corner_locks(node):
    """Every lock overlay under node keeps its icon in its button's top right corner, clear of the
    caption."""
    if any(c.get("type") == "UnLockItem" for c in node.get("components", [])):
        icon = U.find(node, "LockIcon")
        if icon is not None:
            icon["transform"].update({"anchorMin": [1, 1], "anchorMax": [1, 1],
                                      "anchoredPosition": [-LOCK_ICON / 2 - 2, -LOCK_ICON / 2 - 2],
                                      "sizeDelta": [LOCK_ICON, LOCK_ICON]})
    for child in node.get("children", []):
        corner_locks(child)


def build(root):
    panel = U.ensure(root, "Panel")
    panel["children"] += [
        top_bar(),
        U.node("RightTop", (440, -420), (180, 440), anchors=((0.5, 1), (0.5, 1))),
        bottom_menu(),
        float_controller("FloatItemCtlCoin", COIN_ICON),
        float_controller("FloatItemCtlGem", GEM_ICON),
        float_controller("LocalFloatItemCtlCoin", COIN_ICON),
        # Debug builds only: the view removes it from every other build.
        U.button("TestLVUP", (-440, 300), (160, 90), "#B03A2EFF", "LV UP", 32),
    ]
    U.ensure(root, "Hurt")
