#pragma once

#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/net/HttpClient.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

// One download from the content host; done once the reply is in (or the transfer failed).
struct ContentFetch
{
    std::string path;
    bool done = false;
    // A 2xx reply arrived whole.
    bool ok = false;
    // Why it failed ("HTTP 404", the transport's error), empty when ok.
    std::string error;
    std::string body;

    bool IsDone() const { return done; }
};

// The content host: files by their path relative to its base URL, fetched over our own HTTP
// client, pumped by the runtime's HTTP slot, so every completion runs on the main thread.
class ContentHost
{
public:
    // Replies larger than content files may be are refused.
    static constexpr std::size_t MaxReplyBytes = 256u * 1024u * 1024u + 64u * 1024u;

    explicit ContentHost(std::string baseUrl);
    // Drops what is still in flight; those fetches never complete.
    ~ContentHost();
    ContentHost(const ContentHost&) = delete;
    ContentHost& operator=(const ContentHost&) = delete;

    // The base URL is http:// or https:// with a host.
    bool IsValid() const { return !m_Base.empty(); }
    const std::string& BaseUrl() const { return m_Base; }

    // GET <base>/<path>; the path is percent-encoded segment by segment.
    std::shared_ptr<ContentFetch> Fetch(std::string_view relativePath, double timeoutSeconds = 60.0);
    std::size_t PendingCount() const { return m_Client.PendingCount(); }
    // A PEM file of trusted certificates for a host with its own certificate.
    void SetCaFile(std::string path) { m_Client.SetCaFile(std::move(path)); }

    // Letters, digits and "-._~" stay; every other byte of a segment becomes %XX.
    static std::string EncodePath(std::string_view relativePath);

private:
    std::string m_Base;
    engine::HttpClient m_Client;
    engine::Action<> m_Pump;
    engine::Connection m_Joined;
};
