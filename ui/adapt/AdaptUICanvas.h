#pragma once

#include "core/world/HotBehaviour.h"

// Once, when made: the canvas on its object draws through the UI camera (the object tagged
// "CameraUI2D") and its scaler matches the reference width on screens wider than 9:16, else
// the reference height.
class AdaptUICanvas : public LumoFrameWork::HotBehaviour
{
public:
    static constexpr const char* UICameraTag = "CameraUI2D";

    void Awake() override;

    static void Register();
};
