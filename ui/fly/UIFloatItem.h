#pragma once

#include "core/world/HotBehaviour.h"
#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "ui/paths/ProjectilePathBomb.h"

// One flying reward icon: it follows a parabolic arc over a set time and calls its finish on
// landing.
class UIFloatItem : public LumoFrameWork::HotBehaviour
{
public:
    // Seconds flown, in flight, and the flight's length.
    float curDur = 0.0f;
    bool floating = false;
    float dur = 0.0f;
    ProjectilePathBomb projectilePath;
    // Called on landing, then cleared.
    engine::Action<> finishEvent;
    // Seconds the icon waits at the start before it moves.
    float delay = 0.0f;

    // Flies from startPos to endPos (world) in duration seconds with an apex offsetHigh above
    // the straight line.
    void FloatTo(engine::Vector3 startPos, engine::Vector3 endPos, float duration, engine::Action<> finish,
                 float offsetHigh, float delayTime);

    void Update() override;

    static void Register();
};
