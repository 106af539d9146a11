#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <thread>

namespace httplib
{
class Server;
}

namespace net_test
{

// An HTTP (or HTTPS) server on 127.0.0.1 at a free port, serving from its own thread for the
// life of a test. Routes are added before Start().
class LoopbackServer
{
public:
    LoopbackServer();
    // HTTPS with a PEM certificate and key.
    LoopbackServer(const std::string& certFile, const std::string& keyFile);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& Routes() { return *m_Server; }
    // Binds, serves and returns once the server accepts connections.
    void Start();
    void Stop();

    int Port() const { return m_Port; }
    // "http://127.0.0.1:<port>" + path (or https, or another host name).
    std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;

private:
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = -1;
    bool m_Https = false;
};

} // namespace net_test
