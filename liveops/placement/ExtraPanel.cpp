/*
 * Shows the extra idle reward and pays it once a rewarded ad has been watched. Init wires the
 * buttons and the manager's change event, and m_Started records whether that worked; the later
 * steps test it before touching the manager. A click leads through PlayRewardAd to OnAdResult,
 * where PlacementMgr pays and an event starts the coin display.
 */
#include "liveops/placement/ExtraPanel.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "liveops/placement/ExtraPanelView.h"
#include "liveops/placement/PlacementMgr.h"
#include "ui/widgets/buttons/UIButton.h"

namespace
{
constexpr int CoinFlights = 5;
} // namespace

void ExtraPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(placementMgr);
}

// Gives null for a missing view as well as for one of another type, so callers test the result.
ExtraPanelView* ExtraPanel::TypedView() const
{
    return dynamic_cast<ExtraPanelView*>(LiveView());
}

void ExtraPanel::Init()
{
    CenterScaleOpenPanel::Init();
    ExtraPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("ExtraPanel: its view is not an ExtraPanelView");
        return;
    }
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    m_Started = Injection::HasRequiredServices("ExtraPanel", {{"PlacementMgr", placementMgr}});
    if (!m_Started) return;
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    if (view->AdBtn != nullptr)
        m_Connections.push_back(view->AdBtn->OnClickNotify.Connect([this](UIButton*) { OnAdBtnClick(); }));
    // The handlers hold a bare this, so Dispose has to clear the connections.
    m_Connections.push_back(placementMgr->OnChangeEvent.Connect([this] { Refresh(); }));
}

void ExtraPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

// The items are shown here alone, while Refresh updates just the coins, so a change event during
// the open screen leaves the item list as it was.
void ExtraPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(std::move(param));
    Refresh();
    if (ExtraPanelView* view = TypedView(); view != nullptr && m_Started)
        view->ShowReward(placementMgr->ExtraRewardInfos());
}

void ExtraPanel::Refresh()
{
    ExtraPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->ShowInfo(placementMgr->ExtraRewardCoin());
}

void ExtraPanel::OnAdBtnClick()
{
    // No ad is asked for an extra that is not ready: it could pay nothing.
    if (!m_Started || !placementMgr->ExtraCanTake())
    {
        Close(nullptr);
        return;
    }
    // The result can arrive after the panel was disposed; the watched pointer then tests false and
    // the result is dropped.
    PlayRewardAd("挂机", "额外挂机奖励",
                 [self = m_Lifetime.Watch(this)](bool success)
                 {
                     if (self) self->OnAdResult(success);
                 });
}

void ExtraPanel::OnAdResult(bool success)
{
    // Checked again because the reward's state may have changed while the ad ran.
    if (success && m_Started && placementMgr->ExtraCanTake())
    {
        placementMgr->TakeExtra();
        const ExtraPanelView* view = TypedView();
        LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(
            CoinFlights, view != nullptr ? view->RewardPos() : engine::Vector3{}, true);
    }
    Close(nullptr);
}

// The lifetime expires first, so a late ad result finds no panel.
void ExtraPanel::Dispose()
{
    m_Lifetime.Expire();
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
