/*
 * Scales a skeletal background once at start, reading the main camera's size, so later camera
 * changes have no effect.
 */
#include "ui/adapt/AdaptSpineBg.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "ui/adapt/ScreenAdapt.h"

void AdaptSpineBg::Start()
{
    if (GetGameObject()->GetComponent<engine::SkeletonAnimation>() == nullptr) return;
    const engine::Camera* camera = engine::Camera::Main();
    const float size = camera != nullptr ? camera->OrthographicSize() : ScreenAdapt::StandardSize;
    // A camera size of 7.2 gives 0.75; with no main camera the scale is 1.
    const float s = size / ScreenAdapt::StandardSize;
    GetTransform()->SetLocalScale({s, s, 0.0f});
}

void AdaptSpineBg::Register()
{
    engine::ComponentRegistry::Register<AdaptSpineBg>("AdaptSpineBg");
}
