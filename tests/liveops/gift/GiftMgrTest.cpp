/*
 * Takes the gift manager through purchases, daily and weekly resets, the monthly card and
 * restarts, on a fake store and a clock the tests set. A paid pack goes from PayGift to the store,
 * and the store's answer or a later delivery comes back through the payment gate to be granted,
 * counted and saved. Free packs skip the store. Times are written as offsets from FridayMidnight,
 * so that + Day is Saturday, where the daily and the weekly boundary meet. At only moves the
 * clock, while TickAt and PassDayAt also let the running game notice it.
 */
#include "GiftFixture.h"

#include "core/injection/Injector.h"
#include "tables/TableManager.h"
#include "liveops/gift/GiftPanelHook.h"
#include "ui/panels/UIBasePanel.h"
#include "tables/rows/GiftTable.h"
#include "tables/rows/PlacementTable.h"

#include <gtest/gtest.h>

namespace
{

using liveops_test::GiftFixture;

constexpr std::int32_t DailyDeal = 103;     // daily, limit 2, 120 gems
constexpr std::int32_t DailyValue = 104;    // daily, limit 1, 300 gems
constexpr std::int32_t WeeklyDeal = 109;    // weekly, limit 1, 800 gems
constexpr std::int32_t FirstPurchase = 102; // price -1: free once the player has paid
constexpr std::int32_t Monthly = GiftMgr::mothlyId;
constexpr std::int32_t Free = GiftMgr::FreeGiftId;

class GiftMgrTest : public GiftFixture
{
protected:
    const GiftTable& Row(std::int32_t id) { return *Pack(id).Table; }
    double GemsOf(std::int32_t id)
    {
        // Adds up the gem lines alone, since a pack may hold other rewards too; the tests compare
        // it with the change in the gem balance.
        double gems = 0.0;
        for (const RewardInfo& line : Pack(id).RewardInfos)
            if (line.RewardId == Gems) gems += line.Count;
        return gems;
    }
};

TEST(GiftItemInfoTest, ResetTimeChoosesTheResetClass)
{
    using Type = GameEnum::GiftDurationType;
    // Each bound is tried from both sides: 24 hours is a day, 168 is 7 days and 720 is 30 days.
    // Values under 24, zero and negatives included, fall into no reset class.
    const struct
    {
        std::int32_t hours;
        Type type;
    } cases[] = {{23, Type::None},       {24, Type::Daily},    {167, Type::Daily}, {168, Type::Weekendly},
                 {719, Type::Weekendly}, {720, Type::Monthly}, {-1, Type::None},   {0, Type::None}};
    for (const auto& c : cases)
        EXPECT_EQ(GiftItemInfo::DurationTypeOf(c.hours), c.type) << c.hours;
}

TEST_F(GiftMgrTest, LockedPacksExistWithoutClocksAndTheUnlockStartsThem)
{
    EXPECT_FALSE(Gifts().IsUnLock());
    ASSERT_NE(Gifts().GetGiftItemInfo(DailyDeal), nullptr);
    // Zero means that no reset clock has been started; the unlock puts in the first boundary.
    EXPECT_EQ(Record().NextDailyResetTimeUnix, 0);
    ASSERT_NE(Gifts().GetGiftItemInfosByPageType(GameEnum::GiftPageType::DailyOrWeekGift), nullptr);
    EXPECT_EQ(Gifts().GetGiftItemInfosByPageType(GameEnum::GiftPageType::DailyOrWeekGift)->front()->Id(),
              Free);
    int changes = 0;
    engine::Connection changed = Gifts().OnChangeEvent.Connect([&changes] { ++changes; });
    Unlock();
    EXPECT_TRUE(Gifts().IsUnLock());
    EXPECT_GE(changes, 1);
    // The run starts on Friday at 10:00, so the next local midnight is 1767312000 + 86400 =
    // 1767398400, Saturday 00:00.
    EXPECT_EQ(Record().NextDailyResetTimeUnix, FridayMidnight + Day);
    EXPECT_EQ(Record().NextWeekResetTimeUnix, FridayMidnight + Day) << "Saturday begins the week";
    EXPECT_EQ(Record().LastDailyResetDate, 20260102);
    EXPECT_EQ(Record().LastWeekResetDate, 20251227) << "the Saturday that began this week";
    for (const NetGiftItemInfo& line : Record().GiftInfos)
        EXPECT_EQ(line.HadBuyCount, 0);
    EXPECT_EQ(Dot(GiftMgr::FreeRedPoint), 1);
}

TEST_F(GiftMgrTest, APackIsCreditedAtOnceAndRefusedPastItsLimitBeforeTheStoreIsAsked)
{
    Unlock();
    const double gems = GemsHeld();
    ASSERT_TRUE(Buy(DailyDeal, "tx-1"));
    // Credited and saved before any reward screen closes.
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(DailyDeal));
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    // No SaveAll ran before this, so the purchase wrote the record by itself.
    EXPECT_NE(StoredRecord(GameEnum::NetType::GiftMgr).find(R"({"Id":103,"HadBuyCount":1})"),
              std::string::npos);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].size(), Pack(DailyDeal).RewardInfos.size());
    ASSERT_TRUE(Buy(DailyDeal, "tx-2"));
    EXPECT_TRUE(Pack(DailyDeal).SoldOut);
    EXPECT_EQ(Pack(DailyDeal).RemainBuyCount(), 0);
    // Both transactions are confirmed to the store; one left out could be delivered again.
    EXPECT_EQ(Channel().Confirmed, (std::vector<std::string>{"tx-1", "tx-2"}));

    Tips.clear();
    EXPECT_FALSE(Buy(DailyDeal, "tx-3"));
    EXPECT_EQ(Channel().Bought.size(), 2u) << "the store is not asked for a sold-out pack";
    EXPECT_EQ(Tips, std::vector<std::string>{"T11038"});
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 2 * GemsOf(DailyDeal));
    EXPECT_EQ(Grants(), 0) << "the catch-all granter never served a pack";

    Tips.clear();
    EXPECT_FALSE(Gifts().PayGift(999));
    // The tip is text 11040 followed by the unknown id 999.
    EXPECT_EQ(Tips, std::vector<std::string>{"T11040999"});
}

