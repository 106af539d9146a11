/*
 * Turns a request for a view name into a pooled object with its view component, loading the
 * template when no sub-pool exists yet. Spawn enters SpawnCore, which calls MakeView at once,
 * joins a load under way, or starts one that ends in OnTemplateLoaded or OnTemplateFailed.
 * MakeView records the view by its address and by its object; DeSpawn and the pool's own
 * notification both consult these records, so a view is disposed once per hand-out. CreatePool
 * must come before spawns of its kind, and after Dispose pending loads deliver nothing.
 */
#include "core/pools/PoolMgr.h"

#include "core/ActionExtentions.h"
#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/entities/ViewBase.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsScene.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/pool/PrefabPool.h"
#include "engine/graphics/Sprite.h"
#include "engine/pool/SpawnPool.h"

#include <string>

namespace LumoFrameWork
{
namespace
{

std::string KindName(GameEnum::PoolType poolType)
{
    const std::string_view name = GameEnum::ToString(poolType);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(poolType)) : std::string(name);
}

// Culling is switched on whatever the param says. PoolInitParam(2, 5, true, 8, 3) gives 2
// preloaded instances, a cull threshold of 5, a cap of 8 and a delay of 3.0 seconds.
engine::PrefabPoolSettings ToSettings(const PoolInitParam& param)
{
    engine::PrefabPoolSettings settings;
    settings.preloadAmount = param.PreloadAmount;
    settings.cullDespawned = true;
    settings.cullAbove = param.CullAbove;
    settings.cullDelay = static_cast<float>(param.DelayTime);
    settings.limitInstances = param.LimitInstance;
    settings.limitAmount = param.LimitAmount;
    // At the cap the oldest instance in use is taken back; the pool tells us first, and its
    // owner's use is ended before the instance is handed on.
    settings.limitFIFO = true;
    return settings;
}

// Looks at the component and at its object, since either can be on its way out. Views are checked
// with this before delivery because MakeView activates and injects them first, which can run code
// that destroys them; an empty Attached fails here too.
bool IsAlive(const engine::Component* component)
{
    return component != nullptr && !component->IsDestroyed() && !component->IsDestroying() &&
           component->GetGameObject() != nullptr && !component->GetGameObject()->IsDestroying();
}

} // namespace

PoolMgr::PoolMgr()
{
    // The cast picks the one-argument ViewBase overload of DeSpawn. The subscription starts at
    // construction and Dispose ends it.
    globalDeSpawnEvent = EventManager::GlobalDeSpawnEvent.Connect(
        engine::Action<ViewBase*>(this, static_cast<void (PoolMgr::*)(ViewBase*)>(&PoolMgr::DeSpawn)));
}

PoolMgr::~PoolMgr() = default;

void PoolMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(assetMgr);
    injector.Member(context);
}

engine::SpawnPool* PoolMgr::PoolOf(GameEnum::PoolType poolType) const
{
    const auto it = poolMap.find(poolType);
    if (it == poolMap.end()) return nullptr;
    engine::SpawnPool* pool = it->second.pool.Get();
    return pool != nullptr && !pool->IsDestroying() ? pool : nullptr;
}

engine::SpawnPool* PoolMgr::CreatePool(GameEnum::PoolType poolType, const PoolInitParam& poolInitParam)
{
    if (engine::SpawnPool* existing = PoolOf(poolType)) return existing;
    engine::SpawnPool* pool = engine::SpawnPools::Create(KindName(poolType));
    pool->SetDontReparent(true);
    // A kind whose pool is gone keeps its map entry, which is refilled here with the new pool and
    // defaults. Sub-pools recorded for the old pool stop counting, as HasTemplatePool compares the
    // pools.
    Pool& entry = poolMap[poolType];
    entry.pool = engine::Handle<engine::SpawnPool>(pool);
    entry.defaults = poolInitParam;
    // Replacing the connection drops the registration with a gone pool.
    entry.listener = pool->Despawned().Connect(engine::Action<engine::GameObject*, engine::DespawnReason>(
        [this](engine::GameObject* instance, engine::DespawnReason) { OnInstanceDespawned(instance); }));
    return pool;
}

engine::SpawnPool* PoolMgr::GetPool(GameEnum::PoolType poolType) const
{
    return PoolOf(poolType);
}

