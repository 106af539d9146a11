/*
 * Picks the kind of new cells by weighted chance and keeps the account of mined stone. The
 * constructor turns the refresh rows into chances, then into running sums in percent, and
 * CreateCube draws a number against those sums, with a second draw for the special kinds. The
 * stone methods hold no balance of their own: they read and write the record behind netCubeMapMgr,
 * and ignore or refuse other reward types.
 */
#include "mining/CubeManager.h"

#include "core/GameEnum.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "mining/BombProp.h"
#include "mining/CubeInfo.h"
#include "mining/DrillProp.h"
#include "mining/HoeProp.h"
#include "mining/records/NetCubeMapMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/MineRefreshTable.h"

#include <cmath>
#include <string>

namespace
{

constexpr std::int32_t StoneType = static_cast<std::int32_t>(GameEnum::RewardType::MineStone);
// Dirt, stone and special: the rows the kind pick is built for.
constexpr std::size_t RefreshRows = 3;

} // namespace

CubeManager::CubeManager(TableManager& tables, NetCubeMapMgr& record, UserMgr& user)
    : netCubeMapMgr(&record), tableManager(&tables), userMgr(&user)
{
    const TableRows<MineRefreshTable> rows = tableManager->GetTables<MineRefreshTable>();
    for (std::size_t i = 0; rows && i < rows->size(); ++i)
        mineRefreshTables.push_back((*rows)[i]);
    if (mineRefreshTables.size() > RefreshRows)
    {
        // A further row would give its share to a kind without counter or id.
        engine::Log::Failure("CubeManager.CubeManager: MineRefreshTable has " +
                             std::to_string(mineRefreshTables.size()) +
                             " rows; rows beyond the third skipped");
        mineRefreshTables.resize(RefreshRows);
    }
    else if (mineRefreshTables.size() < RefreshRows)
    {
        engine::Log::Failure("CubeManager.CubeManager: MineRefreshTable has " +
                             std::to_string(mineRefreshTables.size()) +
                             " rows of dirt, stone and special; the missing kinds are never made");
    }
    // The order matters: both running-sum tables are computed from the pb and detailPb that
    // InitPbData fills.
    InitPbData();
    InitPrePb();
    InitPreDetailPb();
}

CubeManager::~CubeManager() = default;

void CubeManager::InitPbData()
{
    pb.clear();
    detailPb.clear();
    float remainder = 1.0f;
    for (std::size_t i = 0; i < RefreshRows; ++i)
    {
        // A missing row keeps its place with chance 0, so index 3 stays the blank share.
        const MineRefreshTable* row = i < mineRefreshTables.size() ? mineRefreshTables[i] : nullptr;
        const float percent = row != nullptr ? row->ProbabilityPercent : 0.0f;
        pb.push_back(percent);
        detailPb.push_back(row != nullptr ? row->DetailProbabilityPercent : std::vector<float>{});
        remainder -= percent;
    }
    // Blank takes what the three rows leave: chances of 0.5, 0.25 and 0.125 leave 0.125 for it.
    pb.push_back(remainder);
    detailPb.push_back({1.0f});
}

// Turns the chances into upper bounds for the draw. Chances of 0.5, 0.25, 0.125 and 0.125 give 50,
// 75, 87 and 99, as every entry after the first is cut to a whole number. The total is summed
// apart and gives 100, so a draw of 100 passes the last bound and BinarySearch still answers index
// 3, blank.
void CubeManager::InitPrePb()
{
    prePb.clear();
    float sum = 0.0f;
    for (std::size_t k = 0; k < pb.size(); ++k)
    {
        if (k == 0)
            prePb.push_back(pb[0] * 100.0f);
        else
            prePb.push_back(std::trunc((prePb[k - 1] / 100.0f + pb[k]) * 100.0f));
        sum += pb[k];
    }
    total = static_cast<std::int32_t>(std::trunc(100.0f * sum));
}

