#include "MiningFixture.h"

#include "core/events/EventManager.h"
#include "core/helpers/GameHelperSaveKeys.h"
#include "support/RefusedWrites.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <utility>

namespace mining_test
{
namespace
{

using Dig = MiningFixture;
using Cells = std::set<std::pair<int, int>>;

// The visible cells that are no longer standing.
Cells Opened(DiggerMgr& digger)
{
    Cells opened;
    for (int x = 0; x < DiggerMgr::VisibleRows; ++x)
        for (int y = 0; y < DiggerMgr::Columns; ++y)
            if (!digger.GetCubeInfoByAxis(x, y)->isLive()) opened.insert({x, y});
    return opened;
}

struct Reward
{
    int x, y, id, num;
    bool isTop;
    bool operator==(const Reward&) const = default;
};

TEST_F(Dig, AHoeOpeningDirtCreditsAndSavesItsRewardAtTheDig)
{
    FillDirt(true);
    Record().hoeNetData->curCount = 5;
    CubeInfo& cube = Put(0, 0, 1002, false);
    // Entry 0 of dirt is one stone (1195).
    cube.curRewardsIndex() = {0};
    std::vector<Reward> flown;
    auto connection = Digger().OnAddRewardEvent.Connect(
        [&flown](std::int32_t x, std::int32_t y, std::int32_t id, std::int32_t num, bool top) {
            flown.push_back({x, y, id, num, top});
        });
    ASSERT_TRUE(Digger().CheckDigItem(19, 1002, 0, 0));
    ASSERT_TRUE(Digger().MineClickDigItem(19, 1002, 0, 0));
    EXPECT_FALSE(cube.isLive());
    EXPECT_TRUE(cube.isTaked());
    EXPECT_EQ(flown, (std::vector<Reward>{{0, 0, 1195, 1, true}}));
    EXPECT_DOUBLE_EQ(Digger().stone(), 1.0);
    EXPECT_DOUBLE_EQ(User().MineStone(), 1.0);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 4.0);
    // Saved with the dig: nothing is lost if the screen closes during the fly-in.
    const std::string stored = StoredMining();
    EXPECT_NE(stored.find("\"mineNetData\":1"), std::string::npos) << stored;
    // Its neighbours are revealed by the fill from the opened cell.
    EXPECT_FALSE(Cell(0, 1).isLock());
    EXPECT_FALSE(Cell(1, 0).isLock());
}

// A random equipment box (1198) is drawn at the dig: the player gets the item drawn, and the
// screen is told that item, not the box.
TEST_F(Dig, ARandomBoxIsAnnouncedAsTheItemItGave)
{
    FillDirt(true);
    Record().hoeNetData->curCount = 10;
    CubeInfo& cube = Put(0, 0, 1003, false);
    // Entry 3 of the stone block is the random equipment box.
    cube.curRewardsIndex() = {3};
    std::vector<Reward> flown;
    auto connection = Digger().OnAddRewardEvent.Connect(
        [&flown](std::int32_t x, std::int32_t y, std::int32_t id, std::int32_t num, bool top) {
            flown.push_back({x, y, id, num, top});
        });
    for (int hit = 0; hit < 5 && cube.isLive(); ++hit)
        ASSERT_TRUE(Digger().MineClickDigItem(19, 1003, 0, 0));
    ASSERT_FALSE(cube.isLive());
    ASSERT_EQ(flown.size(), 1u);
    EXPECT_NE(flown[0].id, 1198);
    // Row 101 of the draws: fourteen equipment pieces whose chances add up to all.
    const std::set<int> pieces{41111, 41112, 41113, 41211, 41212, 41213, 42111,
                               42112, 42113, 42211, 42212, 42213, 43111, 43211};
    EXPECT_TRUE(pieces.contains(flown[0].id)) << flown[0].id;
    EXPECT_EQ(flown[0].num, 1);
}

// The box's piece goes into the player's record and the dug cell into the mining record: both
// reach the disk or neither does.
TEST_F(Dig, ACellsRewardToThePlayerIsNeverStoredWithoutTheDugCell)
{
    FillDirt(true);
    Record().hoeNetData->curCount = 10;
    CubeInfo& cube = Put(0, 0, 1003, false);
    cube.curRewardsIndex() = {3};
    SaveAll();
    const std::string playerBefore = StoredRecord(GameEnum::NetType::UserMgr);
    const std::string miningBefore = StoredMining();
    {
        // The mining record cannot be stored, as if the process died before its write.
        testing_support::RefusedWrites refused(Settings().File(),
                                               GameHelper::GetGetUrl(GameEnum::NetType::DiggerMgr));
        ASSERT_TRUE(refused.Active());
        for (int hit = 0; hit < 5 && cube.isLive(); ++hit)
            ASSERT_TRUE(Digger().MineClickDigItem(19, 1003, 0, 0));
        ASSERT_FALSE(cube.isLive());
        EXPECT_EQ(StoredMining(), miningBefore);
        EXPECT_EQ(StoredRecord(GameEnum::NetType::UserMgr), playerBefore)
            << "the piece was stored without the dig";
    }
    // Nothing was lost: the next save stores both.
    SaveAll();
    EXPECT_NE(StoredRecord(GameEnum::NetType::UserMgr), playerBefore);
    RestartDigger();
    EXPECT_FALSE(Cell(0, 0).isLive());
}

TEST_F(Dig, AHoeOnASpecialCellGrantsOnceCostsNothingAndNeedsAHoe)
{
    FillDirt(true);
    Record().hoeNetData->curCount = 1;
    CubeInfo& cube = Put(0, 0, 1004, false);
    // Entry 0 of the specialOne block is ten stone.
    cube.curRewardsIndex() = {0};
    int specialHits = 0;
    cube.OnSpecialCubeChange.Add([&specialHits](CubeInfo&) { ++specialHits; });
    ASSERT_TRUE(Digger().MineClickDigItem(19, 1004, 0, 0));
    ASSERT_TRUE(Digger().MineClickDigItem(19, 1004, 0, 0));
    EXPECT_EQ(specialHits, 2);
    EXPECT_DOUBLE_EQ(Digger().stone(), 10.0);
    EXPECT_DOUBLE_EQ(Digger().hoe(), 1.0);
    EXPECT_TRUE(cube.isLive());
    // The block search leaves no marks behind.
    for (const auto& row : Digger().GetMapInfo())
        for (const auto& cell : row)
            EXPECT_FALSE(cell->isVisit());

    Record().hoeNetData->curCount = 0;
    std::vector<std::string> tips;
    auto tip =
        LumoFrameWork::EventManager::TipEvent.Connect([&tips](std::string text) { tips.push_back(text); });
    EXPECT_FALSE(Digger().CheckDigItem(19, 1004, 0, 0));
    Record().drillNetData->curCount = 0;
    Record().bombNetData->curCount = 0;
    EXPECT_FALSE(Digger().CheckDigItem(20, 1004, 0, 0));
    EXPECT_FALSE(Digger().CheckDigItem(21, 1004, 0, 0));
    EXPECT_EQ(tips, (std::vector<std::string>{"T11043", "T11044", "T11045"}));
}

TEST_F(Dig, ADrillOnColumnZeroOpensTheColumnAndItsRowSixNeighbour)
{
    FillDirt(true);
    Record().drillNetData->curCount = 3;
    auto& scrolls = WatchScrolls();
    EXPECT_EQ(Digger().GetDrillCubeItem(0, 0).size(), 9u);
    EXPECT_EQ(Digger().GetDrillCubeItem(0, 3).size(), 10u);
    ASSERT_TRUE(Digger().MineClickDigItem(20, 1002, 3, 0));
    Cells expected;
    for (int x = 0; x < 7; ++x)
        expected.insert({x, 0});
    expected.insert({6, 1});
    EXPECT_EQ(Opened(Digger()), expected);
    EXPECT_EQ(scrolls, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(Digger().drill(), 2.0);
}

TEST_F(Dig, BombsTouchTheirDiamondInsideTheWindow)
{
    const std::tuple<int, int, Cells, std::vector<int>> cases[] = {
        {0, 0, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0}}, {}},
        {6, 3, {{6, 1}, {6, 2}, {6, 3}, {6, 4}, {6, 5}, {5, 2}, {5, 3}, {5, 4}, {4, 3}}, {1}},
    };
    for (const auto& [x, y, expected, expectedScrolls] : cases)
    {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        FillDirt(true);
        Record().bombNetData->curCount = 2;
        m_Scrolls.clear();
        auto& scrolls = WatchScrolls();
        ASSERT_TRUE(Digger().MineClickDigItem(21, 1002, x, y));
        EXPECT_EQ(Opened(Digger()), expected);
        EXPECT_EQ(scrolls, expectedScrolls);
        EXPECT_DOUBLE_EQ(Digger().bomb(), 1.0);
    }
}

