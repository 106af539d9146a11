#pragma once

#include "core/GameEnum.h"
#include "core/entities/EntityBase.h"
#include "core/entities/EntityRegistry.h"
#include "core/injection/IInjectable.h"
#include "core/injection/Injector.h"
#include "core/pools/PoolMgr.h"
#include "core/world/IDispose.h"
#include "core/world/IUpdate.h"
#include "engine/core/Action.h"
#include "engine/core/Connection.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine
{
class Component;
class Transform;
} // namespace engine

namespace LumoFrameWork
{

class IView;

// The registry of the battle's entities: makes each with its pooled view, keys it by guid,
// updates the live ones once per world frame and removes them with their views going back to the
// pools. Entities made or removed during a frame take effect at the next update. Guids are exact
// integers as keys; the float forms are the game's interface and are rounded to the nearest one.
class EntityMgr : public IUpdate, public IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;
    static constexpr bool MarkedUpdate = true;

    EntityMgr();
    ~EntityMgr() override;
    EntityMgr(const EntityMgr&) = delete;
    EntityMgr& operator=(const EntityMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    // Makes the entity injector and listens for delayed views going back.
    void Init();

    // Spawns a TView from the pool kind at resKey, then registers a new TEntity for it and calls
    // callBack with the entity once the view is bound.
    template <class TEntity, class TView>
    void CreateEntity(std::int32_t guid, GameEnum::PoolType poolType, const std::string& resKey,
                      engine::Action<TEntity*> callBack)
    {
        static_assert(std::is_base_of_v<EntityBase, TEntity>, "CreateEntity makes entity classes only");
        SpawnFor<TEntity, TView>(
            guid, poolType, resKey,
            [guid] { return std::shared_ptr<EntityBase>(EntityRegistry::Make<TEntity>(guid)); },
            std::move(callBack));
    }

    // The same with the class looked up by name in the EntityRegistry. An unknown name, or a
    // class that is not a TEntity, is logged and spawns nothing.
    template <class TEntity, class TView>
    void CreateEntity(const std::string& entityName, std::int32_t guid, GameEnum::PoolType poolType,
                      const std::string& resKey, engine::Action<TEntity*> callBack)
    {
        std::shared_ptr<EntityBase> probe = EntityRegistry::Create(entityName, guid);
        if (!probe || dynamic_cast<TEntity*>(probe.get()) == nullptr)
        {
            LogUnknownClass(entityName);
            return;
        }
        SpawnFor<TEntity, TView>(
            guid, poolType, resKey, [entityName, guid] { return EntityRegistry::Create(entityName, guid); },
            std::move(callBack));
    }

    // The entity of a view, or nullptr.
    EntityBase* GetEntity(const IView* view) const;
    // nullptr while the guid waits for deletion; else the live entity, else the one made since
    // the last update.
    EntityBase* GetEntity(std::int32_t guid) const;
    EntityBase* GetEntity(float guid) const { return GetEntity(KeyOf(guid)); }
    // A new list of the live entities (not those made since the last update).
    std::vector<EntityBase*> GetAllEntity() const;

    template <class T> bool HaveEntity() const
    {
        for (const Live& live : m_EntityMap)
            if (dynamic_cast<T*>(live.entity.get()) != nullptr) return true;
        return false;
    }

    // The live entities of type T in one list per type that every call refills: valid until the
    // next call for T, so callers must not keep it.
    template <class T> const std::vector<T*>& GetAllTypeEntity()
    {
        auto& holder = m_SpecialViewLists[typeid(T)];
        if (!holder) holder = std::make_unique<TypedList<T>>();
        std::vector<T*>& list = static_cast<TypedList<T>*>(holder.get())->items;
        list.clear();
        for (const Live& live : m_EntityMap)
            if (T* typed = dynamic_cast<T*>(live.entity.get())) list.push_back(typed);
        return list;
    }

    // Unregisters the entity, queues it for deletion and disposes it; its view goes back to its
    // pool now (atOnce) or, for an entity that delays its view, when DisposeDelayViewEvent names
    // the view. A guid without an entity, pending deletion or disposed does nothing.
    void RemoveEntity(std::int32_t guid, bool atOnce = true);
    void RemoveEntity(float guid, bool atOnce = true) { RemoveEntity(KeyOf(guid), atOnce); }

    template <class T> void RemoveAllEntities(bool atOnce = false)
    {
        std::vector<std::int32_t> guids;
        for (const auto& [key, entry] : m_View2EntityMap)
            if (entry.view.Get() != nullptr && dynamic_cast<T*>(entry.entity.get()) != nullptr)
                guids.push_back(entry.entity->Guid());
        // In guid order, so removals run in the same order on every run.
        std::sort(guids.begin(), guids.end());
        for (std::int32_t guid : guids)
            RemoveEntity(guid, atOnce);
    }

    // The view registered for a scene object, or nullptr.
    ViewBase* GetViewByTrans(const engine::Transform* trans) const;
    // Registers (or replaces) the view of a scene object.
    void RegisterTrans2View(const engine::Transform* trans, ViewBase* view);
    // Gives a view left by a delayed removal back to its pool.
    void OnDisposeDelayView(ViewBase* viewBase);
    // A capped pool took the view back for a new spawn: its entity is removed, since the view
    // now serves another owner.
    void OnViewReclaimed(IView* view);
    // The views waiting to go back to their pools.
    std::vector<ViewBase*> GetAllDelayDisposeView() const;

    // Moves the entities made since the last update in, drops the removed ones, then updates
    // every live entity in the order they went live.
    void Update() override;
    // Disposes every entity and gives every waiting view back.
    void Dispose() override;

    std::size_t LiveCount() const { return m_EntityMap.size(); }
    std::size_t PendingAddCount() const { return m_WillAddMap.size(); }

    static std::int32_t KeyOf(float guid);

private:
    struct Live
    {
        std::int32_t guid;
        std::shared_ptr<EntityBase> entity;
    };
    struct ViewEntry
    {
        engine::Handle<engine::Component> view;
        std::shared_ptr<EntityBase> entity;
    };
    struct TransEntry
    {
        engine::Handle<engine::Component> trans;
        engine::Handle<ViewBase> view;
    };
    struct ListBase
    {
        virtual ~ListBase() = default;
        virtual void Clear() = 0;
    };
    template <class T> struct TypedList final : ListBase
    {
        void Clear() override { items.clear(); }
        std::vector<T*> items;
    };

    template <class TEntity, class TView, class MakeEntity>
    void SpawnFor(std::int32_t guid, GameEnum::PoolType poolType, const std::string& resKey, MakeEntity make,
                  engine::Action<TEntity*> callBack)
    {
        if (poolMgr == nullptr)
        {
            LogNoPoolMgr(resKey);
            return;
        }
        const engine::Handle<EntityMgr> alive = m_Lifetime.Watch(this);
        poolMgr->Spawn<TView>(poolType, resKey,
                              engine::Action<TView*>(
                                  [alive, guid, make, callBack](TView* view)
                                  {
                                      EntityMgr* self = alive.Get();
                                      if (self == nullptr) return;
                                      std::shared_ptr<EntityBase> entity = make();
                                      auto* typed = dynamic_cast<TEntity*>(entity.get());
                                      if (typed == nullptr) return;
                                      self->RegisterEntity(guid, std::move(entity), view,
                                                           [callBack, typed] { callBack(typed); });
                                  }));
    }

    // The spawn callback of CreateEntity.
    void RegisterEntity(std::int32_t guid, std::shared_ptr<EntityBase> entity, IView* view,
                        const std::function<void()>& callBack);
    // Whether the guid is taken by an entity that is live, pending or waiting for deletion.
    bool GuidInUse(std::int32_t guid) const;
    const Live* FindLive(std::int32_t guid) const;
    const Live* FindWillAdd(std::int32_t guid) const;
    bool WillDelete(std::int32_t guid) const;
    void ForgetView(const ViewBase* view);
    void DeSpawnView(ViewBase* view);
    static void LogUnknownClass(const std::string& entityName);
    static void LogNoPoolMgr(const std::string& resKey);

    engine::Connection onDisposeDelayViewEvent;
    PoolMgr* poolMgr = nullptr;
    // Our registration in poolMgr->ViewReclaimedNotify.
    engine::Connection m_ReclaimListener;
    Injection::Context* context = nullptr;
    std::unique_ptr<Injection::Injector> injector;
    // entityMap, in the order entities went live, with an index by guid.
    std::vector<Live> m_EntityMap;
    std::unordered_map<std::int32_t, std::size_t> m_EntityIndex;
    // willAddMap, in creation order.
    std::vector<Live> m_WillAddMap;
    // The arrivals an update is moving in (kept for its capacity).
    std::vector<Live> m_Arrivals;
    std::vector<std::int32_t> willDeleteList;
    // view2EntityMap and tran2ViewBase, keyed by address; the handles tell a live key from a
    // gone object whose address was reused.
    std::unordered_map<const engine::Component*, ViewEntry> m_View2EntityMap;
    std::unordered_map<const engine::Component*, TransEntry> m_Tran2ViewBase;
    // specialViewList: one reused list per entity type asked for.
    std::unordered_map<std::type_index, std::unique_ptr<ListBase>> m_SpecialViewLists;
    std::vector<engine::Handle<ViewBase>> delayDisposeList;
    // Spawn callbacks still in flight watch this, so a late view finds the registry gone.
    engine::LifetimeGuard m_Lifetime;
};

} // namespace LumoFrameWork
