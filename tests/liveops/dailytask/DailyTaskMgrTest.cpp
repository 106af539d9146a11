/*
 * Drives the daily tasks through the player fixture: task events raise the counts, and the list's
 * order, red points, coin and stored records show the result. The list is empty until the feature
 * unlocks, so the tests call OpenDaily before they expect a task. Day changes come from moving the
 * fixture's clock and then running frames, or from restarting at another time. The record test
 * puts its own save in place before loading, and the last suite repeats the midnight check across
 * both changes of the clocks.
 */
#include "liveops/TaskFixture.h"

#include "core/helpers/GameHelperSaveKeys.h"
#include "liveops/dailytask/DailyTaskMgr.h"
#include "support/RefusedWrites.h"
#include "tables/rows/DailyTaskTable.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

using TaskType = GameEnum::TaskType;

constexpr std::int64_t Noon = 1767268800; // 2026-01-01 12:00 UTC

class DailyTaskMgrTest : public TaskFixture
{
protected:
    std::int64_t StartUtcSeconds() const override { return Noon; }

    // The start event and the first levels passed, as the stage and the map manager send them.
    void OpenDaily()
    {
        Dispatch(TaskType::None, 0);
        for (int level = 101; level <= 102; ++level)
            PassMap(level);
        ASSERT_TRUE(Unlocks().IdIsUnLock(DailyTaskMgr::unLockId));
    }

    // Ids as the manager lists them: finished tasks waiting for their reward come first, open ones
    // follow, taken ones stand last.
    std::vector<std::int32_t> Order() const
    {
        std::vector<std::int32_t> ids;
        for (const DailyTaskInfo* task : Extra<DailyTaskMgr>()->AllDailyTaskInfos())
            ids.push_back(task->Id());
        return ids;
    }

    // The order of a list just made, with nothing finished or taken yet; tests compare Order()
    // with it to recognise a fresh list.
    std::vector<std::int32_t> TableOrder()
    {
        std::vector<std::int32_t> ids;
        for (const DailyTaskTable* row : *Tables().GetTables<DailyTaskTable>())
            ids.push_back(row->Id);
        return ids;
    }

    // Past the next local midnight, the timer ticking as the world ticks it.
    void PassMidnight(std::int64_t secondsAfter = 60)
    {
        // Worked out from the current time at each call, so a second call goes on to the following
        // midnight. With the default argument the clock lands on 00:01 of the new day, and the
        // frames then let the timer tick there.
        const std::int64_t midnight = engine::Clock::LocalMidnight(engine::Clock::UtcSeconds(), 1);
        App().Clock().SetUtcSeconds(midnight + secondsAfter);
        RunFrames(90);
    }
};

TEST_F(DailyTaskMgrTest, LockedTheListIsEmptyAndTheUnlockBuildsItOnce)
{
    EXPECT_FALSE(Daily().IsUnLock());
    EXPECT_TRUE(Daily().AllDailyTaskInfos().empty());
    int changes = 0;
    Daily().OnChangeEvent.Add([&changes] { ++changes; });
    Dispatch(TaskType::KillMonster1001, 50);
    OpenDaily();
    EXPECT_TRUE(Daily().IsUnLock());
    // The listener was added while the list was still locked, so this one change is the unlock
    // building it, although the opening sends three events.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Order(), TableOrder());
    // Kills before the opening are not counted; each kill after counts once.
    Dispatch(TaskType::KillMonster1001, 7);
    // Had the 50 kills sent while locked been kept, this would read 57.
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 7);
}

TEST_F(DailyTaskMgrTest, EventsCountPerTypeLevelTypesOneStepPerEvent)
{
    OpenDaily();
    struct Case
    {
        TaskType type;
        int value;
        std::int32_t taskId;
        std::int32_t expected;
    };
    // The rows run in order on the same tasks, so the expected counts are running totals: 30
    // kills, then 30 + 25 = 55. Task 112 hears the same kills as 101 and reads 30 + 25 + 20 = 75
    // by its row. A finished level adds one whatever its value, so 1234 and then 7 give 2. Moving
    // a row changes what the later ones must expect.
    const std::vector<Case> cases = {
        {TaskType::KillMonster1001, 30, 101, 30},  {TaskType::KillMonster1001, 25, 101, 55},
        {TaskType::FinishLevel1020, 1234, 102, 1}, {TaskType::FinishLevel1020, 7, 102, 2},
        {TaskType::KillMonster1001, 20, 112, 75},  {TaskType::GenerateCount1023, 4, 104, 4},
    };
    for (const Case& c : cases)
    {
        Dispatch(c.type, c.value);
        EXPECT_EQ(Daily().GetDailyTaskInfo(c.taskId)->CurCount(), c.expected)
            << static_cast<int>(c.type) << " " << c.value;
    }
    EXPECT_FALSE(Daily().GetDailyTaskInfo(102)->Finish());
}

