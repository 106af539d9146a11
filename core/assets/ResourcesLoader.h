#pragma once

#include "core/assets/AssetLoadTable.h"
#include "core/assets/IResLoader.h"
#include "core/injection/Singleton.h"

#include <string>
#include <string_view>

namespace LumoFrameWork
{

// The loader without use counts (over the same content system): requests share one handle per
// address and are called back like the bundle loader's, and one UnLoadAsset releases the
// address at once. Nothing in the game asks for it.
class ResourcesLoader : public Singleton<ResourcesLoader>, public IResLoader
{
public:
    ResourcesLoader();
    ~ResourcesLoader() override;

    // Keeps its object across scene loads.
    void Start() override;

    void UnLoadAsset(const std::string& address) override;

    // The last part of path after its last "/" (the whole path when it has none).
    static std::string GetName(std::string_view path);

    bool IsRecorded(std::string_view address) const { return m_Table.IsRecorded(address); }

protected:
    std::shared_ptr<engine::Asset> LoadAsset(std::string_view path, const AssetKind& kind) override;
    void LoadAssetAsync(std::string_view address, const AssetKind& kind, AnyCompletion onComplete,
                        bool autoUnload, engine::Action<> onFailed) override;

private:
    AssetLoadTable m_Table;
};

} // namespace LumoFrameWork
