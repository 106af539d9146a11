#pragma once

#include "core/assets/IResLoader.h"

#include "engine/content/ContentHandle.h"
#include "engine/content/ContentSystem.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace LumoFrameWork
{

// The bookkeeping both loaders share: one content handle per address, the requests waiting for
// it, and (for the counted loader) one use per request. A second request never starts a
// second load.
//
// Every request of an address waits in one list, whatever class it asked for, and each is
// checked against its own class when the load ends; so a request for another class is told
// (with nullptr) rather than forgotten.
class AssetLoadTable
{
public:
    // `counted`: uses are counted and the handle released when they are all given back;
    // otherwise one UnLoad releases the address at once. `owner` names the loader in messages.
    AssetLoadTable(std::string owner, bool counted);
    ~AssetLoadTable();
    AssetLoadTable(const AssetLoadTable&) = delete;
    AssetLoadTable& operator=(const AssetLoadTable&) = delete;

    std::shared_ptr<engine::Asset> Load(std::string_view address, const AssetKind& kind);
    void LoadAsync(std::string_view address, const AssetKind& kind, IResLoader::AnyCompletion onComplete,
                   bool autoUnload, engine::Action<> onFailed);
    void UnLoad(const std::string& address);
    // Releases every handle and forgets everything; pending requests are not called back.
    void ReleaseAll();

    bool IsRecorded(std::string_view address) const { return m_LoadDic.find(address) != m_LoadDic.end(); }
    bool IsLoading(std::string_view address) const;
    // Uses counted on the address (0 when it is not recorded).
    std::int32_t RefCount(std::string_view address) const;
    std::size_t WaitingCount(std::string_view address) const;
    std::size_t RecordedCount() const { return m_LoadDic.size(); }

    // The handle of each recorded address.
    std::map<std::string, engine::ContentHandle<engine::Asset>, std::less<>> m_LoadDic;
    // The uses of each recorded address (the counted loader only).
    std::map<std::string, std::int32_t, std::less<>> resRefDic;

private:
    struct Request
    {
        AssetKind kind;
        IResLoader::AnyCompletion onComplete;
        engine::Action<> onFailed;
        bool autoUnload = false;
    };

    // Serves one request from a completed, successful handle: checks the class, calls back
    // (isolated), and gives the use back when the request asked for autoUnload or the class was
    // wrong. Returns whether a use is to be given back.
    bool Serve(const std::string& address, const Request& request,
               const std::shared_ptr<engine::Asset>& asset);
    void OnCompleted(const std::string& address, const engine::ContentHandle<engine::Asset>& handle);
    void Forget(const std::string& address);
    // Logs an asset of the wrong class, naming the loader and the address.
    void LogWrongType(std::string_view address, const AssetKind& asked, const engine::Asset& asset) const;
    void AddUse(const std::string& address);

    std::string m_Owner;
    bool m_Counted;
    // Wait2Completes: the requests of each loading address, the one that started the load first.
    std::map<std::string, std::vector<Request>, std::less<>> m_Wait2Completes;
};

} // namespace LumoFrameWork