TEST_F(GiftMgrTest, APackChargedAfterItSoldOutIsGrantedAllTheSame)
{
    Unlock();
    const double gems = GemsHeld();
    // PayGift returns once the store is asked; the purchase stays open until AnswerPurchase, which
    // leaves room for the limit to run out in between.
    ASSERT_TRUE(Gifts().PayGift(DailyValue));
    // While the store works the limit is used up (another purchase recorded meanwhile).
    ASSERT_TRUE(Gifts().Pay(DailyValue));
    ASSERT_TRUE(Pack(DailyValue).SoldOut);
    Channel().AnswerPurchase(true, "tx-late");
    // One pack of gems in all: Pay used up the limit without crediting anything, and the charged
    // purchase brought the goods.
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(DailyValue));
    // The count stays at the limit of 1 and does not go to 2, although the late purchase was
    // granted.
    EXPECT_EQ(Pack(DailyValue).HadBuyCount(), Row(DailyValue).BuyLimit);
    EXPECT_TRUE(Logged("charged past its limit"));
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-late"});
}

TEST_F(GiftMgrTest, DailyPacksResetAtLocalMidnightAndWeeklyPacksOnSaturday)
{
    Unlock();
    ASSERT_TRUE(Buy(DailyDeal, "tx-1"));
    ASSERT_TRUE(Buy(WeeklyDeal, "tx-2"));
    int changes = 0;
    engine::Connection changed = Gifts().OnChangeEvent.Connect([&changes] { ++changes; });

    TickAt(FridayMidnight + Day - 1);
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    // One second before midnight the countdown reads 1, and nothing has been reset yet.
    EXPECT_EQ(Gifts().DailyGiftRemainResetTime, 1);
    // Saturday: both reset, within the tick that sees it.
    changes = 0;
    TickAt(FridayMidnight + Day);
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 0);
    EXPECT_EQ(Pack(WeeklyDeal).HadBuyCount(), 0);
    EXPECT_GE(changes, 1);
    EXPECT_EQ(Record().NextDailyResetTimeUnix, FridayMidnight + 2 * Day);
    // Saturday is day 1 from FridayMidnight, so the next weekly boundary is day 8, which leaves
    // the 7 days checked below.
    EXPECT_EQ(Record().NextWeekResetTimeUnix, FridayMidnight + 8 * Day);
    EXPECT_EQ(Gifts().WeekGiftRemainResetTime, 7 * Day);

    ASSERT_TRUE(Buy(DailyDeal, "tx-3"));
    ASSERT_TRUE(Buy(WeeklyDeal, "tx-4"));
    // Sunday: only the daily pack.
    TickAt(FridayMidnight + 2 * Day + 5);
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 0);
    EXPECT_EQ(Pack(WeeklyDeal).HadBuyCount(), 1);
    EXPECT_TRUE(Pack(WeeklyDeal).SoldOut);
    // The next Saturday.
    TickAt(FridayMidnight + 8 * Day + 3 * Hour);
    // The tick comes three hours after the boundary; a reset does not depend on a tick at the
    // exact second.
    EXPECT_EQ(Pack(WeeklyDeal).HadBuyCount(), 0);
}

