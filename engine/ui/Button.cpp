/*
 * Turns a left-button pointer click into a call of the click listeners; other buttons are ignored.
 */
#include "engine/ui/Button.h"

#include "engine/input/PointerEventData.h"

namespace engine
{

void Button::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left) return;
    Press();
}

void Button::Press()
{
    if (!IsActive() || !IsInteractable()) return;
    m_OnClick.Invoke();
}

} // namespace engine
