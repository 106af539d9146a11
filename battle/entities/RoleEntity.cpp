/*
 * Runs the hero: it stands until a monster on screen comes within reach, then fires volleys at it
 * while the partner and skill slots are given the same target. Init builds the shot motions, slots
 * and listeners, and Dispose takes them down; in between, Update advances the base state machine,
 * then the flying shots, then the slots. An attack goes from NormalAtkExecute through a pool spawn
 * to OnNormalAtkViewSpawn, which borrows a free motion, and ends in OnNormalAtkArrive, where the
 * damage is dealt. Callbacks that may come late hold a watched handle or a lifetime-bound handler,
 * since the hero may be gone by then.
 */
#include "battle/entities/RoleEntity.h"

#include "battle/damage/GameHelperHurt.h"
#include "battle/damage/GameHelperTargets.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/BloodEntity.h"
#include "battle/views/BloodView.h"
#include "battle/views/GameBornCtrl.h"
#include "battle/views/GameView.h"
#include "battle/views/NormalAtkView.h"
#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameMathRandom.h"
#include "core/helpers/ToolsRandom.h"
#include "core/models/ModelMgr.h"
#include "core/pools/PoolMgr.h"
#include "core/timer/CdTicker.h"
#include "core/timer/Timer.h"
#include "core/view/GameHelperSpine.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenShortcuts.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/HeroInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "startup/audio/AudioMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rules/GameHelperKeys.h"
#include "ui/paths/ProjectilePathBomb.h"

#include <algorithm>
#include <string>

using LumoFrameWork::EventManager;
using LumoFrameWork::ViewBase;

// Indexed by slot number, so the order here is the layout: slots 0 and 1 at x 0.7, the others at x
// -1.2. An entry left out would become the zero vector without any error.
const engine::Vector3 RoleEntity::PartnerSlotPositions[RoleEntity::MaxPartnerCount] = {
    {0.7f, 0.85f, 0.0f},  {0.7f, -0.85f, 0.0f},  {-1.2f, 0.0f, 0.0f},
    {-1.2f, 0.85f, 0.0f}, {-1.2f, -0.85f, 0.0f},
};

namespace
{

// The shots of one volley: three, two or one, each with its offset from the hero's view.
const engine::Vector3 TripleOffsets[] = {{0.0f, 1.2f, 0.0f}, {-0.1f, 0.95f, 0.0f}, {-0.2f, 0.7f, 0.0f}};
// NormalAtkExecute passes these tables on as a bare pointer with a separate count, so each length
// must match the count set beside it there.
const engine::Vector3 DoubleOffsets[] = {{0.0f, 0.95f, 0.0f}, {-0.1f, 0.7f, 0.0f}};
const engine::Vector3 SingleOffsets[] = {{0.0f, 0.7f, 0.0f}};
// Where a shot aims on its target.
constexpr engine::Vector3 ShotAimOffset{0.0f, 0.75f, 0.0f};
// Multiplied by the shot's index: a triple volley gets 0, 0.025 and 0.05.
constexpr float ShotDelayStep = 0.025f;
constexpr float MoveSeconds = 1.5f;

} // namespace

RoleEntity::RoleEntity(std::int32_t guid) : GameEntity(guid) {}

RoleEntity::~RoleEntity() = default;

