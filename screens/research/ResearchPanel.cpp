/*
 * Connects the research manager, the player's purse and the view. Init checks the services, paints
 * the screen once and subscribes to taps, manager changes, stone changes and the one-second tick;
 * OpenFinish relies on its result and closes the screen if it failed. The button handlers check
 * their conditions, take the payment or play the ad, and then tell the manager, while the view is
 * repainted through the manager's change event. Dispose ends the subscriptions and the pending ad
 * answer.
 */
#include "screens/research/ResearchPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsTime.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/ui/ScrollRect.h"
#include "platform/BuyPointMgr.h"
#include "player/ResearchInfo.h"
#include "player/ResearchMgr.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "screens/research/ResearchPanelParam.h"
#include "screens/research/ResearchPanelView.h"
#include "tables/rows/TechTreeTable.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>
#include <limits>
#include <typeinfo>

namespace
{
// Localization ids of the messages that explain a refused tap; Tip looks the text up and
// broadcasts it.
constexpr std::int32_t TextResearching = 11069;
constexpr std::int32_t TextLocked = 11060;
constexpr std::int32_t TextMaxLv = 11059;
constexpr std::int32_t TextCannotPay = 11058;
constexpr std::int32_t TextNoAds = 11070;
} // namespace

void ResearchPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(researchMgr);
    injector.Member(unLockMgr);
    injector.Member(buyPointMgr);
}

ResearchPanelView* ResearchPanel::TypedView() const
{
    // Null for a missing view or one of another type. Init logs that case, while the later
    // refreshes just skip their drawing.
    return dynamic_cast<ResearchPanelView*>(LiveView());
}

void ResearchPanel::Init()
{
    CenterScaleOpenPanel::Init();
    ResearchPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("ResearchPanel.Init: its view is not a ResearchPanelView");
        return;
    }
    // Another Init replaces every handler of the one before, so the tick runs once a second.
    m_Connections.clear();
    // The old handlers are already gone at this point, so a repeated Init that misses a service
    // leaves nothing connected. BuyPointMgr is not in the list because its uses are guarded by
    // null tests.
    m_Started = Injection::HasRequiredServices(
        "ResearchPanel",
        {{"ResearchMgr", researchMgr}, {"UserMgr", _userMgr}, {"UnLockMgr", unLockMgr}, {"Timer", timer}});
    if (!m_Started) return;
    // The first paint comes before the subscriptions, since the change event says nothing about
    // the state that already exists.
    Refresh();
    std::vector<engine::Connection>& c = m_Connections;
    // The handlers capture this panel, so the connections kept in the vector must be dropped
    // before the panel goes away.
    c.push_back(view->OnItemClickedEvent.Connect([this](std::int32_t id) { OnResearchItemClick(id); }));
    c.push_back(researchMgr->OnChangedEvent.Connect([this] { Refresh(); }));
    if (view->StrengthBtn != nullptr)
        c.push_back(view->StrengthBtn->OnClickNotify.Connect([this](UIButton*) { OnStrengthButtonClick(); }));
    if (view->CloseBtn != nullptr)
        c.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { OnCloseButtonClick(); }));
    if (view->AdsBtn != nullptr)
        c.push_back(view->AdsBtn->OnClickNotify.Connect([this](UIButton*) { OnAdsButtonClick(); }));
    if (view->GemsBtn != nullptr)
        c.push_back(view->GemsBtn->OnClickNotify.Connect([this](UIButton*) { OnGemsButtonClick(); }));
    c.push_back(_userMgr->OnMineStoneChangeEvent.Connect([this](double v) { RefreshResearch(v); }));
    // The stone event reports changes, so the present amount is pushed once by hand. Without it
    // the total and the red dot would wait for the next gain or spending.
    RefreshResearch(_userMgr->MineStone());
    c.push_back(timer->OneSecondTickIgnorePauseListener.Connect([this] { TimeUpdate(); }));
}

void ResearchPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(param);
    // Not started: Init has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    // The screen reads nothing from its parameter, but one meant for another screen means a
    // wrong open: it closes again. A bare base parameter (an open by name) is taken as empty.
    const bool ours = param != nullptr && (dynamic_cast<const ResearchPanelParam*>(param.get()) != nullptr ||
                                           typeid(*param) == typeid(PanelParamBase));
    if (!ours)
    {
        engine::Log::Error(param == nullptr
                               ? "ResearchPanel.OpenFinish: opened without a parameter; closed"
                               : "ResearchPanel.OpenFinish: opened with another screen's parameter; closed");
        Close(nullptr);
        return;
    }
    // 1 is the top end of the normalized scroll range. It is set on each accepted open because a
    // cached screen would otherwise keep its last position.
    if (ResearchPanelView* view = TypedView(); view != nullptr && view->scrollRect != nullptr)
        view->scrollRect->SetVerticalNormalizedPosition(1.0f);
}

