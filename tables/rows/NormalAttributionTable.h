#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The factor attributes (ids from 201).
class NormalAttributionTable : public BaseTable
{
public:
    // text id
    std::int32_t Name = 0;
    std::string HFName;
    // how the attribute's factors combine (as in FightAttributionTable)
    std::int32_t CalculationType = 0;
    bool IsShow = false;
    float InitialValue = 0.0f;
    // display format of the value
    std::int32_t ShowDataType = 0;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(NormalAttributionTable, Name, HFName, CalculationType, IsShow, InitialValue,
                       ShowDataType, ResId)
};

GAME_TABLE_CONTAINER(NormalAttribution)
