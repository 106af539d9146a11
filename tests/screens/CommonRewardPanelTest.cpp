/*
 * Opens the reward screen on its own and follows a batch of rewards from its lines to the close
 * action. The fixture records two things: the coin and gem fly-ins, taken from global events, and
 * the tags of the close actions that ran. A batch given while another shows is queued, and tapping
 * close either brings up the next batch at once or starts the scale-out, after which the action
 * runs. Tests that expect the panel itself to close therefore run some frames before they read the
 * tags.
 */
#include "ScreensFixture.h"

#include "core/events/EventManager.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/core/Connection.h"
#include "engine/core/Log.h"
#include "player/RewardInfo.h"
#include "screens/rewards/CommonRewardGate.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "screens/rewards/CommonRewardPanelParam.h"
#include "screens/rewards/CommonRewardPanelView.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RewardItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace screens_test
{
namespace
{

constexpr std::int32_t Coin = 1001;
constexpr std::int32_t Gems = 1006;

class CommonRewardPanelTest : public ScreensFixture
{
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        // The event is global and the handler captures this fixture, so the connection is kept in
        // order to be cut in TearDown.
        m_Coins = LumoFrameWork::EventManager::AddCoinsEvent.Connect(
            [this](int count, engine::Vector3, bool)
            { m_Flights.push_back("coins " + std::to_string(count)); });
        m_Gems = LumoFrameWork::EventManager::AddGemsEvent.Connect(
            [this](int count, engine::Vector3, bool)
            { m_Flights.push_back("gems " + std::to_string(count)); });
    }
    void TearDown() override
    {
        // Cut before the base is torn down, so a fly-in raised during the teardown or by a later
        // test cannot reach this fixture.
        m_Coins.Disconnect();
        m_Gems.Disconnect();
        ScreensFixture::TearDown();
    }

    RewardInfo Line(std::int32_t id, double count)
    {
        RewardInfo line(id, &Tables());
        line.SetCount(count);
        return line;
    }
    // The tag identifies the batch in m_Closed, which shows both the order of the close actions
    // and whether one ran twice.
    std::shared_ptr<CommonRewardPanelParam> Param(std::vector<RewardInfo> lines, const std::string& tag)
    {
        auto param = std::make_shared<CommonRewardPanelParam>();
        param->RewardInfos = std::move(lines);
        param->CloseEvent = [this, tag] { m_Closed.push_back(tag); };
        return param;
    }
    // Returns nothing because the fatal checks need a void function. They end this helper alone,
    // not the test that called it.
    void Open(std::shared_ptr<CommonRewardPanelParam> param)
    {
        std::tie(m_Panel, m_View) =
            OpenScreen<CommonRewardPanel, CommonRewardPanelView>("CommonRewardPanel", param);
        ASSERT_NE(m_View, nullptr);
        ASSERT_NE(m_View->CloseBtn, nullptr);
    }
    std::vector<std::string> Amounts()
    {
        std::vector<std::string> texts;
        // Cells are read in the order they are shown. One without a label reads "?", so it appears
        // as a mismatch in the list instead of a null access.
        for (RewardItem* cell : m_View->waitToBackItems)
            texts.push_back(cell->numTxt != nullptr ? cell->numTxt->Text() : "?");
        return texts;
    }
    // Past the 0.2-second scale-out.
    void WaitClose() { RunFrames(20); }

    CommonRewardPanel* m_Panel = nullptr;
    CommonRewardPanelView* m_View = nullptr;
    std::vector<std::string> m_Flights;
    std::vector<std::string> m_Closed;
    engine::Connection m_Coins;
    engine::Connection m_Gems;
};

TEST_F(CommonRewardPanelTest, ShowsTheLinesAndItsCloseFliesOnceEachThenRunsTheActionAfterTheScaleOut)
{
    // Two lines of each currency, so that one fly-in per currency can be told from one per line.
    const auto param = Param({Line(Coin, 12345), Line(Gems, 12345), Line(Coin, 5), Line(Gems, 7)}, "first");
    Open(param);
    // Gems as the whole number, coins in the short big-number form.
    EXPECT_EQ(Amounts(),
              (std::vector<std::string>{GameMath::GetDoubleString(12345, true), "12345", "5", "7"}));
    // Makes sure the short form really differs from the plain digits. Otherwise the comparison
    // above would hold with no formatting at all.
    EXPECT_NE(Amounts()[0], "12345");
    for (RewardItem* cell : m_View->waitToBackItems)
        EXPECT_EQ(cell->GetTransform()->Parent(), m_View->content);
    EXPECT_EQ(m_View->content, m_View->GetTransform()->Find("Panel/ScrollView/Viewport/Content"));
    EXPECT_TRUE(Shown(m_View->title));
    EXPECT_FALSE(Shown(m_View->GetTransform()->Find("Panel/Content")));

    // The fly-ins are checked without running a frame: they start with the tap, while the close
    // action waits for the scale-out.
    TapOn(m_View->CloseBtn);
    // One coin and one gem fly-in of 10 icons, however many lines of each.
    EXPECT_EQ(m_Flights, (std::vector<std::string>{"coins 10", "gems 10"}));
    ASSERT_TRUE(m_Panel->infos.has_value());
    EXPECT_TRUE(m_Panel->infos->empty());
    // The opener's list is its own: the screen emptied only its copy.
    ASSERT_TRUE(param->RewardInfos.has_value());
    // All four lines are still in the opener's list after the panel emptied its own, so the caller
    // may go on using it.
    EXPECT_EQ(param->RewardInfos->size(), 4u);
    WaitClose();
    EXPECT_EQ(m_Closed, std::vector<std::string>{"first"});
    EXPECT_FALSE(m_Panel->IsClosing());
}

TEST_F(CommonRewardPanelTest, ASecondOpenWhileItShowsWaitsItsTurnWithItsOwnCloseAction)
{
    Open(Param({Line(Gems, 100)}, "first"));
    // Opened again while open: the panel manager refreshes it.
    m_Panel->Refresh(Param({Line(Coin, 1), Line(Coin, 2), Line(Coin, 3)}, "second"));
    EXPECT_EQ(Amounts(), std::vector<std::string>{"100"}) << "the first rewards stay until they are closed";
    EXPECT_EQ(m_Panel->QueuedCount(), 1u);

    // With a batch waiting, the tap does not close the panel. No frame is run here: the first
    // action has already run, the second batch is shown and no scale-out has begun.
    TapOn(m_View->CloseBtn);
    EXPECT_EQ(m_Closed, std::vector<std::string>{"first"});
    EXPECT_EQ(Amounts(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(m_Flights, std::vector<std::string>{"gems 10"});
    EXPECT_FALSE(m_Panel->IsClosing());

    TapOn(m_View->CloseBtn);
    WaitClose();
    EXPECT_EQ(m_Closed, (std::vector<std::string>{"first", "second"}));
    // Three coin lines give one coin flight, and no second gem flight appears, so the fly-ins
    // follow the batch being closed.
    EXPECT_EQ(m_Flights, (std::vector<std::string>{"gems 10", "coins 10"}));
}

TEST_F(CommonRewardPanelTest, AnOpenDuringTheScaleOutStillRunsTheCutShortCloseAction)
{
    Open(Param({Line(Gems, 1)}, "first"));
    TapOn(m_View->CloseBtn);
    // Accepts both a scale-out still under way and one already over, since either way the first
    // action must have run exactly once after the next open.
    ASSERT_TRUE(m_Panel->IsClosing() || m_Closed.size() == 1u);
    // The panel manager opens a closing panel again (its open kills the close).
    const auto second = Param({Line(Coin, 9)}, "second");
    m_Panel->Open(second, {});
    // Read right after the open, before any frame: the cut-short close hands its action over at
    // once rather than losing it.
    EXPECT_EQ(m_Closed, std::vector<std::string>{"first"});
    // Longer than the scale-out, so a leftover close of the first batch would have had time to
    // remove the second.
    RunFrames(40);
    EXPECT_EQ(Amounts(), std::vector<std::string>{"9"});
    TapOn(m_View->CloseBtn);
    WaitClose();
    EXPECT_EQ(m_Closed, (std::vector<std::string>{"first", "second"}));
}

TEST_F(CommonRewardPanelTest, WithoutRewardsItOpensEmptyAndItsCloseRunsNoAction)
{
    // RewardInfos is left unset on purpose. The close action is set, yet it must not run when
    // there was no batch to close.
    auto param = std::make_shared<CommonRewardPanelParam>();
    param->CloseEvent = [this] { m_Closed.push_back("none"); };
    Open(param);
    EXPECT_TRUE(m_View->waitToBackItems.empty());
    TapOn(m_View->CloseBtn);
    WaitClose();
    EXPECT_TRUE(m_Closed.empty());
    EXPECT_TRUE(m_Flights.empty());
}

TEST_F(CommonRewardPanelTest, CellsAreMadeOnceAndRecycledAndMoreOnDemand)
{
    Open(Param({Line(Gems, 1)}, "first"));
    const std::size_t made = m_View->pools.size() + m_View->waitToBackItems.size();
    // One cell is in use and the others wait in the pool, so both lists together give the number
    // made.
    EXPECT_EQ(made, static_cast<std::size_t>(RewardPanelView::InitCount));
    std::vector<RewardInfo> many;
    for (int i = 0; i < 36; ++i)
        many.push_back(Line(Coin, i + 1));
    m_View->ShowReward(many);
    EXPECT_EQ(m_View->waitToBackItems.size(), 36u);
    // All 36 lines need a cell, so the pool is drained. The total of 36 further down shows that
    // the cell of the first batch was used again.
    EXPECT_TRUE(m_View->pools.empty());
    m_View->BackAllItem();
    EXPECT_EQ(m_View->pools.size(), 36u);
    EXPECT_TRUE(m_View->waitToBackItems.empty());
    // One cell leaves the pool of 36 and 35 stay, so the sum is unchanged.
    m_View->ShowReward({Line(Gems, 2)});
    EXPECT_EQ(m_View->pools.size() + m_View->waitToBackItems.size(), 36u)
        << "no cell is made while the pool holds one";
}

TEST_F(CommonRewardPanelTest, HandeCommonRewardPanelGoesThroughTheInstalledGate)
{
    std::vector<std::string> errors;
    // The sink writes to a local vector, so the previous one is kept and has to be put back before
    // this test returns.
    const auto previous = engine::Log::SetSink(
        [&errors](engine::LogLevel level, std::string_view line)
        {
            if (level == engine::LogLevel::Error) errors.emplace_back(line);
        });
    std::unique_ptr<UIBasePanel> bare = UIBasePanel::Make<UIBasePanel>(nullptr, &Context());
    bare->rewardGate = nullptr;
    int taken = 0;
    // False says that no gate took the rewards. The action runs all the same, since an opener that
    // waits for it would otherwise be stuck.
    EXPECT_FALSE(bare->HandeCommonRewardPanel({Line(Gems, 1)}, [&taken] { ++taken; }));
    EXPECT_EQ(taken, 1) << "the rewards are credited already: the opener goes on";
    bare->Dispose();

    // Installed before the second panel is made, and that panel comes with a gate. The first had
    // its gate taken away by hand.
    CommonRewardGate::Install();
    std::unique_ptr<UIBasePanel> panel = UIBasePanel::Make<UIBasePanel>(nullptr, &Context());
    EXPECT_NE(panel->rewardGate, nullptr);
    // No panel manager here: logged, and the action still runs.
    EXPECT_TRUE(panel->HandeCommonRewardPanel({Line(Gems, 1)}, [&taken] { ++taken; }));
    // One run from each call. True above means that a gate was there, not that a screen was
    // opened.
    EXPECT_EQ(taken, 2);
    panel->Dispose();
    engine::Log::SetSink(previous);
    // Counts the lines that contain the text, so a message logged twice fails just like one not
    // logged.
    const auto logged = [&errors](const std::string& part)
    {
        int count = 0;
        for (const std::string& line : errors)
            if (line.find(part) != std::string::npos) ++count;
        return count;
    };
    EXPECT_EQ(logged("UIBasePanel.HandeCommonRewardPanel: no reward screen installed"), 1);
    EXPECT_EQ(logged("CommonRewardPanel.Show: no panel manager"), 1);
}

} // namespace
} // namespace screens_test
