#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/net/HttpResponse.h"
#include "engine/routine/Task.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Ferrant
{

// The mini-game SDK's only HTTP client, a component of the object "HttpRestful" (made on first
// use, gone with its scene). Requests run on the engine's main client, so every callback runs
// once, on the main thread, from the frame loop; a request still in flight when the object goes
// still calls back. Requests to the backend's own origin (scheme, host and port of the
// configured address, compared whole) carry the identification headers and, once a token is
// known, the signature; other addresses carry none. Only https is spoken (see MiniGameSettings
// for the loopback test switch).
class HttpRestful : public engine::Component
{
public:
    using Callback = std::function<void(bool success, const std::string& body)>;

    struct Reply
    {
        bool success = false;
        std::string body;
    };

    static constexpr const char* ObjectName = "HttpRestful";
    static constexpr const char* LoginPath = "/default/login/reqLogin";
    static constexpr const char* TokenHeader = "wnl_token";

    // Backend requests started by this component (their nonces do not repeat within a run).
    int requestTimes = 0;

    static HttpRestful& Instance();

    // The text handed back is the reply body; a failure without a body says why it failed.
    // A GET succeeds with a completed transport and a 2xx status.
    void Get(const std::string& url, Callback callback);
    // A POST succeeds with a completed transport, a 2xx status and a body that is a JSON object
    // whose "code" is the integer 0. The login reply's token is taken before the callback.
    void Post(const std::string& url, const std::string& data, Callback callback);

    static engine::Task<Reply> GetAsync(const std::string& url);
    static engine::Task<Reply> PostAsync(const std::string& url, const std::string& data);

    // The configured base address without a trailing '/', checked; empty (logged) when it is
    // missing or unusable.
    static std::string BaseUrl();
    // BaseUrl() + path, or empty.
    static std::string Url(std::string_view path);

    // MD5 of the six texts joined in linguistic order.
    static std::string Sign(const std::string& appId, const std::string& openId, const std::string& timestamp,
                            const std::string& nonce, const std::string& appKey, const std::string& token);
    // 32 hex digits from OpenSSL's generator (or the test source).
    static std::string MakeNonce();
    // Tests: fixed nonces; empty goes back to the generator.
    static void SetNonceSource(std::function<std::string()> source);

    static bool IsSuccessfulPost(const engine::HttpResponse& response);
    // The time-out of a request: the setting when it is a number of seconds above 0; otherwise
    // (0 or less would mean none, and a request could hang for ever) the default, logged once per
    // refused value.
    static double TimeoutSeconds();

private:
    void Send(bool post, const std::string& url, const std::string& data, Callback callback);

    static inline engine::Handle<HttpRestful> _instance;
};

} // namespace Ferrant