TEST_F(GiftMgrTest, AClockSetBackNeverResetsTwiceAndAFutureNextResetIsPulledBack)
{
    Unlock();
    TickAt(FridayMidnight + Day + Hour); // Saturday 01:00: both reset
    ASSERT_TRUE(Buy(DailyDeal, "tx-1"));
    ASSERT_TRUE(Buy(WeeklyDeal, "tx-2"));
    // Back to Friday 23:00, then ahead to Saturday again: the same date and week, no reset.
    TickAt(FridayMidnight + Day - Hour);
    EXPECT_EQ(Record().NextDailyResetTimeUnix, FridayMidnight + Day) << "the next boundary from now";
    TickAt(FridayMidnight + Day + 2 * Hour);
    // Saturday midnight was crossed a second time, but the record already holds Saturday as its
    // last reset date, so the purchases stay counted. Without that date, moving the clock to and
    // fro would refill the packs.
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    EXPECT_EQ(Pack(WeeklyDeal).HadBuyCount(), 1);

    // Back a day, restarted there: nothing resets, and the stored times are the next boundaries.
    At(FridayMidnight + 12 * Hour);
    Restart();
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    EXPECT_EQ(Pack(WeeklyDeal).HadBuyCount(), 1);
    // The times saved on Saturday were day 2 for the daily and day 8 for the weekly reset. Seen
    // from Friday noon both lie too far ahead, and both come back to day 1. Left alone, they would
    // hold up the next resets.
    EXPECT_EQ(Record().NextDailyResetTimeUnix, FridayMidnight + Day);
    EXPECT_EQ(Record().NextWeekResetTimeUnix, FridayMidnight + Day);
    EXPECT_TRUE(Logged("pulled back"));
    // Set right again and restarted: the same date and week, still no reset.
    At(FridayMidnight + Day + 3 * Hour);
    Restart();
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    EXPECT_EQ(Pack(WeeklyDeal).HadBuyCount(), 1);
}

