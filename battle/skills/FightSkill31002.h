#pragma once

#include "battle/skills/FightSkillBase.h"
#include "engine/tween/TweenHandle.h"

#include <map>

// A swarm that hovers about the hero: each cast tops it up to nine; a ready view leaves within
// 0.02 s at the target whenever a monster is on screen, one per tick, and its arrival hurts that
// target. Its two timer tasks run from Init to Dispose.
class FightSkill31002 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    // Eighteen arcs; starts ToTarget (every repeatTime) and RandomTweeners (every 15 of them).
    void SetViewData() override;
    // A random on-screen monster, which becomes target (none without one).
    GameEntity* GetNowTarget() override;
    void Dispose() override;

    // One ready view leaves for the target.
    void ToTarget();
    // Every ready view takes a new idle move.
    void RandomTweeners();

    std::size_t ReadyCount() const { return readyAtkActions.size(); }

    float repeatTime = 0.02f;
    float hightMoreHero = 3.0f;

private:
    void OnViewSpawn(FightInfo* info, engine::Vector3 birth, engine::Vector3 gather, SkillAtkView* view);
    void Ready(AtkAction* action, LumoFrameWork::ViewBase* view);
    void IdleMove(AtkAction* action);
    void OnArrive(AtkAction* action, LumoFrameWork::ViewBase* view);

    HurtCallBack HurtCbk;
    std::vector<AtkAction*> readyAtkActions;
    std::map<AtkAction*, engine::TweenHandle> idleTweeners;
    engine::Action<> m_ToTargetTask;
    engine::Action<> m_RandomTweenersTask;
    // Views of the running cast that have arrived, and how many it asks for.
    std::int32_t m_Arrived = 0;
    std::int32_t m_ToSpawn = 0;
};
