/*
 * Checks how traits are rolled, locked, priced, summed into factors and saved. Some tests go
 * through the player record, where the unlock event hands out the first roll. Others build a
 * TraitInfo over a hand-made NetTraitInfo, which fixes the saved state exactly and leaves the
 * player out. Draws come from the shared random generator, so a test that compares results seeds
 * it right before drawing. TraitUnlockTest, at the end, reaches the same first roll through level
 * events instead of a raised unlock.
 */
#include "PlayerFixture.h"
#include "UnLockFixture.h"

#include "core/GameConfig.h"
#include "core/GameEnum.h"
#include "core/Tools.h"
#include "core/events/EventManager.h"
#include "core/models/ModelMgr.h"
#include "engine/core/Random.h"
#include "player/TraitGearInfo.h"
#include "player/TraitInfo.h"
#include "player/TraitItemInfo.h"
#include "player/UnLockInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetTraitInfo.h"
#include "support/LogCapture.h"
#include "tables/rows/FunctionUnlockTable.h"
#include "tables/rows/TraitsAttributionTable.h"
#include "tables/rows/TraitsGearTable.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using player_test::PlayerFixture;

constexpr std::int32_t TraitPointsRewardId = 1005; // RewardTable 1005: trait points (Atr)

using Trait = std::tuple<std::int32_t, std::int32_t, std::int32_t>; // row, race, grade

// Leaves the UId out on purpose: two rolls from one seed give equal traits but not equal ids, so
// only these three values can be compared between them.
std::vector<Trait> Drawn(const TraitInfo& info)
{
    std::vector<Trait> traits;
    for (const auto& item : info.Infos)
        traits.emplace_back(item->Id(), item->RaceId(), item->QualityId());
    return traits;
}

// Ids in slot order. A redrawn slot gets a new id, so comparing two of these lists tells which
// slots were rerolled, even when a draw happens to repeat the same trait.
std::vector<std::int32_t> UIds(const TraitInfo& info)
{
    std::vector<std::int32_t> uids;
    for (const auto& item : info.Infos)
        uids.push_back(item->UId());
    return uids;
}

bool AllDistinct(const std::vector<std::int32_t>& values)
{
    // The set drops repeats, so it is smaller than the list as soon as two values are equal.
    return std::set<std::int32_t>(values.begin(), values.end()).size() == values.size();
}

class TraitTest : public PlayerFixture
{
protected:
    // Asks the player record at each call, so a test can go on using it after Restart() without
    // holding a reference from before. The record must have a TraitInfo, as it is dereferenced
    // unchecked.
    TraitInfo& Traits() { return *User().TraitInfo(); }

    // Raises the opening of the trait unlock as the unlock manager does.
    void OpenTraitUnlock()
    {
        UnLockInfo info(Tables().GetTableById<FunctionUnlockTable>(UserMgr::TraitUnlockId), nullptr);
        // Set before the broadcast so that listeners receive an info that is already open. The
        // info is a local, so its pointer is good only while the broadcast runs.
        info.UnLock = true;
        LumoFrameWork::EventManager::GameUnlockEvent.BroadCastEvent(&info);
    }

    // The traits the next draws give, in draw order, without drawing them.
    std::vector<Trait> ExpectedDraws(std::uint32_t seed, int count)
    {
        // Repeats the draw with the same calls on the same weights. Each call takes from the
        // generator, so the calls must keep the order of the real draw: row, then grade, then
        // race.
        engine::Random::Seed(seed);
        std::vector<float> weights;
        for (const TraitsAttributionTable* row : Traits().Tables)
            weights.push_back(row->ProbabilityPercent);
        std::vector<Trait> draws;
        for (int i = 0; i < count; ++i)
        {
            const auto* row = Traits().Tables[static_cast<std::size_t>(
                Tools::GetRandomIndex(std::span<const float>(weights), 0.01f))];
            // Grade is drawn before race although the tuple holds race first. The last argument
            // also differs from the other two calls, and changing it here alone could make the
            // expected traits differ from the real ones.
            const std::int32_t grade =
                Tools::GetRandomIndex(std::span<const float>(row->GradeProbabilityPercent), 0.0001f);
            const std::int32_t race =
                Tools::GetRandomIndex(std::span<const float>(row->RaceTypeProbabilityPercent), 0.01f);
            draws.emplace_back(row->Id, row->RaceType[static_cast<std::size_t>(race)],
                               row->Grade[static_cast<std::size_t>(grade)]);
        }
        // Seeds again so that the caller's next draw starts where this preview did. Nothing that
        // uses the generator may run between this call and the Exchange() under test.
        engine::Random::Seed(seed);
        return draws;
    }
};

