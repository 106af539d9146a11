#pragma once

#include "engine/core/Action.h"
#include "engine/input/EventHandlers.h"
#include "engine/ui/UIBehaviour.h"

#include <vector>

namespace engine
{

// Event kinds, numbered as the game's listener code expects.
enum class EventTriggerType
{
    PointerEnter = 0,
    PointerExit = 1,
    PointerDown = 2,
    PointerUp = 3,
    PointerClick = 4,
    Drag = 5,
    Drop = 6,
    Scroll = 7,
    UpdateSelected = 8,
    Select = 9,
    Deselect = 10,
    Move = 11,
    InitializePotentialDrag = 12,
    BeginDrag = 13,
    EndDrag = 14,
    Submit = 15,
    Cancel = 16
};

// Takes every pointer event of its object and passes each to the callbacks listed for its
// kind. Since it takes them all, drags and clicks on its object do not bubble further up.
class EventTrigger : public UIBehaviour,
                     public IPointerEnterHandler,
                     public IPointerExitHandler,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IDropHandler
{
public:
    using Callback = HandlerList<PointerEventData&>;

    struct Entry
    {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        Callback callback;
    };

    std::vector<Entry>& Triggers() { return m_Triggers; }
    // The callbacks of a kind (an entry is added for it when there is none).
    Callback& Listeners(EventTriggerType type);

    void OnPointerEnter(PointerEventData& eventData) override
    {
        Execute(EventTriggerType::PointerEnter, eventData);
    }
    void OnPointerExit(PointerEventData& eventData) override
    {
        Execute(EventTriggerType::PointerExit, eventData);
    }
    void OnPointerDown(PointerEventData& eventData) override
    {
        Execute(EventTriggerType::PointerDown, eventData);
    }
    void OnPointerUp(PointerEventData& eventData) override
    {
        Execute(EventTriggerType::PointerUp, eventData);
    }
    void OnPointerClick(PointerEventData& eventData) override
    {
        Execute(EventTriggerType::PointerClick, eventData);
    }
    void OnInitializePotentialDrag(PointerEventData& eventData) override
    {
        Execute(EventTriggerType::InitializePotentialDrag, eventData);
    }
    void OnBeginDrag(PointerEventData& eventData) override
    {
        Execute(EventTriggerType::BeginDrag, eventData);
    }
    void OnDrag(PointerEventData& eventData) override { Execute(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Execute(EventTriggerType::EndDrag, eventData); }
    void OnDrop(PointerEventData& eventData) override { Execute(EventTriggerType::Drop, eventData); }

protected:
    // Calls the callbacks of every entry of that kind, in order.
    void Execute(EventTriggerType type, PointerEventData& eventData);

private:
    std::vector<Entry> m_Triggers;
};

} // namespace engine
