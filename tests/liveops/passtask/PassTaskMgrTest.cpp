/*
 * Tests the task manager of the battle pass on its own, with the real task table and player events
 * but a small fake in place of the pass. A test builds a manager through Make or MakeKnown, feeds
 * it player events or clock ticks, and reads back the task list, the host's experience and the
 * last red-dot count per key. Daily tasks are renewed at midnight and weekly ones at Sunday
 * midnight, both judged by the stored reset times and not by elapsed time.
 */
#include "player/PlayerFixture.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "engine/core/Connection.h"
#include "liveops/passtask/IPassTaskHost.h"
#include "liveops/passtask/PassTaskMgr.h"
#include "tables/rows/PassesTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace liveops_test
{
namespace
{

constexpr std::int64_t Day = 86400;
// 2025-12-31 is a Wednesday; the clock's zone is UTC.
constexpr std::int64_t WednesdayNoon = 1767182400;
// Twelve hours after the start, the first daily reset.
constexpr std::int64_t ThursdayMidnight = 1767225600;
// Three days after Thursday's midnight, the first weekly reset.
constexpr std::int64_t SundayMidnight = 1767484800;

// The battle pass as the tasks see it.
class FakePass final : public IPassTaskHost
{
public:
    bool IsVipBought() const override { return vip; }
    // Adds up instead of storing the last value, so a reward paid twice shows as a doubled sum.
    void AddExp(std::int32_t value) override { exp += value; }
    bool vip = false;
    std::int32_t exp = 0;
};

// A task as it stands in the save. A vipState of -1 marks a daily task and 0 a weekly one that is
// not paid for. The lock flag follows the finished flag.
NetPassInfo Saved(std::int32_t id, std::int32_t vipState, std::int32_t count = 0, bool finished = false)
{
    return NetPassInfo{
        .taskId = id, .curTaskCount = count, .vipState = vipState, .isFinish = finished, .isLock = finished};
}

// The player record on the real content and a PassTaskMgr driven as the pass drives it.
class PassTaskMgrTest : public player_test::PlayerFixture
{
protected:
    std::int64_t StartUtcSeconds() const override { return WednesdayNoon; }
    // No further managers are asked for, since the tests build the task manager themselves. The
    // list is static because it is returned by reference.
    const std::vector<player_test::PlayerExtraManager>& ExtraManagers() const override
    {
        static const std::vector<player_test::PlayerExtraManager> none;
        return none;
    }

    void SetUp() override
    {
        // Connected before the base SetUp so that dots raised while the player is being built are
        // recorded too.
        m_RedPoints = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
            [this](const std::string& key, int count) { m_Dots[key] = count; });
        PlayerFixture::SetUp();
    }

    void TearDown() override
    {
        // Disposed while the player and its events still exist, which is why the base TearDown
        // comes afterwards.
        if (m_Tasks) m_Tasks->Dispose();
        m_Tasks.reset();
        PlayerFixture::TearDown();
        // The handler writes to m_Dots through this, so it has to be gone before the fixture is
        // destroyed.
        m_RedPoints.Disconnect();
    }

    // A manager restored from saved tasks (none: a first start) with the given reset times.
    PassTaskMgr& Make(const std::vector<NetPassInfo>& saved = {}, std::int32_t nextDay = 0,
                      std::int32_t nextWeek = 0)
    {
        // A test can call Make twice. The old manager must stop listening first, or both would
        // count the same player events.
        if (m_Tasks) m_Tasks->Dispose();
        m_Tasks = std::make_unique<PassTaskMgr>();
        Injection::Injector(Context()).Inject(m_Tasks.get());
        m_Tasks->SetHost(&m_Pass);
        // Set before GetTasks, which compares them with the clock. The default of 0 lies in the
        // past, so a first start finds both resets due and draws both sets.
        m_Tasks->passTaskInfos.nextDayUnix = nextDay;
        m_Tasks->passTaskInfos.nextWeekUnix = nextWeek;
        m_Tasks->OnTaskFinishEvent.Add([this](std::int32_t id) { m_Finished.push_back(id); });
        m_Tasks->Restore(saved);
        m_Tasks->GetTasks();
        return *m_Tasks;
    }

    // The manager with two known daily tasks (103 finish 3 levels, 101 kill 100) and the weekly
    // ones, nothing due.
    PassTaskMgr& MakeKnown()
    {
        return Make({Saved(103, -1), Saved(101, -1), Saved(120, 0), Saved(119, 0)},
                    static_cast<std::int32_t>(ThursdayMidnight), static_cast<std::int32_t>(SundayMidnight));
    }

    std::vector<std::int32_t> Ids()
    {
        std::vector<std::int32_t> ids;
        for (const auto& task : m_Tasks->GetAllTasksInfos())
            ids.push_back(task->taskId);
        return ids;
    }
    // Sorted, because finished tasks change places and a comparison of two days should depend on
    // the set alone.
    std::vector<std::int32_t> DailyIds()
    {
        std::vector<std::int32_t> ids;
        for (const auto& task : m_Tasks->GetAllTasksInfos())
            if (!task->IsWeekly()) ids.push_back(task->taskId);
        std::sort(ids.begin(), ids.end());
        return ids;
    }
    // Null when the id is not in the current list.
    PassLocalTaskInfo* Task(std::int32_t id) { return m_Tasks->passTaskInfos.GetNetTaskInfoByTaskID(id); }
    // The last count sent for the task's dot. -1 means that no event came at all, which differs
    // from 0, a dot that was put out.
    int Dot(std::int32_t id)
    {
        const auto found = m_Dots.find(PassTaskMgr::RedPointKey(id));
        return found != m_Dots.end() ? found->second : -1;
    }
    // Jumps the clock and ticks once, so the seconds between two calls are skipped, as after a
    // pause or a changed device clock.
    void TickAt(std::int64_t utc)
    {
        App().Clock().SetUtcSeconds(utc);
        m_Tasks->OneSecondTick();
    }
    void Dispatch(GameEnum::TaskType type, int value) { User().DispatchTaskEvent(type, value); }

    // Declared before m_Tasks, which keeps a pointer to it, so it is destroyed after the manager.
    FakePass m_Pass;
    std::unique_ptr<PassTaskMgr> m_Tasks;
    std::map<std::string, int> m_Dots;
    std::vector<std::int32_t> m_Finished;
    engine::Connection m_RedPoints;
};

TEST_F(PassTaskMgrTest, AFirstStartOnAWednesdayDrawsTheDailySetAndLocksTheWeeklyTasks)
{
    PassTaskMgr& tasks = Make();
    ASSERT_NE(tasks.Table, nullptr);
    EXPECT_EQ(tasks.vipTask, (std::vector<std::int32_t>{120, 119}));
    // From Wednesday noon the next midnight is Thursday's, twelve hours away.
    EXPECT_EQ(tasks.passTaskInfos.nextDayUnix, ThursdayMidnight);
    EXPECT_EQ(tasks.passTaskInfos.nextWeekUnix, SundayMidnight);
    const std::vector<std::int32_t> daily = DailyIds();
    ASSERT_EQ(static_cast<std::int32_t>(daily.size()), tasks.Table->DailyTaskNum);
    // A set as large as the list means that no task was drawn twice.
    EXPECT_EQ(std::set<std::int32_t>(daily.begin(), daily.end()).size(), daily.size());
    for (const std::int32_t id : daily)
        EXPECT_NE(std::find(tasks.Table->DailyTaskId.begin(), tasks.Table->DailyTaskId.end(), id),
                  tasks.Table->DailyTaskId.end());
    // The two extra are the weekly tasks 120 and 119.
    EXPECT_EQ(tasks.GetTaskCount(), tasks.Table->DailyTaskNum + 2);
    EXPECT_TRUE(Task(120)->isLock);
    EXPECT_TRUE(Task(119)->isLock);
    EXPECT_EQ(Task(120)->vipState, 0);
    EXPECT_EQ(Task(daily[0])->vipState, -1);
}

TEST_F(PassTaskMgrTest, LevelTasksCountEventsKillTasksCountValuesAndAFinishedTaskMovesUp)
{
    PassTaskMgr& tasks = MakeKnown();
    ASSERT_EQ(Ids(), (std::vector<std::int32_t>{103, 101, 120, 119}));
    // A level task counts one per event, so the value 57 adds 1. A kill task adds the value
    // itself, here 40.
    Dispatch(GameEnum::TaskType::FinishLevel1020, 57);
    Dispatch(GameEnum::TaskType::KillMonster1001, 40);
    EXPECT_EQ(Task(103)->curTaskCount, 1);
    EXPECT_EQ(Task(101)->curTaskCount, 40);
    EXPECT_EQ(Task(119)->curTaskCount, 40); // the weekly kill task counts too
    Dispatch(GameEnum::TaskType::FinishLevel1020, 58);
    // 40 + 60 reaches the 100 of task 101, while 103 stands at 2 of 3.
    Dispatch(GameEnum::TaskType::KillMonster1001, 60);
    EXPECT_TRUE(Task(101)->isFinish);
    EXPECT_EQ(Ids().front(), 101);
    EXPECT_EQ(Dot(101), 1);
    Dispatch(GameEnum::TaskType::FinishLevel1020, 59);
    EXPECT_TRUE(Task(103)->isFinish);
    EXPECT_EQ(Task(103)->curTaskCount, 3);
    // The task finished last goes to the very top, so 103 is placed above 101, although 101 was
    // finished first.
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{103, 101, 120, 119}));
    EXPECT_EQ(m_Finished, (std::vector<std::int32_t>{101, 103}));

    int changes = 0;
    tasks.OnChangeTaskEvent.Add([&changes](PassLocalTaskInfo*) { ++changes; });
    Dispatch(GameEnum::TaskType::FinishLevel1020, 60);
    EXPECT_EQ(Task(103)->curTaskCount, 3);
    // A finished task stays at its target and reports no change, and no other task in the list
    // reacts to this event.
    EXPECT_EQ(changes, 0);
}

