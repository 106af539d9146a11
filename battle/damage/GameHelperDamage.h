#pragma once

#include <cstdint>

// The numbers of a hit (crit roll and crit damage) and the main-line scaling of boss and monster
// strength and drops by map id. The scaling is single precision, as the maps were balanced with;
// a result that is not a finite positive number (a table value out of range) is logged with its
// row and member, and the row's unscaled value stands.
namespace GameHelper
{

// A draw of k / 1000, k in 0..1000, below crit: never for 0, 1000 times in 1001 for 1 or more.
bool IsCritHurt(double crit);
// The damage of a critical hit: the multiplier times the attack.
double GetCritHurt(double critHurt, double atk);

// BossDataType 1: bossHp; 2: bossHp^(mapId − 140) × 1e9; other: bossHp^(mapId − 278) × 2.5e21,
// the last product in double.
double GetBossHp(std::int32_t bossDataType, std::int32_t mapId, float bossHp);
// BossDataType 1: bossAtk; other: bossAtk^(mapId − 140) × 10000.
double GetBossAtk(std::int32_t bossDataType, std::int32_t mapId, float bossAtk);
// BossDataType 1: dropNum; other: dropNum^(mapId − 140) × 905.
double GetBossDrop(std::int32_t bossDataType, std::int32_t mapId, float dropNum);
// BossDataType 1: dropNum; other: dropNum^(mapId − 140) × 28.85.
double GetMonsterDrop(std::int32_t bossDataType, std::int32_t mapId, float dropNum);

} // namespace GameHelper
