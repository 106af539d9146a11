#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Small text operations shared by the helper families.
class TextUtil
{
public:
    // Every part between separators, empty parts included ("" gives one empty part).
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // A whole int32: optional surrounding blanks and sign, digits only, no overflow.
    static bool TryParseInt32(std::string_view text, std::int32_t& value);
    static std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);
    static void RemoveAll(std::string& text, char c);
};
