/*
 * Keeps an on/off value in step with a checkmark's alpha and an optional group. Clicks and both
 * setters meet in Set, which stores the value, lets an active group react, updates the graphic and
 * then calls the listeners. m_Registered tells whether the group currently lists this toggle:
 * enabling sets it, while disabling or the group's destruction clears it.
 */
#include "engine/ui/Toggle.h"

#include "engine/input/PointerEventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine
{

Toggle::~Toggle()
{
    if (ToggleGroup* group = m_Group.Get(); group != nullptr && m_Registered) group->UnregisterToggle(this);
}

void Toggle::SetGroup(ToggleGroup* group)
{
    SetToggleGroup(group, true);
    PlayEffect();
}

void Toggle::SetToggleGroup(ToggleGroup* group, bool setMember)
{
    if (ToggleGroup* old = m_Group.Get(); old != nullptr && m_Registered) old->UnregisterToggle(this);
    m_Registered = false;
    if (setMember) m_Group = Handle<ToggleGroup>(group);
    // An inactive toggle only remembers its group; OnEnable registers it later, passing setMember
    // as false because the group stays the same.
    if (group != nullptr && IsActive())
    {
        group->RegisterToggle(this);
        m_Registered = true;
        if (m_IsOn) group->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* graphic)
{
    m_Graphic = Handle<Graphic>(graphic);
    PlayEffect();
}

void Toggle::Set(bool value, bool sendCallback)
{
    if (m_IsOn == value) return;
    m_IsOn = value;
    ToggleGroup* group = m_Group.Get();
    if (group != nullptr && group->IsActive() && IsActive())
    {
        // The new value is stored before this test because AnyTogglesOn reads it: when the last
        // toggle goes off, none is found on and it is switched back.
        if (m_IsOn || (!group->AnyTogglesOn() && !group->AllowSwitchOff()))
        {
            m_IsOn = true;
            group->NotifyToggleOn(this, sendCallback);
        }
    }
    PlayEffect();
    if (sendCallback) m_OnValueChanged.Invoke(m_IsOn);
}

void Toggle::PlayEffect()
{
    Graphic* graphic = m_Graphic.Get();
    if (graphic == nullptr) return;
    graphic->SetRendererAlpha(m_IsOn ? 1.0f : 0.0f);
}

void Toggle::InternalToggle()
{
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left) return;
    InternalToggle();
}

void Toggle::OnEnable()
{
    Selectable::OnEnable();
    SetToggleGroup(m_Group.Get(), false);
    PlayEffect();
}

void Toggle::OnDisable()
{
    if (ToggleGroup* group = m_Group.Get(); group != nullptr && m_Registered) group->UnregisterToggle(this);
    m_Registered = false;
    Selectable::OnDisable();
}

} // namespace engine
