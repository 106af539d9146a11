/*
 * Carries three integers about the main battle, which the constructor takes in the same order as
 * the members are declared and as RECORD_FIELDS lists them.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// main_battle_info (17); not sent.
class BuyPointMainBattleInfo : public BuyPointRecord
{
public:
    std::int32_t main_max_lv = 0;
    std::int32_t main_task_id = 0;
    std::int32_t first_fail_lv = 0;

    BuyPointMainBattleInfo(std::int32_t mainMaxLv, std::int32_t mainTaskId, std::int32_t firstFailLv)
        : main_max_lv(mainMaxLv), main_task_id(mainTaskId), first_fail_lv(firstFailLv)
    {
    }

    RECORD_FIELDS(BuyPointMainBattleInfo, main_max_lv, main_task_id, first_fail_lv)
};
