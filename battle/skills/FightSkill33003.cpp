/*
 * Fires a timed row of straight shots, each with its own random target. Execute replaces the
 * previous tick with a new one and puts it on the timer; each tick requests one view until
 * viewCount views have come. The spawn callback picks the monster, places the view behind the hero
 * and starts a motion, whose arrival callback hurts that monster and removes the view. The tick is
 * kept in spwan so that the tick itself and the next cast can cancel it.
 */
#include "battle/skills/FightSkill33003.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/views/SkillAtkView.h"
#include "core/helpers/GameMathRandom.h"
#include "core/timer/Timer.h"
#include "ui/paths/ProjectilePathLinear.h"

#include <memory>

void FightSkill33003::SetViewData()
{
    viewCount = 8;
    viewInternalTime = 0.1f;
    CreateAtkActions(8,
                     []
                     {
                         auto action = std::make_unique<AtkAction>(std::make_unique<ProjectilePathLinear>());
                         action->UnitTime = 0.1f;
                         return action;
                     });
}

void FightSkill33003::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    CancelTask(spwan);
    SetViewName(info);
    // The tick and its spawn callbacks share this counter, and each cast makes its own, so a late
    // view from an earlier cast does not use up a shot of the new one.
    auto viewIndex = std::make_shared<std::int32_t>(0);
    if (_timer == nullptr) return;
    spwan = Guard<>(
        [this, info, viewIndex, hurtCbk]
        {
            // Views are counted, not ticks: after the eighth view the next tick only cancels the
            // task.
            if (*viewIndex >= viewCount)
            {
                CancelTask(spwan);
                return;
            }
            SpawnView<SkillAtkView>(
                viewName, true,
                [this, info, viewIndex, hurtCbk](SkillAtkView* view)
                {
                    // The count goes up before the checks, so a shot given up for lack of a target
                    // is not repeated.
                    ++*viewIndex;
                    AddAtkView(view);
                    view->Init();
                    HandleScale(info, view);
                    MonsterEntity* aim = GetRandomEntity();
                    RoleEntity* hero = Hero();
                    if (_playStage == nullptr || aim == nullptr || hero == nullptr || aim->View() == nullptr)
                    {
                        RemoveAtkView(view);
                        return;
                    }
                    const float dx = GameMath::GetRandomFloat(-3.5f, -1.5f);
                    // Taking x from the hero and y from the target keeps the flight almost level:
                    // hero x 0, dx -2 and target y 1 start the shot at (-2, 1).
                    view->SetPosition({ViewPos(hero).x + dx, ViewPos(aim).y, 0.0f});
                    AtkAction* action = GetUsefulAtkAction();
                    if (action == nullptr) return;
                    const float dy = GameMath::GetRandomFloat(-0.2f, 0.2f);
                    const EntityRef<GameEntity> shotTarget = RefOf(aim);
                    action->InitAndExecute(
                        view, aim->View(),
                        Guard<LumoFrameWork::ViewBase*>(
                            [this, action, shotTarget, hurtCbk](LumoFrameWork::ViewBase* arrived)
                            {
                                action->Dispose();
                                std::vector<GameEntity*> hit;
                                // A monster that is gone by the time of arrival leaves the list
                                // empty, while the shake and the clean-up still take place.
                                if (GameEntity* entity = shotTarget.Get()) hit.push_back(entity);
                                HurtList(hurtCbk, hit);
                                ShakeHalf(0.1f, 0.3f, 3, 90.0f);
                                RemoveAtkView(arrived);
                            }),
                        0.0f, engine::Vector3{0.0f, dy, 0.0f});
                });
        });
    _timer->AddTask(viewInternalTime, true, spwan);
}
