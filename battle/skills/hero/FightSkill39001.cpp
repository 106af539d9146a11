/*
 * Fires a timed volley in which each shot takes its own random target and its own arc. Execute
 * wires up the arrival event and the hurt handler and leaves the timing to the base cast; arrivals
 * then add to the target list and spawn the hit flash. SetVolley holds the numbers, so a derived
 * skill changes only these and the start offset.
 */
#include "battle/skills/hero/FightSkill39001.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/stage/PlayStage.h"
#include "core/entities/ViewBase.h"
#include "core/helpers/ToolsRandom.h"
#include "ui/paths/ProjectilePathBomb.h"

#include <memory>
#include <utility>
#include <vector>

void FightSkill39001::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* targetEntity,
                              HurtCallBack hurtCbk, engine::Action<> finish)
{
    RoleEntity* hero = Hero();
    if (_playStage == nullptr || hero == nullptr || hero->View() == nullptr) return;
    const engine::Vector3 start = hero->View()->Position() + GetPosOffsetFromHero();
    // The latest cast's arrivals only.
    childEfViewHitEvent = Guard<LumoFrameWork::ViewBase*>([this, info](LumoFrameWork::ViewBase* view)
                                                          { OnChildArrive(info, view); });
    // The arrival event is set before the base cast starts, so the volley finds it in place.
    // Without stage, hero or hero view the method has already returned, and finish is not called.
    FightSkillBase::Execute(
        info, engine::Vector2{start.x, start.y}, targetEntity,
        HurtCallBack(
            [alive = m_Lifetime.Watch(this), hurtCbk](const std::vector<GameEntity*>& targets)
            {
                if (hurtCbk) hurtCbk(targets);
                // The caller's handler runs first and may end this fighter, so the handle is asked
                // again before the shake.
                if (FightSkill39001* self = alive.Get()) self->ShakeHalf(0.1f, 0.2f, 5, 90.0f);
            }),
        std::move(finish));
    ClearTargets();
}

GameEntity* FightSkill39001::GetNowTarget()
{
    // Each call draws again, so target changes during a volley and is not a fixed aim.
    SetTarget(GetRandomEntity());
    return target.Get();
}

engine::Vector3 FightSkill39001::GetPosOffsetFromHero()
{
    return {-0.3f, 0.5f, 0.0f};
}

void FightSkill39001::SetViewData()
{
    SetVolley(5, 0.2f, 10, 1.0f, 0.3f, 0.085f);
}

void FightSkill39001::SetVolley(std::int32_t count, float internalTime, std::int32_t motions, float heightMin,
                                float heightRandom, float unitTime)
{
    viewCount = count;
    viewInternalTime = internalTime;
    // The lambda makes a separate path and action per motion, each with its own height draw: with
    // 1.0 and 0.3, a draw of 0.12 gives an arc of 1.12. A heightRandom of 0 skips the draw and
    // gives exactly heightMin.
    CreateAtkActions(motions,
                     [heightMin, heightRandom, unitTime]
                     {
                         auto path = std::make_unique<ProjectilePathBomb>();
                         path->heightAddMax =
                             heightMin +
                             (heightRandom > 0.0f ? Tools::RandomFloat(0.0f, heightRandom, false) : 0.0f);
                         auto action = std::make_unique<AtkAction>(std::move(path));
                         action->UnitTime = unitTime;
                         action->AutoRotate = true;
                         return action;
                     });
}

void FightSkill39001::OnChildArrive(FightInfo* info, LumoFrameWork::ViewBase* view)
{
    AddSkillTargets(target.Get());
    if (view != nullptr) SpawnRoadHitViewAt(info, view->Position());
}
