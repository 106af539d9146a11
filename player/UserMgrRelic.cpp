/*
 * Builds the relic groups over the player's stored relic records and handles levelling, equipping,
 * selecting and finding relics, plus the sum of their attribute factors. InitRelicInfos has to run
 * first, since it fills AllRelicInfos and the total that the find order is checked against. Calls
 * that take a relic id look up the owning group, let it make the change and then raise the change
 * events; calls that take a slot use the position in AllRelicInfos. Finding follows one order
 * shared by the groups, kept in m_CurFindRelicOrder with its price in CurFindRelicCost.
 */
#include "player/UserMgr.h"

#include "engine/core/Log.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/records/NetRelicData.h"
#include "player/records/NetUserInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/RelicsRaceTypeTable.h"
#include "tables/rows/RelicsTable.h"

#include <limits>

void UserMgr::InitRelicInfos()
{
    AllRelicInfos.clear();
    m_TotalRelicCount = 0;
    if (!_netUserInfo) return;
    std::vector<NetRelicData>& records = _netUserInfo->RelicDatas;
    if (records.empty())
    {
        // Every record first, so the groups point into a list that no longer moves.
        const auto races = _tableManager->GetTables<RelicsRaceTypeTable>();
        const auto relics = _tableManager->GetTables<RelicsTable>();
        if (races && relics)
        {
            std::int32_t index = 0;
            for (const RelicsRaceTypeTable* race : *races)
            {
                // The group is numbered by a running index from 0, not by the race's Id. A race
                // without relics still gets an empty group, so slot positions follow the race
                // rows.
                NetRelicData group(index++);
                for (const RelicsTable* relic : *relics)
                    if (relic->RaceType == race->Id) group.RelicItemDatas.emplace_back(relic->Id);
                records.push_back(std::move(group));
            }
        }
    }
    // Rows added to the tables later never reach an existing record.
    for (NetRelicData& record : records)
        AddRelicInfo(&record);

    // Resume at the lowest order whose relic is not found yet: resuming one past the last found
    // relic in list order can land on a found relic, after which nothing could be found again.
    std::int32_t lowestLocked = std::numeric_limits<std::int32_t>::max();
    // This has to wait until the groups are added, because SetCurFindRelicOrder refuses values
    // above m_TotalRelicCount. With orders 1 and 3 found and 2 and 4 locked, finding resumes at 2.
    for (const auto& group : AllRelicInfos)
        for (const auto& item : group->RelicItemInfos)
            if (item->IsLock()) lowestLocked = std::min(lowestLocked, item->Table->UnlockOrder);
    if (lowestLocked != std::numeric_limits<std::int32_t>::max())
    {
        SetCurFindRelicOrder(lowestLocked);
    }
    else
    {
        // Everything found: the order stays where the last find left it.
        for (const auto& group : AllRelicInfos)
            for (const auto& item : group->RelicItemInfos)
                SetCurFindRelicOrder(item->Table->UnlockOrder + 1);
    }
    if (m_CurFindRelicOrder == 1 && !AllRelicInfos.empty())
        if (const RelicItemInfo* first = AllRelicInfos.front()->GetOrderItemInfo(1))
            CurFindRelicCost = static_cast<double>(first->Table->UnlockCostNum);
}

// The group is built on the address passed in, so the record list must not grow or be replaced
// while groups exist.
RelicInfo* UserMgr::AddRelicInfo(NetRelicData* record)
{
    auto group = std::make_shared<RelicInfo>(this, _tableManager, record);
    m_TotalRelicCount += static_cast<std::int32_t>(group->RelicItemInfos.size());
    AllRelicInfos.push_back(std::move(group));
    return AllRelicInfos.back().get();
}

RelicInfo* UserMgr::GetRelicInfo(std::int32_t id) const
{
    for (const auto& group : AllRelicInfos)
        if (group->GetItemInfo(id) != nullptr) return group.get();
    return nullptr;
}

RelicItemInfo* UserMgr::GetSelectRelicItemInfo(std::int32_t slotId) const
{
    if (slotId < 0 || static_cast<std::size_t>(slotId) >= AllRelicInfos.size()) return nullptr;
    for (const auto& item : AllRelicInfos[static_cast<std::size_t>(slotId)]->RelicItemInfos)
        if (item->IsSelect()) return item.get();
    return nullptr;
}

