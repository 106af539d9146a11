#include "liveops/placement/PlacementPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameMathFormat.h"
#include "core/injection/Injector.h"
#include "engine/core/Log.h"
#include "liveops/placement/ExtraPanel.h"
#include "liveops/placement/ExtraPanelParam.h"
#include "liveops/placement/PlacementMgr.h"
#include "liveops/placement/PlacementPanelView.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <cmath>
#include <memory>
#include <string>

namespace
{
constexpr std::int32_t IdleTimeTextId = 11016;
constexpr std::int32_t MinutesTextId = 10976;
constexpr std::int32_t ExtraWaitTextId = 11015;
// The hub flies this many coin icons.
constexpr int CoinFlights = 5;

void Replace(std::string& text, std::string_view key, const std::string& value)
{
    if (const std::size_t at = text.find(key); at != std::string::npos) text.replace(at, key.size(), value);
}
} // namespace

void PlacementPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(placementMgr);
}

PlacementPanelView* PlacementPanel::TypedView() const
{
    return dynamic_cast<PlacementPanelView*>(LiveView());
}

void PlacementPanel::Init()
{
    CenterScaleOpenPanel::Init();
    PlacementPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("PlacementPanel: its view is not a PlacementPanelView");
        return;
    }
    if (view->CloseBtn != nullptr)
        m_CloseClick = view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); });
    if (view->ExtraBtn != nullptr)
        m_ExtraClick = view->ExtraBtn->OnClickNotify.Connect([this](UIButton*) { OnExtraBtnClick(); });
    if (view->PlacementBtn != nullptr)
        m_PlacementClick =
            view->PlacementBtn->OnClickNotify.Connect([this](UIButton*) { OnPlacementBtnClick(); });
    if (placementMgr == nullptr)
    {
        engine::Log::Error("PlacementPanel: no idle-reward manager; the screen shows nothing");
        return;
    }
    m_Change = placementMgr->OnChangeEvent.Connect([this] { Refresh(); });
}

void PlacementPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(std::move(param));
    Refresh();
    if (PlacementPanelView* view = TypedView(); view != nullptr && placementMgr != nullptr)
        view->ShowReward(placementMgr->PlaceRewardInfos());
}

std::string PlacementPanel::CollectText(std::int32_t minutes)
{
    std::string text = "{0}<color=#389344> {1} </color>{2}";
    Replace(text, "{0}", LocalizationExtensions::GetLocalizedString(IdleTimeTextId));
    Replace(text, "{1}", std::to_string(minutes));
    Replace(text, "{2}", LocalizationExtensions::GetLocalizedString(MinutesTextId));
    return text;
}

std::string PlacementPanel::SpeedText(double speed)
{
    return GameMath::GetDoubleString(speed < 1000.0 ? std::trunc(speed) : speed) + "/m";
}

void PlacementPanel::Refresh()
{
    PlacementPanelView* view = TypedView();
    if (view == nullptr || placementMgr == nullptr) return;
    view->ShowInfo(CollectText(placementMgr->PlaceRewardCollectTime()), placementMgr->PlaceRewardCoin(),
                   placementMgr->ExtraCanTake(),
                   std::to_string(placementMgr->ExtraTakeRemainTime()) +
                       LocalizationExtensions::GetLocalizedString(ExtraWaitTextId),
                   SpeedText(placementMgr->PlaceRewardSpeed()));
}

void PlacementPanel::OnPlacementBtnClick()
{
    PlacementPanelView* view = TypedView();
    if (placementMgr == nullptr || view == nullptr) return;
    placementMgr->Take();
    // Credited and saved by Take: the coins that fly only show it.
    LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(CoinFlights, view->RewardPos(), true);
    Close(nullptr);
}

void PlacementPanel::OnExtraBtnClick()
{
    if (uiMgr == nullptr)
    {
        engine::Log::Error("PlacementPanel.OnExtraBtnClick: no UI manager; the extra screen does not open");
        return;
    }
    uiMgr->OpenPanel<ExtraPanel>(std::make_shared<ExtraPanelParam>());
}

void PlacementPanel::Dispose()
{
    m_Change.Disconnect();
    m_CloseClick.Disconnect();
    m_ExtraClick.Disconnect();
    m_PlacementClick.Disconnect();
    CenterScaleOpenPanel::Dispose();
    placementMgr = nullptr;
}
