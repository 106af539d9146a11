#pragma once

#include "engine/core/Action.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

namespace engine
{

class HttpTransfer;
struct CurlLibrary;

// HTTP over one libcurl multi handle, never blocking: Pump() moves every transfer on and runs the
// completions of finished ones on the calling thread, so with the main client pumped by the frame
// loop every completion runs on the main thread, in a frame. HTTPS always verifies the peer and
// the host name. Redirects are followed only within the request's origin (scheme, host and port),
// with its method, body and headers; a redirect elsewhere is a transport failure. A POST is never
// sent again by the transport on its own.
class HttpClient
{
public:
    using RequestId = std::uint64_t;
    using Completion = Action<const HttpResponse&>;

    static constexpr std::size_t DefaultMaxResponseBytes = 16u * 1024u * 1024u;
    // Further requests to the same host wait for a free connection.
    static constexpr long MaxConnectionsPerHost = 6;

    HttpClient();
    // Drops every transfer still in flight; their completions never run.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The process's client, pumped once per frame by the runtime's HTTP slot. Other clients that
    // want the same join that slot (RuntimeServices::Attach, for as long as its connection lives).
    static HttpClient& Main();
    // Pumps the main client when it has been made (the HTTP slot's step).
    static void PumpMain();
    // The main client drops every request it has; their completions never run (tests).
    static void ResetMain();

    // Starts the request; the completion (may be empty) runs exactly once from a later Pump(),
    // unless the request is cancelled first. A request that cannot be sent is logged and
    // completes as a transport failure.
    RequestId Send(const HttpRequest& request, Completion completion);
    // Forgets the request: its completion will not run. False when the id is unknown or done.
    bool Cancel(RequestId id);
    // Advances transfers and runs the completions of those that finished. A completion may send
    // or cancel requests; one that throws is logged and the others still run.
    void Pump();
    // Requests whose completion has neither run nor been cancelled.
    std::size_t PendingCount() const;
    // Cancels every request (none of their completions runs).
    void CancelAll();

    // A PEM file of trusted certificates used in place of the system's store (self-signed test
    // servers). Empty: the system's store.
    void SetCaFile(std::string path) { m_CaFile = std::move(path); }
    // Replies longer than this (headers and body) fail with a logged error.
    void SetMaxResponseBytes(std::size_t bytes) { m_MaxResponseBytes = bytes; }

private:
    using TransferList = std::deque<std::unique_ptr<HttpTransfer>>;

    void CollectFinished();
    static bool EraseFrom(TransferList& list, RequestId id);

    const CurlLibrary* m_Curl = nullptr; // loaded by the first client
    void* m_Multi = nullptr;             // CURLM
    RequestId m_LastId = 0;
    std::map<RequestId, std::unique_ptr<HttpTransfer>> m_Running;
    TransferList m_Ready;      // finished or failed up front, delivered at the next Pump
    TransferList m_Delivering; // taken by the Pump running now
    bool m_Pumping = false;
    std::string m_CaFile;
    std::size_t m_MaxResponseBytes = DefaultMaxResponseBytes;
};

} // namespace engine
