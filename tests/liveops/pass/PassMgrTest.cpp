/*
 * Drives the battle pass manager through a season: experience and levels, overflow boxes, free and
 * paid rewards, the paid purchase, task renewal and the season reset. A typical case changes state
 * through the manager or writes the level fields directly, then checks the live values, the
 * red-point dots and the saved record, often again after a restart. Time moves through the
 * fixture's clock, either with a running manager or just before a restart, because the season and
 * task boundaries must hold on both paths. Purchases take two steps: the pass asks the fake store,
 * and the test supplies the answer or a later delivery.
 */
#include "liveops/pass/PassFixture.h"

#include "engine/core/Random.h"
#include "liveops/pass/PassLocalExpInfo.h"
#include "liveops/pass/PassPanelHook.h"
#include "ui/panels/UIBasePanel.h"
#include "tables/rows/PassesTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace liveops_test
{
namespace
{

constexpr std::int64_t Day = 86400;
// Seasons are a fixed 35 days, 3024000 seconds, and do not follow calendar months, whatever the
// name nextMonthUnix suggests.
constexpr std::int64_t Season = 35 * Day;
// PassesTable's ResetDate 20230105, local midnight (the clock's zone is UTC).
constexpr std::int64_t Anchor = 1672876800;
// The fixture starts on 2026-01-01 00:00, a Thursday; the season on the anchor's grid ends on
// 2026-01-29.
constexpr std::int64_t Start = 1767225600;
// Start lies 1092 days after Anchor, which is 31.2 seasons, so the running season is the 32nd:
// 1672876800 + 32 * 3024000 = 1769644800, 28 days after Start.
constexpr std::int64_t SeasonEnd = 1769644800;
// Id of a weekly task that counts KillMonster1001 events and stays locked until the paid track is
// bought.
constexpr std::int32_t WeeklyKill = 119;

// Adds shortcuts for levels, tasks and purchases to the pass fixture. The level needs come from
// the loaded content, so most expectations follow the table instead of fixed totals.
class PassMgrTest : public PassFixture
{
protected:
    // Experience to go from level 1 to the level (the content's needs).
    std::int32_t ExpTo(std::int32_t level) const
    {
        // Sums the needs of the levels below the target: ExpTo(5) is 60 + 60 + 60 + 70 = 250. The
        // target may be at most one more than the number of needs, as the index is not checked.
        std::int32_t total = 0;
        for (std::int32_t l = 1; l < level; ++l)
            total += m_Needs[static_cast<std::size_t>(l - 1)];
        return total;
    }
    void SetUp() override
    {
        // A fatal assertion in the base SetUp returns from that function alone, so the check below
        // must come before Level() touches a manager that may not have been loaded.
        PassFixture::SetUp();
        if (HasFatalFailure() || IsSkipped()) return;
        m_Needs = Level().expList;
    }
    // Looks the task up afresh at each call, since a restart or a renewal can replace the task
    // objects. Check for null where the task might be gone.
    PassLocalTaskInfo* Task(std::int32_t id)
    {
        return Pass().Tasks().passTaskInfos.GetNetTaskInfoByTaskID(id);
    }
    // Ids in the list's current order, which collecting a task may change; compare sorted copies
    // when only membership matters.
    std::vector<std::int32_t> TaskIds()
    {
        std::vector<std::int32_t> ids;
        for (const auto& task : Pass().Tasks().GetAllTasksInfos())
            ids.push_back(task->taskId);
        return ids;
    }
    // Runs a whole purchase and tells whether it was applied. The callback writes to a local by
    // reference, so the store's answer has to arrive before this returns. A purchase the pass
    // refuses leaves the result false.
    bool Buy()
    {
        bool applied = false;
        Pass().BuyVip([&applied](bool ok) { applied = ok; });
        Channel().AnswerPurchase(true, "tx-pass-" + std::to_string(++m_Tx));
        return applied;
    }

    // Entry l - 1 is the experience that takes level l to l + 1; the 30 entries lead up to level
    // 31.
    std::vector<std::int32_t> m_Needs;
    // Raised before each answer, so the first purchase of a test is tx-pass-1, the id a later
    // redelivery has to repeat.
    int m_Tx = 0;
};

TEST_F(PassMgrTest, AFirstStartEndsTheSeasonOnTheAnchorsGridAndResetsNothing)
{
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd);
    // The end must be a whole number of seasons from the anchor, not 35 days from the moment the
    // player first starts.
    EXPECT_EQ((Pass().nextMonthUnix - Anchor) % Season, 0);
    // The load's frames may have ticked a second.
    EXPECT_NEAR(Pass().remainPassDay, SeasonEnd - App().Clock().UtcSeconds(), 1);
    ASSERT_TRUE(Pass().serverStartTime);
    EXPECT_EQ(*Pass().serverStartTime, Anchor);
    EXPECT_EQ(Level().curLevel, 1);
    // vipState is -1 while the paid track is not owned and 1 once it is.
    EXPECT_EQ(Level().vipState, -1);
    // One entry for each level from 2 to 31: index i belongs to level i + 2, as level 1 has no
    // reward.
    EXPECT_EQ(Pass().GetLockInfos().size(), 30u);
    EXPECT_EQ(Pass().rewardBoxes.at(PassMgr::CircleBoxId), 3.0);
    EXPECT_EQ(Pass().Tasks().GetAllTasksInfos().size(),
              static_cast<std::size_t>(Pass().Tasks().GetTaskCount()));
}

TEST_F(PassMgrTest, TheResetDateIsReadWholeAndAMalformedOneIsRefused)
{
    struct Case
    {
        std::int32_t date;
        bool valid;
        int year, month, day;
    };
    // The valid dates include a leap day. The refused ones cover 29 February in a common year,
    // month 13, day 0, seven and nine digits, zero and a negative number.
    const Case cases[] = {
        {20230105, true, 2023, 1, 5},  {20231225, true, 2023, 12, 25}, {20241105, true, 2024, 11, 5},
        {20240229, true, 2024, 2, 29}, {20230229, false, 0, 0, 0},     {20231305, false, 0, 0, 0},
        {20230100, false, 0, 0, 0},    {2023015, false, 0, 0, 0},      {0, false, 0, 0, 0},
        {-20230105, false, 0, 0, 0},   {202301051, false, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case so that an error line from an earlier date cannot satisfy the
        // check.
        m_Errors.clear();
        const std::optional<std::int64_t> anchor = PassMgr::ParseResetDate(c.date);
        ASSERT_EQ(anchor.has_value(), c.valid) << c.date;
        if (!c.valid)
        {
            EXPECT_TRUE(Logged("ResetDate " + std::to_string(c.date))) << c.date;
            continue;
        }
        EXPECT_EQ(*anchor, engine::Clock::FromLocal(c.year, c.month, c.day)) << c.date;
    }
}

TEST_F(PassMgrTest, ExperienceCountsLevelByLevelWithEachNeedAndKeepsTheRest)
{
    struct Case
    {
        std::int32_t fromLevel, fromExp, gain, level, exp, levelUps;
    };
    // Needs of the content: 60 60 60 70 70 70 80 ...
    const Case cases[] = {
        {1, 0, 59, 1, 59, 0}, {1, 0, 60, 2, 0, 1},  {1, 0, 255, 5, 5, 4},
        {3, 50, 80, 5, 0, 2}, {4, 0, 140, 6, 0, 2}, {2, 10, 400, 8, 0, 6},
    };
    for (const Case& c : cases)
    {
        // Sets the starting point directly, without passing through the lower levels, so no
        // rewards open on the way to it.
        Level().curLevel = c.fromLevel;
        Level().curExp = c.fromExp;
        std::vector<std::int32_t> ups;
        const engine::Connection heard =
            Level().OnLevelUp.Connect([&ups](std::int32_t level, std::int32_t) { ups.push_back(level); });
        Pass().AddExp(c.gain);
        EXPECT_EQ(Level().curLevel, c.level) << c.fromLevel << "+" << c.gain;
        EXPECT_EQ(Level().curExp, c.exp) << c.fromLevel << "+" << c.gain;
        ASSERT_EQ(static_cast<std::int32_t>(ups.size()), c.levelUps);
        // A gain over several levels must report each one in turn: 255 from level 1 pays 60 + 60 +
        // 60 + 70 and reports 2, 3, 4 and 5, with 5 experience left.
        for (std::size_t i = 0; i < ups.size(); ++i)
            EXPECT_EQ(ups[i], c.fromLevel + 1 + static_cast<std::int32_t>(i));
    }
    // Every level passed opened its free reward, with its dot.
    for (int i = 0; i <= 6; ++i)
    {
        EXPECT_FALSE(Pass().GetLockInfos(i)->isFreeLock) << i;
        EXPECT_EQ(Dot(PassMgr::FreeRedPointKey(i)), 1) << i;
        EXPECT_TRUE(Pass().GetLockInfos(i)->isVipLock) << "no paid track";
    }
    // Level 8 is the highest reached, and it opens index 6; index 7 waits for level 9.
    EXPECT_TRUE(Pass().GetLockInfos(7)->isFreeLock);
    // Credited and kept at once.
    EXPECT_NE(StoredRecord(GameEnum::NetType::PassTaskMgr).find("\"curExp\":0,\"curLevel\":8"),
              std::string::npos);
}

TEST_F(PassMgrTest, ANeedThatIsNotPositiveStopsLevellingThereAndKeepsTheExperience)
{
    // A bare level object, with no manager around it, takes needs the content does not have.
    PassLocalExpInfo level;
    m_Errors.clear();
    level.SetExpList({60, 0, 60});
    EXPECT_TRUE(Logged("ActivityNeed 0 is not positive"));
    // The zero stands at level 2, so that is the cap, and the valid 60 after it is out of reach.
    // Of 1000 experience, 60 pays for level 2 and 940 stays.
    EXPECT_EQ(level.LevelCap(), 2);
    level.AddExp(1000);
    EXPECT_EQ(level.curLevel, 2);
    EXPECT_EQ(level.curExp, 940);

    PassLocalExpInfo shortTable;
    shortTable.SetExpList({10, 10});
    // Two needs allow three levels: 25 experience pays 10 + 10 and leaves 5 at the cap.
    EXPECT_EQ(shortTable.LevelCap(), 3);
    shortTable.AddExp(25);
    EXPECT_EQ(shortTable.curLevel, 3);
    EXPECT_EQ(shortTable.curExp, 5);
}

TEST_F(PassMgrTest, AtLevelThirtyOneExperienceFillsOverflowBoxesUpToFifty)
{
    Level().curLevel = 30;
    Level().curExp = 0;
    std::vector<std::int32_t> top;
    const engine::Connection heard = Level().OnChangeEvent.Connect(
        [&top](std::int32_t exp, std::int32_t, std::int32_t) { top.push_back(exp); });
    // The last need, then 45 more: those go on into two boxes and 5 towards the third.
    Pass().AddExp(m_Needs[29] + 45);
    EXPECT_EQ(Level().curLevel, 31);
    EXPECT_EQ(Level().curExp, 0);
    EXPECT_EQ(Level().circleCurLv, 2);
    EXPECT_EQ(Level().circleCurExp, 5);
    // The whole gain raises one change event, carrying the top level's marker value instead of an
    // amount of experience.
    EXPECT_EQ(top, std::vector<std::int32_t>{PassLocalExpInfo::TopLevelExp});
    Pass().AddExp(45);
    // A box costs 20: the 5 left over plus 45 makes 50, which fills two more and leaves 10.
    EXPECT_EQ(Level().circleCurLv, 4);
    EXPECT_EQ(Level().circleCurExp, 10);

    Level().circleCurLv = 50;
    Pass().AddExp(45);
    EXPECT_EQ(Level().circleCurLv, 50);
    // At the limit the count stands still but the experience is still divided: 10 + 45 = 55 pays
    // for two boxes that are not added, and 15 remains.
    EXPECT_EQ(Level().circleCurExp, 15);

    // Taking a box opens its three draws, granted and kept before anything is shown.
    const std::int64_t copies = AllCopies();
    const std::string userBefore = StoredRecord(GameEnum::NetType::UserMgr);
    ASSERT_TRUE(Pass().AddCircleReward());
    EXPECT_EQ(Level().circleCurLv, 49);
    EXPECT_EQ(AllCopies(), copies + 3);
    EXPECT_NE(StoredRecord(GameEnum::NetType::UserMgr), userBefore);
    ASSERT_EQ(Shown.size(), 1u);
    // Adds up the counts, not the lines, because one line can stand for several copies of the same
    // item.
    double shown = 0;
    for (const RewardInfo& line : Shown.back())
        shown += line.Count;
    EXPECT_EQ(shown, 3.0);

    Level().circleCurLv = 0;
    EXPECT_FALSE(Pass().AddCircleReward());
    EXPECT_EQ(AllCopies(), copies + 3);
}

TEST_F(PassMgrTest, ARewardIsTakenOnlyOnceItOpenedCreditedAndKeptAtOnce)
{
    // Level 5 opens indexes 0 to 3 on the free track, so index 4 is the nearest one still locked.
    Pass().AddExp(ExpTo(5));
    const double gems = GemsHeld();
    EXPECT_FALSE(Pass().TakeReward(4, false)) << "level 6's reward is still locked";
    EXPECT_FALSE(Pass().TakeReward(0, true)) << "no paid track";
    // Valid indexes run from 0 to 29; one past either end must be refused without a payout.
    EXPECT_FALSE(Pass().TakeReward(30, false));
    EXPECT_FALSE(Pass().TakeReward(-1, false));
    // This route also marks the free reward at index 0 as taken, which is why the ordinary take
    // below finds it already paid.
    ASSERT_TRUE(Pass().TestAddReward(1006, 30, 0, 0));
    EXPECT_EQ(GemsHeld(), gems + 30);
    EXPECT_EQ(Dot(PassMgr::FreeRedPointKey(0)), 0);
    EXPECT_TRUE(Pass().GetLockInfos(0)->isFreeTaken);
    EXPECT_FALSE(Pass().TakeReward(0, false)) << "paid once";
    EXPECT_EQ(GemsHeld(), gems + 30);
    EXPECT_NE(StoredRecord(GameEnum::NetType::PassTaskMgr).find("\"isFreeTaken\":true"), std::string::npos);
    // The taken mark has to be loaded back, or the same reward could be claimed again after each
    // start.
    Restart();
    EXPECT_EQ(GemsHeld(), gems + 30);
    EXPECT_FALSE(Pass().TakeReward(0, false));

    // Index 3 is box -1201 of 2 draws: both granted at once.
    const std::int64_t copies = AllCopies();
    ASSERT_TRUE(Pass().TakeReward(3, false));
    EXPECT_EQ(AllCopies(), copies + 2);
    EXPECT_FALSE(Shown.empty());
}

TEST_F(PassMgrTest, ThePaidTrackIsBoughtOnceAndOpensItsRewardsAndWeeklyTasks)
{
    Pass().AddExp(ExpTo(7));
    ASSERT_EQ(Level().curLevel, 7);
    const double gems = GemsHeld();
    ASSERT_NE(Task(WeeklyKill), nullptr);
    EXPECT_TRUE(Task(WeeklyKill)->isLock);
    // A weekly task finished before the purchase gives nothing.
    User().DispatchTaskEvent(GameEnum::TaskType::KillMonster1001, 5000);
    ASSERT_TRUE(Task(WeeklyKill)->isFinish);
    Pass().Tasks().CollectTaskPos(WeeklyKill);
    EXPECT_FALSE(Task(WeeklyKill)->isCollect);

    std::vector<std::int32_t> unlocked;
    const engine::Connection heard = Pass().OnChangeUnlockVip.Connect(
        [&unlocked](std::int32_t level, std::int32_t vip) {
            unlocked = {level, vip};
        });
    ASSERT_TRUE(Buy());
    EXPECT_EQ(Level().vipState, 1);
    // Level 7 was reached before the purchase, so the paid rewards of levels 2 to 7, indexes 0 to
    // 5, must open after the fact.
    for (int i = 0; i <= 5; ++i)
    {
        EXPECT_FALSE(Pass().GetLockInfos(i)->isVipLock) << i;
        EXPECT_EQ(Dot(PassMgr::VipRedPointKey(i)), 1) << i;
    }
    // The bonus: the table's reward and 200 experience, credited at once.
    const PassesTable& table = *Pass().Table;
    EXPECT_EQ(GemsHeld(), gems + table.OtherRewardNum);
    EXPECT_EQ(Level().curLevel, 9); // 7 + 200 experience with needs 80 and 80
    EXPECT_EQ(Level().curExp, 40);
    // The event reports level 9, not 7, so it is raised after the bonus experience has been
    // credited. Listeners see the final level.
    EXPECT_EQ(unlocked, (std::vector<std::int32_t>{9, 1}));
    EXPECT_FALSE(Pass().GetLockInfos(7)->isVipLock) << "levels reached with the bonus open too";
    EXPECT_FALSE(Task(WeeklyKill)->isLock);
    // The kills made before the purchase still count, so unlocking alone makes the task
    // collectable and lights its dot.
    EXPECT_EQ(Dot(PassTaskMgr::RedPointKey(WeeklyKill)), 1);
    Pass().Tasks().CollectTaskPos(WeeklyKill);
    EXPECT_TRUE(Task(WeeklyKill)->isCollect);

    // Once per season: a second purchase is refused before the store is asked.
    EXPECT_FALSE(Buy());
    EXPECT_EQ(Channel().Bought.size(), 1u);
    EXPECT_FALSE(Pass().PurchaseVip());
    EXPECT_EQ(GemsHeld(), gems + table.OtherRewardNum);
    // The store delivering the same purchase again grants nothing more.
    Gate().SetGoodsGranter([this](const std::string& product) { return Pass().GrantPurchase(product); });
    Channel().Deliver(table.OrderId, "tx-pass-1");
    EXPECT_EQ(GemsHeld(), gems + table.OtherRewardNum);

    Restart();
    EXPECT_EQ(Level().vipState, 1);
    EXPECT_EQ(GemsHeld(), gems + table.OtherRewardNum);
    ASSERT_TRUE(Pass().TakeReward(0, true));
}

TEST_F(PassMgrTest, TheSeasonEndClearsLevelsBoxesRewardsThePaidTrackAndTheTasks)
{
    ASSERT_TRUE(Buy());
    // The purchase bonus of 200 counts as well, so 230 experience is left above level 31. That is
    // 11 boxes and 10 over, which gives the reset below something to clear.
    Pass().AddExp(ExpTo(31) + 30);
    ASSERT_EQ(Level().curLevel, 31);
    ASSERT_TRUE(Pass().TakeReward(0, false));
    ASSERT_TRUE(Pass().TakeReward(0, true));
    int ended = 0;
    const engine::Connection heard = Pass().OnSeasonEndEvent.Connect([&ended] { ++ended; });

    TickAt(SeasonEnd - 1);
    EXPECT_EQ(ended, 0);
    // Despite its name, remainPassDay counts seconds.
    EXPECT_EQ(Pass().remainPassDay, 1);
    TickAt(SeasonEnd);
    EXPECT_EQ(ended, 1);
    // The end moves on by one season from the old end, which keeps it on the anchor's grid.
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd + Season);
    EXPECT_EQ(Level().curLevel, 1);
    EXPECT_EQ(Level().curExp, 0);
    EXPECT_EQ(Level().circleCurLv, 0);
    EXPECT_EQ(Level().circleCurExp, 0);
    EXPECT_EQ(Level().vipState, -1);
    for (int i = 0; i < 30; ++i)
    {
        const NetRewardInfo& entry = *Pass().GetLockInfos(i);
        EXPECT_TRUE(entry.isFreeLock && entry.isVipLock && !entry.isFreeTaken && !entry.isVipTaken) << i;
        EXPECT_EQ(Dot(PassMgr::FreeRedPointKey(i)), 0);
        EXPECT_EQ(Dot(PassMgr::VipRedPointKey(i)), 0);
    }
    ASSERT_NE(Task(WeeklyKill), nullptr);
    EXPECT_TRUE(Task(WeeklyKill)->isLock) << "the new weekly tasks wait for a new purchase";
    EXPECT_EQ(Pass().Tasks().GetAllTasksInfos().size(),
              static_cast<std::size_t>(Pass().Tasks().GetTaskCount()));
    EXPECT_NE(StoredRecord(GameEnum::NetType::PassTaskMgr).find("\"curLevel\":1,"), std::string::npos);
    TickAt(SeasonEnd + 1);
    EXPECT_EQ(ended, 1);

    // The clock set back into the old season and forward again ends nothing twice.
    Pass().AddExp(ExpTo(3));
    TickAt(SeasonEnd - 10 * Day);
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd + Season) << "a clock set back moves no season end";
    // By the clock 45 days remain until the kept end, but the countdown shows at most one season
    // of 35.
    EXPECT_EQ(Pass().remainPassDay, Season);
    TickAt(SeasonEnd + 2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Level().curLevel, 3);
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd + Season);
}

