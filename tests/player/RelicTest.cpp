/*
 * Tests how the player finds, levels, equips, selects and saves relics. The tests act through
 * User() and read the result from the relic groups, from counted events or from tracked points. To
 * check loading, a test edits the live record or plays a few steps and then calls Restart(), which
 * writes the record out and reads it back. Expected prices and factors come from the table rows,
 * so they follow the content, while some tests also need a minimum number of groups or relics.
 */
#include "PlayerFixture.h"

#include "core/GameMath.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetUserInfo.h"
#include "support/LogCapture.h"
#include "tables/TableManager.h"
#include "tables/rows/RelicsRaceTypeTable.h"
#include "tables/rows/RelicsTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace
{

class RelicTest : public player_test::PlayerFixture
{
protected:
    // Gives the live record, not a copy: what a test changes here is what the next Restart() saves
    // and loads.
    NetUserInfo& Record() { return *User().GetNetUserInfo(); }

    // Relic ids in find order, from the content.
    std::vector<const RelicsTable*> RowsByOrder()
    {
        // A copy of the row list, so sorting it leaves the table manager's own order alone.
        auto rows = *Tables().GetTables<RelicsTable>();
        std::stable_sort(rows.begin(), rows.end(),
                         [](const RelicsTable* a, const RelicsTable* b)
                         { return a->UnlockOrder < b->UnlockOrder; });
        return rows;
    }

    int Count(engine::Sink<>& list)
    {
        // The handler keeps a pointer to its counter. A deque leaves existing elements in place
        // when it grows at the end; a vector could move them and leave the pointer dangling.
        // Callers get an index to pass to Seen().
        int* counter = &m_Counters.emplace_back(0);
        m_Connections.push_back(list.Connect([counter] { ++*counter; }));
        return static_cast<int>(m_Counters.size() - 1);
    }
    int Seen(int counter) const { return m_Counters[static_cast<std::size_t>(counter)]; }

private:
    std::deque<int> m_Counters;
    // Declared after the counters and so destroyed before them: the connections go while the
    // counters that their handlers write to still exist.
    std::vector<engine::Connection> m_Connections;
};

// The find order is the content's promise: 1 .. N without gaps, rising along the groups, so a
// find of order k is always followed by order k + 1.
TEST_F(RelicTest, ContentOrdersRunWithoutGapsAlongTheGroups)
{
    const auto rows = RowsByOrder();
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i]->UnlockOrder, static_cast<std::int32_t>(i + 1)) << "relic " << rows[i]->Id;
    const auto races = *Tables().GetTables<RelicsRaceTypeTable>();
    // Not reset between races. The rows are already sorted, so the check bites where one race ends
    // and the next begins: if the first race ends at order 5, the second has to start above 5.
    std::int32_t lastOrder = 0;
    for (const RelicsRaceTypeTable* race : races)
        for (const RelicsTable* row : rows)
            if (row->RaceType == race->Id)
            {
                EXPECT_GT(row->UnlockOrder, lastOrder) << "relic " << row->Id;
                lastOrder = row->UnlockOrder;
            }
}

TEST_F(RelicTest, NewPlayerHasOneLockedGroupPerRaceAndThePriceOfOrderOne)
{
    const auto races = *Tables().GetTables<RelicsRaceTypeTable>();
    ASSERT_EQ(User().AllRelicInfos.size(), races.size());
    std::size_t total = 0;
    for (std::size_t k = 0; k < races.size(); ++k)
    {
        const RelicInfo& group = *User().AllRelicInfos[k];
        // A group's id is its position in the race list, counted from 0, while RaceTypeId holds
        // the id from the table. This is why other tests can pass 0 as the id of the first group.
        EXPECT_EQ(group.Id(), static_cast<std::int32_t>(k));
        EXPECT_EQ(group.RaceTypeId, races[k]->Id);
        EXPECT_TRUE(group.IsLock);
        EXPECT_EQ(group.CurEquipRelicItemInfo, nullptr);
        for (const auto& item : group.RelicItemInfos)
        {
            EXPECT_TRUE(item->IsLock());
            EXPECT_EQ(item->Lv(), 1);
            EXPECT_EQ(item->Table->RaceType, races[k]->Id);
            EXPECT_EQ(item->OwnFactor, 0.0);
        }
        total += group.RelicItemInfos.size();
    }
    EXPECT_EQ(User().TotalRelicCount(), static_cast<std::int32_t>(total));
    EXPECT_EQ(User().CurFindRelicOrder(), 1);
    EXPECT_DOUBLE_EQ(User().CurFindRelicCost, static_cast<double>(RowsByOrder().front()->UnlockCostNum));
}

