/*
 * Carries out a dig with the hoe, drill or bomb on the cube board and works out how far the board
 * scrolls afterwards. MineClickDigItem brackets the tool's method with BeginDig and EndDig; while
 * the bracket is open, scroll requests are gathered in m_PendingScroll, so rows do not shift under
 * a tool still walking them. EndDig saves, then announces the scroll through MoveAnimAction. The
 * rows themselves move in RefreshMoveMapDataByMoveCount, to be called once that scroll has been
 * shown. Throughout, x is the row and y the column.
 */
#include "mining/DiggerMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/save/SavePass.h"
#include "engine/core/Log.h"
#include "mining/CubeInfo.h"
#include "mining/CubeManager.h"

#include <algorithm>
#include <deque>
#include <string>

namespace
{

constexpr std::int32_t HoeType = static_cast<std::int32_t>(DiggerPropType::hoe);
constexpr std::int32_t DrillType = static_cast<std::int32_t>(DiggerPropType::drill);
constexpr std::int32_t BombType = static_cast<std::int32_t>(DiggerPropType::bomb);
// The deepest one scroll may go: the hidden rows brought into view, never past the board.
constexpr std::int32_t MaxScroll = DiggerMgr::BoardRows - DiggerMgr::VisibleRows;

// Rows count from 0, so the last row of a batch has an index one short of a multiple of BatchRows.
bool IsLastLine(std::int32_t row)
{
    return (row + 1) % DiggerMgr::BatchRows == 0;
}

bool InWindow(std::int32_t x, std::int32_t y)
{
    return x >= 0 && x < DiggerMgr::VisibleRows && y >= 0 && y < DiggerMgr::Columns;
}

void Tip(std::int32_t textId)
{
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId));
}

} // namespace

// Row and column offsets of the 13 cells at most two steps from the centre, a diamond.
// BombCubeItem adds them to the cell hit and drops those outside the window.
void DiggerMgr::CreateBombFormat()
{
    bombFormat = {{0, -2}, {0, -1}, {0, 0}, {0, 1},  {0, 2}, {1, -1}, {-1, -1},
                  {1, 0},  {-1, 0}, {1, 1}, {-1, 1}, {2, 0}, {-2, 0}};
}

// The number of cells at which ClearAllSpecialCube stops its walk. The -1 for other types ends
// that walk after its first cell.
std::int32_t DiggerMgr::CalculateCount(CubeType type)
{
    switch (type)
    {
    case CubeType::specialOne:
        return 4;
    case CubeType::specialTwo:
        return 6;
    case CubeType::specialThree:
        return 12;
    default:
        return -1;
    }
}

// The panel asks this before it starts an animation; the tool methods run the same check again,
// since the board can change before the dig itself.
bool DiggerMgr::CheckDigItem(std::int32_t type, std::int32_t id, std::int32_t x, std::int32_t y)
{
    switch (type)
    {
    case HoeType:
        return CheckHoeDigItem(id, x, y);
    case DrillType:
        return CheckDrillDigItem(id, x, y);
    case BombType:
        return CheckBombDigItem(id, x, y);
    default:
        return false;
    }
}

bool DiggerMgr::MineClickDigItem(std::int32_t type, std::int32_t id, std::int32_t x, std::int32_t y)
{
    // What a cell gives the player and the dug cell reach the disk in one pass: a kill between two
    // writes would keep the reward with the cell still standing, to be dug and paid again.
    const LumoFrameWork::SavePass pass(saveMgr);
    BeginDig();
    bool dug = false;
    switch (type)
    {
    case HoeType:
        dug = DigCubeItem(id, x, y);
        break;
    case DrillType:
        dug = DrillCubeItem(id, x, y);
        break;
    case BombType:
        dug = BombCubeItem(id, x, y);
        break;
    default:
        break;
    }
    EndDig();
    return dug;
}

void DiggerMgr::BeginDig()
{
    m_InDig = true;
    m_PendingScroll = 0;
}