// The first season (no season end recorded yet), paid track bought: the clock set back past the
// season's start and set right again ends nothing, running and across restarts.
TEST_F(PassMgrTest, AClockSetBackAndRestoredEndsNoFirstSeason)
{
    ASSERT_TRUE(Buy());
    Pass().AddExp(ExpTo(7));
    ASSERT_GE(Level().curLevel, 7);
    // Read back instead of written as a number, because the purchase bonus carries the player
    // beyond level 7.
    const std::int32_t level = Level().curLevel;
    int ended = 0;
    engine::Connection heard = Pass().OnSeasonEndEvent.Connect([&ended] { ++ended; });
    // 40 days back falls in the previous season, which ended at Start - 7 days. If the end were
    // recomputed here, setting the clock right would look like a season ending and take away the
    // paid track.
    TickAt(Start - 40 * Day);
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd);
    EXPECT_LE(Pass().remainPassDay, Season);
    TickAt(Start + 60);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Level().curLevel, level);
    EXPECT_EQ(Level().vipState, 1);

    // The same jump again, now met while loading. The listener is attached after the load, so a
    // reset during it would show in the level and vipState checks, not in the counter.
    At(Start - 40 * Day);
    Restart();
    heard = Pass().OnSeasonEndEvent.Connect([&ended] { ++ended; });
    At(Start + 120);
    Restart();
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd);
    EXPECT_EQ(Level().curLevel, level);
    EXPECT_EQ(Level().vipState, 1);
    // The real end still comes, once.
    heard = Pass().OnSeasonEndEvent.Connect([&ended] { ++ended; });
    TickAt(SeasonEnd);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(Level().vipState, -1);
}

