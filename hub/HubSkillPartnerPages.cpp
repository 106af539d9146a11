/*
 * Runs the skill and partner pages on one shared set of handlers, told apart by Kind. Init builds
 * an adapter view per kind and connects its clicks, and UserMgr's change events lead back to the
 * refresh methods that redraw slots and grid. Clicks bring ids, which are looked up in UserMgr
 * again before anything is opened, equipped, taken out or replaced. An item that finds every open
 * slot full is left waiting in the adapter view until a slot click names the item it replaces.
 * Partner redraws are skipped while another page is selected and made up for when the menu
 * changes.
 */
#include "hub/HubSkillPartnerPages.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "hub/pages/CommonAdapterView.h"
#include "hub/pages/HubItemPageData.h"
#include "player/EquipBaseInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "screens/iteminfo/EquipInfoPanel.h"
#include "screens/iteminfo/EquipInfoPanelParam.h"
#include "ui/guide/GuideCommandItem.h"
#include "ui/guide/GuideMgr.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIManager.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

using LumoFrameWork::EventManager;

HubSkillPartnerPages::HubSkillPartnerPages() = default;
HubSkillPartnerPages::~HubSkillPartnerPages() = default;

void HubSkillPartnerPages::InjectMembers(Injection::Injector& injector)
{
    injector.Member(userMgr);
    injector.Member(guideMgr);
    injector.Member(uiMgr);
}

void HubSkillPartnerPages::Init(MainPanel& panel, MainPanelView& view)
{
    (void)panel;
    // Drops the handlers of an earlier Init first, so that running it again does not make one
    // click act twice.
    m_Connections.clear();
    // Without the player there is nothing to list: the pages stay unbound and answer nothing.
    if (!Injection::HasRequiredServices("HubSkillPartnerPages", {{"UserMgr", userMgr}})) return;
    // Must be set before the first refresh: IsPartnerPageShown reads it, and with a null view the
    // partner page would not be drawn.
    m_View = &view;
    m_PartnerAdapterView = std::make_unique<CommonAdapterView>(view.Find(PartnerPagePath), &view);
    m_SkillAdapterView = std::make_unique<CommonAdapterView>(view.Find(SkillTabPath), &view);

    WireAdapterView(Kind::Partner, *m_PartnerAdapterView);
    m_Connections.push_back(
        userMgr->OnPartnerSlotInfoChangeEvent.Connect([this] { RefreshPartnerSlotItem(); }));
    m_Connections.push_back(userMgr->OnPartnerInfosChangeEvent.Connect([this] { RefreshPartnerItems(); }));
    // Draws only if the partner page is the selected one; otherwise OnBottomBtnIndexIsChange draws
    // it later.
    RefreshPartnerSlotItem();

    WireAdapterView(Kind::Skill, *m_SkillAdapterView);
    if (m_SkillAdapterView->ToBtn != nullptr)
        m_Connections.push_back(
            m_SkillAdapterView->ToBtn->OnClickNotify.Connect([this](UIButton*) { OnSkillToBtnClick(); }));
    m_Connections.push_back(userMgr->OnSkillSlotInfoChangeEvent.Connect([this] { RefreshSkillSlotItem(); }));
    m_Connections.push_back(userMgr->OnSkillInfosChangeEvent.Connect([this] { RefreshSkillItems(); }));
    // The skills have no page check, so they are filled at once, whichever page is selected.
    RefreshSkillSlotItem();

    m_Connections.push_back(EventManager::WillReplaceCommonSlotInfo.Connect(
        [this](EquipBaseInfo* info) { OnWillReplaceCommonSlotInfo(info); }));
}

// Connects one adapter view to the handlers of its kind. The kind is captured by value as a bool,
// so the same lambdas serve both pages and the handlers need not ask which view sent the click.
void HubSkillPartnerPages::WireAdapterView(Kind kind, CommonAdapterView& view)
{
    const bool skill = kind == Kind::Skill;
    m_Connections.push_back(view.OnCommonItemClickEvent.Connect(
        [this, skill](ModelPtr model) { skill ? OnSkillItemClick(model) : OnPartnerItemClick(model); }));
    m_Connections.push_back(view.OnCommonItemUpClickEvent.Connect(
        [this, skill](ModelPtr model) { skill ? OnSkillItemUpClick(model) : OnPartnerItemUpClick(model); }));
    m_Connections.push_back(view.OnCommonItemDownClickEvent.Connect(
        [this, skill](ModelPtr model)
        { skill ? OnSkillItemDownClick(model) : OnPartnerItemDownClick(model); }));
    m_Connections.push_back(view.OnCommonSlotItemClick.Connect(
        [this, skill](std::int32_t equipId, std::int32_t slotId, EquipBaseInfo* waiting)
        {
            if (skill)
                OnSkillSlotItemClick(equipId, slotId, waiting);
            else
                OnPartnerSlotItemClick(equipId, slotId, waiting);
        }));
    if (view.StrengthBtn != nullptr)
        m_Connections.push_back(view.StrengthBtn->OnClickNotify.Connect(
            [this, skill](UIButton*) { skill ? OnStrengthSkillBtnClick() : OnStrengthPartnerBtnClick(); }));
}

