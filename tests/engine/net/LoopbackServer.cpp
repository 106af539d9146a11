/*
 * Runs an httplib server on a background thread, plain or TLS depending on the constructor. Start
 * binds first and serves afterwards, so Url has a real port only once Start has run. Stop ends the
 * listening loop and joins the thread, and the destructor calls it too.
 */
#include "LoopbackServer.h"

#include "support/PumpUntil.h"

#include <chrono>
#include <stdexcept>

#include <httplib.h>

namespace net_test
{

LoopbackServer::LoopbackServer() : m_Server(std::make_unique<httplib::Server>()) {}

LoopbackServer::LoopbackServer(const std::string& certFile, const std::string& keyFile)
    : m_Server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), m_Https(true)
{
    if (!m_Server->is_valid())
        throw std::runtime_error("LoopbackServer: the certificate or key could not be loaded");
}

LoopbackServer::~LoopbackServer()
{
    Stop();
}

void LoopbackServer::Start()
{
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) throw std::runtime_error("LoopbackServer: cannot bind to 127.0.0.1");
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    // Waiting here lets a test send its first request straight after Start.
    if (!testing_support::WaitUntil([this] { return m_Server->is_running(); }, std::chrono::seconds(5)))
        throw std::runtime_error("LoopbackServer: the server did not start serving");
}

void LoopbackServer::Stop()
{
    // Makes a second Stop, or a Stop without a Start, do nothing.
    if (!m_Thread.joinable()) return;
    m_Server->stop();
    m_Thread.join();
}

std::string LoopbackServer::Url(std::string_view path, std::string_view host) const
{
    return std::string(m_Https ? "https://" : "http://") + std::string(host) + ":" + std::to_string(m_Port) +
           std::string(path);
}

} // namespace net_test
