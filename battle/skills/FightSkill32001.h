#pragma once

#include "battle/skills/FightSkillBase.h"

// An aura on the hero for 8 s; it never hurts and never reports finish.
class FightSkill32001 : public FightSkillBase
{
public:
    static constexpr float AuraSeconds = 8.0f;

    void Execute(FightInfo* info, engine::Vector2 pos, GameEntity* targetEntity, HurtCallBack hurtCbk,
                 engine::Action<> finish) override;
    void SetViewData() override {}
    void Dispose() override;

private:
    // The one-shot tasks that end the auras still shown.
    std::vector<engine::Action<>> m_AuraEnds;
};
