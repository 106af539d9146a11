#pragma once

#include "battle/skills/FightSkillBase.h"
#include "engine/core/Handle.h"

class PreSkillAtkView;

// A blade box drops beside the hero and throws six blades, 0.8333 s apart, each on its own arc
// at a random on-screen monster; every arrival hurts the cast's target.
class FightSkill31001 : public FightSkillBase
{
public:
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    // Twelve arcs, each of its own height.
    void SetViewData() override;
    // A random on-screen monster, which becomes target (none without one).
    GameEntity* GetNowTarget() override;
    void Dispose() override;

    // The preparation view back to the pool, if one is held.
    virtual void DeSpawnPreSkillAtkView();

    PreSkillAtkView* PreView() const { return preSkillAtkView.Get(); }

    float hightMoreHero = 3.0f;

protected:
    // The preparation view hung under the hero's view at localPos, dropping hightMoreHero into
    // place over 0.3 s; onSettled when it stands. False (nothing held) without a hero.
    bool HangPreView(PreSkillAtkView* view, engine::Vector3 localPos, std::function<void()> onSettled);
    // The preparation view plays "attack" once.
    void PreViewAttack();

    engine::Handle<PreSkillAtkView> preSkillAtkView;
};
