/*
 * Wires the two buttons of the failure panel once its view is there. Close shuts the panel, while
 * the other button only broadcasts a redirect to hub page 0 and does not close the panel itself.
 * With a view of the wrong type both stay unwired.
 */
#include "battle/dungeonpanels/FailPanel.h"

#include "battle/dungeonpanels/FailPanelView.h"
#include "core/events/EventManager.h"
#include "engine/core/Log.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{

// The hub's page the "grow stronger" button leads to.
constexpr int HubFirstPage = 0;

} // namespace

void FailPanel::InitFinish()
{
    CenterScaleOpenPanel::InitFinish();
    _view = dynamic_cast<FailPanelView*>(LiveView());
    if (_view == nullptr)
    {
        engine::Log::Error("FailPanel: its view is not a FailPanelView");
        return;
    }
    if (_view->CloseBtn != nullptr)
        m_Connections.push_back(
            _view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    if (_view->ToBtn != nullptr)
        m_Connections.push_back(_view->ToBtn->OnClickNotify.Connect(
            [](UIButton*) { LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(HubFirstPage); }));
}

void FailPanel::Dispose()
{
    // The handlers go before the base disposes of the panel, so no click reaches it halfway
    // through.
    m_Connections.clear();
    CenterScaleOpenPanel::Dispose();
    _view = nullptr;
}
