#pragma once

#include "engine/core/Action.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/net/HttpClient.h"

#include <functional>
#include <memory>
#include <string>

namespace LumoFrameWork
{

// The save backend's HTTP client. Every request body is a form whose `data` field is the AES
// text of the content; every reply body is an AES text. Requests go through an engine
// HttpClient pumped once per frame, so results and callbacks run on the main thread in a
// frame; each callback is isolated (a failing one is logged and the others still run).
// Failures are logged without record text and handed to onFailed.
class NetManager
{
public:
    using TextCallback = engine::Action<const std::string&>;

    // The backend's base address (a setting, see NetSave::Settings); paths are appended to it.
    static inline std::string URL;
    // The cipher key text (a setting): AES key and initialisation vector at once.
    std::string key;

    NetManager(engine::HttpClient& client, std::string keyText);
    // Requests in flight still reach the server; their callbacks no longer run.
    ~NetManager();
    NetManager(const NetManager&) = delete;
    NetManager& operator=(const NetManager&) = delete;

    // POST path with data = the enciphered content; callBack gets the deciphered reply.
    void Login(const std::string& path, const std::string& content, TextCallback callBack,
               TextCallback onFailed);
    // POST path with data, guid and type; callBack gets the deciphered reply. A reply the server
    // refused (any envelope code but 0) or that cannot be read counts as a failed save.
    void Send(const std::string& path, const std::string& guid, int type, const std::string& content,
              TextCallback callBack, TextCallback onFailed);
    // GET path; callBack gets the deciphered reply. A transport failure, an HTTP error status
    // and a reply that cannot be deciphered are failures, and so is a path with characters
    // other than letters, digits and "-._~/" (or with ".."), which is never requested.
    void Get(const std::string& path, TextCallback callBack, TextCallback onFailed);
    // Callbacks of requests still in flight will not run.
    void Dispose();

private:
    // The login form.
    void Post(const std::string& path, const std::string& content, TextCallback callBack,
              TextCallback onFailed);
    // The save form.
    void Post(const std::string& path, const std::string& guid, int type, const std::string& content,
              TextCallback callBack, TextCallback onFailed);
    void GetRequest(const std::string& path, TextCallback callBack, TextCallback onFailed);

    // Sends the request; in the frame it completes (unless this client is gone) the deciphered
    // reply goes to callBack, or the failure to onFailed. With checkReply a reply envelope the
    // server refused or that cannot be read is a failure too.
    void Start(engine::HttpRequest request, std::string where, TextCallback callBack, TextCallback onFailed,
               bool checkReply);
    // The deciphered body of a reply that arrived with a success status, or why there is none.
    bool Decipher(const engine::HttpResponse& response, std::string& text, std::string& error) const;
    static void Failed(const std::string& what, const std::string& error, const TextCallback& onFailed);

    engine::HttpClient* m_Client;
    // Requests in flight watch this; Dispose expires it.
    engine::LifetimeGuard m_Lifetime;
};

} // namespace LumoFrameWork