// The flag and the kept rows are reset before MoveAnimAction runs, so a request made by one of its
// handlers is neither held back nor mixed with this one.
void DiggerMgr::EndDig()
{
    m_InDig = false;
    const std::int32_t rows = m_PendingScroll;
    m_PendingScroll = 0;
    // What the dig took and gave counts at once.
    SaveNetData();
    if (rows > 0) MoveAnimAction.Invoke(rows);
}

void DiggerMgr::RequestScroll(std::int32_t rows)
{
    if (rows > MaxScroll)
    {
        engine::Log::Error("DiggerMgr.RequestScroll: a scroll of " + std::to_string(rows) +
                           " rows; kept to " + std::to_string(MaxScroll));
        rows = MaxScroll;
    }
    if (rows <= 0) return;
    // One dig asks for one scroll: the deepest of its requests.
    if (m_InDig)
    {
        // Requests of 1, then 3, then 2 rows leave 3 here; they are not added up.
        m_PendingScroll = std::max(m_PendingScroll, rows);
        return;
    }
    MoveAnimAction.Invoke(rows);
}

// The hoe needs a live, filled, unlocked cell. The id must match too, so a tap meant for a cell
// that has since been replaced is refused. The lack of a hoe shows a tip; the other refusals are
// silent.
bool DiggerMgr::CheckHoeDigItem(std::int32_t id, std::int32_t x, std::int32_t y)
{
    if (!GetPropsStatus(HoeType))
    {
        Tip(TipNoHoe);
        return false;
    }
    if (!InWindow(x, y)) return false;
    const CubeInfo* cube = GetCubeInfoByAxis(x, y);
    return cube != nullptr && cube->id() == id && !cube->IsBlank() && cube->isLive() && !cube->isLock();
}

// The drill works on a whole column, so the cell aimed at may be blank, dead or locked; it has to
// lie in the window and carry the expected id.
bool DiggerMgr::CheckDrillDigItem(std::int32_t id, std::int32_t x, std::int32_t y)
{
    if (!GetPropsStatus(DrillType))
    {
        Tip(TipNoDrill);
        return false;
    }
    if (!InWindow(x, y)) return false;
    const CubeInfo* cube = GetCubeInfoByAxis(x, y);
    return cube != nullptr && cube->id() == id;
}

bool DiggerMgr::CheckBombDigItem(std::int32_t id, std::int32_t x, std::int32_t y)
{
    if (!GetPropsStatus(BombType))
    {
        Tip(TipNoBomb);
        return false;
    }
    if (!InWindow(x, y)) return false;
    const CubeInfo* cube = GetCubeInfoByAxis(x, y);
    return cube != nullptr && cube->id() == id;
}

bool DiggerMgr::DigCubeItem(std::int32_t id, std::int32_t x, std::int32_t y)
{
    if (!CheckHoeDigItem(id, x, y)) return false;
    CubeInfo& cube = *GetCubeInfoByAxis(x, y);
    // Read before Dig, which works on this same cell. Types above stone cost no hoe here.
    const bool plain = static_cast<std::int32_t>(cube.type()) <= static_cast<std::int32_t>(CubeType::stone);
    cube.Dig(false);
    if (plain) CostReward(HoeType, 1);
    return true;
}

bool DiggerMgr::DrillCubeItem(std::int32_t id, std::int32_t x, std::int32_t y)
{
    if (!CheckDrillDigItem(id, x, y)) return false;
    const std::int32_t last = VisibleRows - 1;
    for (std::int32_t row = 0; row < VisibleRows; ++row)
        if (CubeInfo* cube = GetCubeInfoByAxis(row, y)) cube->SpecialDig();
    std::vector<CubeInfo*> lastLine;
    // For y = 0 these are columns -1 and 1; the null test is there for a neighbour that has no
    // cell.
    for (const std::int32_t column : {y - 1, y + 1})
        if (CubeInfo* cube = GetCubeInfoByAxis(last, column))
        {
            cube->SpecialDig();
            lastLine.push_back(cube);
        }
    // The foot of the column was dug in the row loop, so it is added to the list without a second
    // dig.
    if (CubeInfo* cube = GetCubeInfoByAxis(last, y)) lastLine.push_back(cube);
    PropCheckLastLine(lastLine);
    CostReward(DrillType, 1);
    return true;
}

