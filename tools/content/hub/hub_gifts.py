"""The shop page's gift shelves (under the shop tabs DailyGiftTab and GiftPackTab) and the
first-purchase button on the shop page root.

DailyGiftTab: the group patterns "Top/DailyGiftGroupItem" and "Top/WeekGiftGroupItem" (a
GiftGroupItem of two DailyOrWeekGiftItem cards), the title row pattern "Top/GiftGroupItemTitle"
and the scrolled content "Top/DailyOrWeekView/Viewport/Content" that shows their copies.
GiftPackTab: the card patterns "Top/GiftItem1" and "Top/GiftItem2" (GiftItem, styles 1 and 2)
and the same scrolled content. The patterns are inactive; the shelves show copies.
Run: python3 tools/content/hub/hub_gifts.py writes the packs' preview templates (Gifts/<id>/<id>).
"""

import sys

sys.dont_write_bytecode = True  # keep the tools folder free of caches

from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

import lib_ui as U
from lib_tables import CONTENT, run, write_json

SHOP_PAGE = "Panel/Bottom/MenuContent/ShopMenu/Page"
TABS = SHOP_PAGE + "/Slider/Content"
DAILY_TAB = TABS + "/DailyGiftTab"
GIFT_TAB = TABS + "/GiftPackTab"

DARK = "#1B2638F0"
CARD = "#2B3B57FF"
GOLD = "#F2C14EFF"
GREEN = "#3FA35BFF"
MASK = "#00000099"


def reward_cell(name="RewardItem", pos=(0, 0), active=True, size=110):
    return U.node(name, pos, (size, size), [U.image("#00000000"), U.comp("UIButton"), U.comp("RewardItem")], [
        U.stretch("Bg", [U.image(GOLD, raycast=False)]),
        U.node("RewardIcon", (0, 0), (size - 30, size - 30), [U.image(U.WHITE, raycast=False)]),
        U.node("NumTxt", (0, -size / 2 + 16), (size, 32), [U.text("", 24)]),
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
    return U.node("DailyOrWeekView", (0, 0), (1040, 560), [
        U.image("#00000000"),
        U.comp("ScrollRect", content={"ref": path + "/Viewport/Content"}, viewport={"ref": path + "/Viewport"},
               horizontal=False, vertical=True, movementType="Clamped"),
    ], [viewport])


def daily_card(name, x, path):
    """A DailyOrWeekGiftItem; path is its own path in the template (for its cell pattern)."""
    return U.node(name, (x, 0), (480, 290), [U.image(CARD), U.comp("DailyOrWeekGiftItem", rewardItem={"ref": path + "/RewardItem"})], [
        U.text_node("TitleTxt", (0, 115), (400, 50), "", 30),
        U.node("ViewContent", (0, 20), (460, 120), [
            U.comp("HorizontalLayoutGroup", spacing=8.0, childAlignment="MiddleCenter", childControlWidth=False,
                   childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False)]),
        reward_cell(active=False),
        U.button("BuyBtn", (0, -100), (260, 70), GREEN, children=[U.text_node("BuyTxt", (0, 0), (260, 70), "", 32)]),
        U.button("FreeBuyBtn", (0, -100), (260, 70), GREEN, "Free", 32),
        U.stretch("NoBuyMask", [U.image(MASK)]),
        U.node("RQ", (205, 115), (50, 50), [U.image("#C8403AFF", raycast=False)]),
    ])


def group(name, path):
    return U.node(name, (0, 0), (1000, 300), [U.comp("GiftGroupItem")], [
        daily_card("Card0", -250, path + "/Card0"),
        daily_card("Card1", 250, path + "/Card1"),
    ], active=False)


def title_row():
    return U.node("GiftGroupItemTitle", (0, 0), (1000, 80), [U.comp("GiftGroupItemTile")], [
        U.node("Title", (0, 0), (1000, 80), [U.image(DARK, raycast=False)], [
            U.text_node("TitleTxt", (-250, 0), (480, 70), "", 36),
            U.text_node("DailyResetTimeTxt", (250, 0), (480, 70), "", 32, GOLD),
        ]),
    ], active=False)


def gift_card(style):
    height = 380 if style == 1 else 330
    colour = CARD if style == 1 else "#3B2B57FF"
    return U.node("GiftItem%d" % style, (0, 0), (1000, height), [U.image(colour), U.comp("GiftItem")], [
        U.text_node("TitleTxt", (0, height / 2 - 35), (900, 56), "", 36),
        # The preview's skeleton stands on its root: the mount point near the card's lower edge
        # keeps the figure inside the card.
        U.node("UISpine", (-340, -height / 2 + 20), (240, 240), []),
        U.node("Rewards", (150, 0), (620, 130), [
            U.comp("HorizontalLayoutGroup", spacing=10.0, childAlignment="MiddleCenter", childControlWidth=False,
                   childControlHeight=False, childForceExpandWidth=False, childForceExpandHeight=False)],
            [reward_cell("RewardItem%d" % i, size=120) for i in range(4)]),
        U.button("BuyBtn", (330, -height / 2 + 50), (260, 70), GREEN, children=[U.text_node("BuyTxt", (0, 0), (260, 70), "", 32)]),
        U.stretch("NoBuyMask", [U.image(MASK)]),
        U.node("RQ", (460, height / 2 - 35), (50, 50), [U.image("#C8403AFF", raycast=False)]),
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
    # At the right end of the tab row, clear of the shelves; hidden in review mode by its
    # VerifyPlatform.
    page["children"].append(U.button("FirstBuyBtn", (475, 295), (110, 80), GOLD, "1st", 32,
                                     components=[U.comp("VerifyPlatform")]))


def preview_templates():
    """The animated previews of the packs, "Gifts/<id>/<id>" (GameHelper.GetSpineKey of the
    gifts kind): one UI object showing its skeleton of skeletons/Gifts, looping "Idle"."""
    out = {}
    for skeleton in sorted((CONTENT / "skeletons" / "Gifts").glob("*.json")):
        name = skeleton.stem
        out[name] = {
            "name": name, "ui": True, "layer": "UI",
            "transform": {"anchoredPosition": [0, 0], "sizeDelta": [240, 240]},
            "components": [U.comp("SkeletonGraphic", skeleton="Skeleton/Gifts/" + name, animation="Idle", loop=True,
                                  raycastTarget=False)],
            "children": [],
        }
    return out


def main():
    """Writes the preview templates (the hub's template itself comes from gen_hub.py)."""
    for name, template in preview_templates().items():
        write_json(CONTENT / "templates" / "Gifts" / name / (name + ".json"), template)


if __name__ == "__main__":
    run(main)
