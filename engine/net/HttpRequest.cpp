/*
 * Checks a request before it is sent and encodes form fields. Validate returns the first problem
 * it finds as text, or an empty string, testing the address, then the headers, then how method and
 * body fit together, then the timeout. FormEncode joins pairs whose two sides each went through
 * FormEscape, which Validate also uses to quote a bad header name.
 */
#include "engine/net/HttpRequest.h"

#include <cmath>

namespace engine
{
namespace
{

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Header names are HTTP tokens; anything else could split or forge header lines.
bool IsTokenChar(unsigned char c)
{
    if (c >= 'A' && c <= 'Z') return true;
    if (c >= 'a' && c <= 'z') return true;
    if (c >= '0' && c <= '9') return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Only text is folded to lower case, so prefix must already be lower case or it will not match.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

} // namespace

std::string HttpRequest::FormEscape(std::string_view text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text)
    {
        // The unsigned value keeps the shift below in range for bytes above 127. For example 0xC3
        // gives indexes 12 and 3, so "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
            out += ch;
        else if (c == ' ')
            out += '+';
        else
        {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

std::string HttpRequest::FormEncode(const HttpHeaders& fields)
{
    std::string out;
    for (const auto& [key, value] : fields)
    {
        if (!out.empty()) out += '&';
        out += FormEscape(key);
        out += '=';
        out += FormEscape(value);
    }
    return out;
}

std::string HttpRequest::Validate() const
{
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://"))
        return "the address must start with http:// or https://";
    for (char ch : url)
    {
        // Unsigned, so that UTF-8 bytes from 0x80 up pass and do not count as negative control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c == 0x7f) return "the address contains a space or a control character";
    }
    for (const auto& [name, value] : headers)
    {
        if (name.empty()) return "a header has no name";
        for (char ch : name)
            if (!IsTokenChar(static_cast<unsigned char>(ch)))
                return "header name '" + FormEscape(name) + "' contains a character not allowed in a name";
        // A line break would end the header early and start another; a NUL would cut the line
        // where it is handed on as a C string.
        for (char ch : value)
            if (ch == '\r' || ch == '\n' || ch == '\0')
                return "header '" + name + "' has a line break or NUL in its value";
    }
    if (method == HttpMethod::Get && (!body.empty() || !formFields.empty()))
        return "a GET carries no body or form fields";
    if (!body.empty() && !formFields.empty())
        return "a request carries either a raw body or form fields, not both";
    // NaN needs its own test because it compares false with 0. Infinity passes, and the transfer
    // then sets no limit.
    if (std::isnan(timeoutSeconds) || timeoutSeconds < 0)
        return "the timeout must be 0 (none) or a positive number of seconds";
    return {};
}

} // namespace engine
