/*
 * Turns presses on the relic, talent and trait tabs into checked and paid changes of the player's
 * data, and redraws the tabs from that data's events. Bind finds the parts through the view,
 * connects buttons and player events, then runs a first refresh of each tab. A paid press tests
 * its conditions first and answers a refusal with a tip before anything is spent. List refreshers
 * return unless the hero page is selected, so a page switch runs them again; currency refreshers
 * are not held back by the page.
 */
#include "hub/HubHeroTabs.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "player/RelicInfo.h"
#include "player/SpInfo.h"
#include "player/TraitInfo.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "screens/relic/RelicBookPanel.h"
#include "screens/relic/RelicBookPanelParam.h"
#include "screens/relic/RelicInfoPanel.h"
#include "screens/relic/RelicInfoPanelParam.h"
#include "screens/relic/RelicItemInfoPanel.h"
#include "screens/relic/RelicItemInfoPanelParam.h"
#include "screens/traits/TraitsBookPanel.h"
#include "screens/traits/TraitsBookPanelParam.h"
#include "screens/traits/TraitsGearPanel.h"
#include "screens/traits/TraitsGearPanelParam.h"
#include "tables/rows/TalentTable.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <memory>

namespace
{
// Text ids that Tip looks up in the localized texts when a press is refused.
constexpr std::int32_t TipNotEnough = 11058;
constexpr std::int32_t TipSpMaxLv = 11059;
constexpr std::int32_t TipSpLocked = 11060;
constexpr std::int32_t TipNothingToReset = 11061;
constexpr std::int32_t TipRelicGroupLocked = 11062;
constexpr std::int32_t TipAllTraitsLocked = 11057;

void Tip(std::int32_t textId)
{
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId));
}

// Sends the unlit state as well as the lit one, so a dot goes out again once its condition no
// longer holds.
void SetRedPoint(const char* key, bool lit)
{
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(key, lit ? 1 : 0);
}
} // namespace

void HubHeroTabs::InjectMembers(Injection::Injector& injector)
{
    injector.Member(userMgr);
    injector.Member(unLockMgr);
    injector.Member(uiMgr);
}

void HubHeroTabs::Init(MainPanel& panel, MainPanelView& view)
{
    (void)panel;
    MainPanelView* viewPtr = &view;
    // The page index is asked from the view at each check rather than stored, so it is current.
    // The view must therefore outlive the binding, which Dispose ends.
    Bind(view, [viewPtr] { return viewPtr->CurBottomBtnIndexIsPressing(); });
}

void HubHeroTabs::Bind(UIViewBase& view, std::function<int()> curBottomBtnIndex)
{
    // Runs before the service check: a repeated Bind does not double the handlers, and one that
    // fails leaves the tabs unbound instead of tied to the old view.
    Dispose();
    // Without the player or the unlocks the tabs have nothing to show: they stay unbound and
    // answer nothing.
    if (!Injection::HasRequiredServices("HubHeroTabs", {{"UserMgr", userMgr}, {"UnLockMgr", unLockMgr}}))
        return;
    // Needed before the refreshes at the end: while it is empty HeroPageShown answers false and
    // the lists would stay unfilled.
    m_CurBottomBtnIndex = std::move(curBottomBtnIndex);
    // The buttons connected below are found here, so this must come before the connections.
    m_View.Init(view);
    m_Connections.push_back(m_View.OnRelicItemClickEvent.Connect([this](int id) { OnRelicItemClick(id); }));
    m_Connections.push_back(ConnectClick(m_View.FindBtn, this, &HubHeroTabs::OnFindBtnClick));
    m_Connections.push_back(ConnectClick(m_View.BookBtn, this, &HubHeroTabs::OnBookBtnClick));
    m_Connections.push_back(m_View.OnSpInfoItemClickEvent.Connect([this](int id) { OnSpInfoItemClick(id); }));
    m_Connections.push_back(ConnectClick(m_View.ResetBtn, this, &HubHeroTabs::OnResetBtnSpClick));
    // This button reports its pressing state along with the press, which OnStrengthBtnSpClick
    // needs to tell a held repeat from a release.
    if (m_View.StrengthBtn != nullptr)
        m_Connections.push_back(m_View.StrengthBtn->OnClickRefreshDataNotify.Connect(
            [this](UIButton* button, bool isPressing) { OnStrengthBtnSpClick(button, isPressing); }));
    m_Connections.push_back(
        m_View.OnTraitsItemClickEvent.Connect([this](int uid) { OnTraitsItemClick(uid); }));
    m_Connections.push_back(ConnectClick(m_View.ChangeBtn, this, &HubHeroTabs::OnChangeBtnTraitsClick));
    m_Connections.push_back(ConnectClick(m_View.TraitsBookBtn, this, &HubHeroTabs::OnBookBtnTraitsClick));
    m_Connections.push_back(ConnectClick(m_View.GearBtn, this, &HubHeroTabs::OnGearBtnTraitsClick));
    m_Connections.push_back(userMgr->OnRelicInfosChangeEvent.Connect([this] { RefreshRelicItems(); }));
    m_Connections.push_back(
        userMgr->OnRelicPointChangeEvent.Connect([this](double now) { RefreshRelicCost(now); }));
    m_Connections.push_back(userMgr->OnSpInfosChangeEvent.Connect([this] { RefreshSpInfos(); }));
    m_Connections.push_back(userMgr->OnTalentsChangeEvent.Connect([this](double v) { RefreshSp(v); }));
    m_Connections.push_back(userMgr->OnTraitInfoChangeEvent.Connect([this] { RefreshTraitItems(); }));
    m_Connections.push_back(
        userMgr->OnAtrChangeEvent.Connect([this](double points) { RefreshGearCost(points); }));
    // The events bring only later changes, so the present values are put in by hand once.
    RefreshRelicItems();
    RefreshRelicCost(userMgr->RelicPoint());
    RefreshSpInfos();
    RefreshSp(userMgr->Talent());
    RefreshTraitItems();
    RefreshGearCost(userMgr->Atr());
}

