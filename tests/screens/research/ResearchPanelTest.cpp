/*
 * Plays the research screen in a running hub and checks what it shows against the state held by
 * ResearchMgr and UserMgr. A test sets up stones or gems, presses a button or calls the panel's
 * click handler, then reads both the view and the managers. Tips are collected through a signal
 * connected in SetUp, so a refusal can be told by its localized text. Tests that need the real
 * screen reach it through the hub's learn page, while the parameter test opens it directly. The
 * managers belong to the current run, so a restart gives new ones and pointers to the old must be
 * dropped.
 */
#include "app/HubScreenFixture.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsTime.h"
#include "core/timer/Timer.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "player/ResearchInfo.h"
#include "player/ResearchMgr.h"
#include "player/UserMgr.h"
#include "screens/research/ResearchItem.h"
#include "screens/research/ResearchPanel.h"
#include "screens/research/ResearchPanelParam.h"
#include "screens/research/ResearchPanelView.h"
#include "screens/research/ResearchSelectedItem.h"
#include "screens/setting/SettingPanelParam.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/rows/TechTreeTable.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>
#include <string>
#include <vector>

namespace
{

using LumoFrameWork::EventManager;

constexpr const char* LearnBtn = "Panel/Bottom/ScrollViewMemuBtnGroup/LearnBtn";
// The stones of the research costs (mining stone).
constexpr std::int32_t StoneId = 1195;
constexpr std::int32_t GemsId = 1006;
// In a fresh game the root node is open and selected at opening, while the second node is still
// locked. The tests rely on both.
constexpr std::int32_t RootNode = 70001;
constexpr std::int32_t SecondNode = 70002;

class ResearchPanelTest : public hub_test::HubScreenFixture<ResearchPanel>
{
protected:
    void SetUp() override
    {
        HubScreenFixture::SetUp();
        // The handler captures this and appends to m_Tips, so the connection must not outlive the
        // fixture.
        m_Tip = EventManager::TipEvent.Connect([this](const std::string& text) { m_Tips.push_back(text); });
    }

    // Saves as the program does when it leaves, ends the run and boots again on what was saved.
    void Restart()
    {
        // The recorder is cut before the run that raises the tips is torn down. This method does
        // not connect it again, so a test that wants tips after a restart has to do that itself.
        m_Tip.Disconnect();
        Leave();
        StartAgain();
    }

    // Looked up on every call instead of being kept, so after Restart these give the new run's
    // managers. View is null while no panel exists.
    static ResearchMgr* Research() { return Get<ResearchMgr>(); }
    static UserMgr* User() { return Get<UserMgr>(); }
    static ResearchPanelView* View() { return Panel() != nullptr ? Panel()->TypedView() : nullptr; }

    // The learn page's research button, as a player reaches it.
    void OpenThroughTheHub()
    {
        TapOn(LearnBtn);
        OpenEveryOverlay();
        ASSERT_NE(HubView()->researchBtn, nullptr);
        TapOn(HubView()->researchBtn->GetGameObject());
        // A fatal assertion in a helper returns from the helper alone, so callers wrap this method
        // in ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_TRUE(RunUntil([] { return Shown(); }, 120)) << "the research screen did not open";
    }

    // Searches the cells by node id and gives null if none has it. The tests dereference the
    // result directly, so they must pass ids that exist.
    ResearchItem* Cell(std::int32_t id)
    {
        for (ResearchItem* item : View()->items)
            if (item->Id() == id) return item;
        return nullptr;
    }
    void SetStones(double count)
    {
        // Stones are set by adding the difference: from 0 to 100 adds 100. A target below the
        // present stock would pass a negative amount.
        User()->AddReward(StoneId, count - User()->MineStone(), true);
        RunFrames(1);
    }
    // Grey means that the image carries the view's own grey sprite. A null image counts as not
    // grey, so an EXPECT_FALSE on this does not prove that the image exists.
    static bool Grey(const engine::Image* image)
    {
        return image != nullptr && image->Sprite() == View()->greySprite;
    }
    // Searches everything tipped since m_Tips was last cleared. Clear the list before a press when
    // an earlier one could have left the same text.
    bool TippedText(std::int32_t id) const
    {
        const std::string text = LocalizationExtensions::GetLocalizedString(id);
        for (const std::string& tip : m_Tips)
            if (tip == text) return true;
        return false;
    }

