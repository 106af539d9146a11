#pragma once

#include "core/world/HotBehaviour.h"

namespace engine
{
class Camera;
}

// Once, when made: the world camera shows the reference height (9.6 units) on screens taller
// than 9:16, else the reference width and less height.
class MainCameraAdapt : public LumoFrameWork::HotBehaviour
{
public:
    engine::Camera* mainCamera = nullptr;
    float StandardH = 1920.0f;
    float StandardW = 1080.0f;
    float StandardSize = 9.6f;

    void Awake() override;

    static void Register();
};
