#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine
{

// Culture-aware ordering of UTF-8 texts (linguistic order, not code units): for lists shown to
// the player and for anything that must sort the way the game's runtime sorted. One collator per
// locale is made on first use and kept for the process.
class Collation
{
public:
    static constexpr const char* DefaultLocale = "zh";

    // Negative, zero or positive, as a is before, equal to or after b.
    static int Compare(std::string_view a, std::string_view b, std::string_view locale = DefaultLocale);
    // Stable sort in the locale's order.
    static void Sort(std::vector<std::string>& texts, std::string_view locale = DefaultLocale);
};

} // namespace engine
