/*
 * Maps each load type to one loader, made on demand. Every entry pairs the raw interface pointer
 * that callers use with a component handle that tells whether the loader's object still exists.
 * Dispose destroys those objects and empties the map.
 */
#include "core/assets/AssetMgr.h"

#include "core/assets/AssetBundleLoader.h"
#include "core/assets/ResourcesLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <string>

namespace LumoFrameWork
{

AssetMgr::Registered AssetMgr::MakeLoader(LoadType type)
{
    if (type == LoadType::AssetBundle)
    {
        AssetBundleLoader* loader = AssetBundleLoader::Instance();
        return Registered{loader, engine::Handle<engine::Component>(loader)};
    }
    ResourcesLoader* loader = ResourcesLoader::Instance();
    return Registered{loader, engine::Handle<engine::Component>(loader)};
}

IResLoader* AssetMgr::GetLoader(LoadType type)
{
    const auto it = InstanceMap.find(type);
    // The handle is tested before the pointer is given out, because the raw pointer cannot show
    // that its object was destroyed. A dead entry falls through and is overwritten.
    if (it != InstanceMap.end() && it->second.component) return it->second.loader;
    Registered made = MakeLoader(type);
    IResLoader* loader = made.loader;
    InstanceMap.insert_or_assign(type, std::move(made));
    return loader;
}

bool AssetMgr::InitLoadType(LoadType type)
{
    const auto it = InstanceMap.find(type);
    if (it != InstanceMap.end() && it->second.component)
    {
        engine::Log::Error("AssetMgr: load type " + std::to_string(static_cast<int>(type)) +
                           " already has its loader");
        return false;
    }
    InstanceMap.insert_or_assign(type, MakeLoader(type));
    return true;
}

void AssetMgr::Dispose()
{
    for (auto& [type, registered] : InstanceMap)
    {
        // Loaders already destroyed give null here and are skipped.
        if (engine::Component* component = registered.component.Get())
            engine::GameObject::Destroy(component->GetGameObject());
    }
    InstanceMap.clear();
}

} // namespace LumoFrameWork