// Partner changes that came while another page was selected were not drawn, so the page catches up
// here. Both calls check the selected page themselves and do nothing on the others.
void HubSkillPartnerPages::OnBottomBtnIndexIsChange()
{
    RefreshPartnerSlotItem();
    RefreshPartnerItems();
}

// The connections go first, so that no handler can reach an adapter view that is already
// destroyed. The main view is not owned here and is only forgotten.
void HubSkillPartnerPages::Dispose()
{
    m_Connections.clear();
    m_SkillAdapterView.reset();
    m_PartnerAdapterView.reset();
    m_View = nullptr;
}

// Also answers false before Init and after Dispose, when there is no view to ask.
bool HubSkillPartnerPages::IsPartnerPageShown() const
{
    return m_View != nullptr && m_View->CurBottomBtnIndexIsPressing() == PartnerPageIndex;
}

void HubSkillPartnerPages::RefreshSkillSlotItem()
{
    // An existing adapter view also means that Init found userMgr, which is why userMgr is used
    // below without a check of its own.
    if (m_SkillAdapterView == nullptr) return;
    m_SkillAdapterView->RefreshCommonSlotItem(
        HubItemPageData::GetEquipmentSlotItemDataBySlotInfos(userMgr->AllSkillSlotInfos, true));
    // A slot change also changes which grid items count as equipped, so the grid is redrawn with
    // the slots.
    RefreshSkillItems();
}

void HubSkillPartnerPages::RefreshSkillItems()
{
    if (m_SkillAdapterView == nullptr) return;
    CommonAdapterView* view = m_SkillAdapterView.get();
    // The guide step is handed over as a callback, which leaves the moment it runs to the adapter
    // view. The raw pointer it captures stays owned by m_SkillAdapterView.
    view->RefreshCommonItemInfos(HubItemPageData::GetMyGridItemModelsByInfos(userMgr->AllSkillInfos),
                                 userMgr->GetSkillAllFactors(GameEnum::AttType::Atk),
                                 engine::Action<>([this, view] { RegisterGridGuide(view); }));
}

void HubSkillPartnerPages::RefreshPartnerSlotItem()
{
    if (!IsPartnerPageShown() || m_PartnerAdapterView == nullptr) return;
    m_PartnerAdapterView->RefreshCommonSlotItem(
        HubItemPageData::GetEquipmentSlotItemDataBySlotInfos(userMgr->AllPartnerSlotInfos, false));
    RefreshPartnerItems();
}

void HubSkillPartnerPages::RefreshPartnerItems()
{
    // Checked here as well as in RefreshPartnerSlotItem, because OnPartnerInfosChangeEvent calls
    // this method directly.
    if (!IsPartnerPageShown() || m_PartnerAdapterView == nullptr) return;
    CommonAdapterView* view = m_PartnerAdapterView.get();
    view->RefreshCommonItemInfos(HubItemPageData::GetMyGridItemModelsByInfos(userMgr->AllPartnerInfos),
                                 userMgr->GetPartnerAllFactors(GameEnum::AttType::Atk),
                                 engine::Action<>([this, view] { RegisterGridGuide(view); }));
}

