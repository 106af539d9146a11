/*
 * Drives the two idle-reward screens through their views and buttons, without looking at pixels.
 * Expected texts are built from the manager's current values with the screens' own static
 * formatters, and one test pins the minutes and rate formatters to fixed results. The button tests
 * follow a tap through to the player's coins, the stored record, the coin flight and the closing
 * of the panel.
 */
#include "liveops/IdleScreenFixture.h"

#include "liveops/placement/ExtraPanel.h"
#include "liveops/placement/ExtraPanelParam.h"
#include "liveops/placement/ExtraPanelView.h"
#include "liveops/placement/PlacementPanel.h"
#include "liveops/placement/PlacementPanelParam.h"
#include "liveops/placement/PlacementPanelView.h"
#include "tables/rows/PlacementTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "core/helpers/GameMathFormat.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

class PlacementPanelTest : public IdleScreenFixture
{
protected:
    const PlacementTable& Row(std::int32_t id) { return *Tables().GetTableById<PlacementTable>(id); }
    std::size_t ShownCells(const PlacementRewardView& view)
    {
        std::size_t shown = 0;
        for (const RewardItem* cell : view.Cells)
            shown += Shown(cell) ? 1 : 0;
        return shown;
    }
};

TEST_F(PlacementPanelTest, TextsFormatTheMinutesAndTheRate)
{
    EXPECT_EQ(PlacementPanel::CollectText(95), "T11016<color=#389344> 95 </color>T10976");
    struct Case
    {
        double speed;
        const char* text;
    };
    // Below a thousand the rate is cut, not rounded: 12.7 gives 12, and 999.9 gives 999 where
    // rounding would give 1000.
    for (const Case& c : {Case{0.0, "0/m"}, Case{12.7, "12/m"}, Case{999.9, "999/m"}})
        EXPECT_EQ(PlacementPanel::SpeedText(c.speed), c.text) << c.speed;
    // A larger rate takes the game's own number format, so the expectation calls the same function
    // instead of fixing its digits here.
    EXPECT_EQ(PlacementPanel::SpeedText(1500.0), GameMath::GetDoubleString(1500.0) + "/m");
}

TEST_F(PlacementPanelTest, TheScreenShowsTheAccrualAndTheCollectButtonCreditsFliesAndCloses)
{
    auto [panel, view] = OpenIdleRewardsAfterTimeAway();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->CollectTimeTxt->Text(), PlacementPanel::CollectText(Idle().PlaceRewardCollectTime()));
    EXPECT_EQ(view->RewardTxt->Text(), PlacementRewardView::CoinText(Idle().PlaceRewardCoin()));
    EXPECT_EQ(view->SpeedTxt->Text(), PlacementPanel::SpeedText(3.0 * Row(101).OutputFrequencyPercent));
    // The extra waits (60 minutes): the no-extra button with the minutes left.
    EXPECT_FALSE(Shown(view->ExtraBtn));
    EXPECT_TRUE(Shown(view->NoExtraBtn));
    EXPECT_EQ(view->NoExtraTimeTxt->Text(), std::to_string(Idle().ExtraTakeRemainTime()) + "T11015");
    ASSERT_FALSE(Idle().PlaceRewardInfos().empty());
    EXPECT_EQ(ShownCells(*view), Idle().PlaceRewardInfos().size());
    // The screen follows each minute.
    Advance(60);
    // The view is not reopened, so the new minutes can only get there if the open screen refreshes
    // on the tick.
    Idle().OneMinuteTick();
    EXPECT_EQ(view->CollectTimeTxt->Text(), PlacementPanel::CollectText(Idle().PlaceRewardCollectTime()));

    const double coins = User().Coin();
    // Read before the tap, because collecting starts the accrual again from zero.
    const double shown = Idle().PlaceRewardCoin();
    TapOn(view->PlacementBtn);
    EXPECT_GT(User().Coin(), coins);
    // The gain may be more than the screen showed, since a bonus applies on crediting. The strict
    // check above is still needed: with 0 shown, this one would pass without any payment.
    EXPECT_GE(User().Coin() - coins, shown);
    EXPECT_EQ(Idle().Record()->freeCount, 1);
    EXPECT_EQ(m_CoinFlights, std::vector<int>{5});
    EXPECT_NE(StoredRecord(GameEnum::NetType::PlacementMgr).find("\"freeCount\":1"), std::string::npos);
    RunFrames(20);
    EXPECT_FALSE(view->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x > 0.01f);
}

TEST_F(PlacementPanelTest, TheExtraButtonShowsOnceTheExtraIsReady)
{
    OpenFeatures();
    // Opened before the extra is ready, so the swap of the two buttons has to happen on a screen
    // that is already showing.
    auto [panel, view] =
        OpenScreen<PlacementPanel, PlacementPanelView, PlacementPanelParam>("PlacementPanel");
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(Shown(view->ExtraBtn));
    Advance(Row(102).IntervalTime * 60);
    Idle().OneMinuteTick();
    EXPECT_TRUE(Shown(view->ExtraBtn));
    EXPECT_FALSE(Shown(view->NoExtraBtn));
}

TEST_F(PlacementPanelTest, TheExtraScreenPaysOnlyAfterAWatchedAdAndClosesEitherWay)
{
    OpenFeatures();
    Advance(Row(102).IntervalTime * 60);
    Idle().OneMinuteTick();
    ASSERT_TRUE(Idle().ExtraCanTake());
    auto [panel, view] = OpenScreen<ExtraPanel, ExtraPanelView, ExtraPanelParam>("ExtraPanel");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->RewardTxt->Text(), PlacementRewardView::CoinText(Idle().ExtraRewardCoin()));
    EXPECT_EQ(ShownCells(*view), Idle().ExtraRewardInfos().size());
    const double coins = User().Coin();
    // The ad is refused: the gate is asked, but no coins, no count and no flight may follow, and
    // the panel closes all the same.
    m_Gate.answer = false;
    TapOn(view->AdBtn);
    EXPECT_EQ(m_Gate.asked, std::vector<std::string>{"挂机/额外挂机奖励"});
    EXPECT_EQ(User().Coin(), coins);
    EXPECT_EQ(Idle().Record()->adsCount, 0);
    EXPECT_TRUE(m_CoinFlights.empty());
    RunFrames(20);
    EXPECT_FALSE(view->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x > 0.01f);

    // The refused ad used nothing up, so the same panel can be opened again for the same reward.
    // The frames let it finish opening before the tap.
    panel->Open(std::make_shared<ExtraPanelParam>(), {});
    RunFrames(40);
    m_Gate.answer = true;
    TapOn(view->AdBtn);
    EXPECT_GT(User().Coin(), coins);
    EXPECT_EQ(Idle().Record()->adsCount, 1);
    EXPECT_EQ(m_CoinFlights, std::vector<int>{5});
    EXPECT_NE(StoredRecord(GameEnum::NetType::PlacementMgr).find("\"adsCount\":1"), std::string::npos);
    // Not ready any more: no ad is asked for it.
    panel->Open(std::make_shared<ExtraPanelParam>(), {});
    RunFrames(40);
    TapOn(view->AdBtn);
    // Still two requests, one refused and one watched: the third tap stops before it reaches the
    // gate.
    EXPECT_EQ(m_Gate.asked.size(), 2u);
    EXPECT_EQ(Idle().Record()->adsCount, 1);
}

} // namespace
} // namespace liveops_test
