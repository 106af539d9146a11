#pragma once

#include "core/assets/AssetLoadTable.h"
#include "core/assets/IResLoader.h"
#include "core/injection/Singleton.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace LumoFrameWork
{

// The loader of the downloadable content: one handle and one use count per address. Every
// request that is served or queued counts one use, every UnLoadAsset gives one back, and the
// handle is released when the count reaches 0. Requests that arrive while an address loads are
// called back, in arrival order, right after the request that started it; a request that
// arrives after completion is called inside its own LoadAsync.
//
// A failed load is forgotten (the next request loads anew); every request of it that gave
// onFailed is told.
class AssetBundleLoader : public Singleton<AssetBundleLoader>, public IResLoader
{
public:
    AssetBundleLoader();
    ~AssetBundleLoader() override;

    // Keeps its object across scene loads.
    void Awake() override;
    // Releases every recorded handle.
    void OnDestroy() override;

    // An address that is not recorded is ignored.
    void UnLoadAsset(const std::string& address) override;

    bool IsRecorded(std::string_view address) const { return m_Table.IsRecorded(address); }
    bool IsLoading(std::string_view address) const { return m_Table.IsLoading(address); }
    std::int32_t RefCount(std::string_view address) const { return m_Table.RefCount(address); }
    std::size_t RecordedCount() const { return m_Table.RecordedCount(); }

protected:
    std::shared_ptr<engine::Asset> LoadAsset(std::string_view address, const AssetKind& kind) override;
    void LoadAssetAsync(std::string_view address, const AssetKind& kind, AnyCompletion onComplete,
                        bool autoUnload, engine::Action<> onFailed) override;

private:
    // m_LoadDic and resRefDic live in the table.
    AssetLoadTable m_Table;
};

} // namespace LumoFrameWork