IResLoader* PoolMgr::Loader()
{
    if (loader == nullptr && assetMgr != nullptr)
        loader = assetMgr->GetLoader(AssetMgr::LoadType::AssetBundle);
    return loader;
}

void PoolMgr::SpawnCore(const Request& request, Deliver deliver)
{
    IResLoader* assets = Loader();
    if (PoolOf(request.poolType) == nullptr)
    {
        engine::Log::Error("没有对象池：" + KindName(request.poolType));
        return;
    }
    const SubPoolKey key{request.poolType, request.viewName};
    // A built sub-pool is served before Spawn returns, so the callback runs inside the caller's
    // own call.
    if (HasTemplatePool(request.poolType, request.viewName))
    {
        const Attached attached = MakeView(request);
        if (deliver && IsAlive(attached.component)) deliver(attached.typed);
        return;
    }
    if (const auto waiting = waittingLoadMap.find(key); waiting != waittingLoadMap.end())
    {
        waiting->second.callers.emplace_back(request.viewType, std::move(deliver));
        return;
    }
    if (assets == nullptr)
    {
        engine::Log::Error("PoolMgr.Spawn: no asset loader; \"" + request.viewName + "\" is not spawned");
        return;
    }
    // Stored before the load starts, so a loader that answers at once still finds the entry. Three
    // spawns of one name during the load give one LoadAsync call and three entries in callers.
    Waiting& waiting = waittingLoadMap.emplace(key, Waiting{request, {}}).first->second;
    waiting.callers.emplace_back(request.viewType, std::move(deliver));
    // The callbacks hold a watched handle instead of this, and the key by value, because they may
    // run after both the manager and the request are gone.
    const engine::Handle<PoolMgr> alive = m_Lifetime.Watch(this);
    assets->LoadAsync<engine::TemplateAsset>(
        request.viewName,
        [alive, key](std::shared_ptr<engine::TemplateAsset> asset)
        {
            if (PoolMgr* self = alive.Get()) self->OnTemplateLoaded(key, asset);
        },
        false,
        [alive, key]
        {
            if (PoolMgr* self = alive.Get()) self->OnTemplateFailed(key);
        });
}

void PoolMgr::OnTemplateLoaded(const SubPoolKey& key, const std::shared_ptr<engine::TemplateAsset>& asset)
{
    const auto found = waittingLoadMap.find(key);
    if (found == waittingLoadMap.end()) return;
    if (!asset)
    {
        OnTemplateFailed(key);
        return;
    }
    // Taken out of the map before a callback runs, so one that spawns the same name again meets
    // the built sub-pool and cannot change the list being walked.
    Waiting waiting = std::move(found->second);
    waittingLoadMap.erase(found);
    const auto pool = poolMap.find(key.first);
    // The first call's own settings win over the kind's defaults. With a default CullAbove of 10
    // and a first call passing 3, the sub-pool gets 3, even if a later waiting spawn passed 7.
    const PoolInitParam settings = waiting.first.poolInitParam
                                       ? *waiting.first.poolInitParam
                                       : (pool != poolMap.end() ? pool->second.defaults : PoolInitParam{});
    if (!BuildSubPool(key, asset, settings))
    {
        engine::Log::Error("没有对象池：" + KindName(key.first));
        return;
    }
    for (auto& [type, deliver] : waiting.callers)
    {
        if (!deliver) continue;
        // The attach function makes the first call's type, while each Deliver casts the untyped
        // pointer to its own T; on a mismatch that cast would be invalid.
        if (type != waiting.first.viewType)
        {
            engine::Log::Error("PoolMgr.Spawn: \"" + key.second + "\" was asked for as " +
                               Injection::TypeName(type) + " while its template loaded for " +
                               Injection::TypeName(waiting.first.viewType) + "; that spawn gets no view");
            continue;
        }
        // Each caller gets an instance of its own, made just before its callback. With a cap of 1
        // and two callers, the second MakeView takes back the view the first has just received.
        const Attached attached = MakeView(waiting.first);
        if (IsAlive(attached.component)) deliver(attached.typed);
    }
}

