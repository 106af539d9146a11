#include "engine/input/ExecuteEvents.h"

#include "engine/core/Log.h"

#include <string>

namespace engine
{

bool ExecuteEvents::Receives(const Component& component)
{
    const GameObject* object = component.GetGameObject();
    return component.Enabled() && !component.IsDestroying() && object != nullptr && object->ActiveInHierarchy();
}

void ExecuteEvents::Report(const Component& component, std::string_view what)
{
    Log::Error("EventSystem: a pointer handler of '" + component.DebugName() + "' threw: " + std::string(what));
}

} // namespace engine
