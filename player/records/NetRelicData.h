#pragma once

#include "core/save/RecordFields.h"
#include "player/records/NetRelicItemData.h"

#include <cstdint>
#include <vector>

// One relic group of the player record.
struct NetRelicData
{
    // the group's index in the race table when it was made
    std::int32_t Id = 0;
    std::vector<NetRelicItemData> RelicItemDatas;

    NetRelicData() = default;
    explicit NetRelicData(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetRelicData, Id, RelicItemDatas)
};