// Also reached when a load ends without an asset. The waiting callbacks are destroyed uncalled, so
// the log is the only sign of the failure.
void PoolMgr::OnTemplateFailed(const SubPoolKey& key)
{
    const auto found = waittingLoadMap.find(key);
    if (found == waittingLoadMap.end()) return;
    const std::size_t callers = found->second.callers.size();
    waittingLoadMap.erase(found);
    // The waiting spawns are dropped rather than kept forever; the next spawn of the name tries
    // the load again.
    engine::Log::Error("PoolMgr.Spawn: the template \"" + key.second + "\" of pool " + KindName(key.first) +
                       " could not be loaded; " + std::to_string(callers) + " waiting spawn(s) get no view");
}

// When the engine pool still has a sub-pool of this name, the new asset and settings go unused and
// only the record in templatePoolMap is renewed.
bool PoolMgr::BuildSubPool(const SubPoolKey& key, std::shared_ptr<const engine::TemplateAsset> asset,
                           const PoolInitParam& settings)
{
    engine::SpawnPool* pool = PoolOf(key.first);
    if (pool == nullptr) return false;
    // A sub-pool kept from before a CullPool is used again as it is.
    if (!pool->HasPrefabPool(key.second) &&
        pool->CreatePrefabPool(key.second, std::move(asset), ToSettings(settings)) == nullptr)
        return false;
    templatePoolMap[key] = engine::Handle<engine::SpawnPool>(pool);
    return true;
}

PoolMgr::Attached PoolMgr::MakeView(const Request& request)
{
    engine::SpawnPool* pool = PoolOf(request.poolType);
    if (pool == nullptr) return {};
    // At the cap this call can run OnInstanceDespawned before it returns. With a cap of 2 and
    // views A and B out, a third spawn first ends A's use; Record then enters the same object for
    // its new owner.
    engine::GameObject* instance = pool->Spawn(request.viewName);
    if (instance == nullptr) return {};
    const Attached attached = request.attach(instance);
    Record(attached, request.poolType);
    if (!request.isPreload) instance->SetActive(request.active);
    // hasParent was fixed when Spawn was called, so a parent destroyed during the load can be told
    // from no parent asked for; the handle alone would be null in both cases.
    if (request.hasParent)
    {
        if (engine::Transform* parent = request.parent.Get())
            Tools::SetParent(instance->GetTransform(), parent);
        else
            engine::Log::Error("PoolMgr.Spawn: the parent asked for \"" + request.viewName +
                               "\" is gone; the view stays in its pool's object");
    }
    // Made on first need, as the context arrives by injection after construction. A reused
    // instance is injected again on each spawn.
    if (!injector && context != nullptr) injector = std::make_unique<Injection::Injector>(*context);
    if (injector) injector->Inject(Injection::ObjectRef(attached.view));
    return attached;
}

void PoolMgr::Record(const Attached& attached, GameEnum::PoolType kind)
{
    engine::GameObject* object = attached.component->GetGameObject();
    // One view per spawned object: an earlier view of another type on it is no longer out.
    if (const auto previous = m_ByObject.find(object);
        previous != m_ByObject.end() && previous->second != attached.view)
        m_Handed.erase(previous->second);
    m_ByObject[object] = attached.view;
    m_Handed[attached.view] = Handed{engine::Handle<engine::Component>(attached.component),
                                     engine::Handle<engine::Transform>(object->GetTransform()), kind};
}

const PoolMgr::Handed* PoolMgr::FindHanded(const IView* view) const
{
    if (view == nullptr) return nullptr;
    const auto it = m_Handed.find(view);
    if (it == m_Handed.end()) return nullptr;
    // A gone view whose address came back for another object is not ours.
    const engine::Component* component = it->second.view.Get();
    if (component == nullptr || dynamic_cast<const IView*>(component) != view) return nullptr;
    return &it->second;
}

bool PoolMgr::Forget(const IView* view)
{
    const auto it = m_Handed.find(view);
    if (it == m_Handed.end()) return false;
    // Asked before the erase, because FindHanded reads the same record.
    const bool live = FindHanded(view) != nullptr;
    if (engine::Transform* trans = it->second.trans.Get())
    {
        const auto byObject = m_ByObject.find(trans->GetGameObject());
        if (byObject != m_ByObject.end() && byObject->second == view) m_ByObject.erase(byObject);
    }
    m_Handed.erase(it);
    return live;
}