TEST_F(DailyTaskMgrTest, AFinishedTaskMovesUpLightsItsDotAndIsTakenOnce)
{
    OpenDaily();
    Listen(TaskType::FinishDailyTaskCount1025);
    // 105 counts strengthened attacks up to 5; the overshoot is held at 5.
    Dispatch(TaskType::StrengthAtk1003, 3);
    EXPECT_EQ(RedPoint("Game.DailTask.Item4"), 0);
    Dispatch(TaskType::StrengthAtk1003, 4);
    DailyTaskInfo* task = Daily().GetDailyTaskInfo(105);
    EXPECT_EQ(task->CurCount(), 5);
    // State 0 is in progress, 1 is finished with the reward waiting, 2 is taken. Here 3 + 4 passes
    // the goal of 5, so the state goes from 0 to 1.
    EXPECT_EQ(task->TaskState(), 1);
    EXPECT_EQ(Order().front(), 105);
    EXPECT_EQ(RedPoint("Game.DailTask.Item4"), 1);
    EXPECT_EQ(m_Heard[TaskType::FinishDailyTaskCount1025], std::vector<int>{1});
    Dispatch(TaskType::StrengthAtk1003, 9);
    EXPECT_EQ(task->CurCount(), 5) << "a finished task no longer hears its type";

    // Both refusals come before the coin is read, so the 3000 checked below can only come from
    // task 105.
    EXPECT_FALSE(Daily().TakeDailyTaskReward(101)) << "in progress";
    EXPECT_FALSE(Daily().TakeDailyTaskReward(999)) << "no such task";
    const double coin = User().Coin();
    EXPECT_TRUE(Daily().TakeDailyTaskReward(105));
    EXPECT_DOUBLE_EQ(User().Coin(), coin + 3000);
    EXPECT_EQ(task->TaskState(), 2);
    EXPECT_EQ(Order().back(), 105);
    EXPECT_EQ(RedPoint("Game.DailTask.Item4"), 0);
    EXPECT_FALSE(Daily().TakeDailyTaskReward(105)) << "already taken";
    EXPECT_DOUBLE_EQ(User().Coin(), coin + 3000);
}

TEST_F(DailyTaskMgrTest, ATaskIsNeverStoredTakenWithoutItsReward)
{
    OpenDaily();
    Dispatch(TaskType::StrengthAtk1003, 5);
    ASSERT_EQ(Daily().GetDailyTaskInfo(105)->TaskState(), 1);
    // Stores task 105 as finished but not taken, which gives both records a known state to compare
    // with after the refused write.
    SaveAll();
    const double coin = User().Coin();
    const std::string dailyBefore = StoredRecord(GameEnum::NetType::DailyTaskMgr);
    const std::string userBefore = StoredRecord(GameEnum::NetType::UserMgr);
    {
        // The player record cannot be stored, as if the process died before its write.
        testing_support::RefusedWrites refused(Settings().File(),
                                               GameHelper::GetGetUrl(GameEnum::NetType::UserMgr));
        ASSERT_TRUE(refused.Active());
        ASSERT_TRUE(Daily().TakeDailyTaskReward(105));
        // The take succeeds in memory, but neither record may change on disk. If the daily record
        // alone were stored, a restart would read 105 as taken while the player's 3000 coins were
        // missing.
        EXPECT_EQ(StoredRecord(GameEnum::NetType::UserMgr), userBefore);
        EXPECT_EQ(StoredRecord(GameEnum::NetType::DailyTaskMgr), dailyBefore) << "taken without its reward";
    }
    // Nothing was lost: the next save stores both.
    SaveAll();
    EXPECT_NE(StoredRecord(GameEnum::NetType::DailyTaskMgr), dailyBefore);
    // Reads both records back from storage, so the coin and the taken state are checked as a pair
    // that was really saved.
    Restart();
    EXPECT_DOUBLE_EQ(User().Coin(), coin + 3000);
    EXPECT_EQ(Daily().GetDailyTaskInfo(105)->TaskState(), 2);
}

