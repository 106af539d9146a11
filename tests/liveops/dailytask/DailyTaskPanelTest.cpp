/*
 * Plays the daily-task screen the way a player does and checks both what it shows and what it
 * pays. The fixture tests unlock the daily tasks first, then open the screen, send the events that
 * finish a task and tap the buttons in its cell. Results are read from three places: the reward
 * counts of the user, the gem flights and tracking points gathered by the fixture, and the models
 * in shown order. Because finishing and taking both reorder the list, cells are looked up by task
 * id. The last test needs no screen and checks the progress fraction alone.
 */
#include "liveops/dailytask/DailyTaskScreenFixture.h"
#include "support/SignalTestPeer.h"

#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace liveops_test
{
namespace
{

using TaskType = GameEnum::TaskType;
using Holder = TaskGridAdapter::MyGridItemViewsHolder;
using DailyTaskPanelTest = DailyTaskScreenFixture;

TEST_F(DailyTaskPanelTest, CellsShowTheTasksAndATakePaysOnceAndMovesTheTaskDown)
{
    OpenDaily();
    OpenScreen();
    ASSERT_NE(m_View->TaskViewAdapter, nullptr);
    // TaskWith gives 0 when the table has no plain task with a positive quantity, so the assert
    // stops the test before Row looks up a task that does not exist.
    const std::int32_t id = TaskWith(false);
    ASSERT_NE(id, 0);
    ASSERT_EQ(ShownIds().size(), Daily().AllDailyTaskInfos().size());

    Holder* cell = CellOf(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->RewardCountTxt->Text(), std::to_string(Row(id).RewardNum));
    EXPECT_FALSE(cell->TakeBtn->IsInteractable());
    const double start = User().GetRewardCount(Row(id).RewardId);
    TapOn(cell->TakeBtn); // not finished: nothing
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), start);
    EXPECT_TRUE(m_GemFlights.empty());

    // Finishing moves the task to the top with its dot lit, and the open screen follows.
    Finish(id);
    EXPECT_EQ(ShownIds().front(), id);
    // The list was reordered by the finish, so the holder found earlier may now show another task
    // and has to be looked up again.
    cell = CellOf(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(m_View->Models().front()->ShowRedPoint);
    EXPECT_FLOAT_EQ(m_View->Models().front()->TaskProgress, 1.0f);
    EXPECT_TRUE(cell->TakeBtn->IsInteractable());

    // Read again after finishing, so that the comparison covers the take alone and not what the
    // finishing events may have changed.
    const double before = User().GetRewardCount(Row(id).RewardId);
    TapOn(cell->TakeBtn);
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before + Row(id).RewardNum);
    EXPECT_EQ(ShownIds().back(), id);
    EXPECT_EQ(m_View->Models().back()->TakeState, 2);
    EXPECT_FALSE(m_View->Models().back()->ShowRedPoint);
    EXPECT_EQ(m_GemFlights, std::vector<int>{DailyTaskPanel::FlyGems});
    ASSERT_FALSE(m_Points.empty());
    EXPECT_EQ(m_Points.front(), static_cast<int>(BuyPointType::task_finish));
    // A reward in gems is tracked with a second point after task_finish, so the expected number
    // depends on the table row of the chosen task.
    const bool gems =
        User().GetRewardType(Row(id).RewardId) == static_cast<std::int32_t>(GameEnum::RewardType::Gems);
    EXPECT_EQ(m_Points.size(), gems ? 2u : 1u);

    // A second take of the taken task (its cell scrolled out of the view) pays nothing more.
    m_Panel->TakeTask(id, {});
    // Both take paths are called on the panel itself, since a tap could be stopped by the button
    // and would not show that the panel refuses a taken task.
    m_Panel->TakeTaskByAd(id, {});
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before + Row(id).RewardNum);
    EXPECT_EQ(m_GemFlights.size(), 1u);

    // Past midnight the open screen shows the new day's list, all open, in table order.
    const std::int64_t midnight = engine::Clock::LocalMidnight(engine::Clock::UtcSeconds(), 1);
    // One minute past midnight is set, then frames run so that the managers and the open screen
    // can notice the new day.
    App().Clock().SetUtcSeconds(midnight + 60);
    RunFrames(90);
    std::vector<std::int32_t> tableOrder;
    for (const DailyTaskTable* row : *Tables().GetTables<DailyTaskTable>())
        tableOrder.push_back(row->Id);
    EXPECT_EQ(ShownIds(), tableOrder);
    for (const auto& model : m_View->Models())
        EXPECT_EQ(model->TakeState, 0) << model->Id;
}

