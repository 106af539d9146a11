/*
 * Hangs a bomber view over the road and lets it drop bombs on a timer. Execute clears the previous
 * bomber and tick, then spawns the new bomber, whose callback places it and starts the tick; each
 * tick requests one bomb until viewCount have come. OnBombSpawn places the bomb under the bomber
 * and starts its arc, and the landing callback hurts the monsters in reach. SetViewData has to run
 * before the first cast, because it computes bornPos1. The 33002 base supplies the launcher
 * handling, while its burst steps are not started here.
 */
#include "battle/skills/FightSkill34002.h"

#include "battle/entities/AtkAction.h"
#include "battle/stage/PlayStage.h"
#include "battle/views/PreSkillAtkView.h"
#include "battle/views/SkillAtkView.h"
#include "core/helpers/GameMathRandom.h"
#include "core/timer/Timer.h"
#include "ui/paths/ProjectilePathBomb.h"

using LumoFrameWork::ViewBase;

void FightSkill34002::SetViewData()
{
    viewCount = 4;
    viewInternalTime = 0.5f;
    CreateAtkActions(4,
                     []
                     {
                         auto path = std::make_unique<ProjectilePathBomb>();
                         path->heightAddMax = 1.5f;
                         auto action = std::make_unique<AtkAction>(std::move(path));
                         action->UnitTime = 0.12f;
                         action->SetXMove(false);
                         return action;
                     });
    // With groundYoffset at 3 this is 3 above GroundY; Execute hangs the bomber 2 higher, at
    // GroundY + 5. A later change of groundYoffset does not move bornPos1 until this runs again.
    bornPos1 = {PlayStage::MonsterStarX - 2.5f, PlayStage::GroundY + groundYoffset};
}

void FightSkill34002::DeSpawnPreSkillAtkView()
{
    FightSkill33002::DeSpawnPreSkillAtkView();
    CancelTask(spwan);
}

void FightSkill34002::Execute(FightInfo* info, engine::Vector2 /*pos*/, GameEntity* /*targetEntity*/,
                              HurtCallBack castHurtCbk, engine::Action<> /*finish*/)
{
    // A recast ends the bomber and the tick of a cast still in progress, so two ticks never share
    // curViewIndex.
    DeSpawnPreSkillAtkView();
    SpawnView<PreSkillAtkView>(GetPreSkillName(info), true,
                               [this, info, castHurtCbk](PreSkillAtkView* view)
                               {
                                   preSkillAtkView = engine::Handle<PreSkillAtkView>(view);
                                   view->Init();
                                   if (!HeroAlive())
                                   {
                                       // The handle is emptied before the view is given back, so
                                       // it cannot refer to a returned view.
                                       preSkillAtkView = {};
                                       LumoFrameWork::EventManager::GlobalDeSpawnEvent.BroadCastEvent(view);
                                       return;
                                   }
                                   SetMapParent(view);
                                   view->SetPosition({bornPos1.x, bornPos1.y + 2.0f, 0.0f});
                                   SetViewName(info);
                                   curViewIndex = 0;
                                   if (_timer == nullptr) return;
                                   CancelTask(spwan);
                                   spwan = Guard<>(
                                       [this, info, castHurtCbk]
                                       {
                                           // After four bombs the next tick comes here; the call
                                           // removes the bomber and also cancels this tick through
                                           // the override above.
                                           if (curViewIndex >= viewCount)
                                           {
                                               DeSpawnPreSkillAtkView();
                                               return;
                                           }
                                           // The false leaves the bomb inactive until OnBombSpawn
                                           // has placed it and calls Activate, so it does not show
                                           // at an old position.
                                           SpawnView<SkillAtkView>(
                                               viewName, false,
                                               [this, info, castHurtCbk](SkillAtkView* bomb)
                                               { OnBombSpawn(info, castHurtCbk, bomb); });
                                       });
                                   _timer->AddTask(viewInternalTime, true, spwan);
                               });
}

void FightSkill34002::OnBombSpawn(FightInfo* info, const HurtCallBack& castHurtCbk, SkillAtkView* view)
{
    // Counting comes before the checks, so a bomb that is given up still uses one of the four
    // turns.
    ++curViewIndex;
    view->Init();
    AddAtkView(view);
    if (_playStage == nullptr || Hero() == nullptr)
    {
        RemoveAtkView(view);
        return;
    }
    const PreSkillAtkView* pre = preSkillAtkView.Get();
    // If the bomber is already gone, the bomb starts from the place where Execute hung it.
    const engine::Vector3 above =
        pre != nullptr ? pre->Position() : engine::Vector3{bornPos1.x, bornPos1.y + 2.0f, 0.0f};
    // The count was raised above, so bombs 1 and 3 fall on the +0.5 side and bombs 2 and 4 on the
    // -0.5 side.
    const float side = curViewIndex % 2 == 1 ? 0.5f : -0.5f;
    view->SetPosition(above + engine::Vector3{side, -1.5f, 0.0f});
    Activate(view);
    const float dx = GameMath::GetRandomFloat(-0.8f, -1.5f);
    AtkAction* action = GetUsefulAtkAction();
    if (action == nullptr) return;
    // With groundYoffset at 3 the upper bound is 0.75, so landings lie from 0.5 below GroundY to
    // 0.75 above it.
    const float dy = GameMath::GetRandomFloat(-0.5f, groundYoffset * 0.25f);
    const engine::Vector3 land{view->Position().x + dx, PlayStage::GroundY + dy, 0.0f};
    action->InitAndExecute(view, land,
                           Guard<ViewBase*>(
                               [this, info, castHurtCbk, action](ViewBase* bomb)
                               {
                                   // Reach is measured from where the bomb lands, so the hurt and
                                   // the hit view come before the bomb is removed.
                                   HurtList(castHurtCbk, GetInDisEntity(bomb, LandReach));
                                   ShakeHalf(0.15f, {0.2f, 0.6f}, 5, 90.0f);
                                   SpawnHitViewAt(info, bomb->Position());
                                   action->Dispose();
                                   RemoveAtkView(bomb);
                               }),
                           0.0f, engine::Vector3::Zero());
}