TEST_F(PassTaskMgrTest, OnlyAFinishedTaskIsCollectedAndOnlyOnce)
{
    PassTaskMgr& tasks = MakeKnown();
    const std::int32_t reward = Task(103)->rewardNum;
    tasks.CollectTaskPos(103); // not finished
    EXPECT_EQ(m_Pass.exp, 0);
    EXPECT_FALSE(Task(103)->isCollect);
    // Three events, because task 103 counts finished levels and not the value.
    for (int i = 0; i < 3; ++i)
        Dispatch(GameEnum::TaskType::FinishLevel1020, 1);
    tasks.CollectTaskPos(103);
    tasks.CollectTaskPos(103);
    // Goes in with the task itself instead of its id, so the check for a repeated collect has to
    // hold on this path as well.
    tasks.CollectTaskInfo(*Task(103));
    EXPECT_EQ(m_Pass.exp, reward);
    EXPECT_TRUE(Task(103)->isCollect);
    EXPECT_EQ(Ids().back(), 103);
    EXPECT_EQ(Dot(103), 0);
    tasks.CollectTaskPos(999); // not in the list
    EXPECT_EQ(m_Pass.exp, reward);
}

TEST_F(PassTaskMgrTest, AWeeklyTaskFinishedBeforeThePurchaseWaitsForIt)
{
    PassTaskMgr& tasks = MakeKnown();
    // Far more than either kill task needs, so the daily 101 is finished by the same event.
    Dispatch(GameEnum::TaskType::KillMonster1001, 5000);
    EXPECT_TRUE(Task(119)->isFinish);
    // No dot event at all while the task is locked: a dot would point to a reward that cannot be
    // taken yet.
    EXPECT_EQ(Dot(119), -1);
    EXPECT_NE(Ids().front(), 119);
    tasks.CollectTaskPos(119);
    EXPECT_FALSE(Task(119)->isCollect);
    // The host is set to bought before the unlock call, so both agree about the purchase.
    m_Pass.vip = true;
    tasks.UnlockWeeklyTasks();
    EXPECT_FALSE(Task(119)->isLock);
    EXPECT_EQ(Dot(119), 1);
    tasks.CollectTaskPos(119);
    // Exactly one reward: the refused collect above paid nothing, and the finished 101 has not
    // been collected.
    EXPECT_EQ(m_Pass.exp, Task(119)->rewardNum);
    // The next load brings the finished tasks up.
    const std::vector<NetPassInfo> saved = tasks.SaveTasks();
    Make(saved, static_cast<std::int32_t>(ThursdayMidnight), static_cast<std::int32_t>(SundayMidnight));
    // 101 is finished and still waiting, so it leads the restored list, while 119 has already been
    // collected.
    EXPECT_EQ(Ids().front(), 101);
}

