/*
 * Shows one partner or skill and lets the player strengthen it, equip it or take it off. Open and
 * Refresh both pass through TakeParam, which stores the item, its id and the direction of the
 * equip button, then draws; the click handlers work on that stored state. Strengthening redraws
 * and leaves the screen open, while a completed equip click reports the change if needed and
 * closes it. Init must have succeeded first, otherwise an open closes the screen again.
 */
#include "screens/iteminfo/EquipInfoPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "platform/BuyPointMgr.h"
#include "player/EquipBaseInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "screens/iteminfo/EquipInfoPanelParam.h"
#include "screens/iteminfo/EquipInfoPanelView.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/ConnectClick.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

namespace
{

using LumoFrameWork::EventManager;

// Looks the text up by id in the current language and broadcasts it; whoever listens to TipEvent
// displays it.
void Tip(std::int32_t textId)
{
    EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId));
}

} // namespace

void EquipInfoPanel::Register()
{
    EquipInfoPanelView::Register();
    // Known by name from the start, so the hub can open it without seeing the class.
    (void)LumoFrameWork::UIManager::NameOf<EquipInfoPanel>();
}

void EquipInfoPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(buyPointMgr);
}

EquipInfoPanelView* EquipInfoPanel::TypedView() const
{
    return dynamic_cast<EquipInfoPanelView*>(LiveView());
}

void EquipInfoPanel::Init()
{
    CenterScaleOpenPanel::Init();
    // Kept for the handlers and Draw, and reset in Dispose.
    view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("EquipInfoPanel.Init: its view is not an EquipInfoPanelView; nothing is wired");
        return;
    }
    // The user manager is the one required service. buyPointMgr may be null, and Track then does
    // nothing.
    m_Started = Injection::HasRequiredServices("EquipInfoPanel", {{"UserMgr", _userMgr}});
    if (!m_Started) return;
    m_Connections.push_back(ConnectClick(view->CloseBtn, this, &EquipInfoPanel::OnClickBtnClick));
    m_Connections.push_back(ConnectClick(view->EquipBtn, this, &EquipInfoPanel::OnEquipBtnClick));
    m_Connections.push_back(ConnectClick(view->StrengthBtn, this, &EquipInfoPanel::OnStrengthBtnClick));
}

void EquipInfoPanel::Open(Param param, engine::Action<> callBack)
{
    // The base opens first, so that a refused parameter is followed by a normal Close. m_Started
    // is tested before TakeParam, which keeps an unwired screen from storing or drawing an item.
    CenterScaleOpenPanel::Open(param, std::move(callBack));
    // Not started (Init has said why), or nothing to show: the screen goes again.
    if (!m_Started || !TakeParam(param)) Close(nullptr);
}

void EquipInfoPanel::Refresh(Param param)
{
    CenterScaleOpenPanel::Refresh(param);
    if (!m_Started || !TakeParam(param)) Close(nullptr);
}

// Returns false when there is nothing to show, and the caller closes the screen. dynamic_cast
// gives null for a null pointer, so a missing parameter, one of another type and one with a null
// Info all end in the same branch.
bool EquipInfoPanel::TakeParam(const Param& param)
{
    const auto* typed = dynamic_cast<const EquipInfoPanelParam*>(param.get());
    EquipBaseInfo* item = typed != nullptr ? typed->Info : nullptr;
    if (dynamic_cast<PartnerInfo*>(item) == nullptr && dynamic_cast<SkillInfo*>(item) == nullptr)
    {
        engine::Log::Error(typed == nullptr
                               ? "EquipInfoPanel.Open: \"EquipInfoPanel\" was opened without an "
                                 "EquipInfoPanelParam; it closes"
                               : "EquipInfoPanel.Open: the parameter holds no skill or partner; it closes");
        // Nothing of an earlier open is acted on.
        info = nullptr;
        selectId = -1;
        return false;
    }
    // All three values are stored before Draw, which reads info and toEquip.
    selectId = item->Id;
    toEquip = typed->ToEquip;
    info = item;
    Draw();
    return true;
}

