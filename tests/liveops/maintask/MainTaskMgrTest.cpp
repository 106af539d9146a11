/*
 * Checks the main-task chain from loading to the last reward: which task is current, how counts
 * grow, what a take pays and when the red dot lights. Loading is left to each test, so rows are
 * changed and records stored before Load(), and only then are events dispatched or maps passed. A
 * task's state goes from 0 (open) to 1 (finished) to 2 (taken), and TakeReward() makes the last
 * step and moves the chain on. That take, not the finish, raises the event that unlocks features.
 */
#include "liveops/TaskFixture.h"

#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "liveops/maintask/MainTaskMgr.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "tables/rows/MainTaskTable.h"
#include "tables/rules/GameHelperLevelNames.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

using TaskType = GameEnum::TaskType;

// Every text shows its id, a written "\r\n" and both placeholders.
class DescriptionTexts final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override
    {
        // The doubled backslashes yield the four characters \r\n as a table would hold them, not a
        // line break. Descriptions are expected with a real "\n" in their place, which shows that
        // the conversion took place.
        return "T" + std::to_string(id) + "\\r\\n{0}|{1}";
    }
};

// The managers load in each test, after it has stored records or changed rows.
class MainTaskMgrTest : public TaskFixture
{
protected:
    bool LoadOnSetUp() const override { return false; }

    void SetUp() override
    {
        TaskFixture::SetUp();
        // Set before any Load(), so the descriptions built from then on use these texts.
        LocalizationExtensions::SetSource(&m_Descriptions);
    }

    // A loaded row changed for one test (the rows are this fixture's own).
    template <class T> T& Row(std::int32_t id)
    {
        // The lookup gives a const row, hence the cast below. Tests change a row before Load(), so
        // that the managers start from the new values.
        const T* row = Tables().GetTableById<T>(id);
        EXPECT_NE(row, nullptr) << id;
        return const_cast<T&>(*row);
    }

    // Ids in the manager's own order, so a comparison checks the order as well as the content.
    std::vector<std::int32_t> Chain() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& task : Extra<MainTaskMgr>()->AllMainTaskInfos())
            ids.push_back(task->Id());
        return ids;
    }

    // Gives 0 when there is no current task, so a comparison fails with a number instead of
    // reading through a null pointer.
    std::int32_t Current()
    {
        return Main().CurMainTaskInfo() != nullptr ? Main().CurMainTaskInfo()->Id() : 0;
    }

    // Passed by address in SetUp(), so it has to live as long as the source is in use.
    DescriptionTexts m_Descriptions;
};

TEST_F(MainTaskMgrTest, ANewRecordIsTheTableInOrderWithTheFirstRowCurrentAndNoDot)
{
    Load();
    std::vector<std::int32_t> rows;
    for (const MainTaskTable* row : *Tables().GetTables<MainTaskTable>())
        rows.push_back(row->Id);
    EXPECT_EQ(Chain(), rows);
    EXPECT_EQ(Current(), 10001);
    EXPECT_TRUE(Main().CurMainTaskInfo()->Executing);
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 0);
    // An id outside the chain is answered with null and "not finished", not with an error.
    EXPECT_EQ(Main().GetInfo(4242), nullptr);
    EXPECT_FALSE(Main().IsTaskFinished(4242));
    EXPECT_FALSE(Main().IsTaskFinished(10001));
}

TEST_F(MainTaskMgrTest, ALevelTaskFinishesOnItsOwnLevelOnlyAndIsTakenOnce)
{
    Load();
    Listen(TaskType::FinishMainTaskCount1026);
    MainTaskInfo* task = Main().GetInfo(10001);
    // Only {0} gets a value, the name of level 103; a level task has no second one, so {1} stays
    // as written.
    EXPECT_EQ(task->Des, "T26102\n" + GameHelper::GetMainTaskMapLevelName(&Tables(), 103) + "|{1}");
    // The neighbours on both sides: neither a lower nor a higher level may stand in for 103.
    for (const int level : {102, 104})
    {
        PassMap(level);
        EXPECT_FALSE(task->Finish()) << level;
    }
    PassMap(103);
    EXPECT_EQ(task->TaskState(), 1);
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 1);
    PassMap(104);
    EXPECT_EQ(task->TaskState(), 1) << "a finished task no longer hears events";

    const double gems = User().Gems();
    Main().TakeReward();
    EXPECT_DOUBLE_EQ(User().Gems(), gems + 50);
    EXPECT_EQ(task->TaskState(), 2);
    EXPECT_TRUE(Main().IsTaskFinished(10001));
    // The event carries the id of the taken task and is raised once.
    EXPECT_EQ(m_Heard[TaskType::FinishMainTaskCount1026], std::vector<int>{10001});
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 0);
    EXPECT_EQ(Current(), 10002);
    EXPECT_FALSE(task->Executing);
    // The next task is open: a second take grants nothing.
    Main().TakeReward();
    EXPECT_DOUBLE_EQ(User().Gems(), gems + 50);
    EXPECT_EQ(m_Heard[TaskType::FinishMainTaskCount1026].size(), 1u);
}

