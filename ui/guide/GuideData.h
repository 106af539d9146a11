#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>

namespace engine
{
class Camera;
class Canvas;
class GameObject;
class RectTransform;
class SkeletonAnimation;
class SpriteRenderer;
} // namespace engine

class GuideCommandItem;

// What one tutorial step shows: the hole's shape and size, the target's centre and size in the
// root canvas's local space, the decoration and the dialog text. Made fresh for every step.
class GuideData
{
public:
    GuideData() = default;
    // A step whose target is a control; defaults (all zero, no text) without a marker.
    GuideData(std::int32_t guideMaskShapeType, std::int32_t decoratorType, GuideCommandItem* guideCommandItem,
              std::string dialogTxt);
    // A scene sprite; defaults without the sprite or the UI camera. camera and go are not used.
    GuideData(std::int32_t guideMaskShapeType, std::int32_t decoratorType, const engine::Camera* uiCamera,
              const engine::SpriteRenderer* spriteRenderer, const engine::Camera* camera,
              engine::GameObject* go);
    // An animated skeleton; defaults without it. camera and go are not used.
    GuideData(const engine::Camera* uiCamera, const engine::SkeletonAnimation* skeleton,
              std::int32_t guideMaskShapeType, std::int32_t decoratorType, const engine::Camera* camera,
              engine::GameObject* go);

    // Hole size: for Circle x is the radius (half the diagonal) and y is 0; for Rect, w and h.
    engine::Vector2 Rect;
    // GlobalEnum::GuideMaskShapeType.
    std::int32_t GuideMaskShapeType = 0;
    // GlobalEnum::DecoratorType.
    std::int32_t DecoratorType = 0;
    std::string DialogTxt;

    engine::Vector3 m_CenterPos;
    float curHeight = 0.0f;
    float curWidth = 0.0f;
    // Handles: the overlay keeps the step across frames, and its target may go away.
    engine::Handle<engine::RectTransform> m_UITarget;
    engine::Handle<const engine::SpriteRenderer> m_SceneTarget;
    engine::Handle<const engine::SkeletonAnimation> m_SpineTarget;
    // The hole's soft edge, filled in by the mask.
    float BlurOffset = 0.0f;

    engine::Vector3 CenterPos() const { return m_CenterPos; }
    float CurHeight() const { return curHeight; }
    float CurWidth() const { return curWidth; }
    engine::RectTransform* UITarget() const { return m_UITarget.Get(); }
    const engine::SpriteRenderer* SceneTarge() const { return m_SceneTarget.Get(); }
    const engine::SkeletonAnimation* SpineTarget() const { return m_SpineTarget.Get(); }

    // Where the target shows, in the overlay's space: its centre and its size, the hole sized to it.
    void Place(engine::Vector3 center, float width, float height);

    // The world point's screen point through the canvas's camera, in the local space of the
    // canvas's rectangle (z = 0); zero without a canvas.
    static engine::Vector3 WorldToScreenToLocal(const engine::Canvas* canvas, engine::Vector3 pos);

private:
    // The hole size of a w × h target for the step's shape.
    void SetRectFromSize(float width, float height);
    // A world point seen by the UI camera, relative to the screen centre in 1080-wide units.
    static engine::Vector3 ScreenCentred(const engine::Camera* uiCamera, engine::Vector3 world);
};
