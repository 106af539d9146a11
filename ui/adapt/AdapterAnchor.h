#pragma once

#include "core/world/HotBehaviour.h"

#include <cstdint>

// Once, when made: moves a layout offset by how much taller than 16:9 the screen is. UI
// elements are pushed out (a scroll view also grows), plain objects are pulled in.
class AdapterAnchor : public LumoFrameWork::HotBehaviour
{
public:
    enum class Direct : std::int32_t
    {
        Top = 0,
        Bottom = 1,
        Left = 2,
        Right = 3,
    };

    // Template settings.
    bool ScrollView = false;
    bool AutoCaculate = true;
    Direct Dir = Direct::Top;

    void Awake() override;

    static void Register();
};