TEST_F(Dig, AHoeOnRowSixOverBlanksScrollsToTheNextStandingCell)
{
    FillDirt(true);
    Record().hoeNetData->curCount = 3;
    Put(6, 2, 1002, false).curRewardsIndex().clear();
    PutBlank(7, 2);
    PutBlank(8, 2);
    auto& scrolls = WatchScrolls();
    ASSERT_TRUE(Digger().MineClickDigItem(19, 1002, 6, 2));
    EXPECT_EQ(scrolls, std::vector<int>{3});

    // From row 9 on each row holding a special cell adds one.
    FillDirt(true);
    Put(6, 2, 1002, false);
    PutBlank(7, 2);
    PutBlank(8, 2);
    Put(9, 0, 1004);
    Put(10, 0, 1004);
    scrolls.clear();
    ASSERT_TRUE(Digger().MineClickDigItem(19, 1002, 6, 2));
    EXPECT_EQ(scrolls, std::vector<int>{5});
}

TEST_F(Dig, AHoeOnRowThreeNeverScrolls)
{
    FillDirt(true);
    Record().hoeNetData->curCount = 3;
    Put(3, 2, 1002, false);
    for (int x = 4; x < 10; ++x)
        PutBlank(x, 2);
    auto& scrolls = WatchScrolls();
    ASSERT_TRUE(Digger().MineClickDigItem(19, 1002, 3, 2));
    EXPECT_TRUE(scrolls.empty());
}

