/*
 * Drives a monster through its states. InNormal looks for the hero, a target entity switches it to
 * Moving, InMoving walks until InReach holds, and in battle NormalAtkExecute deals the hits. The
 * health bar, bursts and delayed removal arrive in callbacks that go through m_MonsterLifetime, so
 * they find no monster once Dispose has expired it. A death first reads what it needs from the
 * model, because DieQuietly leaves the model destroyed; derived kinds call DieQuietly directly.
 */
#include "battle/entities/monsters/MonsterEntity.h"

#include "battle/entities/RoleEntity.h"
#include "battle/maps/MonsterInfo.h"
#include "battle/models/MonsterModel.h"
#include "battle/models/RoleModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/BloodEntity.h"
#include "battle/views/BloodView.h"
#include "battle/views/GameBornCtrl.h"
#include "battle/views/GameView.h"
#include "battle/views/HitSkillAtkView.h"
#include "battle/views/SceneMapItem.h"
#include "core/Tools.h"
#include "core/entities/EntityMgr.h"
#include "core/events/EventManager.h"
#include "core/models/ModelMgr.h"
#include "core/pools/PoolMgr.h"
#include "core/timer/CdTicker.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/UserMgr.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rules/GameHelperKeys.h"

#include <string>
#include <utility>

using LumoFrameWork::EventManager;

MonsterEntity::MonsterEntity(std::int32_t guid) : GameEntity(guid) {}

MonsterEntity::~MonsterEntity() = default;

void MonsterEntity::Init()
{
    GameEntity::Init();
    // Without them the monster cannot fight, die or drop: it stays as made, not started, and
    // neither its frames nor its model's events reach it.
    if (!HasUnitServices("MonsterEntity")) return;
    // Stays null when the model is of another kind; GetMonsterInfo then returns null, and its
    // callers here treat that as a plain monster without art or drop.
    _monsterModel = dynamic_cast<MonsterModel*>(model);
    if (::GameView* view = GetGameView())
    {
        view->SetMirrorX(true);
        view->SetSortingLayer(GameEnum::SortingLayer::Monster);
    }
    InitSpine(false);
    PlayAnim(GameEnum::SpineAnimState::move, true,
             Tools::RandomFloat(MoveAnimMinSpeed, MoveAnimMaxSpeed, false));
    if (!ShowBlood) return;
    // The bar may arrive after this monster has gone: it is then removed at once instead of
    // staying registered, following nothing.
    const engine::Handle<MonsterEntity> self = m_MonsterLifetime.Watch(this);
    // Copied to a local because the callback must still remove the bar when the monster, and its
    // entityMgr member with it, is gone.
    LumoFrameWork::EntityMgr* mgr = entityMgr;
    entityMgr->CreateEntity<BloodEntity, BloodView>(LumoFrameWork::ModelMgr::GetGuid(),
                                                    GameEnum::PoolType::BloodEntity, "BloodView",
                                                    engine::Action<BloodEntity*>(
                                                        [self, mgr](BloodEntity* blood)
                                                        {
                                                            if (blood == nullptr) return;
                                                            MonsterEntity* monster = self.Get();
                                                            if (monster == nullptr || monster->Disposed())
                                                            {
                                                                mgr->RemoveEntity(blood->Guid(), true);
                                                                return;
                                                            }
                                                            monster->OnBloodCreated(blood);
                                                        }));
}

void MonsterEntity::OnBloodCreated(BloodEntity* blood)
{
    // Until this assignment OnHurtEffect has no bar to show, so a hurt that comes before the bar
    // arrives leaves it hidden.
    m_BloodEntity = blood;
    LumoFrameWork::ViewBase* view = View();
    blood->Init(view != nullptr ? view->GetTransform() : nullptr, m_TopAnchor,
                GameBornCtrl::RoleType::Monster);
    blood->Active(false);
}

