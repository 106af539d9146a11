#pragma once

#include "tables/BaseTable.h"
#include "tables/TableColumns.h"
#include "tables/TableContainer.h"

#include <cstdint>
#include <string>
#include <vector>

// The main-line levels, one row per level.
class MonsterRefreshTable : public BaseTable
{
public:
    // number of the level's battle scene (as SceneId of MapTable)
    std::int32_t ScenesId = 0;
    // DifficultyTable id; its text is the first part of the level's name
    std::int32_t DifficultyId = 0;
    // label; reported as the level's name when a run fails
    std::string HFName;
    // monsters in each wave; the last element is the boss wave, played only on the player's
    // frontier level
    std::vector<std::int32_t> RefreshRule;
    // monster id of each wave (MonsterTable)
    std::vector<std::int32_t> MonsterId;
    // selects the scaling rule of boss and monster values
    std::int32_t BossDataType = 0;
    // base of the boss's hit points
    float BossHp = 0.0f;
    // base of the boss's attack
    float BossAtk = 0.0f;
    // reward id dropped by the level's monsters and boss
    std::int32_t RewardId = 0;
    // base of the boss's drop count
    float BossRewardNum = 0.0f;
    // a monster's hit points as a part of the boss's
    float MonsterHpPercent = 0.0f;
    // a monster's attack as a part of the boss's
    float MonsterAtkPercent = 0.0f;
    // base of a monster's drop count
    float MonsteRewardNum = 0.0f;
    // seconds allowed for the boss (truncated to whole seconds)
    float BossBattleTime = 0.0f;

    GAME_TABLE_COLUMNS(MonsterRefreshTable, ScenesId, DifficultyId, HFName, RefreshRule, MonsterId,
                       BossDataType, BossHp, BossAtk, RewardId, BossRewardNum, MonsterHpPercent,
                       MonsterAtkPercent, MonsteRewardNum, BossBattleTime)
};

GAME_TABLE_CONTAINER(MonsterRefresh)
