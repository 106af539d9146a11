#pragma once

#include "battle/skills/FightSkillBase.h"

// A skill whose effect stands by the hero and whose animated "damageBone" hits what it sweeps:
// a monster is hit when it comes within 0.5 in x of the bone, and again only after it has left
// that band and come back. No finish is reported.
class FightSkillFollowBoneBase : public FightSkillBase
{
public:
    FightSkillFollowBoneBase();

    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    // The base update, then the bone's sweep.
    void Update(float delTime) override;
    // Only CdAutoReset.
    void SetViewData() override;
    void Dispose() override;

    // Whether an effect's bone is being followed.
    bool FollowingBone() const { return m_FollowView.Get() != nullptr; }

protected:
    // The hit handler of the running cast.
    HurtCallBack hurtCbkEvent;
    // The monsters within the bone's band, by guid.
    std::vector<EntityRef<GameEntity>> curInRangeTargets;

private:
    void OnEffectSpawn(FightInfo* info, SkillAtkView* view);
    void EndFollow();
    bool InRange(const GameEntity* entity) const;

    // followBone: the bone lives in the effect's skeleton, so the effect is held and the bone
    // looked up through it each frame (a view gone leaves nothing to follow).
    engine::Handle<SkillAtkView> m_FollowView;
};