TEST_F(RelicTest, LevelCostGrowsGeometricallyInSinglePrecision)
{
    RelicItemInfo* item = User().AllRelicInfos[0]->RelicItemInfos[0].get();
    const RelicsTable& row = *item->Table;
    for (int lv = 1; lv <= 4; ++lv)
    {
        // The price is worked out in float and widened only at the end; the same formula in double
        // would round differently and miss the comparison. With a growth of 1.5 and an initial
        // cost of 100, levels 1, 2 and 3 cost 100, 150 and 225.
        const float expected =
            std::pow(row.LvUpCostNum, static_cast<float>(lv - 1)) * static_cast<float>(row.InitialCostNum);
        EXPECT_DOUBLE_EQ(item->NextLvCost, static_cast<double>(expected)) << "level " << lv;
        // Raises the level for the next pass, so the loop checks the prices at levels 1 to 4 and
        // leaves the relic at 5.
        User().LvUpRelic(item->Id(), false);
    }
    EXPECT_EQ(item->Lv(), 5);
}

// Every relic is found in the table's order; a group's first find selects it, a second find in
// the same group leaves the selection alone; past the last relic nothing is found and nothing
// is raised.
TEST_F(RelicTest, FindingFollowsTheOrderAndStopsAfterTheLast)
{
    const int changes = Count(User().OnRelicInfosChangeEvent);
    const int factors = Count(User().OnFactorChangeEvent);
    const auto rows = RowsByOrder();
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        // Read before the find, because LotteryRelic() moves the price on to the next order.
        EXPECT_DOUBLE_EQ(User().CurFindRelicCost, static_cast<double>(rows[i]->UnlockCostNum))
            << "find " << i;
        RelicItemInfo* found = User().LotteryRelic();
        ASSERT_NE(found, nullptr) << "find " << i;
        EXPECT_EQ(found->Id(), rows[i]->Id);
        EXPECT_FALSE(found->IsLock());
        RelicInfo* group = User().GetRelicInfo(found->Id());
        ASSERT_NE(group, nullptr);
        EXPECT_FALSE(group->IsLock);
        // The first relic of each race is the one its group shows.
        const RelicItemInfo* first = group->RelicItemInfos.front().get();
        EXPECT_EQ(group->CurSelectItemInfo, first);
        EXPECT_EQ(User().GetSelectRelicItemInfo(group->Id()), first);
    }
    // Each find raises both events exactly once, whether or not it is the first of its group.
    EXPECT_EQ(Seen(changes), static_cast<int>(rows.size()));
    EXPECT_EQ(Seen(factors), static_cast<int>(rows.size()));

    // Asked twice, to show that the end is a lasting state and that a failed find does not move
    // the order on.
    EXPECT_EQ(User().LotteryRelic(), nullptr);
    EXPECT_EQ(User().LotteryRelic(), nullptr);
    EXPECT_EQ(Seen(changes), static_cast<int>(rows.size()));
    EXPECT_EQ(Seen(factors), static_cast<int>(rows.size()));
    for (const auto& group : User().AllRelicInfos)
        EXPECT_TRUE(group->AllUnLock);
}

// A record whose found relics stand out of order in its list: resuming one past the last found
// relic of the list would land on a found order and no relic could be found again.
TEST_F(RelicTest, ARecordResumesAtTheLowestOrderNotFound)
{
    NetRelicData& group = Record().RelicDatas[0];
    // Three entries are marked found below, and a fourth has to stay locked as the one to resume
    // at.
    ASSERT_GE(group.RelicItemDatas.size(), 4u);
    // If the entries stand in orders 1, 2, 3, 4, the list becomes 3, 2, 1, 4 with the first three
    // found. One past the last found entry would be order 2, which is found already; the lowest
    // order not found is 4.
    std::reverse(group.RelicItemDatas.begin(), group.RelicItemDatas.begin() + 3);
    for (int i = 0; i < 3; ++i)
        group.RelicItemDatas[static_cast<std::size_t>(i)].IsLock = false;
    const std::int32_t locked = group.RelicItemDatas[3].Id;
    const std::int32_t lockedOrder = Tables().GetTableById<RelicsTable>(locked)->UnlockOrder;

    Restart();

    EXPECT_EQ(User().CurFindRelicOrder(), lockedOrder);
    EXPECT_DOUBLE_EQ(User().CurFindRelicCost,
                     static_cast<double>(Tables().GetTableById<RelicsTable>(locked)->UnlockCostNum));
    RelicItemInfo* found = User().LotteryRelic();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id(), locked);
    // One more find has to work too, so the order moves on properly from the resumed place.
    EXPECT_NE(User().LotteryRelic(), nullptr);
}

