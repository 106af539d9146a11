/*
 * Connects the hub's skill widgets, automatic switch, combat-power text and hero display to the
 * player data and the battle stage. Bind does the setup in order: check the services, find the
 * parts, subscribe, then show everything once. From then on events drive the refreshes, where the
 * versions without data read the services and pass the values to the versions that write the
 * widgets. Skill reports come from the current hero's containers, which are followed through their
 * own connections and replaced whenever the hero or its skills change. Dispose cuts the handlers
 * and any figure load still under way.
 */
#include "hub/HubSkillBar.h"

#include "battle/entities/RoleEntity.h"
#include "battle/entities/RoleEntityInfoContainer.h"
#include "battle/hud/FightSkillItem.h"
#include "battle/stage/PlayStage.h"
#include "core/assets/IResLoader.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/GameMathFormat.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/HeroInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/panels/UIViewBase.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "hub/MainPanelView.h"

#include <cmath>

HubSkillBar::HubSkillBar() = default;
HubSkillBar::~HubSkillBar() = default;

// Only asks for the services; Bind decides whether the bar can work with what it got.
void HubSkillBar::InjectMembers(Injection::Injector& injector)
{
    injector.Member(userMgr);
    injector.Member(playStage);
}

void HubSkillBar::Init(MainPanel&, MainPanelView& view)
{
    Bind(view);
}

void HubSkillBar::Bind(UIViewBase& view)
{
    m_View = &view;
    // Rebinding replaces every handler set before.
    m_Connections.clear();
    // Without the player there is nothing to show, without the stage no hero's skills: the bar
    // stays unbound and answers nothing.
    if (!Injection::HasRequiredServices("HubSkillBar", {{"UserMgr", userMgr}, {"PlayStage", playStage}}))
        return;
    // Must be set before the refreshes below, since those without parameters return at once while
    // the bar is unbound.
    m_Bound = true;
    // The parts come before the refreshes that write to them, and their press handlers go into
    // m_Connections, which was emptied above.
    LookUpParts(*view.GetTransform());
    Subscribe();
    RefreshFightAttributions(0);
    RefreshFightSkills();
    RefreshSkillAuto();
    // On a new bar lastBattle is still -1, so this first figure is shown without a change tip.
    RefreshBattle(userMgr->CombatPower());
    RefreshBattleHero();
    // A hero created before this point raises no create event for the new subscription, so its
    // slots are picked up directly.
    if (RoleEntity* role = playStage->CurRoleEntity()) InitFightSkills(role->SkillSlotList());
}

void HubSkillBar::LookUpParts(engine::Transform& root)
{
    using GameHelper::GetILRComponentAtPath;
    engine::Transform* skill = root.Find(SkillPath);
    // The order found here matters: RefreshFightSkills pairs these widgets with the player's skill
    // slots by index, while cooldown, duration and reset look them up by SlotId.
    _fightSkillItems = GameHelper::GetILRComponentsInChildren<FightSkillItem>(skill, true);
    GetILRComponentAtPath(skill, "Items/AutoBtn", AutoBtn);
    GetILRComponentAtPath(skill, "Items/AutoBtn/SkillAutoTxt", skillAutoTxt);
    zidong = skill != nullptr ? skill->Find("Items/AutoBtn/zidong") : nullptr;
    GetILRComponentAtPath(skill, "BattleDes/BattleTxt", battleTxt);

    engine::Transform* heroTab = root.Find(HeroTabPath);
    GetILRComponentAtPath(heroTab, "Player/LvTxt", lvTxt);
    GetILRComponentAtPath(heroTab, "Player/NameTxt", nameTxt);
    GetILRComponentAtPath(heroTab, "Player/QualityIcon", qualityIcon);

    for (FightSkillItem* item : _fightSkillItems)
        m_Connections.push_back(
            item->OnItemBtnClickEvent.Connect([this](std::int32_t slot) { OnFightSkillItemClick(slot); }));
    BindAttributeItems();
}

