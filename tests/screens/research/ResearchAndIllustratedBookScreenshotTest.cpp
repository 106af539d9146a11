#include "app/HubFixture.h"

#include "support/WindowShot.h"

#include "player/ResearchMgr.h"
#include "player/UserMgr.h"
#include "screens/illustratedbook/BookItem.h"
#include "screens/illustratedbook/IllustratedBookPanel.h"
#include "screens/illustratedbook/IllustratedBookPanelParam.h"
#include "screens/illustratedbook/IllustratedBookPanelView.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/research/ResearchSelectedItem.h"
#include "ui/text/MyText.h"
#include "ui/text/MyToggle.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>
#include <string>

namespace
{

using window_shot::Hex;
using window_shot::Near;

constexpr const char* LearnBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/LearnBtn";

// The frame colour of a sprite of the icon atlas (its placeholder image carries its name across
// the middle).
engine::Color IconFrame(const char* name)
{
    return window_shot::SpriteColour("Icon", name, 0.25f, 0.25f);
}

// The two screens drawn in a real window on the virtual X display: the game runs headless into
// play, the screen is opened as the hub opens it, then the window draws the same scene.
class ResearchAndIllustratedBookScreenshotTest : public window_shot::WindowShotFixture<hub_test::HubFixture>
{
protected:
    std::optional<engine::PixelImage> Shoot(const std::string& name)
    {
        return WindowShotFixture::Shoot(name + ".png", "RESEARCH_SCREENSHOT_DIR");
    }
};

TEST_F(ResearchAndIllustratedBookScreenshotTest,
       TheResearchScreenShowsItsButtonsCardAndCountdownWhereTheyStand)
{
    auto* user = Get<UserMgr>();
    user->AddReward(1195, 100.0, true);
    TapOn(LearnBtn);
    OpenEveryOverlay();
    TapOn(HubView()->researchBtn->GetGameObject());
    ResearchPanel* panel = nullptr;
    ASSERT_TRUE(RunUntil(
        [&panel]
        {
            panel = UI()->GetPanel<ResearchPanel>();
            return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening();
        },
        120));
    ResearchPanelView* view = panel->TypedView();
    TapOn(view->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Get<ResearchMgr>()->Researching());
    RunFrames(70);

    const auto shot = Shoot("research");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNear(*shot, *view->CloseBtn->GetGameObject(), 15, Hex("#C0392BFF")), 200)
        << "the close button";
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
    EXPECT_GT(CountNear(*shot, *view->selected->NameTxt->GetGameObject(), 15, Hex("#2B3A55FF")), 200)
        << "the card";
    EXPECT_GT(CountNear(*shot, *view->TimerText->GetGameObject(), 15, Hex("#24344EFF")), 100)
        << "the countdown";
    // The day's ads are left, and the stones pay another start: both buttons green (near the top
    // left of each, where the scaled icon sprite shows its frame colour).
    const engine::Color green = IconFrame("green");
    const engine::Color grey = IconFrame("none");
    ASSERT_FALSE(Near(green, grey));
    for (const UIButton* button : {view->AdsBtn, view->StrengthBtn})
    {
        EXPECT_GT(CountNearPoint(*shot, *button->GetGameObject(), 0.12f, 0.9f, 2, green), 5)
            << button->GetGameObject()->Name();
        EXPECT_EQ(CountNearPoint(*shot, *button->GetGameObject(), 0.12f, 0.9f, 2, grey), 0)
            << button->GetGameObject()->Name();
    }
}

TEST_F(ResearchAndIllustratedBookScreenshotTest, TheIllustratedBookShowsItsTogglesAndRowsWhereTheyStand)
{
    UI()->OpenPanel<IllustratedBookPanel>(std::make_shared<IllustratedBookPanelParam>());
    IllustratedBookPanel* panel = nullptr;
    ASSERT_TRUE(RunUntil(
        [&panel]
        {
            panel = UI()->GetPanel<IllustratedBookPanel>();
            return panel != nullptr && UI()->IsOpen(panel) && !panel->IsOpening();
        },
        120));
    IllustratedBookPanelView* view = panel->TypedView();
    ASSERT_GT(view->ShownRows(), 0u);
    RunFrames(10);

    const auto shot = Shoot("illustrated-book");
    ASSERT_TRUE(shot) << "no screenshot";
    EXPECT_GT(CountNear(*shot, *view->CloseBtn->GetGameObject(), 15, Hex("#C0392BFF")), 200)
        << "the close button";
    EXPECT_TRUE(ShowsSkin(*shot, *view->CloseBtn->GetGameObject(), "close"));
    EXPECT_GT(CountNear(*shot, *view->ToggleEquip->GetGameObject(), 20, Hex("#F0B432FF")), 200)
        << "the chosen kind";
    EXPECT_EQ(CountNear(*shot, *view->TogggleSkill->GetGameObject(), 20, Hex("#F0B432FF")), 0)
        << "another kind";
    const BookItem* row = view->m_ItemList[0];
    EXPECT_GT(CountNear(*shot, *row->ImgNo, 10, Hex("#7A7A7AFF")), 50) << "the first entry is not owned";
    // The first entry cannot level: a grey button.
    EXPECT_GT(CountNearPoint(*shot, *row->LvUpBtn->GetGameObject(), 0.12f, 0.9f, 2, IconFrame("none")), 5);
    EXPECT_EQ(CountNearPoint(*shot, *row->LvUpBtn->GetGameObject(), 0.12f, 0.9f, 2, IconFrame("green")), 0);
}

} // namespace
