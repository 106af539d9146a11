/*
 * Joins the player's heroes and crystals to the hero change view. Init wires the view's buttons
 * and events once, while RegisterEvent connects the player's signals for as long as the screen is
 * shown and UnRegisterEvent drops them, so the two kinds of connection sit in separate lists.
 * Click handlers change the player or the selected hero and do not redraw; drawing is left to the
 * Refresh methods that the signals call. A started flag, set by Init and reset by Dispose, keeps
 * Open, Close and RegisterEvent away from a missing player.
 */
#include "screens/herochange/HeroChangePanel.h"

#include "core/events/EventManager.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "player/HeroInfo.h"
#include "player/UserMgr.h"
#include "screens/herochange/HeroChangePanelParam.h"
#include "screens/herochange/HeroChangePanelView.h"
#include "tables/rows/GameAdsTable.h"
#include "tables/rows/HeroTable.h"
#include "ui/panels/UIManager.h"
#include "ui/redpoint/RedPointConst.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <limits>
#include <string>
#include <typeinfo>

namespace
{
// The balance as the screen shows it: truncated, and held within an int.
std::int32_t ShownCount(double value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also ends as 0
    // instead of reaching the cast.
    if (!(value > 0.0)) return 0;
    // Tested before the cast, because converting a double outside the int range is undefined;
    // 3000000000.0 is shown as 2147483647.
    if (value >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    // Drops the fraction, so 12.9 is shown as 12 and a crystal that is not yet whole is not
    // counted.
    return static_cast<std::int32_t>(value);
}
} // namespace

void HeroChangePanel::Register()
{
    HeroChangePanelView::Register();
    (void)LumoFrameWork::UIManager::NameOf<HeroChangePanel>();
}

// Null both when there is no live view and when the live view is of another class; callers need
// only the one check.
HeroChangePanelView* HeroChangePanel::TypedView() const
{
    return dynamic_cast<HeroChangePanelView*>(LiveView());
}

bool HeroChangePanel::UsableParam(const Param& param)
{
    if (param == nullptr) return false;
    const PanelParamBase& given = *param;
    // The typeid test matches an object that is exactly the base, so another screen's parameter,
    // which also derives from the base, fails it and then fails the cast as well.
    return typeid(given) == typeid(PanelParamBase) ||
           dynamic_cast<const HeroChangePanelParam*>(&given) != nullptr;
}

void HeroChangePanel::Init()
{
    CenterScaleOpenPanel::Init();
    view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("HeroChangePanel: its view is not a HeroChangePanelView");
        return;
    }
    // Emptied before wiring, so that a second Init does not leave each click connected twice.
    std::vector<engine::Connection>& c = m_ViewConnections;
    c.clear();
    m_Started = Injection::HasRequiredServices("HeroChangePanel", {{"UserMgr", _userMgr}});
    // Nothing is connected from here on without the player, not even the close button; Open is
    // what takes the screen away again in that case.
    if (!m_Started) return;
    c.push_back(ConnectClick(view->CloseBtn, this, &HeroChangePanel::OnCloseBtnClick));
    c.push_back(ConnectClick(view->AdBtn, this, &HeroChangePanel::OnAdBtnClick));
    c.push_back(ConnectClick(view->AchieveBtn, this, &HeroChangePanel::OnAchieveBtnClick));
    c.push_back(ConnectClick(view->EquipBtn, this, &HeroChangePanel::OnEquipBtnClick));
    // Every click and every repeat while held.
    if (view->StrengthBtn != nullptr)
        c.push_back(view->StrengthBtn->OnClickRefreshDataNotify.Connect(
            [this](UIButton* btn, bool isPressing) { OnStrengthBtnClick(btn, isPressing); }));
    c.push_back(view->OnSelectHeroEvent.Connect([this](std::int32_t id) { OnSelectHero(id); }));
    c.push_back(
        view->OnPlayerFactorClickEvent.Connect([this](std::int32_t index) { OnPlayerFactorClick(index); }));
}

void HeroChangePanel::Open(Param param, engine::Action<> callBack)
{
    const bool usable = UsableParam(param);
    // The base opens even for a parameter that will be refused, so the Close below acts on a panel
    // that has been through its opening.
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    if (!usable)
    {
        engine::Log::Failure("HeroChangePanel was opened without a HeroChangePanelParam; it closes again");
        Close(nullptr);
        return;
    }
    // Not started: Init has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    // With no battle hero the selection stays as it was.
    if (HeroInfo* battle = _userMgr->CurHeroInfo())
    {
        battle->UnSelectALlOwnFactorInfo();
        // Replaces whatever hero was selected when the screen was last used.
        _userMgr->SelectHero(battle->Id());
    }
}

