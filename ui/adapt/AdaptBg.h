#pragma once

#include "core/world/HotBehaviour.h"

// When it starts: the sprite background is drawn sliced as a 9:16 rectangle as tall as the
// reference layout shows through the main camera.
class AdaptBg : public LumoFrameWork::HotBehaviour
{
public:
    void Start() override;

    static void Register();
};
