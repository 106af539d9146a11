/*
 * Runs one area effect from spawn to removal and leaves the variable parts to virtual methods.
 * Execute requests an inactive view; OnEffectSpawn collects targets, places the view, activates it
 * and plays its animation, whose hits hurt the collected targets.
 */
#include "battle/skills/FightSkillAOE.h"

#include "battle/entities/RoleEntity.h"
#include "battle/views/SkillAtkView.h"
#include "engine/core/Handle.h"

void FightSkillAOE::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                            HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    SetViewName(info);
    SpawnView<SkillAtkView>(
        viewName, false, [this, info, hurtCbk](SkillAtkView* view) { OnEffectSpawn(info, hurtCbk, view); });
}

void FightSkillAOE::OnEffectSpawn(FightInfo* info, const HurtCallBack& hurtCbk, SkillAtkView* view)
{
    if (!TakeSpawnedView(info, view)) return;
    // Before the view is placed: a skill that measures from the view measures from where the
    // pool delivered it.
    SetTargets(info, view);
    view->SetPosition(GetEfViewPos());
    if (IsSetMapParent()) SetMapParent(view);
    // The view was spawned inactive, so it shows only once it is in place.
    Activate(view);
    const engine::Handle<SkillAtkView> effect(view);
    PlayEffectOnce(
        view,
        [this, info, hurtCbk, effect]
        {
            // The hook needs a live view and is skipped without one; the hurt follows in either
            // case.
            if (SkillAtkView* self = effect.Get()) AOEStartHit(info, self);
            HurtSkillTargets(hurtCbk);
            Shake(0.15f, {0.5f, 1.0f}, 3, 90.0f);
        },
        [this, effect]
        {
            if (SkillAtkView* self = effect.Get()) RemoveAtkView(self);
        });
}

// Does nothing by default, so a skill overrides it only if it needs a step before each hurt.
void FightSkillAOE::AOEStartHit(FightInfo* /*info*/, SkillAtkView* /*skillAtkView*/) {}

engine::Vector3 FightSkillAOE::GetEfViewPos()
{
    RoleEntity* hero = Hero();
    return ViewPos(hero) + GetPosOffsetFromHero();
}
