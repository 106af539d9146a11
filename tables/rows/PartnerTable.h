#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Partners that fight beside the hero. The last decimal digit of the Id is the partner's star.
class PartnerTable : public BaseTable
{
public:
    // text id
    std::int32_t Name = 0;
    std::string HFName;
    // GradeTable id
    std::int32_t Grade = 0;
    // PartnerRaceTable ids of the partner's races
    std::vector<std::int32_t> RaceType;
    // attribute of the owned factor
    std::int32_t AttributionType = 0;
    // owned factor at level 1
    float InitialOwnEffectPercent = 0.0f;
    // owned factor added per level
    float OwnEffectIncrementPercent = 0.0f;
    // attack as a part of the hero's attack: element 0 at level 1, element 1 per level, element 2
    // per star
    std::vector<float> PartnerAtkPercent;
    // attack speed
    float NormalAtkSpeed = 0.0f;
    std::int32_t InitialLv = 0;
    std::int32_t LvUpCostId = 0;
    std::int32_t LvUpCostNum = 0;
    std::int32_t MaxLv = 0;
    std::int32_t AdvancedNum = 0;
    std::int32_t AdvancedId = 0;
    // art id
    std::int32_t ResId = 0;
    // art id of its attack
    std::int32_t NormalAttackResId = 0;
    std::int32_t Audioid = 0;

    GAME_TABLE_COLUMNS(PartnerTable, Name, HFName, Grade, RaceType, AttributionType, InitialOwnEffectPercent,
                       OwnEffectIncrementPercent, PartnerAtkPercent, NormalAtkSpeed, InitialLv, LvUpCostId,
                       LvUpCostNum, MaxLv, AdvancedNum, AdvancedId, ResId, NormalAttackResId, Audioid)
};

GAME_TABLE_CONTAINER(Partner)
