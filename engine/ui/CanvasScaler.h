#pragma once

#include "engine/core/Math.h"
#include "engine/ui/UIBehaviour.h"

namespace engine
{

class Canvas;

// Sets the scale factor of the root canvas on its object each UI pass.
class CanvasScaler : public UIBehaviour
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,   // the scale factor as set
        ScaleWithScreenSize, // the screen against the reference resolution
        ConstantPhysicalSize // treated as constant pixel size (no DPI is known)
    };
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight, // blend width and height by MatchWidthOrHeight (0 width .. 1 height)
        Expand,             // the smaller of the two ratios: all of the reference fits
        Shrink              // the larger: the reference covers the screen
    };

    std::uint32_t Roles() const override { return RoleCanvasScaler; }

    ScaleMode UiScaleMode() const { return m_Mode; }
    void SetUiScaleMode(ScaleMode mode) { m_Mode = mode; }
    Vector2 ReferenceResolution() const { return m_Reference; }
    // Positive sizes only (refused, logged, otherwise).
    void SetReferenceResolution(Vector2 resolution);
    ScreenMatchMode GetScreenMatchMode() const { return m_Match; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_Match = mode; }
    float MatchWidthOrHeight() const { return m_MatchValue; }
    void SetMatchWidthOrHeight(float value) { m_MatchValue = MathF::Clamp01(value); }
    float ScaleFactor() const { return m_ScaleFactor; }
    void SetScaleFactor(float value) { m_ScaleFactor = value > 0.0f ? value : 1.0f; }
    float ReferencePixelsPerUnit() const { return m_ReferencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float value) { m_ReferencePixelsPerUnit = value > 0.0f ? value : 100.0f; }

    // The factor for a screen of the given size.
    float ComputeScaleFactor(Vector2 screenSize) const;
    // Applies the factor to the canvas on the same object (root canvases only).
    void Apply();

private:
    ScaleMode m_Mode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_Reference{1080.0f, 1920.0f};
    ScreenMatchMode m_Match = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchValue = 0.0f;
    float m_ScaleFactor = 1.0f;
    float m_ReferencePixelsPerUnit = 100.0f;
};

} // namespace engine
