/*
 * Opens the magic book over the running diary event and works it by taps on tabs, rows and
 * milestone buttons. Each tap is followed from the screen to the manager and back: the reward is
 * credited there, and the panel then redraws its rows, counter, bar and lights. Gem flights and
 * reward tips leave the panel as static signals, which the fixture records in flights and tips.
 * Other tests set the clock to check the time left, and count listeners to check that disposing
 * removes them.
 */
#include "DiaryFixture.h"

#include "core/events/EventManager.h"
#include "core/helpers/ToolsTime.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonContent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/LiveOpsComponentTypes.h"
#include "liveops/diary/MagicBookItem.h"
#include "liveops/diary/MagicBookPanel.h"
#include "liveops/diary/MagicBookParam.h"
#include "liveops/diary/MagicTaskPanelView.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"
#include "support/SignalTestPeer.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{
namespace
{

constexpr std::int32_t KillTask = 1101;   // 1001, target 50, 3000 coins
constexpr std::int32_t DayTwoKill = 2101; // 1001, target 200, 6000 coins
// 30 days of 86400 seconds after the first midnight, the same moment the manager stores as the
// event's end.
constexpr std::int64_t EventEnd = DiaryFixture::FirstDay + 30 * DiaryFixture::Day;

// The magic book made from its template over the real diary event, opened as the panel manager
// opens a screen and tapped through the event system on the 1080 × 1920 headless screen.
class MagicBookPanelTest : public testing_support::TapsOn<DiaryFixture>
{
protected:
    void SetUp() override
    {
        engine::UIContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        LiveOpsComponentTypes::Register();
        DiaryFixture::SetUp();
        // A fatal failure or a skip in the base SetUp does not stop this one by itself, so it
        // leaves before using a player that may not be there.
        if (HasFatalFailure() || IsSkipped()) return;
        // Taps travel from the backend's input sink to the event system, so both the object and
        // the sink must be in place before the first tap.
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        App().Backend().SetInputSink(&engine::EventSystem::Input());
        m_Gems = LumoFrameWork::EventManager::AddGemsEvent.Connect([this](int count, engine::Vector3, bool)
                                                                   { flights.push_back(count); });
        m_Tip = LumoFrameWork::EventManager::RewardTipEvent.Connect([this](engine::Vector2, RewardInfo* info)
                                                                    { tips.push_back(info); });
    }

    void TearDown() override
    {
        // The panel goes first, while the managers it listens to are alive. The two static signals
        // are disconnected as well, since their callbacks write to this fixture.
        if (m_Panel) m_Panel->Dispose();
        m_Panel.reset();
        m_Gems.Disconnect();
        m_Tip.Disconnect();
        DiaryFixture::TearDown();
    }

    void Open()
    {
        auto screen = panels_test::OpenTemplateScreen<MagicBookPanel, MagicTaskPanelView>(
            "MagicBookPanel", Context(), std::make_shared<MagicBookParam>());
        m_View = screen.view;
        // The fixture owns the panel from here on; the view is kept as a plain pointer that it
        // does not delete.
        m_Panel = std::move(screen.panel);
        ASSERT_NE(m_View, nullptr);
        RunFrames(40); // past the scale-in
    }

    void Tap(const std::string& path) { TapOn(m_View->GetGameObject()->Find(path)); }

