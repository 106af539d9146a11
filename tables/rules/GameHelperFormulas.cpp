/*
 * Computes upgrade costs and attribute values from table numbers and turns such numbers into
 * display text. The functions share no state and can be called in any order. The mix of float and
 * double decides the rounding, so widening an intermediate step can change the results.
 */
#include "tables/rules/GameHelperFormulas.h"

#include "core/helpers/GameMathFormat.h"
#include "core/helpers/NumberText.h"

#include <cmath>

namespace GameHelper
{
namespace
{

constexpr std::int32_t DataInt = static_cast<std::int32_t>(GameEnum::DataType::DataInt);
constexpr std::int32_t DataPercent = static_cast<std::int32_t>(GameEnum::DataType::DataPercent);

// "F2": fixed with two decimals, doubles taken to 15 significant digits first.
void AppendF2(std::string& out, double value)
{
    NumberText::AppendFixed(out, value, 2, 15);
}

// lv − 1 without overflow at the bottom of the int32 range.
float LevelsAboveOne(std::int32_t lv)
{
    return static_cast<float>(static_cast<std::int64_t>(lv) - 1);
}

} // namespace

std::int32_t GetEquipmentCost(std::int32_t lv, std::int32_t costNum)
{
    // The flat 16 ignores costNum: with costNum 2, level 7 costs 14 and level 8 costs 16, as does
    // each level above.
    if (lv >= 9) return 16;
    // Wrap-around in unsigned arithmetic, never signed overflow, for absurd table values.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(lv) * static_cast<std::uint32_t>(costNum));
}

std::string GetShowStrByType(std::int32_t showDataType, double doubleValue)
{
    if (showDataType == DataInt) return GameMath::GetDoubleString(doubleValue, false);
    std::string text;
    if (showDataType == DataPercent)
    {
        // Scaled before rounding, so the two decimals belong to the percentage: 0.12345 becomes
        // 12.345 and keeps two decimals of that.
        AppendF2(text, doubleValue * 100.0);
        text += '%';
        return text;
    }
    AppendF2(text, doubleValue);
    return text;
}

GameEnum::AttType GetAttTypeByEquipmentSlot(std::int32_t slot)
{
    return static_cast<GameEnum::AttType>(static_cast<std::int32_t>(static_cast<std::uint32_t>(slot) + 101u));
}

double GetFightAttribution(double initialValue, float increment, std::int32_t lv)
{
    // At level 1 the step is zero and the initial value comes back; initial 10, increment 0.5 and
    // level 3 give 10 + 2 × 0.5 = 11.
    const float step = LevelsAboveOne(lv) * increment;
    return initialValue + static_cast<double>(step);
}

double GetFightAttributionCost(double initialCost, float costIncrement, std::int32_t lv)
{
    // Level 1 has power 1, leaving initialCost + 0.5. Initial cost 10, increment 1.5 and level 3
    // give 2.25 × 10 + 1.5 = 24.
    const float power = std::pow(costIncrement, LevelsAboveOne(lv));
    const float half = static_cast<float>(lv) * 0.5f;
    return static_cast<double>(power) * initialCost + static_cast<double>(half);
}

} // namespace GameHelper
