#pragma once

#include "core/world/HotBehaviour.h"

// One horizontally wrapping background strip of a scene map: it eases towards its target speed
// and jumps back by one art width when it passes its limit.
class CircleBg : public LumoFrameWork::HotBehaviour
{
public:
    enum class MoveDir : int
    {
        Left = 0,
        Right = 1,
    };

    float Speed = 10.0f;
    float LerpSpeed = 10.0f;
    MoveDir Dir = MoveDir::Left;
    bool AlwaysMove = false;
    float StandardBgW = 2048.0f;

    // From rest towards sameSpeed (Speed when 0).
    void StartMove(float sameSpeed);
    // Target 0; without smooth also at rest at once.
    void StopMove(bool smooth);
    void Pause(bool pause) { paused = pause; }

    float LimitX() const { return limitX; }
    float TargetSpeed() const { return speed; }
    float CurSpeed() const { return curSpeed; }
    bool Paused() const { return paused; }

    void Start() override;
    void Update() override;

private:
    float limitX = 0.0f;
    float speed = 0.0f;
    float curSpeed = 0.0f;
    bool paused = false;
};
