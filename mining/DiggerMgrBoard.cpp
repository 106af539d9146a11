/*
 * Builds the mining board, links its cells to the handlers and answers lookups on it. InitMap
 * restores the saved cell list through InitNetMap, or else appends generated batches with
 * CreateMap and opens what can be reached from the top row. Both routes make cells through
 * CreateCube, which wires them, and share cubeManager->mapCube, a list of rows indexed by row and
 * then column. InitMap has to run first, because the building code uses cubeManager and
 * emptyCubeInfo without checking them. The lookups at the end do check, and give an empty answer
 * before a load.
 */
#include "mining/DiggerMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "mining/CubeInfo.h"
#include "mining/CubeManager.h"

#include <string>

namespace
{

// 21 rows of 6 cells, so 126; a saved list of another length is not restored.
constexpr std::size_t BoardCells = static_cast<std::size_t>(DiggerMgr::BoardRows * DiggerMgr::Columns);

// Real seconds since start, for the load log.
std::string SinceStart()
{
    return std::to_string(LumoFrameWork::Timer::GetTime());
}

} // namespace

// A restored board returns early and keeps the lock states its cells were built with; only a newly
// made board goes through ConnectivityColor.
void DiggerMgr::InitMap(NetCubeMapMgr& record)
{
    if (!cubeManager) cubeManager = std::make_unique<CubeManager>(*tableManager, record, *userMgr);
    // A manager kept from an earlier load still points at the earlier record, so the pointer is
    // set on each call. The record has to outlive its use through the manager.
    cubeManager->netCubeMapMgr = &record;
    if (!emptyCubeInfo)
    {
        emptyCubeInfo =
            std::make_shared<CubeInfo>(tableManager, cubeManager->mineRefreshTables, CubeInfo::BlankId);
        emptyCubeInfo->setIsLive(true);
        // All four neighbours of (-1, -1) are off the board, so a connectivity walk that enters
        // this shared cell ends there. InitNetMap also recognises saved copies by this pair.
        emptyCubeInfo->setX(-1);
        emptyCubeInfo->setY(-1);
    }
    cubeManager->mapCube.clear();
    if (!record.netMapCube.empty())
    {
        LumoFrameWork::EventManager::AssetLoadingEvent.BroadCastEvent(
            LocalizationExtensions::GetLocalizedString(TextLoadMap), 96);
        engine::Log::Info("开始同步网络地图数据 " + std::to_string(record.netMapCube.size()) + " : " +
                          SinceStart());
        const bool restored = InitNetMap();
        engine::Log::Info("结束同步网络地图数据 " + std::to_string(record.netMapCube.size()) + " : " +
                          SinceStart());
        if (restored) return;
        engine::Log::Failure("DiggerMgr.InitMap: NetCubeMapMgr.netMapCube holds " +
                             std::to_string(record.netMapCube.size()) + " cells, not " +
                             std::to_string(BoardCells) + "; a new board is made");
    }
    record.netMapCube.clear();
    LumoFrameWork::EventManager::AssetLoadingEvent.BroadCastEvent(
        LocalizationExtensions::GetLocalizedString(TextCreateMap), 96);
    engine::Log::Info("开始创建本地地图数据: " + SinceStart());
    cubeManager->mapCube.clear();
    // 21 / 7 gives three batches, filling rows 0-6, 7-13 and 14-20.
    for (std::int32_t i = 0; i < BoardRows / BatchRows; ++i)
        CreateMap();
    // Runs once all the batches stand, so that an open path can cross from one batch into the
    // next.
    ConnectivityColor();
    engine::Log::Info("结束创建本地地图数据: " + SinceStart());
}

