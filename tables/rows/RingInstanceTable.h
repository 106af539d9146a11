#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class RingInstanceTable : public BaseTable
{
public:
    float InitialMonsterHp = 0.0f;
    float InitialMonsterAtk = 0.0f;
    std::vector<float> MonsterAttributionPercent;
    std::int32_t RewardRingLv = 0;
    std::vector<std::int32_t> SuccessReward;

    GAME_TABLE_COLUMNS(RingInstanceTable, InitialMonsterHp, InitialMonsterAtk, MonsterAttributionPercent,
                       RewardRingLv, SuccessReward)
};

GAME_TABLE_CONTAINER(RingInstance)
