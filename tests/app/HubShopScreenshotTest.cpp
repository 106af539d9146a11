#include "app/HubFixture.h"
#include "support/WindowShot.h"

#include "core/events/EventManager.h"
#include "engine/ui/Image.h"
#include "hub/HubGiftShelves.h"
#include "hub/HubShopPage.h"
#include "liveops/gift/DailyOrWeekGiftItem.h"
#include "liveops/gift/GiftGroupItem.h"
#include "liveops/gift/GiftGroupItemTile.h"
#include "liveops/gift/GiftItem.h"
#include "liveops/gift/ShopGemItem.h"
#include "liveops/lottery/GenerateItem.h"
#include "player/UserMgr.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"
#include "ui/widgets/image/ChildImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hub_test
{
namespace
{

using window_shot::Hex;

constexpr const char* TabBtns = "Panel/Bottom/MenuContent/ShopMenu/Page/Slider/Tabs/Btns/";
// The colours of the shop templates (tools/content/hub/hub_shop.py, hub_gifts.py).
constexpr const char* Green = "#3FA35BFF";
constexpr const char* Gold = "#F2C14EFF";
constexpr const char* Mark = "#C8403AFF";
constexpr const char* PackCards[] = {"#2B3B57FF", "#3B2B57FF"};

// The shop page of the booted game drawn in a real window on the virtual X display and read
// back by pixels where its parts stand.
class HubShopScreenshotTest : public window_shot::WindowShotFixture<HubFixture>
{
protected:
    // Pixels of the 8 x 8 window pixels just inside a part's lower-left corner near the colour.
    static int CornerNear(const engine::PixelImage& image, const engine::GameObject& part, const char* hex)
    {
        const engine::Vector2 low = ScreenPoint(part, 0.0f, 0.0f);
        const int x0 = static_cast<int>(low.x) + 4;
        const int y0 = image.height - static_cast<int>(low.y) - 12;
        return window_shot::CountIn(image, x0, y0, x0 + 7, y0 + 7, Hex(hex));
    }
    void TapTab(const char* tab)
    {
        TapOn(std::string(TabBtns) + tab + "Btn");
        RunFrames(30);
    }
    // A buy button in green with its white price, the card's reward cells on their grounds with
    // their icons and counts.
    void ExpectCard(const engine::PixelImage& shot, const UIButton& buy, const engine::GameObject& price,
                    const std::vector<RewardItem*>& rewards, const std::string& card)
    {
        EXPECT_GT(CountNearPoint(shot, *buy.GetGameObject(), 0.05f, 0.5f, 3, Hex(Green)), 40) << card;
        EXPECT_GT(GlyphPixels(shot, price), 20) << card << " its price";
        int shown = 0;
        for (const RewardItem* reward : rewards)
        {
            if (!reward->GetGameObject()->ActiveInHierarchy()) continue;
            ++shown;
            EXPECT_TRUE(
                window_shot::Near(PixelIn(shot, *reward->bg->GetGameObject(), 0.04f, 0.5f), Hex(Gold)) ||
                ShowsSprite(shot, *reward->bg, "Icon", 0.04f, 0.5f))
                << card << " a reward's ground";
            const std::string icon = window_shot::SpriteName(*reward->icon);
            EXPECT_FALSE(icon.empty()) << card;
            EXPECT_GT(CountNear(shot, *reward->icon->GetGameObject(), 3,
                                window_shot::SpriteColour("Icon", icon, 0.5f, 0.5f)),
                      15)
                << card << " the reward's icon " << icon;
            EXPECT_GT(GlyphPixels(shot, *reward->numTxt->GetGameObject()), 3)
                << card << " the reward's count";
        }
        EXPECT_GT(shown, 0) << card;
    }
};

TEST_F(HubShopScreenshotTest, TheDrawTabShowsTheCentrePoolsButtons)
{
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(401);
    RunSeconds(2);
    HubShopPage* shop = Hub()->Section<HubShopPage>();
    ASSERT_NE(shop, nullptr);
    GenerateItem* shown = nullptr;
    for (GenerateItem* widget : shop->GenerateItems())
        if (widget->GetGameObject()->ActiveInHierarchy()) shown = widget;
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->Type(), 1);
    const auto shot = Shoot("shop.png", "SHOP_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CornerNear(*shot, *shown->generateBtn11->GetGameObject(), "#3A78C8FF"), 40) << "the 11 button";
    EXPECT_GT(CornerNear(*shot, *shown->generateBtn35->GetGameObject(), "#3A78C8FF"), 40) << "the 35 button";
    EXPECT_GT(CornerNear(*shot, *shown->adGenerateBtn->GetGameObject(), Green), 40) << "the ad button";
    // A fresh pool's bar is empty: its start shows the bar's ground, not the fill.
    EXPECT_EQ(CornerNear(*shot, *shown->lvProgressFg->GetGameObject(), Gold), 0) << "the luck bar";
}

TEST_F(HubShopScreenshotTest, TheGiftShelvesAndTheGemShopShowTheirCards)
{
    HubGiftShelves* shelves = Hub()->Section<HubGiftShelves>();
    HubShopPage* shop = Hub()->Section<HubShopPage>();
    ASSERT_NE(shelves, nullptr);
    ASSERT_NE(shop, nullptr);
    // Past the main-line level that opens the packs: their reset countdowns run.
    for (int level = 101; level <= 104; ++level)
        Get<UserMgr>()->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/ShopBtn");

    // The packs: the first card whole in view, on its style's ground, with its title.
    TapTab("GiftPackTab");
    GiftItem* pack = nullptr;
    for (engine::GameObject* child : shelves->GiftContent()->GetGameObject()->Children())
        if (child->ActiveSelf() && pack == nullptr) pack = child->GetComponent<GiftItem>();
    ASSERT_NE(pack, nullptr);
    auto shot = Shoot("gift-packs.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    const engine::Color ground = pack->GetGameObject()->GetComponent<engine::Image>()->Color();
    EXPECT_TRUE(window_shot::Near(ground, Hex(PackCards[0])) || window_shot::Near(ground, Hex(PackCards[1])));
    EXPECT_TRUE(window_shot::Near(PixelIn(*shot, *pack->GetGameObject(), 0.02f, 0.05f), ground))
        << "the pack's card";
    // Under its own preview the card's lower edge shows its ground: the next pack's preview
    // stays inside its card.
    EXPECT_TRUE(window_shot::Near(PixelIn(*shot, *pack->GetGameObject(), 0.16f, 0.02f), ground))
        << "the previews";
    EXPECT_GT(GlyphPixels(*shot, *pack->titleTxt->GetGameObject()), 40) << "the pack's title";
    ExpectCard(*shot, *pack->buyBtn, *pack->buyTxt->GetGameObject(), pack->rewardItems, "the first pack");
    if (pack->rq->ActiveSelf())
    {
        EXPECT_GT(CountNear(*shot, *pack->rq, 6, Hex(Mark)), 120) << "the pack's mark";
    }

    // The daily and weekly shelf: the daily title row with its reset time, the first pair of cards.
    TapTab("DailyGiftTab");
    ASSERT_FALSE(shelves->DailyItems().empty());
    const GiftGroupItem& daily = *shelves->DailyItems().front();
    ASSERT_EQ(daily.items.size(), static_cast<std::size_t>(HubGiftShelves::PackPerGroup));
    shot = Shoot("gift-daily.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    ASSERT_NE(shelves->DailyTile(), nullptr);
    EXPECT_NE(shelves->DailyTile()->resetTimeTxt->Text(), "00:00:00");
    EXPECT_GT(GlyphPixels(*shot, *shelves->DailyTile()->titleTxt->GetGameObject()), 40)
        << "the shelf's title";
    EXPECT_GT(GlyphPixels(*shot, *shelves->DailyTile()->resetTimeTxt->GetGameObject(), Hex(Gold)), 40)
        << "the reset time";
    for (const DailyOrWeekGiftItem* card : daily.items)
    {
        const std::string name = card->GetGameObject()->Name();
        EXPECT_TRUE(
            window_shot::Near(PixelIn(*shot, *card->GetGameObject(), 0.02f, 0.05f), Hex(PackCards[0])))
            << name;
        EXPECT_GT(GlyphPixels(*shot, *card->titleTxt->GetGameObject()), 40) << name << " its title";
        // A free pack shows its own button, captioned in its template.
        if (card->freeBuyBtn->GetGameObject()->ActiveSelf())
            ExpectCard(*shot, *card->freeBuyBtn,
                       *card->freeBuyBtn->GetTransform()->Find("Label")->GetGameObject(), card->rewadItems,
                       name);
        else
            ExpectCard(*shot, *card->buyBtn, *card->buyTxt->GetGameObject(), card->rewadItems, name);
    }

    // The gem shop: the first row of cards, each with its gem icon, amounts, price and the bonus
    // badge whose two lines stay inside it.
    TapTab("GemTab");
    ASSERT_GE(shop->ShopGemItems().size(), 3u);
    shot = Shoot("gems.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    for (std::size_t k = 0; k < 3; ++k)
    {
        const ShopGemItem& card = *shop->ShopGemItems()[k];
        const std::string name = card.GetGameObject()->Name();
        EXPECT_TRUE(ShowsSprite(*shot, *card.icon, "Icon", 0.5f, 0.3f)) << name << " the gem";
        EXPECT_GT(CountNearPoint(*shot, *card.GetTransform()->Find("CostBg")->GetGameObject(), 0.04f, 0.5f, 3,
                                 Hex(Green)),
                  40)
            << name;
        EXPECT_GT(GlyphPixels(*shot, *card.costTxt->GetGameObject()), 20) << name << " its price";
        EXPECT_GT(GlyphPixels(*shot, *card.rewardTxt->GetGameObject()), 20) << name << " its gems";
        EXPECT_GT(GlyphPixels(*shot, *card.extraRewardTxt->GetGameObject(), Hex(Gold)), 10)
            << name << " its bonus";
        const engine::GameObject& badge =
            *card.discountTxt->GetGameObject()->GetTransform()->Parent()->GetGameObject();
        EXPECT_TRUE(window_shot::Near(PixelIn(*shot, badge, 0.03f, 0.06f), Hex(Mark)))
            << name << " the badge";
        EXPECT_TRUE(window_shot::Near(PixelIn(*shot, badge, 0.97f, 0.94f), Hex(Mark)))
            << name << " the badge";
        EXPECT_GT(GlyphPixels(*shot, *card.discountTxt->GetGameObject()), 20) << name << " the badge's text";
        // Under the badge lies the card's ground: no line of the badge's text runs out below it.
        const engine::Vector2 low = ScreenPoint(badge, 0.0f, 0.0f);
        const engine::Vector2 high = ScreenPoint(badge, 1.0f, 0.0f);
        const int top = shot->height - static_cast<int>(low.y) + 1;
        EXPECT_EQ(window_shot::CountIn(*shot, static_cast<int>(low.x), top, static_cast<int>(high.x),
                                       top + 10, engine::Color::White(), 0.35f),
                  0)
            << name << " the badge's text runs out of it";
    }
}

} // namespace
} // namespace hub_test
