/*
 * Checks the text work behind a request, with no server or socket: form escaping, joining fields
 * into a form body, and the validation that answers with a message when a request cannot be sent.
 * The escaping and encoding tests compare exact strings. The validation test runs a table of
 * requests and looks only for a fragment of each message, so the wording around a fragment can
 * change without breaking a row.
 */
#include "engine/net/HttpRequest.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using engine::HttpMethod;
using engine::HttpRequest;

namespace
{

TEST(HttpRequest, FormEscapeKeepsUnreservedAndEscapesTheRest)
{
    // A space becomes a plus, so a literal plus has to become %2B or the two could not be told
    // apart after decoding. Escaping works on bytes, not characters: the two Chinese characters
    // are three UTF-8 bytes each and give six escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a+b"},
        {"a+b", "a%2Bb"},
        {"k=v&x", "k%3Dv%26x"},
        {"Zm9v/YmE=", "Zm9v%2FYmE%3D"}, // Base64 cipher text as the save client posts it
        {"%", "%25"},
        {"玩家", "%E7%8E%A9%E5%AE%B6"},
        {"\r\n\t", "%0D%0A%09"},
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(HttpRequest::FormEscape(text), escaped) << text;
}

TEST(HttpRequest, FormEncodeKeepsFieldOrder)
{
    EXPECT_EQ(HttpRequest::FormEncode({{"data", "a+b"}, {"guid", "g 1"}, {"type", "3"}}),
              "data=a%2Bb&guid=g+1&type=3");
    // An empty value still gets its equals sign, and names are escaped just as values are.
    EXPECT_EQ(HttpRequest::FormEncode({{"a b", ""}}), "a+b=");
    EXPECT_EQ(HttpRequest::FormEncode({}), "");
}

TEST(HttpRequest, ValidateNamesTheFault)
{
    struct Case
    {
        const char* what;
        HttpRequest request;
        const char* fault; // empty: valid
    };
    auto make = [](std::string url)
    {
        HttpRequest request;
        request.url = std::move(url);
        return request;
    };
    std::vector<Case> cases;
    cases.push_back({"plain GET", make("http://host/path"), ""});
    cases.push_back({"HTTPS in capitals", make("HTTPS://host/"), ""});
    cases.push_back({"file scheme", make("file:///etc/passwd"), "must start with http:// or https://"});
    cases.push_back({"empty address", make(""), "must start with http:// or https://"});
    cases.push_back({"space in address", make("http://host/a b"), "space or a control character"});
    cases.push_back({"line break in address", make("http://host/\r\nX: y"), "space or a control character"});
    {
        HttpRequest request = make("http://host/");
        request.headers = {{"X-Bad\r\nInjected", "1"}};
        cases.push_back({"line break in header name", request, "not allowed in a name"});
    }
    {
        HttpRequest request = make("http://host/");
        request.headers = {{"X Space", "1"}};
        cases.push_back({"space in header name", request, "not allowed in a name"});
    }
    {
        HttpRequest request = make("http://host/");
        request.headers = {{"X-Token", "a\r\nSet-Cookie: b"}};
        cases.push_back({"line break in header value", request, "line break or NUL"});
    }
    {
        HttpRequest request = make("http://host/");
        request.headers = {{"", "v"}};
        cases.push_back({"unnamed header", request, "has no name"});
    }
    {
        HttpRequest request = make("http://host/");
        // The method is not set here, so this row also relies on GET being the default of a new
        // request.
        request.body = "x";
        cases.push_back({"GET with body", request, "a GET carries no body"});
    }
    {
        HttpRequest request = make("http://host/");
        request.method = HttpMethod::Post;
        request.body = "x";
        request.formFields = {{"a", "b"}};
        cases.push_back({"body and form", request, "not both"});
    }
    {
        HttpRequest request = make("http://host/");
        request.timeoutSeconds = -1;
        cases.push_back({"negative timeout", request, "timeout"});
    }
    {
        HttpRequest request = make("http://host/");
        // NaN compares false with every number, so a check for "less than zero" alone would let it
        // through.
        request.timeoutSeconds = std::nan("");
        cases.push_back({"NaN timeout", request, "timeout"});
    }
    for (const Case& c : cases)
    {
        const std::string fault = c.request.Validate();
        // Searching for an empty fragment succeeds at position 0 of any message, so a valid row
        // has to compare the whole message or it could never fail.
        if (std::string(c.fault).empty())
            EXPECT_EQ(fault, "") << c.what;
        else
            EXPECT_NE(fault.find(c.fault), std::string::npos) << c.what << ": " << fault;
    }
}

} // namespace
