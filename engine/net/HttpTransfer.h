#pragma once

#include "engine/core/Action.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct curl_slist;

namespace engine
{

// One request on its libcurl easy handle and the reply it collects. HttpClient owns these and
// schedules them on its multi handle; nothing else uses them.
class HttpTransfer
{
public:
    using Completion = Action<const HttpResponse&>;

    // Redirects followed before this one, for the request it continues.
    static constexpr int MaxRedirects = 5;

    HttpTransfer(std::uint64_t id, const HttpRequest& request, Completion completion, int redirects = 0);
    // The easy handle must be out of any multi handle by now.
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    // Makes the easy handle for the request. Empty on success, else what is wrong.
    std::string Setup(const HttpRequest& request, const std::string& caFile, std::size_t maxResponseBytes);
    // The request never went out: completes as a transport failure with this text.
    void Fail(std::string error);
    // The transfer ended with this curl result code.
    void Finish(int curlCode);
    // Runs the completion once; an exception from it is logged, not passed on.
    void Complete();

    // After Finish: the address a redirect of the same origin (scheme, host and port) sends the
    // request on to; empty when the reply is final. A redirect elsewhere, or one too many, is
    // finished as a transport failure instead: the request's method, body and headers never go
    // to a host it was not made for.
    const std::string& FollowUrl() const { return m_FollowUrl; }
    // The same request to FollowUrl(), with this transfer's id and completion (taken from it).
    std::unique_ptr<HttpTransfer> Follow();
    const HttpRequest& Request() const { return m_Request; }

    std::uint64_t Id() const { return m_Id; }
    void* Easy() const { return m_Easy; } // CURL*
    const std::string& LoggableUrl() const { return m_LoggableUrl; }
    static HttpTransfer* FromEasy(void* easy);

private:
    bool Account(std::size_t bytes);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    void FinishRedirect(const char* target);

    std::uint64_t m_Id;
    HttpRequest m_Request;
    int m_Redirects = 0;
    std::string m_FollowUrl;
    void* m_Easy = nullptr;
    curl_slist* m_HeaderList = nullptr;
    Completion m_Completion;
    HttpResponse m_Response;
    std::string m_LoggableUrl;
    std::size_t m_MaxBytes = 0;
    std::size_t m_Received = 0;
    bool m_TooLarge = false;
    char m_ErrorBuffer[256] = {}; // CURL_ERROR_SIZE
};

} // namespace engine
