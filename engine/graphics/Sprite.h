#pragma once

#include "engine/content/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Vector4.h"
#include "engine/graphics/Texture2D.h"

#include <memory>
#include <string>

namespace engine
{

// A named picture: a rectangle of a texture in pixels, its pivot, its pixel density, the
// border that slicing keeps intact and the transparent margins trimmed when it was packed.
// Edges (border, padding) are x left, y bottom, z right, w top, in pixels. A sprite without an
// image file is a placeholder of a flat colour; the window backend draws it with its name.
class Sprite : public Asset
{
public:
    Sprite(std::string name, std::shared_ptr<Texture2D> texture, engine::Rect rect,
           Vector2 pivot = Vector2::Half(), float pixelsPerUnit = 100.0f, Vector4 border = {},
           Vector4 padding = {});

    // A flat-colour sprite of the given size in pixels (its own solid texture).
    static std::shared_ptr<Sprite> Placeholder(std::string name, engine::Color color, Vector2 size,
                                               Vector4 border = {});

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<Texture2D>& Texture() const { return m_Texture; }
    // The full rectangle in the texture, margins included.
    const engine::Rect& Rect() const { return m_Rect; }
    // Width and height in pixels.
    Vector2 Size() const { return m_Rect.Size(); }
    // The packed area: Rect() without the padding.
    engine::Rect TextureRect() const;
    Vector2 Pivot() const { return m_Pivot; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    const Vector4& Border() const { return m_Border; }
    const Vector4& Padding() const { return m_Padding; }
    bool HasBorder() const { return !m_Border.IsZero(); }
    // Size in world units (pixels over pixels per unit).
    Vector2 BoundsSize() const { return {m_Rect.width / m_PixelsPerUnit, m_Rect.height / m_PixelsPerUnit}; }
    engine::Color PlaceholderColor() const;
    bool HasImageFile() const { return m_Texture && m_Texture->HasFile(); }

    // Texture coordinates (left, bottom, right, top) of the packed area and of the area inside
    // the border.
    Vector4 OuterUV() const;
    Vector4 InnerUV() const;
    // The smallest size that keeps the border whole (border widths summed), in pixels.
    Vector2 MinSize() const { return {m_Border.x + m_Border.z, m_Border.y + m_Border.w}; }

private:
    Vector4 ToUV(float left, float bottom, float right, float top) const;

    std::string m_Name;
    std::shared_ptr<Texture2D> m_Texture;
    engine::Rect m_Rect;
    Vector2 m_Pivot;
    float m_PixelsPerUnit;
    Vector4 m_Border;
    Vector4 m_Padding;
};

} // namespace engine
