#pragma once

#include "core/world/HotBehaviour.h"

namespace engine
{
class Transform;
}

// The guide hand's shadow: stays upright while the hand turns.
class HandleShadowComp : public LumoFrameWork::HotBehaviour
{
public:
    // The hand.
    engine::Transform* parent = nullptr;

    void Awake() override;
    void Update() override;
};
