/*
 * Tints a target graphic according to whether the control is disabled, pressed, hovered or at
 * rest. Pointer events and setters only change flags or settings and then call
 * EvaluateAndTransition, which works the state out afresh and applies its colour. The state itself
 * is not stored, so code that changes one of its inputs has to make that call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/input/PointerEventData.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine
{

void Selectable::SetInteractable(bool value)
{
    if (m_Interactable == value) return;
    m_Interactable = value;
    // A press must not survive, or the control would show as pressed when switched on again.
    if (!value) m_PointerDown = false;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const
{
    if (!m_Interactable) return false;
    // Enabled groups on the object and its ancestors can each veto. The groups of one object are
    // all looked at before IgnoreParentGroups ends the climb, so it shields from ancestors but not
    // from a group beside it.
    for (const GameObject* object = GetGameObject(); object != nullptr; object = object->Parent())
    {
        bool stop = false;
        for (const auto& component : object->Components())
        {
            const auto* group = dynamic_cast<const CanvasGroup*>(component.get());
            if (group == nullptr || !group->Enabled()) continue;
            if (!group->Interactable()) return false;
            stop = stop || group->IgnoreParentGroups();
        }
        if (stop) break;
    }
    return true;
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    m_Target = Handle<Graphic>(graphic);
    EvaluateAndTransition();
}

Image* Selectable::GetImage() const
{
    return dynamic_cast<Image*>(m_Target.Get());
}

void Selectable::SetTransition(Transition transition)
{
    if (m_Transition == transition) return;
    // EvaluateAndTransition does nothing outside ColorTint, so the last tint would stay on the
    // graphic without this reset.
    if (Graphic* graphic = m_Target.Get(); graphic != nullptr && transition == Transition::None)
        graphic->SetRendererColor(engine::Color::White());
    m_Transition = transition;
    EvaluateAndTransition();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    m_Colors = colors;
    EvaluateAndTransition();
}

// The order is the priority: disabled hides a press, and a press hides hovering. A press dragged
// off the control still counts as pressed until the button is released.
Selectable::SelectionState Selectable::CurrentSelectionState() const
{
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_PointerDown) return SelectionState::Pressed;
    if (m_PointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Awake()
{
    // A graphic that was set earlier is kept.
    if (!m_Target)
        if (const GameObject* object = GetGameObject())
            m_Target = Handle<Graphic>(object->GetComponent<Graphic>());
}

void Selectable::OnEnable()
{
    EvaluateAndTransition();
}

void Selectable::OnDisable()
{
    // The flags are cleared before the repaint, so no press or hover is left over when the control
    // is enabled again.
    m_PointerDown = false;
    m_PointerInside = false;
    EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition()
{
    Graphic* graphic = m_Target.Get();
    if (graphic == nullptr || m_Transition != Transition::ColorTint) return;
    engine::Color tint = m_Colors.normalColor;
    switch (CurrentSelectionState())
    {
    case SelectionState::Normal:
        break;
    case SelectionState::Highlighted:
        tint = m_Colors.highlightedColor;
        break;
    case SelectionState::Pressed:
        tint = m_Colors.pressedColor;
        break;
    case SelectionState::Disabled:
        tint = m_Colors.disabledColor;
        break;
    }
    graphic->SetRendererColor(tint * m_Colors.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left || !IsInteractable()) return;
    m_PointerDown = true;
    EvaluateAndTransition();
}

// Interactability is not checked here, so a press is also released on a control that was blocked
// meanwhile.
void Selectable::OnPointerUp(PointerEventData& eventData)
{
    if (eventData.button != InputButton::Left) return;
    m_PointerDown = false;
    EvaluateAndTransition();
}

// Hovering is tracked while the control is not interactable too, so the highlight is right once it
// becomes so.
void Selectable::OnPointerEnter(PointerEventData&)
{
    m_PointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&)
{
    m_PointerInside = false;
    EvaluateAndTransition();
}

} // namespace engine
