/*
 * Builds a mining cell from its table rows, rolls its rewards and applies hits to it. The rolled
 * rewards are indexes into the row's RewardId and RewardNum arrays, which is why both ways of
 * filling them drop indexes beyond those arrays. Dig changes the saved record first and then
 * raises signals, through which the owner grants rewards and follows the cell. A reward is handed
 * out at most once, guarded by isTaked.
 */
#include "mining/CubeInfo.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "tables/TableManager.h"
#include "tables/rows/MineRefreshTable.h"
#include "tables/rows/MineRewardTable.h"

#include <string>
#include <utility>

// The order matters: the row gives the type and life, the type picks the refresh row, and the roll
// needs the thresholds from InitPrePb. Without a row, ReadRow has already made the cell blank with
// no life.
CubeInfo::CubeInfo(TableManager* tableManager, const std::vector<const MineRefreshTable*>& mineRefreshTables,
                   std::int32_t cubeId)
{
    netCubeInfo.id = cubeId;
    netCubeInfo.isLocked = true;
    ReadRow(tableManager);
    if (mineRewardTable != nullptr)
    {
        netCubeInfo.type = mineRewardTable->Type;
        netCubeInfo.curLife = mineRewardTable->ByAttackTimes;
    }
    ReadRefreshRow(mineRefreshTables);
    isSpecial = netCubeInfo.type > static_cast<std::int32_t>(CubeType::stone);
    life = netCubeInfo.curLife;
    netCubeInfo.isVisit = false;
    // A special cell is live even when its row gives it no hits, since its life is not what ends
    // it.
    netCubeInfo.isLive = netCubeInfo.curLife > 0 || isSpecial;
    InitPrePb();
    CreateReward();
    InitIcon();
}

CubeInfo::CubeInfo(TableManager* tableManager, const std::vector<const MineRefreshTable*>& mineRefreshTables,
                   NetCubeInfo saved)
    : netCubeInfo(std::move(saved))
{
    ReadRow(tableManager);
    // Full life comes from the table, while the record keeps the hits that are left: a cell of 5
    // hits saved at 2 stays at 2 of 5.
    life = mineRewardTable != nullptr ? mineRewardTable->ByAttackTimes : 0;
    // Read after ReadRow, which may have turned the saved type into blank.
    isSpecial = netCubeInfo.type > static_cast<std::int32_t>(CubeType::stone);
    ReadRefreshRow(mineRefreshTables);
    if (mineRewardTable != nullptr)
    {
        // Saved indexes point into the row's arrays; one beyond them would be read unchecked later.
        auto& rolled = netCubeInfo.curRewardIndex;
        const std::size_t before = rolled.size();
        std::erase_if(rolled,
                      [this](std::int32_t i)
                      {
                          return i < 0 || static_cast<std::size_t>(i) >= mineRewardTable->RewardId.size() ||
                                 static_cast<std::size_t>(i) >= mineRewardTable->RewardNum.size();
                      });
        if (rolled.size() != before)
            engine::Log::Failure("CubeInfo.CubeInfo: NetCubeInfo.curRewardIndex of cell " +
                                 std::to_string(netCubeInfo.id) + " holds indexes beyond its row; dropped");
    }
    InitPrePb();
    InitIcon();
}

void CubeInfo::ReadRow(TableManager* tableManager)
{
    mineRewardTable =
        tableManager != nullptr ? tableManager->GetTableById<MineRewardTable>(netCubeInfo.id) : nullptr;
    if (mineRewardTable == nullptr)
    {
        // Without its row the cell cannot be dug or rewarded: it stays open space.
        engine::Log::Failure("CubeInfo.ReadRow: MineRewardTable has no row " +
                             std::to_string(netCubeInfo.id) + "; the cell is blank");
        netCubeInfo.type = static_cast<std::int32_t>(CubeType::blank);
        netCubeInfo.curLife = 0;
        return;
    }
    canReward = mineRewardTable->RefreshReward;
    rewardCount = mineRewardTable->RewardTypeNum;
    rewarPb = mineRewardTable->RewardProbabilityPercent;
}

void CubeInfo::ReadRefreshRow(const std::vector<const MineRefreshTable*>& mineRefreshTables)
{
    // Rows are picked by position: a kind k up to stone reads row k - 1, and the kinds above stone
    // share row 2, where InitIcon tells them apart by type.
    const std::int32_t kind = netCubeInfo.type;
    if (kind <= 0) return;
    const std::size_t index =
        kind <= static_cast<std::int32_t>(CubeType::stone) ? static_cast<std::size_t>(kind - 1) : 2;
    if (index < mineRefreshTables.size()) mineRefreshTable = mineRefreshTables[index];
    if (mineRefreshTable == nullptr)
        engine::Log::Failure("CubeInfo.ReadRow: MineRefreshTable has no row " + std::to_string(index) +
                             " for kind " + std::to_string(kind) + "; the cell has no icon");
}

