/*
 * Keeps what a component has been told about its lifecycle in step with its flags and its object's
 * state. Refresh is the centre: it compares the wanted state with m_Awakened and m_EnableDelivered
 * and makes only the calls that are due, so repeating it is harmless. RuntimeLists takes the
 * callbacks, queued starts and destroy requests, and RoutineScheduler runs the routines hosted
 * here.
 */
#include "engine/core/Component.h"

#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RuntimeLists.h"
#include "engine/core/Transform.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace engine
{

Component::~Component()
{
    // Normally stopped at destruction; this covers components freed with their object in a reset.
    if (m_RoutineCount > 0) RoutineScheduler::StopAll(this);
}

Transform* Component::GetTransform() const
{
    return m_GameObject != nullptr ? m_GameObject->GetTransform() : nullptr;
}

void Component::SetEnabled(bool enabled)
{
    if (m_Enabled == enabled) return;
    m_Enabled = enabled;
    if (m_GameObject != nullptr) m_GameObject->MarkTreeChanged();
    Refresh();
}

bool Component::IsActiveAndEnabled() const
{
    // Reports what was delivered rather than the flags, so it is already true inside OnEnable and
    // already false inside OnDisable.
    return m_EnableDelivered;
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle)
{
    RoutineScheduler::Stop(this, handle);
}

void Component::StopAllRoutines()
{
    if (m_RoutineCount > 0) RoutineScheduler::StopAll(this);
}

void Component::Destroy(Component* component)
{
    if (component == nullptr)
    {
        Log::Error("Component::Destroy: null component");
        return;
    }
    if (component->m_IsTransform)
    {
        Log::Error("Component::Destroy: the Transform of '" + component->DebugName() +
                   "' goes only with its object (GameObject::Destroy)");
        return;
    }
    RuntimeLists::Get().RequestDestroy(*component);
}

std::string Component::DebugName() const
{
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the std::free deleter; on failure the
    // mangled name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    std::string type = status == 0 && demangled ? demangled.get() : mangled;
    const std::string object = m_GameObject != nullptr ? m_GameObject->Path() : std::string("<detached>");
    return object + "." + type;
}

void Component::Refresh()
{
    GameObject* object = m_GameObject;
    if (object == nullptr || m_IsTransform || m_Destroying) return;
    const bool live = object->ActiveInHierarchy() && !object->m_Destroying;
    if (!live)
    {
        if (m_EnableDelivered) DeliverDisable();
        // Routines end with their host's activity, as a deactivated object stops its routines.
        StopAllRoutines();
        return;
    }
    if (!m_Awakened)
    {
        if (BuildScope::IsOpen())
        {
            // m_Awakened stays false here, so a later Refresh still does the waking.
            BuildScope::Note(object);
            return;
        }
        // Set before the call, so a Refresh reached from inside Awake cannot awaken the component
        // twice. A disabled component is awakened too, since m_Enabled is looked at only
        // afterwards.
        m_Awakened = true;
        RuntimeLists::Get().Register(*this);
        RuntimeLists::Call(*this, "Awake", &Component::Awake);
        // Awake may deactivate the object, disable or destroy the component; read again.
        if (m_Destroying || !object->ActiveInHierarchy() || object->m_Destroying) return;
    }
    if (m_Enabled && !m_EnableDelivered)
        DeliverEnable();
    else if (!m_Enabled && m_EnableDelivered)
        DeliverDisable();
}

void Component::DeliverEnable()
{
    // Flag first: if OnEnable disables the component, the nested Refresh sees an enable to undo
    // and delivers OnDisable.
    m_EnableDelivered = true;
    if (!m_Started && !m_StartQueued) RuntimeLists::Get().QueueStart(*this);
    RuntimeLists::Call(*this, "OnEnable", &Component::OnEnable);
}

void Component::DeliverDisable()
{
    m_EnableDelivered = false;
    RuntimeLists::Call(*this, "OnDisable", &Component::OnDisable);
}

} // namespace engine
