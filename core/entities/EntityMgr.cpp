#include "core/entities/EntityMgr.h"

#include "core/events/EventManager.h"
#include "core/models/ModelMgr.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

namespace LumoFrameWork
{
namespace
{

const engine::Component* AsComponent(const IView* view)
{
    return dynamic_cast<const engine::Component*>(view);
}

} // namespace

EntityMgr::EntityMgr() = default;

EntityMgr::~EntityMgr() = default;

void EntityMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(poolMgr);
    injector.Member(context);
}

void EntityMgr::Init()
{
    if (context == nullptr)
        engine::Log::Error("EntityMgr.Init: no injection context; entities will not be injected");
    else
        injector = std::make_unique<Injection::Injector>(*context);
    onDisposeDelayViewEvent = EventManager::DisposeDelayViewEvent.Connect(
        engine::Action<ViewBase*>(this, &EntityMgr::OnDisposeDelayView));
    if (poolMgr != nullptr && !m_ReclaimListener.Connected())
        m_ReclaimListener =
            poolMgr->ViewReclaimedNotify.Connect(engine::Action<IView*>(this, &EntityMgr::OnViewReclaimed));
}

void EntityMgr::OnViewReclaimed(IView* view)
{
    const engine::Component* component = AsComponent(view);
    if (component == nullptr) return;
    // A view waiting for its delayed return is no longer ours to give back.
    if (const auto* viewBase = dynamic_cast<const ViewBase*>(view))
        std::erase(delayDisposeList, engine::Handle<ViewBase>(const_cast<ViewBase*>(viewBase)));
    const auto it = m_View2EntityMap.find(component);
    if (it == m_View2EntityMap.end() || it->second.view.Get() != component) return;
    const std::shared_ptr<EntityBase> entity = it->second.entity;
    if (GetEntity(entity->Guid()) == entity.get())
    {
        RemoveEntity(entity->Guid(), true);
        return;
    }
    // An entity the registry does not update (its view is no battle view) just lets go.
    m_View2EntityMap.erase(it);
    if (!entity->Disposed()) entity->Dispose();
}

std::int32_t EntityMgr::KeyOf(float guid)
{
    return ModelMgr::KeyOf(guid);
}

void EntityMgr::RegisterEntity(std::int32_t guid, std::shared_ptr<EntityBase> entity, IView* view,
                               const std::function<void()>& callBack)
{
    const engine::Component* component = AsComponent(view);
    if (entity == nullptr || component == nullptr) return;
    auto* viewBase = dynamic_cast<ViewBase*>(view);
    if (viewBase != nullptr && GuidInUse(guid))
    {
        // Two live entities under one guid would drive each other's views; the newcomer is refused.
        engine::Log::Error("EntityMgr.CreateEntity: guid " + std::to_string(guid) +
                           " is already taken; the view goes back to its pool");
        DeSpawnView(viewBase);
        return;
    }
    if (injector) injector->Inject(Injection::ObjectRef(entity.get()));
    // Recorded before the caller hears of it: a caller that removes the entity at once finds
    // every record to take back, and none comes back after it.
    m_View2EntityMap[component] =
        ViewEntry{engine::Handle<engine::Component>(const_cast<engine::Component*>(component)), entity};
    if (viewBase == nullptr) return;
    m_WillAddMap.push_back({guid, entity});
    RegisterTrans2View(viewBase->GetTransform(), viewBase);
    if (injector) injector->Inject(Injection::ObjectRef(viewBase));
    entity->Mediate(viewBase);
    viewBase->Name = std::to_string(guid);
    if (callBack) callBack();
}

bool EntityMgr::GuidInUse(std::int32_t guid) const
{
    return FindLive(guid) != nullptr || FindWillAdd(guid) != nullptr || WillDelete(guid);
}

const EntityMgr::Live* EntityMgr::FindLive(std::int32_t guid) const
{
    const auto it = m_EntityIndex.find(guid);
    return it == m_EntityIndex.end() ? nullptr : &m_EntityMap[it->second];
}

