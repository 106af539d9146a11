/*
 * Shows the current hero's factors and the equipment slots on the hub's hero tab, and turns
 * presses there into selections or opened screens. Init builds the factor view, collects the slot
 * widgets and connects to the player's events; those events and a page switch then run the
 * refreshers, which read the player's data afresh. Drawing is skipped while another page is
 * selected, so OnBottomBtnIndexIsChange makes up for what was skipped. The followed hero has its
 * own connection, separate from the shared list, because it is replaced whenever the current hero
 * changes.
 */
#include "hub/HubHeroPage.h"

#include "core/GameHelper.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "hub/MainPanel.h"
#include "hub/MainPanelView.h"
#include "hub/pages/HeroFactorView.h"
#include "hub/pages/HubItemPageData.h"
#include "player/EquipmentInfo.h"
#include "player/HeroInfo.h"
#include "player/UserMgr.h"
#include "screens/equipment/EquipmentPanel.h"
#include "screens/equipment/EquipmentPanelParam.h"
#include "screens/herochange/HeroChangePanel.h"
#include "screens/herochange/HeroChangePanelParam.h"
#include "screens/items/EquipmentSlotItem.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/panels/PanelParamBase.h"
#include "ui/panels/UIManager.h"
#include "ui/redpoint/RedPointConst.h"
#include "ui/redpoint/RedPointKeyMap.h"
#include "ui/redpoint/RedPointSystemMgr.h"
#include "ui/widgets/buttons/UIButton.h"

#include <string>

namespace
{

// The view's template, which the factor rows are copied from.
constexpr const char* HubTemplateAddress = "MainPanel";

} // namespace

HubHeroPage::HubHeroPage() = default;
HubHeroPage::~HubHeroPage() = default;

void HubHeroPage::InjectMembers(Injection::Injector& injector)
{
    injector.Member(userMgr);
    injector.Member(redPointSystemMgr);
    injector.Member(uiMgr);
}

void HubHeroPage::Init(MainPanel& panel, MainPanelView& view)
{
    // Drops the handlers of an earlier Init, so a second one does not run each refresh twice.
    m_Connections.clear();
    // Without the player or the red points the page has nothing to show: it stays unbound and
    // answers nothing.
    if (!Injection::HasRequiredServices("HubHeroPage",
                                        {{"UserMgr", userMgr}, {"RedPointSystemMgr", redPointSystemMgr}}))
        return;
    // Set only after the service check: IsPageShown reads m_View, so a page that did not start
    // counts as not shown and its refreshers return before they use userMgr.
    m_Panel = &panel;
    m_View = &view;
    engine::Transform* root = view.Find(FactorTabPath);
    m_FactorView = std::make_unique<HeroFactorView>(root, &view, HubTemplateAddress, FactorTabPath);
    equipmentSlotItems = GameHelper::GetILRComponentsInChildren<EquipmentSlotItem>(root, true);
    // The slot widgets keep these actions; bound through the guard they do nothing once the
    // section is disposed.
    for (EquipmentSlotItem* slot : equipmentSlotItems)
    {
        // The two presses differ in their arguments: an item press brings the equipment id and the
        // slot id, a slot press only the slot id.
        slot->OnEquipmentItemClick = m_Lifetime.Bind(this, &HubHeroPage::OnEquipSlotItemClick);
        slot->OnEquipmentSlotClick = m_Lifetime.Bind(this, &HubHeroPage::OnEquipSlotToEquipItemClick);
    }
    m_Connections.push_back(
        userMgr->OnEquipmentSlotInfoChangeEvent.Connect([this] { RefreshEquipmentSlotItem(); }));
    AppendEquipmentRedPoints();
    RefreshEquipmentSlotItem();
    InitPlayerFactor();
}

void HubHeroPage::InitPlayerFactor()
{
    // The own-factor style shows the battle hero: it follows a hero change, not only the hero
    // shown first.
    m_Connections.push_back(userMgr->OnCurHeroChangeEvent.Connect([this] { OnCurHeroChange(); }));
    // The hero is followed before the first fill, and whatever page is shown, so its later changes
    // already have a handler.
    FollowCurHero();
    RefreshPlayerFactor();
    if (m_FactorView != nullptr)
    {
        m_Connections.push_back(m_FactorView->OnPlayerFactorClickEvent.Connect([this](std::int32_t id)
                                                                               { OnPlayerFactorClick(id); }));
        if (m_FactorView->ChangeRoleBtn != nullptr)
            m_Connections.push_back(m_FactorView->ChangeRoleBtn->OnClickNotify.Connect(
                [this](UIButton*) { ChangeRoleBtnClick(); }));
    }
}

void HubHeroPage::OnBottomBtnIndexIsChange()
{
    RefreshPlayerFactor();
    RefreshEquipmentSlotItem();
}

