#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector4.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/IRaycastFilter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class Material;
class Sprite;
class SpriteAtlas;
class Texture2D;
} // namespace engine

// The game's image for bars that fill. It draws one sprite cut to a fill fraction along one of
// four directions and, unlike a plain filled image, keeps a nine-slice sprite's borders whole:
// a bordered sprite is drawn as up to nine cells and the fill advances through them in the
// rectangle's own coordinates. It answers layout queries and filters touches by alpha.
class ChildImage : public engine::MaskableGraphic,
                   public engine::ILayoutElement,
                   public engine::IRaycastFilter
{
public:
    enum class FillDirection : std::int32_t
    {
        Right = 0, // grows from the left edge
        Left = 1,  // from the right edge
        Up = 2,    // from the bottom
        Down = 3,  // from the top
    };

    // Stores a value only when it differs, and tells whether it did.
    struct SetPropertyUtility
    {
        // References: two absent ones are equal, present ones compare by identity.
        template <class T> static bool SetClass(std::shared_ptr<T>& currentValue, std::shared_ptr<T> newValue)
        {
            if (currentValue == newValue) return false;
            currentValue = std::move(newValue);
            return true;
        }
        template <class T> static bool SetStruct(T& currentValue, T newValue)
        {
            if (currentValue == newValue) return false;
            currentValue = newValue;
            return true;
        }
    };

    ChildImage();
    ~ChildImage() override;

    const std::shared_ptr<engine::Sprite>& Sprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> value);
    // The active sprite: the override while it is set.
    const std::shared_ptr<engine::Sprite>& overrideSprite() const;
    void SetoverrideSprite(std::shared_ptr<engine::Sprite> value);
    FillDirection fillDirection() const { return m_FillDirection; }
    void SetfillDirection(FillDirection value);
    float fillAmount() const { return m_FillAmount; }
    // Clamped to 0..1.
    void SetfillAmount(float value);
    bool fillCenter() const { return m_FillCenter; }
    void SetfillCenter(bool value);
    float pixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    // At least 0.01.
    void SetpixelsPerUnitMultiplier(float value);
    // Sprite pixels per local unit.
    float pixelsPerUnit() const;
    bool hasBorder() const;
    // The active sprite's texture (nullptr without one: the flat colour).
    std::shared_ptr<engine::Texture2D> mainTexture() const;
    // The material set on the image; nullptr draws with the default one.
    const std::shared_ptr<engine::Material>& material() const { return GetMaterial(); }
    void Setmaterial(std::shared_ptr<engine::Material> value) { SetMaterial(std::move(value)); }

    // Minimum sprite alpha at which a touch hits; 0 takes every touch.
    float alphaHitTestMinimumThreshold = 0.0f;

    // Serialisation callbacks: a loaded fill is clamped to 0..1.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

    void OnEnable() override;
    void OnDisable() override;

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float MinWidth() const override { return 0.0f; }
    float PreferredWidth() const override;
    float FlexibleWidth() const override { return -1.0f; }
    float MinHeight() const override { return 0.0f; }
    float PreferredHeight() const override;
    float FlexibleHeight() const override { return -1.0f; }
    int LayoutPriority() const override { return 0; }

    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Camera* eventCamera) override;

    // Whether the image waits for the atlas of its sprite (for tests).
    bool IsTracked() const { return m_Tracked; }
    static std::size_t TrackedCount() { return m_TrackedTexturelessImages.size(); }

protected:
    void OnPopulateMesh(engine::VertexHelper& toFill) override;
    const engine::Sprite* DrawSprite() const override { return overrideSprite().get(); }

private:
    void GenerateSlicedFilledSprite(engine::VertexHelper& toFill);
    // A quad (positions and texture coordinates as left, bottom, right, top) cut to the local
    // fill along the fill axis.
    void AddFilledQuad(engine::VertexHelper& toFill, engine::Vector4 position, engine::Vector4 uv,
                       float fill) const;
    engine::Vector4 GetAdjustedBorders(engine::Vector4 border, const engine::Rect& adjustedRect) const;
    engine::Vector2 MapCoordinate(engine::Vector2 local, const engine::Rect& rect) const;

    static void TrackImage(ChildImage* image);
    static void UnTrackImage(ChildImage* image);
    static void RebuildImage(const engine::SpriteAtlas& spriteAtlas);
    void TrackIfTextureless();

    std::shared_ptr<engine::Sprite> m_Sprite;
    FillDirection m_FillDirection = FillDirection::Right;
    float m_FillAmount = 1.0f;
    bool m_FillCenter = true;
    float m_PixelsPerUnitMultiplier = 1.0f;
    std::shared_ptr<engine::Sprite> m_OverrideSprite;
    bool m_Tracked = false;

    // Scratch space of every rebuild of every instance (main thread only).
    static inline std::array<engine::Vector3, 4> s_Vertices{};
    static inline std::array<engine::Vector2, 4> s_UVs{};
    static inline std::array<engine::Vector2, 4> s_SlicedVertices{};
    static inline std::array<engine::Vector2, 4> s_SlicedUVs{};
    static inline std::vector<ChildImage*> m_TrackedTexturelessImages;
};
