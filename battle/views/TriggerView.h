#pragma once

#include "core/entities/ViewBase.h"
#include "engine/core/Signal.h"

namespace engine
{
class Collider2D;
class Component;
} // namespace engine

// A battle view with trigger handler lists and per-frame handler lists that its entity
// subscribes to. The view itself never raises the trigger lists.
class TriggerView : public LumoFrameWork::ViewBase
{
public:
    engine::Signal<TriggerView, TriggerView*, LumoFrameWork::ViewBase*> OnTriggerEnterEvent;
    engine::Signal<TriggerView, TriggerView*, LumoFrameWork::ViewBase*> OnTriggerExitEvent;
    engine::Signal<TriggerView> OnUpdateEvent;
    engine::Signal<TriggerView> OnFixedUpdateEvent;
    engine::Signal<TriggerView> OnDisposeEvent;

    // The object's 2D collider, or nullptr.
    engine::Collider2D* Collider2d() const;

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