bool DiggerMgr::BombCubeItem(std::int32_t id, std::int32_t x, std::int32_t y)
{
    if (!CheckBombDigItem(id, x, y)) return false;
    std::vector<CubeInfo*> lastLine;
    for (const auto& [dRow, dColumn] : bombFormat)
    {
        const std::int32_t row = x + dRow;
        const std::int32_t column = y + dColumn;
        // A hit at (0, 0) keeps six of the 13 offsets, given a window of at least three by three:
        // the others lead to a negative row or column.
        if (!InWindow(row, column)) continue;
        CubeInfo* cube = GetCubeInfoByAxis(row, column);
        if (cube == nullptr || (cube->isSpecial && !cube->canReward)) continue;
        cube->SpecialDig();
        if (IsLastLine(row)) lastLine.push_back(cube);
    }
    PropCheckLastLine(lastLine);
    CostReward(BombType, 1);
    return true;
}

// Lists the cells for the panel's drill animation, which takes its delays from this order: the
// column from the top down, then the foot's neighbours and the foot once more. Nothing is dug.
std::vector<CubeInfo*> DiggerMgr::GetDrillCubeItem(std::int32_t, std::int32_t y) const
{
    std::vector<CubeInfo*> cubes;
    if (y < 0 || y >= Columns) return cubes;
    const std::int32_t last = VisibleRows - 1;
    for (std::int32_t row = 0; row < VisibleRows; ++row)
        if (CubeInfo* cube = GetCubeInfoByAxis(row, y)) cubes.push_back(cube);
    for (const std::int32_t column : {y - 1, y + 1, y})
        if (CubeInfo* cube = GetCubeInfoByAxis(last, column)) cubes.push_back(cube);
    return cubes;
}

void DiggerMgr::OnCubeChange(CubeInfo& cube)
{
    if (cube.curLife() <= 0)
    {
        // Runs before the redraw, so that the redraw shows whatever it changed.
        ConnectivityCurCubeColor(cube);
        RefreshAllMapEvent.Invoke();
    }
    else
    {
        RefreshCubeDataEvent.Invoke(cube);
    }
}

// Walks breadth-first over neighbours with the same id to learn whether the block touches the last
// row of a batch, and picks the event to raise from that. A specialOne block stops after 4 cells;
// the row test comes before the stop, so the fourth cell still counts.
void DiggerMgr::ClearAllSpecialCube(CubeInfo& cube)
{
    const std::int32_t n = CalculateCount(cube.type());
    std::deque<CubeInfo*> queue{&cube};
    std::vector<CubeInfo*> marked{&cube};
    cube.setIsVisit(true);
    std::int32_t counted = 0;
    bool onLastLine = false;
    while (!queue.empty())
    {
        CubeInfo* current = queue.front();
        queue.pop_front();
        ++counted;
        if (IsLastLine(current->x())) onLastLine = true;
        if (counted >= n) break;
        for (std::size_t k = 0; k < dx.size(); ++k)
        {
            CubeInfo* next = GetCubeInfoByAxis(current->x() + dx[k], current->y() + dy[k]);
            if (next == nullptr || next->id() != cube.id() || next->isVisit()) continue;
            // Marked when queued, not when taken out, so a cell bordering two others of the block
            // is queued once.
            next->setIsVisit(true);
            marked.push_back(next);
            queue.push_back(next);
        }
    }
    // Cleared again, so every hit on the block looks at the whole block.
    for (CubeInfo* visited : marked)
        visited->setIsVisit(false);
    if (onLastLine)
        cube.OnLastLineCubeChange.Invoke(cube);
    else
        RefreshAllMapEvent.Invoke();
}