TEST_F(MainTaskMgrTest, AResetTaskCountsOnlyWhileCurrentAndAnAddTypeStartsAtOne)
{
    Load();
    MainTaskInfo* kills = Main().GetInfo(10002);   // KillMonster1001, 35, TaskReset
    MainTaskInfo* attacks = Main().GetInfo(10003); // StrengthAtk1003 (Add), 3, TaskReset
    // Nothing has been dispatched yet, so the 1 is the starting count and already shows in the
    // description.
    EXPECT_EQ(attacks->CurCount(), 1);
    EXPECT_EQ(attacks->Des, "T26103\n1|3");
    // 10001 is still current, so these kills reach only CurCountAlways and leave CurCount at 0.
    Dispatch(TaskType::KillMonster1001, 30);
    EXPECT_EQ(kills->CurCount(), 0);
    EXPECT_EQ(kills->CurCountAlways(), 30);
    EXPECT_FALSE(kills->Finish());
    PassMap(103);
    Main().TakeReward();
    ASSERT_EQ(Current(), 10002);
    // The same 30 again, now as the current task: CurCount is 30 and not 60, because the earlier
    // kills are not carried over.
    Dispatch(TaskType::KillMonster1001, 30);
    EXPECT_EQ(kills->CurCount(), 30);
    EXPECT_EQ(kills->Des, "T26101\n30|35") << "a reset task shows its current count";
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 0);
    // 30 + 10 would be 40; the count stops at the target of 35.
    Dispatch(TaskType::KillMonster1001, 10);
    EXPECT_EQ(kills->CurCount(), 35);
    EXPECT_EQ(kills->TaskState(), 1);
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 1);
}

TEST_F(MainTaskMgrTest, ACountingTaskAheadCountsFromTheStartAndLightsTheDotWhenCurrent)
{
    // 10002 made a task that counts always.
    Row<MainTaskTable>(10002).TaskReset = false;
    Load();
    MainTaskInfo* kills = Main().GetInfo(10002);
    Dispatch(TaskType::KillMonster1001, 20);
    EXPECT_EQ(kills->Des, "T26101\n20|35") << "an always-counting task shows its whole count";
    // 20 + 20 is cut to the target of 35. The task finishes while 10001 is still current, so the
    // dot stays dark.
    Dispatch(TaskType::KillMonster1001, 20);
    EXPECT_EQ(kills->TaskState(), 1);
    EXPECT_EQ(kills->CurCount(), 35);
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 0) << "not the current task";
    // Taking 10001 makes the finished 10002 current, and the dot lights without any further kill.
    PassMap(103);
    Main().TakeReward();
    EXPECT_EQ(Current(), 10002);
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 1);
    const double coin = User().Coin();
    Main().TakeReward();
    EXPECT_DOUBLE_EQ(User().Coin(), coin + 2500);
    EXPECT_EQ(Current(), 10003);
}

TEST_F(MainTaskMgrTest, TheChainUnlocksFeaturesAndARestartKeepsItsPlace)
{
    // The daily tasks opened by the first main task.
    FunctionUnlockTable& unlock = Row<FunctionUnlockTable>(DailyTaskMgr::unLockId);
    unlock.UnlockConditionType = static_cast<std::int32_t>(TaskType::FinishMainTaskCount1026);
    unlock.UnlockConditionId = 10001;
    Load();
    Dispatch(TaskType::None, 0);
    PassMap(103);
    // Finished is not enough: the feature stays locked until the reward is taken.
    EXPECT_FALSE(Unlocks().IdIsUnLock(DailyTaskMgr::unLockId));
    Main().TakeReward();
    EXPECT_TRUE(Unlocks().IdIsUnLock(DailyTaskMgr::unLockId));
    EXPECT_FALSE(Daily().AllDailyTaskInfos().empty());
    // Progress on the current task before the restart; the 12 must come back from the saved
    // record, and the gems must not be paid twice.
    Dispatch(TaskType::KillMonster1001, 12);
    const double gems = User().Gems();
    Restart();
    EXPECT_EQ(Current(), 10002);
    EXPECT_EQ(Main().GetInfo(10002)->CurCount(), 12);
    EXPECT_TRUE(Main().IsTaskFinished(10001));
    EXPECT_DOUBLE_EQ(User().Gems(), gems);
    EXPECT_TRUE(Unlocks().IdIsUnLock(DailyTaskMgr::unLockId));
}