TEST_F(PassMgrTest, APlayerAwayForSeveralSeasonsFindsOneResetAtLoad)
{
    ASSERT_TRUE(Buy());
    Pass().AddExp(ExpTo(4));
    // Five days into the third season after the saved end, so the next end is three seasons later,
    // not one.
    At(SeasonEnd + 2 * Season + 5 * Day);
    Restart();
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd + 3 * Season);
    EXPECT_EQ(Level().curLevel, 1);
    EXPECT_EQ(Level().vipState, -1);
    EXPECT_TRUE(Pass().GetLockInfos(0)->isFreeLock);
    EXPECT_EQ(Pass().Tasks().GetAllTasksInfos().size(),
              static_cast<std::size_t>(Pass().Tasks().GetTaskCount()));
    EXPECT_TRUE(Task(WeeklyKill)->isLock);
}

TEST_F(PassMgrTest, TheTasksAreKeptInThePassRecordAcrossARestart)
{
    const std::vector<std::int32_t> ids = TaskIds();
    User().DispatchTaskEvent(GameEnum::TaskType::KillMonster1001, 40);
    const std::int32_t count = Task(WeeklyKill)->curTaskCount;
    ASSERT_EQ(count, 40);
    // A daily task finished and collected: its experience is credited and saved at once.
    const auto daily =
        std::find_if(Pass().Tasks().GetAllTasksInfos().begin(), Pass().Tasks().GetAllTasksInfos().end(),
                     [](const auto& task) { return !task->IsWeekly(); });
    ASSERT_NE(daily, Pass().Tasks().GetAllTasksInfos().end());
    PassLocalTaskInfo& task = **daily;
    // Id and reward are copied now, because the reference to the task must not be used after the
    // restart.
    const std::int32_t id = task.taskId;
    const std::int32_t reward = task.rewardNum;
    // Finishes the task by hand, so the test does not depend on which daily tasks were drawn or on
    // the events they count.
    task.curTaskCount = task.TotalCount;
    task.isFinish = true;
    Pass().Tasks().CollectTaskPos(id);
    EXPECT_EQ(Level().curExp, reward);
    EXPECT_NE(StoredRecord(GameEnum::NetType::PassTaskMgr).find("\"curExp\":" + std::to_string(reward)),
              std::string::npos);
    // Taken after collecting, so the exact order can be compared across the restart; the sorted
    // comparison with the earlier ids shows that no task was swapped.
    const std::vector<std::int32_t> after = TaskIds();
    const std::int32_t nextDay = Pass().Tasks().passTaskInfos.nextDayUnix;

    Restart();
    EXPECT_EQ(TaskIds(), after);
    std::vector<std::int32_t> sortedBefore = ids, sortedAfter = TaskIds();
    std::sort(sortedBefore.begin(), sortedBefore.end());
    std::sort(sortedAfter.begin(), sortedAfter.end());
    EXPECT_EQ(sortedAfter, sortedBefore) << "no new draw after a restart on the same day";
    EXPECT_EQ(Task(WeeklyKill)->curTaskCount, count);
    EXPECT_TRUE(Task(id)->isCollect);
    EXPECT_EQ(Level().curExp, reward);
    EXPECT_EQ(Pass().Tasks().passTaskInfos.nextDayUnix, nextDay);
    EXPECT_EQ(Pass().Record()->lastDayResetDate, 20260101);
    Pass().Tasks().CollectTaskPos(id);
    EXPECT_EQ(Level().curExp, reward) << "collected once";
}

