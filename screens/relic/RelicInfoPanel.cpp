/*
 * Runs the screen of one relic group: it picks the group, turns button presses into calls on the
 * player, and redraws. Open checks the parameter, stores the group's index and makes sure a relic
 * is selected where it can. The button handlers do not touch the view; they change the player's
 * data, and the player's change event leads back to RefreshRelicInfos, which redraws from the
 * current state. m_Started guards Open, and m_HasGroup guards whatever depends on CurSlotId.
 */
#include "screens/relic/RelicInfoPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameMathFormat.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "player/RelicInfo.h"
#include "player/RelicItemInfo.h"
#include "player/UserMgr.h"
#include "screens/relic/RelicInfoPanelParam.h"
#include "screens/relic/RelicInfoPanelView.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

namespace
{
constexpr std::int32_t TipNotEnough = 11058;
constexpr std::int32_t TipEquipped = 11068;

void Tip(std::int32_t textId)
{
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId));
}
} // namespace

RelicInfoPanelView* RelicInfoPanel::TypedView() const
{
    return dynamic_cast<RelicInfoPanelView*>(LiveView());
}

void RelicInfoPanel::Init()
{
    UIBasePanel::Init();
    RelicInfoPanelView* view = TypedView();
    if (view == nullptr) return;
    m_Started = Injection::HasRequiredServices("RelicInfoPanel", {{"UserMgr", _userMgr}});
    if (!m_Started) return;
    m_Connections.push_back(ConnectClick(view->CloseBtn, [this] { Close(nullptr); }));
    m_Connections.push_back(ConnectClick(view->EquipBtn, this, &RelicInfoPanel::OnEquipBtnClick));
    m_Connections.push_back(ConnectClick(view->NextArrowBtn, this, &RelicInfoPanel::OnNextArrowBtnClick));
    m_Connections.push_back(ConnectClick(view->PreArrowBtn, this, &RelicInfoPanel::OnPreArrowBtnClick));
    // This button uses a different notification from the others because the handler needs to know
    // whether the press is still held.
    if (view->StrengthBtn != nullptr)
        m_Connections.push_back(view->StrengthBtn->OnClickRefreshDataNotify.Connect(
            [this](UIButton* button, bool isPressing) { OnStrengthBtnClick(button, isPressing); }));
    m_Connections.push_back(view->OnRelicItemClickEvent.Connect([this](int id) { OnRelicItemClick(id); }));
    m_Connections.push_back(_userMgr->OnRelicInfosChangeEvent.Connect([this] { RefreshRelicInfos(); }));
}

void RelicInfoPanel::Open(Param param, engine::Action<> callBack)
{
    // The parameter is not moved here, since it is read again below.
    UIBasePanel::Open(param, std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started)
    {
        Close(nullptr);
        return;
    }
    const auto* typed = dynamic_cast<const RelicInfoPanelParam*>(param.get());
    const std::size_t groups = _userMgr->AllRelicInfos.size();
    // With 4 groups the slots 0 to 3 pass, while -1 and 4 are refused. The sign is tested before
    // the cast to an unsigned type.
    if (typed == nullptr || typed->SlotId < 0 || static_cast<std::size_t>(typed->SlotId) >= groups)
    {
        engine::Log::Failure(typed == nullptr ? std::string("no relic group named by the parameter")
                                              : "no relic group " + std::to_string(typed->SlotId));
        if (!m_HasGroup) Close(nullptr);
        return;
    }
    // Both fields are set before SelectRelic, because its change event runs RefreshRelicInfos,
    // which reads them.
    CurSlotId = typed->SlotId;
    m_HasGroup = true;
    const RelicInfo& group = *_userMgr->AllRelicInfos[static_cast<std::size_t>(CurSlotId)];
    if (group.CurEquipRelicItemInfo != nullptr)
        _userMgr->SelectRelic(group.CurEquipRelicItemInfo->Id()); // its change event refreshes
    else if (group.CurSelectItemInfo == nullptr && !group.RelicItemInfos.empty())
        // Nothing equipped or chosen yet (a new player): the group opens on its first relic, so
        // the panel has one to show instead of blank lines.
        _userMgr->SelectRelic(group.RelicItemInfos.front()->Id());
    // Also covers the case where neither branch selected anything, such as a group with a chosen
    // relic but none equipped.
    RefreshRelicInfos();
}

