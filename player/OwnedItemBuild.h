#pragma once

#include "engine/core/Log.h"
#include "player/EquipBaseInfo.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/records/NetBaseEquipData.h"
#include "player/records/NetBaseEquipSlotData.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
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
