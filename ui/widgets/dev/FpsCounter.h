#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace LumoFrameWork
{

// A frame-rate counter kept for the scenes that carry it: it sets the frame rate up, then
// switches its own object off; it neither measures nor draws.
class FpsCounter : public engine::Component
{
public:
    struct TextStyle
    {
        bool anchorTopLeft = false;
        int fontSize = 0;
        engine::Color color = engine::Color{1.0f, 1.0f, 1.0f, 1.0f};
    };

    TextStyle style;
    float updateInterval = 0.2f;
    float accum = 0.0f;
    int frames = 0;
    float timeLeft = 0.0f;

    void Awake() override;
};

} // namespace LumoFrameWork
