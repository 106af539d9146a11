#pragma once

#include "engine/core/Signal.h"

#include "battle/views/GameView.h"

// A skill effect with an entrance: "appear" once, then (unless its user loops it) "attack" looped.
class PreSkillAtkView : public GameView
{
public:
    bool AutoLoopAttack = true;
    engine::Signal<PreSkillAtkView> AppearFinishEvent;

    void Init() override;

private:
    void OnAppearFinish();
};
