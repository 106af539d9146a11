#pragma once

#include "engine/content/Catalog.h"
#include "engine/content/ContentHandle.h"
#include "engine/core/ByteView.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Asset;
class IStreamProcessor;

// Content by address, process-wide. Addresses are looked up in the catalog of the content root
// (<root>/catalog.json); a file is reached only through its entry and only inside the root.
//
// Loads are queued and complete on a later frame (Pump, run from the runtime's content slot),
// in request order. Each address has one cached asset and one reference count: every handle
// that succeeds or waits counts one, Release gives it back, and at zero the asset is dropped.
// A failed handle holds no reference. Main thread only.
class ContentSystem
{
public:
    // Sets the content root and reads its catalog. Calling it again starts over (as Shutdown, then
    // Initialize). False, logged, when the folder or its catalog cannot be read; the system is then
    // uninitialised.
    static bool Initialize(const std::filesystem::path& root);
    // Forgets the catalog and every cached asset. Pending loads end as failed without callbacks;
    // handles of the old session stay safe to query and release.
    static void Shutdown();
    static bool IsInitialized();
    // Canonical content root (empty before Initialize).
    static const std::filesystem::path& Root();
    static const Catalog& GetCatalog();

    static bool Exists(std::string_view address);
    static std::vector<std::string> AddressesOfType(std::string_view type);

    template <class T> static ContentHandle<T> LoadAsync(std::string_view address)
    {
        auto request = std::make_shared<detail::TypedContentRequest<T>>();
        Enqueue(request, address);
        return ContentHandle<T>(std::move(request));
    }

    // The blocking load: the handle is complete on return. Shares the cached asset with any
    // asynchronous load of the address, pending or done.
    template <class T> static ContentHandle<T> LoadSync(std::string_view address)
    {
        auto request = std::make_shared<detail::TypedContentRequest<T>>();
        LoadNow(request, address);
        return ContentHandle<T>(std::move(request));
    }

    // Starts making the asset of `address` on a thread of its own while the frames go on; the
    // next load of the address, blocking or not, takes what it made (waiting for it if it is
    // not done). The handle only holds the address, so what is made is kept until a load takes
    // it; it never completes. The file is read and its loader run on that thread, which only
    // reads the catalog and the root: for loaders that need nothing but their bytes
    // (templates). An enciphered bundle is made by its load, on the main thread, as always.
    template <class T> static ContentHandle<T> LoadAhead(std::string_view address)
    {
        auto request = std::make_shared<detail::TypedContentRequest<T>>();
        MakeAhead(request, address);
        return ContentHandle<T>(std::move(request));
    }

    template <class T> static void Release(const ContentHandle<T>& handle) { handle.Release(); }

    // Between BeginHold and EndHold (they nest), an asset whose last reference is released
    // stays cached, so a burst of look-ups that each load and release it (a template's images
    // asking one atlas for their sprites) reads it once. EndHold drops what nothing holds.
    static void BeginHold();
    static void EndHold();
    class Hold
    {
    public:
        Hold() { BeginHold(); }
        ~Hold() { EndHold(); }
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
    };

    // Completes every load requested before this call. Loads requested from a completion
    // callback wait for the next pump.
    static void Pump();
    static std::size_t PendingCount();
    // References held on an address (0 when it is not cached or loading).
    static int ReferenceCount(std::string_view address);
    static bool IsCached(std::string_view address);

    // The hook for entries marked "bundle"; kept across Initialize/Shutdown. nullptr removes it.
    static void SetStreamProcessor(std::shared_ptr<IStreamProcessor> processor);
    static IStreamProcessor* StreamProcessor();

    // A content file by its path relative to the root, under the same rules as catalog files
    // (for loaders that read companion files, such as an atlas's images). `forAddress` names
    // the asking address in messages.
    static std::optional<std::filesystem::path> ResolveFile(std::string_view file,
                                                            std::string_view forAddress);
    static std::optional<Bytes> ReadFile(std::string_view file, std::string_view forAddress);
    // At most its first `count` bytes (for a header that tells what a file holds).
    static std::optional<Bytes> ReadFileHead(std::string_view file, std::size_t count,
                                             std::string_view forAddress);

private:
    static void Enqueue(std::shared_ptr<detail::ContentRequest> request, std::string_view address);
    static void LoadNow(std::shared_ptr<detail::ContentRequest> request, std::string_view address);
    static void MakeAhead(std::shared_ptr<detail::ContentRequest> request, std::string_view address);

    friend void detail::ReleaseContentRequest(detail::ContentRequest& request);
    friend void detail::CompleteContentRequestNow(detail::ContentRequest& request);
};

} // namespace engine
