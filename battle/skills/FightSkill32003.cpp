/*
 * Runs a timed series of strikes that stand still where they appear. Execute's timer task spawns
 * the views, and OnStrikeSpawn picks a target for each, places the view and plays its effect. The
 * callbacks of one cast share a Cast object, which counts the strikes and holds hurtCbk and
 * finish, so strikes left from an earlier cast keep their own count.
 */
#include "battle/skills/FightSkill32003.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/views/SkillAtkView.h"
#include "core/timer/Timer.h"
#include "ui/paths/ProjectilePathFromAbove.h"

void FightSkill32003::SetViewData()
{
    viewCount = 4;
    viewInternalTime = 1.0f;
    InitViews();
}

void FightSkill32003::InitViews()
{
    // Uses viewCount, so SetViewData has to set it first.
    CreateAtkActions(viewCount,
                     []
                     {
                         auto path = std::make_unique<ProjectilePathFromAbove>();
                         path->speedVertical = 2.0f;
                         auto action = std::make_unique<AtkAction>(std::move(path));
                         action->UnitTime = 0.065f;
                         return action;
                     });
}

GameEntity* FightSkill32003::GetNowTarget()
{
    // Without a monster, target and curTargetPos both stay, so the returned entity may be dead;
    // OnStrikeSpawn checks it for that reason.
    if (MonsterEntity* monster = GetRandomEntity())
    {
        SetTarget(monster);
        curTargetPos = ViewPos(monster);
    }
    return target.Get();
}

void FightSkill32003::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* targetEntity,
                              HurtCallBack hurtCbk, engine::Action<> finish)
{
    // Stops the spawning of an earlier cast; its strikes already shown play on.
    CancelTask(spwan);
    UpdateTarget(targetEntity);
    auto cast = std::make_shared<Cast>();
    cast->hurtCbk = std::move(hurtCbk);
    cast->finish = std::move(finish);
    SetViewName(info);
    if (_timer == nullptr) return;
    spwan = Guard<>(
        [this, info, cast]
        {
            SpawnView<SkillAtkView>(
                viewName, true, [this, info, cast](SkillAtkView* view) { OnStrikeSpawn(info, cast, view); });
        });
    // The first argument is 1.0 * 4 = 4 s and the second the 1 s step, so both follow
    // viewInternalTime.
    _timer->AddTask(viewInternalTime * static_cast<float>(viewCount), viewInternalTime, spwan, false);
}

void FightSkill32003::OnStrikeSpawn(FightInfo* info, const std::shared_ptr<Cast>& cast, SkillAtkView* view)
{
    GameEntity* aim = GetNowTarget();
    if (!IsAlive(aim) || aim->View() == nullptr || _playStage == nullptr || !HeroAlive())
    {
        // Counted, without the end check; listed views only go back through RemoveAtkView.
        AddAtkView(view);
        RemoveAtkView(view);
        ++cast->viewIndex;
        return;
    }
    // The effect is started by PlayEffectOnce below.
    view->AutoPlayAnim = false;
    view->Init();
    SetMapParent(view);
    view->SetPosition(curTargetPos);
    const float range = HitRange(info);
    HandleScale(info, view);
    AddAtkView(view);
    AtkAction* action = GetUsefulAtkAction();
    // None free: the view stays, given back by Dispose.
    if (action == nullptr) return;
    // Start and end coincide: the view does not move, the motion only marks it busy.
    action->InitAndExecute(view, aim->View(), {}, 0.0f, engine::Vector3::Zero());
    const engine::Handle<SkillAtkView> strike(view);
    PlayEffectOnce(
        view,
        [this, strike, range, cast]
        {
            ClearTargets();
            // Gathered anew at each hit, so monsters that moved in or out of range since the last
            // one are treated by where they are now.
            if (SkillAtkView* self = strike.Get()) HurtList(cast->hurtCbk, GetInDisEntity(self, range));
        },
        [this, strike, action, cast]
        {
            ++cast->viewIndex;
            // Frees the motion for a later strike.
            action->Dispose();
            if (SkillAtkView* self = strike.Get()) RemoveAtkView(self);
            // Only the completion that brings the count to exactly viewCount, here 4, ends the
            // cast.
            if (cast->viewIndex != viewCount) return;
            CancelTask(spwan);
            // Taken out of the cast before the call, so it cannot be reported twice.
            const engine::Action<> finish = std::move(cast->finish);
            cast->finish = {};
            if (finish) finish();
            for (const std::unique_ptr<AtkAction>& each : _atkActions)
                if (each) each->Dispose();
        });
}
