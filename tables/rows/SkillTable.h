#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// Skills, drawn and equipped in slots, and the heroes' exclusive skills.
class SkillTable : public BaseTable
{
public:
    // text id of the skill's name
    std::int32_t Name = 0;
    std::string HFName;
    // text id of the description, a format that takes the damage value
    std::int32_t Description = 0;
    std::string HF1Description;
    std::string HFDescription;
    // an exclusive hero skill: kept out of the player's list of skills
    bool IsHeroSkill = false;
    std::int32_t ReleaseType = 0;
    // how long the skill's effect lasts, in seconds
    float EffectLastTime = 0.0f;
    // GradeTable id
    std::int32_t Grade = 0;
    // sound id played when the skill is cast
    std::int32_t SkillAudioId = 0;
    // sound id played when the skill hits
    std::int32_t HitAudioId = 0;
    // damage percent at level 1
    float InitialSkillDamagePercent = 0.0f;
    // damage percent added per level
    float SkillDamageIncrementPercent = 0.0f;
    // the hit effect's scale is divided by this
    float HitScaleUnit = 0.0f;
    // the hit effect's scale is multiplied by this
    float HitRealRange = 0.0f;
    // cooldown in seconds, before attribute factors
    float CD = 0.0f;
    float Speed = 0.0f;
    // attribute of the owned factor
    std::int32_t AttributionType = 0;
    // owned factor at level 1
    float InitialOwnEffectPercent = 0.0f;
    // owned factor added per level
    float OwnEffectIncrementPercent = 0.0f;
    std::int32_t InitialLv = 0;
    std::int32_t LvUpCostId = 0;
    std::int32_t LvUpCostNum = 0;
    std::int32_t MaxLv = 0;
    std::int32_t AdvancedNum = 0;
    std::int32_t AdvancedId = 0;
    // art id
    std::int32_t ResId = 0;

    GAME_TABLE_COLUMNS(SkillTable, Name, HFName, Description, HF1Description, HFDescription, IsHeroSkill,
                       ReleaseType, EffectLastTime, Grade, SkillAudioId, HitAudioId,
                       InitialSkillDamagePercent, SkillDamageIncrementPercent, HitScaleUnit, HitRealRange, CD,
                       Speed, AttributionType, InitialOwnEffectPercent, OwnEffectIncrementPercent, InitialLv,
                       LvUpCostId, LvUpCostNum, MaxLv, AdvancedNum, AdvancedId, ResId)
};

GAME_TABLE_CONTAINER(Skill)
