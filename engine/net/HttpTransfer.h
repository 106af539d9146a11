#pragma once

#include "engine/core/Action.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

#include <cstddef>
#include <cstdint>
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

    HttpTransfer(std::uint64_t id, const HttpRequest& request, Completion completion);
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

    std::uint64_t Id() const { return m_Id; }
    void* Easy() const { return m_Easy; } // CURL*
    const std::string& LoggableUrl() const { return m_LoggableUrl; }
    static HttpTransfer* FromEasy(void* easy);

private:
    bool Account(std::size_t bytes);
    static std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeader(char* data, std::size_t size, std::size_t count, void* user);

    std::uint64_t m_Id;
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
