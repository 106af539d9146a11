#include "app/HubFixture.h"
#include "support/WindowShot.h"

#include "hub/HubHeroPage.h"
#include "player/HeroInfo.h"
#include "player/UserMgr.h"
#include "screens/herochange/HeroChangePanel.h"
#include "screens/herochange/HeroChangePanelView.h"
#include "screens/herochange/HeroItem.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>
#include <string>

namespace
{

using window_shot::Hex;

// The hero change screen drawn in a real window on the virtual X display: the game runs headless
// into play, the screen is opened from the hub's hero page by taps, then the window draws it.
class HeroChangeScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
};

TEST_F(HeroChangeScreenshotTest, TheScreenShowsItsButtonsAndHeroCellsWhereTheyStand)
{
    TapOn("Panel/Bottom/ScrollViewMemuBtnGroup/HeroBtn");
    TapOn(std::string(HubHeroPage::FactorTabPath) + "/ChangeRoleBtn");
    auto* panel = UI()->GetPanel<HeroChangePanel>();
    ASSERT_TRUE(RunUntil(
        [&]
        {
            panel = UI()->GetPanel<HeroChangePanel>();
            return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening();
        },
        300));
    RunFrames(30);
    HeroChangePanelView* view = panel->view;
    ASSERT_NE(view, nullptr);
    ASSERT_FALSE(view->heroItems.empty());

    const auto shot = Shoot("hero-change.png", "HERO_CHANGE_SCREENSHOT");
    ASSERT_TRUE(shot) << "no screenshot";

    // The battle hero is selected: strengthen and the in-battle mark stand, equip and achieve not.
    EXPECT_GT(CountNear(*shot, *view->StrengthBtn->GetGameObject(), 8, Hex("#3FA34DFF")), 40)
        << "the strengthen button";
    EXPECT_GT(CountNear(*shot, *view->EquippedBtn->GetGameObject(), 8, Hex("#7F8C8DFF"), {0.0f, 0.0f}), 40)
        << "the in-battle mark";
    EXPECT_EQ(CountNear(*shot, *view->EquippedBtn->GetGameObject(), 8, Hex("#8E44ADFF")), 0)
        << "no achieve button";
    EXPECT_GT(CountNear(*shot, *view->AdBtn->GetGameObject(), 8, Hex("#2E86C1FF")), 40) << "the ad button";
    EXPECT_GT(CountNear(*shot, *view->CloseBtn->GetGameObject(), 8, Hex("#C0392BFF")), 40)
        << "the close button";
    // The first hero cell's frame stands in the list.
    EXPECT_GT(CountNear(*shot, *view->heroItems.front()->GetGameObject(), 60, Hex("#34466BFF")), 200)
        << "a hero cell";
    // Each button in its skin picture where it stands.
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
    for (const UIButton* button : {view->StrengthBtn, view->EquippedBtn, view->AdBtn})
        EXPECT_TRUE(ShowsSkin(*shot, *button->GetGameObject(), "btn", 0.06f));
}

} // namespace
