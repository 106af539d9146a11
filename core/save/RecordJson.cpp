#include "core/save/RecordJson.h"

#include <algorithm>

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

} // namespace LumoFrameWork::RecordJson