// Rebuilds the rows from the record's flat list, row by row: index 20 is row 3, column 2. The size
// is tested before anything changes, so a false result leaves both board and record as they were.
bool DiggerMgr::InitNetMap()
{
    NetCubeMapMgr& record = *cubeManager->netCubeMapMgr;
    const std::vector<NetCubeInfo>& cells = record.netMapCube;
    if (cells.size() != BoardCells) return false;
    cubeManager->mapCube.clear();
    // A reference, so a corrected value is written into the record itself.
    std::int32_t& moved = record.curMoveCount;
    if (moved < 0 || moved >= BatchRows)
    {
        engine::Log::Failure("DiggerMgr.InitNetMap: NetCubeMapMgr.curMoveCount " + std::to_string(moved) +
                             " is not 0..6; set to 0");
        moved = 0;
    }
    for (std::int32_t row = 0; row < BoardRows; ++row)
    {
        CubeManager::Row cubes;
        for (std::int32_t column = 0; column < Columns; ++column)
        {
            // A copy, so correcting its coordinates below leaves the record's list untouched.
            NetCubeInfo saved = cells[static_cast<std::size_t>(row * Columns + column)];
            // This test must come before the coordinate check, which would otherwise report the
            // shared cell as misplaced and turn it into a separate cell at this index.
            if (saved.x == -1 && saved.y == -1 && saved.id == CubeInfo::BlankId)
            {
                // A saved copy of the shared empty cell is that cell again.
                cubes.push_back(emptyCubeInfo);
                continue;
            }
            // A cell's place is its index in the list; saved coordinates must agree with it.
            if (saved.x != row || saved.y != column)
            {
                engine::Log::Failure("DiggerMgr.InitNetMap: NetCubeMapMgr.netMapCube[" +
                                     std::to_string(row * Columns + column) + "] says (" +
                                     std::to_string(saved.x) + ", " + std::to_string(saved.y) +
                                     "); placed at its index");
                saved.x = row;
                saved.y = column;
            }
            cubes.push_back(CreateCube(std::move(saved)));
        }
        cubeManager->mapCube.push_back(std::move(cubes));
    }
    return true;
}

// isSpecial, canReward and IsBlank are read once, here, so the cell must already have its kind.
// Call it once per cell, as a second call would add the handlers again. The handlers capture this
// manager, so it must still exist whenever a cell raises an event.
void DiggerMgr::Wire(CubeInfo& cell)
{
    if (cell.isSpecial) cell.OnSpecialCubeChange.Add([this](CubeInfo& c) { ClearAllSpecialCube(c); });
    if (cell.canReward) cell.OnAddReward.Add([this](CubeInfo& c) { AddReward(c); });
    if (!cell.IsBlank())
    {
        cell.OnLastLineCubeChange.Add([this](CubeInfo& c) { MoveAllMap(c); });
        cell.OnCheckLastLineCubeEvent.Add([this] { CheckLastLine(); });
        // Assigned rather than added, because the cell needs the bool result of this one callback.
        cell.OnCheckLastLineCubeEvent2 = [this](CubeInfo& c) { return CheckLastLine2(c); };
    }
    cell.OnCubeChange.Add([this](CubeInfo& c) { OnCubeChange(c); });
}

std::shared_ptr<CubeInfo> DiggerMgr::CreateCube(std::int32_t id, std::int32_t x, std::int32_t y)
{
    auto cube = std::make_shared<CubeInfo>(tableManager, cubeManager->mineRefreshTables, id);
    cube->setX(x);
    cube->setY(y);
    // Wired last, so nothing the coordinate setters do can reach the board's handlers.
    Wire(*cube);
    return cube;
}

std::shared_ptr<CubeInfo> DiggerMgr::CreateCube(NetCubeInfo netCubeInfo)
{
    // Read before the record is moved into the cell.
    const std::int32_t x = netCubeInfo.x;
    const std::int32_t y = netCubeInfo.y;
    auto cube =
        std::make_shared<CubeInfo>(tableManager, cubeManager->mineRefreshTables, std::move(netCubeInfo));
    cube->setX(x);
    cube->setY(y);
    Wire(*cube);
    return cube;
}

void DiggerMgr::CreateMap()
{
    // Counts the kinds over the whole batch, since the choice of block is made once for all 7
    // rows.
    std::array<std::int32_t, 6> counts{};
    for (std::int32_t r = 0; r < BatchRows; ++r)
    {
        // Read again for each row because the push below lengthens the board: with 14 rows
        // present, the batch takes rows 14 to 20.
        const std::int32_t row = RowCount();
        CubeManager::Row cubes;
        for (std::int32_t column = 0; column < Columns; ++column)
        {
            std::int32_t kind = cubeManager->CreateCube();
            if (kind < 0 || kind > 5) kind = static_cast<std::int32_t>(CubeType::blank);
            counts[static_cast<std::size_t>(kind)] += 1;
            // Kinds 0 to 2 map straight to an id, so kind 2 becomes BlankId + 2. Kinds 3 to 5 are
            // laid as blanks and only counted; CreateSpecialMap turns the counts into a block.
            const std::int32_t id = kind <= 2 ? CubeInfo::BlankId + kind : CubeInfo::BlankId;
            cubes.push_back(CreateCube(id, row, column));
        }
        cubeManager->mapCube.push_back(std::move(cubes));
    }
    CreateSpecialMap(counts);
}

