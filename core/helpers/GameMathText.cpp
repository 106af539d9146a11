/*
 * Escapes text for use in a URL and compares dotted version numbers. The two functions are
 * independent and keep no state between calls.
 */
#include "core/helpers/GameMathText.h"

#include "core/helpers/TextUtil.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <vector>

namespace GameMath
{

std::string ClearUrl(std::string_view url)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(url.size());
    for (const char c : url)
    {
        // Where char is signed, bytes from 128 up are negative; as unsigned values their upper
        // half stays within 0..15 and indexes Hex correctly.
        const auto byte = static_cast<unsigned char>(c);
        const bool kept = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                          (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                          byte == '*';
        if (kept)
        {
            text += c;
        }
        else if (byte == ' ')
        {
            // Form escaping writes "+", which the game then turns into "%20".
            text += "%20";
        }
        else
        {
            text += '%';
            // The high four bits come first: "/" is byte 0x2F and becomes "%2F".
            text += Hex[byte >> 4];
            text += Hex[byte & 0x0F];
        }
    }
    return text;
}

VersionComparisonResult CompareVersions(std::string_view current, std::string_view toCompare)
{
    const std::vector<std::string_view> a = TextUtil::Split(current, '.');
    const std::vector<std::string_view> b = TextUtil::Split(toCompare, '.');
    // Missing parts are not taken as zero: "1.2" against "1.2.0" is not comparable.
    if (a.size() != b.size()) return VersionComparisonResult::NON_COMPARABLE;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        std::int32_t x = 0, y = 0;
        if (!TextUtil::TryParseInt32(a[i], x) || !TextUtil::TryParseInt32(b[i], y))
        {
            engine::Log::Error("GameMath.CompareVersions: not a version: \"" + std::string(current) +
                               "\" / \"" + std::string(toCompare) + "\"");
            return VersionComparisonResult::NON_COMPARABLE;
        }
        // Parts compare as numbers, so 1.10 is NEW against 1.9. The first difference ends the loop
        // and later parts are not parsed: "2.x" against "1.0" gives NEW without a log entry.
        if (x > y) return VersionComparisonResult::NEW;
        if (x < y) return VersionComparisonResult::OLD;
    }
    return VersionComparisonResult::EQUAL;
}

} // namespace GameMath
