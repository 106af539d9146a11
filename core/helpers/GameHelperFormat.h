#pragma once

#include "core/GameEnum.h"
#include "core/helpers/GameMathFormat.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>

// Texts of single values, written straight into their result without intermediate texts.
namespace GameHelper
{

inline constexpr std::string_view _gcFormat0 = "{0}";
inline constexpr std::string_view _gcPercentFormat0 = "{0:.##}";
inline constexpr std::string_view _gcIntFormat0 = "{0:D0}";
inline constexpr std::string_view PercentSymbol = "%";

inline constexpr std::array<std::pair<GameEnum::AtlasType, std::string_view>, 3> SpriteAtlas2StrDic{{
    {GameEnum::AtlasType::Icon, "Icon"},
    {GameEnum::AtlasType::Shop, "Shop"},
    {GameEnum::AtlasType::Chapter, "Chapter"},
}};

inline constexpr std::array<std::pair<GameEnum::SpineArtType, std::string_view>, 10> SpineArtType2StrDic{{
    {GameEnum::SpineArtType::Hero, "Hero"},
    {GameEnum::SpineArtType::Partner, "Partner"},
    {GameEnum::SpineArtType::Monster, "Monster"},
    {GameEnum::SpineArtType::NormalAtk, "NormalAtk"},
    {GameEnum::SpineArtType::Skill, "Skill"},
    {GameEnum::SpineArtType::HitEffect, "HitEffect"},
    {GameEnum::SpineArtType::Effect, "Effect"},
    {GameEnum::SpineArtType::UI_Heros, "UI_Heros"},
    {GameEnum::SpineArtType::Gifts, "Gifts"},
    {GameEnum::SpineArtType::Map, "Map"},
}};

std::string ToString(std::int32_t value);
// General form, at most 7 significant digits (100 gives 100, 0.99 gives 0.99).
std::string ToString(float value);
// General form, at most 15 significant digits.
std::string ToString(double value);

// The member's name as declared; a number without a member gives its number.
std::string ToString(GameEnum::SpineAnimState value);
std::string ToString(GameEnum::SpineEvent value);
std::string ToString(GameEnum::SpineBoneName value);
std::string ToString(GameEnum::QualityType value);
std::string ToString(GameEnum::Layer value);
std::string ToString(GameMath::NotationStyle value);
// From the name maps above.
std::string ToString(GameEnum::AtlasType value);
std::string ToString(GameEnum::SpineArtType value);
// The type's full (demangled) name.
std::string ToString(const std::type_info& type);

// At most two decimals, no trailing zeros or point, no "0" before the point; 0 gives "".
// No percent sign is added.
std::string ToPercentString(double value);
std::string ToIntString(std::int32_t value);
// Truncated toward zero to an int32 first (saturating at the int32 range).
std::string ToIntString(double value);
// "$" and the price in the float general form: 4.99 gives $4.99.
std::string GetRmbTxt(float price);

} // namespace GameHelper