TEST_F(GiftMgrTest, EachResetKeepsItsOwnDateSoAKillBetweenSavesNeitherLosesNorRepeatsIt)
{
    Unlock();
    ASSERT_TRUE(Buy(DailyDeal, "tx-1"));
    // Puts the bought pack on the disk under Friday's date, which the next start has to recognise
    // as old.
    SaveAll();
    // Saturday: the player record takes its new day and is saved; the gift record, which saw
    // no tick, is not rewritten (its text did not change) when the run ends.
    At(FridayMidnight + Day + Hour);
    Restart();
    // The reset is decided from the gift record's own last date, Friday against Saturday, and not
    // from the player record, which has already taken the new day.
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 0) << "the reset is not lost";
    ASSERT_TRUE(Buy(DailyDeal, "tx-2"));
    // The gift record saved after the reset; a later start on the same date does not repeat it.
    At(FridayMidnight + Day + 5 * Hour);
    Restart();
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
}

TEST_F(GiftMgrTest, ResetClocksWorkWithoutDailyOrWeeklyPacks)
{
    // A table manager without the gift tables: no pack of any kind.
    TableManager noTables;
    // Declared after the empty table manager and so destroyed before it, which keeps the pointer
    // set below valid for its whole life.
    GiftMgr bare;
    Injection::Injector(Context()).Inject(&bare);
    // Set after Inject, so that the injected tables do not replace the empty ones.
    bare.tableManager = &noTables;
    bare.payMgr = nullptr;
    bare.InitNetData({});
    ASSERT_TRUE(RunUntil([&bare] { return bare.Inited(); }, 60));
    // A reset class without packs gives null and not an empty list, so the reset code must cope
    // with null.
    EXPECT_EQ(bare.GetGiftItemInfosByType(GameEnum::GiftDurationType::Daily), nullptr);
    bare.StartAction();
    TickAt(FridayMidnight + Day + Hour);
    ASSERT_TRUE(bare.Record());
    EXPECT_EQ(bare.Record()->NextDailyResetTimeUnix, FridayMidnight + 2 * Day);
    EXPECT_EQ(bare.Record()->LastWeekResetDate, 20260103);
    EXPECT_FALSE(bare.TakeTodayMonthGift());
    // Ends its work before it goes out of scope, as StartAction has set its clocks running on a
    // timer that lives on.
    bare.Dispose();
}

