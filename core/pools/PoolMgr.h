#pragma once

#include "core/GameEnum.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "core/helpers/ToolsScene.h"
#include "core/injection/IInjectable.h"
#include "core/injection/Injector.h"
#include "core/pools/PoolInitParam.h"
#include "core/world/IDispose.h"
#include "core/world/IView.h"
#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{
class GameObject;
class SpawnPool;
class Sprite;
class TemplateAsset;
} // namespace engine

namespace Injection
{
class Context;
}

namespace LumoFrameWork
{

class AssetMgr;
class IResLoader;
class ViewBase;

// Hands out pooled views and takes them back. Pools are grouped by kind; inside a pool there is
// one sub-pool per view name, built from the view's template (the name is its address) the first
// time the name is asked for. Callers get the view component through a callback.
//
// A view handed out has one owner until it is given back. When a capped sub-pool has to take
// back the oldest instance in use for a new spawn, the old owner's use is ended first (the view
// is disposed and its owner told through ViewReclaimedNotify), so no two owners drive one view.
class PoolMgr : public IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;

    PoolMgr();
    ~PoolMgr() override;
    PoolMgr(const PoolMgr&) = delete;
    PoolMgr& operator=(const PoolMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // The pool of the kind; made (named after the kind, kept across scene loads, never
    // re-parenting itself) with the settings as the kind's defaults when there is none yet.
    // An existing pool is returned unchanged and the settings are ignored.
    engine::SpawnPool* CreatePool(GameEnum::PoolType poolType, const PoolInitParam& poolInitParam);
    engine::SpawnPool* GetPool(GameEnum::PoolType poolType) const;

    // Hands out one view of type T from the kind's sub-pool of viewName. A new name loads its
    // template first; spawns of that name meanwhile wait for the same load and are served in call
    // order, all with the first call's view type, parent, active and isPreload. A waiting spawn
    // that asked for another view type gets no view (logged).
    template <class T>
    void Spawn(GameEnum::PoolType poolType, const std::string& viewName, engine::Action<T*> callBack,
               engine::Transform* parent = nullptr, bool active = true,
               std::optional<PoolInitParam> poolInitParam = std::nullopt, bool isPreload = false)
    {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IView, T>,
                      "pooled views are components implementing IView");
        Request request{poolType,
                        viewName,
                        typeid(T),
                        &AttachView<T>,
                        engine::Handle<engine::Transform>(parent),
                        parent != nullptr,
                        active,
                        poolInitParam,
                        isPreload};
        Deliver deliver;
        if (callBack) deliver = [callBack](void* view) { callBack(static_cast<T*>(view)); };
        SpawnCore(request, std::move(deliver));
    }

    // Gives a handed-out view back: the view's Dispose runs, then its object goes idle in its pool
    // (under the pool's object with reParent, else where it is). Views the manager did not hand
    // out, or whose object is gone, are ignored.
    void DeSpawn(IView* view, bool reParent = false);
    // The same with reParent; the handler of EventManager::GlobalDeSpawnEvent.
    void DeSpawn(ViewBase* viewBase);
    // Every instance of the kind's pool goes idle; the view records are not touched.
    void DeSpawnAll(GameEnum::PoolType poolType);
    // Sets the sub-pool's cull threshold to the settings' CullAbove.
    void ChangePool(GameEnum::PoolType poolType, const std::string& viewName,
                    const PoolInitParam& poolInitParam);
    // Culls the sub-pool hard (threshold 5, every 3 s, idle instances destroyed now), culls the
    // whole pool, and forgets the sub-pool so the next spawn of the name builds it anew.
    void CullPool(GameEnum::PoolType poolType, const std::string& viewName);
    // Does nothing.
    void ClearPool(GameEnum::PoolType poolType, const std::string& viewName);
    // The sprite of that address: cached at once, else loaded, cached and then passed on.
    void GetSprite(const std::string& spriteName, engine::Action<std::shared_ptr<engine::Sprite>> cbk);

    // Gives every template back to the loader, empties and destroys every pool, forgets all.
    void Dispose() override;

    // Told when a capped sub-pool has taken back a view still in use for a new spawn; the view is
    // already disposed and no longer the old owner's.
    engine::Signal<PoolMgr, IView*> ViewReclaimedNotify;