const EntityMgr::Live* EntityMgr::FindWillAdd(std::int32_t guid) const
{
    for (const Live& pending : m_WillAddMap)
        if (pending.guid == guid) return &pending;
    return nullptr;
}

bool EntityMgr::WillDelete(std::int32_t guid) const
{
    return std::find(willDeleteList.begin(), willDeleteList.end(), guid) != willDeleteList.end();
}

EntityBase* EntityMgr::GetEntity(const IView* view) const
{
    const engine::Component* component = AsComponent(view);
    if (component == nullptr) return nullptr;
    const auto it = m_View2EntityMap.find(component);
    if (it == m_View2EntityMap.end() || it->second.view.Get() != component) return nullptr;
    return it->second.entity.get();
}

EntityBase* EntityMgr::GetEntity(std::int32_t guid) const
{
    if (WillDelete(guid)) return nullptr;
    if (const Live* live = FindLive(guid)) return live->entity.get();
    if (const Live* pending = FindWillAdd(guid)) return pending->entity.get();
    return nullptr;
}

std::vector<EntityBase*> EntityMgr::GetAllEntity() const
{
    std::vector<EntityBase*> all;
    all.reserve(m_EntityMap.size());
    for (const Live& live : m_EntityMap)
        all.push_back(live.entity.get());
    return all;
}

void EntityMgr::RemoveEntity(std::int32_t guid, bool atOnce)
{
    EntityBase* entity = GetEntity(guid);
    if (entity == nullptr || entity->Disposed()) return;
    // Held until the end: disposing may drop the registry's last reference.
    const std::shared_ptr<EntityBase> keep =
        FindLive(guid) != nullptr ? FindLive(guid)->entity : FindWillAdd(guid)->entity;
    ViewBase* view = entity->View();
    if (view != nullptr) ForgetView(view);
    if (!WillDelete(guid)) willDeleteList.push_back(guid);
    if (view == nullptr)
    {
        // Its object is gone (a scene load); it still lets go of its subscriptions.
        entity->Dispose();
        return;
    }
    if (!atOnce && entity->DelayDisposeView())
    {
        const engine::Handle<ViewBase> handle(view);
        if (std::find(delayDisposeList.begin(), delayDisposeList.end(), handle) == delayDisposeList.end())
            delayDisposeList.push_back(handle);
        entity->Dispose();
        return;
    }
    // Without a delay the entity's own Dispose gives the view back, so it is never listed as
    // waiting while it already serves another owner.
    DeSpawnView(view);
    entity->Dispose();
}

void EntityMgr::ForgetView(const ViewBase* view)
{
    if (const engine::Transform* trans = view->GetTransform()) m_Tran2ViewBase.erase(trans);
    m_View2EntityMap.erase(view);
}

void EntityMgr::DeSpawnView(ViewBase* view)
{
    if (poolMgr != nullptr && view != nullptr) poolMgr->DeSpawn(static_cast<IView*>(view), false);
}

ViewBase* EntityMgr::GetViewByTrans(const engine::Transform* trans) const
{
    if (trans == nullptr) return nullptr;
    const auto it = m_Tran2ViewBase.find(trans);
    if (it == m_Tran2ViewBase.end() || it->second.trans.Get() != trans) return nullptr;
    return it->second.view.Get();
}

void EntityMgr::RegisterTrans2View(const engine::Transform* trans, ViewBase* view)
{
    if (trans == nullptr) return;
    auto* mutableTrans = const_cast<engine::Transform*>(trans);
    m_Tran2ViewBase[trans] =
        TransEntry{engine::Handle<engine::Component>(mutableTrans), engine::Handle<ViewBase>(view)};
}