void PoolMgr::DeSpawn(IView* view, bool reParent)
{
    const Handed* handed = FindHanded(view);
    if (handed == nullptr)
    {
        // Nothing of ours; a stale record of a gone object is dropped.
        if (view != nullptr) Forget(view);
        return;
    }
    // Copied because handed points into m_Handed, and Forget erases that entry.
    const Handed record = *handed;
    // Forgotten before the view's own clean-up, so a Dispose that gives the view back again
    // finds nothing to do.
    Forget(view);
    view->Dispose();
    engine::Transform* trans = record.trans.Get();
    engine::SpawnPool* pool = PoolOf(record.kind);
    // The view's Dispose may have destroyed the object or the pool, so both are fetched through
    // their handles after it and checked again.
    if (trans == nullptr || pool == nullptr) return;
    engine::GameObject* instance = trans->GetGameObject();
    if (instance == nullptr || instance->IsDestroying()) return;
    if (reParent)
        pool->Despawn(instance, pool->GetGameObject());
    else
        pool->Despawn(instance, nullptr);
}

void PoolMgr::DeSpawn(ViewBase* viewBase)
{
    DeSpawn(static_cast<IView*>(viewBase), true);
}

void PoolMgr::OnInstanceDespawned(engine::GameObject* instance)
{
    const auto it = m_ByObject.find(instance);
    // An ordinary DeSpawn has already removed its records, so its notification stops here, with no
    // second Dispose and no ViewReclaimedNotify. An entry still present means the pool took the
    // instance by itself.
    if (it == m_ByObject.end()) return;
    IView* view = const_cast<IView*>(it->second);
    // The view no longer exists, so its stored address must not be followed; just the records go.
    if (FindHanded(view) == nullptr)
    {
        Forget(view);
        return;
    }
    // Taken from its owner without the owner asking: the owner's use ends now, before the
    // instance can serve anyone else.
    Forget(view);
    view->Dispose();
    ViewReclaimedNotify.Invoke(view);
}

void PoolMgr::DeSpawnAll(GameEnum::PoolType poolType)
{
    // Each handed-out view's owner is told through ViewReclaimedNotify as its instance goes.
    if (engine::SpawnPool* pool = PoolOf(poolType)) pool->DespawnAll();
}

void PoolMgr::ChangePool(GameEnum::PoolType poolType, const std::string& viewName,
                         const PoolInitParam& poolInitParam)
{
    engine::SpawnPool* pool = PoolOf(poolType);
    // A name still loading has no sub-pool yet, so the call changes nothing and the load goes on
    // with the settings it was requested with.
    if (pool == nullptr || !HasTemplatePool(poolType, viewName)) return;
    if (engine::PrefabPool* prefabPool = pool->GetPrefabPool(viewName))
        prefabPool->SetCullAbove(poolInitParam.CullAbove);
}

void PoolMgr::CullPool(GameEnum::PoolType poolType, const std::string& viewName)
{
    engine::SpawnPool* pool = PoolOf(poolType);
    if (pool == nullptr || !HasTemplatePool(poolType, viewName)) return;
    if (engine::PrefabPool* prefabPool = pool->GetPrefabPool(viewName))
    {
        prefabPool->SetCullAbove(5);
        prefabPool->SetCullDelay(3.0f);
    }
    pool->DestroyIdle(viewName);
    pool->CullNow();
    // From here HasTemplatePool is false, so the next spawn loads the template again, and
    // BuildSubPool then picks up the kept sub-pool with its threshold of 5 and delay of 3 seconds.
    // Erasing the key also keeps Dispose from giving this template back a second time. Views still
    // out are unaffected, as DeSpawn does not consult this map.
    templatePoolMap.erase(SubPoolKey{poolType, viewName});
    // The sub-pool keeps the template it was built from; the next spawn of the name counts a
    // new use, so this one is given back.
    if (IResLoader* assets = Loader()) assets->UnLoadAsset(viewName);
}

void PoolMgr::ClearPool(GameEnum::PoolType, const std::string&) {}

