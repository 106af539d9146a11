#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/EventTrigger.h"

#include <unordered_map>

namespace engine
{
class GameObject;
}

// Lets code listen to the pointer and drag events of any scene object without a component of
// its own: the relay sits on the object and forwards each event to its lists. Relays are found
// by object in m_UIEvents; a relay leaves it when it is destroyed, so a later object at the same
// address never finds a stale one.
class UIEvent : public engine::EventTrigger
{
public:
    using Callback = engine::Action<engine::PointerEventData&>;
    using CallbackList = engine::Signal<UIEvent, engine::PointerEventData&>;

    ~UIEvent() override;

    static inline std::unordered_map<const engine::GameObject*, UIEvent*> m_UIEvents;

    CallbackList OnPointerEnterNotify;
    CallbackList OnPointerExitNotify;
    CallbackList OnPointerClickrNotify;
    CallbackList OnPointerDownNotify;
    CallbackList OnPointerUpNotify;
    CallbackList OnBeginDragNotify;
    CallbackList OnDragNotify;
    CallbackList OnEndDragNotify;

    // The relay on go, added when it has none.
    static UIEvent* Get(engine::GameObject* go);
    // Kinds other than enter, exit, down, up, click, drag, begin drag and end drag are ignored.
    static void AddListener(engine::GameObject* go, engine::EventTriggerType etType, Callback callBack);
    // Nothing for an object that never had a listener.
    static void RemoveListener(engine::GameObject* go, engine::EventTriggerType etType,
                               const Callback& callBack);

    // Each does the trigger's own work first, then calls its list.
    void OnPointerEnter(engine::PointerEventData& eventData) override;
    void OnPointerExit(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;
    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;

private:
    // nullptr for the kinds not forwarded.
    CallbackList* ListOf(engine::EventTriggerType etType);
};