void MonsterEntity::Dispose()
{
    // Has to run while the entity still has its view: the bursts to return are recognised by
    // having that view's transform as parent.
    ReturnRidingBursts();
    // Bars, bursts and the removal still on their way find the monster gone.
    m_MonsterLifetime.Expire();
    _monsterModel = nullptr;
    GameEntity::Dispose();
}

MonsterInfo* MonsterEntity::GetMonsterInfo() const
{
    return _monsterModel != nullptr ? _monsterModel->MonsterInfo() : nullptr;
}

void MonsterEntity::InNormal()
{
    GameEntity::InNormal();
    // Runs on every pass through the normal state, so a monster that spawns while there is no
    // living hero picks one up later.
    FindEnemy();
}

void MonsterEntity::FindEnemy()
{
    // An existing target entity is kept, so the search never switches targets.
    if (TargetEntity() != nullptr || model == nullptr || playStage == nullptr) return;
    RoleEntity* hero = playStage->CurRoleEntity();
    if (hero == nullptr) return;
    // The hero's entity and model share one guid, which is how the model is found from the entity.
    auto* heroModel = modelMgr->GetModel<RoleModel>(hero->Guid());
    if (heroModel != nullptr && !heroModel->IsDie()) model->SetTarget(heroModel);
}

void MonsterEntity::OnTargetChangeEvent(LumoFrameWork::ModelBase* modelBase)
{
    GameEntity::OnTargetChangeEvent(modelBase);
    // The event also comes through here when no target entity results; the state then stays as it
    // was.
    if (TargetEntity() != nullptr) ChangeState(EntityState::Moving);
}

void MonsterEntity::OnTargetDieEvent(GameModel* target)
{
    // A monster keeps its state when the hero dies; its attacks find a dead target.
    GameEntity::OnTargetDieEvent(target);
}

bool MonsterEntity::InReach(float reach) const
{
    const LumoFrameWork::ViewBase* self = View();
    const LumoFrameWork::ViewBase* target = TargetEntity() != nullptr ? TargetEntity()->View() : nullptr;
    if (self == nullptr || target == nullptr) return false;
    // The difference is signed, not a distance. With the target at x = 5 and a reach of 3, a
    // monster at x = 8 is just in reach, and so is one that has passed the target to x = 4, where
    // the difference is -1.
    return self->Position().x - target->Position().x <= reach;
}

void MonsterEntity::MoveLeft(float speedFactor)
{
    LumoFrameWork::ViewBase* view = View();
    if (view == nullptr || model == nullptr) return;
    engine::Vector3 position = view->Position();
    // With a frame of 0.02 s, a speed of 2 and a factor of 0.7 the step is 0.028 units.
    position.x -= timer->DeltaTime() * model->Speed() * speedFactor;
    view->SetPosition(position);
}

void MonsterEntity::SortByY()
{
    LumoFrameWork::ViewBase* view = View();
    if (view == nullptr) return;
    // A monster at y = 1.5 gets order 850 and one at y = -1 gets 1100, so the lower one is drawn
    // over the other. The cast drops the fraction.
    view->SetOrderInLayer(static_cast<int>(1000.0f - 100.0f * view->Position().y));
}

void MonsterEntity::InMoving()
{
    GameEntity::InMoving();
    // With the target dead or missing the monster stands where it is but stays in Moving.
    if (TargetEntity() == nullptr || TargetEntity()->IsDie()) return;
    MoveLeft(1.0f);
    SortByY();
    // Tested after the step, so the new position decides and the battle can start in the same
    // frame.
    if (model != nullptr && InReach(model->AtkDis())) ChangeState(EntityState::InBattle);
}

void MonsterEntity::FirstInBattle()
{
    GameEntity::FirstInBattle();
    if (!IsDie()) PlayAnim(GameEnum::SpineAnimState::attack, true, AttackAnimSpeed);
}