TEST_F(GiftMgrTest, TheMonthlyCardPaysOncePerLocalDayOverItsPeriodAndASecondCardAddsItsDays)
{
    Unlock();
    At(FridayMidnight + 15 * Hour);
    const double gems = GemsHeld();
    Tips.clear();
    ASSERT_TRUE(Buy(Monthly, "tx-m1"));
    EXPECT_DOUBLE_EQ(GemsHeld(), gems) << "the card pays nothing at purchase";
    EXPECT_EQ(Tips, std::vector<std::string>{"T11039"});
    EXPECT_TRUE(Shown.empty());
    const std::int64_t period = static_cast<std::int64_t>(Row(Monthly).ResetTime) * Hour;
    // The period counts from the midnight of the day of purchase, not from 15:00, so that day is a
    // full paying day. A period of 720 hours would give 30 payouts, on days 0 to 29.
    EXPECT_EQ(Record().MonthEndTimeUnix, FridayMidnight + period);
    EXPECT_TRUE(Gifts().MonthlyIsEffecting());

    const double payout = GemsOf(Monthly);
    const int days = static_cast<int>(period / Day);
    int paid = 0;
    // Goes three days past the period, to see the payouts stop as well as start.
    for (int day = 0; day < days + 3; ++day)
    {
        if (day > 0) PassDayAt(FridayMidnight + day * Day + Hour);
        const bool took = Gifts().TakeTodayMonthGift();
        // Day 0 is the day of purchase and day days - 1 the last that pays.
        EXPECT_EQ(took, day < days) << "day " << day;
        if (took) ++paid;
        EXPECT_FALSE(Gifts().TakeTodayMonthGift()) << "twice on day " << day;
        if (day == 3)
        {
            // The clock set back a day pays nothing twice; restarted on a later day it pays again.
            At(FridayMidnight + 2 * Day + Hour);
            EXPECT_FALSE(Gifts().TakeTodayMonthGift());
            // Returns to day 3, already paid, before the loop moves on to day 4.
            At(FridayMidnight + 3 * Day + 2 * Hour);
        }
    }
    EXPECT_EQ(paid, days);
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + days * payout);
    EXPECT_FALSE(Gifts().MonthlyIsEffecting());

    // A new card counts from today's midnight; one bought while it runs adds its period to the
    // days left, and today stays paid.
    const std::int64_t start2 = FridayMidnight + (days + 2) * Day;
    // The loop ended on day days + 2, whose midnight is start2. The first card has run out by
    // then, so its old end adds nothing to the new one.
    ASSERT_TRUE(Buy(Monthly, "tx-m2"));
    EXPECT_EQ(Record().MonthEndTimeUnix, start2 + period);
    ASSERT_TRUE(Gifts().TakeTodayMonthGift());
    PassDayAt(start2 + Day + Hour);
    ASSERT_TRUE(Gifts().TakeTodayMonthGift());
    ASSERT_TRUE(Buy(Monthly, "tx-m3"));
    // Bought a day into the second card, yet the end is exactly two periods after start2: the new
    // period is added to the old end and not to today.
    EXPECT_EQ(Record().MonthEndTimeUnix, start2 + 2 * period) << "the days left are kept";
    EXPECT_FALSE(Gifts().TakeTodayMonthGift()) << "today was paid";
    // The first card paid on each of its days, the second so far on start2 and on the day after,
    // hence days + 2.
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + (days + 2) * payout);

    // Past the first period, after a restart on a later day.
    At(start2 + period + 5 * Day + Hour);
    // The second card's own period is over at this time, so only the added days of the third can
    // keep the card running, and they must come from the stored record.
    Restart();
    EXPECT_TRUE(Gifts().MonthlyIsEffecting());
    EXPECT_FALSE(Gifts().MonthTodayTaked());
    EXPECT_TRUE(Gifts().TakeTodayMonthGift());
    // The last paying day of the joined periods; the step after it lands an hour past the end,
    // where nothing is paid.
    PassDayAt(start2 + 2 * period - Day + Hour);
    EXPECT_TRUE(Gifts().TakeTodayMonthGift());
    PassDayAt(start2 + 2 * period + Hour);
    EXPECT_FALSE(Gifts().TakeTodayMonthGift());
    EXPECT_EQ(Grants(), 0);
}

TEST_F(GiftMgrTest, AMonthlyCardBoughtWhileLockedIsACardAndPaysFromTheUnlock)
{
    const double gems = GemsHeld();
    ASSERT_TRUE(Buy(Monthly, "tx-m1"));
    EXPECT_DOUBLE_EQ(GemsHeld(), gems) << "not paid out as a pack";
    // The end time is recorded even while the packs are locked, so the card runs from its
    // purchase; only the payout waits for the unlock.
    EXPECT_GT(Record().MonthEndTimeUnix, 0);
    EXPECT_FALSE(Gifts().TakeTodayMonthGift()) << "locked";
    Unlock();
    EXPECT_TRUE(Gifts().TakeTodayMonthGift());
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(Monthly));
}

TEST_F(GiftMgrTest, TheMonthlyCardEndsWithLessThanTwoSecondsLeft)
{
    Unlock();
    ASSERT_TRUE(Buy(Monthly, "tx-m1"));
    const std::int32_t end = Record().MonthEndTimeUnix;
    PassDayAt(end - 1);
    // One second is left, but the remaining time already reads 0, and the effect and the payout
    // both follow it. With this a card cannot pay on the tail of its last second.
    EXPECT_EQ(Gifts().MonthlyRemainTime(), 0);
    EXPECT_FALSE(Gifts().MonthlyIsEffecting());
    EXPECT_FALSE(Gifts().TakeTodayMonthGift());
}

