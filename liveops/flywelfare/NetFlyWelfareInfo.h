#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One flying chest's saved line.
struct NetFlyWelfareInfo
{
    NetFlyWelfareInfo() = default;
    explicit NetFlyWelfareInfo(std::int32_t id) : Id(id) {}

    // The chest's WelfareTable id.
    std::int32_t Id = 0;
    std::int32_t TodayTakeCount = 0;

    RECORD_FIELDS(NetFlyWelfareInfo, Id, TodayTakeCount)
};
