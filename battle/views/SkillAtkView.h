#pragma once

#include "battle/views/GameView.h"

// A skill effect: loops "Effect" at Init unless its user drives the animation itself.
class SkillAtkView : public GameView
{
public:
    // Not reset by the pool: a user that clears it keeps it cleared for later uses.
    bool AutoPlayAnim = true;

    void Init() override;
    void Pause(bool pause) override;
};
