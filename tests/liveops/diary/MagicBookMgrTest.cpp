/*
 * Exercises the diary event manager without a screen, from the first start to the end of the
 * event. Two inputs move it: task events, which raise progress, and one-second ticks, which open
 * pages and close the event by the clock. Takes and milestones are then asked for directly, and
 * the answers are checked against the player's rewards. Where a result has to last, the test
 * restarts the player and reads it again from the stored record. The expected ids, targets and
 * amounts come from the content tables.
 */
#include "DiaryFixture.h"

#include "tables/rows/DiaryLvRewardTable.h"

#include <gtest/gtest.h>

namespace
{

using liveops_test::DiaryFixture;

constexpr std::int32_t KillTask = 1101;      // 1001, target 50, 3000 coins
constexpr std::int32_t ChallengeTask = 1102; // 1002, exact level 104
constexpr std::int32_t FinishTask = 1103;    // 1020, 4 levels
constexpr std::int32_t SignTask = 1104;      // 1027, 1 sign
// Listens to the same kill event as KillTask, so one event advances both; this is how a task on a
// page not yet open gets finished.
constexpr std::int32_t DayTwoKill = 2101;    // 1001, target 200, 6000 coins

class MagicBookMgrTest : public DiaryFixture
{
};

TEST_F(MagicBookMgrTest, AFirstStartAtTwentyThreeFiftyNineStartsTheEventAtThatMidnight)
{
    const NetDiaryTask& record = *Book().Record();
    EXPECT_TRUE(record.UnLock);
    // The player came at 23:59, yet the event counts from 00:00 of that day, so the first page is
    // open for just one more minute.
    EXPECT_EQ(record.FirstLoginTime, FirstDay);
    EXPECT_NE(StoredRecord(GameEnum::NetType::MagicBookMgr).find(R"({"FirstLoginTime":1767225600,)"),
              std::string::npos)
        << "the first day is kept at once";
    EXPECT_EQ(record.LastLogoutTime, FirstDay + MagicBookMgr::EventSeconds);
    EXPECT_EQ(Book().GetNextMonthTime(), record.LastLogoutTime);
    EXPECT_FALSE(Book().isOver);
    EXPECT_EQ(Book().AllDiaryTaskInfos.size(), 70u);
    EXPECT_EQ(Book().GetRewardInfos().size(), 7u);
    EXPECT_EQ(Book().GetCurAchieveTaskCount(), "0/70");
    EXPECT_EQ(Book().recordDirayDay, 1);
    for (const DiaryTaskInfo* task : Book().GetDayData(2))
        EXPECT_TRUE(task->isLock);
    EXPECT_FALSE(Book().canAchieveAllTask());
    // A minute later the second page opens.
    TickAt(FirstDay + Day);
    // One full day since the first midnight gives day 2, which is 86400 / 86400 + 1.
    EXPECT_EQ(Book().recordDirayDay, 2);
    const std::vector<DiaryTaskInfo*> page = Book().GetDayData(2);
    ASSERT_EQ(page.size(), 10u);
    for (const DiaryTaskInfo* task : page)
    {
        EXPECT_FALSE(task->isLock);
        EXPECT_EQ(task->Day(), 2);
    }
    EXPECT_FALSE(Task(KillTask).artId.empty());
    EXPECT_FALSE(Task(ChallengeTask).description.empty());
}

TEST_F(MagicBookMgrTest, ProgressFollowsEachTaskRule)
{
    Event(GameEnum::TaskType::KillMonster1001, 30);
    EXPECT_EQ(Task(KillTask).CurCount(), 30);
    // 30 + 40 would make 70, but the count stops at the target of 50 and the task becomes
    // finished, state 1.
    Event(GameEnum::TaskType::KillMonster1001, 40);
    EXPECT_EQ(Task(KillTask).CurCount(), 50) << "capped at the target";
    EXPECT_EQ(Task(KillTask).TaskState(), 1);
    EXPECT_EQ(Dot(KillTask), 1);
    EXPECT_EQ(Book().AllDiaryTaskInfos.front()->Id(), KillTask) << "a finished task moves to the front";
    Event(GameEnum::TaskType::KillMonster1001, 5);
    EXPECT_EQ(Task(KillTask).CurCount(), 50);
    // The locked task has collected 30 + 40 + 5 = 75 towards its 200, including the kills that the
    // capped first task no longer needed.
    EXPECT_EQ(Task(DayTwoKill).CurCount(), 75) << "later pages count from the first day";
    EXPECT_EQ(Dot(DayTwoKill), -1);

    // This value is a level to match, not an amount to add: 103 changes nothing, while 104 sets
    // the count to 104 and finishes the task.
    Event(GameEnum::TaskType::ChallengeLevel1002, 103);
    EXPECT_EQ(Task(ChallengeTask).CurCount(), 0);
    EXPECT_EQ(Task(ChallengeTask).TaskState(), 0);
    Event(GameEnum::TaskType::ChallengeLevel1002, 104);
    EXPECT_EQ(Task(ChallengeTask).CurCount(), 104);
    EXPECT_EQ(Task(ChallengeTask).TaskState(), 1);

    // The value 900 plays no part here. Three events make 3 of the 4 levels, and likewise a sign
    // event with value 7 counts as one sign.
    for (int i = 0; i < 3; ++i)
        Event(GameEnum::TaskType::FinishLevel1020, 900);
    EXPECT_EQ(Task(FinishTask).CurCount(), 3) << "one step per event";
    Event(GameEnum::TaskType::FinishSign1027, 7);
    EXPECT_EQ(Task(SignTask).CurCount(), 1);
    EXPECT_TRUE(Task(SignTask).Finish());
}

TEST_F(MagicBookMgrTest, ATakeIsCreditedAndSavedAtOnceOnlyForAFinishedTaskOfAnOpenPage)
{
    const double coins = User().GetRewardCount(1001);
    EXPECT_FALSE(Book().TakeDiaryTaskReward(KillTask)) << "open";
    EXPECT_FALSE(Book().TakeDiaryTaskReward(99999));
    // 200 kills finish both kill tasks, the first capped at 50 and the second at exactly 200, so
    // the refusal that follows can only come from the closed page.
    Event(GameEnum::TaskType::KillMonster1001, 200);
    ASSERT_TRUE(Task(DayTwoKill).Finish());
    EXPECT_FALSE(Book().TakeDiaryTaskReward(DayTwoKill)) << "its page has not opened";
    ASSERT_TRUE(Book().TakeDiaryTaskReward(KillTask));
    EXPECT_DOUBLE_EQ(User().GetRewardCount(1001), coins + 3000);
    EXPECT_EQ(Dot(KillTask), 0);
    EXPECT_EQ(Book().AllDiaryTaskInfos.back()->Id(), KillTask) << "a taken task moves to the end";
    // The stored record is read before any restart, which shows that the take itself saved it.
    EXPECT_NE(
        StoredRecord(GameEnum::NetType::MagicBookMgr).find(R"({"Id":1101,"CurCount":50,"TaskState":2})"),
        std::string::npos);
    EXPECT_FALSE(Book().TakeDiaryTaskReward(KillTask)) << "taken";
    EXPECT_EQ(Book().curAchieveTask(), 1);

    // The second day: its page lists its finished task first and lights its dot.
    TickAt(FirstDay + Day + 5);
    const std::vector<DiaryTaskInfo*> page = Book().GetDayData(2);
    ASSERT_FALSE(page.empty());
    EXPECT_EQ(page.front()->Id(), DayTwoKill);
    EXPECT_EQ(Dot(DayTwoKill), 1);
    // The take-all works on the page last asked for through GetDayData, here page 2, so it finds
    // the one finished task there.
    const std::vector<DiaryTaskInfo*> taken = Book().AllAchieveTask();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(1001), coins + 3000 + 6000);
    // Reloading must bring back both takes and the same coins: 3000 from the first task and 6000
    // from the second.
    Restart();
    EXPECT_TRUE(Task(DayTwoKill).Taked());
    EXPECT_EQ(Book().curAchieveTask(), 2);
    EXPECT_DOUBLE_EQ(User().GetRewardCount(1001), coins + 3000 + 6000);
}

