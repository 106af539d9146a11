/*
 * Turns the plain monster into a fleeing one by replacing its movement and battle start. Init
 * hides the view, FirstInMoving reveals it, and InMoving pushes it right until the gap to the
 * target is wide enough for InBattle. From there the map scrolls until Dispose stops it. A hurt
 * interrupts the run animation with a flinch, and OnByAttackFinish resumes it.
 */
#include "battle/entities/monsters/GoldMonsterEntity.h"

#include "battle/models/GameModel.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/HitSkillAtkView.h"
#include "core/timer/Timer.h"
#include "engine/core/GameObject.h"

void GoldMonsterEntity::Dispose()
{
    if (playStage != nullptr) playStage->MoveMap(false, 0.0f, false);
    MonsterEntity::Dispose();
}

void GoldMonsterEntity::Init()
{
    MonsterEntity::Init();
    // Hidden until it moves.
    if (LumoFrameWork::ViewBase* view = View()) view->GetGameObject()->SetActive(false);
}

void GoldMonsterEntity::FirstInMoving()
{
    LumoFrameWork::ViewBase* view = View();
    if (view == nullptr) return;
    view->GetGameObject()->SetActive(true);
    engine::Vector3 position = view->Position();
    // A spawn at x = 10 appears at x = 6.5.
    position.x -= AppearOffsetX;
    view->SetPosition(position);
}

void GoldMonsterEntity::InMoving()
{
    // The first frame shows it (FirstInMoving); from then on it runs right, away from the hero.
    GameEntity::InMoving();
    LumoFrameWork::ViewBase* view = View();
    if (view == nullptr || model == nullptr || timer == nullptr) return;
    engine::Vector3 position = view->Position();
    position.x += timer->DeltaTime() * model->Speed();
    view->SetPosition(position);
    const LumoFrameWork::ViewBase* target = TargetEntity() != nullptr ? TargetEntity()->View() : nullptr;
    // The gap must grow to the limit here, the reverse of InReach: with an AtkDis of 2 and a
    // target at x = 1, the run ends once x reaches 6. Without a target view it keeps running.
    if (target != nullptr && position.x - target->Position().x >= model->AtkDis() + StopAheadExtra)
        ChangeState(EntityState::InBattle);
}

void GoldMonsterEntity::FirstInBattle()
{
    // No attack at once: it keeps running on the spot while the scene scrolls under it.
    PlayAnim(GameEnum::SpineAnimState::move, true, AttackAnimSpeed);
    if (playStage != nullptr) playStage->MoveMap(true, 1.0f, true);
}

void GoldMonsterEntity::OnHurtEffect()
{
    MonsterEntity::OnHurtEffect();
    // Bound to the monster's lifetime, so a flinch that ends after Dispose calls nothing.
    PlayAnim(GameEnum::SpineAnimState::by_attack, false, 1.0f,
             m_MonsterLifetime.Bind(this, &GoldMonsterEntity::OnByAttackFinish));
    SpawnBurst(HitBurstKey(), engine::Action<HitSkillAtkView*>(
                                  [self = m_MonsterLifetime.Watch(this)](HitSkillAtkView* burst)
                                  {
                                      GoldMonsterEntity* monster = self.Get();
                                      if (monster == nullptr) return;
                                      // Riding comes first, because the offset below is in the
                                      // local space of the view it rides on.
                                      monster->RideOnView(burst);
                                      burst->SetOrderInLayer(0);
                                      engine::Vector3 local = burst->LocalPosition();
                                      local.y += 1.0f;
                                      burst->SetLocalPosition(local);
                                  }));
}

void GoldMonsterEntity::OnByAttackFinish()
{
    PlayAnim(GameEnum::SpineAnimState::move, true, 1.0f);
}

void GoldMonsterEntity::OnSelfModelDieEvent(GameModel* dying)
{
    DieQuietly(dying);
}