TEST_F(MainTaskMgrTest, LoadingPatchesTheUnlocksOfTakenTasks)
{
    FunctionUnlockTable& unlock = Row<FunctionUnlockTable>(DailyTaskMgr::unLockId);
    unlock.UnlockConditionType = static_cast<std::int32_t>(TaskType::FinishMainTaskCount1026);
    unlock.UnlockConditionId = 10001;
    // Taken in a record the unlocks never heard of.
    StoreRecord(GameEnum::NetType::MainTaskMgr,
                R"({"NetDailyTaskItems":[{"Id":10001,"CurCount":103,"CurCountAlways":103,"TaskState":2},)"
                R"({"Id":10002,"CurCount":0,"CurCountAlways":0,"TaskState":0}],)"
                R"("CurMainTaskInfo":{"Id":10002,"CurCount":0,"CurCountAlways":0,"TaskState":0}})");
    // No task event is dispatched in this test, so loading alone has to open the feature.
    Load();
    EXPECT_TRUE(Unlocks().IdIsUnLock(DailyTaskMgr::unLockId));
    EXPECT_EQ(Chain(), (std::vector<std::int32_t>{10001, 10002})) << "rows added later stay out of the chain";
    EXPECT_EQ(Current(), 10002);
}

TEST_F(MainTaskMgrTest, PastTheLastRowTheTakenFirstTaskGrantsNothingAgain)
{
    // The first task is taken, 90001 has no row, and the last task is finished but not taken.
    StoreRecord(GameEnum::NetType::MainTaskMgr,
                R"({"NetDailyTaskItems":[{"Id":10001,"CurCount":103,"CurCountAlways":103,"TaskState":2},)"
                R"({"Id":90001,"CurCount":0,"CurCountAlways":0,"TaskState":0},)"
                R"({"Id":10002,"CurCount":35,"CurCountAlways":35,"TaskState":1}],)"
                R"("CurMainTaskInfo":{"Id":10002,"CurCount":35,"CurCountAlways":35,"TaskState":1}})");
    Load();
    // A line without a table row is logged and left out, and the lines after it still load.
    EXPECT_TRUE(Logged("NetMainTask line 90001"));
    EXPECT_EQ(Chain(), (std::vector<std::int32_t>{10001, 10002}));
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 1);
    const double coin = User().Coin();
    const double gems = User().Gems();
    // There is no task after 10002, so the current one falls back to 10001, which is already
    // taken.
    Main().TakeReward();
    EXPECT_DOUBLE_EQ(User().Coin(), coin + 2500);
    EXPECT_EQ(Current(), 10001);
    EXPECT_EQ(RedPoint(MainTaskMgr::RedPointKey), 0) << "nothing left to take";
    // Each take that wrongly paid 10001 again would add 50 gems.
    for (int i = 0; i < 3; ++i)
        Main().TakeReward();
    EXPECT_DOUBLE_EQ(User().Gems(), gems);
    EXPECT_EQ(Current(), 10001);
}

TEST_F(MainTaskMgrTest, ASavedCurrentIdOutsideTheChainFallsBackToTheFirstOpenTask)
{
    // 77 is not among the stored tasks. 10001 is taken, so the first task still open is 10002.
    StoreRecord(GameEnum::NetType::MainTaskMgr,
                R"({"NetDailyTaskItems":[{"Id":10001,"CurCount":103,"CurCountAlways":103,"TaskState":2},)"
                R"({"Id":10002,"CurCount":0,"CurCountAlways":0,"TaskState":0}],)"
                R"("CurMainTaskInfo":{"Id":77,"CurCount":0,"CurCountAlways":0,"TaskState":0}})");
    Load();
    EXPECT_TRUE(Logged("current task 77"));
    EXPECT_EQ(Current(), 10002);
}

} // namespace
} // namespace liveops_test