TEST_F(Dig, ADrillThroughABlockOnRowSixAsksForOneScroll)
{
    FillDirt(true);
    Record().drillNetData->curCount = 1;
    for (int x : {5, 6})
        for (int y : {0, 1})
            Put(x, y, 1004);
    auto& scrolls = WatchScrolls();
    ASSERT_TRUE(Digger().MineClickDigItem(20, 1002, 0, 0));
    // The block's own request (one row, two more as row 6 then starts with the block) and the
    // last-line check's become one.
    EXPECT_EQ(scrolls, std::vector<int>{3});
}

TEST_F(Dig, ADeepCaveScrollsAtMostTheHiddenRowsAndLooksNoFurtherThanTheBoard)
{
    FillDirt(true);
    Record().drillNetData->curCount = 1;
    for (int x = 7; x < DiggerMgr::BoardRows; ++x)
        PutBlank(x, 0);
    EXPECT_FALSE(Digger().CheckSpecialCube(15, 10));
    auto& scrolls = WatchScrolls();
    ASSERT_TRUE(Digger().MineClickDigItem(20, 1002, 0, 0));
    EXPECT_EQ(scrolls, std::vector<int>{14});
}

TEST_F(Dig, SevenOneRowScrollsRefillTheLastBatch)
{
    int refreshed = 0;
    auto connection = Digger().RefreshAllMapEvent.Connect([&refreshed] { ++refreshed; });
    for (int step = 1; step <= 7; ++step)
    {
        Digger().RefreshMoveMapDataByMoveCount(1);
        ASSERT_EQ(Digger().GetMapInfo().size(), 21u);
        const int empty = step % 7;
        for (int x = 0; x < 21; ++x)
            for (int y = 0; y < 6; ++y)
            {
                const bool shared = Digger().GetMapInfo()[x][y] == Digger().emptyCubeInfo;
                EXPECT_EQ(shared, x >= 21 - empty) << step << " " << x;
                if (!shared)
                {
                    EXPECT_EQ(Cell(x, y).x(), x);
                }
            }
    }
    EXPECT_EQ(Record().curMoveCount, 0);
    EXPECT_EQ(Digger().GetDeepMap(), 7);
    EXPECT_EQ(refreshed, 7);
}

TEST_F(Dig, AScrolledBoardComesBackAfterARestart)
{
    Digger().RefreshMoveMapDataByMoveCount(3);
    Digger().CostReward(19, 4);
    Digger().Produce(18, 6);
    const std::int32_t topId = Cell(0, 0).id();
    RestartDigger();
    EXPECT_DOUBLE_EQ(Digger().hoe(), 26.0);
    EXPECT_DOUBLE_EQ(Digger().stone(), 6.0);
    EXPECT_EQ(Record().curMoveCount, 3);
    EXPECT_EQ(Digger().GetDeepMap(), 3);
    EXPECT_EQ(Cell(0, 0).id(), topId);
    // The saved copies of the empty cell are the shared cell again.
    EXPECT_EQ(Digger().GetMapInfo()[20][0], Digger().emptyCubeInfo);
    Digger().RefreshMoveMapDataByMoveCount(4);
    EXPECT_EQ(Record().curMoveCount, 0);
    EXPECT_NE(Digger().GetMapInfo()[20][0], Digger().emptyCubeInfo);
}

} // namespace
} // namespace mining_test
