#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

enum class HttpMethod
{
    Get,
    Post
};

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// One request as the caller describes it. A POST carries either a raw body or form fields,
// never both; a GET carries neither.
class HttpRequest
{
public:
    HttpMethod method = HttpMethod::Get;
    // http:// or https:// only.
    std::string url;
    // Sent in this order. An empty value is sent as an empty header.
    HttpHeaders headers;
    // Raw POST body, sent as is (no content type unless a header gives one).
    std::string body;
    // POST form, sent as application/x-www-form-urlencoded in this order.
    HttpHeaders formFields;
    // Limit on the whole transfer; 0 means none.
    double timeoutSeconds = 30.0;

    // Escapes one form key or value: letters, digits and "-._~" stay, space becomes "+", every
    // other byte (UTF-8 included) becomes %XX.
    static std::string FormEscape(std::string_view text);
    // "k1=v1&k2=v2" with both sides escaped.
    static std::string FormEncode(const HttpHeaders& fields);

    // Empty when the request can be sent; otherwise what is wrong with it (unsafe header text,
    // unknown scheme, a body on a GET...).
    std::string Validate() const;
};

} // namespace engine