void RoleEntity::Init()
{
    GameEntity::Init();
    // Without them the hero cannot fight: it stays as made, not started, and Update skips it.
    if (!HasUnitServices("RoleEntity")) return;
    // A pooled hero made again replaces its handlers.
    m_Connections.clear();
    // nullptr when the model is not a RoleModel; Init then still finishes, but without hero data
    // and without the hero's own skill.
    roleModel = dynamic_cast<RoleModel*>(model);
    ViewBase* view = View();
    if (view != nullptr) view->SetMirrorX(true);

    // Both directions of Move are measured from this point.
    startPos = engine::Vector3(PlayStage::HeroStarX, PlayStage::GroundY, 0.0f);
    if (view != nullptr)
    {
        view->SetPosition(startPos);
        // A lower y gives a higher order, so units further down are drawn in front: y 2 gives 998,
        // y -3 gives 1003. The cast drops the fraction, so y 2.2 gives 997.
        view->SetOrderInLayer(static_cast<int>(1000.0f - view->Position().y));
    }
    InitSpine(true);

    if (ShowBlood)
    {
        // The bar may arrive after the hero has gone: it is then removed at once.
        const engine::Handle<GameEntity> self = Watch();
        // Captured apart from the hero, because the callback needs the manager exactly when the
        // hero is gone and its members can no longer be read.
        LumoFrameWork::EntityMgr* mgr = entityMgr;
        entityMgr->CreateEntity<BloodEntity, BloodView>(
            LumoFrameWork::ModelMgr::GetGuid(), GameEnum::PoolType::BloodEntity, "BloodView",
            engine::Action<BloodEntity*>(
                [self, mgr](BloodEntity* blood)
                {
                    if (blood == nullptr) return;
                    // The static cast holds because self was made from this RoleEntity.
                    auto* hero = static_cast<RoleEntity*>(self.Get());
                    if (hero == nullptr || hero->Disposed())
                    {
                        mgr->RemoveEntity(blood->Guid(), true);
                        return;
                    }
                    hero->m_BloodEntity = blood;
                    ViewBase* heroView = hero->View();
                    blood->Init(heroView != nullptr ? heroView->GetTransform() : nullptr, hero->m_TopAnchor,
                                GameBornCtrl::RoleType::Role);
                }));
    }

    normalAtkActions.clear();
    // These motions are reused for every shot, so their count caps how many shots can fly at once.
    for (int i = 0; i < AtkActionCount; ++i)
    {
        auto path = std::make_unique<ProjectilePathBomb>();
        path->heightAddMax = 0.6f;
        auto action = std::make_unique<AtkAction>(std::move(path));
        action->AutoRotate = true;
        normalAtkActions.push_back(std::move(action));
    }

    m_Connections.push_back(
        timer->OneSecondTickListener.Connect(m_Lifetime.Bind(this, &RoleEntity::RecoverHp)));

    partnerInfoContainerPos.assign(std::begin(PartnerSlotPositions), std::end(PartnerSlotPositions));
    partnerInfoContainers.clear();
    for (int i = 0; i < MaxPartnerCount; ++i)
        partnerInfoContainers.push_back(std::make_unique<PartnerContainer>(
            i, partnerInfoContainerPos[static_cast<std::size_t>(i)], poolMgr, timer, playStage));
    m_Connections.push_back(userMgr->OnPartnerSlotInfoChangeEvent.Connect(
        m_Lifetime.Bind(this, &RoleEntity::RefreshSlotPartners)));
    // Called once by hand to fill the new, empty containers from the slots the player has already
    // set.
    RefreshSlotPartners();

    m_SkillInfoContainers.clear();
    for (int i = 0; i < MaxSkillCount; ++i)
        m_SkillInfoContainers.push_back(std::make_unique<SkillContainer>(i, engine::Vector3::Zero(), audioMgr,
                                                                         poolMgr, timer, playStage));
    m_Connections.push_back(
        userMgr->OnSkillSlotInfoChangeEvent.Connect(m_Lifetime.Bind(this, &RoleEntity::RefreshSlotSkills)));
    RefreshSlotSkills();

    // Comes after RefreshSlotSkills, so the containers already hold their items when FullCd is
    // called on them.
    RefreshSkillFullCd();
    HeroInfo* hero = roleModel != nullptr ? roleModel->HeroInfoData() : nullptr;
    RefreshHeroSelfSkill(hero);
    // Listening to the hero's record lets an own skill that is unlocked later get its container
    // without a new Init.
    if (hero != nullptr)
        m_Connections.push_back(
            hero->OnChangedEvent.Connect(m_Lifetime.Bind(this, &RoleEntity::OnHeroInfoChanged)));
    m_Connections.push_back(
        userMgr->OnSkillAutoChangeEvent.Connect(m_Lifetime.Bind(this, &RoleEntity::OnSkillAutoChange)));
}

