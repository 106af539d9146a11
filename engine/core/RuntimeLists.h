#pragma once

#include "engine/core/Handle.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace engine
{

class Component;
class GameObject;

// The engine's internal bookkeeping behind Runtime: root objects, the per-frame lists, pending
// starts and pending destruction. Not for game code.
class RuntimeLists
{
public:
    static RuntimeLists& Get();

    // Calls one lifecycle member, logging (with the object and the phase) anything it throws.
    static void Call(Component& component, const char* phase, void (Component::*member)());

    void Register(Component& component);
    void Unregister(Component& component);
    void QueueStart(Component& component);

    void RunFixedUpdates();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();

    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    // Carries out the pending destruction (including what it asks for in turn).
    void ProcessDestroys();
    // Destroys one object and its subtree now.
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void CompactLists();
    void Clear();

    std::vector<std::unique_ptr<GameObject>> roots;
    std::size_t objectCount = 0;
    bool inFrame = false;
    double fixedAccumulator = 0.0;

private:
    struct TickList
    {
        std::vector<Component*> items;
        std::size_t holes = 0;
    };
    static void Add(TickList& list, Component& component, std::size_t& slot);
    static void Remove(TickList& list, std::size_t& slot);
    static void Compact(TickList& list, std::size_t Component::*slot);
    void RunList(TickList& list, const char* phase, void (Component::*member)());

    TickList m_Updates;
    TickList m_Lates;
    TickList m_Fixeds;
    std::vector<Component*> m_PendingStarts;
    std::vector<Handle<GameObject>> m_DestroyObjects;
    std::vector<Handle<Component>> m_DestroyComponents;
};

} // namespace engine