    // Whether the view is handed out now.
    bool IsHandedOut(const IView* view) const;
    std::size_t HandedOutCount() const;
    // Whether the sub-pool of the name is built, and whether spawns wait for its template.
    bool HasTemplatePool(GameEnum::PoolType poolType, const std::string& viewName) const;
    bool IsLoading(GameEnum::PoolType poolType, const std::string& viewName) const;
    std::size_t WaitingCount(GameEnum::PoolType poolType, const std::string& viewName) const;

private:
    struct Attached
    {
        void* typed = nullptr;
        IView* view = nullptr;
        engine::Component* component = nullptr;
    };
    using Attach = Attached (*)(engine::GameObject*);
    using Deliver = std::function<void(void*)>;

    struct Request
    {
        GameEnum::PoolType poolType;
        std::string viewName;
        std::type_index viewType;
        Attach attach;
        engine::Handle<engine::Transform> parent;
        bool hasParent;
        bool active;
        std::optional<PoolInitParam> poolInitParam;
        bool isPreload;
    };
    struct Waiting
    {
        // The first call's request: all views made from this load follow it.
        Request first;
        std::vector<std::pair<std::type_index, Deliver>> callers;
    };
    struct Handed
    {
        engine::Handle<engine::Component> view;
        engine::Handle<engine::Transform> trans;
        GameEnum::PoolType kind;
    };
    struct Pool
    {
        engine::Handle<engine::SpawnPool> pool;
        PoolInitParam defaults;
        // Our registration in the pool's despawn notification.
        engine::Connection listener;
    };
    using SubPoolKey = std::pair<GameEnum::PoolType, std::string>;

    // The view component of type T on a spawned object, added when it has none.
    template <class T> static Attached AttachView(engine::GameObject* object)
    {
        T* view = Tools::GetComponent<T>(object);
        return Attached{view, view, view};
    }

    void SpawnCore(const Request& request, Deliver deliver);
    void OnTemplateLoaded(const SubPoolKey& key, const std::shared_ptr<engine::TemplateAsset>& asset);
    void OnTemplateFailed(const SubPoolKey& key);
    // Builds the sub-pool of the name from its template; false when the kind has no pool.
    bool BuildSubPool(const SubPoolKey& key, std::shared_ptr<const engine::TemplateAsset> asset,
                      const PoolInitParam& settings);
    // Spawns one instance and makes it the request's view; nullptr when there is none.
    Attached MakeView(const Request& request);
    // The engine pool took an instance back; one we still count as handed out was taken from
    // its owner (a spawn at the cap, or DespawnAll), whose use ends here.
    void OnInstanceDespawned(engine::GameObject* instance);
    void Record(const Attached& attached, GameEnum::PoolType kind);
    const Handed* FindHanded(const IView* view) const;
    // Drops the view's records; true when it was handed out and is still there.
    bool Forget(const IView* view);
    IResLoader* Loader();
    engine::SpawnPool* PoolOf(GameEnum::PoolType poolType) const;

    std::map<GameEnum::PoolType, Pool> poolMap;
    // view2TransMap and view2Pool in one record per view handed out, keyed by address; the view
    // handle tells a live key from a gone object whose address was reused.
    std::unordered_map<const IView*, Handed> m_Handed;
    // The view handed out on each spawned object.
    std::unordered_map<const engine::GameObject*, const IView*> m_ByObject;
    // templatePoolMap: the sub-pools built so far, per kind and view name.
    std::map<SubPoolKey, engine::Handle<engine::SpawnPool>> templatePoolMap;
    std::map<SubPoolKey, Waiting> waittingLoadMap;
    AssetMgr* assetMgr = nullptr;
    Injection::Context* context = nullptr;
    std::unique_ptr<Injection::Injector> injector;
    IResLoader* loader = nullptr;
    engine::Connection globalDeSpawnEvent;
    std::map<std::string, std::shared_ptr<engine::Sprite>, std::less<>> spritesDic;
    // Loader callbacks watch this, so a load that ends after Dispose does nothing.
    engine::LifetimeGuard m_Lifetime;
};

} // namespace LumoFrameWork