void DiggerMgr::ClearDeepMarks(std::int32_t fromRow)
{
    for (std::int32_t row = std::max(fromRow, 0); row < RowCount(); ++row)
        for (auto& cube : cubeManager->mapCube[static_cast<std::size_t>(row)])
            cube->isVisitDeep = false;
}

void DiggerMgr::MoveAllMap(CubeInfo& cube)
{
    ClearDeepMarks(cube.x());
    const CubeInfo* found = CheckBlank(cube);
    // A cube in row 4 whose dead area reaches down to row 6 gives 6 - 4 + 1 = 3 rows. Row 7 is
    // then the first one not covered; if its cell in column 0 is special, the scroll grows to 5.
    std::int32_t rows = found != nullptr ? found->x() - cube.x() + 1 : 1;
    if (CheckSpecialCube(cube.x(), rows)) rows += 2;
    RequestScroll(rows);
}

void DiggerMgr::PropCheckLastLine(const std::vector<CubeInfo*>& cubes)
{
    if (cubes.empty()) return;
    // Marks of an earlier search would stop this one.
    ClearDeepMarks(0);
    const CubeInfo* deepest = nullptr;
    for (CubeInfo* cube : cubes)
    {
        // Marks stay set between the cells of one call, so an area already searched from an
        // earlier cell gives null here instead of being walked again.
        const CubeInfo* found = CheckBlank(*cube);
        if (found != nullptr && (deepest == nullptr || found->x() >= deepest->x())) deepest = found;
    }
    // The scroll is measured from the row of the first cell in the list, and is one row when no
    // dead cell was found.
    const std::int32_t first = cubes.front()->x();
    std::int32_t rows = deepest != nullptr ? deepest->x() - first + 1 : 1;
    if (CheckSpecialCube(first, rows)) rows += 2;
    RequestScroll(rows);
}

// Depth-first search through connected dead cells for the one in the lowest row, the largest x. A
// live or already marked cell gives null. Setting the mark before going on is what ends the
// recursion, so callers must clear old marks first.
CubeInfo* DiggerMgr::CheckBlank(CubeInfo& cube)
{
    if (cube.isLive() || cube.isVisitDeep) return nullptr;
    cube.isVisitDeep = true;
    CubeInfo* best = &cube;
    for (std::size_t k = 0; k < dx.size(); ++k)
    {
        CubeInfo* next = GetCubeInfoByAxis(cube.x() + dx[k], cube.y() + dy[k]);
        if (next == nullptr) continue;
        CubeInfo* found = CheckBlank(*next);
        if (found != nullptr && found->x() >= best->x()) best = found;
    }
    return best;
}

bool DiggerMgr::CheckSpecialCube(std::int32_t x, std::int32_t moveCount) const
{
    // A row beyond the board holds no block.
    const CubeInfo* first = GetCubeInfoByAxis(x + moveCount, 0);
    return first != nullptr && first->isSpecial;
}

