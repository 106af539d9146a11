/*
 * Sends the SDK's HTTP requests and decides what counts as success. Url puts a path behind the
 * checked base address; Get, Post and their task forms all end in Send, which refuses unfit
 * addresses, adds identification and signature for the backend, and judges the reply before it
 * calls back. The signature needs the token that a login reply leaves in Information, so backend
 * requests before the first login go out unsigned. The settings are read again for each request,
 * so a change takes effect at the next one.
 */
#include "platform/minigame/HttpRestful.h"

#include "platform/minigame/BackendAddress.h"
#include "platform/minigame/Information.h"
#include "platform/minigame/MiniGameSettings.h"
#include "platform/minigame/Utils.h"

#include "sdk/SdkCallbackQueue.h"
#include "sdk/SdkSettings.h"

#include "core/save/RecordJson.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/Collation.h"
#include "engine/net/Crypto.h"
#include "engine/net/HttpClient.h"

#include <vector>

namespace Ferrant
{
namespace
{

// A function-local static, returned by reference so that SetNonceSource can replace what MakeNonce
// reads.
std::function<std::string()>& NonceSource()
{
    static std::function<std::string()> source;
    return source;
}

// Answers for requests refused before sending, so they too call back from the frame loop.
sdk::SdkCallbackQueue& Refusals()
{
    static sdk::SdkCallbackQueue queue;
    return queue;
}

// https passes for any host. Plain http passes only for a loopback host with the AllowLoopbackHttp
// setting on; for other hosts the setting changes nothing.
bool IsSpeakable(const BackendAddress& address)
{
    if (address.scheme == "https") return true;
    return address.IsLoopback() && MiniGameSettings::Flag(MiniGameSettings::AllowLoopbackHttp);
}

// A path for the log: no query, which may carry a login code.
std::string LoggedPath(const BackendAddress& address)
{
    // A rest of "/a/b?code=1" is cut at 4 and leaves "/a/b"; with neither mark, end is npos and
    // the whole rest stays.
    const std::size_t end = address.rest.find_first_of("?#");
    return address.host + address.rest.substr(0, end);
}

// The status counts only after a completed transport; 200 to 299 pass, a redirect such as 302 does
// not.
bool Is2xx(const engine::HttpResponse& response)
{
    return response.transportOk && response.status >= 200 && response.status < 300;
}

} // namespace

HttpRestful& HttpRestful::Instance()
{
    // The handle gives null once the component is gone with its scene; a new object is then made,
    // and its requestTimes starts at 0 again.
    if (HttpRestful* alive = _instance.Get()) return *alive;
    engine::GameObject* object = engine::GameObject::Create(ObjectName);
    HttpRestful* component = object->AddComponent<HttpRestful>();
    _instance = engine::Handle<HttpRestful>(component);
    return *component;
}

std::string HttpRestful::BaseUrl()
{
    std::string url = MiniGameSettings::Text(MiniGameSettings::BackendUrl);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    const auto address = BackendAddress::Parse(url);
    if (!address || !IsSpeakable(*address) || address->rest.find_first_of("?#") != std::string::npos)
    {
        engine::Log::Failure(
            std::string("setting ") + MiniGameSettings::BackendUrl +
            (url.empty() ? " is not set" : " is no https address without query: \"" + url + "\""));
        return "";
    }
    return url;
}

// An unusable base gives an empty text instead of the bare path. Send refuses that, so the caller
// learns of the missing setting through its usual failure callback.
std::string HttpRestful::Url(std::string_view path)
{
    const std::string base = BaseUrl();
    return base.empty() ? std::string() : base + std::string(path);
}

std::string HttpRestful::Sign(const std::string& appId, const std::string& openId,
                              const std::string& timestamp, const std::string& nonce,
                              const std::string& appKey, const std::string& token)
{
    std::vector<std::string> parts{appId, openId, timestamp, nonce, appKey, token};
    // Sorting makes the order of the arguments irrelevant, but the receiver must sort by the same
    // rule to get the same hash. Linguistic order differs from byte order: "a" comes before "B",
    // although the byte of 'B' is smaller. The texts are joined without a separator.
    engine::Collation::Sort(parts);
    std::string joined;
    for (const std::string& part : parts)
        joined += part;
    return Utils::GetMD5Hash(joined);
}

std::string HttpRestful::MakeNonce()
{
    if (NonceSource()) return NonceSource()();
    const auto bytes = engine::Crypto::RandomBytes(16);
    if (!bytes) return "";
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : *bytes)
    {
        // High half first: the byte 0x4f gives '4' and then 'f', so 16 bytes make 32 digits.
        hex += Digits[byte >> 4];
        hex += Digits[byte & 0x0f];
    }
    return hex;
}

void HttpRestful::SetNonceSource(std::function<std::string()> source)
{
    NonceSource() = std::move(source);
}

// The code must be a JSON integer: {"code":0} passes, while {"code":"0"}, {"code":0.0}, a missing
// code and an array do not.
bool HttpRestful::IsSuccessfulPost(const engine::HttpResponse& response)
{
    if (!Is2xx(response)) return false;
    const auto json = LumoFrameWork::RecordJson::Parse(response.body);
    if (!json || !json->is_object()) return false;
    const auto code = json->find("code");
    return code != json->end() && code->is_number_integer() && code->get<std::int64_t>() == 0;
}