// Handlers go first, so none of them runs against the factor view and slots released below. With
// m_View null, a late refresh returns at its page check.
void HubHeroPage::Dispose()
{
    m_HeroChanged.Disconnect();
    m_Connections.clear();
    m_Lifetime.Expire();
    m_FollowedHero = nullptr;
    m_FactorView.reset();
    equipmentSlotItems.clear();
    m_View = nullptr;
    m_Panel = nullptr;
}

bool HubHeroPage::IsPageShown() const
{
    return m_View != nullptr && m_View->CurBottomBtnIndexIsPressing() == PageIndex;
}

// Moves the single hero connection to the current hero. Going from hero A to hero B disconnects A
// and then connects B; with no current hero the old connection is dropped and none takes its
// place.
void HubHeroPage::FollowCurHero()
{
    HeroInfo* hero = userMgr->CurHeroInfo();
    // The same hero with a live connection needs nothing. The connection is tested too, since a
    // matching pointer alone does not prove that its changes still arrive.
    if (hero == m_FollowedHero && m_HeroChanged.Connected()) return;
    m_HeroChanged.Disconnect();
    m_FollowedHero = hero;
    if (hero != nullptr)
        m_HeroChanged =
            hero->OnChangedEvent.Connect([this](HeroInfo* changed) { OnFollowedHeroChanged(changed); });
}

// Following comes first and ignores the page, so a change made while another page is open still
// moves the connection; only the redraw depends on the page.
void HubHeroPage::OnCurHeroChange()
{
    FollowCurHero();
    RefreshPlayerFactor();
}

// Redraws just the own-factor style, from the hero the event hands over; the other style is left
// to RefreshPlayerFactor.
void HubHeroPage::OnFollowedHeroChanged(HeroInfo* hero)
{
    if (m_FactorView == nullptr || !IsPageShown()) return;
    m_FactorView->RefreshPlayerFactor01(hero);
}

void HubHeroPage::RefreshPlayerFactor()
{
    if (!IsPageShown() || m_FactorView == nullptr) return;
    m_FactorView->RefreshPlayerFactors02(HubItemPageData::GetPlayerFactors(*userMgr));
    m_FactorView->RefreshPlayerFactor01(userMgr->CurHeroInfo());
}

// Nothing is redrawn here: the page redraws when the hero raises the OnChangedEvent that
// FollowCurHero connected.
void HubHeroPage::OnPlayerFactorClick(std::int32_t id)
{
    if (HeroInfo* hero = userMgr->CurHeroInfo()) hero->SelectOwnFactorInfo(id);
}

void HubHeroPage::ChangeRoleBtnClick()
{
    if (uiMgr == nullptr) return;
    uiMgr->OpenPanel<HeroChangePanel>(std::make_shared<HeroChangePanelParam>());
}

void HubHeroPage::RefreshEquipmentSlotItem()
{
    if (!IsPageShown()) return;
    HubItemPageData::ApplySlotDatas(
        equipmentSlotItems, HubItemPageData::GetEquipmentSlotItemDatas(userMgr->AllEquipmentSlotInfos),
        m_View);
}

void HubHeroPage::OnEquipSlotToEquipItemClick(std::int32_t slotId)
{
    OpenEquipmentPanel(slotId, 0);
}

// The ids arrive as item then slot, while OpenEquipmentPanel takes slot then item. Both are int32,
// so a swap would compile unnoticed. Item 12 in slot 2 opens with OpenSlotId 2 and SelectId 12; a
// press on the slot itself passes 0 as SelectId.
void HubHeroPage::OnEquipSlotItemClick(std::int32_t equipInfoId, std::int32_t slotId)
{
    OpenEquipmentPanel(slotId, equipInfoId);
}

void HubHeroPage::OpenEquipmentPanel(std::int32_t slotId, std::int32_t selectId)
{
    if (uiMgr == nullptr) return;
    auto param = std::make_shared<EquipmentPanelParam>();
    param->OpenSlotId = slotId;
    param->SelectId = selectId;
    uiMgr->OpenPanel<EquipmentPanel>(param);
}

// Gives each equipment entry a red point node, keyed by its id and factor attribute type. Null
// entries are skipped.
void HubHeroPage::AppendEquipmentRedPoints()
{
    RedPointKeyMap keys(userMgr->AllEquipmentInfos.size());
    for (const auto& info : userMgr->AllEquipmentInfos)
    {
        if (info == nullptr) continue;
        const auto attType = static_cast<GameEnum::AttType>(info->FactorAttType);
        keys.TryAdd(GameHelper::GetEquipmentRedSysKey(info->Id, attType),
                    RedPointConst::RedPointType::NormalRed);
    }
    redPointSystemMgr->AppendNode(&keys);
    // The build reported the better-equipment dots before their nodes existed.
    userMgr->UpdateEquipmentRedSys();
}