void HeroChangePanel::Refresh(Param param)
{
    // Must be worked out before the next line, which moves the parameter away and leaves nothing
    // reliable to test.
    const bool usable = UsableParam(param);
    CenterScaleOpenPanel::Refresh(std::move(param));
    if (usable) return;
    engine::Log::Failure("HeroChangePanel was refreshed without a HeroChangePanelParam; it closes");
    Close(nullptr);
}

void HeroChangePanel::Close(engine::Action<> callBack)
{
    CenterScaleOpenPanel::Close(std::move(callBack));
    // Open also calls Close for a panel that did not start, where the player may be missing, so
    // the flag is tested before the player is touched.
    if (!m_Started) return;
    if (HeroInfo* battle = _userMgr->CurHeroInfo()) battle->UnSelectALlOwnFactorInfo();
}

void HeroChangePanel::RegisterEvent()
{
    CenterScaleOpenPanel::RegisterEvent();
    if (!m_Started) return;
    std::vector<engine::Connection>& c = m_ShownConnections;
    // Registering again replaces the earlier connections instead of adding to them, so a change is
    // handled once.
    c.clear();
    m_FollowedHero = _userMgr->CurHeroInfo();
    if (m_FollowedHero != nullptr)
        c.push_back(m_FollowedHero->OnChangedEvent.Connect([this](HeroInfo* info) { RefreshFactor(info); }));
    c.push_back(_userMgr->OnHeroInfoChangeEvent.Connect([this] { RefreshHeros(); }));
    c.push_back(_userMgr->OnHeroSystemAdChangeEvent.Connect([this] { RefreshHeroSystemAd(); }));
    c.push_back(_userMgr->OnCrystalChangeEvent.Connect([this](double now) { RefreshCrystal(now); }));
    // The signals report later changes only, so the present state is drawn here by hand, after
    // connecting.
    if (view != nullptr) view->RefreshPlayerFactor01(m_FollowedHero);
    RefreshHeros();
    RefreshHeroSystemAd();
    // The argument has no effect: RefreshCrystal reads the balance from the player itself.
    RefreshCrystal(0.0);
}

void HeroChangePanel::UnRegisterEvent()
{
    CenterScaleOpenPanel::UnRegisterEvent();
    m_ShownConnections.clear();
    m_FollowedHero = nullptr;
}

void HeroChangePanel::RefreshFactor(HeroInfo* info)
{
    // A player signal can be handled while no view is set, so each refresh checks for one.
    if (view == nullptr) return;
    // The block shows the selected hero: a change of the followed battle hero while another
    // hero is selected leaves it alone.
    if (_userMgr->CurSelectInfo != nullptr && info != _userMgr->CurSelectInfo) return;
    view->RefreshPlayerFactor01(info);
}

void HeroChangePanel::RefreshHeros()
{
    if (view == nullptr) return;
    const GameAdsTable* ads = _userMgr->HeroSystemGameAdsTable;
    // A missing ads row is shown as a reward of 0 rather than stopping the hero list from being
    // drawn.
    view->RefreshHeros(&_userMgr->AllHeros, _userMgr->HeroSystemTodayCanAd(),
                       ads != nullptr ? ads->AdsRewardNum : 0);
}

void HeroChangePanel::RefreshHeroSystemAd()
{
    if (view == nullptr) return;
    const GameAdsTable* ads = _userMgr->HeroSystemGameAdsTable;
    // Touches the ad button and its text alone; the hero cells are not filled again for an ad
    // change.
    view->ShowAd(_userMgr->HeroSystemTodayCanAd(), ads != nullptr ? ads->AdsRewardNum : 0);
}

void HeroChangePanel::RefreshCrystal(double now)
{
    (void)now;
    const double crystals = _userMgr->Crystal();
    // Sent before the view is looked at, so the red dot follows the balance even without a view.
    // It tests the untruncated balance: 0.9 clears the dot, 1.0 sets it.
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(
        std::string(RedPointConst::GloopPlayerChangeRoleAndStrength), crystals >= 1.0 ? 1 : 0);
    const HeroInfo* battle = _userMgr->CurHeroInfo();
    // Without a battle hero or its table row the cost is 0, so a balance of 7 reads "7/0" and
    // stays white.
    const std::int32_t cost = battle != nullptr && battle->Table != nullptr ? battle->Table->ClickCostNum : 0;
    if (view != nullptr) view->ShowCrystal(ShownCount(crystals), cost);
}

