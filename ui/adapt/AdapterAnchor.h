#pragma once

#include "core/world/HotBehaviour.h"
#include "ui/adapt/Direct.h"

// Once, when made: moves a layout offset by how much taller than 16:9 the screen is. UI
// elements are pushed out (a scroll view also grows), plain objects are pulled in.
class AdapterAnchor : public LumoFrameWork::HotBehaviour
{
public:
    using Direct = ::Direct;

    // Template settings.
    bool ScrollView = false;
    bool AutoCaculate = true;
    Direct Dir = Direct::Top;

    void Awake() override;

    static void Register();
};
