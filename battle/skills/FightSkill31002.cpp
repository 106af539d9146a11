/*
 * Keeps a hovering swarm around the hero and sends its views at monsters one by one. Execute's
 * timer task spawns views, OnViewSpawn spreads them out, and Ready binds each to a motion and
 * queues it in readyAtkActions. From there ToTarget, on its own timer task, launches the front
 * motion, and OnArrive deals the hurt. SetViewData has to run before a cast, since it makes the
 * motions and starts the two standing tasks. idleTweeners holds the hover move of a motion, which
 * must be killed before anything else moves that view.
 */
#include "battle/skills/FightSkill31002.h"

#include "battle/entities/AtkAction.h"
#include "battle/entities/RoleEntity.h"
#include "battle/entities/monsters/MonsterEntity.h"
#include "battle/views/SkillAtkView.h"
#include "core/helpers/GameMathRandom.h"
#include "core/helpers/ToolsRandom.h"
#include "core/timer/Timer.h"
#include "engine/tween/TweenShortcuts.h"
#include "ui/paths/ProjectilePathBomb.h"

#include <algorithm>

using LumoFrameWork::ViewBase;

void FightSkill31002::SetViewData()
{
    viewCount = 9;
    viewInternalTime = 0.055555556f;
    CreateAtkActions(18,
                     []
                     {
                         auto path = std::make_unique<ProjectilePathBomb>();
                         // Gives 0.4 to 0.8, fixed when the motion is made.
                         path->heightAddMax = 0.5f + Tools::RandomFloat(-0.1f, 0.3f, false);
                         auto action = std::make_unique<AtkAction>(std::move(path));
                         action->UnitTime = 0.1f;
                         return action;
                     });
    if (_timer == nullptr) return;
    // Both tasks are kept in members because Dispose needs the same objects to cancel them.
    m_ToTargetTask = m_Lifetime.Bind(this, &FightSkill31002::ToTarget);
    m_RandomTweenersTask = m_Lifetime.Bind(this, &FightSkill31002::RandomTweeners);
    _timer->AddTask(repeatTime, true, m_ToTargetTask);
    // 0.02 * 15 = 0.3 s between two rounds of new idle moves.
    _timer->AddTask(repeatTime * 15.0f, true, m_RandomTweenersTask);
}

GameEntity* FightSkill31002::GetNowTarget()
{
    SetTarget(GetRandomEntity());
    return target.Get();
}

void FightSkill31002::Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity,
                              HurtCallBack hurtCbk, engine::Action<> /*finish*/)
{
    // The previous cast's spawn task must stop, as both would count on the same m_Arrived and
    // m_ToSpawn.
    CancelTask(spwan);
    HurtCbk = std::move(hurtCbk);
    engine::Vector3 birth = engine::Vector3::Zero();
    engine::Vector3 gather{pos.x, pos.y, 0.0f};
    // With a living hero, views are born at the hero and gather 3 units above; otherwise they are
    // born at the origin and gather at pos.
    if (HeroAlive())
    {
        birth = ViewPos(Hero());
        gather = birth + engine::Vector3{0.0f, hightMoreHero, 0.0f};
    }
    UpdateTarget(targetEntity);
    SetViewName(info);
    // Only queued motions count: with 4 ready, 9 - 4 = 5 views are spawned, and with 9 ready none.
    // Views still spreading or already flying are not subtracted.
    m_ToSpawn = viewCount - static_cast<std::int32_t>(readyAtkActions.size());
    m_Arrived = 0;
    if (_timer == nullptr) return;
    spwan = Guard<>(
        [this, info, birth, gather]
        {
            // m_Arrived rises in OnViewSpawn, so this compares views delivered, not views
            // requested.
            if (m_Arrived >= m_ToSpawn) return;
            SpawnView<SkillAtkView>(viewName, true,
                                    [this, info, birth, gather](SkillAtkView* view)
                                    { OnViewSpawn(info, birth, gather, view); });
        });
    _timer->AddTask(viewInternalTime, true, spwan);
}