TEST_F(MagicBookMgrTest, MilestonesOpenEveryTenTakesAndBoxesDrawTheirCountOverThePools)
{
    FinishAll();
    // Six days and one hour after the first midnight is day 7, when the last page is open.
    TickAt(FirstDay + 6 * Day + Hour); // all seven pages open
    EXPECT_FALSE(Book().TakeTopReward(0)) << "no task taken yet";
    int taken = 0;
    for (std::int32_t day = 1; day <= MagicBookMgr::DayPages; ++day)
    {
        // Asking for a page makes it the current one for AllAchieveTask, so the order of these two
        // calls matters; seven pages of ten tasks make 70 takes.
        Book().GetDayData(day);
        taken += static_cast<int>(Book().AllAchieveTask().size());
    }
    EXPECT_EQ(taken, 70);
    EXPECT_EQ(TopActions, 7) << "the 10th, 20th, ... take";
    EXPECT_FLOAT_EQ(Book().GetproportionCount(), 1.0f);

    const double gems = GemsHeld();
    // Cleared so that the later size of 2 counts just the lists shown for the first two
    // milestones, not those shown by the task takes.
    Shown.clear();
    ASSERT_TRUE(Book().TakeTopReward(0));
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 100);
    EXPECT_FALSE(Book().TakeTopReward(0)) << "once";
    // Milestones are numbered 0 to 6, so 7 and -1 lie just outside on either side and must be
    // refused.
    EXPECT_FALSE(Book().TakeTopReward(7));
    EXPECT_FALSE(Book().TakeTopReward(-1));
    // Milestone 2 is box 1201 of 5 draws, split over the three pools and granted at once.
    const std::int64_t copies = AllCopies();
    ASSERT_TRUE(Book().TakeTopReward(1));
    EXPECT_EQ(AllCopies(), copies + 5);
    ASSERT_EQ(Shown.size(), 2u);
    Restart();
    EXPECT_TRUE(Book().GetRewardInfos()[1]->isTaken());
    EXPECT_FALSE(Book().TakeTopReward(1));
}

