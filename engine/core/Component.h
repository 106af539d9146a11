#pragma once

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine
{

class GameObject;
class Transform;
class RuntimeLists;
class UIBehaviour;

// Which per-frame passes a component type takes part in. Worked out at compile time by
// GameObject::AddComponent<T> from whether T overrides Update / LateUpdate / FixedUpdate, so
// components that do not tick cost nothing per frame.
enum ComponentTick : std::uint8_t
{
    TickNone = 0,
    TickUpdate = 1,
    TickLateUpdate = 2,
    TickFixedUpdate = 4,
    TickAll = 7
};

// Behaviour attached to a GameObject. Lifecycle, driven by the engine:
//  Awake      once, when the object is first active in the hierarchy (and no BuildScope is open);
//  OnEnable   after Awake and whenever it becomes active and enabled again;
//  Start      once, before the first Update, on the next start pass of the frame loop;
//  Update / LateUpdate / FixedUpdate   while active and enabled, after Start;
//  OnDisable  when it stops being active and enabled (also before destruction);
//  OnDestroy  once, at destruction, only if it was awakened.
// The base versions are empty. The component's GameObject is set after construction, so do
// setup in Awake, not in the constructor.
class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // The UI pass visits every component of every UI object each frame; this spares it a
    // dynamic_cast per component.
    virtual UIBehaviour* AsUIBehaviour() { return nullptr; }

    GameObject* GetGameObject() const { return m_GameObject; }
    Transform* GetTransform() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, awakened, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return m_Started; }
    bool IsAwakened() const { return m_Awakened; }
    // Destruction asked and not carried out yet.
    bool IsDestroying() const { return m_DestroyRequested; }

    // Starts a routine hosted by this component: it runs at once up to its first wait. Fails
    // (logged, empty handle) when the object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RunningRoutineCount() const { return m_RoutineCount; }

    // Destroys the component at the end of the frame (the Transform cannot be destroyed alone).
    static void Destroy(Component* component);

    // "ObjectName.TypeName", for log messages.
    std::string DebugName() const;

private:
    friend class GameObject;
    friend class RuntimeLists;
    friend class RoutineScheduler;

    // Brings the delivered lifecycle state in line with the current flags (awake, enable, disable).
    void Refresh();
    void DeliverEnable();
    void DeliverDisable();

    GameObject* m_GameObject = nullptr;
    std::uint8_t m_Ticks = TickNone;
    bool m_Enabled = true;
    bool m_Awakened = false;
    bool m_EnableDelivered = false;
    bool m_Started = false;
    bool m_StartQueued = false;
    bool m_DestroyRequested = false;
    bool m_Destroying = false;
    bool m_IsTransform = false;
    std::size_t m_RoutineCount = 0;
    // Slots in the runtime's per-frame lists (npos when absent).
    std::size_t m_UpdateSlot = static_cast<std::size_t>(-1);
    std::size_t m_LateSlot = static_cast<std::size_t>(-1);
    std::size_t m_FixedSlot = static_cast<std::size_t>(-1);
};

} // namespace engine
