#pragma once

#include "engine/core/Component.h"

#include <cstdint>

// A page element: the number of the page and of the button that belong to it.
class ContentItem : public engine::Component
{
public:
    std::int32_t Index = 0;
};