// Counts in j the rows to scroll, going down from the cube in its own column, and returns false
// without a request when there are none.
bool DiggerMgr::CheckLastLine2(CubeInfo& cube)
{
    const std::int32_t rows = RowCount();
    const std::int32_t column = cube.y();
    auto isEmptyRow = [](const CubeInfo* cell) { return cell->x() < 0; };
    std::int32_t j = IsLastLine(cube.x()) ? 1 : 0;
    std::int32_t row = cube.x() + 1;
    const CubeInfo* stop = nullptr;
    for (; row < rows; ++row)
    {
        const CubeInfo* cell = GetCubeInfoByAxis(row, column);
        if (cell == nullptr || isEmptyRow(cell)) break;
        if (!cell->IsBlank())
        {
            stop = cell;
            break;
        }
        ++j;
    }
    // The second walk starts at the special cell itself and counts blank and special cells alike,
    // until another kind or the empty rows end it.
    if (stop != nullptr && stop->isSpecial && row >= 5)
    {
        for (std::int32_t r = row; r < rows; ++r)
        {
            const CubeInfo* cell = GetCubeInfoByAxis(r, column);
            if (cell == nullptr || isEmptyRow(cell) || !(cell->IsBlank() || cell->isSpecial)) break;
            ++j;
        }
    }
    if (j < 1) return false;
    // With the cube on a last line and two blank cells below it, j is 3 and this starts at x + 3,
    // the first row not yet counted. Rows holding a special cell are added until one has none.
    for (std::int32_t r = cube.x() + j; r < rows; ++r)
    {
        bool hasSpecial = false;
        for (std::int32_t c = 0; c < Columns; ++c)
        {
            const CubeInfo* cell = GetCubeInfoByAxis(r, c);
            if (cell != nullptr && cell->isSpecial) hasSpecial = true;
        }
        if (!hasSpecial) break;
        ++j;
    }
    RequestScroll(j);
    engine::Log::Info("Special Move " + std::to_string(j));
    return true;
}

void DiggerMgr::CheckLastLine()
{
    if (!cubeManager) return;
    for (const auto& row : cubeManager->mapCube)
    {
        if (row.empty() || !IsLastLine(row.front()->x())) continue;
        const bool anyLive =
            std::any_of(row.begin(), row.end(), [](const auto& cube) { return cube->isLive(); });
        if (!anyLive)
        {
            // The first such row ends the scan, so one call asks for one row at most.
            RequestScroll(1);
            return;
        }
    }
}

void DiggerMgr::RefreshMoveMapDataByMoveCount(std::int32_t moveCount)
{
    if (!cubeManager || !netCubeMapMgr) return;
    if (moveCount < 0 || moveCount > MaxScroll)
    {
        engine::Log::Error("DiggerMgr.RefreshMoveMapDataByMoveCount: a scroll of " +
                           std::to_string(moveCount) + " rows; kept within 0.." + std::to_string(MaxScroll));
        moveCount = std::clamp(moveCount, 0, MaxScroll);
    }
    for (std::int32_t i = 0; i < moveCount; ++i)
        RefreshMoveMapData();
    // Runs once after all the shifts, on the final rows; saving and redrawing follow, so both see
    // the finished board.
    ConnectivityColor();
    SaveNetData();
    RefreshAllMapEvent.Invoke();
}

// Moves the board up by one row: the top row's pointers are overwritten and the bottom row gets
// the shared empty cell. Row i + 1 is read by the width of row i, so rows must be equally wide.
void DiggerMgr::RefreshMoveMapData()
{
    auto& map = cubeManager->mapCube;
    const std::size_t rows = map.size();
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t c = 0; c < map[i].size(); ++c)
        {
            if (i + 1 == rows)
            {
                map[i][c] = emptyCubeInfo;
                continue;
            }
            map[i][c] = map[i + 1][c];
            // The shared empty cell has no place of its own.
            if (map[i][c] != emptyCubeInfo) map[i][c]->setX(static_cast<std::int32_t>(i));
        }
    netCubeMapMgr->curMoveCount += 1;
    netCubeMapMgr->allMoveCount += 1;
    if (netCubeMapMgr->curMoveCount >= BatchRows) RefreshMap();
}

// After BatchRows shifts the lowest BatchRows rows hold the shared empty cell. They are cut off
// before CreateMap runs, and the count towards the next batch starts again.
void DiggerMgr::RefreshMap()
{
    auto& map = cubeManager->mapCube;
    const std::size_t keep = static_cast<std::size_t>(BoardRows - BatchRows);
    if (map.size() > keep) map.resize(keep);
    CreateMap();
    netCubeMapMgr->curMoveCount = 0;
}
