#pragma once

#include "engine/core/Component.h"

namespace engine
{
class RectTransform;
}

// Lengthens a scroll view of the 1080 × 1920 layout by the extra height of a taller screen.
class CustomScrollViewAdapter : public engine::Component
{
public:
    engine::RectTransform* scrollViewRect = nullptr;

    void Start() override;
};
