/*
 * Builds a table of curl function pointers from a shared object opened at run time, so callers
 * reach curl through the table and not through linked symbols. Load opens the file and fills the
 * table name by name through Take, giving back a complete table or none. Shared runs one such Load
 * for the whole process, adds curl's global set-up and hands out the same pointer from then on,
 * null after a failed load.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/core/Log.h"

#include <dlfcn.h>
#include <memory>
#include <mutex>

namespace engine
{
namespace
{

// Writes error only while it is empty, so the first missing name is the one reported and the
// caller must clear error beforehand. On failure into keeps its old value.
template <typename Function> bool Take(void* handle, const char* name, Function& into, std::string& error)
{
    void* found = dlsym(handle, name);
    if (found == nullptr)
    {
        if (error.empty()) error = std::string("it has no ") + name;
        return false;
    }
    into = reinterpret_cast<Function>(found);
    return true;
}

} // namespace

std::unique_ptr<const CurlLibrary> CurlLibrary::Load(const char* file, std::string& error)
{
    error.clear();
    // RTLD_NOW resolves the library's function references here, so a broken dependency shows up as
    // a load error and not during a later call.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
    {
        const char* reason = dlerror();
        error = reason != nullptr ? reason : "it could not be opened";
        return nullptr;
    }
    auto library = std::make_unique<CurlLibrary>();
    bool ok = true;
    // Each name must match its field by hand: the cast takes its type from the field, so a
    // mismatched pair would still resolve.
    ok &= Take(handle, "curl_global_init", library->global_init, error);
    ok &= Take(handle, "curl_easy_strerror", library->easy_strerror, error);
    ok &= Take(handle, "curl_easy_init", library->easy_init, error);
    ok &= Take(handle, "curl_easy_cleanup", library->easy_cleanup, error);
    ok &= Take(handle, "curl_easy_setopt", library->easy_setopt, error);
    ok &= Take(handle, "curl_easy_getinfo", library->easy_getinfo, error);
    ok &= Take(handle, "curl_multi_init", library->multi_init, error);
    ok &= Take(handle, "curl_multi_cleanup", library->multi_cleanup, error);
    ok &= Take(handle, "curl_multi_setopt", library->multi_setopt, error);
    ok &= Take(handle, "curl_multi_add_handle", library->multi_add_handle, error);
    ok &= Take(handle, "curl_multi_remove_handle", library->multi_remove_handle, error);
    ok &= Take(handle, "curl_multi_perform", library->multi_perform, error);
    ok &= Take(handle, "curl_multi_info_read", library->multi_info_read, error);
    ok &= Take(handle, "curl_multi_strerror", library->multi_strerror, error);
    ok &= Take(handle, "curl_slist_append", library->slist_append, error);
    ok &= Take(handle, "curl_slist_free_all", library->slist_free_all, error);
    ok &= Take(handle, "curl_url", library->url, error);
    ok &= Take(handle, "curl_url_cleanup", library->url_cleanup, error);
    ok &= Take(handle, "curl_url_set", library->url_set, error);
    ok &= Take(handle, "curl_url_get", library->url_get, error);
    ok &= Take(handle, "curl_free", library->free, error);
    if (!ok)
    {
        dlclose(handle);
        return nullptr;
    }
    return library;
}

const CurlLibrary* CurlLibrary::Shared()
{
    // Written only inside call_once, which every caller passes before reading it. A failed load
    // leaves it null and is not tried again.
    static const CurlLibrary* shared = nullptr;
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       std::string error;
                       // Kept for the process: transfers and the main client may outlive any
                       // owner here.
                       const CurlLibrary* library = Load(FileName, error).release();
                       if (library == nullptr)
                       {
                           Log::Error(std::string("HttpClient: libcurl (") + FileName +
                                      ") could not be loaded: " + error + "; every request will fail");
                           return;
                       }
                       const CURLcode code = library->global_init(CURL_GLOBAL_DEFAULT);
                       if (code != CURLE_OK)
                           Log::Error(std::string("HttpClient: curl_global_init failed: ") +
                                      library->easy_strerror(code));
                       shared = library;
                   });
    return shared;
}

} // namespace engine