void EntityMgr::OnDisposeDelayView(ViewBase* viewBase)
{
    if (viewBase == nullptr) return;
    const engine::Handle<ViewBase> handle(viewBase);
    const auto it = std::find(delayDisposeList.begin(), delayDisposeList.end(), handle);
    if (it == delayDisposeList.end()) return;
    delayDisposeList.erase(it);
    DeSpawnView(viewBase);
}

std::vector<ViewBase*> EntityMgr::GetAllDelayDisposeView() const
{
    std::vector<ViewBase*> views;
    for (const auto& handle : delayDisposeList)
        if (ViewBase* view = handle.Get()) views.push_back(view);
    return views;
}

void EntityMgr::Update()
{
    // Taken out first: a dropped newcomer's Dispose may make entities, which wait for the next update.
    m_Arrivals.swap(m_WillAddMap);
    for (Live& pending : m_Arrivals)
    {
        if (m_EntityIndex.count(pending.guid) != 0)
        {
            engine::Log::Error("EntityMgr.Update: guid " + std::to_string(pending.guid) +
                               " is live already; the newcomer is dropped");
            if (!pending.entity->Disposed()) pending.entity->Dispose();
            continue;
        }
        m_EntityIndex.emplace(pending.guid, m_EntityMap.size());
        m_EntityMap.push_back(std::move(pending));
    }
    m_Arrivals.clear();

    if (!willDeleteList.empty())
    {
        for (std::int32_t guid : willDeleteList)
        {
            const auto it = m_EntityIndex.find(guid);
            if (it != m_EntityIndex.end()) m_EntityMap[it->second].entity.reset();
        }
        willDeleteList.clear();
        m_EntityMap.erase(std::remove_if(m_EntityMap.begin(), m_EntityMap.end(),
                                         [](const Live& live) { return live.entity == nullptr; }),
                          m_EntityMap.end());
        m_EntityIndex.clear();
        for (std::size_t i = 0; i < m_EntityMap.size(); ++i)
            m_EntityIndex.emplace(m_EntityMap[i].guid, i);
    }

    // Additions and removals made by the entities wait for the next update, so the list does not
    // change under the walk (unless the registry itself is disposed, which empties it).
    for (std::size_t i = 0; i < m_EntityMap.size(); ++i)
    {
        const std::shared_ptr<EntityBase> entity = m_EntityMap[i].entity;
        // One removed earlier in this walk has let go of its view and managers.
        if (!entity->Disposed()) entity->Update();
    }
}

void EntityMgr::Dispose()
{
    // Taken out first: a disposing entity may call back into the registry.
    std::vector<Live> live = std::move(m_EntityMap);
    std::vector<Live> pending = std::move(m_WillAddMap);
    m_EntityMap.clear();
    m_EntityIndex.clear();
    m_WillAddMap.clear();
    willDeleteList.clear();
    for (Live& entry : live)
        if (!entry.entity->Disposed()) entry.entity->Dispose();
    for (Live& entry : pending)
        if (!entry.entity->Disposed()) entry.entity->Dispose();
    std::vector<engine::Handle<ViewBase>> delayed = std::move(delayDisposeList);
    delayDisposeList.clear();
    for (const auto& handle : delayed)
        DeSpawnView(handle.Get());
    m_View2EntityMap.clear();
    m_Tran2ViewBase.clear();
    // Emptied, not freed: a caller may be walking one of them.
    for (auto& [type, list] : m_SpecialViewLists)
        list->Clear();
    onDisposeDelayViewEvent.Disconnect();
    m_ReclaimListener.Disconnect();
    poolMgr = nullptr;
}

void EntityMgr::LogUnknownClass(const std::string& entityName)
{
    engine::Log::Error("EntityMgr.CreateEntity: no entity class named \"" + entityName +
                       "\"; nothing is made");
}

void EntityMgr::LogNoPoolMgr(const std::string& resKey)
{
    engine::Log::Error("EntityMgr.CreateEntity: no pool manager; \"" + resKey + "\" is not spawned");
}

} // namespace LumoFrameWork