TEST_F(DailyTaskPanelTest, AnAdTakePaysOnlyAfterAWatchedAdAndTracksNoTaskFinish)
{
    OpenDaily();
    const std::int32_t id = TaskWith(true);
    // Whether an ad task exists depends on the content, so its absence skips the test instead of
    // failing it.
    if (id == 0) GTEST_SKIP() << "the content has no ad-taken daily task";
    OpenScreen();
    Finish(id);
    Holder* cell = CellOf(id);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->TakeAdBtn->GetGameObject()->ActiveSelf());
    const double before = User().GetRewardCount(Row(id).RewardId);

    // The gate answers no, as for an ad not watched to its end. The task has to stay at state 1,
    // finished but not taken, so that it can be tried again.
    m_Gate.answer = false;
    TapOn(cell->TakeAdBtn);
    EXPECT_EQ(m_Gate.asked,
              std::vector<std::string>{std::string(DailyTaskPanel::AdPage) + "/" + DailyTaskPanel::AdTag});
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before);
    EXPECT_EQ(Daily().GetDailyTaskInfo(id)->TaskState(), 1);

    m_Gate.answer = true;
    TapOn(CellOf(id)->TakeAdBtn);
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before + Row(id).RewardNum);
    EXPECT_EQ(Daily().GetDailyTaskInfo(id)->TaskState(), 2);
    EXPECT_EQ(m_GemFlights.size(), 1u);
    // The ad take must not be counted as a plain finish, so no recorded point may be task_finish;
    // an empty list passes too.
    for (int point : m_Points)
        EXPECT_NE(point, static_cast<int>(BuyPointType::task_finish));
}

TEST_F(DailyTaskPanelTest, TheTimeLeftInTheDayAndTheCloseButton)
{
    OpenDaily();
    OpenScreen();
    // Raising the signal by hand avoids waiting for the timer. 3725 seconds are 1 hour (3600), 2
    // minutes (120) and 5 seconds.
    engine::SignalTestPeer::Raise(GameTimer().OnToDayTimeRemainChangeEvent, 3725);
    EXPECT_EQ(m_View->TimeTxt->Text(), "01:02:05");
    TapOn(m_View->CloseBtn);
    RunFrames(20);
    // After 20 frames the closing has run its course: the panel no longer reports itself as
    // closing and its scale is almost zero.
    EXPECT_FALSE(m_Panel->IsClosing());
    EXPECT_LT(m_View->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x, 0.01f);
}

TEST(DailyTaskPanelProgress, AZeroCountToReachShowsNoProgressInsteadOfDividing)
{
    NetDailyTaskInfo line(101);
    line.CurCount = 3;
    DailyTaskTable row;
    struct Case
    {
        std::int32_t required;
        std::int32_t count;
        float progress;
    };
    // With 3 of 6 done the result is 0.5. A required quantity of 0 would divide by zero and -2
    // would give -1.5, and both must come out as 0.
    for (const Case& c : {Case{0, 3, 0.0f}, Case{6, 3, 0.5f}, Case{6, 6, 1.0f}, Case{-2, 3, 0.0f}})
    {
        row.RequiredQuantity = c.required;
        line.CurCount = c.count;
        // The task is made from pointers to the row and the line, so both are filled in before it
        // is built for the case.
        const DailyTaskInfo task(&row, nullptr, &line);
        EXPECT_FLOAT_EQ(DailyTaskPanel::Progress(task), c.progress) << c.required;
    }
}

} // namespace
} // namespace liveops_test