TEST_F(GiftMgrTest,
       APurchaseKilledBeforeItsScreenClosesKeepsItsGoodsAndOneKilledBeforeTheAnswerIsDeliveredAgain)
{
    Unlock();
    const double gems = GemsHeld();
    // Answered, then the run ends before any reward screen could close.
    ASSERT_TRUE(Buy(DailyDeal, "tx-1"));
    // A new store object starts with empty lists, as after a real restart, so Confirmed further
    // down holds only what this run confirmed.
    NewChannel();
    Restart();
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(DailyDeal));
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    // The store repeats a transaction that was already granted. The id tx-1 is remembered across
    // the restart, so the gems do not change.
    Channel().Deliver(Row(DailyDeal).OrderId, "tx-1");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(DailyDeal)) << "granted once per transaction";

    // Charged, but the run was killed before the store's answer reached the game.
    ASSERT_TRUE(Gifts().PayGift(DailyDeal));
    NewChannel();
    Restart();
    // Asking the store counted nothing: the one purchase here is tx-1, and the open one is counted
    // when it is delivered.
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    Channel().Deliver(Row(DailyDeal).OrderId, "tx-2");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 2 * GemsOf(DailyDeal));
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 2);
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-2"});
    EXPECT_EQ(Grants(), 0) << "the pack's own granter served it";
    Restart();
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + 2 * GemsOf(DailyDeal));
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 2);
}

TEST_F(GiftMgrTest, APackDeliveredWhileTheGiftsLoadIsGrantedAndSavedOnceTheyHave)
{
    Unlock();
    const double gems = GemsHeld();
    // Read by the fixture during the next load, just before the gift packs are ready, and emptied
    // there, so it acts on one load only.
    DeliverBeforeGifts = {Row(DailyDeal).OrderId, "tx-early"};
    NewChannel();
    Restart();
    // No granter could take the delivery when it came, so the gate had to hold it until the gift
    // manager was there. Dropping it would lose a paid pack.
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(DailyDeal));
    EXPECT_EQ(Pack(DailyDeal).HadBuyCount(), 1);
    EXPECT_NE(StoredRecord(GameEnum::NetType::GiftMgr).find(R"({"Id":103,"HadBuyCount":1})"),
              std::string::npos);
    EXPECT_EQ(Channel().Confirmed, std::vector<std::string>{"tx-early"});
}

TEST_F(GiftMgrTest, ADeliveryOfAnotherOwnersProductIsLeftToTheNextGranter)
{
    // The gift granter does not claim another owner's product: the catch-all one gets it.
    Unlock();
    Channel().Deliver("some.other.product", "tx-x");
    // Grants counts what the catch-all granter served; in the pack tests the same counter has to
    // stay at 0.
    EXPECT_EQ(Grants(), 1);
}

TEST_F(GiftMgrTest, FreePacksAreTakenOnceAndTheNegativePriceOnlyAfterAPurchase)
{
    Unlock();
    const double gems = GemsHeld();
    ASSERT_TRUE(Gifts().PayGift(Free));
    // The store list is empty because a free pack is credited directly inside PayGift.
    EXPECT_TRUE(Channel().Bought.empty());
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(Free));
    EXPECT_EQ(Dot(GiftMgr::FreeRedPoint), 0);
    EXPECT_FALSE(Gifts().PayGift(Free));

    EXPECT_FALSE(Pack(FirstPurchase).FitFree);
    // Pay and PayGift each refuse while FitFree is false, so the condition cannot be passed by
    // calling the inner step.
    EXPECT_FALSE(Gifts().Pay(FirstPurchase));
    EXPECT_FALSE(Gifts().PayGift(FirstPurchase));
    ASSERT_TRUE(Buy(DailyDeal, "tx-1"));
    EXPECT_TRUE(Pack(FirstPurchase).FitFree) << "the first purchase refreshes the packs";
    // Taken anew, as the daily deal has just added its own gems to the balance.
    const double before = GemsHeld();
    ASSERT_TRUE(Gifts().PayGift(FirstPurchase));
    EXPECT_DOUBLE_EQ(GemsHeld(), before + GemsOf(FirstPurchase));
    EXPECT_TRUE(Pack(FirstPurchase).SoldOut);

    // The free gift comes back the next day with its red point.
    TickAt(FridayMidnight + Day + 1);
    EXPECT_EQ(Dot(GiftMgr::FreeRedPoint), 1);
    EXPECT_TRUE(Gifts().PayGift(Free));
}