// Makes up for changes that came while another page was selected. Each refresher checks the page
// itself, so leaving the hero page redraws nothing. The currency texts are not repeated here, as
// they do not wait for the page.
void HubHeroTabs::OnBottomBtnIndexIsChange()
{
    RefreshTraitItems();
    RefreshSpInfos();
    RefreshRelicItems();
}

void HubHeroTabs::Dispose()
{
    // Handlers are cut before the view and the page source go, so no player event reaches
    // half-released tabs.
    m_Connections.clear();
    m_View.Dispose();
    m_SpHold = {};
    m_CurBottomBtnIndex = nullptr;
}

bool HubHeroTabs::HeroPageShown() const
{
    // The first test guards the call: invoking an empty std::function throws.
    return m_CurBottomBtnIndex && m_CurBottomBtnIndex() == HeroPageIndex;
}

// ---- relics ----

void HubHeroTabs::RefreshRelicItems()
{
    if (!HeroPageShown()) return;
    // A find moves the price on, so the price text is redrawn together with the slots.
    m_View.RefreshRelicCost(userMgr->RelicPoint(), userMgr->CurFindRelicCost);
    m_View.RefreshRelicItems(userMgr->AllRelicInfos);
}

// The argument is ignored and the total is read from userMgr, so the red point and both texts rest
// on the same figures.
void HubHeroTabs::RefreshRelicCost(double now)
{
    (void)now;
    const bool unlocked = unLockMgr->IdIsUnLock(UserMgr::RelicUnlockId);
    // Strictly more: points equal to the price do not light it.
    SetRedPoint(RelicRedPointKey, unlocked && userMgr->RelicPoint() > userMgr->CurFindRelicCost);
    m_View.RefreshRelicCost(userMgr->RelicPoint(), userMgr->CurFindRelicCost);
}

// The id serves directly as an index into AllRelicInfos. With five groups, -1 and 5 both find no
// group and get the same tip as a locked one.
void HubHeroTabs::OnRelicItemClick(int id)
{
    const auto& groups = userMgr->AllRelicInfos;
    const RelicInfo* group = id >= 0 && static_cast<std::size_t>(id) < groups.size()
                                 ? groups[static_cast<std::size_t>(id)].get()
                                 : nullptr;
    if (group == nullptr || group->IsLock)
    {
        Tip(TipRelicGroupLocked);
        return;
    }
    auto param = std::make_shared<RelicInfoPanelParam>();
    param->SlotId = id;
    OpenScreen<RelicInfoPanel>(param);
}

// Goes in the order check, draw, charge. A failed check draws nothing, and a draw without a relic
// returns before the charge and before a screen opens.
void HubHeroTabs::OnFindBtnClick()
{
    // The price of this find: the find itself moves CurFindRelicCost on to the next one.
    const double cost = userMgr->CurFindRelicCost;
    if (!userMgr->CanCost(RelicPointRewardId, cost))
    {
        Tip(TipNotEnough);
        return;
    }
    // Paid only for a relic found: once every relic is found the find gives nothing and costs nothing.
    RelicItemInfo* found = userMgr->LotteryRelic();
    if (found == nullptr) return;
    userMgr->Cost(RelicPointRewardId, cost);
    auto param = std::make_shared<RelicItemInfoPanelParam>();
    param->Info = found;
    OpenScreen<RelicItemInfoPanel>(param);
}

void HubHeroTabs::OnBookBtnClick()
{
    OpenScreen<RelicBookPanel>(std::make_shared<RelicBookPanelParam>());
}

// ---- talents ----

void HubHeroTabs::RefreshSpInfos()
{
    if (!HeroPageShown()) return;
    m_View.RefreshSpInfos(userMgr->AllSpInfos());
}

// The limit itself lights the dot: 5.0 points do, 4.9 do not. Unlike the relic dot, which needs
// more than the price, this one compares with a fixed number.
void HubHeroTabs::RefreshSp(double v)
{
    const bool unlocked = unLockMgr->IdIsUnLock(UserMgr::SpUnlcokId);
    SetRedPoint(SpRedPointKey, unlocked && v >= SpRedPointPoints);
    m_View.RefreshSpTotal(v);
}

