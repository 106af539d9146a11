/*
 * Puts the loader interface on an uncounted AssetLoadTable: loading and unloading pass straight to
 * the table, which holds all the state.
 */
#include "core/assets/ResourcesLoader.h"

#include "engine/core/GameObject.h"

namespace LumoFrameWork
{

ResourcesLoader::ResourcesLoader() : m_Table("ResourcesLoader", false) {}

// The table releases what it still holds.
ResourcesLoader::~ResourcesLoader() = default;

void ResourcesLoader::Start()
{
    // Without this a scene change would destroy the object, and the table would release its
    // handles with it.
    engine::GameObject::DontDestroyOnLoad(GetGameObject());
}

void ResourcesLoader::UnLoadAsset(const std::string& address)
{
    m_Table.UnLoad(address);
}

std::string ResourcesLoader::GetName(std::string_view path)
{
    const std::size_t slash = path.rfind('/');
    // "ui/icons/star" gives "star", and a path ending in "/" gives an empty string.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<engine::Asset> ResourcesLoader::LoadAsset(std::string_view path, const AssetKind& kind)
{
    return m_Table.Load(path, kind);
}

void ResourcesLoader::LoadAssetAsync(std::string_view address, const AssetKind& kind,
                                     AnyCompletion onComplete, bool autoUnload, engine::Action<> onFailed)
{
    m_Table.LoadAsync(address, kind, std::move(onComplete), autoUnload, std::move(onFailed));
}

} // namespace LumoFrameWork