void RelicInfoPanel::Dispose()
{
    // The handlers capture this, so they are cut before the base tears the panel down.
    m_Connections.clear();
    m_Started = false;
    UIBasePanel::Dispose();
}

void RelicInfoPanel::RefreshRelicInfos()
{
    RelicInfoPanelView* view = TypedView();
    if (view == nullptr || !m_HasGroup) return;
    // The index was checked in Open, but the list is read afresh on each refresh, so its size is
    // tested again.
    if (static_cast<std::size_t>(CurSlotId) >= _userMgr->AllRelicInfos.size()) return;
    view->RefreshInfo(_userMgr->AllRelicInfos[static_cast<std::size_t>(CurSlotId)].get(),
                      GameMath::GetDoubleString(_userMgr->RelicPoint(), true));
}

void RelicInfoPanel::OnRelicItemClick(int id)
{
    _userMgr->SelectRelic(id);
}

void RelicInfoPanel::OnEquipBtnClick()
{
    if (!m_HasGroup) return;
    const RelicItemInfo* selected = _userMgr->GetSelectRelicItemInfo(CurSlotId);
    // A relic not found yet cannot be worn.
    if (selected == nullptr || selected->IsLock()) return;
    // The worn relic gets a tip in place of a second EquipRelic call.
    if (selected->IsEquipped())
    {
        Tip(TipEquipped);
        return;
    }
    _userMgr->EquipRelic(selected->Id());
}

void RelicInfoPanel::OnStrengthBtnClick(UIButton* btn, bool isPressing)
{
    if (!m_HasGroup) return;
    // Take comes before the relic and price checks, so a release is still handled when the points
    // have run out during the hold.
    const HoldPress::Step step = m_StrengthHold.Take(btn, isPressing);
    if (step == HoldPress::Step::None) return;
    if (step == HoldPress::Step::Release)
    {
        // The repeats levelled without the factor change: it is raised once for all of them.
        if (m_StrengthHold.HeldSteps() > 0) _userMgr->EmitOnFactorsChangedEvent();
        return;
    }
    const RelicItemInfo* selected = _userMgr->GetSelectRelicItemInfo(CurSlotId);
    // A relic not found yet has no level to raise.
    if (selected == nullptr || selected->IsLock()) return;
    // Copied once, so the amount tested and the amount paid are the same even though levelling may
    // change the price.
    const double cost = selected->NextLvCost;
    if (!_userMgr->CanCost(RelicPointRewardId, cost))
    {
        Tip(TipNotEnough);
        return;
    }
    _userMgr->Cost(RelicPointRewardId, cost);
    const bool repeat = step == HoldPress::Step::Repeat;
    // A single press passes true and raises the factor change itself; a repeat passes false and
    // leaves that to the release. A hold with 4 paid repeats makes 4 such calls and then one
    // event.
    _userMgr->LvUpRelic(selected->Id(), !repeat);
    // Counted only after a paid level, so a repeat refused for lack of points does not cause an
    // event at the release.
    if (repeat) m_StrengthHold.Bought();
}

void RelicInfoPanel::OnNextArrowBtnClick()
{
    // Without the guard, an arrow pressed before a group is set would step through group 0, the
    // default of CurSlotId.
    if (m_HasGroup) _userMgr->NextSelect(CurSlotId);
}

void RelicInfoPanel::OnPreArrowBtnClick()
{
    if (m_HasGroup) _userMgr->PreSelect(CurSlotId);
}