TEST_F(MagicBookMgrTest, AMilestoneIsRefusedBeforeItsTenTakesWhoeverAsks)
{
    // One take of the ten needed: asking the manager directly, with no button in between, must
    // still be refused and leave the milestone untaken.
    Event(GameEnum::TaskType::KillMonster1001, 50);
    ASSERT_TRUE(Book().TakeDiaryTaskReward(KillTask));
    EXPECT_FALSE(Book().TakeTopReward(0));
    EXPECT_FALSE(Book().GetRewardInfos()[0]->isTaken());
}

TEST_F(MagicBookMgrTest, AClockSetBackAnHourOrADayKeepsOpenPagesAndPaysNothingTwice)
{
    TickAt(FirstDay + Day + 30 * 60); // day 2, 00:30
    // Finishes KillTask as well, but that one is left untaken, so the coins read below must stay
    // as they are to the end of the test.
    Event(GameEnum::TaskType::KillMonster1001, 200);
    ASSERT_TRUE(Book().TakeDiaryTaskReward(DayTwoKill));
    const double coins = User().GetRewardCount(1001);
    // Back an hour, over midnight: the open page stays open in this run.
    TickAt(FirstDay + Day - 30 * 60);
    // By the calendar 23:30 on the first day would be day 1, but a running event does not go back
    // to fewer open pages.
    EXPECT_EQ(Book().recordDirayDay, 2);
    EXPECT_FALSE(Book().TakeDiaryTaskReward(DayTwoKill));
    // Back a day: the same.
    TickAt(FirstDay + 30 * 60 - Day);
    EXPECT_EQ(Book().recordDirayDay, 2);
    // Restarted there: the calendar decides again, the take stays taken, nothing is paid twice.
    Restart();
    // The restart works the day out anew from a clock now before the first day, and the result is
    // still 1, not zero or less.
    EXPECT_EQ(Book().recordDirayDay, 1);
    EXPECT_TRUE(Task(DayTwoKill).Taked());
    EXPECT_FALSE(Book().TakeDiaryTaskReward(DayTwoKill));
    EXPECT_DOUBLE_EQ(User().GetRewardCount(1001), coins);
    EXPECT_EQ(Book().Record()->FirstLoginTime, FirstDay) << "the event's times are kept";
    EXPECT_FALSE(Book().isOver);
    // Set right again and restarted: day 2, its take still taken.
    At(FirstDay + Day + 40 * 60);
    Restart();
    EXPECT_EQ(Book().recordDirayDay, 2);
    EXPECT_FALSE(Book().TakeDiaryTaskReward(DayTwoKill));
    EXPECT_DOUBLE_EQ(User().GetRewardCount(1001), coins);
}

TEST_F(MagicBookMgrTest, AClockThirtyDaysAheadClosesTheEventOnceAndLaterStartsBuildNothing)
{
    // The last second of the event is still day 30; the day number runs on past the seven pages.
    TickAt(FirstDay + MagicBookMgr::EventSeconds - 1);
    EXPECT_FALSE(Book().isOver);
    EXPECT_EQ(Book().recordDirayDay, 30);
    for (int i = 0; i < 5; ++i)
        TickAt(FirstDay + MagicBookMgr::EventSeconds + i);
    EXPECT_TRUE(Book().isOver);
    EXPECT_EQ(Closes, 1) << "closed once, not every second";
    // No task follows its events any more, and nothing is taken.
    Event(GameEnum::TaskType::KillMonster1001, 50);
    EXPECT_EQ(Task(KillTask).CurCount(), 0);
    EXPECT_FALSE(Book().TakeDiaryTaskReward(KillTask));

    // Reset so that the close raised by the restart is counted on its own.
    Closes = 0;
    Restart();
    EXPECT_TRUE(Book().isOver);
    EXPECT_EQ(Closes, 1);
    EXPECT_TRUE(Book().AllDiaryTaskInfos.empty());
    // With no tasks built, neither a task event nor a tick one day later may raise a second close
    // or move the stored end time.
    Event(GameEnum::TaskType::KillMonster1001, 50);
    TickAt(FirstDay + MagicBookMgr::EventSeconds + Day);
    EXPECT_EQ(Closes, 1);
    EXPECT_EQ(Book().Record()->LastLogoutTime, FirstDay + MagicBookMgr::EventSeconds);
}

} // namespace
