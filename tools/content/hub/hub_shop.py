"""The shop page's draws and gem shop (under the shop tabs DrawTab and GemTab).

DrawTab: the carousel of the three pool tabs (ShopGenerateItem, Id = ShowId = pool, placed left,
centre, right), the three draw widgets (GenerateItem, RewardType = pool, in pool order) and the
chances button "Top/ShopTipBtn" beside them. GemTab: one ShopGemItem card per DiamondTable row.
"""

import json

import lib_ui as U
from lib_b_common import JSONS

SHOP_PAGE = "Panel/Bottom/MenuContent/ShopMenu/Page"
TABS = SHOP_PAGE + "/Slider/Content"

GOLD = "#F2C14EFF"
DARK = "#1B2638F0"
BLUE = "#3A78C8FF"
GREEN = "#3FA35BFF"
GREY = "#5A6578FF"

# Carousel places 0 (left), 1 (centre), 2 (right).
CAROUSEL_X = (-330, 0, 330)


def pool_tab(pool):
    views = U.node("Views", (0, 0), (300, 190), [], [
        U.node("Bg", (0, 0), (300, 190), [U.image(U.WHITE, sprite=str(pool + 4), atlas="Shop"), U.comp("UIButton")]),
        U.node("TitleBg", (0, -70), (260, 50), [U.image(DARK, raycast=False)]),
        U.text_node("TitleTxt", (0, -70), (260, 50), "", 32),
        U.node("Select", (0, 0), (310, 200), [U.image("#FFE08040", raycast=False)]),
    ])
    return U.node("ShopGenerateItem%d" % pool, (CAROUSEL_X[pool], 380), (300, 190),
                  [U.comp("ShopGenerateItem", Id=pool, ShowId=pool)], [views])


def draw_widget(pool):
    top = U.node("Top", (0, 180), (900, 160), [], [
        U.text_node("LvTxt", (-330, 20), (200, 60), "Lv 1", 40),
        U.node("LvProgress", (80, 20), (560, 40), [U.image(GREY, raycast=False)], [
            U.node("Fg", (0, 0), (560, 40), [U.comp("ChildImage", color=GOLD, fillAmount=0.0, raycastTarget=False)]),
            U.text_node("ProgressTxt", (0, 0), (560, 40), "0/0", 30),
        ]),
    ])
    ad = U.button("AdGenerateBtn", (0, -160), (420, 150), GREEN, children=[
        U.text_node("AdBtnTxt", (0, 30), (400, 50), "AD", 36),
        U.text_node("NeedAdBtnTxt", (0, -30), (400, 50), "3/3", 32),
        U.node("AdTimeBtn", (0, 100), (300, 56), [U.image(DARK, raycast=False)], [
            U.text_node("AdTimeTxt", (0, 0), (300, 56), "", 28),
        ]),
    ])
    return U.node("GenerateItem%d" % pool, (0, -120), (900, 560), [U.comp("GenerateItem", RewardType=pool)], [
        top,
        U.button("GenerateBtn11", (-230, 20), (400, 150), BLUE, "x11  500"),
        U.button("GenerateBtn35", (230, 20), (400, 150), BLUE, "x35  1500"),
        ad,
    ])


def gem_card(index, columns=3):
    x = (index % columns - 1) * 330
    y = 420 - (index // columns) * 430
    return U.node("ShopGemItem%d" % index, (x, y), (310, 410),
                  [U.image(DARK), U.comp("UIButton"), U.comp("ShopGemItem")], [
                      U.node("Icon", (0, 70), (160, 160), [U.image(U.WHITE, sprite="1006", atlas="Icon", raycast=False)]),
                      U.text_node("TitleTxt", (0, 180), (300, 44), "", 32),
                      U.text_node("RewardTxt", (0, -40), (300, 44), "", 36),
                      U.text_node("ExtraRewardTxt", (0, -90), (300, 40), "", 30, GOLD),
                      U.node("Discount", (110, 170), (100, 60), [U.image("#C8403AFF", raycast=False)], [
                          U.text_node("DiscountTxt", (0, 0), (100, 60), "", 24),
                      ]),
                      U.node("CostBg", (0, -160), (260, 70), [U.image(GREEN, raycast=False)]),
                      U.text_node("CostTxt", (0, -160), (260, 70), "", 34),
                  ])


def gem_rows():
    with open(JSONS / "DiamondTable.json", encoding="utf-8") as handle:
        return json.load(handle)["DiamondArray"]


def build(root):
    draw_tab = U.ensure(root, TABS + "/DrawTab")
    draw_tab["children"].append(U.node("Carousel", (0, 0), (1080, 400), [], [pool_tab(p) for p in range(3)]))
    # The chances button sits beside the draw widgets, under their parent.
    draw_tab["children"].append(U.node("Draws", (0, -200), (1000, 700), [], [
        U.node("Top", (0, 320), (1000, 80), [], [U.button("ShopTipBtn", (430, 0), (80, 80), GREY, "?")]),
    ] + [draw_widget(p) for p in range(3)]))
    gem_tab = U.ensure(root, TABS + "/GemTab")
    gem_tab["children"].append(U.node("Gems", (0, 0), (1000, 1300), [],
                                      [gem_card(i) for i in range(len(gem_rows()))]))