TEST_F(GiftMgrTest, HalfDayCoinsAreComputedWhenPressedAndGoBackToTheirPlaceholder)
{
    Unlock();
    // A fixed drop count in place of the running wave, which makes the computed coins predictable.
    Gifts().currentWaveDropCount = [] { return 10.0; };
    constexpr std::int32_t HalfDay = 106;
    const auto coinLine = [this]() -> double
    {
        for (const RewardInfo& line : Pack(HalfDay).RewardInfos)
            if (line.RewardId == GiftMgr::HalfDayCoinId) return line.Count;
        // No real line has a negative count, so -1 marks a pack without the half day coin line.
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(coinLine(), 1.0);
    Gifts().RefreshHalfDayCoin(Pack(HalfDay).Id(), true);
    const PlacementTable* rate = Tables().GetTableById<PlacementTable>(GiftMgr::extraId);
    ASSERT_NE(rate, nullptr);
    // Here 10 * 720 = 7200 coins, times the rate of the placement row.
    EXPECT_DOUBLE_EQ(coinLine(), 10.0 * 720 * rate->OutputFrequencyPercent);
    ASSERT_TRUE(Buy(HalfDay, "tx-1"));
    ASSERT_EQ(Shown.size(), 1u);
    // The list shown keeps the computed amount, while the pack's own line has already gone back to
    // 1. The amount must therefore be handed over before the line is put back.
    EXPECT_DOUBLE_EQ(Shown[0][0].Count, 10.0 * 720 * rate->OutputFrequencyPercent);
    EXPECT_DOUBLE_EQ(coinLine(), 1.0);
}

TEST_F(GiftMgrTest, APanelBuysThroughTheGiftGateItsHookFilled)
{
    Unlock();
    // Made before the hook is added. A panel gets its gate from the hooks present while it is
    // made, so this one has none.
    std::unique_ptr<UIBasePanel> bare = UIBasePanel::Make<UIBasePanel>(nullptr, &Context());
    EXPECT_FALSE(bare->PayGift(Free)) << "no gate: nothing bought";
    EXPECT_TRUE(Logged("UIBasePanel.PayGift: no gift gate installed"));
    bare->Dispose();

    const auto hook = std::make_shared<GiftPanelHook>();
    UIBasePanel::AddHook(hook);
    std::unique_ptr<UIBasePanel> panel = UIBasePanel::Make<UIBasePanel>(nullptr, &Context());
    // The hook list is static and shared by all panels, so it is removed as soon as the panel is
    // made; the panel keeps the gate it was given.
    UIBasePanel::RemoveHook(hook.get());
    EXPECT_EQ(panel->_giftMgr, &Gifts());
    EXPECT_EQ(panel->giftGate, &Gifts());
    const double gems = GemsHeld();
    EXPECT_TRUE(panel->PayGift(Free));
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(Free));
    // True here means that the store was asked. The deal's gems arrive only with the answer below,
    // unlike those of the free pack.
    EXPECT_TRUE(panel->PayGift(DailyDeal));
    EXPECT_EQ(Channel().Bought, std::vector<std::string>{Row(DailyDeal).OrderId});
    Channel().AnswerPurchase(true, "tx-panel");
    EXPECT_DOUBLE_EQ(GemsHeld(), gems + GemsOf(Free) + GemsOf(DailyDeal));
    panel->Dispose();
}

} // namespace
