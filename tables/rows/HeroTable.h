#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The heroes. A hero's art is the ArtResourceTable row with the hero's Id.
class HeroTable : public BaseTable
{
public:
    // text id of the hero's name
    std::int32_t Name = 0;
    std::string HFName;
    // the hero is offered in the game; records of heroes without it are dropped when the player's
    // record loads
    bool IsShow = false;
    // SkillTable id of the hero's exclusive skill
    std::int32_t ExclusiveSkillId = 0;
    // sound id played when a normal attack starts; 0 for none
    std::int32_t NormalAudioId = 0;
    // sound id played when a normal attack hits; 0 for none
    std::int32_t NormalHitAudioId = 0;
    // TraitsGradeTable id of the hero's grade (its Grade text and art)
    std::int32_t Grade = 0;
    // hero level at which the exclusive skill unlocks
    std::int32_t SkillUnlockCondition = 0;
    // attribute ids of the hero's own effects
    std::vector<std::int32_t> OwnEffectType;
    // value of each own effect (same index)
    std::vector<float> EffectValuePercent;
    // hero level from which each own effect counts (same index)
    std::vector<std::int32_t> UnlockLv;
    std::int32_t HeroInitialLv = 0;
    // count spent per strengthen tap on the hero screen (the item is the AdsRewardId of
    // GameAdsTable row 101)
    std::int32_t ClickCostNum = 0;
    std::int32_t LvUpCostId = 0;
    // experience step: a level L needs LvUpCostExp × (L − 1) + 30
    std::int32_t LvUpCostExp = 0;
    // highest hero level
    std::int32_t HeroMaxLv = 0;
    std::int32_t HeroResId = 0;
    // art id of the hero's normal attack
    std::int32_t NormalAttackResID = 0;

    GAME_TABLE_COLUMNS(HeroTable, Name, HFName, IsShow, ExclusiveSkillId, NormalAudioId, NormalHitAudioId,
                       Grade, SkillUnlockCondition, OwnEffectType, EffectValuePercent, UnlockLv,
                       HeroInitialLv, ClickCostNum, LvUpCostId, LvUpCostExp, HeroMaxLv, HeroResId,
                       NormalAttackResID)
};

GAME_TABLE_CONTAINER(Hero)