void RoleEntity::Update()
{
    // The base makes the same checks, but its return only leaves the base call; without them here,
    // shots and slots would go on advancing while paused.
    if (!inited || Disposed() || Paused) return;
    GameEntity::Update();
    // The base update runs the state handlers, after which the hero may be disposed with its
    // motions and slots freed.
    if (Disposed()) return;
    const float delta = timer->DeltaTime();
    // An arrival may end the wave and, with it, this hero.
    for (const std::unique_ptr<AtkAction>& action : normalAtkActions)
    {
        if (Disposed()) return;
        if (action->Executing()) action->Update(delta);
    }
    // The list is a copy of bare pointers. Dispose frees the containers behind it, so Disposed is
    // asked before each one is touched.
    for (InfoContainer* slot : AllSlots())
    {
        if (Disposed()) return;
        slot->Update(delta);
    }
}

void RoleEntity::Pause(bool pause)
{
    GameEntity::Pause(pause);
    // Set, not toggled: two pauses in a row must not set the move going again.
    if (moveTweener)
    {
        if (pause)
            moveTweener.Pause();
        else
            moveTweener.Play();
    }
}

void RoleEntity::Dispose()
{
    // Listeners go first, so no tick or slot change reaches a hero that is half taken down.
    m_Connections.clear();
    // Shots still in flight are handed back through the despawn event; a handle whose view is
    // already gone answers nullptr and is skipped.
    for (const engine::Handle<NormalAtkView>& shot : normalAtkActionViews)
        if (NormalAtkView* view = shot.Get())
            LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
    GameEntity::Dispose();
    normalAtkActionViews.clear();
    for (const std::unique_ptr<AtkAction>& action : normalAtkActions)
        action->Dispose();
    normalAtkActions.clear();
    moveTweener.Kill();
    // AllSlots reads the three holders below, so they are emptied only after every slot has been
    // disposed.
    for (InfoContainer* slot : AllSlots())
        slot->Dispose();
    partnerInfoContainers.clear();
    m_SkillInfoContainers.clear();
    m_HeroSelfSkillInfoContainer.reset();
    // A second, typed pointer to the base's model, which must not outlive the base's own
    // reference.
    roleModel = nullptr;
}

// ---- States ----

void RoleEntity::InNormal()
{
    GameEntity::InNormal();
    // Asked again on each run of the Normal state, until a target is found.
    FindEnemy();
}

// Sets the target on the model only. The model's target event then comes back through
// OnTargetChangeEvent, which moves the hero into battle. The state is checked again here because
// the base handler has run just before.
void RoleEntity::FindEnemy()
{
    if (State() != EntityState::Normal || TargetEntity() != nullptr || model == nullptr) return;
    std::vector<MonsterEntity*> candidates;
    for (MonsterEntity* monster : entityMgr->GetAllTypeEntity<MonsterEntity>())
        if (GameHelper::InScreenRange(monster)) candidates.push_back(monster);
    const std::vector<MonsterEntity*> inReach = GameHelper::GetInDisEntity(this, model->AtkDis(), candidates);
    // Only the first is tried: a dead one means no target this frame.
    if (!inReach.empty() && !inReach.front()->IsDie()) model->SetTarget(inReach.front()->Model());
}

void RoleEntity::OnTargetChangeEvent(LumoFrameWork::ModelBase* modelBase)
{
    GameEntity::OnTargetChangeEvent(modelBase);
    // Tested after the base has handled the change; a target without a live entity leaves the
    // state as it is.
    if (TargetEntity() != nullptr) ChangeState(EntityState::InBattle);
}

void RoleEntity::OnTargetDieEvent(GameModel* /*model*/)
{
    // The dying model may be freed already (its own entity removes it first): not read.
    if (State() != EntityState::Moving) ChangeState(EntityState::Normal);
    // The three target fields are cleared together, so that entity and model both read as none and
    // FindEnemy may choose again.
    targetEntity.Reset();
    m_HasTargetModel = false;
    m_TargetModelGuid = 0;
}

void RoleEntity::FirstInBattle()
{
    GameEntity::FirstInBattle();
    // The hero may be dead or gone after the base call, and must then neither start an animation
    // nor pass on a target.
    if (IsDie() || Disposed()) return;
    SwitchAnim(GameEnum::SpineAnimState::stand);
    SwitchPartnerAnim(GameEnum::SpineAnimState::stand, 1, 1.0f);
    GameEntity* target = TargetEntity();
    // Partners, skills and the own skill get the target in one pass, so none keeps aiming at an
    // earlier one.
    for (InfoContainer* slot : AllSlots())
        slot->UpdateData(target);
}