// Picks one marker of the grid and makes it the guide's target. With the first cell locked and the
// next two open, the second cell is chosen; if no open cell is found, the first marker stays
// chosen, and an empty grid registers nothing.
void HubSkillPartnerPages::RegisterGridGuide(CommonAdapterView* view)
{
    if (guideMgr == nullptr || view == nullptr || view->commonViewAdapter == nullptr) return;
    // The guide points at the first cell of an item the player has: a cell still locked opens an
    // item that cannot be equipped, and the tutorial's equip step would equip nothing.
    GuideCommandItem* chosen = nullptr;
    for (GuideCommandItem* item :
         view->commonViewAdapter->GetGameObject()->GetComponentsInChildren<GuideCommandItem>(false))
    {
        if (chosen == nullptr) chosen = item;
        // The marker sits under a button and the button under the cell, so the cell's Lock child
        // is found two parents up. A cell without a Lock child does not count as open and can
        // serve only as the fallback.
        const engine::Transform* button = item->GetTransform()->Parent();
        const engine::Transform* cell = button != nullptr ? button->Parent() : nullptr;
        const engine::Transform* lock = cell != nullptr ? cell->Find("Lock") : nullptr;
        if (lock != nullptr && !lock->GetGameObject()->ActiveSelf())
        {
            chosen = item;
            break;
        }
    }
    if (chosen == nullptr) return;
    chosen->IsStatic = true;
    guideMgr->ReplaceCommand(chosen);
}

// The result may be null for an unknown id, and the handlers that receive it check for that before
// use.
EquipBaseInfo* HubSkillPartnerPages::FindInfo(Kind kind, std::int32_t id) const
{
    if (kind == Kind::Skill) return userMgr->GetSkillInfo(id);
    return userMgr->GetPartnerInfo(id);
}

// Whatever is not a PartnerInfo counts as a skill, null included, so callers make sure of a
// non-null item first.
HubSkillPartnerPages::Kind HubSkillPartnerPages::KindOf(const EquipBaseInfo* info) const
{
    return dynamic_cast<const PartnerInfo*>(info) != nullptr ? Kind::Partner : Kind::Skill;
}

// Null before Init and after Dispose, so callers test the result before using it.
CommonAdapterView* HubSkillPartnerPages::AdapterViewOf(Kind kind) const
{
    return kind == Kind::Skill ? m_SkillAdapterView.get() : m_PartnerAdapterView.get();
}

bool HubSkillPartnerPages::CanGoIntoSlot(const EquipBaseInfo* info)
{
    // Null answers false, so a true result also tells the caller that the pointer can be used.
    return info != nullptr && info->Unlock() && !info->IsEquiped();
}

void HubSkillPartnerPages::OnSkillSlotItemClick(std::int32_t equipId, std::int32_t slotId,
                                                EquipBaseInfo* willReplaceOtherInfo)
{
    (void)slotId;
    // The slot id is not needed: the slot is identified by the item in it, which is looked up from
    // equipId.
    HandleSlotItemClick(FindInfo(Kind::Skill, equipId), willReplaceOtherInfo);
}

void HubSkillPartnerPages::OnPartnerSlotItemClick(std::int32_t equipId, std::int32_t slotId,
                                                  EquipBaseInfo* willReplaceOtherInfo)
{
    (void)slotId;
    HandleSlotItemClick(FindInfo(Kind::Partner, equipId), willReplaceOtherInfo);
}

void HubSkillPartnerPages::OnSkillItemClick(const ModelPtr& model)
{
    // Only the id is taken from the cell's model. The item itself is looked up again, so a cell
    // drawn earlier still acts on the current state.
    if (model != nullptr) HandleInfoItemClick(FindInfo(Kind::Skill, model->id));
}

void HubSkillPartnerPages::OnPartnerItemClick(const ModelPtr& model)
{
    if (model != nullptr) HandleInfoItemClick(FindInfo(Kind::Partner, model->id));
}

void HubSkillPartnerPages::OnSkillItemUpClick(const ModelPtr& model)
{
    OnItemUpClick(Kind::Skill, model);
}

void HubSkillPartnerPages::OnPartnerItemUpClick(const ModelPtr& model)
{
    OnItemUpClick(Kind::Partner, model);
}

void HubSkillPartnerPages::OnSkillItemDownClick(const ModelPtr& model)
{
    OnItemDownClick(Kind::Skill, model);
}

void HubSkillPartnerPages::OnPartnerItemDownClick(const ModelPtr& model)
{
    OnItemDownClick(Kind::Partner, model);
}