    // Members are destroyed in reverse order, so the connection goes before the vector its handler
    // writes to.
    std::vector<std::string> m_Tips;
    engine::Connection m_Tip;
};

// Checks the opening state of a fresh game: cells stand in the manager's node order, so index i
// must be the same node on both sides, with nothing learned and empty bars.
TEST_F(ResearchPanelTest, TheLearnPageOpensTheScreenWithOneCellPerNode)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    ResearchPanelView* view = View();
    ASSERT_NE(view, nullptr);
    const auto& nodes = Research()->AllResearchInfos();
    ASSERT_EQ(view->items.size(), nodes.size());
    ASSERT_FALSE(nodes.empty());
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        EXPECT_EQ(view->items[i]->Id(), nodes[i]->Id());
        EXPECT_EQ(view->items[i]->countTxt->Text(), "0/" + std::to_string(nodes[i]->MaxCount()));
        EXPECT_EQ(view->items[i]->lockMask->ActiveSelf(), !nodes[i]->UnLock);
        EXPECT_FLOAT_EQ(view->items[i]->progress->Value(), 0.0f);
    }
    // The first node is selected; no research runs.
    EXPECT_TRUE(Cell(RootNode)->select_->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(view->ResearchingRoot->ActiveSelf());
    EXPECT_EQ(view->researchTotalText->Text(), "0");
    EXPECT_EQ(view->selected->TimerTxt->Text(), "00:01:00");
    // The card is given no name: its name line is hidden, not shown empty.
    EXPECT_FALSE(view->selected->NameTxt->GetGameObject()->ActiveSelf());
    // No stones: the start button is grey and takes no taps.
    EXPECT_TRUE(Grey(view->StrengthBtnImage));
    EXPECT_FALSE(view->StrengthBtn->Interactable());
    EXPECT_FALSE(view->StrengthRedPoint->ActiveSelf());
}

