#pragma once

#include "engine/graphics/ImageTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/IRaycastFilter.h"

#include <memory>

namespace engine
{

class Sprite;

// A sprite (or a flat colour) in a rectangle: simple, sliced (the border keeps its shape),
// tiled, or filled (cut by a fill amount horizontally, vertically or radially). With an alpha
// hit threshold above 0 it takes touches only where the sprite is at least that opaque.
class Image : public MaskableGraphic, public ILayoutElement, public IRaycastFilter
{
public:
    const std::shared_ptr<engine::Sprite>& Sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);
    // A sprite shown instead of Sprite() while set.
    const std::shared_ptr<engine::Sprite>& OverrideSprite() const
    {
        return m_OverrideSprite ? m_OverrideSprite : m_Sprite;
    }
    void SetOverrideSprite(std::shared_ptr<engine::Sprite> sprite);
    const engine::Sprite* ActiveSprite() const { return OverrideSprite().get(); }

    ImageType Type() const { return m_Type; }
    void SetType(ImageType type);
    bool PreserveAspect() const { return m_PreserveAspect; }
    // The template draws this image as a flat colour on purpose (a dim, a line, a mask): it has
    // no sprite and needs none. Nothing draws differently; checks of the screens read it.
    bool FlatColor() const { return m_FlatColor; }
    void SetFlatColor(bool value) { m_FlatColor = value; }
    void SetPreserveAspect(bool value);
    bool FillCenter() const { return m_FillCenter; }
    void SetFillCenter(bool value);
    FillMethod GetFillMethod() const { return m_FillMethod; }
    void SetFillMethod(FillMethod method);
    float FillAmount() const { return m_FillAmount; }
    // Clamped to 0..1 (NaN counts as 0).
    void SetFillAmount(float amount);
    bool FillClockwise() const { return m_FillClockwise; }
    void SetFillClockwise(bool value);
    // See ImageTypes.h for the origins of each fill method.
    int FillOrigin() const { return m_FillOrigin; }
    void SetFillOrigin(int origin);
    float PixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    // At least 0.01.
    void SetPixelsPerUnitMultiplier(float value);
    float AlphaHitTestMinimumThreshold() const { return m_AlphaHitThreshold; }
    void SetAlphaHitTestMinimumThreshold(float value) { m_AlphaHitThreshold = value; }

    // Sprite pixels per local unit: the sprite's density over the canvas's reference density,
    // times the multiplier.
    float PixelsPerUnit() const;
    bool HasBorder() const;
    // Makes the rectangle the sprite's size (nothing without a sprite).
    void SetNativeSize();

    // Layout: preferred size is the sprite's size (for sliced and tiled, the border widths).
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

    // The alpha hit test.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* eventCamera) override;

protected:
    void DecorateItem(DrawItem& item) const override;
    void OnPopulateMesh(VertexHelper& mesh) override;
    const engine::Sprite* DrawSprite() const override { return ActiveSprite(); }

private:
    // A local point (bottom-left origin, in the rectangle's units) to sprite pixels.
    Vector2 MapCoordinate(Vector2 local, const engine::Rect& rect) const;

    std::shared_ptr<engine::Sprite> m_Sprite;
    std::shared_ptr<engine::Sprite> m_OverrideSprite;
    ImageType m_Type = ImageType::Simple;
    bool m_PreserveAspect = false;
    bool m_FlatColor = false;
    bool m_FillCenter = true;
    FillMethod m_FillMethod = FillMethod::Radial360;
    float m_FillAmount = 1.0f;
    bool m_FillClockwise = true;
    int m_FillOrigin = 0;
    float m_PixelsPerUnitMultiplier = 1.0f;
    float m_AlphaHitThreshold = 0.0f;
    bool m_ReadErrorLogged = false;
};

} // namespace engine