void RoleEntity::FirstInMoving()
{
    SwitchAnim(GameEnum::SpineAnimState::move);
    SwitchPartnerAnim(GameEnum::SpineAnimState::move, 1, 1.0f);
}

// Starts from a fixed end rather than from where the view stands, so an interrupted move cannot
// shift the next one. If startPos.x were -2 and moveX 6, forward would run from -2 to 4 and back
// from 4 to -2.
void RoleEntity::Move(bool forward)
{
    ViewBase* view = View();
    if (view != nullptr)
    {
        view->SetPosition(forward ? startPos : startPos + engine::Vector3(moveX, 0.0f, 0.0f));
        // The earlier tween must end first, or two would drive the same x.
        moveTweener.Kill();
        const float endX = view->Position().x + (forward ? moveX : -moveX);
        moveTweener = engine::DoMoveX(view->GetTransform(), endX, MoveSeconds);
        moveTweener.SetEase(engine::Ease::OutExpo);
        // A move begun during a pause waits at its start; Pause(false) sets it going.
        if (Paused) moveTweener.Pause();
    }
    // The state changes at once and also without a view. On the way back the hero is therefore
    // Normal, and may look for enemies, while the tween still runs.
    ChangeState(forward ? EntityState::Moving : EntityState::Normal);
}

// ---- Normal attack ----

void RoleEntity::NormalAtkExecute()
{
    GameModel* target = TargetModel();
    // Leaving here does not touch the cooldown: this class resets it in OnNormalAtkViewSpawn, once
    // a shot's view has come.
    if (target == nullptr || target->IsDie() || roleModel == nullptr) return;
    HeroInfo* hero = roleModel->HeroInfoData();
    if (hero != nullptr && hero->Table != nullptr) PlaySound(hero->Table->NormalAudioId, true);

    const engine::Vector3* offsets = SingleOffsets;
    int count = 1;
    // Triple is rolled first, and double gets its own roll only when that fails. With TripleHit
    // 0.2, DoubleHit 0.5 and even rolls, a volley is triple 20% of the time, double 40% (0.8 *
    // 0.5) and single 40%.
    if (roleModel->TripleHit() >= GameMath::GetRandomFloat(0.0f, 1.0f))
    {
        offsets = TripleOffsets;
        count = 3;
    }
    else if (roleModel->DoubleHit() >= GameMath::GetRandomFloat(0.0f, 1.0f))
    {
        offsets = DoubleOffsets;
        count = 2;
    }

    const ArtResourceTable* art = hero != nullptr ? hero->ArtHeroNormalAtkTable : nullptr;
    if (art == nullptr)
    {
        engine::Log::Error(
            "RoleEntity.NormalAtkExecute: the hero has no ArtResourceTable row of its normal attack; "
            "no shot is fired");
        return;
    }
    const std::string key = GameHelper::GetSpineKey(GameEnum::SpineArtType::NormalAtk, art->ResourceId);
    const engine::Handle<GameEntity> self = Watch();
    for (int i = 0; i < count; ++i)
    {
        // Index and offset travel by value, so each callback keeps its own shot's values whenever
        // its view arrives.
        const engine::Vector3 offset = offsets[i];
        poolMgr->Spawn<NormalAtkView>(GameEnum::PoolType::SkillEntity, key,
                                      engine::Action<NormalAtkView*>(
                                          [self, i, offset](NormalAtkView* view)
                                          {
                                              if (view == nullptr) return;
                                              // A view that arrives after the hero has gone still
                                              // has to be handed back, as nobody else holds it.
                                              if (auto* hero = static_cast<RoleEntity*>(self.Get()))
                                                  hero->OnNormalAtkViewSpawn(view, i, offset);
                                              else
                                                  EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
                                          }));
    }
}