    // The index is a position on the shown page, not a task id, and at throws for a position
    // beyond the rows.
    MagicBookItem* Row(int i) const { return m_View->taskItems.at(static_cast<std::size_t>(i)); }
    std::vector<std::int32_t> RowIds() const
    {
        std::vector<std::int32_t> ids;
        // Hidden rows are left out, as they may still carry the id of a task shown earlier.
        for (const MagicBookItem* row : m_View->taskItems)
            if (row->GetGameObject()->ActiveSelf()) ids.push_back(row->taskId);
        return ids;
    }
    static std::vector<std::int32_t> Ids(const std::vector<DiaryTaskInfo*>& tasks)
    {
        std::vector<std::int32_t> ids;
        for (const DiaryTaskInfo* task : tasks)
            ids.push_back(task->Id());
        return ids;
    }
    int MaskShown() const
    {
        // Joins the numbers of the visible masks into one number: day 3 alone gives 3, days 1 and
        // 3 together give 13, and none gives 0. Comparing with a single digit thus also proves
        // that the other masks are hidden.
        int shown = 0;
        for (std::size_t k = 0; k < m_View->dayMasks.size(); ++k)
            if (m_View->dayMasks[k]->ActiveSelf()) shown = shown * 10 + static_cast<int>(k) + 1;
        return shown;
    }
    std::vector<bool> Lights() const
    {
        std::vector<bool> lit;
        // Lights are read in child order, which has to match the order of the milestones for the
        // comparisons to hold.
        for (const engine::GameObject* light : m_View->lightPage->Children())
            lit.push_back(light->ActiveSelf());
        return lit;
    }
    double Coins() { return User().GetRewardCount(1001); }

