/*
 * Passes an object's pointer and drag events on to callbacks added from outside. AddListener finds
 * or creates the object's relay, remembers it in the shared map m_UIEvents and adds the callback
 * to the list ListOf picks for the event type. When an event arrives, the matching override runs
 * the base handler and then notifies that list.
 */
#include "ui/widgets/buttons/UIEvent.h"

#include "core/helpers/ToolsNotify.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

UIEvent::~UIEvent()
{
    // The map is keyed by object, so the relay searches for itself by value. Without this a later
    // lookup could return a destroyed relay. The loop must stop after erase, which invalidates the
    // iterator.
    for (auto it = m_UIEvents.begin(); it != m_UIEvents.end(); ++it)
    {
        if (it->second == this)
        {
            m_UIEvents.erase(it);
            break;
        }
    }
}

UIEvent* UIEvent::Get(engine::GameObject* go)
{
    if (go == nullptr) return nullptr;
    if (UIEvent* relay = go->GetComponent<UIEvent>()) return relay;
    return go->AddComponent<UIEvent>();
}

void UIEvent::AddListener(engine::GameObject* go, engine::EventTriggerType etType, Callback callBack)
{
    if (go == nullptr)
    {
        engine::Log::Error("UIEvent.AddListener: no object");
        return;
    }
    UIEvent* relay = nullptr;
    if (auto found = m_UIEvents.find(go); found != m_UIEvents.end())
    {
        relay = found->second;
    }
    else
    {
        // Get reuses a relay already on the object, so one obtained earlier through Get alone is
        // only entered in the map here.
        relay = Get(go);
        m_UIEvents.emplace(go, relay);
    }
    // An event type without a list drops the callback silently, though the relay has been created
    // by then.
    if (CallbackList* list = relay->ListOf(etType)) list->Add(std::move(callBack));
}

void UIEvent::RemoveListener(engine::GameObject* go, engine::EventTriggerType etType,
                             const Callback& callBack)
{
    // Removing never creates a relay, and an unknown object is ignored. The relay and its map
    // entry stay even after its last callback is removed.
    auto found = m_UIEvents.find(go);
    if (found == m_UIEvents.end()) return;
    if (CallbackList* list = found->second->ListOf(etType)) list->Remove(callBack);
}

UIEvent::CallbackList* UIEvent::ListOf(engine::EventTriggerType etType)
{
    switch (etType)
    {
    case engine::EventTriggerType::PointerEnter:
        return &OnPointerEnterNotify;
    case engine::EventTriggerType::PointerExit:
        return &OnPointerExitNotify;
    case engine::EventTriggerType::PointerDown:
        return &OnPointerDownNotify;
    case engine::EventTriggerType::PointerUp:
        return &OnPointerUpNotify;
    case engine::EventTriggerType::PointerClick:
        return &OnPointerClickrNotify;
    case engine::EventTriggerType::Drag:
        return &OnDragNotify;
    case engine::EventTriggerType::BeginDrag:
        return &OnBeginDragNotify;
    case engine::EventTriggerType::EndDrag:
        return &OnEndDragNotify;
    // Both callers test for this null; supporting another type takes a case here and an override
    // that notifies its list.
    default:
        return nullptr;
    }
}

void UIEvent::OnPointerEnter(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnPointerEnter(eventData);
    Tools::Notify(OnPointerEnterNotify.Handlers(), eventData);
}

void UIEvent::OnPointerExit(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnPointerExit(eventData);
    Tools::Notify(OnPointerExitNotify.Handlers(), eventData);
}

void UIEvent::OnPointerClick(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnPointerClick(eventData);
    // ListOf returns this same list for PointerClick, so the two places must go on naming the same
    // member.
    Tools::Notify(OnPointerClickrNotify.Handlers(), eventData);
}

void UIEvent::OnPointerDown(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnPointerDown(eventData);
    Tools::Notify(OnPointerDownNotify.Handlers(), eventData);
}

void UIEvent::OnPointerUp(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnPointerUp(eventData);
    Tools::Notify(OnPointerUpNotify.Handlers(), eventData);
}

// The three drag stages have separate lists, so a listener that needs the whole drag has to be
// added once for each type.
void UIEvent::OnBeginDrag(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnBeginDrag(eventData);
    Tools::Notify(OnBeginDragNotify.Handlers(), eventData);
}

void UIEvent::OnDrag(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnDrag(eventData);
    Tools::Notify(OnDragNotify.Handlers(), eventData);
}

void UIEvent::OnEndDrag(engine::PointerEventData& eventData)
{
    engine::EventTrigger::OnEndDrag(eventData);
    Tools::Notify(OnEndDragNotify.Handlers(), eventData);
}
