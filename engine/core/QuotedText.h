#pragma once

#include <string>
#include <string_view>

namespace engine
{

// A name in quotes for log lines, so an empty or space-padded path or key stays visible. Double
// quotes by default; the content and template loaders' lines use single ones.
inline std::string QuotedText(std::string_view text, char mark = '"')
{
    std::string out;
    out.reserve(text.size() + 2);
    out.push_back(mark);
    out.append(text);
    out.push_back(mark);
    return out;
}

} // namespace engine