// Turns the chances into running sums in percent: 0.2, 0.3 and 0.5 become 20, 50 and 100. A sum
// below 100 leaves a share of draws that gives nothing.
void CubeInfo::InitPrePb()
{
    total = 100;
    prePb.clear();
    float sum = 0.0f;
    for (const float pb : rewarPb)
    {
        sum += pb * 100.0f;
        prePb.push_back(sum);
    }
}

void CubeInfo::CreateReward()
{
    if (!canReward) return;
    netCubeInfo.curRewardIndex.clear();
    // The rolls are independent: one index can come up twice, and a roll that hits nothing leaves
    // the list shorter than rewardCount.
    for (std::int32_t i = 0; i < rewardCount; ++i)
    {
        const std::int32_t index = PickIndex();
        if (index >= 0) netCubeInfo.curRewardIndex.push_back(index);
    }
    // A roll must name an entry of every index-aligned array.
    if (mineRewardTable == nullptr) return;
    auto& rolled = netCubeInfo.curRewardIndex;
    const std::size_t before = rolled.size();
    std::erase_if(rolled,
                  [this](std::int32_t i)
                  {
                      return static_cast<std::size_t>(i) >= mineRewardTable->RewardId.size() ||
                             static_cast<std::size_t>(i) >= mineRewardTable->RewardNum.size();
                  });
    if (rolled.size() != before)
        engine::Log::Failure("CubeInfo.CreateReward: MineRewardTable row " +
                             std::to_string(mineRewardTable->Id) +
                             " RewardProbabilityPercent is longer than RewardId or RewardNum; roll skipped");
}

std::int32_t CubeInfo::PickIndex() const
{
    // The upper bound is exclusive, hence the + 1. With thresholds 20, 50 and 100, a draw of 20
    // gives index 0 and 21 gives index 1; if the last threshold were 50, draws from 51 up would
    // give −1.
    const int v = engine::Random::Range(1, total + 1);
    for (std::size_t i = 0; i < prePb.size(); ++i)
        if (prePb[i] >= static_cast<float>(v)) return static_cast<std::int32_t>(i);
    return -1;
}

// Needs prePb in ascending order. With 20, 50 and 100, x = 60 passes the middle entry and ends at
// index 2; x = 120 also ends there, where PickIndex would report −1.
std::int32_t CubeInfo::BinarySearch(float x) const
{
    if (prePb.empty()) return -1;
    std::size_t lo = 0;
    std::size_t hi = prePb.size() - 1;
    while (lo < hi)
    {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (x > prePb[mid])
            lo = mid + 1;
        else
            hi = mid;
    }
    return static_cast<std::int32_t>(lo);
}

void CubeInfo::InitIcon()
{
    if (IsBlank() || mineRefreshTable == nullptr)
    {
        cubeIconId = IsBlank() ? -1 : 0;
        return;
    }
    const auto& types = mineRefreshTable->Type;
    const auto& icons = mineRefreshTable->IconId;
    // A row with a single type gives its first icon without comparing the kind.
    if (types.size() == 1)
    {
        if (!icons.empty()) cubeIconId = icons.front();
        return;
    }
    // When no type matches, cubeIconId keeps its default of 0.
    for (std::size_t i = 0; i < types.size() && i < icons.size(); ++i)
        if (types[i] == netCubeInfo.type)
        {
            cubeIconId = icons[i];
            return;
        }
}

void CubeInfo::Dig(bool isProp)
{
    // A locked cell ignores the hoe, but a tool gets through.
    if (isLock() && !isProp) return;
    // A special cell loses no life and stays live here. Its reward goes out once, while its change
    // signal is raised on every hit.
    if (isSpecial)
    {
        if (canReward && !isTaked())
        {
            // Raised before the list is cleared, so the handlers still find the rolled indexes.
            OnAddReward.Invoke(*this);
            netCubeInfo.curRewardIndex.clear();
            netCubeInfo.isTaked = true;
        }
        OnSpecialCubeChange.Invoke(*this);
        return;
    }
    // The test keeps life from going below zero. A hoe takes a cell from 3 to 2; a tool takes it
    // straight to 0.
    if (netCubeInfo.curLife > 0) netCubeInfo.curLife -= 1;
    if (isProp) netCubeInfo.curLife = 0;
    if (netCubeInfo.curLife == 0)
    {
        netCubeInfo.isLive = false;
        if (canReward && !isTaked())
        {
            OnAddReward.Invoke(*this);
            netCubeInfo.isTaked = true;
        }
        // Asked only when a hoe broke the cell and its x is above 3; cells broken by tools skip
        // it. The returned bool is not used.
        if (!isProp && netCubeInfo.x > 3 && OnCheckLastLineCubeEvent2) OnCheckLastLineCubeEvent2(*this);
    }
    // Also raised for a hit that leaves the cell standing, so its remaining life can be shown.
    OnCubeChange.Invoke(*this);
}

void CubeInfo::SpecialDig()
{
    while (isLive())
    {
        Dig(true);
        // Dig leaves a special cell live, so without this break the loop would not end by itself.
        // An ordinary cell is finished by the first pass, as a tool's hit takes all its life.
        if (isSpecial) break;
    }
}
