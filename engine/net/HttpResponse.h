#pragma once

#include "engine/net/HttpRequest.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine
{

// What came back. A reply with any HTTP status is a transport success; a refused or dropped
// connection, a timeout, a TLS failure or an oversized reply is a transport failure.
class HttpResponse
{
public:
    bool transportOk = false;
    // Why the transport failed (empty when it did not).
    std::string error;
    // HTTP status of the final reply (0 when none arrived).
    int status = 0;
    // Headers of the final reply (after redirects), in the order received.
    HttpHeaders headers;
    // Empty after a transport failure.
    std::string body;

    // First header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
    // The reply arrived with a status of 400 or more.
    bool IsHttpError() const { return transportOk && status >= 400; }
    // The transport error, else "HTTP <status>" for an error status, else empty.
    std::string ErrorText() const;
};

} // namespace engine