TEST_F(RelicTest, ARelicWithoutARowIsLeftOutAndKeptInTheRecord)
{
    // An id with no row in the table. It is marked found and put first in its group, so if loading
    // counted it, the group would show as unlocked.
    NetRelicItemData unknown(59999);
    unknown.Lv = 7;
    unknown.IsLock = false;
    Record().RelicDatas[1].RelicItemDatas.insert(Record().RelicDatas[1].RelicItemDatas.begin(), unknown);
    // Taken after the insert, so it includes the unknown entry; the group built from it has one
    // relic fewer.
    const std::size_t items = Record().RelicDatas[1].RelicItemDatas.size();
    const std::int32_t total = User().TotalRelicCount();

    // Has to exist before the restart, since the error is logged while the record loads.
    testing_support::LogCapture log;
    Restart();

    EXPECT_TRUE(log.HasError("59999"));
    EXPECT_EQ(User().TotalRelicCount(), total);
    EXPECT_EQ(User().GetRelicInfo(59999), nullptr);
    EXPECT_EQ(User().AllRelicInfos[1]->RelicItemInfos.size(), items - 1);
    // Still the group of its race, still locked, and finding starts at order 1.
    EXPECT_TRUE(User().AllRelicInfos[1]->IsLock);
    EXPECT_EQ(User().CurFindRelicOrder(), 1);

    // A find changes the relic state before the second restart, so the entry is shown to survive a
    // save that follows play as well as the first load.
    User().LotteryRelic();
    Restart();
    const auto& kept = Record().RelicDatas[1].RelicItemDatas;
    ASSERT_EQ(kept.size(), items);
    EXPECT_EQ(kept[0].Id, 59999);
    EXPECT_EQ(kept[0].Lv, 7);
    EXPECT_FALSE(kept[0].IsLock);
}

TEST_F(RelicTest, EquippingAnotherRelicOfTheGroupLeavesOnlyItEquipped)
{
    RelicInfo& group = *User().AllRelicInfos[0];
    const std::int32_t a = group.RelicItemInfos[0]->Id();
    const std::int32_t b = group.RelicItemInfos[1]->Id();
    std::vector<RelicsUnlockedPoint> points;
    // The handler writes to the local list by reference. The list is declared first, so it
    // outlives the connection.
    auto tracked = User().OnRelicsUnlockedPointEvent.Connect([&points](const RelicsUnlockedPoint& point)
                                                             { points.push_back(point); });

    User().EquipRelic(a);
    User().EquipRelic(b);

    EXPECT_FALSE(group.GetItemInfo(a)->IsEquipped());
    EXPECT_TRUE(group.GetItemInfo(b)->IsEquipped());
    EXPECT_EQ(group.CurEquipRelicItemInfo, group.GetItemInfo(b));
    // Two calls give two points: taking the first relic off when the second is equipped sends none
    // of its own.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(points[1].relics_id, b);
    EXPECT_TRUE(points[1].relics_equipping);
    EXPECT_EQ(points[1].relics_lv, 1);
    EXPECT_FALSE(points[1].relics_name.empty());
}