// Calls the click handlers directly, because a grey button takes no taps and the refusal inside
// the handler would otherwise not be reached.
TEST_F(ResearchPanelTest, RefusalsTipOnceAndChangeNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    ResearchPanel* panel = Panel();
    ResearchPanelView* view = View();

    // No stones.
    panel->OnStrengthButtonClick();
    EXPECT_TRUE(TippedText(11058));
    EXPECT_FALSE(Research()->Researching());

    // A locked node: selected by its cell, refused.
    SetStones(100.0);
    TapOn(Cell(SecondNode)->GetGameObject());
    ASSERT_EQ(Research()->CurSelectedResearchInfo()->Id(), SecondNode);
    EXPECT_TRUE(Cell(SecondNode)->select_->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(Cell(RootNode)->select_->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(Grey(view->StrengthBtnImage)) << "a locked node cannot start";
    m_Tips.clear();
    panel->OnStrengthButtonClick();
    // The 100 stones rule out the price as the cause, so this tip must come from the lock. The
    // list was cleared first, which makes the size check below prove a single tip.
    EXPECT_TRUE(TippedText(11060));
    EXPECT_EQ(m_Tips.size(), 1u);
    EXPECT_FALSE(Research()->Researching());
    EXPECT_DOUBLE_EQ(User()->MineStone(), 100.0);

    // No ads or gems without a running research: nothing at all.
    m_Tips.clear();
    panel->OnAdsButtonClick();
    panel->OnGemsButtonClick();
    EXPECT_TRUE(m_Tips.empty());
}

TEST_F(ResearchPanelTest, StartingPaysTheStonesAndGemsFinishItAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    ResearchPanelView* view = View();
    SetStones(100.0);
    // No gems, but enough stones: the start can be paid while the instant finish is still refused
    // further down.
    User()->SetGems(0.0);
    RunFrames(1);
    EXPECT_EQ(view->researchTotalText->Text(), "100");
    ASSERT_TRUE(view->StrengthBtn->Interactable());
    EXPECT_FALSE(Grey(view->StrengthBtnImage));
    EXPECT_TRUE(view->StrengthRedPoint->ActiveSelf());

    const ResearchInfo* root = Research()->GetResearchInfo(RootNode);
    TapOn(view->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Research()->Researching());
    EXPECT_EQ(Research()->ResearchingId(), RootNode);
    EXPECT_DOUBLE_EQ(User()->MineStone(), 100.0 - root->NextLvCost);
    EXPECT_TRUE(view->ResearchingRoot->ActiveSelf());
    EXPECT_TRUE(Cell(RootNode)->timer->GetGameObject()->ActiveSelf());
    EXPECT_EQ(view->AdsCostText->Text(), "(3/3)");
    EXPECT_EQ(view->GemsCostText->Text(), "2") << "one whole minute at 2 gems";

    // A second start while one runs.
    m_Tips.clear();
    Panel()->OnStrengthButtonClick();
    EXPECT_TRUE(TippedText(11069));
    // The level has not risen yet, so NextLvCost is still the price already paid. A second charge
    // would show here as a lower stock.
    EXPECT_DOUBLE_EQ(User()->MineStone(), 100.0 - root->NextLvCost);

    // Not enough gems: the button is grey, a press tips.
    EXPECT_FALSE(view->GemsBtn->Interactable());
    EXPECT_TRUE(Grey(view->GemsBtnImage));
    m_Tips.clear();
    Panel()->OnGemsButtonClick();
    EXPECT_TRUE(TippedText(11058));
    EXPECT_TRUE(Research()->Researching());

    User()->SetGems(10.0);
    RunFrames(1);
    ASSERT_TRUE(view->GemsBtn->Interactable());
    TapOn(view->GemsBtn->GetGameObject());
    EXPECT_FALSE(Research()->Researching());
    EXPECT_EQ(root->CurCount(), 1);
    // The running minute costs 2 gems, so 10 - 2 = 8 are left.
    EXPECT_DOUBLE_EQ(User()->Gems(), 8.0);
    EXPECT_FALSE(view->ResearchingRoot->ActiveSelf());
    EXPECT_EQ(Cell(RootNode)->countTxt->Text(), "1/5");
    // One level of five: 1 / 5 = 0.2.
    EXPECT_FLOAT_EQ(Cell(RootNode)->progress->Value(), 0.2f);
}

TEST_F(ResearchPanelTest, AnAdTakesItsMinutesOffAndAFailedAdNothing)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    SetStones(100.0);
    TapOn(View()->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Research()->Researching());
    // Kept as an absolute finish time, so it stays comparable while the clock runs. A failed ad
    // must leave it exactly as it was.
    const std::int32_t finish = Research()->netResearch->FinishedTime;

    panels_test::AnsweringAdGate gate;
    Panel()->adGate = &gate;
    gate.answer = false;
    TapOn(View()->AdsBtn->GetGameObject());
    // The gate was asked, so the tap did reach it. The unchanged allowance and finish time then
    // show that a failed ad costs and gives nothing.
    EXPECT_EQ(gate.asked.size(), 1u);
    EXPECT_EQ(Research()->AdsLimit(), 3);
    EXPECT_EQ(Research()->netResearch->FinishedTime, finish);

    // Five minutes off a one-minute research: it is over at the next tick.
    gate.answer = true;
    TapOn(View()->AdsBtn->GetGameObject());
    EXPECT_EQ(gate.asked.size(), 2u);
    // Only the ad that succeeded is counted: 3 - 1 = 2 after two requests.
    EXPECT_EQ(Research()->AdsLimit(), 2);
    ASSERT_TRUE(RunUntil([] { return !Research()->Researching(); }, 180));
    EXPECT_EQ(Research()->GetResearchInfo(RootNode)->CurCount(), 1);
    EXPECT_FALSE(View()->ResearchingRoot->ActiveSelf());
    // The panel holds a pointer to the local gate, so it is cleared before the gate goes out of
    // scope.
    Panel()->adGate = nullptr;
}

TEST_F(ResearchPanelTest, TheAdsOfTheDayUsedLeaveAGreyButtonThatOnlyTips)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    SetStones(100.0);
    TapOn(View()->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Research()->Researching());
    // Writing the field tells nobody. The change event is raised by hand so that the screen
    // redraws its ad button.
    Research()->netResearch->AdsLimit = 0;
    engine::SignalTestPeer::Raise(Research()->OnChangedEvent);
    EXPECT_EQ(View()->AdsCostText->Text(), "(0/3)");
    EXPECT_FALSE(View()->AdsBtn->Interactable());
    EXPECT_TRUE(Grey(View()->AdsBtnImage));
    panels_test::AnsweringAdGate gate;
    Panel()->adGate = &gate;
    Panel()->OnAdsButtonClick();
    EXPECT_TRUE(TippedText(11070));
    // The allowance is checked before the gate, so with none left no ad is requested.
    EXPECT_EQ(gate.asked.size(), 0u);
    Panel()->adGate = nullptr;
}