TEST_F(PassMgrTest, TheWeeklyCountdownNamesTheMomentOfTheWeeklyReset)
{
    const std::int32_t week = Pass().Tasks().passTaskInfos.nextWeekUnix;
    EXPECT_EQ(week, 1767484800); // Sunday 2026-01-04 00:00
    User().DispatchTaskEvent(GameEnum::TaskType::KillMonster1001, 40);
    TickAt(week - 1);
    EXPECT_EQ(Pass().WeekRemainSeconds(), 1);
    EXPECT_EQ(Pass().Tasks().WeekTaskRemainResetTime, 1);
    EXPECT_EQ(Task(WeeklyKill)->curTaskCount, 40);
    TickAt(week);
    EXPECT_EQ(Task(WeeklyKill)->curTaskCount, 0) << "renewed when the countdown reaches 0";
    // The countdown starts again at a full week on the very tick of the reset, and does not rest
    // at 0.
    EXPECT_EQ(Pass().WeekRemainSeconds(), 7 * Day);
    EXPECT_EQ(Pass().Tasks().passTaskInfos.nextWeekUnix, week + 7 * Day);
}

// The task boundaries after the next one are pulled back; a season end is kept (the clock is
// behind it), shown as at most one season.
TEST_F(PassMgrTest, StoredTimesAfterTheNextBoundaryArePulledBackAtLoad)
{
    // The three times are changed before AddExp, which saves the pass record at once, so the
    // restart loads these values.
    Pass().nextMonthUnix = static_cast<std::int32_t>(Start + 100 * Day);
    Pass().Tasks().passTaskInfos.nextDayUnix = static_cast<std::int32_t>(Start + 10 * Day);
    Pass().Tasks().passTaskInfos.nextWeekUnix = static_cast<std::int32_t>(Start + 30 * Day);
    Pass().AddExp(ExpTo(3));
    Restart();
    EXPECT_EQ(Pass().nextMonthUnix, Start + 100 * Day);
    EXPECT_EQ(Level().curLevel, 3);
    // The kept end is 100 days off, yet the countdown is limited to 35.
    EXPECT_EQ(Pass().remainPassDay, Season);
    EXPECT_EQ(Pass().Tasks().passTaskInfos.nextDayUnix, Start + Day);
    EXPECT_EQ(Pass().Tasks().passTaskInfos.nextWeekUnix, 1767484800);
}

