/*
 * Runs a real server on its own thread and answers GET and POST requests with the replies a test
 * has set per path. Handle runs on the server's side: it logs the request, copies the path's reply
 * and sends it, while the test thread sets replies and reads the log. m_Mutex guards the replies,
 * the log and the release flag that both sides share.
 */
#include "MiniGameBackend.h"

#include "support/PumpUntil.h"

#include <httplib.h>

#include <cctype>
#include <cstdlib>
#include <stdexcept>

namespace minigame_test
{

MiniGameBackend::MiniGameBackend(Transport transport) : m_Https(transport == Transport::Https)
{
    if (m_Https)
    {
        const std::string key = (m_Dir.Path() / "key.pem").string();
        // The key gets no passphrase (-nodes), so the server can load it unattended. The
        // certificate names only localhost, so a client that checks host names needs
        // BaseUrl("localhost"), not the default address.
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout '" + key +
            "' -out '" + CaFile() +
            "' -days 2 -subj /CN=localhost -addext subjectAltName=DNS:localhost > /dev/null 2>&1";
        // Returning here leaves m_Server null and m_Port at -1, which makes Started() false and
        // lets the destructor leave at once.
        if (std::system(command.c_str()) != 0) return;
        m_Server = std::make_unique<httplib::SSLServer>(CaFile().c_str(), key.c_str());
        if (!m_Server->is_valid())
            throw std::runtime_error("MiniGameBackend: the certificate could not be loaded");
    }
    else
    {
        m_Server = std::make_unique<httplib::Server>();
    }
    // One request per connection, so no kept-alive connection holds the server's stop.
    m_Server->set_keep_alive_max_count(1);
    m_Server->Get(".*", [this](const httplib::Request& request, httplib::Response& response)
                  { Handle("GET", &request, &response); });
    m_Server->Post(".*", [this](const httplib::Request& request, httplib::Response& response)
                   { Handle("POST", &request, &response); });
    // Binding happens before the thread starts, so the port the system picked is already in m_Port
    // when BaseUrl is first called.
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) throw std::runtime_error("MiniGameBackend: cannot bind to 127.0.0.1");
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    if (!testing_support::WaitUntil([this] { return m_Server->is_running(); }, std::chrono::seconds(5)))
        throw std::runtime_error("MiniGameBackend: the server did not start serving");
}

MiniGameBackend::~MiniGameBackend()
{
    if (!m_Server) return;
    // Stalled handlers must wake before the join: the listening thread does not end while a
    // handler is still waiting on m_Released.
    Release();
    m_Server->stop();
    if (m_Thread.joinable()) m_Thread.join();
}

std::string MiniGameBackend::BaseUrl(const std::string& host) const
{
    return std::string(m_Https ? "https://" : "http://") + host + ":" + std::to_string(m_Port);
}

void MiniGameBackend::SetReply(const std::string& path, Reply reply)
{
    std::lock_guard lock(m_Mutex);
    m_Replies[path] = std::move(reply);
}

// Replaces the whole reply, so headers and a Drop or Stalled mode set earlier for this path are
// gone.
void MiniGameBackend::SetReply(const std::string& path, int status, const std::string& body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    SetReply(path, std::move(reply));
}

std::vector<MiniGameBackend::Request> MiniGameBackend::Requests() const
{
    std::lock_guard lock(m_Mutex);
    return m_Requests;
}

std::vector<MiniGameBackend::Request> MiniGameBackend::RequestsTo(const std::string& path) const
{
    std::vector<Request> matching;
    // Requests() locks and returns a copy. Holding m_Mutex here as well would deadlock, because
    // std::mutex is not recursive.
    for (const Request& request : Requests())
        if (request.path == path) matching.push_back(request);
    return matching;
}

std::size_t MiniGameBackend::RequestCount() const
{
    std::lock_guard lock(m_Mutex);
    return m_Requests.size();
}

void MiniGameBackend::Release()
{
    {
        std::lock_guard lock(m_Mutex);
        // The flag is never cleared, so stalled replies that arrive later go out without waiting.
        m_Release = true;
    }
    m_Released.notify_all();
}

void MiniGameBackend::Handle(const std::string& method, const void* requestPointer, void* responsePointer)
{
    const auto& request = *static_cast<const httplib::Request*>(requestPointer);
    auto& response = *static_cast<httplib::Response*>(responsePointer);
    Request seen;
    seen.method = method;
    seen.path = request.path;
    const std::size_t question = request.target.find('?');
    // "/a?x=1&y=2" gives "x=1&y=2"; without a question mark rawQuery stays empty.
    if (question != std::string::npos) seen.rawQuery = request.target.substr(question + 1);
    for (const auto& [name, value] : request.params)
        seen.params[name] = value;
    for (const auto& [name, value] : request.headers)
    {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        seen.headers[lower] = value;
    }
    seen.body = request.body;

    Reply reply;
    {
        std::unique_lock lock(m_Mutex);
        // Logged before any stall, so a test can see a request that is still waiting for its
        // answer.
        m_Requests.push_back(seen);
        if (const auto it = m_Replies.find(request.path); it != m_Replies.end()) reply = it->second;
        // The wait gives up the mutex, so other requests and SetReply go on. This reply is already
        // copied, and a later SetReply does not change it.
        if (reply.mode == Mode::Stalled) m_Released.wait(lock, [this] { return m_Release; });
    }
    response.status = reply.status;
    for (const auto& [name, value] : reply.headers)
        response.set_header(name, value);
    if (reply.mode == Mode::Drop)
    {
        // Announces 1000 bytes, sends 8 and then fails the provider, so the client gets a good
        // status line but a body cut short.
        response.set_content_provider(1000, "application/json",
                                      [](std::size_t, std::size_t, httplib::DataSink& sink)
                                      {
                                          sink.write("{\"code\":", 8);
                                          return false;
                                      });
        return;
    }
    response.set_content(reply.body, "application/json");
}

} // namespace minigame_test
