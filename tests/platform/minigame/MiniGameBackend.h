#pragma once

#include "support/TempFolder.h"

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib
{
class Server;
}

namespace minigame_test
{

// The publisher's mini-game backend on 127.0.0.1 over plain http (the client's loopback test
// switch allows it): every path answers the reply set for it, or {"code":0,"msg":"ok","data":{}}.
// Each request is kept with its headers (names in lower case), query parameters and body.
class MiniGameBackend
{
public:
    enum class Mode
    {
        Normal,
        Drop,    // the connection closes part way through the reply
        Stalled, // no answer until the server stops (a client's time-out)
    };

    struct Reply
    {
        int status = 200;
        std::string body = R"({"code":0,"msg":"ok","data":{}})";
        std::map<std::string, std::string> headers;
        Mode mode = Mode::Normal;
    };

    struct Request
    {
        std::string method;
        std::string path;
        std::string rawQuery;
        std::map<std::string, std::string> params;
        std::map<std::string, std::string> headers;
        std::string body;
    };

    enum class Transport
    {
        PlainHttp,
        // A self-signed certificate for "localhost" (CaFile()); Started() is false when no
        // certificate could be made (no openssl command line).
        Https,
    };

    explicit MiniGameBackend(Transport transport = Transport::PlainHttp);
    ~MiniGameBackend();
    MiniGameBackend(const MiniGameBackend&) = delete;
    MiniGameBackend& operator=(const MiniGameBackend&) = delete;

    bool Started() const { return m_Port > 0; }
    std::string CaFile() const { return (m_Dir.Path() / "cert.pem").string(); }
    // "http(s)://127.0.0.1:<port>" (or another host name for the same server).
    std::string BaseUrl(const std::string& host = "127.0.0.1") const;

    void SetReply(const std::string& path, Reply reply);
    void SetReply(const std::string& path, int status, const std::string& body);
    std::vector<Request> Requests() const;
    std::vector<Request> RequestsTo(const std::string& path) const;
    std::size_t RequestCount() const;
    // Stalled requests answered from now on (so a test can let a slow reply arrive).
    void Release();

private:
    void Handle(const std::string& method, const void* request, void* response);

    testing_support::TempFolder m_Dir{"minigame-backend"};
    bool m_Https = false;
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = -1;

    mutable std::mutex m_Mutex;
    std::condition_variable m_Released;
    bool m_Release = false;
    std::map<std::string, Reply> m_Replies;
    std::vector<Request> m_Requests;
};

} // namespace minigame_test
