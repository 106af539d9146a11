/*
 * Fits the camera on its object to the screen once, in Awake, so that components reading the size
 * in Start see the result.
 */
#include "ui/adapt/MainCameraAdapt.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"

void MainCameraAdapt::Awake()
{
    // Values given to these fields before Awake are overwritten here.
    StandardSize = 9.6f;
    StandardH = 1920.0f;
    StandardW = 1080.0f;
    mainCamera = GetGameObject()->GetComponent<engine::Camera>();
    if (mainCamera == nullptr) return;
    mainCamera->SetOrthographicSize(StandardSize);
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    if (height <= 0.0f || width <= 0.0f) return;
    const float r = width / height;
    const float s = StandardW / StandardH;
    // Keeps the visible width constant: at 3:4, 9.6 * 0.5625 / 0.75 = 7.2. At exactly 9:16 it
    // stays 9.6.
    if (r >= s) mainCamera->SetOrthographicSize(StandardSize * s / r);
}

void MainCameraAdapt::Register()
{
    engine::ComponentRegistry::Register<MainCameraAdapt>("MainCameraAdapt");
}