void UserMgr::LvUpRelic(std::int32_t id, bool dispatch)
{
    RelicInfo* group = GetRelicInfo(id);
    if (group == nullptr) return;
    group->LvUp(id);
    OnRelicInfosChangeEvent.Invoke();
    // A caller that passes false has to raise the factor event itself when its changes are done.
    if (dispatch) OnFactorChangeEvent.Invoke();
}

void UserMgr::EquipRelic(std::int32_t id)
{
    RelicInfo* group = GetRelicInfo(id);
    if (group == nullptr) return;
    group->Equip(id);
    OnRelicInfosChangeEvent.Invoke();
    OnFactorChangeEvent.Invoke();
}

void UserMgr::SelectRelic(std::int32_t id)
{
    RelicInfo* group = GetRelicInfo(id);
    if (group == nullptr) return;
    group->Select(id);
    // Selection plays no part in GetRelicAllFactors, so no factor event follows.
    OnRelicInfosChangeEvent.Invoke();
}

void UserMgr::NextSelect(std::int32_t slotId)
{
    CycleRelicSelect(slotId, true);
}

void UserMgr::PreSelect(std::int32_t slotId)
{
    CycleRelicSelect(slotId, false);
}

void UserMgr::CycleRelicSelect(std::int32_t slotId, bool next)
{
    if (slotId < 0 || static_cast<std::size_t>(slotId) >= AllRelicInfos.size()) return;
    RelicInfo& group = *AllRelicInfos[static_cast<std::size_t>(slotId)];
    const auto& items = group.RelicItemInfos;
    std::size_t position = items.size();
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (items[i]->IsSelect())
        {
            position = i;
            break;
        }
    }
    if (position == items.size()) return;
    // Wraps at both ends: with three relics, next from position 2 gives 0 and previous from
    // position 0 gives 2. The explicit test for 0 keeps the unsigned position from going below
    // zero.
    const std::size_t target =
        next ? (position + 1) % items.size() : (position == 0 ? items.size() - 1 : position - 1);
    group.Select(items[target]->Id());
    OnRelicInfosChangeEvent.Invoke();
}

RelicItemInfo* UserMgr::LotteryRelic()
{
    RelicInfo* owner = nullptr;
    RelicItemInfo* candidate = nullptr;
    for (const auto& group : AllRelicInfos)
    {
        // Groups are asked in list order and the first one that offers a relic for the current
        // order wins.
        if (group->AllUnLock) continue;
        candidate = group->RandomUnLockInfo(m_CurFindRelicOrder);
        if (candidate != nullptr)
        {
            owner = group.get();
            break;
        }
    }
    if (candidate == nullptr) return nullptr;
    // A group's first find becomes the relic it shows.
    if (owner->IsLock) owner->Select(candidate->Id());
    // On the last find the increased order exceeds the total and is refused: with 10 relics the
    // order stays at 10.
    SetCurFindRelicOrder(m_CurFindRelicOrder + 1);
    owner->UnLock(candidate->Id());
    OnRelicInfosChangeEvent.Invoke();
    OnFactorChangeEvent.Invoke();
    return candidate;
}

std::int32_t UserMgr::CurFindRelicOrder() const
{
    return m_CurFindRelicOrder;
}

// Moves the order and takes the price from the relic that has it. If no group that still has
// locked relics holds that order, the order moves but the old price stays.
void UserMgr::SetCurFindRelicOrder(std::int32_t value)
{
    if (value > m_TotalRelicCount) return;
    m_CurFindRelicOrder = value;
    for (const auto& group : AllRelicInfos)
    {
        if (group->AllUnLock) continue;
        if (const RelicItemInfo* item = group->GetOrderItemInfo(value))
        {
            CurFindRelicCost = static_cast<double>(item->Table->UnlockCostNum);
            return;
        }
    }
}

std::int32_t UserMgr::TotalRelicCount() const
{
    return m_TotalRelicCount;
}
double UserMgr::GetRelicAllFactors(GameEnum::AttType attType)
{
    const auto att = static_cast<std::int32_t>(attType);
    double sum = 0.0;
    for (const auto& group : AllRelicInfos)
    {
        for (const auto& item : group->RelicItemInfos)
        {
            // OwnFactor counts once per matching entry, so a type listed twice adds it twice. The
            // equipped factor comes on top when its own type matches too.
            for (const std::int32_t factorAtt : item->FactorAttTypes)
                if (factorAtt == att) sum += item->OwnFactor;
            if (item->EquipFactorAttType == att) sum += item->EquippedFactor;
        }
    }
    return sum;
}
