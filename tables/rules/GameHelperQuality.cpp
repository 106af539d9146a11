/*
 * Turns ids and table rows into quality values, icon keys and colours. GetQuality reads the
 * quality out of the id's digits, and both GetQualityIconStr and GetQualityColor switch on its
 * answer, so a change to the digit rule reaches both. The other colour functions work straight
 * from a table row, a race id or a number kind. No state is kept between calls, and the colour
 * functions fall back to white.
 */
#include "tables/rules/GameHelperQuality.h"

#include "engine/core/Log.h"
#include "tables/rows/GradeTable.h"

#include <string>

namespace GameHelper
{
namespace
{

constexpr engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color Red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color Green{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color Blue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color Cyan{0.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color Magenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color Yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Scales channels from 0 … 255 to the 0 … 1 that Color holds, with alpha fixed at 1; values
// outside the range are not clamped.
constexpr engine::Color Rgb255(float r, float g, float b)
{
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
}

// NumType's Red; the battle defines the enumeration.
constexpr std::int32_t NumTypeRed = 1;

} // namespace

GameEnum::QualityType GetQuality(std::int32_t id)
{
    // C#-style remainder: negative ids stay negative and so fall outside the range.
    const std::int32_t rest = id % 10000;
    // 13005 leaves 3005 and gives quality 3; 20999 leaves 999 and 8500 stays 8500, so both give
    // None. The bounds also keep the cast below within 1 … 7.
    if (rest < 1000 || rest > 7999) return GameEnum::QualityType::None;
    return static_cast<GameEnum::QualityType>(rest / 1000);
}

std::string GetQualityIconStr(std::int32_t id)
{
    switch (GetQuality(id))
    {
    case GameEnum::QualityType::White:
        return "white";
    case GameEnum::QualityType::Green:
        return "green";
    case GameEnum::QualityType::Blue:
        return "blue";
    case GameEnum::QualityType::Purple:
        return "purple";
    case GameEnum::QualityType::Orange:
        return "orange";
    case GameEnum::QualityType::Gold:
        return "gold";
    case GameEnum::QualityType::Red:
        return "red";
    // None is named instead of using a default label, so a compiler that warns about unhandled
    // enumerators can point here when a quality is added.
    case GameEnum::QualityType::None:
        break;
    }
    return "none";
}

engine::Color GetQualityColor(std::int32_t id)
{
    switch (GetQuality(id))
    {
    case GameEnum::QualityType::Green:
        return Green;
    case GameEnum::QualityType::Blue:
        return Blue;
    case GameEnum::QualityType::Purple:
        return Rgb255(138.0f, 43.0f, 226.0f);
    case GameEnum::QualityType::Orange:
        return Rgb255(255.0f, 140.0f, 0.0f);
    case GameEnum::QualityType::Gold:
        return Rgb255(255.0f, 215.0f, 0.0f);
    case GameEnum::QualityType::Red:
        return Red;
    case GameEnum::QualityType::White:
    case GameEnum::QualityType::None:
        break;
    }
    return White;
}

engine::Color GetQualityTxtColor(const GradeTable& table)
{
    // Guards the three index reads below; values past the third are ignored.
    if (table.RGB.size() < 3)
    {
        engine::Log::Error("GameHelper.GetQualityTxtColor: GradeTable row " + std::to_string(table.Id) +
                           " has " + std::to_string(table.RGB.size()) +
                           " RGB values, 3 needed; white is used");
        return White;
    }
    return Rgb255(static_cast<float>(table.RGB[0]), static_cast<float>(table.RGB[1]),
                  static_cast<float>(table.RGB[2]));
}

engine::Color GetTraitRaceTypeColor(std::int32_t raceId)
{
    switch (raceId)
    {
    case 101:
        return Cyan;
    case 102:
        return Magenta;
    case 103:
        return Yellow;
    case 104:
        return Red;
    case 105:
        return Green;
    default:
        return White;
    }
}

engine::Color GetColor(NumType numType)
{
    // NumType is only declared here, without its enumerators, so the comparison goes through the
    // number and NumTypeRed must keep in step with the definition.
    return static_cast<std::int32_t>(numType) == NumTypeRed ? Red : White;
}

} // namespace GameHelper
