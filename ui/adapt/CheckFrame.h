#pragma once

#include "core/world/HotBehaviour.h"

#include <cstdint>

// Does nothing and removes itself on its second frame.
class CheckFrame : public LumoFrameWork::HotBehaviour
{
public:
    std::int32_t frameCnt = 0;

    void Update() override;

    static void Register();
};
