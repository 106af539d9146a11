/*
 * Joins the idle-reward manager to its screen. Init wires the buttons and the manager's
 * OnChangeEvent, so each change signalled there runs Refresh, which reads the current values again
 * and hands them to the view as finished text. m_Started gates this: until Init has found both the
 * view and the manager, Refresh does nothing and Open closes the screen again. The panel keeps no
 * reward state of its own.
 */
#include "liveops/placement/PlacementPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameMathFormat.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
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

// Replaces the first match only, and leaves the text as it is when the key is absent.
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
    // Null when there is no live view or it is of another type, so each caller tests the result
    // before using it.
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
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    // Runs after the old handlers are dropped, so a failed check leaves the panel with none
    // connected.
    m_Started = Injection::HasRequiredServices("PlacementPanel", {{"PlacementMgr", placementMgr}});
    if (!m_Started) return;
    std::vector<engine::Connection>& c = m_Connections;
    if (view->CloseBtn != nullptr)
        c.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    if (view->ExtraBtn != nullptr)
        c.push_back(view->ExtraBtn->OnClickNotify.Connect([this](UIButton*) { OnExtraBtnClick(); }));
    if (view->PlacementBtn != nullptr)
        c.push_back(view->PlacementBtn->OnClickNotify.Connect([this](UIButton*) { OnPlacementBtnClick(); }));
    c.push_back(placementMgr->OnChangeEvent.Connect([this] { Refresh(); }));
}

void PlacementPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

// Refresh covers texts and buttons; the item cells are filled only here, once per open, and later
// change events leave them alone.
void PlacementPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(std::move(param));
    Refresh();
    if (PlacementPanelView* view = TypedView(); view != nullptr && m_Started)
        view->ShowReward(placementMgr->PlaceRewardInfos());
}

std::string PlacementPanel::CollectText(std::int32_t minutes)
{
    // The keys are filled in order, each search starting at the front, so a localized text must
    // not itself contain a later key. For 12 minutes, "{1}" becomes "12" inside the colour tag.
    std::string text = "{0}<color=#389344> {1} </color>{2}";
    Replace(text, "{0}", LocalizationExtensions::GetLocalizedString(IdleTimeTextId));
    Replace(text, "{1}", std::to_string(minutes));
    Replace(text, "{2}", LocalizationExtensions::GetLocalizedString(MinutesTextId));
    return text;
}

std::string PlacementPanel::SpeedText(double speed)
{
    // 999.9 is cut to 999 before formatting, while 1500.5 reaches GetDoubleString unchanged.
    return GameMath::GetDoubleString(speed < 1000.0 ? std::trunc(speed) : speed) + "/m";
}

void PlacementPanel::Refresh()
{
    PlacementPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->ShowInfo(CollectText(placementMgr->PlaceRewardCollectTime()), placementMgr->PlaceRewardCoin(),
                   placementMgr->ExtraCanTake(),
                   std::to_string(placementMgr->ExtraTakeRemainTime()) +
                       LocalizationExtensions::GetLocalizedString(ExtraWaitTextId),
                   SpeedText(placementMgr->PlaceRewardSpeed()));
}

void PlacementPanel::OnPlacementBtnClick()
{
    PlacementPanelView* view = TypedView();
    if (!m_Started || view == nullptr) return;
    // Take comes first, so the reward is handled before any animation; the icon position is read
    // while the screen is still open, as Close follows last.
    placementMgr->Take();
    // Credited and saved by Take: the coins that fly only show it.
    LumoFrameWork::EventManager::AddCoinsEvent.BroadCastEvent(CoinFlights, view->RewardPos(), true);
    Close(nullptr);
}

void PlacementPanel::OnExtraBtnClick()
{
    // Tested at the press and not in Init, because the rest of the screen works without the UI
    // manager.
    if (uiMgr == nullptr)
    {
        engine::Log::Error("PlacementPanel.OnExtraBtnClick: no UI manager; the extra screen does not open");
        return;
    }
    uiMgr->OpenPanel<ExtraPanel>(std::make_shared<ExtraPanelParam>());
}

void PlacementPanel::Dispose()
{
    // The handlers capture this, so they go before the base class tears the panel down; clearing
    // m_Started then turns a late Refresh into a no-op.
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
