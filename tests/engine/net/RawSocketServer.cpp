/*
 * Accepts TCP connections on a loopback port and plays the part its mode sets on each. A single
 * background thread accepts a client and serves it to the end before taking the next, so
 * connections are handled one at a time. Requests reach the test through a list guarded by a
 * mutex, while the stop flag and the connection count are atomic. The destructor sets the flag and
 * joins the thread before closing the listening socket, so the thread does not poll a closed
 * descriptor.
 */
#include "RawSocketServer.h"

#include <cstdlib>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net_test
{
namespace
{

// Content-Length of a request head, 0 when absent (the tests send no chunked bodies).
std::size_t ContentLength(const std::string& head)
{
    // Header names ignore case, so the search uses a lowered copy. Lowering changes no lengths, so
    // a position found in the copy also holds in head.
    std::string lower = head;
    for (char& c : lower)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    // The leading line break ties the match to the start of a header line, so a longer name that
    // ends in the same words is not taken.
    const std::size_t at = lower.find("\r\ncontent-length:");
    if (at == std::string::npos) return 0;
    // The match is 17 characters, two for the line break and 15 for the name with its colon;
    // strtoul skips the blank after it.
    return std::strtoul(head.c_str() + at + 17, nullptr, 10);
}

} // namespace

RawSocketServer::RawSocketServer(Mode mode) : m_Mode(mode)
{
    m_Socket = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which makes the system pick a free one; getsockname then reads back
    // which.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (m_Socket < 0 || ::bind(m_Socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(m_Socket, 8) != 0 ||
        ::getsockname(m_Socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("RawSocketServer: cannot listen on 127.0.0.1");
    m_Port = ntohs(address.sin_port);

    m_Thread = std::thread(
        [this]
        {
            while (!m_Stop.load())
            {
                pollfd waiting{m_Socket, POLLIN, 0};
                // A wait of 20 ms at a time lets the thread notice the stop flag when no client
                // comes; accept alone would block.
                if (::poll(&waiting, 1, 20) <= 0) continue;
                const int client = ::accept(m_Socket, nullptr, nullptr);
                if (client < 0) continue;
                ++m_Accepted;
                Serve(client);
                ::shutdown(client, SHUT_RDWR);
                ::close(client);
            }
        });
}

RawSocketServer::~RawSocketServer()
{
    m_Stop = true;
    if (m_Thread.joinable()) m_Thread.join();
    if (m_Socket >= 0) ::close(m_Socket);
}

std::string RawSocketServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + path;
}

std::vector<std::string> RawSocketServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Requests;
}

void RawSocketServer::Keep(const std::string& request)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Requests.push_back(request);
}

void RawSocketServer::Serve(int client)
{
    if (m_Mode == Mode::Drop) return;
    const std::string request = ReadRequest(client);
    if (m_Mode == Mode::AnswerThenDropTheNext)
    {
        if (request.empty()) return;
        Keep(request);
        // The stated length and the absence of "Connection: close" let the client reuse the
        // connection for its next request. MSG_NOSIGNAL turns a send to a closed peer into an
        // error instead of a signal that would end the process.
        const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        const std::string next = ReadRequest(client);
        if (!next.empty()) Keep(next);
        return;
    }
    Keep(request);
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
    ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
}

std::string RawSocketServer::ReadRequest(int client)
{
    std::string request;
    char buffer[4096];
    std::size_t headEnd = std::string::npos;
    while (!m_Stop.load())
    {
        pollfd waiting{client, POLLIN, 0};
        // Two seconds of silence, a close or an error ends the read with whatever has come, so the
        // result can be part of a request.
        if (::poll(&waiting, 1, 2000) <= 0) break;
        const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
        if (headEnd == std::string::npos) headEnd = request.find("\r\n\r\n");
        // With the blank line found at 60 and a Content-Length of 5, the request is complete at 60
        // + 4 + 5 = 69 bytes.
        if (headEnd != std::string::npos &&
            request.size() >= headEnd + 4 + ContentLength(request.substr(0, headEnd)))
            break;
    }
    return request;
}

} // namespace net_test
