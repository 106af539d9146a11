/*
 * Drives the blessing manager through opening, ads, buff time, daily limits, saving and disposal,
 * with a settable clock and Shanghai as time zone. The list of blessings stays empty until
 * OpenBlessings has passed the unlocking map. After that one watched ad runs two paths: the global
 * ad event raises the total, which picks the tier and its slot, and TakeByAd starts or restarts
 * one blessing's buff and counts against its daily limit. Tests move time with SetClock and then
 * raise the one-second tick, call Refresh or restart to make a buff notice it.
 */
#include "UnLockFixture.h"

#include "ServiceChecks.h"

#include "core/events/EventManager.h"
#include "player/BlessingInfo.h"
#include "player/BlessingMgr.h"
#include "player/DayReset.h"
#include "player/records/NetNormalAttribution.h"
#include "player/records/NetBlessingInfo.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "tables/FixedRows.h"
#include "tables/rows/AdsLvUpTable.h"
#include "tables/rows/BlessingTable.h"

#include <string>
#include <vector>

namespace player_test
{
namespace
{

using AttType = GameEnum::AttType;
using Slot = GameEnum::OtherSystemFactor;

// 2026-01-01 08:00 in Shanghai (UTC+8, no DST); that local day ends at 16:00 UTC.
constexpr std::int64_t Start = 1767225600;
constexpr std::int64_t Hour = 3600;
constexpr std::int64_t Day = 24 * Hour;
constexpr std::int64_t LocalMidnight = Start + 16 * Hour;
constexpr std::int32_t AtkBlessing = 1002;

class BlessingMgrTest : public UnLockFixture
{
protected:
    const char* TimeZone() const override { return "Asia/Shanghai"; }

