"""The shop page's draws and gem shop (under the shop tabs DrawTab and GemTab).

DrawTab: the carousel of the three pool tabs (ShopGenerateItem, Id = ShowId = pool, placed left,
centre, right), the three draw widgets (GenerateItem, RewardType = pool, in pool order) and the
chances button "Top/ShopTipBtn" beside them. GemTab: one ShopGemItem card per DiamondTable row.
"""

import json

import lib_ui as U
from hub_frame import GUIDE_DRAW11, GUIDE_POOL_TAB, guide_markers
from lib_tables import JSONS

SHOP_PAGE = "Panel/Bottom/MenuContent/ShopMenu/Page"
TABS = SHOP_PAGE + "/Slider/Content"

GOLD = "#F2C14EFF"
DARK = "#1B2638F0"
BLUE = "#3A78C8FF"
GREEN = "#3FA35BFF"
GREY = "#5A6578FF"

# The tab's area is 1080 x 580 (the shop page under its tab strip). Carousel places 0 (left),
# 1 (centre), 2 (right).
CAROUSEL_X = (-330, 0, 330)


def pool_tab(pool):
    views = U.node("Views", (0, 0), (260, 150), [], [
        U.node("Bg", (0, 0), (260, 150), [U.image(U.WHITE, sprite=str(pool + 4), atlas="Shop"), U.comp("UIButton")],
               guide_markers(GUIDE_POOL_TAB.get(pool, []))),
        U.node("TitleBg", (0, -50), (230, 44), [U.image(DARK, raycast=False)]),
        U.text_node("TitleTxt", (0, -50), (230, 44), "", 30),
        U.node("Select", (0, 78), (200, 8), [U.image(GOLD, raycast=False)]),
    ])
    return U.node("ShopGenerateItem%d" % pool, (CAROUSEL_X[pool], 0), (260, 150),
                  [U.comp("ShopGenerateItem", Id=pool, ShowId=pool)], [views])


def draw_widget(pool):
    top = U.node("Top", (0, 140), (900, 60), [], [
        U.text_node("LvTxt", (-340, 0), (180, 56), "Lv 1", 38),
        U.node("LvProgress", (90, 0), (540, 36), [U.image(GREY, raycast=False)], [
            # The bar fills only with a sprite to cut.
            U.node("Fg", (0, 0), (540, 36), [U.comp("ChildImage", color=GOLD, atlas="Battle", sprite="battle_tile",
                                                    fillDirection=0, fillAmount=0.0, raycastTarget=False)]),
            U.text_node("ProgressTxt", (0, 0), (540, 36), "0/0", 28),
        ]),
    ])
    ad = U.button("AdGenerateBtn", (0, -120), (400, 110), GREEN, children=[
        U.text_node("AdBtnTxt", (0, 22), (380, 44), "AD", 32),
        U.text_node("NeedAdBtnTxt", (0, -24), (380, 44), "3/3", 30),
        U.node("AdTimeBtn", (330, 0), (230, 56), [U.image(DARK, raycast=False)], [
            U.text_node("AdTimeTxt", (0, 0), (230, 56), "", 26),
        ]),
    ])
    return U.node("GenerateItem%d" % pool, (0, 0), (900, 380), [U.comp("GenerateItem", RewardType=pool)], [
        top,
        U.button("GenerateBtn11", (-220, 20), (380, 110), BLUE, "x11  500", 38,
                 children=guide_markers(GUIDE_DRAW11.get(pool, []))),
        U.button("GenerateBtn35", (220, 20), (380, 110), BLUE, "x35  1500", 38),
        ad,
    ])


def gem_card(index):
    return U.node("ShopGemItem%d" % index, (0, 0), (320, 260),
                  [U.image(DARK), U.comp("UIButton"), U.comp("ShopGemItem")], [
                      U.node("Icon", (0, 30), (110, 110), [U.image(U.WHITE, sprite="1006", atlas="Icon", raycast=False)]),
                      U.text_node("TitleTxt", (-52, 105), (200, 40), "", 30),
                      U.text_node("RewardTxt", (-60, -40), (160, 36), "", 32),
                      U.text_node("ExtraRewardTxt", (70, -40), (140, 36), "", 28, GOLD),
                      # Room for the bonus line in two rows ("extra" over the amount).
                      U.node("Discount", (106, 98), (104, 60), [U.image("#C8403AFF", raycast=False)], [
                          U.text_node("DiscountTxt", (0, 0), (104, 60), "", 20),
                      ]),
                      U.node("CostBg", (0, -100), (240, 50), [U.image(GREEN, raycast=False)]),
                      U.text_node("CostTxt", (0, -100), (240, 50), "", 30),
                  ])


def gem_view(path, cards):
    """"GemView/Viewport/Content": the cards in a grid of three, scrolled up and down."""
    content = U.node("Content", (0, 0), (1000, 0), [
        U.comp("GridLayoutGroup", cellSize=[320, 260], spacing=[20, 20]),
        U.comp("ContentSizeFitter", verticalFit="PreferredSize"),
    ], cards, anchors=((0.5, 1), (0.5, 1)))
    content["transform"]["pivot"] = [0.5, 1]
    viewport = U.node("Viewport", (0, 0), (0, 0), [U.image("#00000001"), U.comp("RectMask2D")], [content],
                      anchors=((0, 0), (1, 1)))
    return U.node("GemView", (0, 0), (1040, 560), [
        U.image("#00000000"),
        U.comp("ScrollRect", content={"ref": path + "/Viewport/Content"}, viewport={"ref": path + "/Viewport"},
               horizontal=False, vertical=True, movementType="Clamped"),
    ], [viewport])


def gem_rows():
    with open(JSONS / "DiamondTable.json", encoding="utf-8") as handle:
        return json.load(handle)["DiamondArray"]


def build(root):
    draw_tab = U.ensure(root, TABS + "/DrawTab")
    draw_tab["children"].append(U.node("Carousel", (0, 190), (1080, 160), [], [pool_tab(p) for p in range(3)]))
    # The chances button sits beside the draw widgets, under their parent.
    draw_tab["children"].append(U.node("Draws", (0, -90), (1000, 380), [], [
        U.node("Top", (0, 150), (1000, 80), [], [U.button("ShopTipBtn", (450, 0), (70, 70), GREY, "?", 40)]),
    ] + [draw_widget(p) for p in range(3)]))
    gem_tab = U.ensure(root, TABS + "/GemTab")
    gem_tab["children"].append(gem_view(TABS + "/GemTab/GemView", [gem_card(i) for i in range(len(gem_rows()))]))
