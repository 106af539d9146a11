/*
 * Passes loads and unloads to one table owned by the component, which keeps the handles and use
 * counts. The object outlives scene changes, so loaded content does too, until it is unloaded or
 * OnDestroy releases the rest.
 */
#include "core/assets/AssetBundleLoader.h"

#include "engine/core/GameObject.h"

namespace LumoFrameWork
{

AssetBundleLoader::AssetBundleLoader() : m_Table("AssetBundleLoader", true) {}

AssetBundleLoader::~AssetBundleLoader() = default;

void AssetBundleLoader::Awake()
{
    // Without this a scene change would destroy the object and release every handle.
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void AssetBundleLoader::OnDestroy()
{
    m_Table.ReleaseAll();
}

void AssetBundleLoader::UnLoadAsset(const std::string& address)
{
    m_Table.UnLoad(address);
}

std::shared_ptr<engine::Asset> AssetBundleLoader::LoadAsset(std::string_view address, const AssetKind& kind)
{
    return m_Table.Load(address, kind);
}

void AssetBundleLoader::LoadAssetAsync(std::string_view address, const AssetKind& kind,
                                       AnyCompletion onComplete, bool autoUnload, engine::Action<> onFailed)
{
    m_Table.LoadAsync(address, kind, std::move(onComplete), autoUnload, std::move(onFailed));
}

} // namespace LumoFrameWork
