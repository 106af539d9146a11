#pragma once

#include "core/entities/ViewBase.h"
#include "engine/core/Action.h"

namespace engine
{
class Component;
}

// A battle view with trigger handler lists and per-frame handler lists that its entity
// subscribes to. The view itself never raises the trigger lists.
class TriggerView : public LumoFrameWork::ViewBase
{
public:
    engine::HandlerList<TriggerView*, LumoFrameWork::ViewBase*> OnTriggerEnterEvent;
    engine::HandlerList<TriggerView*, LumoFrameWork::ViewBase*> OnTriggerExitEvent;
    engine::HandlerList<> OnUpdateEvent;
    engine::HandlerList<> OnFixedUpdateEvent;
    engine::HandlerList<> OnDisposeEvent;

    // The object's 2D collider; the engine has no physics, so there is none.
    engine::Component* Collider2d() const { return nullptr; }

    // The engine's 2D trigger callbacks; they do nothing.
    virtual void OnTriggerEnter2D(engine::Component* other);
    virtual void OnTriggerExit2D(engine::Component* other);
    virtual void SendTriggerExitEvent(TriggerView* triggerView, LumoFrameWork::ViewBase* ohterView);

    void Init() override;
    // Base, then OnUpdateEvent.
    void UpdateView() override;
    // Base, then OnFixedUpdateEvent.
    void FixedUpdateView() override;
    // Raises OnDisposeEvent, empties the lists a reused view must not keep, then the base.
    void Dispose() override;
};
