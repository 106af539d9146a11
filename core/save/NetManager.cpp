/*
 * Turns a path and a text into an enciphered form post or a GET, then hands the deciphered reply,
 * or the reason there is none, to one of two callbacks. The public calls go through a private
 * builder that either fails at once or passes a filled request to Start. Start's completion
 * handler tests the lifetime first, then runs Decipher, then for saves also reads the reply
 * envelope. The static URL must be set before a request is built, as NetSave::Create does.
 */
#include "core/save/NetManager.h"

#include "core/helpers/ToolsNotify.h"
#include "core/save/AES.h"
#include "core/save/NetHelper.h"
#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <string_view>
#include <utility>

namespace LumoFrameWork
{
namespace
{

// The result is a view into body, so body must outlive it. " ab\r\n" has first 1 and last 2,
// giving the 2 characters "ab"; a body of nothing but whitespace gives an empty view.
std::string_view TrimmedBody(std::string_view body)
{
    constexpr std::string_view space = " \t\r\n";
    const auto first = body.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    const auto last = body.find_last_not_of(space);
    return body.substr(first, last - first + 1);
}

// Load keys hold a player id that came from the server: only characters that mean nothing
// special in a URL path may reach one.
bool IsSafePath(std::string_view path)
{
    // An empty path would otherwise request the bare base address.
    if (path.empty()) return false;
    // Refusing '?' and '#' keeps an id from starting a query or fragment, and refusing '%' keeps
    // an encoded dot from slipping past the ".." test below.
    for (const char c : path)
    {
        const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                          c == '-' || c == '.' || c == '_' || c == '~' || c == '/';
        if (!safe) return false;
    }
    // "a/../b" is made of allowed characters alone, so it needs this test of its own. A single
    // dot, as in "v1.2", passes.
    return path.find("..") == std::string_view::npos;
}

} // namespace

// Only the client's address is kept, so the client must outlive any request made through this
// object.
NetManager::NetManager(engine::HttpClient& client, std::string keyText)
    : key(std::move(keyText)), m_Client(&client)
{
}

NetManager::~NetManager() = default;

void NetManager::Login(const std::string& path, const std::string& content, TextCallback callBack,
                       TextCallback onFailed)
{
    Post(path, content, std::move(callBack), std::move(onFailed));
}

void NetManager::Send(const std::string& path, const std::string& guid, int type, const std::string& content,
                      TextCallback callBack, TextCallback onFailed)
{
    Post(path, guid, type, content, std::move(callBack), std::move(onFailed));
}

void NetManager::Get(const std::string& path, TextCallback callBack, TextCallback onFailed)
{
    GetRequest(path, std::move(callBack), std::move(onFailed));
}

void NetManager::Dispose()
{
    m_Lifetime.Expire();
}

void NetManager::Post(const std::string& path, const std::string& content, TextCallback callBack,
                      TextCallback onFailed)
{
    const std::string where = "NetManager.Login " + engine::QuotedText(path);
    const std::string data = AES::AESEncrypt(content, key);
    // An empty cipher text is taken as failure, and no request is built.
    if (data.empty())
    {
        Failed(where, "the request could not be enciphered", onFailed);
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = URL + path;
    request.formFields = {{"data", data}};
    // With false the envelope code is not looked at: a login the server refused still reaches
    // callBack, whose owner has to read the code.
    Start(std::move(request), where, std::move(callBack), std::move(onFailed), false);
}

void NetManager::Post(const std::string& path, const std::string& guid, int type, const std::string& content,
                      TextCallback callBack, TextCallback onFailed)
{
    // Never the record text: the path, the kind and the size say which save it was.
    const std::string where = "NetManager.Send " + engine::QuotedText(path) + " record kind " +
                              std::to_string(type) + " (" + std::to_string(content.size()) + " bytes)";
    const std::string data = AES::AESEncrypt(content, key);
    // Stops here so that an empty data field is never posted as a save.
    if (data.empty())
    {
        Failed(where, "the record could not be enciphered", onFailed);
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = URL + path;
    request.formFields = {{"data", data}, {"guid", guid}, {"type", std::to_string(type)}};
    // With true, a reply with HTTP status 200 but envelope code 5 ends in onFailed, not callBack.
    Start(std::move(request), where, std::move(callBack), std::move(onFailed), true);
}

void NetManager::GetRequest(const std::string& path, TextCallback callBack, TextCallback onFailed)
{
    const std::string where = "NetManager.Get " + engine::QuotedText(path);
    if (!IsSafePath(path))
    {
        Failed(where, "the path holds characters that are not safe in a URL; not requested", onFailed);
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = URL + path;
    // No envelope check here: NetSave::LoadAsync reads the envelope itself, because it must tell a
    // missing record from a refused request.
    Start(std::move(request), where, std::move(callBack), std::move(onFailed), false);
}

void NetManager::Start(engine::HttpRequest request, std::string where, TextCallback callBack,
                       TextCallback onFailed, bool checkReply)
{
    // The handler captures a bare this, so the watch has to be taken before sending; it is what
    // tells the handler whether this may still be used.
    const engine::Handle<NetManager> alive = m_Lifetime.Watch(this);
    m_Client->Send(request,
                   [this, alive, where = std::move(where), callBack = std::move(callBack),
                    onFailed = std::move(onFailed), checkReply](const engine::HttpResponse& response)
                   {
                       // Must stay first, since Decipher reads the key member. Once the lifetime
                       // has expired neither callback runs, so the caller hears of neither success
                       // nor failure.
                       if (!alive) return;
                       std::string text;
                       std::string error;
                       if (!Decipher(response, text, error))
                       {
                           Failed(where, error, onFailed);
                           return;
                       }
                       if (checkReply)
                       {
                           // Record and NoRecord both count as saved: a reply with code 0 and null
                           // data is a success.
                           const NetHelper::Reply reply = NetHelper::ReadReply(text);
                           if (reply.kind == NetHelper::ReplyKind::Refused ||
                               reply.kind == NetHelper::ReplyKind::Unreadable)
                           {
                               Failed(where, reply.error, onFailed);
                               return;
                           }
                       }
                       // callBack gets the whole deciphered envelope, not just its data.
                       Tools::Notify(callBack, text);
                   });
}

// On true, text is not empty; on false, error says why. The checks go from transport to status to
// cipher, so the first cause is the one reported.
bool NetManager::Decipher(const engine::HttpResponse& response, std::string& text, std::string& error) const
{
    if (!response.transportOk || response.IsHttpError())
    {
        error = response.ErrorText();
        return false;
    }
    // Only the configured server's own answer counts: a redirect or an interim status is none.
    if (response.status < 200 || response.status >= 300)
    {
        error = "HTTP " + std::to_string(response.status) + " is no answer of the save backend";
        return false;
    }
    // Whitespace around the body is not part of the cipher text and is cut off before deciphering.
    text = AES::AESDecrypt(std::string(TrimmedBody(response.body)), key);
    // Empty stands for failure here, so a reply whose plain text is empty fails as well.
    if (text.empty())
    {
        error = "the reply (" + std::to_string(response.body.size()) + " bytes) could not be deciphered";
        return false;
    }
    return true;
}

// Passes on two texts: the full line naming the request, and the bare reason.
void NetManager::Failed(const std::string& what, const std::string& error, const TextCallback& onFailed)
{
    Tools::NotifyFailure(onFailed, what + " failed: " + error, error);
}

} // namespace LumoFrameWork