TEST_F(RelicTest, LevellingTracksTheLevelBeforeTheRise)
{
    const std::int32_t id = User().AllRelicInfos[0]->RelicItemInfos[0]->Id();
    std::vector<std::int32_t> levels;
    auto tracked = User().OnRelicsUnlockedPointEvent.Connect([&levels](const RelicsUnlockedPoint& point)
                                                             { levels.push_back(point.relics_lv); });
    const int factors = Count(User().OnFactorChangeEvent);

    User().LvUpRelic(id, false);
    User().LvUpRelic(id, true);
    User().LvUpRelic(12345, true);

    // The relic goes from 1 to 2 and then to 3, and each point carries the level before the step.
    // The unknown id 12345 sends no point and raises no event. Of the two real rises, only the one
    // called with true raises the factor event, which makes the count 1.
    EXPECT_EQ(levels, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(Seen(factors), 1);
}

// Own factors count once found, for every attribute they name; the equipped factor only for
// the equipped relic.
TEST_F(RelicTest, FactorsOfFoundAndEquippedRelics)
{
    // Taken before any relic is found, as the base that the relic factor multiplies later on.
    const double atkBefore = User().GetAllFactors(GameEnum::AttType::Atk);
    RelicItemInfo* first = User().LotteryRelic();
    ASSERT_NE(first, nullptr);
    const RelicsTable& row = *first->Table;
    ASSERT_FALSE(row.OwnEffectAttributionType.empty());
    const auto own = static_cast<GameEnum::AttType>(row.OwnEffectAttributionType[0]);
    const auto equip = static_cast<GameEnum::AttType>(row.EquipAttributionType);

    EXPECT_DOUBLE_EQ(User().GetRelicAllFactors(own), static_cast<double>(row.InitialOwnEffectValuePercent));
    EXPECT_DOUBLE_EQ(User().GetRelicAllFactors(equip), 0.0);
    // The relic source reaches the attribute total (attack multiplies its sources).
    ASSERT_EQ(own, GameEnum::AttType::Atk);
    // With an own factor of 0.1, a total of 2.0 becomes 2.0 * 1.1 = 2.2; adding the factor would
    // give 2.1 instead.
    EXPECT_DOUBLE_EQ(User().GetAllFactors(own),
                     atkBefore * (1.0 + static_cast<double>(row.InitialOwnEffectValuePercent)));

    User().EquipRelic(first->Id());
    EXPECT_DOUBLE_EQ(User().GetRelicAllFactors(equip), static_cast<double>(row.EquipInitialValuePercent));
    // The text shows the factor as a percentage: 0.25 is formatted from 25 and gets the sign
    // appended.
    EXPECT_EQ(first->EquippedStrFactor(),
              GameMath::GetDoubleString(first->EquippedFactor * 100.0, true) + "%");

    User().LvUpRelic(first->Id(), true);
    // Level 2 is the initial value plus one increment. The two are added in the type of the row's
    // fields before widening, so the rounding matches.
    EXPECT_DOUBLE_EQ(User().GetRelicAllFactors(own),
                     static_cast<double>(row.InitialOwnEffectValuePercent + row.OwnEffectIncrementPercent));
    EXPECT_DOUBLE_EQ(User().GetRelicAllFactors(equip),
                     static_cast<double>(row.EquipInitialValuePercent + row.EquipIncrementValuePercent));

    // A locked relic counts nothing, even equipped its equipped factor is what equipping gives.
    RelicItemInfo* locked = User().AllRelicInfos[3]->RelicItemInfos[0].get();
    // Only one relic has been found so far, so the fourth group is still untouched.
    EXPECT_TRUE(locked->IsLock());
    EXPECT_EQ(locked->OwnFactor, 0.0);
}

TEST_F(RelicTest, CyclingTheShownRelicWrapsBothWays)
{
    RelicInfo& group = *User().AllRelicInfos[0];
    const auto& items = group.RelicItemInfos;
    // Starting from the last relic makes the very first step wrap. In a group of five the
    // positions run 4, 0, 4, 3.
    User().SelectRelic(items.back()->Id());
    User().NextSelect(0);
    EXPECT_EQ(User().GetSelectRelicItemInfo(0), items.front().get());
    User().PreSelect(0);
    EXPECT_EQ(User().GetSelectRelicItemInfo(0), items.back().get());
    User().PreSelect(0);
    EXPECT_EQ(User().GetSelectRelicItemInfo(0), items[items.size() - 2].get());
    // Outside the list: nothing.
    User().NextSelect(-1);
    User().NextSelect(static_cast<std::int32_t>(User().AllRelicInfos.size()));
    EXPECT_EQ(User().GetSelectRelicItemInfo(99), nullptr);
}

TEST_F(RelicTest, ARestartInTheMiddleOfFindingReadsBackTheSameState)
{
    // Six finds use up orders 1 to 6, which is why the find after the restart has to give order 7.
    for (int i = 0; i < 6; ++i)
        ASSERT_NE(User().LotteryRelic(), nullptr);
    const std::int32_t levelled = User().AllRelicInfos[1]->RelicItemInfos[0]->Id();
    User().LvUpRelic(levelled, true);
    User().LvUpRelic(levelled, true);
    User().EquipRelic(levelled);
    User().SelectRelic(User().AllRelicInfos[0]->RelicItemInfos[2]->Id());

    struct Item
    {
        std::int32_t id, lv;
        bool lock, equipped, select;
        // The defaulted comparison covers every field, so two whole snapshots can be compared in
        // one check.
        bool operator==(const Item&) const = default;
    };
    const auto snapshot = [this]
    {
        std::vector<Item> items;
        for (const auto& group : User().AllRelicInfos)
            for (const auto& item : group->RelicItemInfos)
                items.push_back(
                    {item->Id(), item->Lv(), item->IsLock(), item->IsEquipped(), item->IsSelect()});
        return items;
    };
    // The snapshot holds plain values and no pointers, so nothing built before the restart is read
    // after it.
    const auto before = snapshot();
    const std::int32_t order = User().CurFindRelicOrder();
    const double cost = User().CurFindRelicCost;
    const double atk = User().GetRelicAllFactors(GameEnum::AttType::Atk);

    Restart();

    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(User().CurFindRelicOrder(), order);
    EXPECT_DOUBLE_EQ(User().CurFindRelicCost, cost);
    EXPECT_DOUBLE_EQ(User().GetRelicAllFactors(GameEnum::AttType::Atk), atk);
    // Compared by id, because the relic objects from before the restart are not the ones to look
    // at now.
    EXPECT_EQ(User().GetRelicInfo(levelled)->CurEquipRelicItemInfo->Id(), levelled);
    RelicItemInfo* next = User().LotteryRelic();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Table->UnlockOrder, 7);
}

} // namespace
