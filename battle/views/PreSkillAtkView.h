#pragma once

#include "battle/views/GameView.h"

// A skill effect with an entrance: "appear" once, then (unless its user loops it) "attack" looped.
class PreSkillAtkView : public GameView
{
public:
    bool AutoLoopAttack = true;
    engine::HandlerList<> AppearFinishEvent;

    void Init() override;

private:
    void OnAppearFinish();
};
