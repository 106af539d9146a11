/*
 * Finds and runs callbacks in a plain list of entries, matched by event kind in the order they
 * were added.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/input/PointerEventData.h"

namespace engine
{

EventTrigger::Callback& EventTrigger::Listeners(EventTriggerType type)
{
    for (Entry& entry : m_Triggers)
        if (entry.eventID == type) return entry.callback;
    m_Triggers.push_back({type, {}});
    return m_Triggers.back().callback;
}

void EventTrigger::Execute(EventTriggerType type, PointerEventData& eventData)
{
    // Handlers may add entries; walk by index over the entries present now.
    const std::size_t count = m_Triggers.size();
    for (std::size_t i = 0; i < count && i < m_Triggers.size(); ++i)
    {
        if (m_Triggers[i].eventID != type) continue;
        // Invoked through a copy: a handler that adds an entry can reallocate m_Triggers, which
        // would leave a reference dangling.
        const Callback callback = m_Triggers[i].callback;
        callback.Invoke(eventData);
    }
}

} // namespace engine
