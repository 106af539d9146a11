/*
 * Holds plain pointers to toggles that register themselves, and keeps them exclusive by calling
 * back into their setters. A toggle turned on calls NotifyToggleOn, which turns the others off
 * through the same Set. Those nested calls settle because the new toggle is already stored as on,
 * so the others may go off.
 */
#include "engine/ui/ToggleGroup.h"

#include "engine/ui/Toggle.h"

#include <algorithm>

namespace engine
{

ToggleGroup::~ToggleGroup()
{
    // Toggles that outlive the group must not try to unregister from it.
    for (Toggle* toggle : m_Toggles)
        toggle->m_Registered = false;
}

void ToggleGroup::RegisterToggle(Toggle* toggle)
{
    if (toggle != nullptr && std::find(m_Toggles.begin(), m_Toggles.end(), toggle) == m_Toggles.end())
        m_Toggles.push_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle)
{
    std::erase(m_Toggles, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback)
{
    // A copy: turning a toggle off runs its listeners, which may change the group.
    const std::vector<Toggle*> toggles = m_Toggles;
    for (Toggle* other : toggles)
    {
        // A listener may have removed a toggle that is still in the copy, so each pointer is
        // looked up in the live list before it is used.
        if (other == toggle || std::find(m_Toggles.begin(), m_Toggles.end(), other) == m_Toggles.end())
            continue;
        if (sendCallback)
            other->SetIsOn(false);
        else
            other->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const
{
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const
{
    std::vector<Toggle*> out;
    for (Toggle* toggle : m_Toggles)
        if (toggle->IsOn()) out.push_back(toggle);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const
{
    for (Toggle* toggle : m_Toggles)
        if (toggle->IsOn()) return toggle;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback)
{
    const bool oldAllow = m_AllowSwitchOff;
    // Otherwise the last toggle to go off would find none on and switch itself back.
    m_AllowSwitchOff = true;
    const std::vector<Toggle*> toggles = m_Toggles;
    for (Toggle* toggle : toggles)
    {
        if (sendCallback)
            toggle->SetIsOn(false);
        else
            toggle->SetIsOnWithoutNotify(false);
    }
    m_AllowSwitchOff = oldAllow;
}

void ToggleGroup::EnsureValidState()
{
    if (!m_AllowSwitchOff && !AnyTogglesOn() && !m_Toggles.empty())
    {
        m_Toggles.front()->SetIsOn(true);
        NotifyToggleOn(m_Toggles.front());
    }
    // More than one on: keep the first.
    const std::vector<Toggle*> on = ActiveToggles();
    // The first is the one registered earliest.
    if (on.size() > 1) NotifyToggleOn(on.front());
}

} // namespace engine
