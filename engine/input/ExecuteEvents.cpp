/*
 * Supplies the non-template parts of event delivery: the test for which components may receive,
 * the count raised before a handler runs, and the error logged when one throws.
 */
#include "engine/input/ExecuteEvents.h"

#include "engine/core/Log.h"

#include <string>

namespace engine
{

namespace
{
std::uint64_t s_Delivered = 0;
} // namespace

void ExecuteEvents::NoteDelivered()
{
    ++s_Delivered;
}

std::uint64_t ExecuteEvents::DeliveredCount()
{
    return s_Delivered;
}

// Execute asks this while gathering, so a component disabled by an earlier receiver still gets the
// event.
bool ExecuteEvents::Receives(const Component& component)
{
    const GameObject* object = component.GetGameObject();
    return component.Enabled() && !component.IsDestroying() && object != nullptr &&
           object->ActiveInHierarchy();
}

void ExecuteEvents::Report(const Component& component, std::string_view what)
{
    Log::Error("EventSystem: a pointer handler of '" + component.DebugName() +
               "' threw: " + std::string(what));
}

} // namespace engine
