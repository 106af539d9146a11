/*
 * Declares a row of fourteen fields, numbers starting at zero and text and lists empty, and
 * repeats each field's name in the column list that ties it to the table.
 */
#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class TraitsTable : public BaseTable
{
public:
    // Held as text, unlike the integer Lv of TraitsInstanceTable, so it can't be used in
    // arithmetic as it stands.
    std::string Lv;
    std::vector<std::int32_t> Type;
    float ProbabilityPercent = 0.0f;
    float AtkPercent = 0.0f;
    float AtkSpeed = 0.0f;
    float BosDamagePercent = 0.0f;
    float HeroHpPercent = 0.0f;
    float PartnerDamagePercent = 0.0f;
    float SkillDamagePercent = 0.0f;
    float GoldCoinPercent = 0.0f;
    float CriticalStrikePercent = 0.0f;
    float CriticalDamagePercent = 0.0f;
    std::int32_t RefreshCostId = 0;
    std::int32_t RefreshCostNum = 0;

    // Names the fields in the order of their declaration; a renamed or removed field has to change
    // here too.
    GAME_TABLE_COLUMNS(TraitsTable, Lv, Type, ProbabilityPercent, AtkPercent, AtkSpeed, BosDamagePercent,
                       HeroHpPercent, PartnerDamagePercent, SkillDamagePercent, GoldCoinPercent,
                       CriticalStrikePercent, CriticalDamagePercent, RefreshCostId, RefreshCostNum)
};

GAME_TABLE_CONTAINER(Traits)
