/*
 * Tests a single research node on its own, with no manager or fixture. Each node is built from a
 * stored entry and a table row that the test owns; it works out its state, cost, time and factors
 * from them and writes its level and selection back to the entry. Nodes that depend on each other
 * are put in one list and linked before they are used.
 */
#include "player/ResearchInfo.h"
#include "player/records/NetResearchInfo.h"
#include "tables/rows/TechTreeTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{

// A condition is a pair of node id and level, so {1, 3} asks for node 1 at level 3, and {0, 0}
// asks for nothing.
TechTreeTable MakeRow(std::int32_t id, std::int32_t maxLv, float increment,
                      std::vector<std::int32_t> condition1 = {0, 0})
{
    TechTreeTable row;
    row.Id = id;
    row.AttributionId = 222;
    row.TalentMaxLv = maxLv;
    row.IncrementValuePercent = increment;
    row.InitialCostNum = 10;
    row.UnlockCondition1 = std::move(condition1);
    row.UnlockCondition2 = {0, 0};
    row.UnlockCondition3 = {0, 0};
    row.NeedTime = 10;
    return row;
}

} // namespace

TEST(ResearchInfoTest, PrerequisiteHoldsAtItsLevelExactly)
{
    // Rows and entries are declared before the nodes that use them, so they are destroyed after
    // them.
    TechTreeTable first = MakeRow(1, 5, 0.1f);
    TechTreeTable second = MakeRow(2, 5, 0.1f, {1, 3});
    NetResearchInfo firstEntry{1, 0, false};
    NetResearchInfo secondEntry{2, 0, false};
    std::vector<std::unique_ptr<ResearchInfo>> infos;
    infos.push_back(std::make_unique<ResearchInfo>(firstEntry, first, nullptr));
    infos.push_back(std::make_unique<ResearchInfo>(secondEntry, second, nullptr));
    // Linking looks for prerequisites in the list, so it waits until all the nodes are in it.
    for (const auto& info : infos)
        info->LinkConditions(infos);

    ResearchInfo& prerequisite = *infos[0];
    ResearchInfo& dependent = *infos[1];
    EXPECT_TRUE(prerequisite.UnLock);
    EXPECT_EQ(prerequisite.CurState(), 1);
    // Indexed by level minus one: the dependent node is open at level 3 and locked at 1, 2, 4 and
    // 5. Add() on the prerequisite updates it with no further call.
    const std::int32_t unlockedAt[] = {0, 0, 1, 0, 0};
    for (int lv = 1; lv <= 5; ++lv)
    {
        ASSERT_TRUE(prerequisite.Add());
        EXPECT_EQ(dependent.UnLock, unlockedAt[lv - 1] == 1) << "prerequisite level " << lv;
    }
    // The level that unlocked it has been passed: locked again.
    EXPECT_EQ(dependent.CurState(), 0);
    EXPECT_EQ(prerequisite.CurState(), 3);
    EXPECT_TRUE(prerequisite.IsMaxLv());
    EXPECT_FALSE(prerequisite.Add());
    EXPECT_EQ(prerequisite.CurCount(), 5);
    prerequisite.Reset();
    EXPECT_EQ(prerequisite.CurCount(), 0);
    EXPECT_FALSE(dependent.UnLock);
}

TEST(ResearchInfoTest, FactorsAndStatesFollowTheLevel)
{
    TechTreeTable row = MakeRow(1, 2, 0.25f);
    NetResearchInfo entry{1, 0, false};
    ResearchInfo info(entry, row, nullptr);
    info.Refresh();
    EXPECT_EQ(info.FactorAttType, GameEnum::AttType::AddResearchTime);
    EXPECT_EQ(info.NextLvCost, 10);
    // The row gives minutes and the node gives seconds: 10 * 60 = 600.
    EXPECT_EQ(info.NeedTime(), 600);
    EXPECT_DOUBLE_EQ(info.OwnFactor, 0.0);
    // The factor at the next level: (0 + 1) * 0.25. After two levels of two it stays at 2 * 0.25.
    EXPECT_DOUBLE_EQ(info.WillOwnFactor, 0.25);
    ASSERT_TRUE(info.Add());
    EXPECT_EQ(info.CurState(), 2);
    EXPECT_DOUBLE_EQ(info.OwnFactor, 0.25);
    EXPECT_DOUBLE_EQ(info.WillOwnFactor, 0.5);
    ASSERT_TRUE(info.Add());
    EXPECT_EQ(info.CurState(), 3);
    // The next level is capped at the maximum.
    EXPECT_DOUBLE_EQ(info.WillOwnFactor, 0.5);
    EXPECT_EQ(entry.CurCount, 2);
}

TEST(ResearchInfoTest, UnlimitedMaximumAndBadRowValues)
{
    TechTreeTable row = MakeRow(1, -1, 0.1f, {7});
    // The negative time, ad and cost values below are read as 0.
    row.NeedTime = -3;
    row.AdsTransformTime = -5;
    row.AdsLimit = -1;
    row.PerMinCostNum = -2;
    NetResearchInfo entry{1, 0, false};
    ResearchInfo info(entry, row, nullptr);
    EXPECT_EQ(info.MaxCount(), ResearchInfo::UnlimitedMaxCount);
    // A prerequisite without its level is left out.
    EXPECT_TRUE(info.ConditionIds().empty());
    EXPECT_EQ(info.NeedTime(), 0);
    EXPECT_EQ(info.AdsTransformTime(), 0);
    EXPECT_EQ(info.TotalAdsLimit(), 0);
    EXPECT_EQ(info.PerMinCostNum(), 0);
}

TEST(ResearchInfoTest, SelectIsStoredInTheEntry)
{
    TechTreeTable row = MakeRow(1, 2, 0.25f);
    NetResearchInfo entry{1, 0, false};
    ResearchInfo info(entry, row, nullptr);
    info.Select(true);
    EXPECT_TRUE(entry.Select);
    EXPECT_TRUE(info.IsSelect());
}
