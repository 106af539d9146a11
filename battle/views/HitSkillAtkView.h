#pragma once

#include "engine/core/Signal.h"

#include "battle/views/GameView.h"

// A hit or death burst: "Effect" once, then HitFinishEvent (its user returns it to the pool).
class HitSkillAtkView : public GameView
{
public:
    engine::Signal<HitSkillAtkView> HitFinishEvent;

    void Init() override;
    // Also empties HitFinishEvent, so a reused view reports only to its new user.
    void Dispose() override;

private:
    void OnHitFinish();
};