void RoleEntity::OnNormalAtkViewSpawn(NormalAtkView* view, int index, engine::Vector3 offset)
{
    // Checked anew, because the target may have died or changed between the request and the view's
    // arrival.
    GameEntity* target = TargetEntity();
    if (Disposed() || target == nullptr || target->IsDie() || gameView == nullptr)
    {
        EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
        return;
    }
    view->Init();
    view->SetQuality(engine::Color::White());
    view->SetPosition(gameView->Position() + offset);

    AtkAction* action = GetUsefulAtkAction();
    if (action != nullptr)
    {
        // Listed only once it has a motion, so that Dispose can hand back the shots still in
        // flight.
        normalAtkActionViews.push_back(engine::Handle<NormalAtkView>(view));
        const engine::Handle<GameEntity> self = Watch();
        // The callback's action is a bare pointer into the hero's own motions, so it is passed on
        // only while self still answers.
        action->InitAndExecute(view, target->View(),
                               engine::Action<ViewBase*>(
                                   [self, action](ViewBase* arrived)
                                   {
                                       if (auto* hero = static_cast<RoleEntity*>(self.Get()))
                                           hero->OnNormalAtkArrive(action, arrived);
                                   }),
                               ShotDelayStep * static_cast<float>(index), ShotAimOffset);
    }
    else
    {
        // Every motion is in flight: a shot that cannot fly goes back at once instead of
        // standing where it was placed until the hero goes.
        EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
    }
    // Runs for each shot placed, even one that found no free motion, so the cooldown counts from
    // the last shot of the volley. The early return above skips it.
    if (normalAtkCdTicker) normalAtkCdTicker->ResetCd();
}

void RoleEntity::OnNormalAtkArrive(AtkAction* action, ViewBase* view)
{
    HeroInfo* hero = roleModel != nullptr ? roleModel->HeroInfoData() : nullptr;
    if (hero != nullptr && hero->Table != nullptr) PlaySound(hero->Table->NormalHitAudioId, false);
    // The target of this moment: a shot that arrives after its target died hits nothing, or
    // hits the new target.
    if (model != nullptr) HurtTarget(model->Atk(), true);
    ReturnShot(view);
    if (action != nullptr) action->Dispose();
    if (Disposed()) return;
    if (Tools::GetRandomPercent(false) > 0.5f && playStage != nullptr)
        playStage->ShakeCamera(0.1f, engine::Vector2(0.5f, 0.1f), 5, 90.0f);
}

// Sweeps out handles of views already gone as well, so the list cannot fill up with them. The shot
// is unlisted before the broadcast; otherwise a Dispose set off by it would hand the same shot
// back twice.
void RoleEntity::ReturnShot(ViewBase* view)
{
    std::erase_if(normalAtkActionViews, [view](const engine::Handle<NormalAtkView>& shot)
                  { return shot.Get() == nullptr || shot.Get() == view; });
    if (view != nullptr) EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
}

// A motion counts as free while it has no view; nullptr means all of them are taken.
AtkAction* RoleEntity::GetUsefulAtkAction()
{
    for (const std::unique_ptr<AtkAction>& action : normalAtkActions)
        if (action->View() == nullptr) return action.get();
    return nullptr;
}

// Counts live views only, since handles of vanished ones stay listed until ReturnShot sweeps them
// out.
std::size_t RoleEntity::NormalAtkActionViewCount() const
{
    return static_cast<std::size_t>(std::count_if(normalAtkActionViews.begin(), normalAtkActionViews.end(),
                                                  [](const engine::Handle<NormalAtkView>& shot)
                                                  { return shot.Get() != nullptr; }));
}

// ---- Hits, hurt and death ----

void RoleEntity::HurtTarget(double damage, bool caculateCrit)
{
    // Hits whatever the target is at this moment; the overload below takes a given entity instead.
    GameHelper::HurtModelByRole(roleModel, TargetModel(), damage, caculateCrit);
}

// A monster's model has the same guid as its entity, so it is looked up by that. A model already
// removed, or a dead one, takes no hit.
void RoleEntity::HurtTarget(GameEntity* target, double damage, bool caculateCrit)
{
    if (target == nullptr || modelMgr == nullptr) return;
    MonsterModel* monster = modelMgr->GetModel<MonsterModel>(target->Guid());
    if (monster == nullptr || monster->IsDie()) return;
    GameHelper::HurtModelByRole(roleModel, monster, damage, caculateCrit);
}

void RoleEntity::OnHurtEffect()
{
    GameEntity::OnHurtEffect();
    const engine::Handle<GameEntity> self = Watch();
    // by_attack plays once, so its finish callback has to bring back the looping stand. The handle
    // covers a hero that is gone before the animation ends.
    PlayAnim(GameEnum::SpineAnimState::by_attack, false, 1.0f,
             engine::Action<>(
                 [self]
                 {
                     if (GameEntity* hero = self.Get())
                         hero->PlayAnim(GameEnum::SpineAnimState::stand, true, 1.0f);
                 }));
}

