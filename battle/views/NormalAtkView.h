#pragma once

#include "battle/views/GameView.h"
#include "engine/core/Math.h"

#include <cstdint>

// The hero's normal-attack shot: loops "attack".
class NormalAtkView : public GameView
{
public:
    void Init() override;
    void Pause(bool pause) override;
    // The shot keeps its template's look whatever quality it is given.
    void SetQuality(std::int32_t id);
    void SetQuality(engine::Color color);
};