double HttpRestful::TimeoutSeconds()
{
    const double seconds =
        MiniGameSettings::Number(MiniGameSettings::TimeoutSeconds, MiniGameSettings::DefaultTimeoutSeconds);
    // The setting reads as a finite number or as the default.
    if (seconds > 0.0) return seconds;
    // Logged once per value: every request reads the setting.
    static double refused = 1.0;
    // The start value 1.0 can never be refused, so the first bad value is logged. Only the last
    // one is remembered: 0, 0, -5 logs twice.
    if (seconds != refused)
    {
        refused = seconds;
        engine::Log::Error(std::string("HttpRestful: setting ") + MiniGameSettings::TimeoutSeconds + " is " +
                           std::to_string(seconds) + ", not a number of seconds above 0; " +
                           std::to_string(MiniGameSettings::DefaultTimeoutSeconds) + " s are used");
    }
    return MiniGameSettings::DefaultTimeoutSeconds;
}

void HttpRestful::Get(const std::string& url, Callback callback)
{
    Send(false, url, "", std::move(callback));
}

void HttpRestful::Post(const std::string& url, const std::string& data, Callback callback)
{
    Send(true, url, data, std::move(callback));
}

engine::Task<HttpRestful::Reply> HttpRestful::GetAsync(const std::string& url)
{
    // The lambda's copy of the source completes the task returned below. A failed request also
    // completes it, as a Reply with success false, so awaiting callers check that field. The
    // request starts at the call, not at the await.
    engine::TaskCompletionSource<Reply> source;
    Instance().Get(url,
                   [source](bool success, const std::string& body) mutable {
                       source.SetResult(Reply{success, body});
                   });
    return source.Task();
}

engine::Task<HttpRestful::Reply> HttpRestful::PostAsync(const std::string& url, const std::string& data)
{
    engine::TaskCompletionSource<Reply> source;
    Instance().Post(url, data,
                    [source](bool success, const std::string& body) mutable {
                        source.SetResult(Reply{success, body});
                    });
    return source.Task();
}

void HttpRestful::Send(bool post, const std::string& url, const std::string& data, Callback callback)
{
    const auto address = BackendAddress::Parse(url);
    if (!address || !IsSpeakable(*address))
    {
        // The address itself is not logged whole: it may carry a login code.
        engine::Log::Failure(address ? "refused a plain http address to " + address->host
                                     : std::string("refused an address that is no http(s) address"));
        // The refusal is queued, not called here, so a caller never sees its callback run before
        // Get or Post has returned. Such a request does not count in requestTimes.
        Refusals().Post(
            [callback]
            {
                if (callback) callback(false, "refused address");
            });
        return;
    }

    engine::HttpRequest request;
    request.method = post ? engine::HttpMethod::Post : engine::HttpMethod::Get;
    request.url = url;
    request.timeoutSeconds = TimeoutSeconds();
    if (post)
    {
        request.body = data;
        request.headers.emplace_back("content-type", "application/json;charset=utf-8");
    }

    // With no usable base, backend is empty and toBackend false: a request to another address
    // still goes out, but without the app's headers.
    const std::string base = BaseUrl();
    const auto backend = BackendAddress::Parse(base);
    const bool toBackend = backend && backend->SameOrigin(*address);
    if (toBackend)
    {
        request.headers.emplace_back("appid", Information::AppId);
        ++requestTimes;
        if (!Information::WenloToken.empty())
        {
            // The header and the signature must carry the same timestamp and nonce texts, so each
            // is made once and used twice.
            const std::string timestamp = std::to_string(Utils::now());
            const std::string nonce = MakeNonce();
            request.headers.emplace_back("openid", Information::OpenId);
            request.headers.emplace_back("timestamp", timestamp);
            request.headers.emplace_back("nonce", nonce);
            request.headers.emplace_back("sign", Sign(Information::AppId, Information::OpenId, timestamp,
                                                      nonce, Information::AppKey, Information::WenloToken));
        }
    }
    // The whole address must match, so a GET, an added query or another host with the same path
    // never sets the token.
    const bool isLogin = post && toBackend && url == base + LoginPath;
    const std::string logged = LoggedPath(*address);

    // The lambda holds copies and no this, which lets a request outlive the component.
    engine::HttpClient::Main().Send(
        request,
        [post, isLogin, logged, callback](const engine::HttpResponse& response)
        {
            if (isLogin && Is2xx(response))
            {
                const auto token = response.Header(TokenHeader);
                if (token && !token->empty())
                {
                    // Stored ahead of the callback, so a request the caller makes from there is
                    // already signed with it. A reply without the header, or with an empty one,
                    // keeps the old token.
                    Information::WenloToken = *token;
                    engine::Log::Info("HttpRestful: token " + sdk::SdkSettings::Masked(*token));
                }
            }
            // A 200 reply with {"code":5} is a success for a GET and a failure for a POST; either
            // way the callback gets the body.
            const bool success = post ? IsSuccessfulPost(response) : Is2xx(response);
            std::string text = response.body;
            if (!success)
            {
                // Tested from the outside in, since the status means something only after a
                // completed transport and the body only after a 2xx status.
                const std::string why = !response.transportOk ? response.error
                                        : !Is2xx(response)    ? "HTTP " + std::to_string(response.status)
                                        : response.body.empty()
                                            ? std::string("empty reply")
                                            : std::string("the reply is no success envelope");
                engine::Log::Failure(std::string(post ? "POST " : "GET ") + logged + " failed: " + why);
                // The callers pass the text on as their message: a failure always says something.
                if (text.empty()) text = why;
            }
            if (callback) callback(success, text);
        });
}

} // namespace Ferrant