void RoleEntity::OnSelfModelDieEvent(GameModel* died)
{
    GameEntity::OnSelfModelDieEvent(died);
    // The base call has freed the model this also points to, so it is dropped before RemoveEntity
    // can run code that reads it.
    roleModel = nullptr;
    if (entityMgr != nullptr) entityMgr->RemoveEntity(Guid(), true);
}

// Runs on the one-second tick, so the model's RecoverHp is an amount per second: with Hp 90 and
// RecoverHp 5, the next tick sets 95. From the hero's death on the model is nullptr, and nothing
// is regained.
void RoleEntity::RecoverHp()
{
    if (model == nullptr) return;
    model->SetHp(model->Hp() + model->RecoverHp());
}

void RoleEntity::ResetHp2Max()
{
    if (roleModel != nullptr) roleModel->ResetHp2Max();
}

// ---- Slots ----

void RoleEntity::RefreshSlotPartners()
{
    const UserMgr::ItemSlotList& records = userMgr->AllPartnerSlotInfos;
    for (int i = 0; i < MaxPartnerCount && i < static_cast<int>(partnerInfoContainers.size()); ++i)
    {
        InfoContainer& slot = *partnerInfoContainers[static_cast<std::size_t>(i)];
        const std::size_t index = static_cast<std::size_t>(i);
        // A list that is too short, a null record and a record without an item all count as an
        // empty slot.
        EquipBaseInfo* item =
            index < records.size() && records[index] ? records[index]->EquipBaseInfo : nullptr;
        if (item != nullptr)
        {
            // A slot that already holds this item is left alone, so changing one partner does not
            // set up the others again.
            if (slot.Info() != item) slot.SetData(dynamic_cast<PartnerInfo*>(item), this, TargetEntity());
        }
        else
        {
            slot.Reset();
        }
    }
    // Sent on each refresh, even when no slot changed, with every slot in order, empty ones
    // included.
    EventManager::GameRolePartnerChangeEvent.BroadCastEvent(PartnerSlotList());
}

// Follows the rules of RefreshSlotPartners on the skill records. The hero's own skill is not among
// these slots; RefreshHeroSelfSkill looks after it.
void RoleEntity::RefreshSlotSkills()
{
    const UserMgr::ItemSlotList& records = userMgr->AllSkillSlotInfos;
    for (int i = 0; i < MaxSkillCount && i < static_cast<int>(m_SkillInfoContainers.size()); ++i)
    {
        InfoContainer& slot = *m_SkillInfoContainers[static_cast<std::size_t>(i)];
        const std::size_t index = static_cast<std::size_t>(i);
        EquipBaseInfo* item =
            index < records.size() && records[index] ? records[index]->EquipBaseInfo : nullptr;
        if (item != nullptr)
        {
            if (slot.Info() != item) slot.SetData(dynamic_cast<SkillInfo*>(item), this, TargetEntity());
        }
        else
        {
            slot.Reset();
        }
    }
    EventManager::GameRoleSkillChangeEvent.BroadCastEvent(SkillSlotList());
}

void RoleEntity::RefreshSkillFullCd()
{
    // The slots exist only on a started hero, which has its player record.
    if (!m_SkillInfoContainers.empty())
    {
        const UserMgr::ItemSlotList& records = userMgr->AllSkillSlotInfos;
        // Bounded by the containers as well as the records, as either list may be the shorter;
        // slots without an item are passed over.
        for (std::size_t i = 0;
             i < static_cast<std::size_t>(MaxSkillCount) && i < m_SkillInfoContainers.size(); ++i)
            if (i < records.size() && records[i] && records[i]->EquipBaseInfo != nullptr)
                m_SkillInfoContainers[i]->FullCd();
    }
    // Tested by itself, because a hero whose own skill is still locked has no such container.
    if (m_HeroSelfSkillInfoContainer) m_HeroSelfSkillInfoContainer->FullCd();
}

