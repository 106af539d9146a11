#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Ferrant
{

// An http(s) address taken apart, so hosts are compared whole rather than searched for in the
// text ("backend.example.com.evil.test" is not "backend.example.com").
class BackendAddress
{
public:
    std::string scheme; // "http" or "https", lower case
    std::string host;   // lower case; letters, digits, '-' and '.'
    int port = 0;       // the scheme's port when none is written
    std::string rest;   // from the first '/', '?' or '#' on ("" when none)

    // Nothing for another scheme, credentials ("user@"), an empty or odd host, a bad port, or
    // blanks and control characters anywhere.
    static std::optional<BackendAddress> Parse(std::string_view url);

    // Same scheme, host and port.
    bool SameOrigin(const BackendAddress& other) const;
    bool IsLoopback() const { return host == "127.0.0.1" || host == "localhost"; }
};

} // namespace Ferrant
