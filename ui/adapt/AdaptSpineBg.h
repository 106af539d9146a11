#pragma once

#include "core/world/HotBehaviour.h"

// When it starts: a skeletal background scales with the main camera's size against 9.6.
class AdaptSpineBg : public LumoFrameWork::HotBehaviour
{
public:
    void Start() override;

    static void Register();
};
