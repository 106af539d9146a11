#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace engine
{
class GameObject;
class Image;
class Material;
class Transform;
} // namespace engine

class GuideCanvasRaycastFilter;
class GuideData;
class MyText;
class UIButton;

// The overlay's picture of a step: places the hole over the target and shrinks it onto it,
// points the hand, and shows the dialog bubble beside the target with its text typed out.
class GuideMaskComp : public engine::Component
{
public:
    // Called once when the hole has shrunk onto the target, then emptied.
    engine::Signal<GuideMaskComp> MaskCullFinishEvent;
    engine::Image* mask = nullptr;
    // The mask image's own material, whose hole properties the tweens move.
    std::shared_ptr<engine::Material> maskMat;
    // Factor of a rectangular hole's final width and height.
    float hwOffset = 0.8f;
    // Factor of a circular hole's final radius.
    float radioOffet = 0.65f;
    // Seconds of the hole's shrinking and of the text's typing.
    float tweenerTime = 0.3f;
    // How far below the target's centre the hand sits, in target heights (a template setting).
    float handOffset = 0.0f;
    // How far the dialog sits from the target's centre, in target heights.
    float dialogYOffset = 1.5f;
    // The least space between the target's edge and the bubble's, in canvas units: the hand that
    // points at the target's centre hangs into it.
    float dialogGap = 150.0f;
    engine::Transform* hand = nullptr;
    engine::GameObject* dialog = nullptr;
    MyText* dialogText = nullptr;
    engine::Image* dialogBg = nullptr;
    UIButton* nextBtn = nullptr;
    GuideCanvasRaycastFilter* guideCanvasRaycastFilter = nullptr;

    // Finds the parts under "Panel" and hides the hand.
    void Awake() override;

    // Hands the step to the touch filter, then places the hole and the dialog.
    void SetTarget(const std::shared_ptr<GuideData>& data);
    void SetMask(GuideData& data);
    void SetDialog(GuideData& data);
    // Calls and empties MaskCullFinishEvent.
    void DisPatchMaskCullFinishEvent();
    // Measures the shown step's target again and moves the hole, the hand and the bubble when it
    // has moved (a screen that scales in, a list that scrolls). Called each late frame.
    void Follow();

    // The hole's shrink tweens of the step shown (empty once done).
    const engine::TweenHandle& WidthTween() const { return m_WidthTween; }
    const engine::TweenHandle& HeightTween() const { return m_HeightTween; }

private:
    // The step's control target in the overlay's canvas space; false without one.
    bool MeasureTarget(const GuideData& data, engine::Vector3& center, engine::Vector2& size) const;
    void PlaceHand(const GuideData& data);
    // The bubble beside the target, its tail toward it.
    void PlaceDialog(const GuideData& data);
    void KillHoleTweens();
    engine::TweenHandle TweenProperty(const char* property, float from, float to);

    engine::TweenHandle m_WidthTween;
    engine::TweenHandle m_HeightTween;
    engine::TweenHandle m_TextTween;
    // The step shown, as last measured.
    std::shared_ptr<GuideData> m_Shown;
};