TEST_F(TraitTest, BeforeTheUnlockThereAreNoTraits)
{
    ASSERT_NE(User().TraitInfo(), nullptr);
    EXPECT_TRUE(Traits().Infos.empty());
    EXPECT_FALSE(User().GetNetUserInfo()->TraitInfo.IsUnlock);
    // The gears exist without any trait, at level 0; later rolls change their level and not their
    // presence.
    ASSERT_EQ(Traits().GearInfos.size(), 5u);
    for (const auto& gear : Traits().GearInfos)
        EXPECT_EQ(gear->Lv, 0);
    EXPECT_EQ(Traits().CurExchangeCost, 10);
    EXPECT_EQ(Traits().CurExchangeCostTypeId, 1005);
    // True although no trait exists yet: this answer turns on the locks, and becomes false when
    // every trait is locked.
    EXPECT_TRUE(Traits().CanExchange());
    EXPECT_EQ(User().GetTraitsItemInfosFactors(GameEnum::AttType::Atk), 0.0);
}

TEST_F(TraitTest, TheUnlockGivesTheFirstFiveTraitsOnceAndFree)
{
    int traitEvents = 0, factorEvents = 0;
    engine::Connection a = User().OnTraitInfoChangeEvent.Connect([&] { ++traitEvents; });
    engine::Connection b = User().OnFactorChangeEvent.Connect([&] { ++factorEvents; });
    // Taken before the unlock, to show below that the first roll costs no trait points although an
    // exchange has a price of 10.
    const double points = User().Atr();

    // Another feature opening changes nothing.
    UnLockInfo other(Tables().GetTableById<FunctionUnlockTable>(UserMgr::SpUnlcokId), nullptr);
    other.UnLock = true;
    LumoFrameWork::EventManager::GameUnlockEvent.BroadCastEvent(&other);
    EXPECT_TRUE(Traits().Infos.empty());

    OpenTraitUnlock();
    EXPECT_TRUE(User().GetNetUserInfo()->TraitInfo.IsUnlock);
    ASSERT_EQ(Traits().Infos.size(), 5u);
    EXPECT_EQ(User().GetNetUserInfo()->TraitInfo.NetTraitItemInfos.size(), 5u);
    EXPECT_TRUE(AllDistinct(UIds(Traits())));
    EXPECT_EQ(traitEvents, 1);
    // Only a lower bound: how many factor events one roll raises is not fixed here, while the
    // trait event must come exactly once.
    EXPECT_GE(factorEvents, 1);
    EXPECT_DOUBLE_EQ(User().Atr(), points);

    // Heard again, it hands out no second free roll.
    const std::vector<std::int32_t> uids = UIds(Traits());
    OpenTraitUnlock();
    // Equal ids are enough to show that no slot was drawn again, since a new draw would bring new
    // ids.
    EXPECT_EQ(UIds(Traits()), uids);
    EXPECT_EQ(traitEvents, 1);
}

TEST_F(TraitTest, TheSameSeedGivesTheSameTraits)
{
    NetTraitInfo first, second;
    // Two infos over separate records, so the second roll cannot see or reroll the first one's
    // traits and both fill five empty slots.
    TraitInfo a(&Tables(), &first), b(&Tables(), &second);
    engine::Random::Seed(2024);
    a.Exchange();
    engine::Random::Seed(2024);
    b.Exchange();
    ASSERT_EQ(a.Infos.size(), 5u);
    EXPECT_EQ(Drawn(a), Drawn(b));
    // And each trait gives its grade's factor.
    for (const auto& item : a.Infos)
    {
        const auto& row = *item->Table;
        // Grade and AttributionValuePercent run in parallel: the position of the drawn grade in
        // one is the position of its factor in the other.
        const auto at = std::find(row.Grade.begin(), row.Grade.end(), item->QualityId());
        ASSERT_NE(at, row.Grade.end());
        // The factor is narrowed to float to be compared with the table's value at the table's own
        // precision.
        EXPECT_FLOAT_EQ(static_cast<float>(item->OwnFactor),
                        row.AttributionValuePercent[static_cast<std::size_t>(at - row.Grade.begin())]);
        EXPECT_EQ(item->FactorAttType, row.AttributionType);
    }
}