// Every handler captures this and is kept in m_Connections, so one clear ends them all. Changes to
// the player data arrive through userMgr; a new list of skill containers arrives either from the
// skill-change event or with a newly created hero.
void HubSkillBar::Subscribe()
{
    using LumoFrameWork::EventManager;
    m_Connections.push_back(userMgr->OnFightAttributionChangeEvent.Connect(
        [this](std::int32_t id) { RefreshFightAttributions(id); }));
    m_Connections.push_back(
        userMgr->OnFightAttributionCanCostEvent.Connect([this] { OnFightAttributionCanCost(); }));
    m_Connections.push_back(userMgr->OnSkillSlotInfoChangeEvent.Connect([this] { RefreshFightSkills(); }));
    m_Connections.push_back(userMgr->OnSkillAutoChangeEvent.Connect([this] { RefreshSkillAuto(); }));
    m_Connections.push_back(
        userMgr->OnBattleChangeEvent.Connect([this](double battle) { RefreshBattle(battle); }));
    m_Connections.push_back(userMgr->OnCurHeroChangeEvent.Connect([this] { RefreshBattleHero(); }));
    m_Connections.push_back(EventManager::GameRoleSkillChangeEvent.Connect(
        [this](const std::vector<RoleEntityInfoContainer*>& containers) { InitFightSkills(containers); }));
    m_Connections.push_back(playStage->OnCurRoleCreateEvent.Connect(
        [this]
        {
            // The event brings no role with it, so the stage is asked for the current one, which
            // may be nullptr.
            if (RoleEntity* role = playStage->CurRoleEntity()) InitFightSkills(role->SkillSlotList());
        }));
    if (AutoBtn != nullptr)
        m_Connections.push_back(AutoBtn->OnClickNotify.Connect([this](UIButton*) { OnSkillAutoBtnClick(); }));
}

// After this the bar follows no containers, so a skill press finds no slot and does nothing.
// Expiring the lifetime turns figure loads that finish later into no-ops. The widget pointers and
// the figures in uiHeroDic are kept.
void HubSkillBar::Dispose()
{
    m_Connections.clear();
    curSkillInfoContainers.clear();
    m_Lifetime.Expire();
    m_Bound = false;
    m_View = nullptr;
}

// ---- skills ----

void HubSkillBar::RefreshFightSkills()
{
    if (!m_Bound) return;
    std::vector<FightSkillItemData> datas;
    datas.reserve(userMgr->AllSkillSlotInfos.size());
    // A null slot is left out, which makes the list shorter than the widget row. With five widgets
    // and one null slot, four entries reach the call below, which then changes nothing.
    for (const std::shared_ptr<EquipBaseSlotInfo>& slot : userMgr->AllSkillSlotInfos)
        if (slot) datas.emplace_back(slot->Id(), slot->IsUnLock(), slot->EquipInfoIcon, slot->IsEquipped());
    RefreshFightSkills(datas);
}

void HubSkillBar::RefreshFightSkills(const std::vector<FightSkillItemData>& datas)
{
    // Entry i belongs to widget i, so a list of another length cannot be matched and the widgets
    // keep what they show.
    if (datas.empty() || datas.size() != _fightSkillItems.size()) return;
    for (std::size_t i = 0; i < datas.size(); ++i)
    {
        // An empty icon name, or no view to ask, gives the widget a null sprite.
        std::shared_ptr<engine::Sprite> icon =
            m_View != nullptr && !datas[i].Icon.empty()
                ? m_View->GetSprite(datas[i].Icon, GameEnum::AtlasType::Icon)
                : nullptr;
        _fightSkillItems[i]->SetData(std::move(icon), datas[i].IsUnLock, datas[i].IsEquipped);
    }
}

void HubSkillBar::InitFightSkills(const std::vector<RoleEntityInfoContainer*>& skillInfoContainers)
{
    // Assigning new connections replaces the handlers set on a container before.
    curSkillInfoContainers.clear();
    curSkillInfoContainers.reserve(skillInfoContainers.size());
    for (RoleEntityInfoContainer* container : skillInfoContainers)
    {
        if (container == nullptr) continue;
        // The container and its three connections live in one entry, so clearing the list also
        // ends the reports. The reference is used only within this pass of the loop.
        SkillSlot& slot = curSkillInfoContainers.emplace_back();
        slot.container = container;
        slot.cd = container->OnCdChangeEvent.Connect([this](float s, float c, float t)
                                                     { RefreshSkillCd(s, c, t); });
        slot.duration = container->OnDurationChangeEvent.Connect([this](float s, float c, float t)
                                                                 { RefreshSkillDuration(s, c, t); });
        slot.dispose = container->OnDisposeEvent.Connect([this](std::int32_t s) { OnSkillDispose(s); });
        // Shows a state before the container's first report: 1 of 1 gives a fraction of 1, and
        // IsReady tells whether the skill is done cooling. Empty slots are left alone, and an
        // unbound bar follows the slots without drawing them.
        if (!container->Empty() && m_Bound)
            RefreshFightSkillCd(container->SLotId, 1.0f, 1.0f, container->IsReady());
    }
}

// Entries whose container is gone stay in the list until it is next rebuilt or cleared, so they
// are filtered out here.
std::vector<RoleEntityInfoContainer*> HubSkillBar::CurSkillInfoContainers() const
{
    std::vector<RoleEntityInfoContainer*> live;
    for (const SkillSlot& slot : curSkillInfoContainers)
        if (slot.Alive()) live.push_back(slot.container);
    return live;
}