    BlessingMgr& Blessings() { return *Extra<BlessingMgr>(); }
    BlessingInfo& Info(std::int32_t id) { return *Blessings().GetInfo(id); }
    void OpenBlessings()
    {
        StartGame();
        PassMap(107);
        ASSERT_TRUE(Blessings().IsUnLock());
    }
    // As the blessing screen does: the global ad event, then the blessing.
    void WatchAd() { LumoFrameWork::EventManager::PlayAdSuccessEvent.BroadCastEvent(); }
    void WatchAdFor(std::int32_t id)
    {
        WatchAd();
        Blessings().TakeByAd(id);
    }
    void SetClock(std::int64_t utc) { App().Clock().SetUtcSeconds(utc); }
    // The slot as written, without the attribute's combination.
    double SlotOf(AttType att, Slot slot)
    {
        const NetNormalAttribution* record = User().GetNetNormalAttribution(static_cast<std::int32_t>(att));
        const auto index = static_cast<std::size_t>(slot);
        return record != nullptr && index < record->Factors.size() ? record->Factors[index] : 0.0;
    }
};

TEST_F(BlessingMgrTest, LockedUntilItsUnlockOpensAndAdsBeforeAreNotCounted)
{
    EXPECT_FALSE(Blessings().IsUnLock());
    EXPECT_TRUE(Blessings().BlessingInfos().empty());
    WatchAd();
    EXPECT_EQ(Blessings().CurTotalAdCount(), 0);
    int changes = 0;
    Blessings().OnChangeEvent.Add([&changes] { ++changes; });
    OpenBlessings();
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(Blessings().BlessingInfos().size(), FixedRows::Blessings.size());
    for (std::size_t i = 0; i < FixedRows::Blessings.size(); ++i)
    {
        EXPECT_EQ(Blessings().BlessingInfos()[i]->Id(), FixedRows::Blessings[i]);
        EXPECT_EQ(Blessings().BlessingInfos()[i]->Lv(), 1);
        EXPECT_FALSE(Blessings().BlessingInfos()[i]->Effctting);
    }
    ASSERT_NE(Blessings().CurAdsLvUpTable(), nullptr);
    EXPECT_EQ(Blessings().CurAdsLvUpTable()->Id, BlessingMgr::adLvStartId);
    // The table value is a float, and 0.01f widened to double is not the literal 0.01, so the
    // expectation is widened the same way.
    EXPECT_DOUBLE_EQ(SlotOf(AttType::Atk, Slot::BlessingTotalAD), static_cast<double>(0.01f));
    WatchAd();
    EXPECT_EQ(Blessings().CurTotalAdCount(), 1);
    // Opening again (the unlock event raised once more) starts nothing twice.
    PassMap(107);
    WatchAd();
    EXPECT_EQ(Blessings().CurTotalAdCount(), 2);
    EXPECT_EQ(Blessings().BlessingInfos().size(), FixedRows::Blessings.size());
}

TEST_F(BlessingMgrTest, AManagerWaitingForTheUnlocksIsCalledOnceTheyAreReady)
{
    OpenBlessings();
    // The open unlock is saved first so that the new managers below can read it from storage.
    Unlocks().SaveNetData();

    auto unlocks = std::make_unique<UnLockMgr>();
    BlessingMgr blessings;
    Injection::Injector injector(Context());
    injector.Inject(unlocks.get());
    injector.Inject(&blessings);
    // Set after the injection, so that the manager waits for this local UnLockMgr, which has not
    // loaded yet, and not for one that is ready.
    blessings.unLockMgr = unlocks.get();
    std::vector<std::string> order;
    bool unlocksReadyFirst = false;
    blessings.InitNetData(
        [&]
        {
            order.push_back("blessings");
            unlocksReadyFirst = unlocks->Inited();
        });
    EXPECT_FALSE(blessings.Inited());
    EXPECT_TRUE(order.empty());
    unlocks->InitNetData([&] { order.push_back("unlocks"); });
    EXPECT_TRUE(blessings.Inited());
    EXPECT_TRUE(unlocksReadyFirst);
    // The waiting manager is called when the unlocks are ready but before their own callback runs,
    // hence blessings first in the order although Inited already answers true.
    EXPECT_EQ(order, (std::vector<std::string>{"blessings", "unlocks"}));
    EXPECT_TRUE(blessings.IsUnLock()) << "read from the unlock record once it had loaded";
    blessings.Dispose();
    unlocks->Dispose();
}

struct LevelCase
{
    std::int32_t lvUpCost;
    std::int32_t maxLv;
    std::int32_t totalAds;
    std::int32_t lv;
    std::int32_t haveCount;
    bool logged;
};

TEST(BlessingInfoLevels, LevelAndProgressFollowTheTotalAds)
{
    // 7 ads at 3 each give two level-ups and 1 left over: level 3, count 1. With a maximum of 2
    // the level stops but the count stays the remainder, 1, not 4. 30 ads would mean level 11 and
    // stop at 5 with count 0. A cost of 0 or below gives no levels, so all 7 ads stay in the
    // count; only the negative cost is logged.
    const LevelCase cases[] = {
        {3, 5, 7, 3, 1, false},  {3, 2, 7, 2, 1, false}, {3, 5, 0, 1, 0, false},
        {3, 5, 30, 5, 0, false}, {0, 5, 7, 1, 7, false}, {-1, 5, 7, 1, 7, true},
    };
    testing_support::VirtualClock clock(Start);
    for (const LevelCase& c : cases)
    {
        BlessingTable row;
        row.Id = 1002;
        row.InitialLv = 1;
        row.LvUpCost = c.lvUpCost;
        row.MaxLvLimit = c.maxLv;
        row.InitialValuePercent = 0.2f;
        row.LvUpIncrementPercent = 0.05f;
        row.LastTime = 1800;
        NetBlessingInfo entry{.Id = 1002, .TotalAds = c.totalAds};
        testing_support::LogCapture log;
        BlessingInfo info(&entry, &row, nullptr, nullptr);
        const std::string name = "cost " + std::to_string(c.lvUpCost) + " max " + std::to_string(c.maxLv) +
                                 " ads " + std::to_string(c.totalAds);
        EXPECT_EQ(info.Lv(), c.lv) << name;
        EXPECT_EQ(info.CurLvHaveCount, c.haveCount) << name;
        // The sum is done in float and then widened: level 3 gives 0.2 + 2 × 0.05 = 0.3. Done in
        // double, the last digits would differ.
        EXPECT_DOUBLE_EQ(info.Factor, static_cast<double>(0.2f + 0.05f * static_cast<float>(c.lv - 1)))
            << name;
        EXPECT_EQ(log.HasError("LvUpCost"), c.logged) << name;
    }
}

TEST_F(BlessingMgrTest, ABuffRunsItsDurationAndTheTickEndsIt)
{
    OpenBlessings();
    const std::int64_t t = App().Clock().UtcSeconds();
    WatchAdFor(AtkBlessing);
    BlessingInfo& info = Info(AtkBlessing);
    EXPECT_TRUE(info.Effctting);
    EXPECT_EQ(info.EffctRemainTime, 1800);
    EXPECT_DOUBLE_EQ(SlotOf(AttType::Atk, Slot::Blessing), info.Factor);
    EXPECT_DOUBLE_EQ(info.Factor, static_cast<double>(0.2f));

    int changes = 0;
    info.OnChangeEvent.Add([&changes] { ++changes; });
    SetClock(t + 1799);
    engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    EXPECT_EQ(changes, 1) << "the tick is on the list once";
    EXPECT_EQ(info.EffctRemainTime, 1);
    // At the same second, 1800 after the start, Refresh keeps the buff with 0 left and the tick
    // that follows ends it and sets the slot to 0.
    SetClock(t + 1800);
    info.Refresh();
    EXPECT_TRUE(info.Effctting) << "the last second still counts";
    EXPECT_EQ(info.EffctRemainTime, 0);
    engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    EXPECT_FALSE(info.Effctting);
    EXPECT_DOUBLE_EQ(SlotOf(AttType::Atk, Slot::Blessing), 0.0);
    changes = 0;
    engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    EXPECT_EQ(changes, 0) << "an ended buff leaves the tick";
}

TEST_F(BlessingMgrTest, ASecondAdRestartsTheFullDuration)
{
    OpenBlessings();
    const std::int64_t t = App().Clock().UtcSeconds();
    WatchAdFor(AtkBlessing);
    SetClock(t + 600);
    WatchAdFor(AtkBlessing);
    // The start moves to t + 600, so durations do not add up: 1800 remain, not 3000. At t + 1801
    // the first buff would be over, but only 1201 seconds count and 599 remain.
    EXPECT_EQ(Info(AtkBlessing).Entry()->StartDurationTime, t + 600);
    EXPECT_EQ(Info(AtkBlessing).EffctRemainTime, 1800);
    SetClock(t + 1801);
    engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    EXPECT_TRUE(Info(AtkBlessing).Effctting);
    EXPECT_EQ(Info(AtkBlessing).EffctRemainTime, 599);
}

// The clock set back an hour while a buff runs and set right a minute later: the buff has run
// that minute, running and across restarts; an ad while the clock is behind keeps the start.
TEST_F(BlessingMgrTest, AClockSetBackKeepsTheStartAndRestoredCountsOnlyTheRealTime)
{
    OpenBlessings();
    const std::int64_t t = App().Clock().UtcSeconds();
    WatchAdFor(AtkBlessing);
    // Time since the start is now −3600 seconds; it counts as none, so 1800 remain instead of
    // 5400. The second ad must not move the start back to t − 3600: once the clock is right again
    // at t + 60, 3660 seconds would seem to have passed and the buff would end at once.
    SetClock(t - Hour);
    engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    EXPECT_EQ(Info(AtkBlessing).Entry()->StartDurationTime, t);
    EXPECT_TRUE(Info(AtkBlessing).Effctting);
    EXPECT_EQ(Info(AtkBlessing).EffctRemainTime, 1800) << "never more than the whole duration";
    WatchAdFor(AtkBlessing);
    EXPECT_EQ(Info(AtkBlessing).Entry()->StartDurationTime, t);
    SetClock(t + 60);
    engine::SignalTestPeer::Raise(GameTimer().OneSecondTickIgnorePauseListener);
    EXPECT_TRUE(Info(AtkBlessing).Effctting);
    EXPECT_EQ(Info(AtkBlessing).EffctRemainTime, 1740);

    // The same between runs: saved, read with the clock an hour back, then set right.
    SetClock(t - Hour);
    Restart(); // loading runs frames, so the clock moves on a little
    EXPECT_EQ(Info(AtkBlessing).Entry()->StartDurationTime, t);
    EXPECT_TRUE(Info(AtkBlessing).Effctting);
    EXPECT_EQ(Info(AtkBlessing).EffctRemainTime, 1800);
    SetClock(t + 120);
    Restart();
    EXPECT_TRUE(Info(AtkBlessing).Effctting);
    // 120 seconds have passed, which leaves 1680 at most; the lower bound allows for the few
    // seconds that loading moves the clock.
    EXPECT_LE(Info(AtkBlessing).EffctRemainTime, 1680);
    EXPECT_GE(Info(AtkBlessing).EffctRemainTime, 1675);
}

TEST_F(BlessingMgrTest, ARunningBuffResumesAfterARestartAndAnExpiredOneIsCleared)
{
    OpenBlessings();
    const std::int64_t t = App().Clock().UtcSeconds();
    WatchAdFor(AtkBlessing);
    SetClock(t + 1000);
    Restart();
    EXPECT_TRUE(Info(AtkBlessing).Effctting);
    EXPECT_NEAR(Info(AtkBlessing).EffctRemainTime, 800, 5);
    EXPECT_DOUBLE_EQ(SlotOf(AttType::Atk, Slot::Blessing), static_cast<double>(0.2f));
    // 5000 seconds exceed the 1800 of the buff, so loading clears the slot as well as the flag;
    // otherwise the saved 0.2 would go on raising the attack. The ads watched remain counted.
    SetClock(t + 5000);
    Restart();
    EXPECT_FALSE(Info(AtkBlessing).Effctting);
    EXPECT_DOUBLE_EQ(SlotOf(AttType::Atk, Slot::Blessing), 0.0);
    EXPECT_EQ(Info(AtkBlessing).Entry()->TotalAds, 1);
}

TEST_F(BlessingMgrTest, TheTierFollowsTheTotalAdsAndStaysOnTheLastOne)
{
    OpenBlessings();
    // Thresholds are totals since the first ad, while the count starts again in each tier: 14 ads
    // are in tier 102, which begins at 5, and show 14 − 5 = 9. Reaching a threshold exactly enters
    // the next tier with 0.
    const auto& tiers = Blessings().adsLvUpTables();
    ASSERT_GE(tiers.size(), 3u);
    ASSERT_EQ(tiers[0]->TotalAdsNum, 5);
    ASSERT_EQ(tiers[1]->TotalAdsNum, 15);
    const AdsLvUpTable& last = *tiers.back();
    const AdsLvUpTable& beforeLast = *tiers[tiers.size() - 2];
    struct TierCase
    {
        std::int32_t ads;
        std::int32_t tier;
        std::int32_t count;
    };
    const TierCase cases[] = {
        {0, 101, 0},
        {4, 101, 4},
        {5, 102, 0},
        {14, 102, 9},
        {15, 103, 0},
        {last.TotalAdsNum - 1, last.Id, last.TotalAdsNum - 1 - beforeLast.TotalAdsNum},
        // The top: the last tier holds with a full count instead of falling back to the first.
        {last.TotalAdsNum, last.Id, last.TotalAdsNum - beforeLast.TotalAdsNum},
        {last.TotalAdsNum + 10, last.Id, last.TotalAdsNum - beforeLast.TotalAdsNum},
    };
    int tierChanges = 0;
    Blessings().OnTotalAdChangeEvent.Add([&tierChanges] { ++tierChanges; });
    for (const TierCase& c : cases)
    {
        EXPECT_EQ(Blessings().Recalculate(c.ads), c.tier) << c.ads;
        EXPECT_EQ(Blessings().GetCurrentAdsCount(c.ads), c.count) << c.ads;
        // Watched ads are not taken back between cases, so the cases must be in rising order; the
        // loop adds just those that are missing.
        while (Blessings().CurTotalAdCount() < c.ads)
            WatchAd();
        EXPECT_EQ(Blessings().CurAdsLvUpTable()->Id, c.tier) << c.ads << " ads watched";
        EXPECT_EQ(Blessings().CurAdsCount, c.count) << c.ads << " ads watched";
        EXPECT_DOUBLE_EQ(SlotOf(static_cast<AttType>(Blessings().CurAdsLvUpTable()->AttributionType2),
                                Slot::BlessingTotalAD),
                         static_cast<double>(Blessings().CurAdsLvUpTable()->Value2Percent))
            << c.ads;
    }
    // The event comes with each watched ad, also when the tier stays the same and beyond the last
    // threshold.
    EXPECT_EQ(tierChanges, Blessings().CurTotalAdCount()) << "one change per ad";
    EXPECT_EQ(Blessings().netBlessingData->VipId, last.Id);
}

TEST_F(BlessingMgrTest, TheTierReadsBackAfterARestart)
{
    OpenBlessings();
    // 14 is one short of the threshold 15, so the next ad after the restart shows that the count
    // goes on from the saved total and not from 0.
    for (int i = 0; i < 14; ++i)
        WatchAd();
    Restart();
    EXPECT_EQ(Blessings().CurTotalAdCount(), 14);
    EXPECT_EQ(Blessings().CurAdsLvUpTable()->Id, 102);
    EXPECT_EQ(Blessings().CurAdsCount, 9);
    WatchAd();
    EXPECT_EQ(Blessings().CurAdsLvUpTable()->Id, 103);
    EXPECT_EQ(Blessings().CurAdsCount, 0);
}

TEST_F(BlessingMgrTest, TheDailyLimitStopsAdsUntilTheNextLocalDate)
{
    // Ten minutes before midnight the ads still belong to 1 January. Five seconds past it is a new
    // date in Shanghai but still 1 January in UTC, so a day boundary taken from UTC would not
    // reset the count.
    SetClock(LocalMidnight - 10 * 60);
    OpenBlessings();
    const std::int32_t limit = Info(AtkBlessing).Table->DayAdsLimit;
    ASSERT_GT(limit, 0);
    for (std::int32_t i = 0; i < limit + 1; ++i)
        WatchAdFor(AtkBlessing);
    EXPECT_EQ(Info(AtkBlessing).CuDayUsedAdCount(), limit);
    EXPECT_EQ(Info(AtkBlessing).Entry()->TotalAds, limit) << "the ad past the limit takes nothing";
    EXPECT_FALSE(Info(AtkBlessing).CanAd());

    // Across local midnight while playing: the timer's day change resets it.
    SetClock(LocalMidnight + 5);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    EXPECT_EQ(Info(AtkBlessing).CuDayUsedAdCount(), 0);
    EXPECT_TRUE(Info(AtkBlessing).CanAd());
    EXPECT_EQ(Info(AtkBlessing).Entry()->TotalAds, limit);
    LumoFrameWork::EventManager::OnLinePassDayEvent.BroadCastEvent();
    WatchAdFor(AtkBlessing);
    EXPECT_EQ(Info(AtkBlessing).CuDayUsedAdCount(), 1);
}

TEST_F(BlessingMgrTest, TheDailyCountResetsOncePerNewDateWhateverTheClockDoes)
{
    SetClock(LocalMidnight + Hour); // 01:00 on 2 January
    OpenBlessings();
    WatchAdFor(AtkBlessing);
    struct Move
    {
        const char* name;
        std::int64_t to;
        std::int32_t countAfterAd;
    };
    // Resets happen only for a date later than the last reset: going back to 1 January keeps
    // counting, 2 and 3, and returning to 2 January gives 4, so turning the clock back and forth
    // wins no extra ads. A jump of one or thirty days resets once, and the ad itself makes 1.
    const Move moves[] = {
        {"-1 h, into the day before", LocalMidnight - 1, 2},
        {"-1 d", LocalMidnight + Hour - Day, 3},
        {"back to the same date", LocalMidnight + 2 * Hour, 4},
        {"+1 d", LocalMidnight + Hour + Day, 1},
        {"+30 d", LocalMidnight + Hour + 31 * Day, 1},
        {"later the same day", LocalMidnight + 5 * Hour + 31 * Day, 2},
    };
    for (const Move& move : moves)
    {
        SetClock(move.to);
        // The ad itself checks the date, so a clock that jumped without a day-change event counts.
        WatchAdFor(AtkBlessing);
        EXPECT_EQ(Info(AtkBlessing).CuDayUsedAdCount(), move.countAfterAd) << move.name;
    }
}

TEST_F(BlessingMgrTest, TheDailyCountIsCheckedAtLoad)
{
    OpenBlessings();
    for (int i = 0; i < 3; ++i)
        WatchAdFor(AtkBlessing);
    Restart();
    EXPECT_EQ(Info(AtkBlessing).CuDayUsedAdCount(), 3);
    // No day event is raised here: loading itself notices the new date, clears the daily count,
    // moves LastResetDate to today and keeps TotalAds.
    SetClock(Start + Day);
    Restart();
    EXPECT_EQ(Info(AtkBlessing).CuDayUsedAdCount(), 0);
    EXPECT_EQ(Info(AtkBlessing).Entry()->TotalAds, 3);
    EXPECT_EQ(Blessings().netBlessingData->LastResetDate, DayReset::Today());
}

TEST_F(BlessingMgrTest, ASavedEntryWithoutARowIsKeptUnchanged)
{
    OpenBlessings();
    SaveAll();
    std::string text = StoredRecord(GameEnum::NetType::BlessingMgr);
    // Field order and spacing match what is written to storage, because the last check looks for
    // this exact text after saving. The comma at the end separates it from the entry it is put in
    // front of, right after the opening bracket.
    const std::string entry =
        "{\"Id\":9999,\"Lv\":4,\"StartDurationTime\":5,\"CuDayUsedAdCount\":0,\"TotalAds\":9},";
    const std::size_t at = text.find("[{");
    ASSERT_NE(at, std::string::npos) << text;
    text.insert(at + 1, entry);
    StoreRecord(GameEnum::NetType::BlessingMgr, text);
    testing_support::LogCapture log;
    Restart();
    EXPECT_TRUE(log.HasError("9999"));
    BlessingInfo* orphan = Blessings().GetInfo(9999);
    ASSERT_NE(orphan, nullptr);
    EXPECT_EQ(orphan->Table, nullptr);
    EXPECT_FALSE(orphan->CanAd());
    // Without a row there is no limit or cost to apply, so the ad takes nothing and the entry is
    // saved as it came.
    Blessings().TakeByAd(9999);
    EXPECT_EQ(orphan->Entry()->TotalAds, 9);
    EXPECT_EQ(orphan->Entry()->Lv, 4);
    SaveAll();
    EXPECT_NE(StoredRecord(GameEnum::NetType::BlessingMgr).find(entry), std::string::npos);
}

// Once open, the manager listens to the ad and day-change events; after Dispose neither has its
// handler and an ad counts nothing.
TEST_F(BlessingMgrTest, DisposeLeavesNoHandlerConnected)
{
    OpenBlessings();
    // Counts are taken before Dispose; Moved(-1) then expects each event to have exactly one
    // handler fewer.
    const HandlerCounts handlers({
        {"ad watched", [] { return LumoFrameWork::EventManager::PlayAdSuccessEvent.HandlerCount(); }},
        {"day passed", [] { return LumoFrameWork::EventManager::OnLinePassDayEvent.HandlerCount(); }},
    });
    Blessings().Dispose();
    EXPECT_TRUE(handlers.Moved(-1));
    WatchAd();
    EXPECT_EQ(Blessings().CurTotalAdCount(), 0);
}

// Without its unlock manager and timer the manager says so once, naming both, loads nothing and
// hands the loading sequence on.
TEST_F(BlessingMgrTest, MissingRequiredServicesAreLoggedOnceAndNothingLoads)
{
    BlessingMgr blessings;
    const LoadWithout load = LoadFrom({&m_SaveMgr, &m_Tables, m_User.get()}, blessings, "BlessingMgr");
    EXPECT_TRUE(load.calledBack);
    // The second list holds names that must not appear: UserMgr is provided, so naming it would be
    // wrong.
    EXPECT_TRUE(load.NamesOnce({"UnLockMgr", "Timer"}, {"UserMgr"}));
    EXPECT_FALSE(blessings.netBlessingData.has_value());
    blessings.Dispose();
}

} // namespace
} // namespace player_test
