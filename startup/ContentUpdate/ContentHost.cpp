/*
 * Fetches files below one base URL. Fetch hands back a shared ContentFetch at once, and the
 * client's completion fills it in later, while the attached pump runs the client; callers poll it
 * or wait on it. A base URL that is refused leaves m_Base empty, and each fetch then ends
 * immediately with an error.
 */
#include "startup/ContentUpdate/ContentHost.h"

#include "engine/core/Log.h"
#include "engine/core/RuntimeServices.h"

#include <cctype>

namespace
{

bool HasScheme(std::string_view url)
{
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")})
        if (url.size() > scheme.size() && url.substr(0, scheme.size()) == scheme) return true;
    return false;
}

} // namespace

ContentHost::ContentHost(std::string baseUrl)
{
    while (!baseUrl.empty() && baseUrl.back() == '/')
        baseUrl.pop_back();
    if (HasScheme(baseUrl))
        m_Base = std::move(baseUrl);
    else
        engine::Log::Error("ContentHost: the content host '" + baseUrl +
                           "' is not an http:// or https:// address");
    m_Client.SetMaxResponseBytes(MaxReplyBytes);
    // Requests move forward only when this runs, so it must stay attached while fetches are open.
    m_Pump = engine::Action<>([this] { m_Client.Pump(); });
    m_Joined = engine::RuntimeServices::Attach(engine::RuntimeService::Http, m_Pump);
}

ContentHost::~ContentHost() = default;

std::string ContentHost::EncodePath(std::string_view relativePath)
{
    static constexpr char Digits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(relativePath.size());
    for (const char c : relativePath)
    {
        const auto byte = static_cast<unsigned char>(c);
        // The slash stays so that folders remain folders: "a b/c.png" becomes "a%20b/c.png".
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/')
        {
            out.push_back(c);
            continue;
        }
        out.push_back('%');
        out.push_back(Digits[byte >> 4]);
        out.push_back(Digits[byte & 0x0F]);
    }
    return out;
}

std::shared_ptr<ContentFetch> ContentHost::Fetch(std::string_view relativePath, double timeoutSeconds)
{
    auto fetch = std::make_shared<ContentFetch>();
    fetch->path = std::string(relativePath);
    if (!IsValid())
    {
        fetch->done = true;
        fetch->error = "no content host";
        return fetch;
    }
    engine::HttpRequest request;
    request.url = m_Base + "/" + EncodePath(relativePath);
    request.timeoutSeconds = timeoutSeconds;
    // The completion holds its own reference to the fetch, so the caller may let go of it early.
    m_Client.Send(request,
                  engine::HttpClient::Completion(
                      [fetch](const engine::HttpResponse& response)
                      {
                          fetch->done = true;
                          if (response.transportOk && response.status >= 200 && response.status < 300)
                          {
                              fetch->ok = true;
                              fetch->body = response.body;
                              return;
                          }
                          fetch->error = response.transportOk ? "HTTP " + std::to_string(response.status)
                                                              : response.ErrorText();
                      }));
    return fetch;
}
