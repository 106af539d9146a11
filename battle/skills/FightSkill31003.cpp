/*
 * Places one strike and hurts a fixed group of monsters with it. Execute chooses the place at
 * once, while the spawn callback collects the targets, so the two can reflect different moments.
 * PlayEffectOnce then drives the rest: its first callback hurts the collected targets, its second
 * gives the view back. The cast's own target is not used, and finish is not called.
 */
#include "battle/skills/FightSkill31003.h"

#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/views/SkillAtkView.h"
#include "core/helpers/ToolsRandom.h"

void FightSkill31003::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    if (_playStage == nullptr || Hero() == nullptr) return;
    const std::vector<MonsterEntity*>& inScreen = GetInScreenRangeMonsters();
    // Middle by position in the list, not by distance: index 2 of 5 monsters, index 2 of 4, index
    // 0 of 1.
    MonsterEntity* anchor = inScreen.empty() ? nullptr : inScreen[inScreen.size() / 2];
    engine::Vector3 strikePos;
    // With no usable monster the strike falls 1 to 3 units to the right of the hero.
    if (anchor == nullptr || anchor->View() == nullptr)
        strikePos = ViewPos(Hero()) + engine::Vector3{Tools::RandomFloat(1.0f, 3.0f, false), 0.0f, 0.0f};
    else
        strikePos = ViewPos(anchor) + (anchor->State() == GameEntity::EntityState::Moving
                                           ? engine::Vector3{-0.5f, 0.0f, 0.0f}
                                           : engine::Vector3::Zero());
    // Targets left by an earlier cast would otherwise be hurt again.
    ClearTargets();
    HurtCallBack hurt = Guard<const std::vector<GameEntity*>&>(
        [this, hurtCbk](const std::vector<GameEntity*>& list)
        {
            if (hurtCbk) hurtCbk(list);
            Shake(0.2f, {0.2f, 1.0f}, 5, 90.0f);
        });
    SetViewName(info);
    SpawnView<SkillAtkView>(viewName, true,
                            [this, info, hurt, strikePos](SkillAtkView* view)
                            {
                                // PlayEffectOnce below starts the animation, so the view must not
                                // start it by itself.
                                view->AutoPlayAnim = false;
                                view->Init();
                                // The stage or the hero may have gone between the request and this
                                // callback.
                                if (_playStage == nullptr || Hero() == nullptr)
                                {
                                    RemoveAtkView(view);
                                    return;
                                }
                                SetMapParent(view);
                                // Set after the parent, so the strike stands at strikePos whatever
                                // the new parent's offset.
                                view->SetPosition(strikePos);
                                HandleScale(info, view);
                                AddAtkView(view);
                                // Collected once, before the effect starts: a monster that walks
                                // in between two hits is not added.
                                for (MonsterEntity* monster : GetInScreenRangeMonsters())
                                    AddSkillTargets(monster);
                                const engine::Handle<SkillAtkView> effect(view);
                                PlayEffectOnce(
                                    view,
                                    [this, hurt]
                                    {
                                        HurtSkillTargets(hurt);
                                        // Separate from the shake inside hurt, so the hit shakes
                                        // even if hurt is not called.
                                        Shake(0.15f, {0.2f, 1.0f}, 3, 90.0f);
                                    },
                                    [this, effect]
                                    {
                                        // The handle is empty if the view has gone before the
                                        // animation completes.
                                        if (SkillAtkView* self = effect.Get()) RemoveAtkView(self);
                                    });
                            });
}
