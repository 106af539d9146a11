#pragma once

#include <string>
#include <string_view>

namespace engine
{

// A name in double quotes for log lines, so an empty or space-padded path or key stays visible.
inline std::string QuotedText(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back('"');
    out.append(text);
    out.push_back('"');
    return out;
}

} // namespace engine
