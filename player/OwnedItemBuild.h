#pragma once

#include "engine/core/Log.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/RecordCheck.h"
#include "player/records/NetBaseEquipData.h"
#include "player/records/NetBaseEquipSlotData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

class TableManager;
class UserMgr;

// How UserMgr builds the item list and the slots of one kind from the player record at load;
// the same steps for equipment, skills and partners.
namespace OwnedItemBuild
{

// Items and slots reach their records by place in the record's list: the list grows when an item
// is added, which moves its elements, but never loses one once the items are built.
template <class TRecord>
EquipBaseInfo::RecordAccess ItemRecordAt(std::vector<TRecord>& records, std::size_t index)
{
    return [&records, index]() -> NetBaseEquipData& { return records[index]; };
}
template <class TRecord>
EquipBaseSlotInfo::RecordAccess SlotRecordAt(std::vector<TRecord>& records, std::size_t index)
{
    return [&records, index]() -> NetBaseEquipSlotData& { return records[index]; };
}

// A new record of an item or slot: level 1, no copies, not owned, closed, empty.
template <class TRecord> TRecord NewRecord(std::int32_t id)
{
    TRecord record;
    record.Id = id;
    return record;
}

// The item list of a saved record (not empty): a record for every counted row that has none;
// records without a row, and repeated ids after the first, are dropped and logged; then one
// item per record, sorted by Id.
template <class TItem, class TRecord, class TItemList>
void BuildItems(UserMgr& userMgr, TableManager& tableManager, std::string_view table,
                const std::vector<std::int32_t>& rowIds, std::vector<TRecord>& records, TItemList& items)
{
    const std::unordered_set<std::int32_t> counted(rowIds.begin(), rowIds.end());
    std::unordered_set<std::int32_t> kept;
    std::erase_if(records,
                  [&](const TRecord& record)
                  {
                      if (!counted.contains(record.Id))
                      {
                          engine::Log::Error("UserMgr: a saved item " + std::to_string(record.Id) +
                                             " has no " + std::string(table) + " row and is dropped");
                          return true;
                      }
                      if (!kept.insert(record.Id).second)
                      {
                          engine::Log::Error("UserMgr: a second saved item " + std::to_string(record.Id) +
                                             " of " + std::string(table) + " is dropped");
                          return true;
                      }
                      return false;
                  });
    for (std::int32_t id : rowIds)
        if (kept.insert(id).second) records.push_back(NewRecord<TRecord>(id));
    items.clear();
    for (std::size_t i = 0; i < records.size(); ++i)
        items.push_back(std::make_shared<TItem>(userMgr, tableManager, ItemRecordAt(records, i)));
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
}

// The saved items and slots of a kind checked against each other before anything is made over
// them (list names the record's lists in the logs): an item below level 1 or with fewer than no
// copies is raised to them; a saved slot list holds slots 0 … count − 1 once each, in order (others
// dropped, missing ones added closed and empty); an item held by two slots stays in the first;
// and an item is equipped exactly when a slot holds it, in that slot.
template <class TItemRecord, class TSlotRecord>
void CheckRecords(RecordCheck& check, std::string_view items, std::vector<TItemRecord>& itemRecords,
                  std::string_view slots, std::vector<TSlotRecord>& slotRecords, std::int32_t count)
{
    const auto at = [](std::string_view list, std::size_t i)
    { return std::string(list) + "[" + std::to_string(i) + "]"; };
    for (std::size_t i = 0; i < itemRecords.size(); ++i)
    {
        NetBaseEquipData& item = itemRecords[i];
        if (item.Level < 1)
        {
            check.Report(at(items, i) + ".Level", "is " + std::to_string(item.Level) + ", below 1",
                         "it is read as 1");
            item.Level = 1;
        }
        if (item.CurCount < 0)
        {
            check.Report(at(items, i) + ".CurCount", "is " + std::to_string(item.CurCount) + ", below 0",
                         "it is read as 0");
            item.CurCount = 0;
        }
    }
    if (slotRecords.empty()) return;

    std::vector<TSlotRecord> kept;
    std::vector<bool> seen(static_cast<std::size_t>(count), false);
    for (std::size_t i = 0; i < slotRecords.size(); ++i)
    {
        const std::int32_t id = slotRecords[i].Id;
        if (id < 0 || id >= count)
        {
            check.Report(at(slots, i) + ".Id",
                         "is " + std::to_string(id) + ", outside the " + std::to_string(count) + " slots",
                         "the slot is dropped");
            continue;
        }
        if (seen[static_cast<std::size_t>(id)])
        {
            check.Report(at(slots, i) + ".Id", "repeats slot " + std::to_string(id),
                         "the later one is dropped");
            continue;
        }
        seen[static_cast<std::size_t>(id)] = true;
        kept.push_back(slotRecords[i]);
    }
    for (std::int32_t id = 0; id < count; ++id)
        if (!seen[static_cast<std::size_t>(id)]) kept.push_back(NewRecord<TSlotRecord>(id));
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.Id < b.Id; });
    slotRecords = std::move(kept);

    // The slots say what is equipped: item id -> the slot that holds it.
    std::map<std::int32_t, std::int32_t> holder;
    for (NetBaseEquipSlotData& slot : slotRecords)
    {
        if (slot.EquipInfoId == 0) continue;
        if (holder.emplace(slot.EquipInfoId, slot.Id).second) continue;
        check.Report(std::string(slots) + " slot " + std::to_string(slot.Id) + ".EquipInfoId",
                     "holds item " + std::to_string(slot.EquipInfoId) + ", which slot " +
                         std::to_string(holder[slot.EquipInfoId]) + " holds already",
                     "the slot is read as empty");
        slot.EquipInfoId = 0;
    }
    for (std::size_t i = 0; i < itemRecords.size(); ++i)
    {
        NetBaseEquipData& item = itemRecords[i];
        const auto held = holder.find(item.Id);
        if (held == holder.end())
        {
            if (!item.IsEquipped) continue;
            check.Report(at(items, i) + ".IsEquipped",
                         "says item " + std::to_string(item.Id) + " is equipped, but no slot holds it",
                         "it is read as not equipped");
            item.IsEquipped = false;
            item.EquippedSlotId = 0;
            continue;
        }
        if (item.IsEquipped && item.EquippedSlotId == held->second) continue;
        check.Report(at(items, i) + (item.IsEquipped ? ".EquippedSlotId" : ".IsEquipped"),
                     "does not match slot " + std::to_string(held->second) + ", which holds item " +
                         std::to_string(item.Id),
                     "it is read as equipped in that slot");
        item.IsEquipped = true;
        item.EquippedSlotId = held->second;
    }
}

// The slots of a kind: new closed empty records 0 … count − 1 for a new player, else one slot
// per saved record with its item (findItem; a saved id that names no item stays, occupied).
// bind wires each slot right after it is made. An error stops the remaining slots, logged with
// the kind's text.
template <class TSlot, class TRecord, class TSlotList, class FindItem, class Bind>
void BuildSlots(std::vector<TRecord>& records, std::int32_t count, TSlotList& slots, FindItem findItem,
                Bind bind, std::string_view errorText)
{
    try
    {
        slots.clear();
        if (records.empty())
            for (std::int32_t id = 0; id < count; ++id)
                records.push_back(NewRecord<TRecord>(id));
        for (std::size_t i = 0; i < records.size(); ++i)
        {
            const std::int32_t itemId = records[i].EquipInfoId;
            auto slot =
                std::make_shared<TSlot>(SlotRecordAt(records, i), itemId != 0 ? findItem(itemId) : nullptr);
            slots.push_back(slot);
            bind(*slot);
        }
    }
    catch (const std::exception& e)
    {
        engine::Log::Error(std::string(errorText) + e.what());
    }
}

} // namespace OwnedItemBuild
