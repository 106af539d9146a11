/*
 * Holds the root objects and decides when components are started, ticked and destroyed. Register
 * puts a component into the tick lists its flags ask for, and the component remembers its slot in
 * each; removal leaves a null hole, so a pass in progress keeps its indices until CompactLists
 * closes the gaps between passes. RequestDestroy merely queues a handle, and ProcessDestroys later
 * hands what is still alive to DestroyNow, which delivers OnDisable, stops routines, delivers
 * OnDestroy, unregisters and then frees. Callbacks may change these lists while they are being
 * worked on, which is why the code swaps queues out, loops by index and looks things up again.
 */
#include "engine/core/RuntimeLists.h"

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine
{
namespace
{

// The largest size_t, which marks a component as not being in the list concerned.
constexpr std::size_t NoSlot = static_cast<std::size_t>(-1);
// Destruction that asks for more destruction settles within this many rounds.
constexpr int MaxDestroyRounds = 64;

} // namespace

RuntimeLists& RuntimeLists::Get()
{
    static RuntimeLists lists;
    return lists;
}

void RuntimeLists::Call(Component& component, const char* phase, void (Component::*member)())
{
    Exceptions::RunLogged([&] { (component.*member)(); },
                          [&] { return std::string(phase) + " threw on " + component.DebugName(); });
}

// The slot passed in is the component's own field for this list, so adding it a second time is
// noticed and ignored.
void RuntimeLists::Add(TickList& list, Component& component, std::size_t& slot)
{
    if (slot != NoSlot) return;
    slot = list.items.size();
    list.items.push_back(&component);
}

void RuntimeLists::Remove(TickList& list, std::size_t& slot)
{
    if (slot == NoSlot) return;
    // Erasing here would shift later entries, making a running pass skip one and leaving the other
    // components with wrong slots.
    list.items[slot] = nullptr;
    ++list.holes;
    slot = NoSlot;
}

// Closes the gaps in place and keeps the order. From [A, null, B], A keeps slot 0, B moves from 2
// to 1 and the size becomes 2. Writing never overtakes reading, so no entry is overwritten before
// it has been moved.
void RuntimeLists::Compact(TickList& list, std::size_t Component::*slot)
{
    if (list.holes == 0) return;
    std::size_t out = 0;
    for (Component* component : list.items)
    {
        if (component == nullptr) continue;
        component->*slot = out;
        list.items[out++] = component;
    }
    list.items.resize(out);
    list.holes = 0;
}

void RuntimeLists::Register(Component& component)
{
    if ((component.m_Ticks & TickUpdate) != 0) Add(m_Updates, component, component.m_UpdateSlot);
    if ((component.m_Ticks & TickLateUpdate) != 0) Add(m_Lates, component, component.m_LateSlot);
    if ((component.m_Ticks & TickFixedUpdate) != 0) Add(m_Fixeds, component, component.m_FixedSlot);
}

// Can be repeated without effect, since the slots are reset and the queue flag is cleared. It has
// to run before a component is freed, as the lists hold raw pointers.
void RuntimeLists::Unregister(Component& component)
{
    Remove(m_Updates, component.m_UpdateSlot);
    Remove(m_Lates, component.m_LateSlot);
    Remove(m_Fixeds, component.m_FixedSlot);
    if (component.m_StartQueued)
    {
        // Nulled instead of erased; RunStarts skips nulls and CompactLists removes them.
        std::replace(m_PendingStarts.begin(), m_PendingStarts.end(), &component,
                     static_cast<Component*>(nullptr));
        component.m_StartQueued = false;
    }
}

// Does not look for duplicates. If a component is queued twice, the first entry clears the flag
// and the second is skipped in RunStarts.
void RuntimeLists::QueueStart(Component& component)
{
    component.m_StartQueued = true;
    m_PendingStarts.push_back(&component);
}

void RuntimeLists::RunList(TickList& list, const char* phase, void (Component::*member)())
{
    // Components registered during the pass wait for the next one (they have not started).
    const std::size_t count = list.items.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Fetched by index each time, because a callback that registers components can make the
        // vector reallocate.
        Component* component = list.items[i];
        // Checked right before the call, so a component that an earlier one in this pass has
        // removed, disabled or put to sleep is already left out.
        if (component != nullptr && component->m_Started && component->m_EnableDelivered &&
            !component->m_GameObject->AsleepInHierarchy())
            Call(*component, phase, member);
    }
}

