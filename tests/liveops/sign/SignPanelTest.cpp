#include "SignFixture.h"

#include "support/TrackedScreenFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/sign/SignItem.h"
#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "liveops/sign/SignPanel.h"
#include "liveops/sign/SignPanelParam.h"
#include "liveops/sign/SignPanelView.h"
#include "tables/rows/SignTable.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace liveops_test
{
namespace
{

// The sign-in screen made from its template over the real sign-in manager, opened as the panel
// manager opens a screen, and tapped through the event system on the 1080 × 1920 headless screen.
class SignPanelTest
    : public testing_support::TrackedScreenFixture<SignFixture, SignPanel, SignPanelView, SignPanelParam>
{
protected:
    std::vector<player_test::PlayerExtraManager> ScreenManagers() const override { return SignManagers(); }
    void RegisterScreen() override
    {
        SignPanelView::Register();
        SignItem::Register();
    }

    void OpenScreen() { TrackedScreenFixture::OpenScreen("SignPanel"); }

    SignItem* Cell(int i) { return m_View->Items.at(static_cast<std::size_t>(i)); }
    bool Shown(SignItem* cell, const char* part)
    {
        const engine::GameObject* object = cell->GetGameObject()->Find(part);
        return object != nullptr && object->ActiveSelf();
    }
    std::string Reward(SignItem* cell) { return cell->rewardCountTxt->Text(); }
};

TEST_F(SignPanelTest, CellsShowTheDaysAndATapSignsTheOpenOneOnly)
{
    StartGame();
    OpenScreen();
    ASSERT_EQ(m_View->Items.size(), 7u);
    ASSERT_NE(m_View->CloseBtn, nullptr);
    // Day 1 is gems: the count; day 2 is coins: its text.
    const SignTable& day1 = *Signs().GetInfo(101)->Table;
    const SignTable& day2 = *Signs().GetInfo(102)->Table;
    EXPECT_EQ(Reward(Cell(0)), std::to_string(day1.RewardNum));
    EXPECT_EQ(Reward(Cell(1)), "T" + std::to_string(day2.Description));
    EXPECT_EQ(Cell(0)->titleTxt->Text(), "T" + std::to_string(day1.Title));
    EXPECT_TRUE(Shown(Cell(0), "CanSign"));
    EXPECT_FALSE(Shown(Cell(1), "CanSign"));
    EXPECT_FALSE(Shown(Cell(0), "Signed"));

    const double gems = User().Gems();
    TapOn(Cell(1)->GetGameObject()); // not open: nothing
    EXPECT_EQ(User().Gems(), gems);
    TapOn(Cell(0)->GetGameObject());
    EXPECT_EQ(User().Gems(), gems + day1.RewardNum);
    EXPECT_TRUE(Record().Infos[0].Signed);
    EXPECT_EQ(m_GemFlights, std::vector<int>{5});
    EXPECT_EQ(m_Points, (std::vector<int>{static_cast<int>(BuyPointType::daily_sign_up),
                                          static_cast<int>(BuyPointType::asset_get)}));
    // The manager's change redrew the cell.
    EXPECT_TRUE(Shown(Cell(0), "Signed"));
    EXPECT_FALSE(Shown(Cell(0), "CanSign"));
    TapOn(Cell(0)->GetGameObject());
    EXPECT_EQ(User().Gems(), gems + day1.RewardNum);
    EXPECT_EQ(m_GemFlights.size(), 1u);
    EXPECT_EQ(m_Points.size(), 2u); // a refused sign tracks nothing

    // The next day opens on the hidden screen too, and a coin day flies no gems.
    NextDay();
    EXPECT_TRUE(Shown(Cell(1), "CanSign"));
    TapOn(Cell(1)->GetGameObject());
    EXPECT_TRUE(Record().Infos[1].Signed);
    EXPECT_EQ(m_GemFlights.size(), 1u);
    EXPECT_EQ(m_Points.size(), 3u); // a coin day: daily_sign_up only
}

TEST_F(SignPanelTest, TheCloseButtonClosesTheScreen)
{
    OpenScreen();
    ASSERT_NE(m_View->CloseBtn, nullptr);
    TapOn(m_View->CloseBtn->GetGameObject());
    RunFrames(20);
    EXPECT_FALSE(m_Panel->IsClosing());
    EXPECT_FALSE(m_View->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x > 0.01f);
}

} // namespace
} // namespace liveops_test
