/*
 * Splits an http or https URL into scheme, host, port and remainder, and compares two addresses by
 * origin. Parse returns nullopt at the first broken rule, so a caller gets a complete address or
 * none.
 */
#include "platform/minigame/BackendAddress.h"

#include <cctype>
#include <charconv>

namespace Ferrant
{
namespace
{

std::string Lower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool ValidHost(std::string_view host)
{
    // An empty host is refused first, since front() and back() need a character.
    if (host.empty() || host.front() == '.' || host.back() == '.' || host.front() == '-') return false;
    char previous = 0;
    for (const char c : host)
    {
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
        if (!allowed || (c == '.' && previous == '.')) return false;
        previous = c;
    }
    return true;
}

} // namespace

std::optional<BackendAddress> BackendAddress::Parse(std::string_view url)
{
    // Refuses control characters, spaces and DEL anywhere in the URL, before any splitting.
    for (const char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    BackendAddress address;
    address.scheme = Lower(url.substr(0, schemeEnd));
    if (address.scheme != "http" && address.scheme != "https") return std::nullopt;
    const std::string_view afterScheme = url.substr(schemeEnd + 3);
    const std::size_t authorityEnd = afterScheme.find_first_of("/?#");
    const std::string_view authority = afterScheme.substr(0, authorityEnd);
    if (authority.find('@') != std::string_view::npos || authority.find('\\') != std::string_view::npos)
        return std::nullopt;
    std::string_view host = authority;
    address.port = address.scheme == "https" ? 443 : 80;
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos)
    {
        host = authority.substr(0, colon);
        const std::string_view port = authority.substr(colon + 1);
        int value = 0;
        const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
        // The whole port text must be a number from 1 to 65535: "80a" stops early, while an empty
        // port, 0 and 65536 are refused too.
        if (port.empty() || error != std::errc() || end != port.data() + port.size() || value < 1 ||
            value > 65535)
            return std::nullopt;
        address.port = value;
    }
    if (!ValidHost(host)) return std::nullopt;
    address.host = Lower(host);
    if (authorityEnd != std::string_view::npos) address.rest = std::string(afterScheme.substr(authorityEnd));
    return address;
}

bool BackendAddress::SameOrigin(const BackendAddress& other) const
{
    return scheme == other.scheme && host == other.host && port == other.port;
}

} // namespace Ferrant