// Tries to equip a grid item and ends in one of three ways: a tip when no slot of the kind is
// open, a direct equip when one is free, or a wait for the player to choose which item to replace.
void HubSkillPartnerPages::OnItemUpClick(Kind kind, const ModelPtr& model)
{
    if (model == nullptr) return;
    EquipBaseInfo* info = FindInfo(kind, model->id);
    // A cell drawn before the item changed may still offer its up button: only an owned item in
    // no slot goes into one, so no item ever stands in two slots.
    if (!CanGoIntoSlot(info)) return;
    const bool skill = kind == Kind::Skill;
    // Asked before the test for an empty slot: with no slot open there is nothing to replace
    // either, and the item would wait for a click that cannot come.
    if (skill ? !userMgr->HaveUnLockSkillSlot() : !userMgr->HaveUnlockPartnerSlot())
    {
        EventManager::TipEvent.BroadCastEvent(
            LocalizationExtensions::GetLocalizedString(skill ? NoSkillSlotTipId : NoPartnerSlotTipId));
        return;
    }
    if (skill ? userMgr->HaveEmptySkillSlot() : userMgr->HaveEmptyPartnerSlot())
    {
        if (skill)
            userMgr->EquipSkillToSlot(userMgr->AllSkillSlotInfos, info, true);
        else
            userMgr->EquipPartnerToSlot(userMgr->AllPartnerSlotInfos, info, true);
        return;
    }
    // Every open slot is taken. The adapter view keeps the item and hands it back with the next
    // slot click, which ends in HandleSlotItemClick.
    if (CommonAdapterView* view = AdapterViewOf(kind)) view->ReplaceCommonInfo(info);
}

// Takes the item out of its slot through the same UserMgr calls that equip it, with the last
// argument false.
void HubSkillPartnerPages::OnItemDownClick(Kind kind, const ModelPtr& model)
{
    if (model == nullptr) return;
    EquipBaseInfo* info = FindInfo(kind, model->id);
    if (info == nullptr) return;
    if (kind == Kind::Skill)
        userMgr->EquipSkillToSlot(userMgr->AllSkillSlotInfos, info, false);
    else
        userMgr->EquipPartnerToSlot(userMgr->AllPartnerSlotInfos, info, false);
}

// With no item waiting, a slot click just opens the info of the item in the slot. With one
// waiting, it is the answer to which item should give up its place.
void HubSkillPartnerPages::HandleSlotItemClick(EquipBaseInfo* info, EquipBaseInfo* willReplaceOtherInfo)
{
    if (info == nullptr) return;
    if (willReplaceOtherInfo == nullptr)
    {
        HandleInfoItemClick(info);
        return;
    }
    // The waiting may have outlived a change elsewhere (the item equipped from another screen,
    // the slot emptied): checked now, and a stale wait only ends.
    const Kind kind = KindOf(info);
    // The kinds must match because the swap is made within a single slot list: a waiting skill
    // cannot take the place of a partner.
    if (!info->IsEquiped() || KindOf(willReplaceOtherInfo) != kind || !CanGoIntoSlot(willReplaceOtherInfo))
        return;
    userMgr->ReplaceInfoToSlot(kind == Kind::Skill ? userMgr->AllSkillSlotInfos
                                                   : userMgr->AllPartnerSlotInfos,
                               info, willReplaceOtherInfo);
}

void HubSkillPartnerPages::HandleInfoItemClick(EquipBaseInfo* info)
{
    if (info == nullptr || uiMgr == nullptr) return;
    auto param = std::make_shared<EquipInfoPanelParam>();
    param->Info = info;
    // The item screen is told to offer equipping exactly when the item is in no slot at the time
    // of the click.
    param->ToEquip = !info->IsEquiped();
    uiMgr->OpenPanel<EquipInfoPanel>(param);
}

// Starts the same wait as the grid's up button does with full slots. The event does not say which
// kind it concerns, so the kind is read from the item's type.
void HubSkillPartnerPages::OnWillReplaceCommonSlotInfo(EquipBaseInfo* info)
{
    // Only an item that can go into a slot may wait for one.
    if (!CanGoIntoSlot(info)) return;
    if (CommonAdapterView* view = AdapterViewOf(KindOf(info))) view->ReplaceCommonInfo(info);
}

void HubSkillPartnerPages::OnStrengthSkillBtnClick()
{
    // Needs no check of userMgr: the button is connected only after Init has found it.
    userMgr->StrengthAllSkill();
}

void HubSkillPartnerPages::OnStrengthPartnerBtnClick()
{
    userMgr->StrengthAllPartner();
}

// MainPanel::OnUIRedirect answers this broadcast by clearing the panels and selecting the page, so
// nothing is switched from here.
void HubSkillPartnerPages::OnSkillToBtnClick()
{
    EventManager::UIRedirectEvent.BroadCastEvent(SkillDrawRedirectId);
}
