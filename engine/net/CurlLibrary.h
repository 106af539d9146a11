#pragma once

#include <memory>
#include <string>

// Only the engine's net sources include this: it brings in curl's own header.
#include <curl/curl.h>

namespace engine
{

// libcurl's entry points, taken from the shared library when the first HTTP client is made: a
// start that never sends a request never maps curl and the many libraries it pulls in.
struct CurlLibrary
{
    // The file the game loads: the library's versioned name, as the package installs it.
    static constexpr const char* FileName = "libcurl.so.4";

    decltype(&::curl_global_init) global_init = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_setopt) multi_setopt = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;
    decltype(&::curl_multi_strerror) multi_strerror = nullptr;
    decltype(&::curl_slist_append) slist_append = nullptr;
    decltype(&::curl_slist_free_all) slist_free_all = nullptr;
    decltype(&::curl_url) url = nullptr;
    decltype(&::curl_url_cleanup) url_cleanup = nullptr;
    decltype(&::curl_url_set) url_set = nullptr;
    decltype(&::curl_url_get) url_get = nullptr;
    decltype(&::curl_free) free = nullptr;

    // The game's library, loaded and set up (curl_global_init) on the first call; nullptr when it
    // cannot be loaded, with the error logged once.
    static const CurlLibrary* Shared();

    // Loads a copy from the named file, every entry point found, without the global set-up;
    // nullptr and the reason in error when the file or one of its entry points is missing. The
    // shared object stays loaded for the life of the process; the table belongs to the caller.
    static std::unique_ptr<const CurlLibrary> Load(const char* file, std::string& error);
};

} // namespace engine
