/*
 * Passes the view's update, fixed update and disposal on to subscribers through signals.
 */
#include "battle/views/TriggerView.h"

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
    // Raised before the lists are emptied and the base is disposed, so handlers still get the
    // call; clearing first would leave nobody to notify.
    OnDisposeEvent.Invoke();
    OnDisposeEvent.Clear();
    OnTriggerExitEvent.Clear();
    OnUpdateEvent.Clear();
    OnTriggerEnterEvent.Clear();
    ViewBase::Dispose();
}
