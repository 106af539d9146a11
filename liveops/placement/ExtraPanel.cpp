#include "liveops/placement/ExtraPanel.h"

#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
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
    if (view->CloseBtn != nullptr)
        m_CloseClick = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
    if (view->AdBtn != nullptr)
        m_AdClick = view->AdBtn->OnClickNotify.Connect([this](UIButton*) { OnAdBtnClick(); });
    if (placementMgr == nullptr)
    {
        engine::Log::Error("ExtraPanel: no idle-reward manager; the screen shows nothing");
        return;
    }
    m_Change = placementMgr->OnChangeEvent.Connect([this] { Refresh(); });
}

void ExtraPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(std::move(param));
    Refresh();
    if (ExtraPanelView* view = TypedView(); view != nullptr && placementMgr != nullptr)
        view->ShowReward(placementMgr->ExtraRewardInfos());
}

void ExtraPanel::Refresh()
{
    ExtraPanelView* view = TypedView();
    if (view == nullptr || placementMgr == nullptr) return;
    view->ShowInfo(placementMgr->ExtraRewardCoin());
}

void ExtraPanel::OnAdBtnClick()
{
    // No ad is asked for an extra that is not ready: it could pay nothing.
    if (placementMgr == nullptr || !placementMgr->ExtraCanTake())
    {
        Close(nullptr);
        return;
    }
    PlayRewardAd("挂机", "额外挂机奖励",
                 [self = m_Lifetime.Watch(this)](bool success)
                 {
                     if (self) self->OnAdResult(success);
                 });
}

void ExtraPanel::OnAdResult(bool success)
{
    if (success && placementMgr != nullptr && placementMgr->ExtraCanTake())
    {
        placementMgr->TakeExtra();
        const ExtraPanelView* view = TypedView();
        LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(
            CoinFlights, view != nullptr ? view->RewardPos() : engine::Vector3{}, true);
    }
    Close(nullptr);
}

void ExtraPanel::Dispose()
{
    m_Lifetime.Expire();
    m_Change.Disconnect();
    m_CloseClick.Disconnect();
    m_AdClick.Disconnect();
    CenterScaleOpenPanel::Dispose();
    placementMgr = nullptr;
}