TEST_F(ResearchPanelTest, TheCountdownRunsWhileTheGameIsPaused)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    SetStones(100.0);
    TapOn(View()->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Research()->Researching());
    auto* timer = Get<LumoFrameWork::Timer>();
    ASSERT_NE(timer, nullptr);
    // Pauses the game timer. The countdown must go on because the screen listens to the one-second
    // tick that ignores pauses.
    timer->Pause(true);
    const std::int64_t start = Research()->RemainingTime();
    RunSeconds(3.2);
    const std::int64_t left = Research()->RemainingTime();
    EXPECT_LT(left, start);
    // The expected text is built from the time left after the run, so a label that stopped
    // redrawing during the pause would fail even though the manager counted on.
    EXPECT_EQ(View()->TimerText->Text(), Tools::GetTimeHour(static_cast<std::int32_t>(left)));
    timer->Pause(false);
}

TEST_F(ResearchPanelTest, AResearchAndItsLevelsSurviveARestart)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    SetStones(100.0);
    User()->SetGems(10.0);
    TapOn(View()->StrengthBtn->GetGameObject());
    // Gems finish the first level at once. The second start below stays running, so the save holds
    // both a learned level and an open research.
    TapOn(View()->GemsBtn->GetGameObject());
    ASSERT_EQ(Research()->GetResearchInfo(RootNode)->CurCount(), 1);
    TapOn(View()->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Research()->Researching());
    // Read after both starts were paid. Plain values like this may cross the restart, pointers
    // into the managers may not.
    const double stones = User()->MineStone();

    Restart();
    ASSERT_FALSE(HasFatalFailure());

    EXPECT_EQ(Research()->GetResearchInfo(RootNode)->CurCount(), 1);
    EXPECT_TRUE(Research()->Researching());
    EXPECT_EQ(Research()->ResearchingId(), RootNode);
    EXPECT_DOUBLE_EQ(User()->MineStone(), stones);
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    EXPECT_EQ(Cell(RootNode)->countTxt->Text(), "1/5");
    EXPECT_TRUE(View()->ResearchingRoot->ActiveSelf());
}

