#pragma once

#include "engine/core/Component.h"

#include <cstdint>

namespace engine
{
class RectTransform;
}

// Keeps an element of the 1080 × 1920 layout at the top or bottom edge of a taller screen.
class CustomAnchor : public engine::Component
{
public:
    enum class Direct : std::int32_t
    {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
    };

    Direct Dir = Direct::Top;
    engine::RectTransform* selfRect = nullptr;

    void Start() override;
};