void DiggerMgr::CreatePlanData(const std::vector<std::vector<std::int32_t>>& planData)
{
    std::array<std::int32_t, 6> counts{};
    for (std::size_t r = 0; r < planData.size(); ++r)
    {
        CubeManager::Row cubes;
        for (std::int32_t column = 0; column < Columns; ++column)
        {
            // A short inner list is filled up with kind 0, and entries past the sixth are ignored.
            std::int32_t kind = static_cast<std::size_t>(column) < planData[r].size()
                                    ? planData[r][static_cast<std::size_t>(column)]
                                    : 0;
            if (kind < 0 || kind > 5)
            {
                engine::Log::Failure("DiggerMgr.CreatePlanData: kind " + std::to_string(kind) + " at row " +
                                     std::to_string(r) + " is not a cell kind; blank");
                kind = 0;
            }
            counts[static_cast<std::size_t>(kind)] += 1;
            const std::int32_t id = kind <= 2 ? CubeInfo::BlankId + kind : CubeInfo::BlankId;
            cubes.push_back(CreateCube(id, static_cast<std::int32_t>(r), column));
        }
        cubeManager->mapCube.push_back(std::move(cubes));
    }
    CreateSpecialMap(counts);
}

// Stamps at most one block per batch, trying specialThree, then specialTwo, then specialOne. Only
// whether a count is above zero matters: with one specialTwo and four specialOne, a single
// specialTwo block is made.
void DiggerMgr::CreateSpecialMap(const std::array<std::int32_t, 6>& cubeBunk)
{
    for (const CubeType kind : {CubeType::specialThree, CubeType::specialTwo, CubeType::specialOne})
        if (cubeBunk[static_cast<std::size_t>(kind)] > 0)
        {
            CreateSpecialCubes(static_cast<std::int32_t>(kind));
            return;
        }
}

void DiggerMgr::CreateSpecialCubes(std::int32_t cubeType)
{
    switch (static_cast<CubeType>(cubeType))
    {
    case CubeType::specialOne:
        CreateSpecialOne();
        break;
    case CubeType::specialTwo:
        CreateSpecialTwo();
        break;
    case CubeType::specialThree:
        CreateSpecialThree();
        break;
    default:
        break;
    }
}

