#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace net_test
{

// A bare TCP server on 127.0.0.1 for what a real HTTP server will not do: close a connection
// without a byte of reply, or record a request exactly as it came over the wire.
class RawSocketServer
{
public:
    enum class Mode
    {
        Drop,            // accept, then close at once
        CaptureAndReply, // read one request, keep its bytes, answer 200 "ok"
        // On each connection: read a request, keep it, answer 200 "ok" keeping the connection
        // open; read the next one, keep it, and close without a byte of reply (a server that
        // took the request and went down before answering).
        AnswerThenDropTheNext
    };

    explicit RawSocketServer(Mode mode);
    ~RawSocketServer();
    RawSocketServer(const RawSocketServer&) = delete;
    RawSocketServer& operator=(const RawSocketServer&) = delete;

    int Port() const { return m_Port; }
    std::string Url(const std::string& path) const;
    int Accepted() const { return m_Accepted.load(); }
    std::vector<std::string> Requests() const;

private:
    void Serve(int client);
    // One request's bytes (head and body) as they came; empty when the peer sent none.
    std::string ReadRequest(int client);
    void Keep(const std::string& request);

    Mode m_Mode;
    int m_Socket = -1;
    int m_Port = -1;
    std::atomic<bool> m_Stop{false};
    std::atomic<int> m_Accepted{0};
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Requests;
    std::thread m_Thread;
};

} // namespace net_test