void HubHeroTabs::OnSpInfoItemClick(int id)
{
    userMgr->SelectSpInfo(id);
}

// Handles one step of a press or hold on the level-up button. A press and each repeat try to buy
// one level for the selected node; the release buys nothing and only settles the hold. The
// conditions are tested from locked to maximum level to price, so the first that fails picks the
// tip.
void HubHeroTabs::OnStrengthBtnSpClick(UIButton* btn, bool isPressing)
{
    const HoldPress::Step step = m_SpHold.Take(btn, isPressing);
    if (step == HoldPress::Step::None) return;
    if (step == HoldPress::Step::Release)
    {
        // The repeats levelled without the factor change: it is raised once for all of them.
        if (m_SpHold.HeldSteps() > 0) userMgr->EmitOnFactorsChangedEvent();
        return;
    }
    // Read anew at each step, so a repeat is checked against the node's present level and price.
    SpInfo* sel = userMgr->CurSelectedSpInfo();
    if (sel == nullptr) return;
    if (!sel->UnLock)
        Tip(TipSpLocked);
    else if (sel->IsMaxLv())
        Tip(TipSpMaxLv);
    else if (sel->Table == nullptr || !userMgr->CanCost(sel->Table->LvUpCostId, sel->NextLvCost))
        Tip(TipNotEnough);
    else
    {
        userMgr->Cost(sel->Table->LvUpCostId, sel->NextLvCost);
        const bool repeat = step == HoldPress::Step::Repeat;
        // The second argument is true for a single press, which raises the factor change at once,
        // and false for a repeat, which leaves it to the release.
        userMgr->LvUpSpInfo(sel->Id(), !repeat);
        // Counts only levels really bought while held, so a hold whose repeats were all refused
        // raises no factor change on release.
        if (repeat) m_SpHold.Bought();
    }
}

void HubHeroTabs::OnResetBtnSpClick()
{
    if (userMgr->GetCanResetSpInfos().empty())
    {
        Tip(TipNothingToReset);
        return;
    }
    // The price is the first node's, whatever nodes are refunded.
    const auto& nodes = userMgr->AllSpInfos();
    // An empty node list or a first node without a table row leaves this null, which ends in the
    // same early return as a price that cannot be paid.
    const TalentTable* priceRow = !nodes.empty() ? nodes.front()->Table : nullptr;
    if (priceRow == nullptr || !userMgr->CanCost(priceRow->ResetCostId, priceRow->ResetCostNum))
    {
        Tip(TipSpLocked);
        return;
    }
    userMgr->Cost(priceRow->ResetCostId, priceRow->ResetCostNum);
    userMgr->ResetSpInfos();
}

// ---- traits ----

void HubHeroTabs::RefreshTraitItems()
{
    // The page is tested first, so unbound tabs return before userMgr is used. The trait data may
    // be absent, and the tab then keeps what it shows.
    if (!HeroPageShown() || userMgr->TraitInfo() == nullptr) return;
    const TraitInfo& traits = *userMgr->TraitInfo();
    m_View.RefreshTraitItems(traits.Infos);
    m_View.RefreshGearTraitItems(traits.GearInfos);
    RefreshCurGearCost(traits.CurExchangeCost);
}

// Writes the points the player owns. The price of a reroll is a separate text, set by
// RefreshCurGearCost.
void HubHeroTabs::RefreshGearCost(double points)
{
    m_View.RefreshGearCost(points);
}

void HubHeroTabs::RefreshCurGearCost(double cost)
{
    m_View.RefreshCurGearCost(cost);
}

void HubHeroTabs::OnTraitsItemClick(int uid)
{
    if (userMgr->TraitInfo() != nullptr) userMgr->TraitInfo()->Lock(uid);
}

void HubHeroTabs::OnChangeBtnTraitsClick()
{
    if (userMgr->TraitInfo() == nullptr) return;
    TraitInfo& traits = *userMgr->TraitInfo();
    // Tested before the price, so a player with every trait locked gets that tip even when the
    // points are short too.
    if (!traits.CanExchange())
    {
        Tip(TipAllTraitsLocked);
        return;
    }
    if (!userMgr->CanCost(traits.CurExchangeCostTypeId, traits.CurExchangeCost))
    {
        Tip(TipNotEnough);
        return;
    }
    // Charged before Exchange runs, so the amount taken is the one CanCost has just tested.
    userMgr->Cost(traits.CurExchangeCostTypeId, traits.CurExchangeCost);
    traits.Exchange();
}

void HubHeroTabs::OnBookBtnTraitsClick()
{
    OpenScreen<TraitsBookPanel>(std::make_shared<TraitsBookPanelParam>());
}

void HubHeroTabs::OnGearBtnTraitsClick()
{
    OpenScreen<TraitsGearPanel>(std::make_shared<TraitsGearPanelParam>());
}