void ResearchPanel::Refresh()
{
    ResearchPanelView* view = TypedView();
    if (view != nullptr) view->Refresh(*researchMgr);
}

void ResearchPanel::RefreshResearch(double v)
{
    const bool unlocked = unLockMgr->IdIsUnLock(UserMgr::SpUnlcokId);
    // The dot needs both conditions: 5 stones with the feature unlocked send 1, while 4.9 stones,
    // or any amount with it locked, send 0. This comes before the view test, so the dot is updated
    // without a view too.
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(RedPointKey,
                                                                    v >= RedPointStones && unlocked ? 1 : 0);
    if (ResearchPanelView* view = TypedView()) view->Refresh(v);
}

void ResearchPanel::OnResearchItemClick(std::int32_t id)
{
    researchMgr->SelectResearchInfo(id);
}

void ResearchPanel::Tip(std::int32_t textId)
{
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId));
}

void ResearchPanel::OnStrengthButtonClick()
{
    // The checks run from general to particular: a running research, a missing selection, a locked
    // node, the maximum level, the price. The first that fails ends the tap, so a locked node the
    // player cannot afford reports the lock. A missing selection is the one case without a tip.
    if (researchMgr->Researching())
    {
        Tip(TextResearching);
        return;
    }
    ResearchInfo* info = researchMgr->CurSelectedResearchInfo();
    if (info == nullptr) return;
    if (!info->UnLock)
    {
        Tip(TextLocked);
        return;
    }
    if (info->IsMaxLv())
    {
        Tip(TextMaxLv);
        return;
    }
    // Both values are copied before the purchase, so the report below names the price that was
    // paid, whatever starting the research does to the node's next cost.
    const std::int32_t costId = info->Table->LvUpCostId;
    const double cost = info->NextLvCost;
    if (!_userMgr->CanCost(costId, cost))
    {
        Tip(TextCannotPay);
        return;
    }
    // The payment comes after the last check that can refuse the tap, so a refusal costs nothing.
    _userMgr->Cost(costId, cost);
    researchMgr->StartResearch(info->Id());
    if (buyPointMgr != nullptr) buyPointMgr->ResearchCost(costId, cost);
}

bool ResearchPanel::CanSpeedUp() const
{
    // The time test keeps an overdue research, which still counts as running, from using up an ad
    // or gems. The null test lets the gem handler use the running node directly.
    return researchMgr->Researching() && researchMgr->CurrentResearching() != nullptr &&
           researchMgr->RemainingTime() > 0;
}

void ResearchPanel::OnAdsButtonClick()
{
    if (!CanSpeedUp()) return;
    // The limit is tested before the ad is played, so the player does not watch one that brings no
    // reward.
    if (researchMgr->AdsLimit() <= 0)
    {
        Tip(TextNoAds);
        return;
    }
    // The reward is given in the callback and not here, because the outcome is not known until the
    // ad ends.
    PlayRewardAd(AdPage, AdTag, m_Lifetime.Bind(this, &ResearchPanel::OnAdsResult));
}

void ResearchPanel::OnAdsResult(bool success)
{
    // A failed or cancelled ad changes nothing.
    if (success) researchMgr->GetAdsReward();
}

void ResearchPanel::OnGemsButtonClick()
{
    if (!CanSpeedUp()) return;
    const ResearchInfo* running = researchMgr->CurrentResearching();
    // The price is read once, so the check, the payment and the report share one figure.
    const double price = researchMgr->ImmediateCostCount();
    if (!_userMgr->CanCost(running->PerMinCostId(), price))
    {
        Tip(TextCannotPay);
        return;
    }
    _userMgr->Cost(running->PerMinCostId(), price);
    researchMgr->GetGemReward();
    if (buyPointMgr != nullptr) buyPointMgr->ResearchSpeedUp(price);
}

void ResearchPanel::TimeUpdate()
{
    if (!researchMgr->Researching()) return;
    ResearchPanelView* view = TypedView();
    if (view == nullptr) return;
    // An overdue research shows 0 until the manager's own tick finishes it.
    const std::int64_t remaining =
        std::clamp<std::int64_t>(researchMgr->RemainingTime(), 0, std::numeric_limits<std::int32_t>::max());
    // The clamp makes this cast lossless: -3 seconds becomes 0, and a value too large for 32 bits
    // stops at their maximum instead of wrapping.
    view->UpdateTime(Tools::GetTimeHour(static_cast<std::int32_t>(remaining)));
}

void ResearchPanel::OnCloseButtonClick()
{
    Close(nullptr);
}

void ResearchPanel::Dispose()
{
    // Handlers and the ad callback are cut off before the base class tears down, so no event
    // reaches a half-disposed panel. With the started flag cleared, another open closes the screen
    // unless Init has succeeded again.
    m_Connections.clear();
    m_Lifetime.Expire();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