HubSkillBar::SkillSlot* HubSkillBar::FindSlot(std::int32_t slotId)
{
    // Alive has to be asked before the container is read, because a dead entry still holds its old
    // pointer. The result points into curSkillInfoContainers and is good only until that list
    // changes.
    for (SkillSlot& slot : curSkillInfoContainers)
        if (slot.Alive() && slot.container->SLotId == slotId) return &slot;
    return nullptr;
}

// Gives nullptr when no widget carries the id; the callers below then do nothing.
FightSkillItem* HubSkillBar::FindSkillItem(std::int32_t slotId) const
{
    for (FightSkillItem* item : _fightSkillItems)
        if (item->SlotId == slotId) return item;
    return nullptr;
}

// The container reports the elapsed time and the widget wants the remaining part: 2 of 8 becomes 6
// of 8, a fraction of 0.75. The slot id arrives as a float and is cast back for the lookup.
// Whether the cooldown is over is taken from IsReady, not worked out from the times.
void HubSkillBar::RefreshSkillCd(float slotId, float cur, float total)
{
    const SkillSlot* slot = FindSlot(static_cast<std::int32_t>(slotId));
    if (slot == nullptr || !m_Bound) return;
    RefreshFightSkillCd(slot->container->SLotId, total - cur, total, slot->container->IsReady());
}

// Turns elapsed into remaining time as RefreshSkillCd does, but the end is told by the container's
// DurationEnd.
void HubSkillBar::RefreshSkillDuration(float slotId, float cur, float total)
{
    const SkillSlot* slot = FindSlot(static_cast<std::int32_t>(slotId));
    if (slot == nullptr || !m_Bound) return;
    RefreshFightSkillDuration(slot->container->SLotId, total - cur, total, slot->container->DurationEnd());
}

// The widget is reset only if the slot can still be found, so the report has to arrive while its
// dispose connection is connected. The entry itself stays in the list.
void HubSkillBar::OnSkillDispose(std::int32_t slotId)
{
    if (FindSlot(slotId) != nullptr && m_Bound) DisposeResetSkillSlotItem(slotId);
}

namespace
{

// The remaining fraction; a total of 0 (a skill with no cooldown) counts as done.
float Fraction(float cur, float total)
{
    // Written as a negation so that a NaN total also gives 0, as would a total of 0 or less. The
    // quotient is not clamped.
    if (!(total > 0.0f)) return 0.0f;
    return cur / total;
}

} // namespace

void HubSkillBar::RefreshFightSkillCd(std::int32_t slotId, float cur, float total, bool finish)
{
    if (FightSkillItem* item = FindSkillItem(slotId)) item->UpdateCd(Fraction(cur, total), finish);
}

void HubSkillBar::RefreshFightSkillDuration(std::int32_t slotId, float cur, float total, bool finish)
{
    if (FightSkillItem* item = FindSkillItem(slotId)) item->UpdateDuration(Fraction(cur, total), finish);
}

void HubSkillBar::DisposeResetSkillSlotItem(std::int32_t slotId)
{
    if (FightSkillItem* item = FindSkillItem(slotId)) item->ResetItem();
}

void HubSkillBar::OnFightSkillItemClick(std::int32_t slot)
{
    SkillSlot* found = FindSlot(slot);
    // Also the way out for a widget whose slot the current hero does not have, or whose container
    // is gone.
    if (found == nullptr) return;
    if (found->container->Empty())
    {
        // An empty slot sends the player to the skill tab, only on the main line.
        if (m_Bound && playStage->BState() == PlayStage::BattleState::Main)
            LumoFrameWork::EventManager::UIRedirectEvent.BroadCastEvent(EmptySkillSlotRedirectId);
        return;
    }
    // Readiness is not asked here; the press is handed to the container as it is.
    found->container->ExecuteByHand();
}

// Changes only the player's setting. The switch is redrawn when OnSkillAutoChangeEvent comes back
// to RefreshSkillAuto.
void HubSkillBar::OnSkillAutoBtnClick()
{
    if (m_Bound) userMgr->SetSkillAuto(!userMgr->SkillAuto());
}

void HubSkillBar::RefreshSkillAuto()
{
    if (m_Bound) RefreshSkillAuto(userMgr->SkillAuto());
}

// The two parts take turns: zidong is active while automatic skills are on, the text while they
// are off.
void HubSkillBar::RefreshSkillAuto(bool isAuto)
{
    if (zidong != nullptr) zidong->GetGameObject()->SetActive(isAuto);
    if (skillAutoTxt != nullptr) skillAutoTxt->GetGameObject()->SetActive(!isAuto);
}

// ---- combat power ----

