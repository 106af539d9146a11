/*
 * Drops a timed series of meteors and hurts whatever is near each landing. Execute cancels the
 * running tick, resets curViewIndex and puts a new tick on the timer, which requests one view at a
 * time. The spawn callback draws a start and a landing point and hands both to a motion; the
 * landing callback does the hurt, the shake and the hit view, then frees the motion and the
 * meteor. No target is chosen beforehand, so a meteor can land without hurting a monster.
 */
#include "battle/skills/FightSkill34001.h"

#include "battle/entities/AtkAction.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/SkillAtkView.h"
#include "core/helpers/GameMathRandom.h"
#include "core/timer/Timer.h"
#include "ui/paths/ProjectilePathLinear.h"

using LumoFrameWork::ViewBase;

void FightSkill34001::SetViewData()
{
    // One motion is made for each of the four views.
    viewCount = 4;
    viewInternalTime = 0.8f;
    CreateAtkActions(4,
                     []
                     {
                         auto action = std::make_unique<AtkAction>(std::make_unique<ProjectilePathLinear>());
                         action->UnitTime = 0.15f;
                         action->SetXMove(false);
                         return action;
                     });
}

void FightSkill34001::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    CancelTask(spwan);
    SetViewName(info);
    // The count is a member, so it must go back to 0 before the new tick reads it.
    curViewIndex = 0;
    if (_timer == nullptr) return;
    spwan = Guard<>(
        [this, info, hurtCbk]
        {
            // Once four views have come, the next tick finds 4 >= 4 and stops the task.
            if (curViewIndex >= viewCount)
            {
                CancelTask(spwan);
                return;
            }
            SpawnView<SkillAtkView>(
                viewName, true,
                [this, info, hurtCbk](SkillAtkView* view)
                {
                    ++curViewIndex;
                    view->Init();
                    AddAtkView(view);
                    if (_playStage == nullptr || Hero() == nullptr)
                    {
                        RemoveAtkView(view);
                        return;
                    }
                    const float x = GameMath::GetRandomFloat(-2.0f, 5.0f);
                    // The start lies between 2.2 * GroundY and 1.5 above that, which varies the
                    // length of the fall.
                    const float startY = PlayStage::GroundY * 2.2f + GameMath::GetRandomFloat(0.0f, 1.5f);
                    SetMapParent(view);
                    view->SetPosition({x, startY, 0.0f});
                    AtkAction* action = GetUsefulAtkAction();
                    if (action == nullptr) return;
                    // The landing point reuses x, so the fall is vertical; its height varies from
                    // 1 below GroundY to 0.5 above it.
                    const engine::Vector3 land{x, PlayStage::GroundY + GameMath::GetRandomFloat(-1.0f, 0.5f),
                                               0.0f};
                    action->InitAndExecute(view, land,
                                           Guard<ViewBase*>(
                                               [this, info, hurtCbk, action](ViewBase* meteor)
                                               {
                                                   // Monsters are gathered at the landing, so one that
                                                   // walked into reach during the fall is hurt and one
                                                   // that left is not. This and the hit view read the
                                                   // meteor's position, so both come before its
                                                   // removal.
                                                   HurtList(hurtCbk, GetInDisEntity(meteor, LandReach));
                                                   ShakeHalf(0.15f, {0.2f, 1.0f}, 5, 90.0f);
                                                   SpawnHitViewAt(info, meteor->Position());
                                                   action->Dispose();
                                                   RemoveAtkView(meteor);
                                               }),
                                           0.0f, engine::Vector3::Zero());
                });
        });
    _timer->AddTask(viewInternalTime, true, spwan);
}
