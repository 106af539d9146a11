#include "app/HubFixture.h"
#include "support/WindowShot.h"

#include "hub/HubHeroTabs.h"
#include "hub/HubHeroTabsView.h"
#include "hub/TraitsGeartLvItem.h"
#include "hub/TraitsItem.h"
#include "player/RelicInfo.h"
#include "player/SpInfo.h"
#include "player/UserMgr.h"
#include "screens/items/CurSpItem.h"
#include "screens/items/SpItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <string>

namespace hub_test
{
namespace
{

using window_shot::Hex;
using window_shot::Near;

constexpr const char* Tabs = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/";
constexpr const char* TabBtns = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Tabs/Btns/";
constexpr const char* Slots = "Panel/Bottom/MenuContent/HeroMenu/Page/Slider/Content/RelicTab/Slots/";
// A slot's colours are read loosely: its sprites are scaled.
constexpr float Loose = 0.04f;
// The colours of the tab templates (tools/content/hub/hub_tabs.py, lib_ui_items.py).
constexpr const char* GreenButton = "#3FA34DFF";
constexpr const char* BlueButton = "#3D6FB8FF";
constexpr const char* RowBg = "#2E3F5CFF";
constexpr const char* CardBg = "#2B3A55FF";
constexpr const char* NodeSelect = "#FFE08A80";
constexpr const char* NodeLock = "#000000A0";
constexpr const char* TraitOpen = "#7A869AFF";
constexpr const char* TraitKept = "#E0B040FF";
constexpr const char* TraitKeptSelect = "#FFE06630";

// The hero page's tabs drawn in a real window on the virtual X display, each reached by a tap on
// its tab button once the main-line levels that open them are passed.
class HubHeroTabsScreenshotTest : public window_shot::WindowShotFixture<HubFixture>
{
protected:
    void OpenTabs(int lastLevel)
    {
        user = Get<UserMgr>();
        ASSERT_NE(user, nullptr);
        for (int level = 101; level <= lastLevel; ++level)
            user->DispatchTaskEvent(GameEnum::TaskType::ChallengeLevel1002, level);
        TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    }
    void TapTab(const std::string& tab)
    {
        TapOn(std::string(TabBtns) + tab + "Btn");
        RunFrames(30);
        ASSERT_TRUE(HubPart(std::string(Tabs) + tab)->ActiveInHierarchy()) << tab;
    }
    // A button of the tab in its colour, beside its texts.
    static int ButtonNear(const engine::PixelImage& shot, const UIButton* button, const char* colour)
    {
        return CountNearPoint(shot, *button->GetGameObject(), 0.05f, 0.5f, 3, Hex(colour));
    }