TEST_F(PassMgrTest, AMalformedResetDateIsRefusedAndEndsNoSeason)
{
    Pass().AddExp(ExpTo(4));
    // The table is outside input: a thirteenth month.
    const_cast<PassesTable*>(Pass().Table)->ResetDate = 20231305;
    m_Errors.clear();
    Restart();
    EXPECT_TRUE(Logged("ResetDate 20231305"));
    EXPECT_FALSE(Pass().serverStartTime);
    EXPECT_EQ(Pass().nextMonthUnix, SeasonEnd) << "the saved end is kept";
    // The clock is a day past the saved end, so without the refusal this tick would reset the
    // level to 1.
    TickAt(SeasonEnd + Day);
    EXPECT_EQ(Level().curLevel, 4) << "no season ends on a date that could not be read";
}

// The boxes split and draw from the game's one random source: the same seed, the same items.
TEST_F(PassMgrTest, OverflowBoxesDrawFromTheGamesSeededRandom)
{
    Level().curLevel = 31;
    // Two boxes, one for each run.
    Level().circleCurLv = 2;
    std::vector<std::vector<std::int32_t>> opened;
    for (int run = 0; run < 2; ++run)
    {
        // The same seed before each box puts both draws at the same point of the random sequence.
        engine::Random::Seed(777);
        ASSERT_TRUE(Pass().AddCircleReward());
        std::vector<std::int32_t> ids;
        // Spreads each line into one id per copy, so the two runs compare item by item and in
        // order.
        for (const RewardInfo& line : Shown.back())
            for (int i = 0; i < static_cast<int>(line.Count); ++i)
                ids.push_back(line.RewardId);
        opened.push_back(ids);
    }
    EXPECT_EQ(opened[0].size(), 3u);
    EXPECT_EQ(opened[0], opened[1]);
}