// Does the same for the special kinds, from the third detail list. An empty list leaves the total
// at 0, which makes PickIndex answer −1 and CreateCube fall back to blank.
void CubeManager::InitPreDetailPb()
{
    preDetailPb.clear();
    detailTotal = 0;
    if (detailPb.size() < 3) return;
    const std::vector<float>& detail = detailPb[2];
    float sum = 0.0f;
    for (std::size_t k = 0; k < detail.size(); ++k)
    {
        if (k == 0)
            preDetailPb.push_back(detail[0] * 100.0f);
        else
            preDetailPb.push_back(std::trunc((preDetailPb[k - 1] / 100.0f + detail[k]) * 100.0f));
        sum += detail[k];
    }
    detailTotal = static_cast<std::int32_t>(std::trunc(100.0f * sum));
}

std::int32_t CubeManager::PickIndex(std::int32_t allTotal, const std::vector<float>& table)
{
    if (allTotal < 1 || table.empty()) return -1;
    // The upper end of the range is exclusive, hence the + 1 that lets allTotal itself be drawn.
    const int v = engine::Random::Range(1, allTotal + 1);
    return BinarySearch(static_cast<float>(v), table);
}

// Needs a table in ascending order. With 50, 75, 87, 99 and x = 60, the first middle entry 75
// pulls hi down to 1, then 50 is too small and lo becomes 1, the answer.
std::int32_t CubeManager::BinarySearch(float x, const std::vector<float>& table)
{
    if (table.empty()) return -1;
    std::size_t lo = 0;
    std::size_t hi = table.size() - 1;
    while (lo < hi)
    {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (x > table[mid])
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<std::int32_t>(lo);
}

std::int32_t CubeManager::CreateCube() const
{
    switch (PickIndex(total, prePb))
    {
    case 0:
        return static_cast<std::int32_t>(CubeType::dirt);
    case 1:
        return static_cast<std::int32_t>(CubeType::stone);
    case 2:
    {
        const std::int32_t detail = PickIndex(detailTotal, preDetailPb);
        // Only three special kinds exist; a longer detail list must not invent a fourth.
        if (detail < 0 || detail > 2) return static_cast<std::int32_t>(CubeType::blank);
        // Details 0, 1 and 2 become kinds 3, 4 and 5.
        return detail + static_cast<std::int32_t>(CubeType::specialOne);
    }
    case 3:
        return static_cast<std::int32_t>(CubeType::blank);
    default:
        return -1;
    }
}

// Maps an index without a second draw, so index 2 gives the general value 6 and not one of 3..5.
std::int32_t CubeManager::ConvertToCubeType(std::int32_t index)
{
    switch (index)
    {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 6;
    case 3:
        return 0;
    default:
        return -1;
    }
}

double CubeManager::mine() const
{
    return netCubeMapMgr->mineNetData;
}

double CubeManager::minePower() const
{
    return netCubeMapMgr->mineNetPower;
}

void CubeManager::UpdateMinePower(double power)
{
    netCubeMapMgr->mineNetPower = power;
}

bool CubeManager::CanUse(std::int32_t type, double amount) const
{
    return type == StoneType && mine() - std::abs(amount) >= 0.0;
}

bool CubeManager::Use(std::int32_t type, double amount)
{
    if (type != StoneType) return false;
    // The balance must be above zero and cover the amount; a refused use leaves it unchanged.
    if (mine() > 0.0 && mine() - amount >= 0.0)
    {
        netCubeMapMgr->mineNetData -= amount;
        return true;
    }
    return false;
}

void CubeManager::Add(std::int32_t type, double amount)
{
    if (type == StoneType) netCubeMapMgr->mineNetData += amount;
}

// Credits the amount with the power bonus on top: at a power of 0.5, an amount of 10 adds 15.
void CubeManager::Produce(std::int32_t type, double amount)
{
    if (type == StoneType) netCubeMapMgr->mineNetData += (minePower() + 1.0) * amount;
}

// Only the bonus part of what Produce credits: 5 for the same 10 at a power of 0.5.
double CubeManager::GetProduce(std::int32_t type, double amount) const
{
    return type == StoneType ? minePower() * amount : 0.0;
}

std::int32_t CubeManager::moveCount() const
{
    return netCubeMapMgr->curMoveCount;
}
