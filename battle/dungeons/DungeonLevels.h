#pragma once

#include <cstdint>
#include <string_view>

class BattleChapterInfo;
class TableManager;

// What the four dungeon kinds do alike with their level rows.
//
// The level tables hold single-precision bases, and the level values are taken in single
// precision before they are widened: the power of two floats, times a float constant, then double
// from there on.
namespace DungeonLevels
{

// base^(lv − 1) × scale, in single precision, widened.
double LevelPower(float base, std::int32_t lv, float scale);
// base^exponent in single precision (the wave growth of the relics dungeon).
float Power(float base, std::int32_t exponent);

// The selected level's reward rows: the RewardTable row rewardId and the art row of its ResId.
// A missing reward row is logged with the level table and row and leaves both empty.
void SetRewardRows(BattleChapterInfo& chapter, TableManager& tableManager, std::int32_t rewardId,
                   std::string_view levelTable, std::int32_t levelRowId);

} // namespace DungeonLevels
