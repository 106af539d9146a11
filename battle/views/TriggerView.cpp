#include "battle/views/TriggerView.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

engine::Collider2D* TriggerView::Collider2d() const
{
    return GetGameObject()->GetComponent<engine::Collider2D>();
}

void TriggerView::OnTriggerEnter2D(engine::Component*) {}

void TriggerView::OnTriggerExit2D(engine::Component*) {}

void TriggerView::SendTriggerExitEvent(TriggerView*, LumoFrameWork::ViewBase*) {}

void TriggerView::Init()
{
    ViewBase::Init();
}

void TriggerView::UpdateView()
{
    ViewBase::UpdateView();
    OnUpdateEvent.Invoke();
}

void TriggerView::FixedUpdateView()
{
    ViewBase::FixedUpdateView();
    OnFixedUpdateEvent.Invoke();
}

// OnFixedUpdateEvent is left to its subscribers, which remove themselves.
void TriggerView::Dispose()
{
    OnDisposeEvent.Invoke();
    OnDisposeEvent.Clear();
    OnTriggerExitEvent.Clear();
    OnUpdateEvent.Clear();
    OnTriggerEnterEvent.Clear();
    ViewBase::Dispose();
}