TEST_F(DailyTaskMgrTest, ARestartTheSameDayRestoresCountsStatesAndOrder)
{
    OpenDaily();
    Dispatch(TaskType::StrengthAtk1003, 5); // 105 finished
    Dispatch(TaskType::StrengthHp1004, 5);  // 106 finished
    ASSERT_TRUE(Daily().TakeDailyTaskReward(106));
    Dispatch(TaskType::KillMonster1001, 40);
    const std::vector<std::int32_t> before = Order();
    ASSERT_EQ(before.front(), 105);
    ASSERT_EQ(before.back(), 106);
    const double coin = User().Coin();
    // Forgets the dots heard so far, so the one expected after the restart must have been sent
    // again by the restored tasks.
    m_RedPoint.clear();
    App().Clock().AdvanceSeconds(3600);
    Restart();
    // Only the finished and the taken task leave their table places: 105 leads, the open tasks
    // keep the table's order between, and 106 closes the list.
    std::vector<std::int32_t> expected = {105};
    for (const std::int32_t id : TableOrder())
        if (id != 105 && id != 106) expected.push_back(id);
    expected.push_back(106);
    EXPECT_EQ(Order(), expected);
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 40);
    EXPECT_EQ(Daily().GetDailyTaskInfo(106)->TaskState(), 2);
    EXPECT_EQ(RedPoint("Game.DailTask.Item4"), 1);
    EXPECT_DOUBLE_EQ(User().Coin(), coin) << "the reward was saved with the take";
    EXPECT_FALSE(Daily().TakeDailyTaskReward(106));
    EXPECT_TRUE(Daily().TakeDailyTaskReward(105));
}

TEST_F(DailyTaskMgrTest, AStartOnALaterDayMakesEveryTaskAfreshWithItsDotOff)
{
    OpenDaily();
    Dispatch(TaskType::StrengthAtk1003, 5);
    Dispatch(TaskType::KillMonster1001, 40);
    ASSERT_EQ(RedPoint("Game.DailTask.Item4"), 1);
    // Saved at 23:59, started at 00:01.
    App().Clock().SetUtcSeconds(engine::Clock::LocalMidnight(engine::Clock::UtcSeconds(), 1) - 60);
    SaveAll();
    App().Clock().AdvanceSeconds(120);
    Restart();
    EXPECT_EQ(Order(), TableOrder());
    for (const DailyTaskInfo* task : Daily().AllDailyTaskInfos())
    {
        EXPECT_EQ(task->CurCount(), 0) << task->Id();
        EXPECT_EQ(task->TaskState(), 0) << task->Id();
        // RedPoint gives 0 for a key never heard too, but m_RedPoint is not cleared in this test:
        // the dot last sent as 1 reads 0 only because a 0 was sent since.
        EXPECT_EQ(RedPoint(DailyTaskMgr::RedPointKey(task->Id())), 0) << task->Id();
    }
}

TEST_F(DailyTaskMgrTest, MidnightWhileRunningRenewsTheListOnceWhateverTheClockDoes)
{
    OpenDaily();
    Dispatch(TaskType::StrengthAtk1003, 5);
    Dispatch(TaskType::KillMonster1001, 40);
    int changes = 0;
    Daily().OnChangeEvent.Add([&changes] { ++changes; });
    PassMidnight();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Order(), TableOrder());
    EXPECT_EQ(RedPoint("Game.DailTask.Item4"), 0);
    // The old day's tasks are gone from the hub: a kill counts once, on the new task.
    Dispatch(TaskType::KillMonster1001, 3);
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 3);
    changes = 0;

    // Clock set back an hour and a day, then forward again to the same date: nothing renews.
    const std::int64_t now = engine::Clock::UtcSeconds();
    // The list was renewed just after midnight, so an hour back already falls on the previous
    // date. The day event is also sent by hand at each step, which shows that the event alone does
    // not renew the list: the date must be later than the one it was made for.
    for (const std::int64_t shift : {-3600LL, -86400LL, 0LL})
    {
        App().Clock().SetUtcSeconds(now + shift);
        RunFrames(90);
        LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    }
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 3);
    EXPECT_EQ(changes, 0);
    // Thirty days on: one renewal.
    App().Clock().SetUtcSeconds(now + 30 * 86400);
    RunFrames(90);
    // Thirty dates skipped in one jump still make one renewal, not thirty.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 0);

    // Between runs: started with the clock a day back, then set right, the same list stays.
    Dispatch(TaskType::KillMonster1001, 3);
    // The list now belongs to day 30. Starting on day 29 must not replace it, and starting on day
    // 30 again must not take the return for a new day, so the 3 kills survive both restarts.
    App().Clock().SetUtcSeconds(now + 29 * 86400);
    Restart();
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 3);
    App().Clock().SetUtcSeconds(now + 30 * 86400 + 60);
    Restart();
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 3);
}

