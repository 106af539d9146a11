#include "core/save/RecordJson.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace LumoFrameWork::RecordJson
{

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
    Json json = Json::parse(text.begin(), text.end(), nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

void LogMemberError(std::string_view place, std::string_view path, std::string_view problem)
{
    engine::Log::Error(std::string(place) + ": member " + std::string(path) + " " + std::string(problem) +
                       "; its default is kept");
}

namespace Detail
{

void WriteString(TextWriter& out, std::string_view text)
{
    const bool plain =
        std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
    if (plain)
    {
        out.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
        return;
    }
    const std::string escaped = Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
    out.RawValue(escaped.data(), escaped.size(), rapidjson::kStringType);
}

void WriteDouble(TextWriter& out, double value)
{
    if (!std::isfinite(value))
    {
        out.Null();
        return;
    }
    // The tree's own shortest form, so the text does not change with the writer.
    std::array<char, 64> buffer{};
    const char* end = nlohmann::detail::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    out.RawValue(buffer.data(), static_cast<std::size_t>(end - buffer.data()), rapidjson::kNumberType);
}

void WriteJson(TextWriter& out, const Json& value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    const rapidjson::Type type = value.is_object()   ? rapidjson::kObjectType
                                 : value.is_array()  ? rapidjson::kArrayType
                                 : value.is_string() ? rapidjson::kStringType
                                 : value.is_number() ? rapidjson::kNumberType
                                 : value.is_null()   ? rapidjson::kNullType
                                                     : rapidjson::kTrueType;
    out.RawValue(text.data(), text.size(), type);
}

void AppendBytes(std::string& out, const void* data, std::size_t size)
{
    out.append(static_cast<const char*>(data), size);
}

void AppendJson(std::string& out, const Json& value)
{
    const std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    AppendFingerprint(out, text);
}

} // namespace Detail

} // namespace LumoFrameWork::RecordJson
