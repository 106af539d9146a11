/*
 * Manages one group of relics over its saved record: builds the items, tracks the selected and the
 * equipped one, and passes on level-ups and unlocks. Each change goes to the items first, and
 * Refresh then derives the group's lock flag and equipped pointer from them. RelicItemInfos owns
 * the items; the current-item members only point into it. Equip and LvUp also raise an event on
 * the user manager, if there is one.
 */
#include "player/RelicInfo.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "player/HeroTrackPoints.h"
#include "player/RelicItemInfo.h"
#include "player/UserMgr.h"
#include "player/records/NetRelicData.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RelicsRaceTypeTable.h"
#include "tables/rows/RelicsTable.h"

#include <string>

namespace
{
// Reads item.Table without a check, which holds because the constructor keeps only items that have
// a row.
RelicsUnlockedPoint MakePoint(const RelicItemInfo& item, std::int32_t lv)
{
    RelicsUnlockedPoint point;
    point.relics_id = item.Id();
    point.relics_name = LocalizationExtensions::GetLocalizedString(item.Table->Name);
    point.relics_lv = lv;
    point.relics_equipping = item.IsEquipped();
    return point;
}
} // namespace

RelicInfo::RelicInfo(UserMgr* userMgr, TableManager* tableManager, NetRelicData* record)
    : m_UserMgr(userMgr), m_Record(record)
{
    if (m_Record == nullptr) return;
    // Taken by reference because the item is given the record's address; a copy would be gone
    // after each turn of the loop.
    for (NetRelicItemData& itemRecord : m_Record->RelicItemDatas)
    {
        auto item = std::make_unique<RelicItemInfo>(userMgr, tableManager, &itemRecord);
        if (item->Table == nullptr)
        {
            // Kept in the record untouched, so a later table that has the row finds it again.
            engine::Log::Failure("RelicsTable has no row " + std::to_string(itemRecord.Id) +
                                 " (NetRelicData " + std::to_string(m_Record->Id) +
                                 ", RelicItemDatas.Id); the relic is left out");
            continue;
        }
        // Must come before the move below, which empties item. If several relics match, the last
        // one in the record wins.
        if (item->IsSelect() || item->IsEquipped()) CurSelectItemInfo = item.get();
        RelicItemInfos.push_back(std::move(item));
    }
    if (RelicItemInfos.empty()) return;
    // The first relic kept decides the race of the whole group; a group with none has returned
    // above without a race.
    RaceTypeId = RelicItemInfos.front()->Table->RaceType;
    RaceTypeTable = tableManager->GetTableById<RelicsRaceTypeTable>(RaceTypeId);
    if (RaceTypeTable != nullptr)
        RelicsRaceArtResourceTable = tableManager->GetTableById<ArtResourceTable>(RaceTypeTable->ResId);
    else
        engine::Log::Failure("RelicsRaceTypeTable has no row " + std::to_string(RaceTypeId) +
                             " (RelicsTable " + std::to_string(RelicItemInfos.front()->Id()) + ", RaceType)");
    Refresh();
}

RelicInfo::~RelicInfo() = default;

std::int32_t RelicInfo::Id() const
{
    return m_Record != nullptr ? m_Record->Id : 0;
}

void RelicInfo::Refresh()
{
    for (const auto& item : RelicItemInfos)
    {
        // Refresh only ever clears IsLock: one open relic opens the group, and nothing here closes
        // it again.
        if (!item->IsLock()) IsLock = false;
        if (item->IsEquipped()) CurEquipRelicItemInfo = item.get();
    }
}

RelicItemInfo* RelicInfo::GetItemInfo(std::int32_t id) const
{
    for (const auto& item : RelicItemInfos)
        if (item->Id() == id) return item.get();
    return nullptr;
}

RelicItemInfo* RelicInfo::GetOrderItemInfo(std::int32_t order) const
{
    // Takes the first match in list order, locked or not, unlike RandomUnLockInfo, which skips
    // open relics.
    for (const auto& item : RelicItemInfos)
        if (item->Table->UnlockOrder == order) return item.get();
    return nullptr;
}

RelicItemInfo* RelicInfo::RandomUnLockInfo(std::int32_t curOrder)
{
    // Nothing is drawn at random: the result is the first locked relic whose UnlockOrder equals
    // curOrder. Null can also mean that locked relics remain under other orders; AllUnLock is set
    // only when none is locked, which includes an empty group.
    bool anyLocked = false;
    RelicItemInfo* found = nullptr;
    for (const auto& item : RelicItemInfos)
    {
        if (!item->IsLock()) continue;
        anyLocked = true;
        if (found == nullptr && item->Table->UnlockOrder == curOrder) found = item.get();
    }
    if (!anyLocked) AllUnLock = true;
    return found;
}

void RelicInfo::Select(std::int32_t id)
{
    for (const auto& item : RelicItemInfos)
    {
        // Every relic gets the call, so the one selected before is switched off in the same pass.
        item->Select(item->Id() == id);
        if (item->IsSelect()) CurSelectItemInfo = item.get();
    }
    Refresh();
}

void RelicInfo::Equip(std::int32_t id)
{
    for (const auto& item : RelicItemInfos)
    {
        item->Equip(item->Id() == id);
        // Raised inside the loop, before CurEquipRelicItemInfo is updated, so a handler that reads
        // it still finds the previous relic.
        if (item->IsEquipped() && m_UserMgr != nullptr)
            m_UserMgr->OnRelicsUnlockedPointEvent.Invoke(MakePoint(*item, item->Lv()));
    }
    // The equipped relic may have changed to none of the group's (an unknown id).
    CurEquipRelicItemInfo = nullptr;
    Refresh();
}

void RelicInfo::LvUp(std::int32_t id)
{
    RelicItemInfo* item = GetItemInfo(id);
    if (item == nullptr) return;
    // The point is made before the level-up and carries the level the relic had: a relic at level
    // 4 reports 4.
    if (m_UserMgr != nullptr) m_UserMgr->OnRelicsUnlockedPointEvent.Invoke(MakePoint(*item, item->Lv()));
    item->LvUp();
    Refresh();
}

void RelicInfo::UnLock(std::int32_t id)
{
    RelicItemInfo* item = GetItemInfo(id);
    if (item == nullptr) return;
    item->UnLock();
    // Lets the first relic opened clear the group's IsLock.
    Refresh();
}
