"""The shop page's gift shelves (under the shop tabs DailyGiftTab and GiftPackTab) and the
first-purchase button on the shop page root.

DailyGiftTab: the group patterns "Top/DailyGiftGroupItem" and "Top/WeekGiftGroupItem" (a
GiftGroupItem of two DailyOrWeekGiftItem cards), the title row pattern "Top/GiftGroupItemTitle"
and the scrolled content "Top/DailyOrWeekView/Viewport/Content" that shows their copies.
GiftPackTab: the card patterns "Top/GiftItem1" and "Top/GiftItem2" (GiftItem, styles 1 and 2)
and the same scrolled content. The patterns are inactive; the shelves show copies.
"""

import lib_ui as U

SHOP_PAGE = "Panel/Bottom/MenuContent/ShopMenu/Page"
TABS = SHOP_PAGE + "/Slider/Content"
DAILY_TAB = TABS + "/DailyGiftTab"
GIFT_TAB = TABS + "/GiftPackTab"

DARK = "#1B2638F0"
CARD = "#2B3B57FF"
GOLD = "#F2C14EFF"
GREEN = "#3FA35BFF"
MASK = "#00000099"


def reward_cell(name="RewardItem", pos=(0, 0), active=True):
    return U.node(name, pos, (150, 150), [U.image("#00000000"), U.comp("UIButton"), U.comp("RewardItem")], [
        U.stretch("Bg", [U.image(GOLD, raycast=False)]),
        U.node("RewardIcon", (0, 0), (110, 110), [U.image(U.WHITE, raycast=False)]),
        U.node("NumTxt", (0, -55), (150, 40), [U.text("", 28)]),
    ], active=active)


def scrolled_content(path):
    """"DailyOrWeekView/Viewport/Content": a vertical list; the ScrollRect references its parts."""
    content = U.node("Content", (0, 0), (1000, 0), [
        U.comp("VerticalLayoutGroup", spacing=20.0, childControlWidth=False, childControlHeight=False,
               childForceExpandWidth=False, childForceExpandHeight=False),
        U.comp("ContentSizeFitter", verticalFit="PreferredSize"),
    ], anchors=((0.5, 1), (0.5, 1)))
    content["transform"]["pivot"] = [0.5, 1]
    viewport = U.node("Viewport", (0, 0), (0, 0), [U.image("#00000001"), U.comp("RectMask2D")], [content],
                      anchors=((0, 0), (1, 1)))
    return U.node("DailyOrWeekView", (0, -60), (1040, 1200), [
        U.image("#00000000"),
        U.comp("ScrollRect", content={"ref": path + "/Viewport/Content"}, viewport={"ref": path + "/Viewport"},
               horizontal=False, vertical=True, movementType="Clamped"),
    ], [viewport])


def daily_card(name, x, path):
    """A DailyOrWeekGiftItem; path is its own path in the template (for its cell pattern)."""
    return U.node(name, (x, 0), (480, 520), [U.image(CARD), U.comp("DailyOrWeekGiftItem", rewardItem={"ref": path + "/RewardItem"})], [
        U.text_node("TitleTxt", (0, 220), (460, 60), "", 34),
        U.node("ViewContent", (0, 40), (460, 170), [
            U.comp("HorizontalLayoutGroup", spacing=8.0, childControlWidth=False, childControlHeight=False,
                   childForceExpandWidth=False, childForceExpandHeight=False)]),
        reward_cell(active=False),
        U.button("BuyBtn", (0, -180), (300, 100), GREEN, children=[U.text_node("BuyTxt", (0, 0), (300, 100), "", 36)]),
        U.button("FreeBuyBtn", (0, -180), (300, 100), GREEN, "Free", 36),
        U.stretch("NoBuyMask", [U.image(MASK)]),
        U.node("RQ", (190, 220), (80, 80), [U.image("#C8403AFF", raycast=False)]),
    ])


def group(name, path):
    return U.node(name, (0, 0), (1000, 540), [U.comp("GiftGroupItem")], [
        daily_card("Card0", -250, path + "/Card0"),
        daily_card("Card1", 250, path + "/Card1"),
    ], active=False)


def title_row():
    return U.node("GiftGroupItemTitle", (0, 0), (1000, 100), [U.comp("GiftGroupItemTile")], [
        U.node("Title", (0, 0), (1000, 100), [U.image(DARK, raycast=False)], [
            U.text_node("TitleTxt", (-250, 0), (480, 90), "", 40),
            U.text_node("DailyResetTimeTxt", (250, 0), (480, 90), "", 36, GOLD),
        ]),
    ], active=False)


def gift_card(style):
    height = 620 if style == 1 else 520
    colour = CARD if style == 1 else "#3B2B57FF"
    return U.node("GiftItem%d" % style, (0, 0), (1000, height), [U.image(colour), U.comp("GiftItem")], [
        U.text_node("TitleTxt", (0, height / 2 - 50), (900, 70), "", 40),
        U.node("UISpine", (-320, 20), (300, 300), []),
        U.node("Rewards", (150, 20), (640, 170), [
            U.comp("HorizontalLayoutGroup", spacing=10.0, childControlWidth=False, childControlHeight=False,
                   childForceExpandWidth=False, childForceExpandHeight=False)],
            [reward_cell("RewardItem%d" % i) for i in range(4)]),
        U.button("BuyBtn", (300, -height / 2 + 70), (300, 100), GREEN, children=[U.text_node("BuyTxt", (0, 0), (300, 100), "", 36)]),
        U.stretch("NoBuyMask", [U.image(MASK)]),
        U.node("RQ", (440, height / 2 - 50), (80, 80), [U.image("#C8403AFF", raycast=False)]),
    ], active=False)


def build(root):
    daily_top = U.ensure(root, DAILY_TAB + "/Top")
    daily_top["children"] += [
        group("DailyGiftGroupItem", DAILY_TAB + "/Top/DailyGiftGroupItem"),
        group("WeekGiftGroupItem", DAILY_TAB + "/Top/WeekGiftGroupItem"),
        title_row(),
        scrolled_content(DAILY_TAB + "/Top/DailyOrWeekView"),
    ]
    gift_top = U.ensure(root, GIFT_TAB + "/Top")
    gift_top["children"] += [gift_card(1), gift_card(2), scrolled_content(GIFT_TAB + "/Top/DailyOrWeekView")]
    page = U.ensure(root, SHOP_PAGE)
    # Hidden in review mode by its VerifyPlatform.
    page["children"].append(U.button("FirstBuyBtn", (420, 640), (180, 120), GOLD, "1st", 36,
                                     components=[U.comp("VerifyPlatform")]))
