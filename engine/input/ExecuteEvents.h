#pragma once

#include "engine/core/Component.h"
#include "engine/core/Exceptions.h"
#include "engine/core/GameObject.h"

#include <exception>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine
{

class PointerEventData;

// Sends an event to the handlers on an object, or on the nearest object up the parents that
// has one (bubbling). Only enabled components of active objects take events; one that throws
// is logged and the others still get the event.
class ExecuteEvents
{
public:
    template <class Handler> using Method = void (Handler::*)(PointerEventData&);

    // True when some component of the target took the event.
    template <class Handler>
    static bool Execute(GameObject* target, PointerEventData& data, Method<Handler> method)
    {
        if (target == nullptr || target->IsDestroying()) return false;
        std::vector<Component*> receivers;
        for (const auto& component : target->Components())
            if (dynamic_cast<Handler*>(component.get()) != nullptr && Receives(*component))
                receivers.push_back(component.get());
        for (Component* component : receivers)
        {
            if (component->IsDestroying()) continue;
            NoteDelivered();
            try
            {
                (dynamic_cast<Handler*>(component)->*method)(data);
            }
            catch (...)
            {
                Report(*component, Exceptions::CurrentText());
            }
        }
        return !receivers.empty();
    }

    // The first object from `root` up that can take the event (nullptr when none).
    template <class Handler> static GameObject* GetEventHandler(GameObject* root)
    {
        for (GameObject* object = root; object != nullptr; object = object->Parent())
            if (CanHandle<Handler>(object)) return object;
        return nullptr;
    }

    // Sends to GetEventHandler(root); returns the object that took it (nullptr when none).
    template <class Handler>
    static GameObject* ExecuteHierarchy(GameObject* root, PointerEventData& data, Method<Handler> method)
    {
        GameObject* handler = GetEventHandler<Handler>(root);
        if (handler != nullptr) Execute<Handler>(handler, data, method);
        return handler;
    }

    template <class Handler> static bool CanHandle(const GameObject* object)
    {
        if (object == nullptr || object->IsDestroying()) return false;
        for (const auto& component : object->Components())
            if (dynamic_cast<const Handler*>(component.get()) != nullptr && Receives(*component)) return true;
        return false;
    }

    // How many handler calls were made so far: the event system re-walks the UI for the next
    // sample only when a handler ran since (a handler may have changed what is under a pointer).
    static std::uint64_t DeliveredCount();

private:
    static void NoteDelivered();
    static bool Receives(const Component& component);
    static void Report(const Component& component, std::string_view what);
};

} // namespace engine