void HeroChangePanel::OnSelectHero(std::int32_t herId)
{
    _userMgr->SelectHero(herId);
}

void HeroChangePanel::OnPlayerFactorClick(std::int32_t index)
{
    if (HeroInfo* selected = _userMgr->CurSelectInfo) selected->SelectOwnFactorInfo(index);
}

std::int32_t HeroChangePanel::StrengthCost() const
{
    // The price comes from the battle hero, though the experience goes to the selected one; the
    // two can differ.
    const HeroInfo* battle = _userMgr->CurHeroInfo();
    // A cost of 0 is valid, so failure needs a negative value. This case returns without a log
    // line.
    if (battle == nullptr || battle->Table == nullptr) return -1;
    const std::int32_t cost = battle->Table->ClickCostNum;
    if (cost < 0)
    {
        engine::Log::Failure("HeroTable row " + std::to_string(battle->Table->Id) + " ClickCostNum " +
                             std::to_string(cost) + " is negative; nothing is strengthened");
        return -1;
    }
    // Checked here because this row names the currency the cost is paid in; a result of 0 or more
    // therefore promises the caller that the row exists.
    if (_userMgr->HeroSystemGameAdsTable == nullptr)
    {
        engine::Log::Failure("GameAdsTable has no row " + std::to_string(UserMgr::HeroSystemId) +
                             "; the crystals are not known and nothing is strengthened");
        return -1;
    }
    return cost;
}

void HeroChangePanel::OnStrengthBtnClick(UIButton* btn, bool isPressing)
{
    // A hold charges one click per repeat; its release and the click after it charge nothing.
    const HoldPress::Step step = m_StrengthHold.Take(btn, isPressing);
    if (step == HoldPress::Step::Release || step == HoldPress::Step::None) return;
    // Everything is checked before anything is spent: no hero, one not owned or one at its
    // maximum level takes no crystals.
    HeroInfo* selected = _userMgr->CurSelectInfo;
    if (selected == nullptr || !selected->IsUnLock() || selected->IsLvMax) return;
    const std::int32_t cost = StrengthCost();
    if (cost < 0) return;
    // The row can be read without a null check, since StrengthCost returned a cost that was not
    // negative.
    const std::int32_t crystalId = _userMgr->HeroSystemGameAdsTable->AdsRewardId;
    if (!_userMgr->CanCost(crystalId, cost)) return;
    const std::int32_t exp = _userMgr->GetExpPerCrystal();
    // Comes before Cost so that a bad table value cannot take crystals and give nothing in return.
    if (exp <= 0)
    {
        engine::Log::Failure("a click gives " + std::to_string(exp) +
                             " experience (GameInitTable PerCrystalExp); no crystals are spent");
        return;
    }
    _userMgr->Cost(crystalId, cost);
    selected->AddExp(exp);
}

void HeroChangePanel::OnAdBtnClick()
{
    if (!_userMgr->HeroSystemTodayCanAd()) return;
    // The ad may end after this panel is disposed, so the callback holds a handle that can expire
    // instead of a bare pointer.
    const engine::Handle<HeroChangePanel> self = m_Lifetime.Watch(this);
    PlayRewardAd(AdPage, AdTag,
                 [self](bool watched)
                 {
                     HeroChangePanel* panel = self.Get();
                     if (!watched || panel == nullptr) return;
                     // Counts the day's ad and grants its crystals; refused past the day's limit.
                     panel->_userMgr->HeroSystemUseTodayAd();
                 });
}

void HeroChangePanel::OnAchieveBtnClick()
{
    if (uiMgr != nullptr) uiMgr->ClearPanel();
    // The hub deselects its bottom menu on every redirect before it selects the page.
    LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(AchieveRedirectId);
}

void HeroChangePanel::OnEquipBtnClick()
{
    // The view's HandleSelectInfo shows this button for an owned hero that is not already the
    // battle hero.
    _userMgr->ChangeCurRole(_userMgr->CurSelectInfo);
}

void HeroChangePanel::OnCloseBtnClick()
{
    Close(nullptr);
}

void HeroChangePanel::Dispose()
{
    m_ViewConnections.clear();
    m_ShownConnections.clear();
    m_FollowedHero = nullptr;
    // Makes the handle held by an ad callback still under way come back null, so that callback
    // does nothing.
    m_Lifetime.Expire();
    // From here Close, Open and RegisterEvent no longer reach for the player.
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
    // Cleared last, after the base has finished its own disposal.
    view = nullptr;
}
