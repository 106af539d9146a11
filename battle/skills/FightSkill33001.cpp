/*
 * Plays one effect over a random on-screen monster and hurts that monster at the animation's hits.
 * Execute itself only checks that a monster is on screen and asks for a view; the spawn callback
 * picks the target, records it and places the view by it. From then on PlayEffectOnce drives the
 * cast: its first callback hurts the recorded target, its second reports finish and removes the
 * view.
 */
#include "battle/skills/FightSkill33001.h"

#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/views/SkillAtkView.h"

void FightSkill33001::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> finish)
{
    ClearTargets();
    if (GetInScreenRangeMonsters().empty()) return;
    SetViewName(info);
    SpawnView<SkillAtkView>(viewName, true,
                            [this, hurtCbk, finish](SkillAtkView* view)
                            {
                                AddAtkView(view);
                                view->AutoPlayAnim = false;
                                view->Init();
                                // The target is picked only now, because the monsters may have
                                // changed between the check in Execute and the arrival of the
                                // view; hence the tests below.
                                MonsterEntity* monster = GetRandomEntity();
                                if (_playStage == nullptr || monster == nullptr || Hero() == nullptr ||
                                    monster->Disposed() || monster->View() == nullptr)
                                {
                                    RemoveAtkView(view);
                                    return;
                                }
                                AddSkillTargets(monster);
                                const engine::Vector3 at = ViewPos(monster);
                                // With hightMoreTarget at 3, a monster standing at (4, 1) puts the
                                // view at (4, 4), a moving one at (3, 4).
                                const float dx =
                                    monster->State() == GameEntity::EntityState::Moving ? -1.0f : 0.0f;
                                view->SetPosition({at.x + dx, at.y + hightMoreTarget, 0.0f});
                                // The end callback may run when the view is already gone, so it
                                // goes through a handle and tests the result.
                                const engine::Handle<SkillAtkView> effect(view);
                                PlayEffectOnce(
                                    view,
                                    [this, hurtCbk]
                                    {
                                        HurtSkillTargets(hurtCbk);
                                        Shake(0.2f, {1.0f, 0.5f}, 10, 90.0f);
                                    },
                                    [this, effect, finish]
                                    {
                                        if (finish) finish();
                                        if (SkillAtkView* self = effect.Get()) RemoveAtkView(self);
                                    });
                            });
}