TEST_F(TraitTest, ARerollRedrawsTheUnlockedSlotsFromTheHighestAndKeepsTheLocked)
{
    OpenTraitUnlock();
    const std::vector<std::int32_t> before = UIds(Traits());
    // Copies, not references, because the reroll writes to the same record list and the old values
    // are needed afterwards.
    const auto lockedOne = User().GetNetUserInfo()->TraitInfo.NetTraitItemInfos[1];
    const auto lockedThree = User().GetNetUserInfo()->TraitInfo.NetTraitItemInfos[3];
    Traits().Lock(before[1]);
    Traits().Lock(before[3]);
    EXPECT_EQ(Traits().GetLockCount(), 2);
    // The price is 10 times the number of locks plus one: with two locks, 10 × 3 = 30.
    EXPECT_EQ(Traits().CurExchangeCost, 30); // three times the base price

    // Three draws for the three open slots. It must come after the locking and directly before the
    // exchange, since it leaves the generator seeded for it.
    const std::vector<Trait> draws = ExpectedDraws(99, 3);
    Traits().Exchange();
    const std::vector<Trait> after = Drawn(Traits());
    // Slots are refilled from the end: the first draw goes to slot 4, the second to slot 2 and the
    // third to slot 0, passing over the locked 3 and 1.
    EXPECT_EQ(after[4], draws[0]);
    EXPECT_EQ(after[2], draws[1]);
    EXPECT_EQ(after[0], draws[2]);
    const auto& records = User().GetNetUserInfo()->TraitInfo.NetTraitItemInfos;
    EXPECT_EQ(records[1].UId, lockedOne.UId);
    EXPECT_EQ(records[1].Id, lockedOne.Id);
    EXPECT_TRUE(records[1].IsLock);
    EXPECT_EQ(records[3].UId, lockedThree.UId);
    EXPECT_EQ(records[3].QualityId, lockedThree.QualityId);
    EXPECT_TRUE(AllDistinct(UIds(Traits())));
    EXPECT_EQ(Traits().Infos[2]->UId(), records[2].UId); // models and records stay in step

    // Unlocking one makes the price fall back.
    Traits().Lock(before[3]);
    // Lock() toggles, so the second call on the same id freed slot 3. One lock is left: 10 × 2 =
    // 20.
    EXPECT_EQ(Traits().CurExchangeCost, 20);
}

TEST_F(TraitTest, WithEveryTraitLockedNothingIsRerolled)
{
    OpenTraitUnlock();
    for (const std::int32_t uid : UIds(Traits()))
        Traits().Lock(uid);
    EXPECT_FALSE(Traits().CanExchange());
    // The price still follows the locks, 10 × 6 = 60, even though no exchange is possible at this
    // point.
    EXPECT_EQ(Traits().CurExchangeCost, 60);
    int events = 0;
    // Connected only after the locking, so the count covers just the refused exchange and the lock
    // of an unknown id.
    engine::Connection c = Traits().OnChangeEvent.Connect([&] { ++events; });
    const std::vector<std::int32_t> uids = UIds(Traits());
    Traits().Exchange();
    Traits().Lock(-5); // no trait has it
    EXPECT_EQ(UIds(Traits()), uids);
    EXPECT_EQ(events, 0);
}

// One row of the set test: how many of the five traits have the gear's race, and the level and
// factor that must follow.
struct GearCase
{
    int sameRace;
    std::int32_t lv;
    double factor;
};

