/*
 * Carries one request through one curl easy handle and gathers its reply. Setup turns the request
 * into curl options; while the client drives curl, OnHeader and OnBody fill m_Response, both
 * charging their bytes to one limit through Account. Finish then settles the result: success, a
 * failure with its text, or a redirect whose address is left in m_FollowUrl for the client to act
 * on through Follow. Complete hands m_Response to the caller's completion. The easy handle holds
 * raw pointers to this object, so it must stay at one address while the handle lives.
 */
#include "engine/net/HttpTransfer.h"

#include "engine/core/Log.h"
#include "engine/core/Exceptions.h"
#include "engine/net/CurlLibrary.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string_view>
#include <vector>

namespace engine
{
namespace
{

// curl may write up to CURL_ERROR_SIZE bytes into the buffer given to CURLOPT_ERRORBUFFER.
static_assert(CURL_ERROR_SIZE <= 256, "the error buffer of HttpTransfer is too small");

// Transfers are set up only by a client that has the library, so it is loaded here.
const CurlLibrary& Curl()
{
    return *CurlLibrary::Shared();
}

bool StartsWithNoCase(std::string_view text, std::string_view lowerPrefix)
{
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

// Equal length plus a matching prefix means the whole name matches; lowerName must be lower case.
bool HasHeader(const HttpHeaders& headers, std::string_view lowerName)
{
    for (const auto& header : headers)
        if (header.first.size() == lowerName.size() && StartsWithNoCase(header.first, lowerName)) return true;
    return false;
}

// Scheme, host and path only, for log lines: the query and any user info may carry ids or keys,
// and control characters must not reach the log.
std::string MakeLoggableUrl(std::string_view url)
{
    // The query goes first, so an '@' or '/' inside it cannot mislead the search for user info
    // below.
    url = url.substr(0, url.find_first_of("?#"));
    std::string out(url);
    const std::size_t schemeEnd = out.find("://");
    if (schemeEnd != std::string::npos)
    {
        const std::size_t hostStart = schemeEnd + 3;
        const std::size_t at = out.find('@', hostStart);
        const std::size_t slash = out.find('/', hostStart);
        if (at != std::string::npos && (slash == std::string::npos || at < slash))
            out.erase(hostStart, at + 1 - hostStart);
    }
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
    return out;
}

// Scheme, host and port of an absolute URL, lower case, the port filled in from the scheme; none
// when curl cannot read it.
std::optional<std::string> Origin(const std::string& url)
{
    CURLU* parsed = Curl().url();
    if (parsed == nullptr) return std::nullopt;
    std::optional<std::string> origin;
    char* scheme = nullptr;
    char* host = nullptr;
    char* port = nullptr;
    if (Curl().url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        Curl().url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        Curl().url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        Curl().url_get(parsed, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
    {
        std::string text = std::string(scheme) + "://" + host + ":" + port;
        for (char& c : text)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        origin = std::move(text);
    }
    Curl().free(scheme);
    Curl().free(host);
    Curl().free(port);
    Curl().url_cleanup(parsed);
    return origin;
}

bool SameOrigin(const std::string& from, const std::string& to)
{
    const std::optional<std::string> a = Origin(from);
    // The test on a matters: two addresses that curl cannot read would otherwise compare equal as
    // two empty optionals.
    return a && a == Origin(to);
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() &&
           (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

} // namespace

HttpTransfer::HttpTransfer(std::uint64_t id, const HttpRequest& request, Completion completion, int redirects)
    : m_Id(id), m_Request(request), m_Redirects(redirects), m_Completion(std::move(completion)),
      m_LoggableUrl(MakeLoggableUrl(request.url))
{
}

// The completion moves to the new transfer, so this one must not be completed afterwards. The id
// stays, which lets the caller cancel the request across redirects, and the count grows by one
// towards MaxRedirects.
std::unique_ptr<HttpTransfer> HttpTransfer::Follow()
{
    HttpRequest next = m_Request;
    next.url = m_FollowUrl;
    return std::make_unique<HttpTransfer>(m_Id, next, std::move(m_Completion), m_Redirects + 1);
}

HttpTransfer::~HttpTransfer()
{
    // The easy handle goes before the header list, because curl keeps using the list it was given
    // and does not copy it.
    if (m_Easy != nullptr) Curl().easy_cleanup(m_Easy);
    if (m_HeaderList != nullptr) Curl().slist_free_all(m_HeaderList);
}

HttpTransfer* HttpTransfer::FromEasy(void* easy)
{
    // Stays null when curl has no pointer to give; the client checks for that.
    char* owner = nullptr;
    Curl().easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
    return reinterpret_cast<HttpTransfer*>(owner);
}

// Returns an empty string on success, else the problem. After a failure the handle and header list
// made so far stay with this object and are freed by its destructor.
std::string HttpTransfer::Setup(const HttpRequest& request, const std::string& caFile,
                                std::size_t maxResponseBytes)
{
    m_MaxBytes = maxResponseBytes;
    std::string problem = request.Validate();
    if (!problem.empty()) return problem;
    m_Easy = Curl().easy_init();
    if (m_Easy == nullptr) return "the HTTP transport could not start";

    CURL* easy = m_Easy;
    // Once one option fails, set skips all the later ones, and the single check at the end reports
    // it.
    bool ok = true;
    auto set = [&](CURLoption option, auto value)
    { ok = ok && Curl().easy_setopt(easy, option, value) == CURLE_OK; };

    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_PRIVATE, static_cast<void*>(this));
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed by the client, to the request's own origin only (FollowUrl).
    set(CURLOPT_FOLLOWLOCATION, 0L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caFile.empty()) set(CURLOPT_CAINFO, caFile.c_str());
    set(CURLOPT_ERRORBUFFER, m_ErrorBuffer);
    set(CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
    set(CURLOPT_WRITEDATA, static_cast<void*>(this));
    set(CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
    set(CURLOPT_HEADERDATA, static_cast<void*>(this));
    // curl reads a timeout of 0 as no limit, so the value is rounded up: 0.0004 seconds is 0.4 ms
    // and becomes 1 ms. The cap keeps the cast in range where long has 32 bits. Zero and infinity
    // set no timeout.
    if (request.timeoutSeconds > 0 && std::isfinite(request.timeoutSeconds))
    {
        constexpr double kMaxMilliseconds = 2147483647.0;
        const double milliseconds = std::min(std::ceil(request.timeoutSeconds * 1000.0), kMaxMilliseconds);
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(milliseconds));
    }

    std::vector<std::string> lines;
    for (const auto& [name, value] : request.headers)
        lines.push_back(value.empty() ? name + ";" : name + ": " + value); // "Name;" sends an empty header
    if (request.method == HttpMethod::Post)
    {
        const bool form = !request.formFields.empty();
        // The size is set before the copy so that curl copies exactly that many bytes, NULs
        // included, and does not stop at the first one. The copying option is needed because
        // payload is gone when this block ends.
        const std::string payload = form ? HttpRequest::FormEncode(request.formFields) : request.body;
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(payload.size()));
        set(CURLOPT_COPYPOSTFIELDS, payload.c_str());
        // curl would label a raw body as a form; an empty "Content-Type:" drops its default.
        if (!HasHeader(request.headers, "content-type"))
            lines.push_back(form ? "Content-Type: application/x-www-form-urlencoded" : "Content-Type:");
        // No "100-continue" round trip before the body.
        if (!HasHeader(request.headers, "expect")) lines.push_back("Expect:");
        // curl sends a request again by itself when a kept-alive connection closes before any
        // reply; a POST (a login, a save, an order) may have been taken already, so it goes out
        // on a connection of its own and is never sent twice.
        set(CURLOPT_FRESH_CONNECT, 1L);
    }
    else
        set(CURLOPT_HTTPGET, 1L);

    for (const std::string& line : lines)
    {
        // A failed append returns null and leaves the old list as it was, so m_HeaderList is
        // replaced only on success and the destructor can still free it.
        curl_slist* next = Curl().slist_append(m_HeaderList, line.c_str());
        if (next == nullptr)
        {
            ok = false;
            break;
        }
        m_HeaderList = next;
    }
    set(CURLOPT_HTTPHEADER, m_HeaderList);
    return ok ? std::string() : std::string("the transfer could not be set up");
}

// Compares with the room left and does not add first, so the sum cannot wrap round. With a limit
// of 100 and 90 received, 10 more bytes are taken and 11 are refused. The inner min keeps the
// subtraction from going below zero.
bool HttpTransfer::Account(std::size_t bytes)
{
    if (bytes > m_MaxBytes - std::min(m_Received, m_MaxBytes))
    {
        m_TooLarge = true;
        return false;
    }
    m_Received += bytes;
    return true;
}

std::size_t HttpTransfer::OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<HttpTransfer*>(user);
    const std::size_t length = size * count;
    // Returning fewer bytes than were offered makes curl abort the transfer with a write error;
    // Finish then sees m_TooLarge and reports the size.
    if (!transfer.Account(length)) return 0;
    transfer.m_Response.body.append(data, length);
    return length;
}

std::size_t HttpTransfer::OnHeader(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<HttpTransfer*>(user);
    const std::size_t length = size * count;
    // Status lines, blank lines and headers of interim replies count towards the limit too, even
    // though those headers are cleared later.
    if (!transfer.Account(length)) return 0;
    HttpHeaders& headers = transfer.m_Response.headers;
    std::string_view line(data, length);
    while (!line.empty() && (line.back() == '\r' || line.back() == '\n'))
        line.remove_suffix(1);
    if (line.starts_with("HTTP/"))
    {
        // A new reply begins (after a redirect or an interim 100): only the last one counts.
        headers.clear();
        return length;
    }
    if (line.empty()) return length;
    if (line.front() == ' ' || line.front() == '\t')
    {
        // An obsolete folded line continues the previous header.
        if (!headers.empty())
        {
            headers.back().second += ' ';
            headers.back().second += Trim(line);
        }
        return length;
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos)
        headers.emplace_back(std::string(Trim(line.substr(0, colon))),
                             std::string(Trim(line.substr(colon + 1))));
    return length;
}

void HttpTransfer::Fail(std::string error)
{
    m_Response = HttpResponse{};
    m_Response.error = std::move(error);
}

void HttpTransfer::Finish(int curlCode)
{
    const auto result = static_cast<CURLcode>(curlCode);
    long status = 0;
    Curl().easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
    // Tested before the curl code, since a refused block also ends in a curl error whose text
    // would hide the real cause.
    if (m_TooLarge)
    {
        m_Response.error = "the reply is larger than " + std::to_string(m_MaxBytes) + " bytes";
        Log::Error("HttpClient: reply from " + m_LoggableUrl + " dropped: " + m_Response.error);
    }
    else if (result != CURLE_OK)
        m_Response.error =
            m_ErrorBuffer[0] != '\0' ? std::string(m_ErrorBuffer) : std::string(Curl().easy_strerror(result));
    // Settled before the redirect step, because FinishRedirect may call Fail, which replaces the
    // whole response and turns this back to false.
    m_Response.transportOk = !m_TooLarge && result == CURLE_OK;
    if (m_Response.transportOk)
    {
        m_Response.status = static_cast<int>(status);
        if (status == 301 || status == 302 || status == 303 || status == 307 || status == 308)
        {
            char* target = nullptr;
            Curl().easy_getinfo(m_Easy, CURLINFO_REDIRECT_URL, &target);
            // A redirect status without a target address is delivered to the caller as an ordinary
            // reply.
            if (target != nullptr) FinishRedirect(target);
        }
    }
    else
    {
        // A reply cut short is no reply: nothing half-read reaches the caller.
        m_Response.status = 0;
        m_Response.headers.clear();
        m_Response.body.clear();
    }
}

// Either stores the address to follow or turns the reply into a transport failure. The target
// memory belongs to the easy handle, so the address is copied into m_FollowUrl.
void HttpTransfer::FinishRedirect(const char* target)
{
    std::string why;
    if (!SameOrigin(m_Request.url, target))
        why = "a redirect to another origin (" + MakeLoggableUrl(target) + ") is not followed";
    else if (m_Redirects >= MaxRedirects)
        why = "more than " + std::to_string(MaxRedirects) + " redirects";
    if (why.empty())
    {
        m_FollowUrl = target;
        return;
    }
    Log::Error("HttpClient: reply from " + m_LoggableUrl + " refused: " + why);
    // Comes after the log line because why is moved away here.
    Fail(std::move(why));
}

void HttpTransfer::Complete()
{
    // The second function supplies the text that names the request by its id if the completion
    // fails.
    Exceptions::RunLogged(
        [this] { m_Completion(m_Response); },
        [this] { return "HttpClient: the completion of request " + std::to_string(m_Id) + " failed"; });
}

} // namespace engine