// Picks the view's method by the item's real type; TakeParam lets in partners and skills, so one
// of the two branches fits.
void EquipInfoPanel::Draw()
{
    if (view == nullptr || info == nullptr) return;
    if (auto* partner = dynamic_cast<PartnerInfo*>(info))
        view->RefreshAtkInfo(*partner, toEquip);
    else if (auto* skill = dynamic_cast<SkillInfo*>(info))
        view->RefreshSkillInfo(*skill, toEquip);
}

void EquipInfoPanel::OnStrengthBtnClick()
{
    if (selectId == -1 || info == nullptr) return;
    // What is not a partner is a skill here, because TakeParam has turned other kinds away.
    if (dynamic_cast<PartnerInfo*>(info) != nullptr)
        _userMgr->StrengthPartner(selectId);
    else
        _userMgr->StrengthSkill(selectId);
    // Redraws without asking whether the level changed, so the view shows the item's present state
    // either way.
    Draw();
}

void EquipInfoPanel::OnEquipBtnClick()
{
    if (info == nullptr) return;
    // An item not owned gives a tip and the screen stays open, as it does further down when no
    // slot is open.
    if (!info->Unlock())
    {
        Tip(TipNotOwned);
        return;
    }
    const bool isPartner = dynamic_cast<PartnerInfo*>(info) != nullptr;
    bool reportedByModel = false;
    // When equipping, open slots are checked before empty ones. No open slot: a tip. Two open and
    // both taken: the item is broadcast for a replacement. One of them free: it is equipped
    // directly. When toEquip is false no slot check is needed and the item is taken off.
    if (toEquip)
    {
        const bool anyOpen = isPartner ? _userMgr->HaveUnlockPartnerSlot() : _userMgr->HaveUnLockSkillSlot();
        if (!anyOpen)
        {
            Tip(isPartner ? TipNoPartnerSlot : TipNoSkillSlot);
            return;
        }
        const bool anyEmpty = isPartner ? _userMgr->HaveEmptyPartnerSlot() : _userMgr->HaveEmptySkillSlot();
        if (!anyEmpty)
        {
            // Every open slot is taken: the hub's page lets the player pick the one to replace.
            EventManager::WillReplaceCommonSlotInfo.BroadCastEvent(info);
        }
        else if (isPartner)
        {
            _userMgr->EquipPartnerToSlot(_userMgr->AllPartnerSlotInfos, info, true);
        }
        else
        {
            _userMgr->EquipSkillToSlot(_userMgr->AllSkillSlotInfos, info, true);
            // Makes Track skip its own report for a skill equipped or taken off directly. Partners
            // and the replacement case leave the flag false.
            reportedByModel = true;
        }
    }
    else if (isPartner)
    {
        _userMgr->EquipPartnerToSlot(_userMgr->AllPartnerSlotInfos, info, false);
    }
    else
    {
        _userMgr->EquipSkillToSlot(_userMgr->AllSkillSlotInfos, info, false);
        reportedByModel = true;
    }
    // After the slot change, so that IsEquiped gives the new state, and before Close, since
    // Dispose clears the info that Track reads.
    Track(reportedByModel);
    Close(nullptr);
}

// Sends the item's id, name, level and equipped state, choosing the call by type. With the flag
// set, no item or no buyPointMgr, nothing is sent.
void EquipInfoPanel::Track(bool reportedByModel)
{
    if (info == nullptr || buyPointMgr == nullptr || reportedByModel) return;
    if (dynamic_cast<PartnerInfo*>(info) != nullptr)
        buyPointMgr->PartnerUnlockedInfo(info->Id, info->Name, info->Lv(), info->IsEquiped());
    else
        buyPointMgr->SkillUnlockedInfo(info->Id, info->Name, info->Lv(), info->IsEquiped());
}

void EquipInfoPanel::OnClickBtnClick()
{
    Close(nullptr);
}

void EquipInfoPanel::Dispose()
{
    // Clicks are disconnected first, before the base is disposed and the pointers their handlers
    // use are cleared. With m_Started false, a later open closes again until Init has succeeded
    // anew.
    m_Connections.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
    view = nullptr;
    info = nullptr;
    selectId = -1;
}
