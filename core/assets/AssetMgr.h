#pragma once

#include "core/world/IDispose.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

#include <map>

namespace LumoFrameWork
{

class IResLoader;

// Hands out the loader of a load type. The loaders are scene singletons on objects of their
// own; the manager registers one on the first request for its type and destroys them when the
// world ends.
class AssetMgr : public IDispose
{
public:
    static constexpr bool MarkedSingle = true;

    enum class LoadType
    {
        Resource = 0,
        AssetBundle = 1
    };

    AssetMgr() = default;
    ~AssetMgr() override = default;
    AssetMgr(const AssetMgr&) = delete;
    AssetMgr& operator=(const AssetMgr&) = delete;

    // AssetBundleLoader for AssetBundle, ResourcesLoader for any other value. A loader whose
    // object has been destroyed since (a runtime reset) is registered anew.
    IResLoader* GetLoader(LoadType type);
    // Registers the type's loader without looking first; false (logged) when the type already
    // has a live one.
    bool InitLoadType(LoadType type);
    // Destroys the object of every live loader and forgets them all.
    void Dispose() override;

    // The registered loaders; the handle tells whether a loader's object is still there.
    struct Registered
    {
        IResLoader* loader = nullptr;
        engine::Handle<engine::Component> component;
    };
    std::map<LoadType, Registered> InstanceMap;

private:
    static Registered MakeLoader(LoadType type);
};

} // namespace LumoFrameWork