TEST_F(TraitTest, TheTraitsOfARaceReachItsSetTiers)
{
    // Gear 102 (race 102): tiers need 2, 3 and 5 traits for 0.05, 0.1 and 0.2.
    const GearCase cases[] = {{0, 0, 0.0}, {1, 0, 0.0}, {2, 1, 0.05}, {3, 2, 0.1}, {4, 2, 0.1}, {5, 3, 0.2}};
    for (const GearCase& c : cases)
    {
        NetTraitInfo record;
        for (int i = 0; i < 5; ++i)
        {
            NetTraitItemInfo item;
            item.Id = 101;
            item.UId = i + 1;
            // The first sameRace items count for the gear and the rest belong to race 101, so the
            // total stays five in each case and only the split changes.
            item.RaceId = i < c.sameRace ? 102 : 101;
            item.QualityId = 101;
            record.NetTraitItemInfos.push_back(item);
        }
        // The gear levels must be worked out from the saved items on construction, as no exchange
        // is made here.
        TraitInfo info(&Tables(), &record);
        // Found by its race rather than by a position, so the test does not depend on the order of
        // the gears.
        const auto gear = std::find_if(info.GearInfos.begin(), info.GearInfos.end(),
                                       [](const auto& g) { return g->Table->TraitsRaceType == 102; });
        ASSERT_NE(gear, info.GearInfos.end());
        EXPECT_EQ((*gear)->Lv, c.lv) << c.sameRace;
        EXPECT_NEAR((*gear)->OwnFactor, c.factor, 1e-6) << c.sameRace;
        EXPECT_EQ((*gear)->FactorAttType, 207);
    }
}

TEST_F(TraitTest, TheTextsShowTheFactorTimesAHundred)
{
    NetTraitInfo record;
    for (int i = 0; i < 5; ++i)
    {
        NetTraitItemInfo item;
        item.Id = 101;
        item.UId = i + 1;
        item.RaceId = 102;
        item.QualityId = 101; // the first grade of row 101: 0.02f, a hair below 0.02
        record.NetTraitItemInfos.push_back(item);
    }
    TraitInfo info(&Tables(), &record);
    // 0.02f times 100 is slightly under 2, so cutting off the decimals would show "1"; the text
    // has to be rounded.
    EXPECT_EQ(info.Infos[0]->OwnStrFactor(), "2");
    const auto gear = std::find_if(info.GearInfos.begin(), info.GearInfos.end(),
                                   [](const auto& g) { return g->Table->TraitsRaceType == 102; });
    ASSERT_NE(gear, info.GearInfos.end());
    // Five traits of one race reach the last tier, 0.2. The gear's text carries the percent sign,
    // while the trait's text above does not.
    EXPECT_EQ((*gear)->OwnStrFactor(), "20%");
}

TEST_F(TraitTest, TheTraitSumsFollowTheTraitsAndTheirSets)
{
    OpenTraitUnlock();
    // The roll is not seeded, so which types appear is left open. A type that no trait or gear has
    // must give a sum of 0 and is checked in the same way.
    for (const std::int32_t att : {101, 102, 103, 104, 106, 201, 203, 205, 207})
    {
        double traits = 0.0, sets = 0.0;
        for (const auto& item : Traits().Infos)
            if (item->FactorAttType == att) traits += item->OwnFactor;
        for (const auto& gear : Traits().GearInfos)
            if (gear->FactorAttType == att) sets += gear->OwnFactor;
        const auto type = static_cast<GameEnum::AttType>(att);
        EXPECT_DOUBLE_EQ(User().GetTraitsItemInfosFactors(type), traits) << att;
        EXPECT_DOUBLE_EQ(User().GetGearTraitsItemInfosFactors(type), sets) << att;
    }
}

TEST_F(TraitTest, NewUIdsNeverTakeSavedOnes)
{
    // A record saved by an earlier run holds the very ids this run's counter gives next.
    const std::int32_t next = LumoFrameWork::ModelMgr::GetGuid() + 1;
    NetTraitInfo record;
    for (int i = 0; i < 5; ++i)
    {
        NetTraitItemInfo item;
        item.Id = 101;
        // Five ids in a row starting at the counter's next value, so a counter that ignored the
        // record would hand out the same ones again.
        item.UId = next + i;
        item.RaceId = 101;
        item.QualityId = 101;
        // Slots 0 and 1 are locked and must keep their ids, while slots 2 to 4 are redrawn and
        // need new ones.
        item.IsLock = i < 2;
        record.NetTraitItemInfos.push_back(item);
    }
    TraitInfo info(&Tables(), &record);
    info.Exchange();
    const std::vector<std::int32_t> uids = UIds(info);
    EXPECT_TRUE(AllDistinct(uids));
    EXPECT_EQ(uids[0], next);
    EXPECT_EQ(uids[1], next + 1);
    // New ids must lie above all the saved ones, including those the redrawn slots just gave up.
    // With next at 50 the record holds 50 to 54, so a new id is at least 55.
    for (std::size_t i = 2; i < uids.size(); ++i)
        EXPECT_GT(uids[i], next + 4);
}