TEST_F(DailyTaskMgrTest, MidnightWhileLockedBuildsNothingAndTheUnlockBuildsOneSet)
{
    PassMidnight();
    EXPECT_TRUE(Daily().AllDailyTaskInfos().empty());
    OpenDaily();
    ASSERT_EQ(Order(), TableOrder());
    Dispatch(TaskType::KillMonster1001, 4);
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 4) << "one set of tasks listens";
    Listen(TaskType::FinishDailyTaskCount1025);
    Dispatch(TaskType::StrengthAtk1003, 5);
    // A second set of tasks left listening from the locked midnight would finish its own 105 and
    // send this event again.
    EXPECT_EQ(m_Heard[TaskType::FinishDailyTaskCount1025], std::vector<int>{1});
}

class DailyTaskRecordTest : public DailyTaskMgrTest
{
protected:
    // Holds back the load, so that a test can store its own record first and then call Load
    // itself.
    bool LoadOnSetUp() const override { return false; }
};

TEST_F(DailyTaskRecordTest, SavedLinesWithoutATableRowAreLoggedAndSkipped)
{
    // Saved today with a line no row has (902) between two known ones.
    StoreRecord(
        GameEnum::NetType::DailyTaskMgr,
        "{\"LastLogoutTime\":" + std::to_string(Noon) +
            ",\"NetDailyTaskItems\":[{\"Id\":101,\"CurCount\":10,\"TaskState\":0},"
            "{\"Id\":902,\"CurCount\":1,\"TaskState\":1},{\"Id\":105,\"CurCount\":5,\"TaskState\":1}],"
            "\"UnLock\":false,\"LastResetDate\":20260101}");
    Load();
    OpenDaily();
    EXPECT_EQ(Order(), (std::vector<std::int32_t>{105, 101}));
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 10);
    EXPECT_TRUE(Logged("NetDailyTask line 902"));
    Dispatch(TaskType::KillMonster1001, 1);
    EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 11);
}

// Days of 23 and 25 hours: one renewal per local date, none at the hour the clocks move.
class DailyTaskDstTest : public DailyTaskMgrTest, public testing::WithParamInterface<std::int64_t>
{
protected:
    std::int64_t StartUtcSeconds() const override { return GetParam(); }
    const char* TimeZone() const override { return "America/New_York"; }
};

TEST_P(DailyTaskDstTest, TheListRenewsOnceAtEachLocalMidnight)
{
    OpenDaily();
    int renewals = 0;
    Dispatch(TaskType::KillMonster1001, 5);
    // Counts a change as a renewal only if task 101 reads 0 at that moment. The 5 kills sent
    // before each midnight keep it above 0 until then.
    Daily().OnChangeEvent.Add([this, &renewals]
                              { renewals += Daily().GetDailyTaskInfo(101)->CurCount() == 0; });
    for (int day = 1; day <= 2; ++day)
    {
        PassMidnight();
        EXPECT_EQ(renewals, day);
        Dispatch(TaskType::KillMonster1001, 5);
        // Through the night, hour by hour, past the change of the clocks.
        for (int hour = 0; hour < 20; ++hour)
        {
            App().Clock().AdvanceSeconds(3600);
            RunFrames(2);
        }
        // Twenty hours from 00:01 stay within the same date even on the short day, where they end
        // near 21:01; on the long day they end near 19:01. A renewal in this stretch would
        // therefore be a wrong one, and would also lose the 5 kills.
        EXPECT_EQ(renewals, day) << "day " << day;
        EXPECT_EQ(Daily().GetDailyTaskInfo(101)->CurCount(), 5);
    }
}

// Noon the day before the clocks go forward (8 March 2026) and back (1 November 2026).
INSTANTIATE_TEST_SUITE_P(Dst, DailyTaskDstTest, testing::Values(1772902800LL, 1793462400LL));

} // namespace
} // namespace liveops_test
