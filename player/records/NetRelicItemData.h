#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One relic of a relic group.
struct NetRelicItemData
{
    // relic id
    std::int32_t Id = 0;
    std::int32_t Lv = 1;
    bool IsEquipped = false;
    bool IsSelect = false;
    // not found yet
    bool IsLock = true;

    NetRelicItemData() = default;
    explicit NetRelicItemData(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetRelicItemData, Id, Lv, IsEquipped, IsSelect, IsLock)
};