void RuntimeLists::RunFixedUpdates()
{
    RunList(m_Fixeds, "FixedUpdate", &Component::FixedUpdate);
}

void RuntimeLists::RunUpdates()
{
    RunList(m_Updates, "Update", &Component::Update);
}

void RuntimeLists::RunLateUpdates()
{
    RunList(m_Lates, "LateUpdate", &Component::LateUpdate);
}

void RuntimeLists::RunStarts()
{
    // Components made by a Start start in the same pass, still before their first Update.
    while (!m_PendingStarts.empty())
    {
        std::vector<Component*> batch;
        // The queue is swapped out so that a Start can queue more without disturbing this loop;
        // the outer loop then picks those up.
        batch.swap(m_PendingStarts);
        for (std::size_t i = 0; i < batch.size(); ++i)
        {
            Component* component = batch[i];
            if (component == nullptr || !component->m_StartQueued) continue;
            component->m_StartQueued = false;
            // A component disabled before its start is queued again when it is enabled.
            if (component->m_Started || !component->m_EnableDelivered) continue;
            // Set before the call: Call swallows exceptions, so a Start that throws counts as done
            // and is not tried again.
            component->m_Started = true;
            Call(*component, "Start", &Component::Start);
        }
    }
}

void RuntimeLists::RequestDestroy(GameObject& object)
{
    if (object.m_DestroyRequested || object.m_Destroying) return;
    object.m_DestroyRequested = true;
    object.MarkTreeChanged();
    // Queued as a handle, not a pointer, since the object may be gone by the time the queue is
    // processed, for instance together with its parent.
    m_DestroyObjects.push_back(Handle<GameObject>(&object));
}

void RuntimeLists::RequestDestroy(Component& component)
{
    if (component.m_DestroyRequested || component.m_Destroying) return;
    component.m_DestroyRequested = true;
    if (component.m_GameObject != nullptr) component.m_GameObject->MarkTreeChanged();
    m_DestroyComponents.push_back(Handle<Component>(&component));
}

void RuntimeLists::ProcessDestroys()
{
    // Each round works on swapped-out queues. If an OnDestroy asks for another object, that
    // request lands in the fresh queue and is handled in the next round; the limit keeps callbacks
    // that go on asking from hanging the frame.
    for (int round = 0; round < MaxDestroyRounds; ++round)
    {
        if (m_DestroyObjects.empty() && m_DestroyComponents.empty()) return;
        std::vector<Handle<Component>> components;
        components.swap(m_DestroyComponents);
        for (const auto& handle : components)
            if (Component* component = handle.Get()) DestroyNow(*component);
        std::vector<Handle<GameObject>> objects;
        objects.swap(m_DestroyObjects);
        for (const auto& handle : objects)
            if (GameObject* object = handle.Get()) DestroyNow(*object);
    }
    if (!m_DestroyObjects.empty() || !m_DestroyComponents.empty())
        Log::Error(
            "Runtime: destruction kept asking for more destruction; the rest waits for the next frame");
}

void RuntimeLists::DestroyNow(Component& component)
{
    GameObject* object = component.m_GameObject;
    // When the whole object is being destroyed, its own DestroyNow takes care of the components,
    // so nothing is done here.
    if (component.m_Destroying || object == nullptr || object->m_Destroying) return;
    component.m_Destroying = true;
    if (component.m_EnableDelivered)
    {
        // Cleared before the call, so that destruction entered again from inside OnDisable cannot
        // deliver it twice.
        component.m_EnableDelivered = false;
        Call(component, "OnDisable", &Component::OnDisable);
    }
    // With m_Destroying already set, RoutineScheduler::Start refuses this component, so nothing
    // new can start after this stop.
    component.StopAllRoutines();
    // A component that was never awakened gets no OnDestroy, which keeps the two callbacks paired.
    if (component.m_Awakened) Call(component, "OnDestroy", &Component::OnDestroy);
    Unregister(component);
    auto& components = object->m_Components;
    // Looked up after the callbacks, as they may have added or removed components and moved this
    // one.
    const auto it = std::find_if(components.begin(), components.end(),
                                 [&](const auto& p) { return p.get() == &component; });
    if (it == components.end()) return;
    // Ownership moves to a local, so the destructor runs on return, when the list no longer
    // contains the component and the tree is marked as changed.
    std::unique_ptr<Component> doomed = std::move(*it);
    components.erase(it);
    object->MarkTreeChanged();
}