namespace
{

// A block is two rows high and width cells wide. Each entry of rewardColumns is a column of the
// lower row that can hold one reward, and must lie within the board's width.
struct BlockShape
{
    std::int32_t id;
    std::int32_t width;
    std::vector<std::int32_t> rewardColumns;
};

// Stamps a block on the batch's third- and second-last rows, from column 0.
void StampBlock(DiggerMgr& mgr, CubeManager& manager, const BlockShape& shape)
{
    // With 21 rows the block covers rows 18 and 19, and row 20 stays as generated.
    const std::int32_t n = static_cast<std::int32_t>(manager.mapCube.size());
    if (n < 3) return;
    const std::int32_t upper = n - 3;
    const std::int32_t lower = n - 2;
    std::vector<std::int32_t> blockRewards;
    for (std::int32_t row : {lower, upper})
        for (std::int32_t column = 0; column < shape.width; ++column)
        {
            auto cube = mgr.CreateCube(shape.id, row, column);
            // Each new cell comes with its own reward list. The block keeps just that of its lower
            // left cell, copied here because the lists are cleared below.
            if (row == lower && column == 0) blockRewards = cube->curRewardsIndex();
            // Numbers the block's cells from the upper left: at width 3 the upper row gets 0, 1, 2
            // and the lower row 3, 4, 5.
            cube->setIndexOfSpecial(row == upper ? column : shape.width + column);
            // Replaces the generated cell, so pointers obtained earlier for this place must not be
            // used afterwards.
            manager.mapCube[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                std::move(cube);
        }
    if (blockRewards.empty()) return;
    for (std::int32_t row : {lower, upper})
        for (std::int32_t column = 0; column < shape.width; ++column)
            manager.mapCube[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]
                ->curRewardsIndex()
                .clear();
    // One reward goes to each listed column in order; rewards beyond the number of columns are
    // dropped.
    for (std::size_t i = 0; i < blockRewards.size() && i < shape.rewardColumns.size(); ++i)
        manager.mapCube[static_cast<std::size_t>(lower)][static_cast<std::size_t>(shape.rewardColumns[i])]
            ->curRewardsIndex()
            .push_back(blockRewards[i]);
}

} // namespace

void DiggerMgr::CreateSpecialOne()
{
    StampBlock(*this, *cubeManager, {1004, 2, {0, 1}});
}

void DiggerMgr::CreateSpecialTwo()
{
    StampBlock(*this, *cubeManager, {1005, 3, {0, 2}});
}

void DiggerMgr::CreateSpecialThree()
{
    StampBlock(*this, *cubeManager, {1006, 6, {1, 3, 5}});
}

// Starts from the blank or unlocked cells of row 0. The visit marks are cleared first, since those
// of an earlier walk would stop this one short.
void DiggerMgr::ConnectivityColor()
{
    if (!cubeManager) return;
    for (auto& row : cubeManager->mapCube)
        for (auto& cube : row)
            cube->isVisitConnectivity = false;
    if (cubeManager->mapCube.empty()) return;
    for (auto& cube : cubeManager->mapCube.front())
        if (!cube->isVisitConnectivity && (cube->IsBlank() || !cube->isLock())) CheckConnectivity(*cube);
}

// The same walk from a single cell. It needs an existing board, and like ConnectivityColor it only
// opens locks, never closes them.
void DiggerMgr::ConnectivityCurCubeColor(CubeInfo& cube)
{
    for (auto& row : cubeManager->mapCube)
        for (auto& cell : row)
            cell->isVisitConnectivity = false;
    CheckConnectivity(cube);
}

// Unlocks the cell and spreads to its neighbours, except that a live, non-blank, non-special cell
// is opened but not passed. With (0, 2) blank and such a cell at (1, 2), the walk opens (1, 2) but
// does not reach (2, 2) through it.
void DiggerMgr::CheckConnectivity(CubeInfo& cube)
{
    if (!cube.IsBlank() && cube.isLive() && !cube.isSpecial)
    {
        cube.setIsLock(false);
        return;
    }
    cube.setIsLock(false);
    // Marked before the neighbours are visited; otherwise two adjoining blanks would call each
    // other without end.
    cube.isVisitConnectivity = true;
    for (std::size_t k = 0; k < dx.size(); ++k)
    {
        CubeInfo* next = GetCubeInfoByAxis(cube.x() + dx[k], cube.y() + dy[k]);
        if (next != nullptr && !next->isVisitConnectivity) CheckConnectivity(*next);
    }
}

// A place off the board, or one whose cell now has another id, counts as locked, so a caller with
// an outdated id gets true.
bool DiggerMgr::GetCubeLockInfo(std::int32_t id, std::int32_t x, std::int32_t y) const
{
    const CubeInfo* cube = GetCubeInfoByAxis(x, y);
    if (cube == nullptr) return true;
    if (cube->id() != id) return true;
    return cube->isLock();
}

// Opens just the four direct neighbours, without spreading further and without touching the cell's
// own lock.
void DiggerMgr::UnlockBlankCube(CubeInfo& cube)
{
    for (std::size_t k = 0; k < dx.size(); ++k)
        if (CubeInfo* next = GetCubeInfoByAxis(cube.x() + dx[k], cube.y() + dy[k])) next->setIsLock(false);
}

const std::vector<std::vector<std::shared_ptr<CubeInfo>>>& DiggerMgr::GetMapInfo() const
{
    // Gives the returned reference something lasting to refer to before a board exists.
    static const std::vector<std::vector<std::shared_ptr<CubeInfo>>> none;
    return cubeManager ? cubeManager->mapCube : none;
}

std::int32_t DiggerMgr::GetDeepMap() const
{
    return netCubeMapMgr ? netCubeMapMgr->allMoveCount : 0;
}

std::int32_t DiggerMgr::RowCount() const
{
    return cubeManager ? static_cast<std::int32_t>(cubeManager->mapCube.size()) : 0;
}

CubeInfo* DiggerMgr::GetCubeInfoByAxis(std::int32_t x, std::int32_t y) const
{
    // Negative values are refused before the casts to size_t, which would turn them into huge
    // indexes. Neighbour searches rely on this at the board's edges.
    if (!cubeManager || x < 0 || y < 0 || x >= RowCount()) return nullptr;
    const auto& row = cubeManager->mapCube[static_cast<std::size_t>(x)];
    if (static_cast<std::size_t>(y) >= row.size()) return nullptr;
    // The board keeps ownership, so the pointer is good only while the cell is held there or by
    // another shared_ptr.
    return row[static_cast<std::size_t>(y)].get();
}
