#pragma once

#include "engine/core/Component.h"
#include "ui/adapt/Direct.h"

namespace engine
{
class RectTransform;
}

// Keeps an element of the 1080 × 1920 layout at the top or bottom edge of a taller screen.
class CustomAnchor : public engine::Component
{
public:
    using Direct = ::Direct;

    Direct Dir = Direct::Top;
    engine::RectTransform* selfRect = nullptr;

    void Start() override;
};
