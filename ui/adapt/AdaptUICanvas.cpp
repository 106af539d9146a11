/*
 * Ties a canvas to the tagged UI camera and then sets up its scaler from the screen size at that
 * moment. It runs once, so a later resize is not followed.
 */
#include "ui/adapt/AdaptUICanvas.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "ui/adapt/ScreenAdapt.h"

void AdaptUICanvas::Awake()
{
    engine::Canvas* canvas = GetGameObject()->GetComponent<engine::Canvas>();
    if (canvas == nullptr) return;
    engine::GameObject* cameraObject = ScreenAdapt::FindWithTag(UICameraTag);
    // Without a tagged object the camera is set to null, and the scaler is still set up.
    canvas->SetWorldCamera(cameraObject != nullptr ? cameraObject->GetComponent<engine::Camera>() : nullptr);
    engine::CanvasScaler* scaler = GetGameObject()->GetComponent<engine::CanvasScaler>();
    if (scaler == nullptr) return;
    scaler->SetScreenMatchMode(engine::CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
    scaler->SetReferenceResolution({ScreenAdapt::ReferenceWidth, ScreenAdapt::ReferenceHeight});
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    const bool wider = height > 0.0f && width / height > ScreenAdapt::ReferenceRatio;
    // 1200 x 1920 gives 0.625, above 0.5625, so 0 (width); 1080 x 2400 gives 0.45, so 1 (height).
    scaler->SetMatchWidthOrHeight(wider ? 0.0f : 1.0f);
}

void AdaptUICanvas::Register()
{
    engine::ComponentRegistry::Register<AdaptUICanvas>("AdaptUICanvas");
}
