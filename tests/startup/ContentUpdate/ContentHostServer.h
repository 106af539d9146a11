#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace httplib
{
class Server;
}

namespace update_test
{

// One address of test content: what the catalog says and the file's bytes.
struct ContentFile
{
    std::string address;
    std::string file;
    std::string bytes;
    std::string type = "Text";
};

// The engine's catalog of the files, with the "size" and "sha256" members a content host adds.
std::string HostCatalogJson(const std::vector<ContentFile>& files);
std::string Sha256(std::string_view bytes);

// A content host on 127.0.0.1 for one test: serves files by path and can be told to fail a
// path with an HTTP status, drop the connection half-way, serve altered bytes or hold its answer
// until the test lets it go.
class ContentHostServer
{
public:
    enum class Fault
    {
        None,
        Status500,
        NotFound,
        Drop,
        Corrupt,
        Held // the right bytes, once ReleaseHeld() is called (or after ten seconds)
    };

    ContentHostServer();
    ~ContentHostServer();
    ContentHostServer(const ContentHostServer&) = delete;
    ContentHostServer& operator=(const ContentHostServer&) = delete;

    std::string BaseUrl() const;

    void Put(const std::string& path, std::string bytes);
    // Serves the files, their catalog and its digest ("catalog.hash").
    void Publish(const std::vector<ContentFile>& files);
    void SetFault(const std::string& path, Fault fault);
    void ClearFaults();
    int Requests(const std::string& path) const;
    // Lets every held answer go, and those asked for later at once.
    void ReleaseHeld();

private:
    std::unique_ptr<httplib::Server> m_Server;
    std::thread m_Thread;
    int m_Port = 0;
    mutable std::mutex m_Lock;
    std::map<std::string, std::string> m_Files;
    std::map<std::string, Fault> m_Faults;
    std::map<std::string, int> m_Requests;
    std::condition_variable m_HeldChanged;
    bool m_HeldReleased = false;
};

} // namespace update_test