TEST_F(PassTaskMgrTest, MidnightRedrawsTheDailyTasksAndReleasesTheDroppedOnes)
{
    MakeKnown();
    Dispatch(GameEnum::TaskType::KillMonster1001, 100);
    ASSERT_EQ(Dot(101), 1);
    // A shared reference keeps the old object alive after the manager lets it go, so its counter
    // can still be read.
    const std::shared_ptr<PassLocalTaskInfo> dropped = m_Tasks->passTaskInfos.taskMap.at(103);
    TickAt(ThursdayMidnight - 1);
    // One second early the list must still hold the same object, not an equal copy from a redraw.
    EXPECT_EQ(Task(103), dropped.get());
    TickAt(ThursdayMidnight);
    EXPECT_EQ(m_Tasks->passTaskInfos.nextDayUnix, ThursdayMidnight + Day);
    EXPECT_EQ(static_cast<std::int32_t>(DailyIds().size()), m_Tasks->Table->DailyTaskNum);
    EXPECT_NE(Task(120), nullptr);
    EXPECT_NE(Task(119), nullptr);
    // The reward of 101 was never collected, yet its dot has to go out with the old set.
    EXPECT_EQ(Dot(101), 0);
    // The dropped task counts nothing any more.
    const std::int32_t before = dropped->curTaskCount;
    // If the draw picks 103 again it is a new object, and only that one may count the event.
    Dispatch(GameEnum::TaskType::FinishLevel1020, 1);
    EXPECT_EQ(dropped->curTaskCount, before);
}