    UserMgr* user = nullptr;
};

TEST_F(HubHeroTabsScreenshotTest, AFoundRelicsSlotShowsUnlockedAndTheOthersMasked)
{
    OpenTabs(115);
    TapTab("RelicTab");
    user->SetRelicPoint(user->CurFindRelicCost);
    TapOn(std::string(Tabs) + "RelicTab/FindBtn");
    ASSERT_FALSE(user->AllRelicInfos.at(0)->IsLock);
    ASSERT_TRUE(user->AllRelicInfos.at(1)->IsLock);

    const auto shot = Shoot("relics.png", "HUB_RELICS_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";

    // Near the lower left of a slot, clear of its icon and level: the unlocked background
    // while found; the slot's background under the mask while not.
    const engine::GameObject* found = HubPart(std::string(Slots) + "RelicSlotItem0/Bg");
    const engine::GameObject* locked = HubPart(std::string(Slots) + "RelicSlotItem1/Bg");
    ASSERT_NE(found, nullptr);
    ASSERT_NE(locked, nullptr);
    const engine::Color unlockedBg = Hex("#40577DFF");
    EXPECT_TRUE(Near(PixelIn(*shot, *found, 0.12f, 0.3f), unlockedBg, Loose)) << "the found race's slot";
    const engine::Color masked = PixelIn(*shot, *locked, 0.12f, 0.3f);
    EXPECT_FALSE(Near(masked, unlockedBg, Loose)) << "a locked race's slot";
    EXPECT_LT(window_shot::Brightness(masked), window_shot::Brightness(unlockedBg)) << "the mask darkens it";
}

TEST_F(HubHeroTabsScreenshotTest, TheTalentAndTraitTabsShowTheirNodesRowsAndButtons)
{
    OpenTabs(118);
    HubHeroTabsView& view = Hub()->Section<HubHeroTabs>()->View();

    // Talents: the root node maxed, the node it opens chosen, the next still locked.
    TapTab("SpTab");
    const auto& nodes = user->AllSpInfos();
    ASSERT_GE(nodes.size(), 3u);
    user->SetTalent(1.0e6);
    TapOn(view.spItems[0]->GetGameObject());
    TapOn(view.StrengthBtn->GetGameObject());
    ASSERT_TRUE(nodes[0]->IsMaxLv());
    TapOn(view.spItems[1]->GetGameObject());
    ASSERT_TRUE(nodes[1]->IsSelect());
    std::size_t locked = 2;
    while (locked < nodes.size() && nodes[locked]->UnLock)
        ++locked;
    ASSERT_LT(locked, nodes.size());
    RunFrames(10);
    auto shot = Shoot("sp-tab.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    // Each node's frame of its state (lib_ui_items.SP_FRAMES), through the choice mark or the lock.
    struct NodeLook
    {
        std::size_t node;
        const char* frame;
        const char* overlay;
    };
    for (const NodeLook& look : {NodeLook{0, "orange", "#00000000"}, NodeLook{1, "white", NodeSelect},
                                 NodeLook{locked, "none", NodeLock}})
    {
        const engine::Image& frame = *view.spItems[look.node]->bgFrame;
        EXPECT_EQ(window_shot::SpriteName(frame), look.frame) << "node " << look.node;
        EXPECT_TRUE(ShowsSprite(*shot, frame, "Icon", 0.04f, 0.5f, Hex(look.overlay)))
            << "node " << look.node;
    }
    // The card of the chosen node: its ground, its frame and icon, and the tab's buttons.
    const engine::GameObject& card = *view.curSpItem->GetGameObject();
    EXPECT_TRUE(Near(PixelIn(*shot, card, 0.99f, 0.5f), Hex(CardBg))) << "the node's card";
    const SpItem& shown = *view.curSpItem->spItem;
    EXPECT_EQ(window_shot::SpriteName(*shown.bgFrame), "white");
    EXPECT_TRUE(ShowsSprite(*shot, *shown.bgFrame, "Icon", 0.04f, 0.5f)) << "the card's node";
    const std::string icon = window_shot::SpriteName(*shown.icon);
    ASSERT_FALSE(icon.empty()) << "the talent's icon";
    EXPECT_GT(CountNear(*shot, *shown.icon->GetGameObject(), 4,
                        window_shot::SpriteColour("Icon", icon, 0.5f, 0.5f)),
              40)
        << "the talent's icon " << icon;
    EXPECT_GT(ButtonNear(*shot, view.ResetBtn, BlueButton), 40) << "reset";
    EXPECT_GT(ButtonNear(*shot, view.StrengthBtn, GreenButton), 40) << "strengthen";
    EXPECT_GT(GlyphPixels(*shot, *view.spTotalTxt->GetGameObject()), 10) << "the talent points";

    // Traits: the first kept by a tap, the others open.
    TapTab("TraitTab");
    TapOn(view.traitsItems[0]->GetGameObject());
    RunFrames(10);
    shot = Shoot("trait-tab.png", "HUB_PAGES_SCREENSHOTS");
    ASSERT_TRUE(shot) << "no screenshot";
    for (std::size_t k = 0; k < view.traitsItems.size(); ++k)
    {
        const TraitsItem& row = *view.traitsItems[k];
        const bool kept = k == 0;
        const engine::Color through = kept ? Hex(TraitKeptSelect) : engine::Color::Clear();
        EXPECT_TRUE(
            Near(PixelIn(*shot, *row.GetGameObject(), 0.88f, 0.15f), window_shot::Over(Hex(RowBg), through)))
            << "row " << k;
        // The grade and element icons in the pictures the trait gives them, the grade's within
        // its row.
        EXPECT_TRUE(ShowsSprite(*shot, *row.qualityIcon, "Icon", 0.25f, 0.5f, through)) << "row " << k;
        EXPECT_TRUE(ShowsSprite(*shot, *row.icon, "Icon", 0.5f, 0.65f, through)) << "row " << k;
        const engine::GameObject& grade = *row.qualityIcon->GetGameObject();
        EXPECT_GE(ScreenPoint(grade, 0.5f, 0.0f).y, ScreenPoint(*row.GetGameObject(), 0.5f, 0.0f).y)
            << "row " << k;
        EXPECT_LE(ScreenPoint(grade, 0.5f, 1.0f).y, ScreenPoint(*row.GetGameObject(), 0.5f, 1.0f).y)
            << "row " << k;
        const engine::GameObject& mark = *(kept ? row.lockImage : row.unLock)->GetGameObject();
        EXPECT_GT(CountNear(*shot, mark, 6, window_shot::Over(Hex(kept ? TraitKept : TraitOpen), through)),
                  120)
            << "row " << k;
        EXPECT_GT(GlyphPixels(*shot, *row.desTxt->GetGameObject()), 20) << "row " << k;
    }
    for (const TraitsGeartLvItem* set : view.geartLvItems)
    {
        EXPECT_TRUE(ShowsSprite(*shot, *set->icon, "Icon", 0.5f, 0.65f)) << set->GetGameObject()->Name();
        EXPECT_GT(GlyphPixels(*shot, *set->lvTxt->GetGameObject()), 5) << set->GetGameObject()->Name();
    }
    EXPECT_GT(ButtonNear(*shot, view.ChangeBtn, GreenButton), 40) << "reroll";
    EXPECT_GT(ButtonNear(*shot, view.TraitsBookBtn, BlueButton), 40) << "the trait book";
    EXPECT_GT(ButtonNear(*shot, view.GearBtn, BlueButton), 40) << "the race sets";
}

} // namespace
} // namespace hub_test
