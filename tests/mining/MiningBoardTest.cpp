/*
 * Checks how a mining board is generated, opened from its top row, saved, reloaded and stamped
 * with multi-cell blocks. The fixture seeds the random generator before it makes the manager, so
 * the rolls of a test repeat from run to run. Tests about opening and digging lay out their own
 * cells over a board of locked dirt, then run the fill or a hit. Tests that load an altered record
 * save, copy the record, drop the manager, store the copy and only then make a new manager,
 * because RestartDigger would save the live board over the altered text.
 */
#include "MiningFixture.h"

#include "core/events/EventManager.h"
#include "core/save/RecordJson.h"
#include "tables/rows/MineRefreshTable.h"
#include "tables/rows/MineRewardTable.h"

#include <gtest/gtest.h>

#include <set>

namespace mining_test
{
namespace
{

using Board = MiningFixture;

// Joins the saved part of the cells in row order, so two boards give equal text only if their
// saved fields and positions agree. Values kept outside netCubeInfo, such as cubeIconId, are not
// compared.
std::string BoardText(DiggerMgr& digger)
{
    std::string text;
    for (const auto& row : digger.GetMapInfo())
        for (const auto& cube : row)
            text += LumoFrameWork::RecordJson::ToText(cube->netCubeInfo) + "\n";
    return text;
}

TEST_F(Board, ANewBoardHasThreeBatchesOfSixColumnsAndOpensFromTheTop)
{
    const auto& map = Digger().GetMapInfo();
    // Three batches of seven rows. A fatal check, since the loops below index the board by these
    // sizes.
    ASSERT_EQ(map.size(), 21u);
    std::set<std::int32_t> ids;
    for (std::size_t x = 0; x < map.size(); ++x)
    {
        ASSERT_EQ(map[x].size(), 6u);
        for (std::size_t y = 0; y < 6; ++y)
        {
            EXPECT_EQ(map[x][y]->x(), static_cast<int>(x));
            EXPECT_EQ(map[x][y]->y(), static_cast<int>(y));
            ids.insert(map[x][y]->id());
        }
    }
    for (const std::int32_t id : ids)
        EXPECT_TRUE(id >= 1001 && id <= 1006) << id;
    // Blank space of the top row seeds the fill, and reveals its neighbours.
    for (std::size_t y = 0; y < 6; ++y)
        if (map[0][y]->IsBlank())
        {
            EXPECT_FALSE(map[0][y]->isLock());
            // The edge columns have one side neighbour. y is unsigned, so y - 1 at column 0 would
            // wrap far outside the row.
            if (y > 0)
            {
                EXPECT_FALSE(map[0][y - 1]->isLock());
            }
            if (y < 5)
            {
                EXPECT_FALSE(map[0][y + 1]->isLock());
            }
            EXPECT_FALSE(map[1][y]->isLock());
        }
    EXPECT_EQ(Record().curMoveCount, 0);
    EXPECT_EQ(Digger().GetDeepMap(), 0);
}

TEST_F(Board, ASavedBoardIsRestoredExactlyWithoutNewRollsOrFill)
{
    // Some state a fresh board does not have: a lock kept, a visit mark, a used reward.
    Cell(3, 2).setIsVisit(true);
    Cell(4, 4).setIsLock(true);
    Cell(5, 1).netCubeInfo.isTaked = true;
    // Taken before the restart, which destroys the manager and its cells.
    const std::string before = BoardText(Digger());
    RestartDigger();
    EXPECT_EQ(BoardText(Digger()), before);
}

TEST_F(Board, ABoardOfOtherThan126CellsIsMadeAnewWithBothLoadingTexts)
{
    Digger().SaveNetData();
    // A copy, not a reference: DropDigger destroys the manager that owns the record.
    NetCubeMapMgr record = Record();
    // 120 cells are 20 full rows, one row short of the 21 x 6 = 126 a board needs.
    record.netMapCube.resize(120);
    // A balance unlike a new record's shows that only the board is made anew and the rest of the
    // record is kept.
    record.mineNetData = 42.0;
    DropDigger();
    StoreRecord(GameEnum::NetType::DiggerMgr, LumoFrameWork::RecordJson::ToText(record));
    std::vector<std::string> texts;
    // Connected before MakeDigger because the texts are raised while the manager loads.
    auto connection = LumoFrameWork::EventManager::AssetLoadingEvent.Connect(
        [&texts](std::string text, int progress)
        {
            EXPECT_EQ(progress, 96);
            texts.push_back(text);
        });
    MakeDigger();
    EXPECT_EQ(texts, (std::vector<std::string>{"T11074", "T11075"}));
    EXPECT_EQ(Digger().GetMapInfo().size(), 21u);
    EXPECT_DOUBLE_EQ(Digger().stone(), 42.0);
}

TEST_F(Board, SavingTwiceWritesTheSameTextEachTime)
{
    Digger().SaveNetData();
    const std::string first = StoredMining();
    Digger().SaveNetData();
    EXPECT_EQ(StoredMining(), first);
    // Keeps the comparison above from passing on two texts that hold no board.
    EXPECT_NE(first.find("\"netMapCube\""), std::string::npos);
}

// One expected block: the kind written in the plan, the cell id it becomes, its width in columns
// over two rows, and the lower-row columns that may carry a reward.
struct StampCase
{
    std::int32_t kind;
    std::int32_t id;
    int width;
    std::vector<int> rewardColumns;
};

TEST_F(Board, OneBlockPerBatchTheLargestRolledWithRewardsOnItsLowerRow)
{
    const StampCase cases[] = {
        {3, 1004, 2, {0, 1}},
        {4, 1005, 3, {0, 2}},
        {5, 1006, 6, {1, 3, 5}},
    };
    for (const StampCase& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // A batch that rolled a specialOne and the case's kind.
        Digger().cubeManager->mapCube.clear();
        std::vector<std::vector<std::int32_t>> plan(7, std::vector<std::int32_t>(6, 1));
        // In the second and third case this specialOne competes with a larger kind and must lose;
        // in the first both rolls are specialOne and still give one block.
        plan[0][4] = 3;
        plan[1][5] = c.kind;
        // Several rolls, so the first cell almost always carries some.
        for (int attempt = 0; attempt < 50; ++attempt)
        {
            // Cleared on each attempt so that the board holds a single batch of seven rows when
            // the checks read it.
            Digger().cubeManager->mapCube.clear();
            Digger().CreatePlanData(plan);
            if (!Cell(5, 0).curRewardsIndex().empty() || c.id == 1004) break;
        }
        ASSERT_EQ(Digger().GetMapInfo().size(), 7u);
        // Rolled special positions stay blank.
        EXPECT_EQ(Cell(0, 4).id(), 1001);
        EXPECT_EQ(Cell(1, 5).id(), 1001);
        for (int y = 0; y < 6; ++y)
        {
            // The block starts at column 0 of rows 4 and 5, wherever its kind was rolled. With
            // width 3, columns 0 to 2 hold 1005 and columns 3 to 5 stay dirt.
            const bool inBlock = y < c.width;
            EXPECT_EQ(Cell(4, y).id(), inBlock ? c.id : 1002) << y;
            EXPECT_EQ(Cell(5, y).id(), inBlock ? c.id : 1002) << y;
            EXPECT_EQ(Cell(6, y).id(), 1002) << y;
            if (!inBlock) continue;
            EXPECT_EQ(Cell(4, y).indexOfSpecial(), y);
            // Numbering runs on from the upper row: with width 3 the upper cells are 0 to 2 and
            // the lower ones 3 to 5.
            EXPECT_EQ(Cell(5, y).indexOfSpecial(), c.width + y);
            EXPECT_TRUE(Cell(4, y).curRewardsIndex().empty());
        }
        const auto& rows = Cell(5, 0).mineRewardTable;
        ASSERT_NE(rows, nullptr);
        std::size_t carried = 0;
        for (int y = 0; y < c.width; ++y)
        {
            const auto& rolled = Cell(5, y).curRewardsIndex();
            const bool expected =
                std::find(c.rewardColumns.begin(), c.rewardColumns.end(), y) != c.rewardColumns.end();
            if (!expected)
            {
                EXPECT_TRUE(rolled.empty()) << y;
            }
            // An upper bound only, as a reward column may roll nothing.
            EXPECT_LE(rolled.size(), 1u);
            carried += rolled.size();
        }
        EXPECT_LE(carried, c.rewardColumns.size());
    }
}

TEST_F(Board, ATopRowWithNoOpeningUnlocksNothing)
{
    FillDirt(true);
    Digger().ConnectivityColor();
    for (const auto& row : Digger().GetMapInfo())
        for (const auto& cube : row)
            EXPECT_TRUE(cube->isLock());
}

TEST_F(Board, TheFillRevealsTheBorderOfOpenSpaceAndStopsThere)
{
    FillDirt(true);
    PutBlank(0, 0);
    // Reached through (0, 0), so the fill has to travel down and not just open the neighbours of
    // the top row.
    PutBlank(1, 0);
    Digger().ConnectivityColor();
    EXPECT_FALSE(Cell(0, 1).isLock());
    EXPECT_FALSE(Cell(1, 1).isLock());
    EXPECT_FALSE(Cell(2, 0).isLock());
    // (0, 2) and (3, 0) lie behind dirt that was revealed but still stands, and the fill does not
    // pass through standing cells.
    EXPECT_TRUE(Cell(0, 2).isLock());
    EXPECT_TRUE(Cell(3, 0).isLock());
}

TEST_F(Board, AHoeHitOnALockedCellChangesNothing)
{
    FillDirt(true);
    // Hoes are in stock, so the refusal below comes from the lock and not from an empty balance.
    Record().hoeNetData->curCount = 5;
    int changes = 0;
    auto refresh = Digger().RefreshAllMapEvent.Connect([&changes] { ++changes; });
    Cell(0, 0).Dig(false);
    EXPECT_TRUE(Cell(0, 0).isLive());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(Digger().MineClickDigItem(19, 1002, 0, 0));
    EXPECT_DOUBLE_EQ(Digger().hoe(), 5.0);
}

TEST_F(Board, AnIconIsTakenFromTheRefreshRowOfTheKind)
{
    EXPECT_EQ(PutBlank(0, 0).cubeIconId, -1);
    EXPECT_EQ(Put(0, 1, 1002).cubeIconId, 96001);
    EXPECT_EQ(Put(0, 2, 1003).cubeIconId, 96002);
    EXPECT_EQ(Put(0, 3, 1005).cubeIconId, 96004);
}

TEST_F(Board, AFourthRefreshRowIsSkippedSoEveryPickIsAKind)
{
    // A fourth row's share would give the remainder's pick no kind.
    CubeManager& manager = *Digger().cubeManager;
    // The manager is given only the address of this row, so it must outlive the picks below.
    MineRefreshTable fourth;
    fourth.Id = 104;
    fourth.Type = {1};
    fourth.IconId = {96001};
    fourth.ProbabilityPercent = 0.1f;
    fourth.DetailProbabilityPercent = {1.0f};
    manager.mineRefreshTables.push_back(&fourth);
    // Set up again so that the added row would take a share if it were not skipped.
    manager.InitPbData();
    manager.InitPrePb();
    manager.InitPreDetailPb();
    ASSERT_EQ(manager.pb.size(), 4u);
    for (int i = 0; i < 2000; ++i)
    {
        const std::int32_t kind = manager.CreateCube();
        ASSERT_TRUE(kind >= 0 && kind <= 5) << kind;
    }
}

TEST_F(Board, ACellWithoutItsRowIsInertBlankSpace)
{
    // Left unlocked, so a lock cannot be the reason the dig does nothing.
    CubeInfo& cube = Put(0, 0, 9999, false);
    EXPECT_EQ(cube.mineRewardTable, nullptr);
    EXPECT_TRUE(cube.IsBlank());
    EXPECT_FALSE(cube.isLive());
    EXPECT_TRUE(cube.curRewardsIndex().empty());
    cube.Dig(true);
    EXPECT_FALSE(cube.isTaked());
}

TEST_F(Board, SavedRewardIndexesBeyondTheRowAreDropped)
{
    Digger().SaveNetData();
    NetCubeMapMgr record = Record();
    // The values follow the field order of NetCubeInfo. Of the reward indexes 0, 7 and -1, 7 is
    // past the end of the dirt row and -1 is below its start, so loading keeps just 0.
    record.netMapCube[0] = NetCubeInfo{1002, 1, 0, 0, 1, true, false, false, false, 0, {0, 7, -1}};
    DropDigger();
    StoreRecord(GameEnum::NetType::DiggerMgr, LumoFrameWork::RecordJson::ToText(record));
    MakeDigger();
    EXPECT_EQ(Cell(0, 0).curRewardsIndex(), std::vector<std::int32_t>{0});
}

} // namespace
} // namespace mining_test
