/*
 * Holds the parts of record reading and writing that need no template: the depth check and parse,
 * the member error count, and the text pieces called by WriteText. Those pieces must give the same
 * characters as dumping the JSON tree.
 */
#include "core/save/RecordJson.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace LumoFrameWork::RecordJson
{

// A flat scan without recursion that does not need valid JSON: {"a":[1]} gives 2.
std::size_t NestingDepth(std::string_view text)
{
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text)
    {
        if (inString)
        {
            // An escaped quote does not end the string; in "a\\" the second backslash clears the
            // flag, so the quote after it does.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c)
        {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            deepest = std::max(deepest, ++depth);
            break;
        case ']':
        case '}':
            // A stray closer must not wrap the unsigned depth.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

std::optional<Json> Parse(std::string_view text)
{
    if (NestingDepth(text) > MaxDepth) return std::nullopt;
    // The false turns exceptions off; bad text comes back as a discarded value.
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

namespace
{
// Counted per thread, so a reader can compare before and after its own read.
thread_local std::uint64_t t_MemberErrors = 0;
}

std::uint64_t MemberErrorCount()
{
    return t_MemberErrors;
}

void LogMemberError(std::string_view place, std::string_view path, std::string_view problem)
{
    ++t_MemberErrors;
    engine::Log::Error(std::string(place) + ": member " + std::string(path) + " " + std::string(problem) +
                       "; its default is kept");
}

namespace Detail
{

void TextOut::Grow(std::size_t size)
{
    // Doubling may not be enough: 256 bytes with 250 used and 1000 more needed grows to 1250, not
    // 512.
    m_Text.resize(std::max(m_Text.size() * 2, m_Used + size));
}

void WriteString(TextOut& out, std::string_view text)
{
    const bool plain = std::all_of(text.begin(), text.end(),
                                   [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
    if (plain)
    {
        out.Put('"');
        out.Put(text);
        out.Put('"');
        return;
    }
    out.Put(Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace));
}

void WriteDouble(TextOut& out, double value)
{
    if (!std::isfinite(value))
    {
        // JSON has no infinity or NaN, and on reading null keeps the member's default.
        out.Put(std::string_view("null"));
        return;
    }
    // The tree's own shortest form, so the text does not change with the writer.
    constexpr std::size_t Widest = 64;
    char* at = out.Room(Widest);
    out.Advance(static_cast<std::size_t>(nlohmann::detail::to_chars(at, at + Widest, value) - at));
}

void WriteJson(TextOut& out, const Json& value)
{
    out.Put(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

void AppendJson(std::string& out, const Json& value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The string form puts the length first, so neighbouring values cannot run together.
    AppendFingerprint(out, text);
}

} // namespace Detail

} // namespace LumoFrameWork::RecordJson
