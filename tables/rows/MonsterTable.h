#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The art of each monster.
class MonsterTable : public BaseTable
{
public:
    std::string HFDecription;
    // art id of the monster
    std::int32_t ResId = 0;
    // art id of its hit effect
    std::int32_t HitResId = 0;
    // art id of its death effect
    std::int32_t DeathResId = 0;

    GAME_TABLE_COLUMNS(MonsterTable, HFDecription, ResId, HitResId, DeathResId)
};

GAME_TABLE_CONTAINER(Monster)
