#pragma once

#include "battle/skills/FightSkillFollowBoneBase.h"
#include "battle/skills/hero/FightSkillRoadHitView.h"

#include <vector>

// An effect 2.5 ahead of the hero whose "damageBone" hurts each monster that newly comes within
// 0.5 of it, and flashes a hit view on every monster it hurts.
class FightSkill39003 : public FightSkillRoadHitView<FightSkillFollowBoneBase>
{
public:
    // The bone effect of the base; its hit handler becomes hurtCbk followed by OnHit.
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    engine::Vector3 GetPosOffsetFromHero() override;

    // The item of the running cast.
    FightInfo* curInfo = nullptr;

private:
    // Where the views of the listed entities stand, in list order.
    static std::vector<engine::Vector3> HitPlaces(const std::vector<GameEntity*>& targets);
    // A hit view at each place.
    void OnHit(const std::vector<engine::Vector3>& places);
};