// Makes the container at most once between Init and Dispose: a locked skill returns early and can
// be tried again on the next change, while an existing container turns later calls into no-ops.
void RoleEntity::RefreshHeroSelfSkill(HeroInfo* info)
{
    if (info == nullptr || !info->SelfSkillInfo || !info->SelfSkillInfo->Unlock() ||
        m_HeroSelfSkillInfoContainer)
        return;
    // Index -1 keeps it apart from the skill slots, which count from 0.
    m_HeroSelfSkillInfoContainer =
        std::make_unique<SkillContainer>(-1, engine::Vector3::Zero(), audioMgr, poolMgr, timer, playStage);
    // The container gets a borrowed pointer; the HeroInfo goes on owning the skill.
    m_HeroSelfSkillInfoContainer->SetData(info->SelfSkillInfo.get(), this, TargetEntity());
}

void RoleEntity::OnHeroInfoChanged(HeroInfo* info)
{
    RefreshHeroSelfSkill(info);
}

// A skill that is ready at the moment of the switch gets CdExecute at once. Partners are left out
// of the list, and without a target nothing happens.
void RoleEntity::OnSkillAutoChange()
{
    GameEntity* target = TargetEntity();
    if (target == nullptr) return;
    std::vector<InfoContainer*> slots;
    for (const std::unique_ptr<InfoContainer>& slot : m_SkillInfoContainers)
        slots.push_back(slot.get());
    if (m_HeroSelfSkillInfoContainer) slots.push_back(m_HeroSelfSkillInfoContainer.get());
    for (InfoContainer* slot : slots)
    {
        if (slot->Empty()) continue;
        // The target is refreshed first, so CdExecute does not work with an older one.
        slot->UpdateData(target);
        if (slot->IsReady()) slot->CdExecute();
    }
}

void RoleEntity::SwitchAnim(GameEnum::SpineAnimState state, bool /*loop*/, float /*speed*/)
{
    // Loop and speed of the caller have no effect on the hero: each switch loops at speed 1.
    PlayAnim(state, true, 1.0f);
}

void RoleEntity::SwitchPartnerAnim(GameEnum::SpineAnimState state, int loop, float speed)
{
    for (const std::unique_ptr<InfoContainer>& slot : partnerInfoContainers)
    {
        // Init puts nothing but PartnerContainers into this list, which is what the static cast
        // relies on.
        auto* partner = static_cast<PartnerContainer*>(slot.get());
        engine::SkeletonAnimation* spine = ValidSpine(partner->GetPartnerView());
        // An empty slot or a skeleton without loaded data is passed over.
        if (spine == nullptr) continue;
        // Each partner gets its own random speed, so they do not move in step: a speed of 1
        // becomes 0.85 to 1.05. An int loop above 0 means looping.
        GameHelper::PlayAnim(spine, GameEnum::ToString(state), loop > 0,
                             Tools::RandomFloat(speed - 0.15f, speed + 0.05f, false), {}, false);
    }
}

// The pointers are borrowed from the containers and hold only until Init or Dispose clears them.
std::vector<RoleEntity::InfoContainer*> RoleEntity::SkillSlotList() const
{
    std::vector<InfoContainer*> list;
    for (const std::unique_ptr<InfoContainer>& slot : m_SkillInfoContainers)
        list.push_back(slot.get());
    return list;
}

std::vector<RoleEntity::InfoContainer*> RoleEntity::PartnerSlotList() const
{
    std::vector<InfoContainer*> list;
    for (const std::unique_ptr<InfoContainer>& slot : partnerInfoContainers)
        list.push_back(slot.get());
    return list;
}

// Partners come first, then skills, then the own skill when it exists; Update and the target pass
// in FirstInBattle follow this order.
std::vector<RoleEntity::InfoContainer*> RoleEntity::AllSlots() const
{
    std::vector<InfoContainer*> list = PartnerSlotList();
    for (const std::unique_ptr<InfoContainer>& slot : m_SkillInfoContainers)
        list.push_back(slot.get());
    if (m_HeroSelfSkillInfoContainer) list.push_back(m_HeroSelfSkillInfoContainer.get());
    return list;
}

void RoleEntity::PlaySound(std::int32_t audioId, bool isEffect) const
{
    // An id of 0 plays nothing, so a table row can leave a sound out.
    if (audioId != 0 && audioMgr != nullptr) audioMgr->Play(audioId, false, 0.5f, {}, isEffect);
}
