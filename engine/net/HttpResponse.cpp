/*
 * Looks up reply headers by name, ignoring ASCII case, and turns a failed reply into a short text.
 */
#include "engine/net/HttpResponse.h"

namespace engine
{
namespace
{

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i];
        char y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

} // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const
{
    for (const auto& [key, value] : headers)
        if (EqualsNoCase(key, name)) return value;
    return std::nullopt;
}

// A default-made response counts as a transport failure, so it gives "transport failure"; status
// 404 gives "HTTP 404", and 302 gives an empty text.
std::string HttpResponse::ErrorText() const
{
    if (!transportOk) return error.empty() ? std::string("transport failure") : error;
    if (status >= 400) return "HTTP " + std::to_string(status);
    return {};
}

} // namespace engine
