#pragma once

#include "engine/ui/ListenerList.h"
#include "engine/ui/Selectable.h"

namespace engine
{

// A button: a click (released over the button it was pressed on, without dragging away)
// runs its click listeners while it is active and interactable.
class Button : public Selectable, public IPointerClickHandler
{
public:
    ListenerList<>& OnClick() { return m_OnClick; }

    void OnPointerClick(PointerEventData& eventData) override;
    // The click itself: the listeners when active and interactable, nothing otherwise.
    void Press();

private:
    ListenerList<> m_OnClick;
};

} // namespace engine
