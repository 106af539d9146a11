#pragma once

#include <array>
#include <string>
#include <string_view>

// Big numbers as the player sees them: a letter suffix per power of 1000 (12345 is 12.3A).
namespace GameMath
{

enum class NotationStyle : int
{
    CLASSIC = 0,
    SCIENTIFIC = 1,
};

inline constexpr std::string_view INF = "INF";
inline constexpr std::string_view NaN = "NaN";
inline constexpr std::string_view Zero_0 = "0";
inline constexpr std::string_view Reduce = "-";
inline constexpr std::string_view F0 = "F0";
inline constexpr std::string_view F1 = "F1";
inline constexpr std::string_view F2 = "F2";
inline constexpr std::string_view E = "E";
inline constexpr double SCIENTIFIC_NOTATION_THRESHOLD = 1000.0;

// Style of values of 1000 and more; nothing in the game changes it.
inline NotationStyle NOTATION_STYLE = NotationStyle::CLASSIC;

// Index i stands for 1000^i: "", A..Z, AA..ZZ, AAA..ZZZ, A4..Z4, e315..e327.
extern const std::array<std::string_view, 110> numberSuffixes;

// Appends the text of x to the builder and returns it.
std::string& GetDoubleString(double x, std::string& stringBuilder, bool detail);
// Through the shared builder; detail passes only for x > 1000, so 12.7 gives 12.
std::string GetDoubleString(double x, bool detail = false);
// The suffix style, for x >= 1000.
void ClassicNotation(double x, std::string& stringBuilder);

// Up to two decimals, no trailing zeros (12.0 gives 12, 2.50 gives 2.5).
std::string GetDetailedNumberString(double x);
// The float form: also every value of 100 or more is written whole, without a suffix.
std::string GetDetailedNumberString(float x);

// Cut down to three significant digits first, so the suffix text never rounds up.
std::string GetFlooredDoubleString(double x);
std::string& GetFlooredDoubleString(double x, std::string& stringBuilder);

} // namespace GameMath