TEST_F(TraitTest, DuplicateUIdsOfAnOldRecordAreRenumbered)
{
    NetTraitInfo record;
    for (const std::int32_t uid : {7, 7, 8})
    {
        NetTraitItemInfo item;
        item.Id = 101;
        item.UId = uid;
        item.RaceId = 101;
        item.QualityId = 101;
        record.NetTraitItemInfos.push_back(item);
    }
    // Opened before the TraitInfo is built, because the repair and its error message happen during
    // construction.
    testing_support::LogCapture log;
    TraitInfo info(&Tables(), &record);
    // The first holder of 7 keeps it. The second gets 9, as 8 is already held further on, and the
    // order of the slots does not change.
    EXPECT_EQ(UIds(info), (std::vector<std::int32_t>{7, 9, 8}));
    // The record is corrected along with the model, so the two agree and a later save stores the
    // new id.
    EXPECT_EQ(record.NetTraitItemInfos[1].UId, 9);
    EXPECT_TRUE(log.HasError("held twice"));
}

TEST_F(TraitTest, ARestartInTheMiddleOfTheTraitsReadsTheSameState)
{
    OpenTraitUnlock();
    // One lock and one reroll put the record in a mixed state: slot 2 still has its first trait
    // and the others come from a second draw.
    Traits().Lock(Traits().Infos[2]->UId());
    Traits().Exchange();
    const std::vector<Trait> traits = Drawn(Traits());
    const std::vector<std::int32_t> uids = UIds(Traits());
    std::vector<std::int32_t> gearLvs;
    for (const auto& gear : Traits().GearInfos)
        gearLvs.push_back(gear->Lv);

    Restart();
    EXPECT_TRUE(User().GetNetUserInfo()->TraitInfo.IsUnlock);
    EXPECT_EQ(Drawn(Traits()), traits);
    EXPECT_EQ(UIds(Traits()), uids);
    EXPECT_TRUE(Traits().Infos[2]->IsLock());
    // The price is worked out again from the restored lock: 10 × 2 = 20.
    EXPECT_EQ(Traits().CurExchangeCost, 20);
    std::vector<std::int32_t> gearLvsAfter;
    for (const auto& gear : Traits().GearInfos)
        gearLvsAfter.push_back(gear->Lv);
    EXPECT_EQ(gearLvsAfter, gearLvs);

    // Rerolling after the restart keeps every id unique and the locked one in place.
    Traits().Exchange();
    EXPECT_TRUE(AllDistinct(UIds(Traits())));
    EXPECT_EQ(Traits().Infos[2]->UId(), uids[2]);
}

TEST_F(TraitTest, ATesterAccountGetsAFreshRollAtEveryLoad)
{
    LumoFrameWork::GameConfig::IsWhiteTicket = true;
    Restart();
    // No unlock event was raised in this test: loading with the tester flag set is enough to open
    // the traits.
    EXPECT_TRUE(User().GetNetUserInfo()->TraitInfo.IsUnlock);
    ASSERT_EQ(Traits().Infos.size(), 5u);
    Traits().Lock(Traits().Infos[0]->UId());
    const std::vector<std::int32_t> uids = UIds(Traits());
    Restart();
    // The flag is global, so it is cleared once the last load that needs it is over.
    LumoFrameWork::GameConfig::IsWhiteTicket = false;
    const std::vector<std::int32_t> after = UIds(Traits());
    // The load's fresh roll respects locks like any other reroll: slot 0 keeps its id, and each
    // other slot must have a new one.
    EXPECT_EQ(after[0], uids[0]);
    for (std::size_t i = 1; i < after.size(); ++i)
        EXPECT_NE(after[i], uids[i]) << i;
}