TEST_F(PassTaskMgrTest, AtSundayMidnightBothSetsAreNew)
{
    MakeKnown();
    Dispatch(GameEnum::TaskType::KillMonster1001, 70);
    TickAt(ThursdayMidnight);
    // Friday and Saturday follow, so each midnight before Sunday gets its own tick and daily
    // reset.
    TickAt(ThursdayMidnight + Day);
    TickAt(SundayMidnight - Day);
    TickAt(SundayMidnight);
    EXPECT_EQ(m_Tasks->passTaskInfos.nextWeekUnix, SundayMidnight + 7 * Day);
    // The 70 kills survive the daily resets and are cleared by the weekly one.
    EXPECT_EQ(Task(119)->curTaskCount, 0);
    EXPECT_EQ(Ids().size(), static_cast<std::size_t>(m_Tasks->GetTaskCount()));
    EXPECT_EQ(static_cast<std::int32_t>(DailyIds().size()), m_Tasks->Table->DailyTaskNum);
}

TEST_F(PassTaskMgrTest, ADailyResetHappensOncePerDateWhateverTheClockDoes)
{
    MakeKnown();
    TickAt(ThursdayMidnight);
    const std::vector<std::int32_t> thursday = DailyIds();
    // An hour back, a day back: the stored reset is pulled back to the next midnight, and
    // reaching Thursday again draws nothing new.
    TickAt(ThursdayMidnight - 3600);
    // After the Thursday reset this stood at Friday. Left there, a clock set far back would block
    // resets until that date came round again.
    EXPECT_EQ(m_Tasks->passTaskInfos.nextDayUnix, ThursdayMidnight);
    TickAt(ThursdayMidnight - Day);
    // Thursday is reached a second time, but its tasks were already drawn, so the set stays and
    // just the next reset moves on to Friday.
    TickAt(ThursdayMidnight + 5);
    EXPECT_EQ(DailyIds(), thursday);
    EXPECT_EQ(m_Tasks->passTaskInfos.nextDayUnix, ThursdayMidnight + Day);
    // Thirty days on: one reset.
    int resets = 0;
    m_Tasks->OnTaskChangeEvent.Add([&resets] { ++resets; });
    TickAt(ThursdayMidnight + 30 * Day);
    TickAt(ThursdayMidnight + 30 * Day + 1);
    // The missed days are not made up one by one. The weekly reset is due in the same tick too,
    // and listeners still hear a single change.
    EXPECT_EQ(resets, 1);
}

