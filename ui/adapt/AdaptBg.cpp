/*
 * Sizes the sprite once from the main camera's orthographic size, which must therefore be set
 * before this start runs; an object without a SpriteRenderer is left alone.
 */
#include "ui/adapt/AdaptBg.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "ui/adapt/ScreenAdapt.h"

void AdaptBg::Start()
{
    auto* renderer = GetGameObject()->GetComponent<engine::SpriteRenderer>();
    if (renderer == nullptr) return;
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    const engine::Camera* camera = engine::Camera::Main();
    const float size = camera != nullptr ? camera->OrthographicSize() : ScreenAdapt::StandardSize;
    // At the standard size of 9.6, h is 10.8 and the width 6.075.
    const float h = size / ScreenAdapt::StandardSize * ScreenAdapt::ReferenceWidth / 100.0f;
    renderer->SetSize({h / ScreenAdapt::TallRatio, h});
}

void AdaptBg::Register()
{
    engine::ComponentRegistry::Register<AdaptBg>("AdaptBg");
}