// Covers three parameters: one of another screen and a null one both close the screen with their
// own log message, while the plain base type is accepted.
TEST_F(ResearchPanelTest, AWrongParameterClosesTheScreenAndABareOneIsTakenAsEmpty)
{
    testing_support::LogCapture log;
    ASSERT_TRUE(ClosesWhenOpenedWith(std::make_shared<SettingPanelParam>()));
    EXPECT_TRUE(log.Contains("another screen's parameter"));

    EXPECT_TRUE(ClosesWhenOpenedWith(nullptr));
    EXPECT_TRUE(log.Contains("without a parameter"));

    UI()->OpenPanel<ResearchPanel>(std::make_shared<PanelParamBase>());
    ASSERT_TRUE(RunUntil([] { return Shown(); }, 120));
    // Waits on after opening, so a screen that opens and then closes itself would be caught.
    RunSeconds(0.5);
    EXPECT_TRUE(UI()->IsOpen(Panel()));
}

TEST_F(ResearchPanelTest, DisposingReleasesEverySubscription)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    auto* timer = Get<LumoFrameWork::Timer>();
    // Counts are compared before and after, since other listeners may share these signals.
    // Disposing must take away exactly one from each of the three.
    const std::size_t ticks = timer->OneSecondTickIgnorePauseListener.Count();
    const std::size_t changes = Research()->OnChangedEvent.Count();
    const std::size_t stones = User()->OnMineStoneChangeEvent.Count();
    Panel()->Dispose();
    EXPECT_EQ(timer->OneSecondTickIgnorePauseListener.Count(), ticks - 1);
    EXPECT_EQ(Research()->OnChangedEvent.Count(), changes - 1);
    EXPECT_EQ(User()->OnMineStoneChangeEvent.Count(), stones - 1);
    // The managers go on without reaching the disposed screen.
    SetStones(50.0);
    Research()->SelectResearchInfo(RootNode);
    // Long enough to pass at least one one-second tick after the disposal.
    RunSeconds(1.5);
}

TEST_F(ResearchPanelTest, NoCellDividesByAMissingMaximumAndNoTimeShowsBelowZero)
{
    ASSERT_NO_FATAL_FAILURE(OpenThroughTheHub());
    ResearchPanelView* view = View();
    ResearchItem* cell = Cell(RootNode);
    for (const std::int32_t max : {0, -1, -9999})
    {
        // A maximum of zero or below cannot be divided by, so the cell must show a full bar of 1.0
        // instead.
        cell->SetData(RootNode, false, false, nullptr, 3, max, 2, -1);
        EXPECT_FLOAT_EQ(cell->progress->Value(), 1.0f) << max;
    }

    // A research bonus of 100 % or more: a start takes no time, not a negative one.
    ResearchInfo* root = Research()->GetResearchInfo(RootNode);
    ASSERT_EQ(root->FactorAttType, GameEnum::AttType::AddResearchTime);
    root->OwnFactor = 1.5;
    // Setting the factor redraws nothing, so the node is selected again to refresh the card. A 150
    // % cut of the one-minute start would give 60 - 90 = -30 seconds, shown as zero.
    Research()->SelectResearchInfo(RootNode);
    EXPECT_EQ(view->selected->TimerTxt->Text(), "00:00:00");
    // Hands the view a negative time directly, which shows that it limits the value itself and
    // does not depend on its caller.
    view->RefreshSelectedResearchInfo(*root, -120, true);
    EXPECT_EQ(view->selected->TimerTxt->Text(), "00:00:00");
    // Put back before the start below, so that the research runs with its normal duration.
    root->OwnFactor = 0.0;

    // An overdue research counts down to 0, never past it.
    SetStones(100.0);
    TapOn(view->StrengthBtn->GetGameObject());
    ASSERT_TRUE(Research()->Researching());
    // Ten minutes off a one-minute research puts its end about nine minutes in the past.
    Research()->netResearch->FinishedTime -= 600;
    // Called directly, with no frames in between, so the label is drawn while the overdue research
    // is still open.
    Panel()->TimeUpdate();
    EXPECT_EQ(view->TimerText->Text(), "00:00:00");
}

} // namespace