TEST_F(TraitTest, TraitPointsLightTheRedPointOnceTheyPayAReroll)
{
    std::vector<int> counts;
    auto release = LumoFrameWork::EventManager::RedPointChangeEvent.Connect(
        [&counts](const std::string& key, int count)
        {
            // The event carries the counts of many keys, so only those of this one are kept.
            if (key == "Game.Gloop.GloopPropertyPage.Stength") counts.push_back(count);
        });
    User().SetAtr(0.0);
    User().AddReward(TraitPointsRewardId, 9.0, true);
    User().AddReward(TraitPointsRewardId, 1.0, true);
    OpenTraitUnlock();
    Traits().Lock(Traits().Infos[0]->UId()); // the price becomes 20
    User().AddReward(TraitPointsRewardId, 5.0, true);
    // 9 points do not pay the price of 10, giving 0; one more does, giving 1. The unlock's roll is
    // free, so 10 points remain, and 5 more make 15, short of the new price of 20, giving 0 again.
    // The unlock and the lock add no entry of their own.
    EXPECT_EQ(counts, (std::vector<int>{0, 1, 0}));
}

// One way to spoil a table row. The name only labels a failed check, while logged is a piece of
// text that the error message must contain.
struct BadTable
{
    const char* name;
    void (*spoil)(TraitsAttributionTable& row);
    const char* logged;
};

TEST_F(TraitTest, ATableADrawCouldFailOnChangesNothing)
{
    const BadTable cases[] = {
        {"row weights short of 1", [](TraitsAttributionTable& row) { row.ProbabilityPercent = 0.0f; },
         "ProbabilityPercent"},
        {"grade weights short of 1",
         [](TraitsAttributionTable& row) { row.GradeProbabilityPercent.back() = 0.0f; },
         "GradeProbabilityPercent"},
        {"fewer races than weights", [](TraitsAttributionTable& row) { row.RaceType.pop_back(); },
         "RaceTypeProbabilityPercent"},
        {"a grade without a row", [](TraitsAttributionTable& row) { row.Grade[0] = 999; }, "999"},
    };
    for (const BadTable& c : cases)
    {
        // This test's own tables: spoiled here, loaded afresh by the next test.
        auto* row = const_cast<TraitsAttributionTable*>(Tables().GetTableById<TraitsAttributionTable>(101));
        ASSERT_NE(row, nullptr);
        // A full copy of the row, put back at the end of each pass so that every case has exactly
        // one fault.
        const TraitsAttributionTable kept = *row;
        c.spoil(*row);
        NetTraitInfo record;
        // In place before the TraitInfo is built, so an error counts whether it is logged on
        // construction or on an exchange.
        testing_support::LogCapture log;
        TraitInfo info(&Tables(), &record);
        int events = 0;
        engine::Connection connection = info.OnChangeEvent.Connect([&] { ++events; });
        // Repeated because a faulty table may still give a lucky draw now and then: a single try
        // that changed nothing would prove little.
        for (int i = 0; i < 20; ++i)
            info.Exchange();
        EXPECT_TRUE(info.Infos.empty()) << c.name;
        EXPECT_TRUE(record.NetTraitItemInfos.empty()) << c.name;
        EXPECT_EQ(events, 0) << c.name;
        EXPECT_TRUE(log.HasError(c.logged)) << c.name;
        *row = kept;
    }
}

} // namespace

namespace
{

// Uses the unlock fixture, so the trait unlock comes from the real manager and its rows instead of
// a hand-made info.
class TraitUnlockTest : public player_test::UnLockFixture
{
};

TEST_F(TraitUnlockTest, TheRealTraitUnlockRollsOnceAndARestartKeepsTheRoll)
{
    StartGame();
    for (int map = 101; map <= 130; ++map)
        PassMap(map);
    // Makes sure the unlock really was reached within these levels; without it the checks on the
    // roll would fail with no hint of the cause.
    ASSERT_NE(std::find(m_Announced.begin(), m_Announced.end(), UserMgr::TraitUnlockId), m_Announced.end());
    ASSERT_EQ(User().TraitInfo()->Infos.size(), 5u);
    const std::vector<std::int32_t> uids = UIds(*User().TraitInfo());
    Restart();
    EXPECT_TRUE(User().GetNetUserInfo()->TraitInfo.IsUnlock);
    // Same ids mean that loading an already unlocked record did not roll a second time.
    EXPECT_EQ(UIds(*User().TraitInfo()), uids);
}

} // namespace
