#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One strengthened attribute of the player record.
struct NetFightAttributionData
{
    // row id of FightAttributionTable
    std::int32_t Id = 0;
    std::int32_t Level = 1;

    NetFightAttributionData() = default;
    explicit NetFightAttributionData(std::int32_t id) : Id(id) {}

    RECORD_FIELDS(NetFightAttributionData, Id, Level)
};
