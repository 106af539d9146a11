#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One pack's line of the gift record: its purchases in the current period.
struct NetGiftItemInfo
{
    NetGiftItemInfo() = default;
    explicit NetGiftItemInfo(std::int32_t id) : Id(id) {}

    std::int32_t Id = 0;
    std::int32_t HadBuyCount = 0;

    RECORD_FIELDS(NetGiftItemInfo, Id, HadBuyCount)
};