void RuntimeLists::DestroyNow(GameObject& object)
{
    if (object.m_Destroying) return;
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    // The whole subtree is marked before the first callback, so requests from callbacks to destroy
    // one of these objects are ignored instead of freeing it under the loops below.
    for (GameObject* member : subtree)
        member->m_Destroying = true;

    // A pass of its own, so the components found here get OnDisable before the first OnDestroy and
    // can still reach one another. The index loop rereads the size because callbacks may add
    // components.
    for (GameObject* member : subtree)
        for (std::size_t i = 0; i < member->m_Components.size(); ++i)
        {
            Component& component = *member->m_Components[i];
            if (component.m_EnableDelivered)
            {
                component.m_EnableDelivered = false;
                Call(component, "OnDisable", &Component::OnDisable);
            }
            component.StopAllRoutines();
        }
    for (GameObject* member : subtree)
        for (std::size_t i = 0; i < member->m_Components.size(); ++i)
        {
            Component& component = *member->m_Components[i];
            // The flag is checked and set around OnDestroy, so a component whose own destruction
            // is already under way does not get it twice.
            if (component.m_Awakened && !component.m_IsTransform && !component.m_Destroying)
            {
                component.m_Destroying = true;
                Call(component, "OnDestroy", &Component::OnDestroy);
            }
        }

    // Callbacks may have added children or components; take the subtree again.
    subtree.clear();
    object.CollectSubtree(subtree);
    for (GameObject* member : subtree)
        for (const auto& component : member->m_Components)
        {
            component->m_Destroying = true;
            component->StopAllRoutines();
            // Includes what was added in the meantime; otherwise the tick lists would keep
            // pointers to freed components.
            Unregister(*component);
        }

    auto& siblings = object.m_Parent != nullptr ? object.m_Parent->m_Children : roots;
    const auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
    if (it == siblings.end()) return;
    if (object.m_Parent != nullptr) object.m_Parent->MarkTreeChanged();
    // Detached from its parent or the roots first and freed on return, so destructors do not meet
    // a half-erased sibling list.
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
}

void RuntimeLists::CompactLists()
{
    Compact(m_Updates, &Component::m_UpdateSlot);
    Compact(m_Lates, &Component::m_LateSlot);
    Compact(m_Fixeds, &Component::m_FixedSlot);
    std::erase(m_PendingStarts, nullptr);
}

void RuntimeLists::Clear()
{
    // Everything goes, kept objects too; what callbacks make meanwhile goes with it.
    for (int round = 0; round < MaxDestroyRounds && !roots.empty(); ++round)
    {
        // Handles, because the callbacks of one root may destroy others; those then resolve to
        // null and are skipped.
        std::vector<Handle<GameObject>> all;
        for (const auto& root : roots)
            all.push_back(Handle<GameObject>(root.get()));
        for (const auto& handle : all)
            if (GameObject* object = handle.Get()) DestroyNow(*object);
    }
    if (!roots.empty())
    {
        Log::Error("Runtime::Reset: objects kept being made while destroying; freed without callbacks");
        for (const auto& root : roots)
        {
            std::vector<GameObject*> subtree;
            root->CollectSubtree(subtree);
            for (GameObject* member : subtree)
                for (const auto& component : member->m_Components)
                {
                    component->m_Destroying = true;
                    // Even without callbacks, components have to leave the lists before
                    // roots.clear() frees them.
                    Unregister(*component);
                }
        }
        roots.clear();
    }
    m_Updates = {};
    m_Lates = {};
    m_Fixeds = {};
    m_PendingStarts.clear();
    m_DestroyObjects.clear();
    m_DestroyComponents.clear();
    // Leftover time would otherwise trigger a fixed step early after the reset.
    fixedAccumulator = 0.0;
}

} // namespace engine