// Unlike Spawn, requests for one name do not share a load: two calls before the first ends start
// two loads, and emplace keeps the sprite that arrives first in the cache. A failed load calls
// back with an empty pointer; after Dispose the callback does not run at all.
void PoolMgr::GetSprite(const std::string& spriteName, engine::Action<std::shared_ptr<engine::Sprite>> cbk)
{
    if (const auto cached = spritesDic.find(spriteName); cached != spritesDic.end())
    {
        ActionExtentions::SafeInvoke(cbk, cached->second);
        return;
    }
    IResLoader* assets = Loader();
    if (assets == nullptr)
    {
        engine::Log::Error("PoolMgr.GetSprite: no asset loader; \"" + spriteName + "\" is not loaded");
        ActionExtentions::SafeInvoke(cbk, std::shared_ptr<engine::Sprite>());
        return;
    }
    const engine::Handle<PoolMgr> alive = m_Lifetime.Watch(this);
    assets->LoadAsync<engine::Sprite>(
        spriteName,
        [alive, spriteName, cbk](std::shared_ptr<engine::Sprite> sprite)
        {
            PoolMgr* self = alive.Get();
            if (self == nullptr) return;
            if (sprite)
                self->spritesDic.emplace(spriteName, sprite);
            else
                engine::Log::Error("PoolMgr.GetSprite: \"" + spriteName + "\" is not a sprite");
            ActionExtentions::SafeInvoke(cbk, sprite);
        },
        false,
        [alive, spriteName, cbk]
        {
            if (!alive) return;
            engine::Log::Error("PoolMgr.GetSprite: \"" + spriteName + "\" could not be loaded");
            ActionExtentions::SafeInvoke(cbk, std::shared_ptr<engine::Sprite>());
        });
}

bool PoolMgr::IsHandedOut(const IView* view) const
{
    return FindHanded(view) != nullptr;
}

std::size_t PoolMgr::HandedOutCount() const
{
    // Counted one by one because m_Handed can hold records of destroyed views until something
    // forgets them, so its size may be too high.
    std::size_t count = 0;
    for (const auto& [view, record] : m_Handed)
        if (FindHanded(view) != nullptr) ++count;
    return count;
}

bool PoolMgr::HasTemplatePool(GameEnum::PoolType poolType, const std::string& viewName) const
{
    const auto it = templatePoolMap.find(SubPoolKey{poolType, viewName});
    if (it == templatePoolMap.end()) return false;
    engine::SpawnPool* pool = it->second.Get();
    // The recorded pool must also be the kind's current one: after a pool is destroyed and made
    // anew, old records give false and the name loads again.
    return pool != nullptr && pool == PoolOf(poolType) && pool->HasPrefabPool(viewName);
}

bool PoolMgr::IsLoading(GameEnum::PoolType poolType, const std::string& viewName) const
{
    return waittingLoadMap.count(SubPoolKey{poolType, viewName}) != 0;
}

std::size_t PoolMgr::WaitingCount(GameEnum::PoolType poolType, const std::string& viewName) const
{
    const auto it = waittingLoadMap.find(SubPoolKey{poolType, viewName});
    // The call that started the load is counted too, so one spawn still waiting gives 1.
    return it == waittingLoadMap.end() ? 0 : it->second.callers.size();
}

void PoolMgr::Dispose()
{
    // Loads still on their way find the manager gone.
    m_Lifetime.Expire();
    // One unload per kind and name, matching the loads: a name built under two kinds was loaded
    // twice and is given back twice. The cached loader is enough, since no template is built
    // without it.
    if (IResLoader* assets = loader)
        for (const auto& [key, pool] : templatePoolMap)
            assets->UnLoadAsset(key.second);
    loader = nullptr;
    // Forgotten first, so emptying the pools tells no owner of anything.
    m_Handed.clear();
    m_ByObject.clear();
    for (auto& [kind, entry] : poolMap)
    {
        engine::SpawnPool* pool = entry.pool.Get();
        if (pool == nullptr) continue;
        // Disconnected before DespawnAll, so the pool's notifications no longer reach this manager
        // while it empties.
        entry.listener.Disconnect();
        pool->DespawnAll();
        engine::SpawnPools::Destroy(pool->PoolName());
    }
    poolMap.clear();
    templatePoolMap.clear();
    waittingLoadMap.clear();
    spritesDic.clear();
    // With these cleared, a later Spawn stops at the missing pool, and a later GetSprite finds no
    // loader and calls back with an empty pointer.
    assetMgr = nullptr;
    context = nullptr;
    injector.reset();
    globalDeSpawnEvent.Disconnect();
}

} // namespace LumoFrameWork