TEST_F(PassTaskMgrTest, AStartAfterAWeekAwayResetsBothSets)
{
    const std::vector<NetPassInfo> saved = {Saved(103, -1, 2), Saved(120, 0, 150), Saved(119, 0, 10)};
    // Moved before Make, since the due resets are worked out while the manager loads. The date is
    // the Wednesday after the stored Sunday.
    App().Clock().SetUtcSeconds(SundayMidnight + 3 * Day);
    Make(saved, static_cast<std::int32_t>(ThursdayMidnight), static_cast<std::int32_t>(SundayMidnight));
    EXPECT_EQ(Task(120)->curTaskCount, 0);
    EXPECT_EQ(Task(103), nullptr);
    EXPECT_EQ(static_cast<std::int32_t>(DailyIds().size()), m_Tasks->Table->DailyTaskNum);
    // The next Sunday after that Wednesday, counted from the current date.
    EXPECT_EQ(m_Tasks->passTaskInfos.nextWeekUnix, SundayMidnight + 7 * Day);
}

TEST_F(PassTaskMgrTest, SavedTasksRestoreInOrderWithoutRepeatsOrLostRows)
{
    Make({Saved(103, -1, 2), Saved(103, -1, 1), Saved(999, -1), Saved(101, -1, 70), Saved(120, 0),
          Saved(119, 0)},
         static_cast<std::int32_t>(ThursdayMidnight), static_cast<std::int32_t>(SundayMidnight));
    // Six saved entries leave four tasks: the second 103 and the unknown 999 are dropped, and the
    // others keep their order.
    EXPECT_EQ(Ids(), (std::vector<std::int32_t>{103, 101, 120, 119}));
    // The first entry wins for a repeated id, so the count is 2 and not 1.
    EXPECT_EQ(Task(103)->curTaskCount, 2);
    const std::vector<NetPassInfo> saved = m_Tasks->SaveTasks();
    ASSERT_EQ(saved.size(), 4u);
    EXPECT_EQ(saved[1].taskId, 101);
    EXPECT_EQ(saved[1].curTaskCount, 70);
    // An id without a task gets a fixed text instead of an empty one or a failure.
    EXPECT_EQ(m_Tasks->GetTaskDescription(555), "未找到该任务");
}

TEST_F(PassTaskMgrTest, TheDrawTakesDistinctIdsAndNoMoreThanThePoolHolds)
{
    struct Case
    {
        // The ids to draw from, repeats allowed.
        std::vector<std::int32_t> pool;
        int count;
        std::size_t drawn;
    };
    // The repeated 102 counts once, so asking for 4 yields 2. An empty pool and a count of 0 yield
    // nothing, and six ids with a count of 4 yield 4.
    const Case cases[] = {
        {{101, 102, 102}, 4, 2}, {{}, 4, 0}, {{101, 102, 103, 104, 105, 106}, 4, 4}, {{101}, 0, 0}};
    for (const Case& c : cases)
    {
        const std::vector<std::int32_t> drawn = PassTaskMgr::GetRandomNonRepeatingNumbers(c.pool, c.count);
        // The size is fixed but the choice is random, so the checks below ask for distinct ids
        // from the pool and not for particular ones.
        EXPECT_EQ(drawn.size(), c.drawn);
        EXPECT_EQ(std::set<std::int32_t>(drawn.begin(), drawn.end()).size(), drawn.size());
        for (const std::int32_t id : drawn)
            EXPECT_NE(std::find(c.pool.begin(), c.pool.end(), id), c.pool.end());
    }
}

} // namespace
} // namespace liveops_test
