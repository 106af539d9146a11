/*
 * Rolls crits and scales boss and monster numbers by map id. For BossDataType 1 a scaler returns
 * the row's value untouched; otherwise it raises that value to the map id less a reference,
 * multiplies by a fixed factor and hands the result to Checked, which accepts it or falls back to
 * the row's value. GetBossHp picks between two references, while the other scalers share
 * ScaledFrom140.
 */
#include "battle/damage/GameHelperDamage.h"

#include "core/helpers/ToolsRandom.h"
#include "engine/core/Log.h"

#include <cmath>
#include <string>

namespace GameHelper
{
namespace
{

// base^(mapId − reference) in single precision.
float PowerOfMap(float base, std::int32_t mapId, std::int32_t reference)
{
    // The exponent in 64 bits: ids near the ends of the int range cannot overflow.
    const float exponent = static_cast<float>(static_cast<std::int64_t>(mapId) - reference);
    return std::pow(base, exponent);
}

// The scaled value when it is a finite number of at least 0; otherwise the row's value (logged).
double Checked(const char* formula, const char* member, std::int32_t bossDataType, std::int32_t mapId,
               float value, double scaled)
{
    // A row value of 0 on map 130 gives 0^-10, which is infinite, so the 0 is returned instead.
    if (std::isfinite(scaled) && scaled >= 0.0) return scaled;
    engine::Log::Error(std::string("GameHelper.") + formula + ": MonsterRefreshTable row " +
                       std::to_string(mapId) + " " + member + " " + std::to_string(value) +
                       " with BossDataType " + std::to_string(bossDataType) + " scales to " +
                       std::to_string(scaled) + "; the row's value stands");
    return static_cast<double>(value);
}

double ScaledFrom140(const char* formula, const char* member, std::int32_t bossDataType, std::int32_t mapId,
                     float value, float factor)
{
    if (bossDataType == 1) return static_cast<double>(value);
    // A value of 1.1 on map 142 with factor 10000 gives 1.1^2 × 10000, about 12100; on map 140 the
    // exponent is 0 and the result is the factor itself.
    const float scaled = PowerOfMap(value, mapId, 140) * factor;
    return Checked(formula, member, bossDataType, mapId, value, static_cast<double>(scaled));
}

} // namespace

bool IsCritHurt(double crit)
{
    return static_cast<double>(Tools::RandomFloat(0.0f, 1.001f, false)) < crit;
}

double GetCritHurt(double critHurt, double atk)
{
    return critHurt * atk;
}

double GetBossHp(std::int32_t bossDataType, std::int32_t mapId, float bossHp)
{
    if (bossDataType == 1) return static_cast<double>(bossHp);
    if (bossDataType == 2)
    {
        // Past about 3.4e38 this float product becomes infinite, and Checked then returns bossHp.
        const float scaled = PowerOfMap(bossHp, mapId, 140) * 1000000000.0f;
        return Checked("GetBossHp", "BossHp", bossDataType, mapId, bossHp, static_cast<double>(scaled));
    }
    // The float 2.5e21 widened: this product alone is taken in double.
    const double scaled = static_cast<double>(PowerOfMap(bossHp, mapId, 278)) * 2.5000000501021934e21;
    return Checked("GetBossHp", "BossHp", bossDataType, mapId, bossHp, scaled);
}

double GetBossAtk(std::int32_t bossDataType, std::int32_t mapId, float bossAtk)
{
    return ScaledFrom140("GetBossAtk", "BossAtk", bossDataType, mapId, bossAtk, 10000.0f);
}

double GetBossDrop(std::int32_t bossDataType, std::int32_t mapId, float dropNum)
{
    return ScaledFrom140("GetBossDrop", "BossRewardNum", bossDataType, mapId, dropNum, 905.0f);
}

double GetMonsterDrop(std::int32_t bossDataType, std::int32_t mapId, float dropNum)
{
    return ScaledFrom140("GetMonsterDrop", "MonsteRewardNum", bossDataType, mapId, dropNum, 28.85f);
}

} // namespace GameHelper
