/*
 * Declares the body part row and its container; TableReader fills the fields by matching JSON
 * member names to the listed columns.
 */
#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Nothing in the game reads its rows; kept so the table loads like the others.
class BodyPartTable : public BaseTable
{
public:
    std::string HF;
    std::int32_t Name = 0;
    float Speed = 0.0f;
    std::int32_t RoleType = 0;
    std::string AtkAct;
    std::string EFCast;
    std::string EFFly;
    float FlyScaleUnit = 0.0f;
    float FlyRealRange = 0.0f;
    std::string EFHit;
    float HitScaleUnit = 0.0f;
    float HitRealRange = 0.0f;
    std::int32_t AtkResId = 0;
    float CombatScaling = 0.0f;
    std::int32_t SkillType = 0;
    std::int32_t SkillId = 0;
    std::int32_t UnlockCondition = 0;
    // Each list column is read on its own, with no check that lengths agree, so code that pairs
    // entries by index must compare the sizes first. A missing list stays empty.
    std::vector<std::int32_t> AttributeId;
    std::vector<float> InitialValue;
    std::vector<std::int32_t> Lv;
    std::vector<float> AttributeCoefficient;
    std::vector<float> NormalAttackPercent;
    float NormalAttackCD = 0.0f;
    std::int32_t LvCostId = 0;
    std::vector<std::int32_t> CostNum;
    float AttackDistance = 0.0f;

    // These names must match the file's member names exactly; a renamed field would keep its
    // default, and the old name would be reported as unknown.
    GAME_TABLE_COLUMNS(BodyPartTable, HF, Name, Speed, RoleType, AtkAct, EFCast, EFFly, FlyScaleUnit,
                       FlyRealRange, EFHit, HitScaleUnit, HitRealRange, AtkResId, CombatScaling, SkillType,
                       SkillId, UnlockCondition, AttributeId, InitialValue, Lv, AttributeCoefficient,
                       NormalAttackPercent, NormalAttackCD, LvCostId, CostNum, AttackDistance)
};

GAME_TABLE_CONTAINER(BodyPart)