void HubSkillBar::RefreshBattle(double battle)
{
    // Without an earlier figure above zero there is nothing to compare with, so no tip is sent.
    if (lastBattle > 0.0)
    {
        // The size and the direction of the change travel apart: going from 1720 to 1500 sends 220
        // with false. Changes below 1000 lose their fraction first, so 220.5 is sent as 220.
        double change = std::abs(battle - lastBattle);
        if (change < 1000.0) change = std::trunc(change);
        LumoFrameWork::EventManager::BattleValueChangeTipEvent.BroadCastEvent(
            GameMath::GetDoubleString(lastBattle, true), GameMath::GetDoubleString(change, true),
            battle > lastBattle);
    }
    // Stored after the tip, which needs the old value, and also while unbound, so the next change
    // is measured from here.
    lastBattle = battle;
    if (m_Bound) RefreshBattleValue(battle);
}

void HubSkillBar::RefreshBattleValue(double battle)
{
    if (battleTxt != nullptr) battleTxt->SetText(GameMath::GetDoubleString(battle, true));
}

// ---- hero display ----

void HubSkillBar::RefreshBattleHero()
{
    if (m_Bound) RefreshBattleHero(userMgr->CurHeroInfo());
}

void HubSkillBar::RefreshBattleHero(HeroInfo* info)
{
    // No current hero leaves the display as it was.
    if (info == nullptr) return;
    if (lvTxt != nullptr) lvTxt->SetText("LV " + std::to_string(info->Lv()));
    if (nameTxt != nullptr) nameTxt->SetText(info->Name());
    if (qualityIcon != nullptr && info->ArtHeroGradeTable != nullptr && m_View != nullptr)
    {
        qualityIcon->SetSprite(m_View->GetSprite(info->ArtHeroGradeTable->IconId, GameEnum::AtlasType::Icon));
        qualityIcon->SetNativeSize();
    }
    const auto cached = uiHeroDic.find(info);
    // A handle whose figure has been destroyed yields nullptr, so such an entry counts as not
    // cached and the figure is loaded again.
    if (cached != uiHeroDic.end() && cached->second.Get() != nullptr)
    {
        engine::GameObject* shown = curUIHero.Get();
        // Hides the former figure unless it is the very one about to be shown, which would
        // otherwise be switched off and on again.
        if (shown != nullptr && shown != cached->second.Get()) shown->SetActive(false);
        curUIHero = cached->second;
        curUIHero.Get()->SetActive(true);
        return;
    }
    // Without a loader or an art row no figure can be asked for. The texts and the quality icon
    // above are already updated by then.
    if (m_View == nullptr || m_View->loader == nullptr || info->ArtHeroTable == nullptr) return;
    ++m_HeroFigureLoads;
    // The name is built from the art row's resource id, so id 12 gives "UI_12".
    const std::string key = GameHelper::GetUISpineKey(GameEnum::SpineArtType::UI_Heros,
                                                      "UI_" + std::to_string(info->ArtHeroTable->ResourceId));
    // The load may finish after the bar is disposed, so the callback holds a watched handle
    // instead of this.
    const engine::Handle<HubSkillBar> self = m_Lifetime.Watch(this);
    m_View->loader->LoadAsync<engine::TemplateAsset>(
        key,
        [self, info](std::shared_ptr<engine::TemplateAsset> asset)
        {
            if (HubSkillBar* bar = self.Get()) bar->OnHeroFigureLoaded(info, asset);
        });
}

// The hero pointer serves only as the key of uiHeroDic and is never read through here, as the load
// may end much later than it was asked for.
void HubSkillBar::OnHeroFigureLoaded(const HeroInfo* info,
                                     const std::shared_ptr<engine::TemplateAsset>& asset)
{
    if (!asset || !m_Bound) return;
    // A second load of the same hero that was under way: keep the figure made first.
    const auto made = uiHeroDic.find(info);
    if (made != uiHeroDic.end() && made->second.Get() != nullptr) return;
    // The former figure stays visible during the load and is hidden only now that its successor
    // has arrived.
    if (engine::GameObject* shown = curUIHero.Get()) shown->SetActive(false);
    if (lvTxt == nullptr) return;
    // The figure goes beside the level text, under the same parent, so the scale and position set
    // below are relative to that parent.
    engine::Transform* parent = lvTxt->GetTransform()->Parent();
    engine::GameObject* figure =
        engine::Instantiate(*asset, parent != nullptr ? parent->GetGameObject() : nullptr);
    if (figure == nullptr) return;
    curUIHero = engine::Handle<engine::GameObject>(figure);
    figure->GetTransform()->SetLocalScale({1.3f, 1.3f, 1.3f});
    figure->GetTransform()->SetLocalPosition({5.0f, -210.0f, 0.0f});
    // Assigning through the index also replaces an entry whose figure was destroyed, so the next
    // visit to this hero finds the new figure without a load.
    uiHeroDic[info] = curUIHero;
}