void FightSkill31002::OnViewSpawn(FightInfo* /*info*/, engine::Vector3 birth, engine::Vector3 gather,
                                  SkillAtkView* view)
{
    ++m_Arrived;
    view->Init();
    view->SetPosition(birth);
    AddAtkView(view);
    const float dx = GameMath::GetRandomFloat(-1.5f, 1.5f);
    const float dy = GameMath::GetRandomFloat(-0.5f, 1.0f);
    if (view->GetTransform() == nullptr) return;
    // The view can go back to the pool during the 0.1 s spread, so the callback checks both the
    // handle and the list before using it.
    const engine::Handle<ViewBase> spread(view);
    engine::DoMove(view->GetTransform(), gather + engine::Vector3{dx, dy, 0.0f}, 0.1f)
        .OnComplete(Guard<>(
            [this, spread]
            {
                ViewBase* self = spread.Get();
                if (self == nullptr || !IsListed(self)) return;
                // None free: the view stays where it is.
                if (AtkAction* action = GetUsefulAtkAction()) Ready(action, self);
            }));
}

void FightSkill31002::Ready(AtkAction* action, ViewBase* view)
{
    // Binds the view without a target; IdleMove and ToTarget read it back through action->View().
    action->Init(view, nullptr);
    action->UnitTime = 0.065f;
    // A motion queued twice would be launched twice.
    if (std::find(readyAtkActions.begin(), readyAtkActions.end(), action) == readyAtkActions.end())
        readyAtkActions.push_back(action);
    IdleMove(action);
}

void FightSkill31002::IdleMove(AtkAction* action)
{
    RoleEntity* hero = Hero();
    ViewBase* view = action->View();
    if (hero == nullptr || hero->View() == nullptr || view == nullptr || view->GetTransform() == nullptr)
        return;
    // The old move is killed first, or two tweens would pull the same transform.
    if (auto found = idleTweeners.find(action); found != idleTweeners.end())
    {
        found->second.Kill();
        idleTweeners.erase(found);
    }
    const float dx = GameMath::GetRandomFloat(-3.5f, 2.5f);
    const float dy = GameMath::GetRandomFloat(-2.5f, 1.5f);
    // Lands 0.5 to 4.5 units above the hero (3 - 2.5 to 3 + 1.5) and from 3.5 left to 2.5 right.
    const engine::Vector3 to = ViewPos(hero) + engine::Vector3{dx, hightMoreHero + dy, 0.0f};
    // 0.02 * 20 = 0.4 s, longer than the 0.3 s between rounds, so a hovering view normally gets a
    // new goal before it stops.
    idleTweeners[action] = engine::DoMove(view->GetTransform(), to, repeatTime * 20.0f);
}

void FightSkill31002::RandomTweeners()
{
    // A copy, so the loop does not depend on readyAtkActions staying unchanged.
    const std::vector<AtkAction*> ready = readyAtkActions;
    for (AtkAction* action : ready)
        IdleMove(action);
}

void FightSkill31002::ToTarget()
{
    if (readyAtkActions.empty()) return;
    // A dead or missing target is replaced by a random one; if there is none, the queue is left as
    // it is and the views keep hovering.
    if (!IsAlive(target.Get())) GetNowTarget();
    GameEntity* aim = target.Get();
    if (aim == nullptr || aim->View() == nullptr) return;
    ClearTargets();
    AddSkillTargets(aim);
    AtkAction* action = readyAtkActions.front();
    // Unqueued before launch, so neither the next tick nor RandomTweeners touches a flying motion.
    readyAtkActions.erase(readyAtkActions.begin());
    if (auto found = idleTweeners.find(action); found != idleTweeners.end())
    {
        found->second.Kill();
        idleTweeners.erase(found);
    }
    ViewBase* view = action->View();
    if (view == nullptr)
    {
        action->Dispose();
        return;
    }
    action->InitAndExecute(view, aim->View(),
                           Guard<ViewBase*>([this, action](ViewBase* arrived) { OnArrive(action, arrived); }),
                           0.0f, engine::Vector3::Zero());
}

void FightSkill31002::OnArrive(AtkAction* action, ViewBase* view)
{
    RemoveAtkView(view);
    action->Dispose();
    // HurtCbk comes from the latest Execute, also for views that an earlier cast spawned.
    HurtSkillTargets(HurtCbk);
    ShakeHalf(0.1f, 0.3f, 3, 90.0f);
}

void FightSkill31002::Dispose()
{
    CancelTask(m_ToTargetTask);
    CancelTask(m_RandomTweenersTask);
    // The hover moves end before the base class disposes of the views and motions they work on.
    for (auto& [action, tween] : idleTweeners)
        tween.Kill();
    FightSkillBase::Dispose();
    readyAtkActions.clear();
    idleTweeners.clear();
    HurtCbk = {};
}