void MonsterEntity::NormalAtkExecute()
{
    if (model == nullptr) return;
    GameModel* target = model->TargetModel();
    if (target == nullptr || target->IsDie()) return;
    HurtTarget(model->Atk(), true);
    // The hit may have killed the hero, and the stage clears the field at once.
    if (Disposed() || normalAtkCdTicker == nullptr) return;
    normalAtkCdTicker->ResetCd();
}

void MonsterEntity::HurtTarget(double /*damage*/, bool /*caculateCrit*/)
{
    if (model == nullptr) return;
    auto* hero = dynamic_cast<RoleModel*>(model->TargetModel());
    if (hero == nullptr) return;
    // The roll must be above the dodge value to hit: with a dodge of 20, a roll of 20 is still
    // dodged and 20.5 lands.
    const float roll = Tools::GetRandomPercent(false);
    // Dodged: nothing happens and no number is shown.
    if (!(roll > hero->Dodge())) return;
    hero->SetHp(hero->Hp() - model->Atk());
}

std::string MonsterEntity::HitBurstKey() const
{
    const MonsterInfo* info = GetMonsterInfo();
    const ArtResourceTable* art = info != nullptr ? info->ArtMonsterHitTable() : nullptr;
    // The empty key makes SpawnBurst return at once, so a monster without hit art simply shows no
    // burst.
    if (art == nullptr) return {};
    return GameHelper::GetSpineKey(GameEnum::SpineArtType::HitEffect, std::to_string(art->ResourceId));
}

void MonsterEntity::SpawnBurst(const std::string& key, engine::Action<HitSkillAtkView*> place)
{
    if (key.empty()) return;
    const engine::Handle<MonsterEntity> self = m_MonsterLifetime.Watch(this);
    poolMgr->Spawn<HitSkillAtkView>(
        GameEnum::PoolType::SkillEntity, key,
        engine::Action<HitSkillAtkView*>(
            [self, place](HitSkillAtkView* burst)
            {
                if (burst == nullptr) return;
                burst->Init();
                const MonsterEntity* monster = self.Get();
                if (monster == nullptr || monster->Disposed() || monster->View() == nullptr)
                {
                    EventManager::GlobalDeSpawnEvent.BroadCastEvent(burst);
                    return;
                }
                if (place) place(burst);
                // The burst raises this event itself, so the captured pointer is valid whenever
                // the handler runs. No monster is needed here, and the burst goes back even if the
                // monster has gone.
                burst->HitFinishEvent.Add(
                    engine::Action<>([burst] { EventManager::GlobalDeSpawnEvent.BroadCastEvent(burst); }));
            }));
}

void MonsterEntity::OnHurtEffect()
{
    GameEntity::OnHurtEffect();
    if (m_BloodEntity != nullptr) m_BloodEntity->Active(true);
    // A killing hit still shows the bar above but gets no hit burst; the death handling spawns its
    // own.
    if (IsDie()) return;
    const MonsterInfo* info = GetMonsterInfo();
    // Read now and captured by value, so the callback does not depend on the spawn record when the
    // burst arrives.
    const bool boss = info != nullptr && info->IsBoss();
    const engine::Handle<MonsterEntity> self = m_MonsterLifetime.Watch(this);
    SpawnBurst(HitBurstKey(), engine::Action<HitSkillAtkView*>(
                                  [self, boss](HitSkillAtkView* burst)
                                  {
                                      MonsterEntity* monster = self.Get();
                                      if (monster == nullptr) return;
                                      monster->RideOnView(burst);
                                      burst->SetOrderInLayer(0);
                                      // Read after parenting, so the lift starts from where the
                                      // burst sits on the view: from y = 2 a boss's burst goes to
                                      // 3, another monster's to 2.5.
                                      engine::Vector3 position = burst->Position();
                                      position.y += boss ? 1.0f : 0.5f;
                                      burst->SetPosition(position);
                                      burst->SetScale(burst->Scale() * (boss ? 1.5f : 1.0f));
                                  }));
}

