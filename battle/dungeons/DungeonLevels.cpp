/*
 * Shared arithmetic and reward lookup for the dungeon chapters. The two power functions have no
 * state, while SetRewardRows writes what it finds into the chapter it is given.
 */
#include "battle/dungeons/DungeonLevels.h"

#include "battle/chapters/BattleChapterInfo.h"
#include "engine/core/Log.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/RewardTable.h"

#include <cmath>
#include <string>

namespace DungeonLevels
{

double LevelPower(float base, std::int32_t lv, float scale)
{
    // In 64 bits, so no level number can overflow the exponent.
    const float exponent = static_cast<float>(static_cast<std::int64_t>(lv) - 1);
    // The product is still a float and is widened last; widening a factor sooner would change the
    // low digits. Base 2 and scale 20000 give 80000 at level 3, 20000 at level 1 and 10000 at
    // level 0.
    return static_cast<double>(std::pow(base, exponent) * scale);
}

float Power(float base, std::int32_t exponent)
{
    // The float overload: the tables expect the single-precision result.
    return std::pow(base, static_cast<float>(exponent));
}

void SetRewardRows(BattleChapterInfo& chapter, TableManager& tableManager, std::int32_t rewardId,
                   std::string_view levelTable, std::int32_t levelRowId)
{
    const RewardTable* reward = tableManager.GetTableById<RewardTable>(rewardId);
    if (reward == nullptr)
        engine::Log::Error("DungeonLevels.SetRewardRows: " + std::string(levelTable) + " row " +
                           std::to_string(levelRowId) + ": RewardId " + std::to_string(rewardId) +
                           " has no RewardTable row");
    // Stored even when null, so a level without a reward row does not keep the rows of the one
    // before.
    chapter.SetCurSelectLevelRewardTable(reward);
    chapter.SetArtCurSelectLevelRewardTable(
        reward != nullptr ? tableManager.GetTableById<ArtResourceTable>(reward->ResId) : nullptr);
}

} // namespace DungeonLevels