    std::unique_ptr<MagicBookPanel> m_Panel;
    MagicTaskPanelView* m_View = nullptr;
    std::vector<int> flights;
    std::vector<RewardInfo*> tips;
    engine::Connection m_Gems;
    engine::Connection m_Tip;
};

TEST_F(MagicBookPanelTest, DayTabsShowTheirPageAndPagesNotOpenYetAreLocked)
{
    Open();
    ASSERT_EQ(m_View->taskItems.size(), 10u) << "70 tasks over 7 pages";
    EXPECT_EQ(RowIds(), Ids(Book().GetDayData(1)));
    EXPECT_EQ(MaskShown(), 1);
    EXPECT_EQ(m_View->achieveCountTxt->Text(), "0/70");
    EXPECT_FALSE(Row(0)->lockObj->ActiveSelf());

    // A page that is not open yet can still be looked at; its rows just show their lock.
    Tap("Panel/DateBg/Day3");
    EXPECT_EQ(MaskShown(), 3);
    EXPECT_EQ(Book().recordDay, 3);
    const std::vector<std::int32_t> ids = RowIds();
    ASSERT_EQ(ids.size(), 10u);
    // The thousands of a task id give its day, so 3101 / 1000 is 3.
    for (const std::int32_t id : ids)
        EXPECT_EQ(id / 1000, 3);
    EXPECT_TRUE(Row(0)->lockObj->ActiveSelf());

    // The page shown stays across a close and the next open.
    m_Panel->Close({});
    RunFrames(20);
    m_Panel->Open(std::make_shared<MagicBookParam>(), {});
    RunFrames(40);
    EXPECT_EQ(MaskShown(), 3);
}

TEST_F(MagicBookPanelTest, RowsBeyondThePageStayOutOfSight)
{
    Open();
    std::vector<DiaryTaskInfo*> page = Book().GetDayData(1);
    // The view is handed three tasks directly, because the pages of the content fill all ten rows
    // and would not show that the spare ones are hidden.
    page.resize(3);
    m_View->RefreshTaskInfos(page);
    EXPECT_EQ(RowIds(), Ids(page));
    for (int i = 3; i < 10; ++i)
        EXPECT_FALSE(Row(i)->GetGameObject()->ActiveSelf()) << "row " << i;
}

TEST_F(MagicBookPanelTest, ATakeByTapIsCreditedAndSavedOnceAndALockedPageTakesNothing)
{
    Open();
    Event(GameEnum::TaskType::KillMonster1001, 200); // 1101 and 2101 finished
    // The tap below goes to a position, so it must first be certain that the finished task stands
    // in row 0.
    ASSERT_EQ(Row(0)->taskId, KillTask) << "finished first";
    EXPECT_TRUE(Row(0)->takedBtn->Interactable());
    EXPECT_FALSE(Row(1)->takedBtn->Interactable());
    const double coins = Coins();
    TapOn(Row(0)->takedBtn->GetGameObject());
    EXPECT_DOUBLE_EQ(Coins(), coins + 3000);
    EXPECT_NE(
        StoredRecord(GameEnum::NetType::MagicBookMgr).find(R"({"Id":1101,"CurCount":50,"TaskState":2})"),
        std::string::npos);
    // One take makes one flight, carrying the panel's own gem count and not the 3000 coins of the
    // reward.
    EXPECT_EQ(flights, std::vector<int>{MagicBookPanel::GemFlights});
    EXPECT_EQ(m_View->achieveCountTxt->Text(), "1/70");
    // The taken task is last on its page, marked taken; its button takes nothing more.
    EXPECT_EQ(Row(9)->taskId, KillTask);
    EXPECT_TRUE(Row(9)->taked->ActiveSelf());
    // The row is tapped at its new position, since row 0 now shows another task.
    TapOn(Row(9)->takedBtn->GetGameObject());
    EXPECT_DOUBLE_EQ(Coins(), coins + 3000);
    EXPECT_EQ(flights.size(), 1u);

    // Day 2's page is not open yet: its finished task cannot be taken, one by one or all.
    Tap("Panel/DateBg/Day2");
    // The finished task leads its page although the page is locked, so both the row's button and
    // the take-all button have something to refuse.
    ASSERT_EQ(Row(0)->taskId, DayTwoKill);
    TapOn(Row(0)->takedBtn->GetGameObject());
    Tap("Panel/BottomBg/AllAchieveBtn");
    EXPECT_DOUBLE_EQ(Coins(), coins + 3000);
    EXPECT_FALSE(Task(DayTwoKill).Taked());
}

TEST_F(MagicBookPanelTest, TakeAllThenTheFirstMilestoneLightsAndIsTakenOnceAndLaterOnesShowTheirTip)
{
    FinishAll();
    Open();
    // All 70 tasks are finished, but the button takes just the ten of the page shown, with one
    // flight for each.
    Tap("Panel/BottomBg/AllAchieveBtn");
    EXPECT_EQ(Book().curAchieveTask(), 10);
    EXPECT_EQ(flights.size(), 10u);
    EXPECT_EQ(m_View->achieveCountTxt->Text(), "10/70");
    EXPECT_FLOAT_EQ(m_View->expSlider->fillAmount(), 10.0f / 70.0f);
    std::vector<bool> lit(7, false);
    lit[0] = true;
    EXPECT_EQ(Lights(), lit);

    const double gems = GemsHeld();
    // The button names start at 1 while the manager counts from 0, so button 1 is milestone 0 and
    // button 3 is milestone 2.
    Tap("Panel/Top/TopSlider/RewardList/1");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 100);
    EXPECT_TRUE(Book().GetRewardInfos()[0]->isTaken());
    EXPECT_EQ(Lights(), std::vector<bool>(7, false)) << "a taken milestone's light goes out";
    EXPECT_TRUE(tips.empty());
    Tap("Panel/Top/TopSlider/RewardList/1");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 100) << "once";
    Tap("Panel/Top/TopSlider/RewardList/3");
    // A tap that cannot take shows a tip instead: the first came from the second tap on milestone
    // 1, the second from milestone 3, which would need 30 takes. The tip must point at the
    // manager's own reward entry.
    ASSERT_EQ(tips.size(), 2u);
    EXPECT_EQ(tips[1], &Book().GetRewardInfos()[2]->rewardInfo);
    EXPECT_FALSE(Book().GetRewardInfos()[2]->isTaken());
}

