#pragma once

#include "battle/skills/hero/FightSkillRoadHitView.h"

#include <cstdint>

// A volley from beside the hero at random monsters on screen: each shot that arrives flashes a
// hit view where it landed and hurts every monster the cast's shots have reached so far. 39004
// and 39005 are the same volley with other numbers.
class FightSkill39001 : public FightSkillRoadHitView<FightSkillBase>
{
public:
    // Nothing without stage or hero; otherwise the timed volley from the hero's position plus the
    // offset, whose list then starts empty.
    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    // A random in-screen monster, kept as target (none when nothing is in screen range).
    GameEntity* GetNowTarget() override;
    engine::Vector3 GetPosOffsetFromHero() override;
    // 5 views 0.2 s apart; 10 arcs 1 to 1.3 high, 0.085 s per unit, turned along the path.
    void SetViewData() override;

protected:
    // count views internalTime apart; motions arcs of height heightMin plus a draw of
    // [0, heightRandom) each, unitTime seconds per unit, turned along the path.
    void SetVolley(std::int32_t count, float internalTime, std::int32_t motions, float heightMin,
                   float heightRandom, float unitTime);

private:
    // A shot arrived (before the volley removes it): the pick of the latest spawn joins the
    // cast's list and a hit view flashes where the shot is.
    void OnChildArrive(FightInfo* info, LumoFrameWork::ViewBase* view);
};