void MonsterEntity::RideOnView(HitSkillAtkView* burst)
{
    burst->SetParent(View());
    // Kept as a handle, since the burst may be gone by the time ReturnRidingBursts looks at it.
    // Finished bursts stay listed and are sorted out there by their parent.
    m_RidingBursts.emplace_back(burst);
}

void MonsterEntity::ReturnRidingBursts()
{
    const LumoFrameWork::ViewBase* view = View();
    const engine::Transform* host = view != nullptr ? view->GetTransform() : nullptr;
    // The exchange empties the member before the loop, so the walk is over a separate list that
    // stays intact if a broadcast leads back here, and a second call finds nothing to return.
    for (const engine::Handle<HitSkillAtkView>& riding : std::exchange(m_RidingBursts, {}))
    {
        HitSkillAtkView* burst = riding.Get();
        // One that finished went back already and may ride on another monster now.
        if (burst == nullptr || host == nullptr || burst->GetTransform()->Parent() != host) continue;
        EventManager::GlobalDeSpawnEvent.BroadCastEvent(burst);
    }
}

void MonsterEntity::OnSelfModelDieEvent(GameModel* dying)
{
    LumoFrameWork::ViewBase* view = View();
    // Copied by value because the burst may arrive after the view has gone. Without a view the
    // origin is used.
    const engine::Vector3 position = view != nullptr ? view->Position() : engine::Vector3{};
    SceneMapItem* scene = playStage != nullptr ? playStage->CurSceneMapItem() : nullptr;
    // A handle rather than a pointer, because the road may be gone before the burst arrives.
    const engine::Handle<engine::Transform> road(scene != nullptr ? scene->RoadTrans() : nullptr);
    const MonsterInfo* info = GetMonsterInfo();
    const bool boss = info != nullptr && info->IsBoss();

    // The death burst outlives the monster: it stays on the road where the monster fell.
    const ArtResourceTable* deadArt = info != nullptr ? info->ArtMonsterDeadTable() : nullptr;
    if (deadArt != nullptr)
        poolMgr->Spawn<HitSkillAtkView>(
            GameEnum::PoolType::SkillEntity,
            GameHelper::GetSpineKey(GameEnum::SpineArtType::Effect, std::to_string(deadArt->ResourceId)),
            engine::Action<HitSkillAtkView*>(
                [road, position](HitSkillAtkView* burst)
                {
                    if (burst == nullptr) return;
                    burst->Init();
                    Tools::SetParent(burst->GetTransform(), road.Get());
                    burst->SetPosition(position);
                    burst->SetSortingLayer(GameEnum::SortingLayer::Monster);
                    burst->SetOrderInLayer(0);
                    burst->HitFinishEvent.Add(engine::Action<>(
                        [burst] { EventManager::GlobalDeSpawnEvent.BroadCastEvent(burst); }));
                }));

    // Event and drop come before DieQuietly, as info belongs to the model that call destroys.
    EventManager::MonsterEntityDieEvent.BroadCastEvent(position, boss);
    // A DropId of 0 stands for no drop.
    if (info != nullptr && info->DropId() != 0) userMgr->AddReward(info->DropId(), info->DropCount(), true);
    DieQuietly(dying);
}

void MonsterEntity::DieQuietly(GameModel* dying)
{
    GameEntity::OnSelfModelDieEvent(dying);
    // The base removed (and so destroyed) the model.
    _monsterModel = nullptr;
    RemoveLater();
}

void MonsterEntity::RemoveLater()
{
    // The delay leaves the entity in place for a moment after its model is gone. If it is disposed
    // earlier, the bound call does nothing.
    timer->AddTask(RemoveDelay, false, m_MonsterLifetime.Bind(this, &MonsterEntity::RemoveSelf));
}

void MonsterEntity::RemoveSelf()
{
    if (!Disposed()) entityMgr->RemoveEntity(Guid(), true);
}
