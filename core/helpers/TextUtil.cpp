/*
 * Splits, parses, replaces and strips text byte by byte, with no locale involved. Split returns
 * views into the caller's text, which must outlive them. ReplaceAll builds a new string, while
 * RemoveAll edits in place.
 */
#include "core/helpers/TextUtil.h"

#include <algorithm>
#include <charconv>

std::vector<std::string_view> TextUtil::Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t end = text.find(separator, start);
        if (end == std::string_view::npos)
        {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        // After a trailing separator start equals the size, which find and substr accept, so
        // "a,,b," gives "a", "", "b" and "".
        start = end + 1;
    }
}

bool TextUtil::TryParseInt32(std::string_view text, std::int32_t& value)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    // from_chars takes a minus sign but no plus.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int32_t parsed = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The end check rejects leftovers such as "12a"; value is untouched on failure.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

std::string TextUtil::ReplaceAll(std::string_view text, std::string_view from, std::string_view to)
{
    std::string result;
    // An empty pattern would match without moving start, and the loop would never end.
    if (from.empty()) return std::string(text);
    result.reserve(text.size());
    std::size_t start = 0;
    while (true)
    {
        const std::size_t at = text.find(from, start);
        if (at == std::string_view::npos) break;
        result.append(text.substr(start, at - start)).append(to);
        // Inserted text is not searched again: "aaa" with "aa" turned into "b" gives "ba".
        start = at + from.size();
    }
    result.append(text.substr(start));
    return result;
}

void TextUtil::RemoveAll(std::string& text, char c)
{
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}
