/*
 * Serves test content over HTTP from a thread of its own while the test thread changes files and
 * faults and reads the request counts. The handler and the public methods share the maps under
 * m_Lock, and the handler copies what it needs before it answers. Keys carry the prefix
 * "content/", because BaseUrl ends in that folder and the route captures everything after the
 * first slash.
 */
#include "ContentHostServer.h"

#include "engine/net/Crypto.h"
#include "engine/content/ContentHash.h"
#include "support/PumpUntil.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>

namespace update_test
{

std::string Sha256(std::string_view bytes)
{
    return engine::Crypto::Sha256Hex(bytes);
}

// The ordered JSON type keeps the entries in list order, so the same list gives the same text and
// the same digest. An address that occurs twice keeps its last entry.
std::string HostCatalogJson(const std::vector<ContentFile>& files)
{
    nlohmann::ordered_json entries = nlohmann::ordered_json::object();
    for (const ContentFile& file : files)
        entries[file.address] = {{"file", file.file},
                                 {"type", file.type},
                                 {"size", file.bytes.size()},
                                 {"sha256", Sha256(file.bytes)}};
    nlohmann::ordered_json root;
    root["entries"] = entries;
    return root.dump(1);
}

ContentHostServer::ContentHostServer() : m_Server(std::make_unique<httplib::Server>())
{
    m_Server->Get(R"(/(.+))",
                  [this](const httplib::Request& request, httplib::Response& response)
                  {
                      // The path arrives with its percent escapes decoded, so a request for
                      // "CN%20Atlas.mat" finds the key that has a plain space.
                      const std::string path = request.matches[1];
                      std::string bytes;
                      Fault fault = Fault::None;
                      bool known = false;
                      {
                          // The lock ends with this block. The Held case below locks the same
                          // mutex again, which would deadlock if it were still held here.
                          std::lock_guard<std::mutex> guard(m_Lock);
                          // Counted before the file or the fault is looked at, so refused and
                          // unknown paths count too.
                          ++m_Requests[path];
                          if (const auto it = m_Faults.find(path); it != m_Faults.end()) fault = it->second;
                          if (const auto it = m_Files.find(path); it != m_Files.end())
                          {
                              known = true;
                              bytes = it->second;
                          }
                      }
                      if (!known || fault == Fault::NotFound)
                      {
                          response.status = 404;
                          return;
                      }
                      switch (fault)
                      {
                      case Fault::Status500:
                          response.status = 500;
                          response.set_content("broken", "text/plain");
                          return;
                      case Fault::Drop:
                          // Announces the whole file, sends half, then closes the connection.
                          response.set_content_provider(
                              bytes.size(), "application/octet-stream",
                              [bytes](std::size_t offset, std::size_t, httplib::DataSink& sink)
                              {
                                  // For the five bytes of "gamma" two are sent. Returning false
                                  // then breaks off the answer short of its announced length.
                                  if (offset == 0) sink.write(bytes.data(), bytes.size() / 2);
                                  return false;
                              });
                          return;
                      case Fault::Corrupt:
                          // XOR with a value other than zero changes the first byte and keeps the
                          // length, so a size check cannot notice it. An empty file has nothing to
                          // alter and is served as it is.
                          if (!bytes.empty()) bytes[0] = static_cast<char>(bytes[0] ^ 0x5A);
                          break;
                      case Fault::Held:
                      {
                          std::unique_lock<std::mutex> lock(m_Lock);
                          // The wait gives up the mutex, so other requests and the test thread go
                          // on meanwhile. The flag is tested first, so a release that came earlier
                          // is not missed; after the timeout the bytes are sent all the same.
                          m_HeldChanged.wait_for(lock, std::chrono::seconds(10),
                                                 [this] { return m_HeldReleased; });
                          break;
                      }
                      default:
                          break;
                      }
                      response.set_content(bytes, "application/octet-stream");
                  });
    // The system picks a free port, so several hosts can run at once. Binding comes before the
    // thread starts, so m_Port is known and no longer changes when the test reads it.
    m_Port = m_Server->bind_to_any_port("127.0.0.1");
    if (m_Port <= 0) throw std::runtime_error("ContentHostServer: cannot bind to 127.0.0.1");
    m_Thread = std::thread([this] { m_Server->listen_after_bind(); });
    if (!testing_support::WaitUntil([this] { return m_Server->is_running(); }, std::chrono::seconds(5)))
        throw std::runtime_error("ContentHostServer: the server did not start serving");
}

// Held answers are let go first, since a waiting handler could delay the join by up to ten
// seconds. The thread is joined before the members it uses are destroyed.
ContentHostServer::~ContentHostServer()
{
    ReleaseHeld();
    m_Server->stop();
    if (m_Thread.joinable()) m_Thread.join();
}

std::string ContentHostServer::BaseUrl() const
{
    return "http://127.0.0.1:" + std::to_string(m_Port) + "/content";
}

// Replaces what the path served before; a request being answered already has its own copy of the
// bytes.
void ContentHostServer::Put(const std::string& path, std::string bytes)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Files["content/" + path] = std::move(bytes);
}

// Files from an earlier call stay available unless they are replaced. The digest file ends in a
// newline, which its reader has to accept.
void ContentHostServer::Publish(const std::vector<ContentFile>& files)
{
    const std::string catalog = HostCatalogJson(files);
    for (const ContentFile& file : files)
        Put(file.file, file.bytes);
    Put("catalog.json", catalog);
    Put("catalog.hash", Sha256(catalog) + "\n");
}

// The fault applies to every request for the path until it is replaced or ClearFaults is called.
void ContentHostServer::SetFault(const std::string& path, Fault fault)
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Faults["content/" + path] = fault;
}

void ContentHostServer::ClearFaults()
{
    std::lock_guard<std::mutex> guard(m_Lock);
    m_Faults.clear();
}

void ContentHostServer::ReleaseHeld()
{
    {
        std::lock_guard<std::mutex> guard(m_Lock);
        // Set under the lock so that a handler cannot miss it between testing the flag and going
        // to sleep. It is not set back, so a later Held fault on this host no longer waits.
        m_HeldReleased = true;
    }
    m_HeldChanged.notify_all();
}

// Counts run for the life of the host; Publish and ClearFaults do not reset them. A path nobody
// asked for gives 0.
int ContentHostServer::Requests(const std::string& path) const
{
    std::lock_guard<std::mutex> guard(m_Lock);
    const auto it = m_Requests.find("content/" + path);
    return it == m_Requests.end() ? 0 : it->second;
}

} // namespace update_test
