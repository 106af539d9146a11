#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

// A test mover: the key A steps its object forward by moveX, the key B steps it back.
class Player : public engine::Component
{
public:
    float moveX = 2.5f;
    engine::Vector3 startPos{};

    void Start() override;
    void Update() override;
    // From startPos (forward) or startPos + moveX (back), a 1 s exponential ease-out step of moveX.
    void Move(bool forward);
};
