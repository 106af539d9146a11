/*
 * Turns single values into text. Numbers are written by the NumberText appenders; enum values are
 * looked up by name, and one without a name falls back to its number. ToPercentString goes further
 * and trims the digits it has just written.
 */
#include "core/helpers/GameHelperFormat.h"

#include "core/helpers/NumberText.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace
{

// An empty name means that the value has no member, so a look-up used with this must return an
// empty view for unknown values. An unnamed value of 42 then gives "42".
template <class E> std::string NameOrNumber(std::string_view name, E value)
{
    if (!name.empty()) return std::string(name);
    std::string text;
    NumberText::AppendInt(text, static_cast<std::int64_t>(value));
    return text;
}

// Searches from the front, so the first entry with the key wins. A value that is not in the map is
// written as its number.
template <class E, std::size_t N>
std::string FromMap(const std::array<std::pair<E, std::string_view>, N>& map, E value)
{
    for (const auto& [key, name] : map)
    {
        if (key == value) return std::string(name);
    }
    return NameOrNumber(std::string_view(), value);
}

std::string_view QualityName(GameEnum::QualityType value)
{
    switch (value)
    {
    case GameEnum::QualityType::None:
        return "None";
    case GameEnum::QualityType::White:
        return "White";
    case GameEnum::QualityType::Green:
        return "Green";
    case GameEnum::QualityType::Blue:
        return "Blue";
    case GameEnum::QualityType::Purple:
        return "Purple";
    case GameEnum::QualityType::Orange:
        return "Orange";
    case GameEnum::QualityType::Gold:
        return "Gold";
    case GameEnum::QualityType::Red:
        return "Red";
    }
    // Reached by values outside the listed members, since an enum can hold other numbers; the
    // empty view makes NameOrNumber write the number.
    return {};
}

std::string_view StyleName(GameMath::NotationStyle value)
{
    switch (value)
    {
    case GameMath::NotationStyle::CLASSIC:
        return "CLASSIC";
    case GameMath::NotationStyle::SCIENTIFIC:
        return "SCIENTIFIC";
    }
    return {};
}

} // namespace

namespace GameHelper
{

std::string ToString(std::int32_t value)
{
    std::string text;
    NumberText::AppendInt(text, value);
    return text;
}

// Seven digits hide the error of the float format: 4.99f is really about 4.98999977 and would show
// it with 15 digits.
std::string ToString(float value)
{
    std::string text;
    NumberText::AppendGeneral(text, value, 7);
    return text;
}

std::string ToString(double value)
{
    std::string text;
    NumberText::AppendGeneral(text, value, 15);
    return text;
}

std::string ToString(GameEnum::SpineAnimState value)
{
    return NameOrNumber(GameEnum::ToString(value), value);
}
std::string ToString(GameEnum::SpineEvent value)
{
    return NameOrNumber(GameEnum::ToString(value), value);
}
std::string ToString(GameEnum::SpineBoneName value)
{
    return NameOrNumber(GameEnum::ToString(value), value);
}
std::string ToString(GameEnum::QualityType value)
{
    return NameOrNumber(QualityName(value), value);
}
std::string ToString(GameEnum::Layer value)
{
    return NameOrNumber(GameEnum::ToString(value), value);
}
std::string ToString(GameMath::NotationStyle value)
{
    return NameOrNumber(StyleName(value), value);
}
std::string ToString(GameEnum::AtlasType value)
{
    return FromMap(SpriteAtlas2StrDic, value);
}
std::string ToString(GameEnum::SpineArtType value)
{
    return FromMap(SpineArtType2StrDic, value);
}

std::string ToString(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates its result with malloc, so the holder has to release it with
    // std::free. When demangling fails, the raw name is returned instead.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string ToPercentString(double value)
{
    std::string text;
    // Starts from two fixed decimals and trims from there: 12.50 becomes 12.5, 3.00 becomes 3 and
    // 0.25 becomes .25.
    NumberText::AppendFixed(text, value, 2, 15);
    // Zeros are cut only when there is a point; otherwise a whole number such as 100 would lose
    // its own.
    if (text.find('.') != std::string::npos)
    {
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    // ".##" has no digit place before the point: a zero whole part is dropped.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    // The index skips a minus sign, so -0.5 becomes -.5. A single zero is all there can be before
    // the point.
    if (text.size() > digits && text[digits] == '0') text.erase(digits, 1);
    // A small negative number can round to -0.00, which the steps above reduce to a lone minus
    // sign.
    if (text == "-") text.clear();
    return text;
}

std::string ToIntString(std::int32_t value)
{
    return ToString(value);
}

std::string ToIntString(double value)
{
    return ToString(NumberText::TruncToInt32(value));
}

std::string GetRmbTxt(float price)
{
    std::string text = "$";
    NumberText::AppendGeneral(text, price, 7);
    return text;
}

} // namespace GameHelper