TEST_F(PassMgrTest, APaidTrackKilledBeforeTheStoreAnsweredIsGrantedByThePassGranterOnDelivery)
{
    const PassesTable& table = *Pass().Table;
    const double gems = GemsHeld();
    // The empty callback leaves nobody waiting for the answer, so the paid track can only come
    // through the later delivery.
    Pass().BuyVip({});
    ASSERT_EQ(Channel().Bought, std::vector<std::string>{table.OrderId});
    // The run ends before the answer; the next start's store delivers the purchase.
    NewChannel();
    Restart();
    EXPECT_FALSE(Pass().IsVipBought());
    Channel().Deliver(table.OrderId, "tx-pass-k");
    EXPECT_EQ(Level().vipState, 1);
    EXPECT_EQ(GemsHeld(), gems + table.OtherRewardNum);
    EXPECT_EQ(Grants(), 0) << "the pass's own granter served it";
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-pass-k"});
}

TEST_F(PassMgrTest, APanelBuysThePaidTrackThroughThePassGateOnceOnly)
{
    // Made before any hook is added, so the panel has no pass gate and must refuse without
    // reaching the store.
    std::unique_ptr<UIBasePanel> bare = UIBasePanel::Make<UIBasePanel>(nullptr, &Context());
    EXPECT_FALSE(bare->PayPass()) << "no gate: nothing bought";
    EXPECT_TRUE(Logged("UIBasePanel.PayPass: no pass gate installed"));
    EXPECT_TRUE(Channel().Bought.empty());
    bare->Dispose();

    const auto hook = std::make_shared<PassPanelHook>();
    UIBasePanel::AddHook(hook);
    std::unique_ptr<UIBasePanel> panel = UIBasePanel::Make<UIBasePanel>(nullptr, &Context());
    // The hook does its work while the panel is being made; the gate it set stays after the hook
    // is removed, and later panels are not affected.
    UIBasePanel::RemoveHook(hook.get());
    ASSERT_EQ(panel->passGate, static_cast<IPanelPassGate*>(&Pass()));
    std::vector<std::string> tips;
    const engine::Connection heard = LumoFrameWork::EventManager::TipEvent.Connect(
        [&tips](const std::string& text) { tips.push_back(text); });
    const PassesTable& table = *Pass().Table;
    const double gems = GemsHeld();
    EXPECT_TRUE(panel->PayPass());
    ASSERT_EQ(Channel().Bought, std::vector<std::string>{table.OrderId});
    Channel().AnswerPurchase(true, "tx-pass-panel");
    EXPECT_EQ(Level().vipState, 1);
    EXPECT_EQ(GemsHeld(), gems + table.OtherRewardNum);
    EXPECT_EQ(tips, std::vector<std::string>{"T11042"});
    // Owned already: the store is not asked to charge again, and no tip claims a purchase.
    EXPECT_TRUE(panel->PayPass());
    EXPECT_EQ(Channel().Bought.size(), 1u);
    EXPECT_EQ(tips.size(), 1u);
    EXPECT_EQ(GemsHeld(), gems + table.OtherRewardNum);
    panel->Dispose();
}

} // namespace
} // namespace liveops_test
