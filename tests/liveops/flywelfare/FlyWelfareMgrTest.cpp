/*
 * Runs the timed chests second by second through the manager and checks when they appear and
 * leave, what a take credits, and which counts survive a restart or a new date. OpenFeatures comes
 * before any chest is looked up, because the list is empty while the feature is locked. From there
 * Tick moves the show and hide cycle, Take ends a showing, and the day event or a Restart brings
 * the date check. The stored record is read back as text, or replaced, to stand for what was on
 * the disk when a run ended.
 */
#include "liveops/IdleFixture.h"

#include "tables/rows/WelfareTable.h"

#include <gtest/gtest.h>

namespace liveops_test
{
namespace
{

class FlyWelfareMgrTest : public IdleFixture
{
protected:
    // Dereferences the lookup, which gives null for an unknown id, so the id must be in the table
    // and the chests unlocked. Tests call it again after Restart instead of keeping a reference
    // from before.
    FlyWelfareInfo& Chest(std::int32_t id) { return *Chests().GetItemInfo(id); }
    // Ticks until the chest shows; the ticks it took.
    int TickUntilShown(FlyWelfareInfo& chest, int most = 2000)
    {
        // Ticks first and looks afterwards, so a chest that shows on the 300th tick gives 300, and
        // one already showing still uses up a tick. When the limit runs out the result is -1,
        // which fails the ASSERT_GT(..., 0) checks.
        for (int i = 1; i <= most; ++i)
        {
            Tick(1);
            if (chest.IsShow) return i;
        }
        return -1;
    }
};

TEST_F(FlyWelfareMgrTest, LockedUntilItsLevelThenOneChestPerRowInTableOrder)
{
    EXPECT_FALSE(Chests().IsUnLock());
    EXPECT_TRUE(Chests().AllFlyWelfareInfos().empty());
    int changes = 0;
    engine::Connection heard = Chests().OnChangeEvent.Connect([&changes] { ++changes; });
    OpenFeatures();
    ASSERT_TRUE(Chests().IsUnLock());
    EXPECT_GT(changes, 0);
    const auto rows = Tables().GetTables<WelfareTable>();
    ASSERT_TRUE(rows);
    ASSERT_EQ(Chests().AllFlyWelfareInfos().size(), rows->size());
    for (std::size_t i = 0; i < rows->size(); ++i)
    {
        // Chests, record lines and table rows share one index: position i must carry the same Id
        // in all three.
        EXPECT_EQ(Chests().AllFlyWelfareInfos()[i]->Table->Id, (*rows)[i]->Id);
        EXPECT_EQ(Chests().Record()->Infos[i].Id, (*rows)[i]->Id);
    }
    EXPECT_EQ(Chests().GetItemInfo(999), nullptr);
}

TEST_F(FlyWelfareMgrTest, AChestShowsAfterItsCdAndHidesAfterItsTime)
{
    OpenFeatures();
    FlyWelfareInfo& chest = Chest(101);
    ASSERT_EQ(chest.Table->CD, 300);
    ASSERT_EQ(chest.Table->LastTime, 30);
    EXPECT_EQ(TickUntilShown(chest), 300);
    int shown = 0;
    // The bound of 100 keeps a chest that stays up from hanging the test; it would end as 100
    // against the expected 30.
    while (chest.IsShow && shown < 100)
    {
        Tick(1);
        ++shown;
    }
    EXPECT_EQ(shown, 30);
    EXPECT_EQ(TickUntilShown(chest), 300); // and starts over
}

TEST_F(FlyWelfareMgrTest, TheCountIsSetWhenTheChestShowsAndATakeCreditsAndSavesAtOnce)
{
    OpenFeatures();
    m_Map.drops = 15.0;
    FlyWelfareInfo& scaled = Chest(101); // CalculateType 1
    FlyWelfareInfo& fixed = Chest(102);  // CalculateType 0, RewardNum 30
    ASSERT_EQ(scaled.Table->CalculateType, 1);
    ASSERT_NE(fixed.Table->CalculateType, 1);
    const double factor = scaled.Table->RewardNum;
    ASSERT_GT(factor, 0.0);
    Tick(1); // the chests read the wave
    ASSERT_GT(TickUntilShown(scaled), 0);
    // With 15 drops this is 7200 times RewardNum.
    EXPECT_DOUBLE_EQ(scaled.rewardInfo.Count, 15.0 * factor * 480.0);
    m_Map.drops = 99.0; // a wave change while it shows
    Tick(1);
    // A count that followed the wave would now be 99 * 480 = 47520 times RewardNum, so equality
    // with the old figure shows it was fixed at the showing.
    EXPECT_DOUBLE_EQ(scaled.rewardInfo.Count, 15.0 * factor * 480.0);
    const double coins = User().Coin(); // chest 101 pays coins
    EXPECT_TRUE(Chests().Take(&scaled));
    EXPECT_DOUBLE_EQ(User().Coin(), coins + 15.0 * factor * 480.0);
    EXPECT_FALSE(scaled.IsShow);
    EXPECT_EQ(scaled.TodayTakeCount(), 1);
    // Read straight after Take with no SaveAll between, so the line can only be there if the take
    // itself wrote the record.
    const std::string stored = StoredRecord(GameEnum::NetType::FlyWelfareMgr);
    EXPECT_NE(stored.find("{\"Id\":101,\"TodayTakeCount\":1}"), std::string::npos) << stored;
    // The fixed chest pays its RewardNum whatever the wave drops.
    ASSERT_GT(TickUntilShown(fixed), 0);
    EXPECT_DOUBLE_EQ(fixed.rewardInfo.Count, fixed.Table->RewardNum);
    const double gained = User().Coin();
    Restart();
    EXPECT_EQ(User().Coin(), gained);
    EXPECT_EQ(Chest(101).TodayTakeCount(), 1);
    EXPECT_FALSE(Chest(101).IsShow); // a restart starts hidden
}

TEST_F(FlyWelfareMgrTest, AHiddenChestIsNotTaken)
{
    OpenFeatures();
    FlyWelfareInfo& chest = Chest(102);
    const double gems = User().Gems();
    // By pointer, by id and with null: all three must return false and leave both gems and count
    // alone.
    EXPECT_FALSE(Chests().Take(&chest));
    EXPECT_FALSE(Chests().Take(102));
    EXPECT_FALSE(Chests().Take(nullptr));
    EXPECT_EQ(User().Gems(), gems);
    EXPECT_EQ(chest.TodayTakeCount(), 0);
}

TEST_F(FlyWelfareMgrTest, TheDayLimitStopsTheChestUntilTheNextDateOnce)
{
    OpenFeatures();
    FlyWelfareInfo& chest = Chest(102);
    ASSERT_EQ(chest.Table->DayLimit, 3);
    for (int take = 0; take < 3; ++take)
    {
        ASSERT_GT(TickUntilShown(chest), 0) << take;
        EXPECT_TRUE(Chests().Take(102));
    }
    EXPECT_EQ(chest.TodayRemainTakeCount(), 0);
    // Two full waiting times without a showing; a chest still under its limit would have appeared
    // within the first.
    EXPECT_EQ(TickUntilShown(chest, 2 * chest.Table->CD), -1); // stopped
    // Back an hour, and a day: no reset.
    SetClockBack(Hour);
    // The broadcast alone clears nothing. The count falls only when the date is later than that of
    // the last reset.
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(chest.TodayTakeCount(), 3);
    // The shifts add up: an hour and then a day back, which the later shift by -(Hour + Day)
    // undoes.
    SetClockBack(Day);
    Restart();
    EXPECT_EQ(Chest(102).TodayTakeCount(), 3);
    EXPECT_EQ(TickUntilShown(Chest(102), 2 * Chest(102).Table->CD), -1);
    // Set right again and restarted: the same date, still no reset.
    SetClockBack(-(Hour + Day));
    Restart();
    EXPECT_EQ(Chest(102).TodayTakeCount(), 3);
    // Thirty days ahead, running: one reset, and it flies again.
    Advance(30 * Day + 2 * Day);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Chest(102).TodayTakeCount(), 0);
    EXPECT_GT(TickUntilShown(Chest(102)), 0);
    EXPECT_TRUE(Chests().Take(102));
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent(); // the same date
    EXPECT_EQ(Chest(102).TodayTakeCount(), 1);
}

TEST_F(FlyWelfareMgrTest, ALoginOnANewDayResetsAndAChestShownAtMidnightStays)
{
    OpenFeatures();
    FlyWelfareInfo& chest = Chest(102);
    ASSERT_GT(TickUntilShown(chest), 0);
    EXPECT_TRUE(Chests().Take(102));
    // Leaves the chest showing, with one take counted, so that the day change meets both: it
    // clears the count and keeps the chest up.
    ASSERT_GT(TickUntilShown(chest), 0);
    NextDay();
    EXPECT_TRUE(chest.IsShow);
    EXPECT_EQ(chest.TodayTakeCount(), 0);
    EXPECT_TRUE(Chests().Take(102));
    Advance(Day);
    // The test sends no day event here, so the reset has to come from the start itself.
    Restart();
    EXPECT_EQ(Chest(102).TodayTakeCount(), 0);
}

TEST_F(FlyWelfareMgrTest, AKillBetweenTwoRecordsSavesNeitherLosesNorRepeatsADailyReset)
{
    OpenFeatures();
    ASSERT_GE(Wheel().Turn(), 0);
    for (int take = 0; take < Chest(102).Table->DayLimit; ++take)
    {
        ASSERT_GT(TickUntilShown(Chest(102)), 0);
        ASSERT_TRUE(Chests().Take(102));
    }
    SaveAll();
    // Holds the used-up count and yesterday's date. Put back after NextDay, it leaves the chests'
    // record a day behind the wheel's, which comes out right only if each record is judged by its
    // own date.
    const std::string yesterdaysChests = StoredRecord(GameEnum::NetType::FlyWelfareMgr);
    NextDay();
    ASSERT_EQ(Chest(102).TodayTakeCount(), 0);
    ASSERT_GE(Wheel().Turn(), 0); // today's first spin, saved with the wheel's new date
    // Killed before the chests' record of the new day reached the disk.
    StoreRecord(GameEnum::NetType::FlyWelfareMgr, yesterdaysChests);
    Restart();
    EXPECT_EQ(Chest(102).TodayTakeCount(), 0); // the chests' reset is not lost
    EXPECT_EQ(Wheel().TodayTurnCount(), 1);    // and the wheel's is not repeated
}

TEST_F(FlyWelfareMgrTest, LinesOfChestsThatLeftTheTableAreDropped)
{
    SaveAll();
    // Replaces the text just saved. LastResetDate must not be earlier than the current date of the
    // fixture, or a reset would clear the count of 1 checked below.
    StoreRecord(
        GameEnum::NetType::FlyWelfareMgr,
        R"({"UnLock":true,"Infos":[{"Id":777,"TodayTakeCount":2},{"Id":102,"TodayTakeCount":1}],"LastResetDate":20260101})");
    Restart();
    OpenFeatures();
    ASSERT_NE(Chests().GetItemInfo(102), nullptr);
    EXPECT_EQ(Chest(102).TodayTakeCount(), 1);
    for (const NetFlyWelfareInfo& line : Chests().Record()->Infos)
        EXPECT_NE(line.Id, 777);
    // The stored text had one usable line, so equal sizes also show that chests without a line
    // were given one.
    EXPECT_EQ(Chests().Record()->Infos.size(), Chests().AllFlyWelfareInfos().size());
}

TEST_F(FlyWelfareMgrTest, DisposeReleasesEveryChestsTickAndTheDayHandler)
{
    OpenFeatures();
    const std::size_t ticking = GameTimer().OneSecondTickIgnorePauseListener.Count();
    const std::size_t chests = Chests().AllFlyWelfareInfos().size();
    Chests().Dispose();
    // Other listeners may hang on the same timer, so the drop by one per chest is checked, not an
    // empty list.
    EXPECT_EQ(GameTimer().OneSecondTickIgnorePauseListener.Count(), ticking - chests);
    // Longer than the 300 second wait of chest 101, so a chest still listening would reach its
    // showing after the dispose.
    Tick(400);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_TRUE(Chests().AllFlyWelfareInfos().empty());
}

} // namespace
} // namespace liveops_test
