/*
 * Runs HTTP requests over one curl multi handle and hands their results back through completions.
 * Send puts a transfer in m_Running, or straight in m_Ready when it cannot start. Pump lets
 * CollectFinished drive curl and move finished transfers to m_Ready, then shifts that list to
 * m_Delivering and completes it from the front. The client owns each transfer through whichever
 * container holds it, and a running one must leave the multi handle before it is destroyed.
 * Nothing here locks, so one client's calls must not overlap between threads.
 */
#include "engine/net/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/net/HttpTransfer.h"

#include "engine/net/CurlLibrary.h"

namespace engine
{
namespace
{

// Set once the main client exists, so the frame loop never makes it.
HttpClient* s_Main = nullptr;

} // namespace

HttpClient::HttpClient()
{
    // Without the library (its error logged) the client stays up and every request fails.
    m_Curl = CurlLibrary::Shared();
    if (m_Curl == nullptr) return;
    m_Multi = m_Curl->multi_init();
    if (m_Multi == nullptr)
        Log::Error("HttpClient: curl_multi_init failed; every request will fail");
    else
        m_Curl->multi_setopt(m_Multi, CURLMOPT_MAX_HOST_CONNECTIONS, MaxConnectionsPerHost);
}

HttpClient::~HttpClient()
{
    // Transfers go first: curl wants the easy handles removed before the multi handle is cleaned
    // up.
    CancelAll();
    if (m_Multi != nullptr) m_Curl->multi_cleanup(m_Multi);
}

HttpClient& HttpClient::Main()
{
    static HttpClient client;
    s_Main = &client;
    return client;
}

void HttpClient::PumpMain()
{
    if (s_Main != nullptr) s_Main->Pump();
}

void HttpClient::ResetMain()
{
    if (s_Main != nullptr) s_Main->CancelAll();
}

HttpClient::RequestId HttpClient::Send(const HttpRequest& request, Completion completion)
{
    // Ids start at 1 and a failed request uses one up too, so its caller can still cancel it
    // before the next Pump.
    const RequestId id = ++m_LastId;
    auto transfer = std::make_unique<HttpTransfer>(id, request, std::move(completion));
    std::string problem = m_Multi == nullptr ? std::string("the HTTP transport could not start")
                                             : transfer->Setup(request, m_CaFile, m_MaxResponseBytes);
    if (problem.empty() && m_Curl->multi_add_handle(m_Multi, transfer->Easy()) != CURLM_OK)
        problem = "the transfer could not be started";
    if (!problem.empty())
    {
        Log::Error("HttpClient.Send: " + problem + " (" + transfer->LoggableUrl() + ")");
        // The failure is queued and not completed here, so a completion never runs inside Send,
        // before the caller has the id.
        transfer->Fail(std::move(problem));
        m_Ready.push_back(std::move(transfer));
        return id;
    }
    m_Running.emplace(id, std::move(transfer));
    return id;
}

// A request is in one container at a time. The one whose completion is running now has already
// left m_Delivering, so cancelling it from its own completion returns false.
bool HttpClient::Cancel(RequestId id)
{
    auto found = m_Running.find(id);
    if (found != m_Running.end())
    {
        m_Curl->multi_remove_handle(m_Multi, found->second->Easy());
        m_Running.erase(found);
        return true;
    }
    return EraseFrom(m_Ready, id) || EraseFrom(m_Delivering, id);
}

bool HttpClient::EraseFrom(TransferList& list, RequestId id)
{
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        if ((*it)->Id() == id)
        {
            list.erase(it);
            return true;
        }
    }
    return false;
}

void HttpClient::Pump()
{
    // A completion that pumps again would deliver out of order; the outer Pump finishes the work.
    if (m_Pumping) return;
    m_Pumping = true;
    struct Reset
    {
        // Clears the flag on every way out, an exception included; a flag left set would turn all
        // later pumps into no-ops.
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_Pumping};

    CollectFinished();
    while (!m_Ready.empty())
    {
        m_Delivering.push_back(std::move(m_Ready.front()));
        m_Ready.pop_front();
    }
    // Requests that fail up front inside a completion wait for the next Pump.
    while (!m_Delivering.empty())
    {
        // Taken out of the list before it runs: the completion may call Cancel or CancelAll, which
        // would otherwise destroy the transfer under it.
        std::unique_ptr<HttpTransfer> transfer = std::move(m_Delivering.front());
        m_Delivering.pop_front();
        transfer->Complete();
    }
}

void HttpClient::CollectFinished()
{
    if (m_Multi == nullptr || m_Running.empty()) return;
    int running = 0;
    const CURLMcode code = m_Curl->multi_perform(m_Multi, &running);
    if (code != CURLM_OK) Log::Error(std::string("HttpClient.Pump: ") + m_Curl->multi_strerror(code));

    int left = 0;
    while (CURLMsg* message = m_Curl->multi_info_read(m_Multi, &left))
    {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        // Read before multi_remove_handle, after which curl no longer keeps the message's data
        // valid.
        const CURLcode result = message->data.result;
        const HttpTransfer* owner = HttpTransfer::FromEasy(easy);
        m_Curl->multi_remove_handle(m_Multi, easy);
        auto found = owner != nullptr ? m_Running.find(owner->Id()) : m_Running.end();
        if (found == m_Running.end()) continue;
        std::unique_ptr<HttpTransfer> transfer = std::move(found->second);
        // The old entry must go before a redirect is queued under the same id, since emplace does
        // nothing when the key exists.
        m_Running.erase(found);
        transfer->Finish(result);
        if (!transfer->FollowUrl().empty())
        {
            // The same request on to its own origin's new address, under the same id.
            std::unique_ptr<HttpTransfer> next = transfer->Follow();
            std::string problem = next->Setup(next->Request(), m_CaFile, m_MaxResponseBytes);
            if (problem.empty() && m_Curl->multi_add_handle(m_Multi, next->Easy()) != CURLM_OK)
                problem = "the transfer could not be started";
            if (problem.empty())
            {
                m_Running.emplace(next->Id(), std::move(next));
                continue;
            }
            Log::Error("HttpClient.Pump: following a redirect to " + next->LoggableUrl() +
                       " failed: " + problem);
            next->Fail(std::move(problem));
            transfer = std::move(next);
        }
        m_Ready.push_back(std::move(transfer));
    }
}

void HttpClient::CancelAll()
{
    for (auto& [id, transfer] : m_Running)
        m_Curl->multi_remove_handle(m_Multi, transfer->Easy());
    m_Running.clear();
    m_Ready.clear();
    m_Delivering.clear();
}

std::size_t HttpClient::PendingCount() const
{
    return m_Running.size() + m_Ready.size() + m_Delivering.size();
}

} // namespace engine