TEST_F(MagicBookPanelTest, EachMilestoneButtonReportsItsPlaceInTheList)
{
    Open();
    std::vector<std::int32_t> reported;
    const engine::Connection seen =
        m_View->OnClickRewardEvent.Connect([&reported](std::int32_t index) { reported.push_back(index); });
    // Names do not decide: a button renamed as a tenth one still reports its place.
    m_View->rewardBtns[2]->GetGameObject()->SetName("10");
    std::vector<std::int32_t> expected;
    for (std::size_t i = 0; i < m_View->rewardBtns.size(); ++i)
    {
        // Tapping in list order must report 0, 1, 2 and so on, including 2 for the button now
        // named 10.
        TapOn(m_View->rewardBtns[i]->GetGameObject());
        expected.push_back(static_cast<std::int32_t>(i));
    }
    EXPECT_EQ(reported, expected);
    // A milestone's first count shows from 200 on (the table's 100 gems: empty; 200 gems: shown).
    MyText* first = nullptr;
    MyText* third = nullptr;
    // Both pointers start as null, so the asserts below catch a path at which no text was found.
    GameHelper::GetILRComponentAtPath(m_View->GetTransform(), "Panel/Top/TopSlider/RewardTextList/1", first);
    GameHelper::GetILRComponentAtPath(m_View->GetTransform(), "Panel/Top/TopSlider/RewardTextList/3", third);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->Text(), "");
    EXPECT_FALSE(first->GetGameObject()->ActiveSelf());
    EXPECT_EQ(third->Text(), "200");
    EXPECT_TRUE(third->GetGameObject()->ActiveSelf());
}

TEST_F(MagicBookPanelTest, TheTimeLeftCountsDownAndStopsAtNothingOnceTheEventHasEnded)
{
    Open();
    struct Case
    {
        std::int64_t at;
        std::int32_t left;
    };
    // The times are not in rising order: after one hour left comes a day and a second. The value
    // therefore has to be worked out from the clock at each signal, not counted down, and from the
    // end onwards it stays at 0 instead of going negative.
    for (const Case c :
         {Case{EventEnd - 3600, 3600}, Case{EventEnd - 3599, 3599}, Case{EventEnd - 86400 - 1, 86401},
          Case{EventEnd, 0}, Case{EventEnd + 3600, 0}, Case{EventEnd + 40 * Day, 0}})
    {
        At(c.at);
        // The zero sent with the signal is the time left in the day and must not be shown; the
        // view uses the event's end instead.
        engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 0);
        EXPECT_EQ(m_View->RemainSeconds(), c.left) << c.at;
        // The expected text comes from the same formatting helper, so this checks which seconds
        // are formatted, not how they look.
        EXPECT_EQ(m_View->remainTimeTxt->Text(), Tools::GetTimeDayHour(c.left)) << c.at;
    }
    // The end does not close an open screen.
    TickAt(EventEnd + Hour);
    EXPECT_TRUE(Book().isOver);
    EXPECT_TRUE(m_View->Canvas->Enabled());
}

TEST_F(MagicBookPanelTest, DisposingLetsGoOfTheManagersAndTheTimersEvents)
{
    // Counts are taken before opening because others listen too, such as the fixture on
    // TakeTopRewardAction, so zero would be the wrong number to return to.
    const std::size_t changes = Book().OnChangeEvent.Count();
    const std::size_t tops = Book().TakeTopRewardAction.Count();
    const std::size_t seconds = GameTimer().OnToDayTimeRemainChangeEvent.Count();
    Open();
    // Shows that the panel did connect; without this, equal counts after disposing would prove
    // nothing.
    EXPECT_GT(Book().OnChangeEvent.Count(), changes);
    EXPECT_GT(GameTimer().OnToDayTimeRemainChangeEvent.Count(), seconds);
    m_Panel->Dispose();
    // Resetting the pointer keeps TearDown from disposing the panel a second time.
    m_Panel.reset();
    EXPECT_EQ(Book().OnChangeEvent.Count(), changes);
    EXPECT_EQ(Book().TakeTopRewardAction.Count(), tops);
    EXPECT_EQ(GameTimer().OnToDayTimeRemainChangeEvent.Count(), seconds);
    // A change after the screen went away reaches nothing of it.
    Event(GameEnum::TaskType::KillMonster1001, 50);
    // The manager still has to process the event normally: 50 kills reach the target of 50 with no
    // screen listening.
    EXPECT_TRUE(Task(KillTask).Finish());
}

} // namespace
} // namespace liveops_test
