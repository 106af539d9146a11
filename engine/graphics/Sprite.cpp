/*
 * Describes a pixel rectangle of a texture and turns it into texture coordinates. TextureRect
 * removes the padding from the full rectangle, OuterUV converts that packed area, and InnerUV
 * moves in by the border but stays inside the packed area. Both finish in ToUV, which divides by
 * the texture size.
 */
#include "engine/graphics/Sprite.h"

#include <algorithm>

namespace engine
{

Sprite::Sprite(std::string name, std::shared_ptr<Texture2D> texture, engine::Rect rect, Vector2 pivot,
               float pixelsPerUnit, Vector4 border, Vector4 padding)
    : m_Name(std::move(name)), m_Texture(std::move(texture)), m_Rect(rect), m_Pivot(pivot),
      m_PixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f), m_Border(border), m_Padding(padding)
{
    // A negative size becomes an empty rectangle; the position is left as given.
    m_Rect.width = std::max(m_Rect.width, 0.0f);
    m_Rect.height = std::max(m_Rect.height, 0.0f);
}

std::shared_ptr<Sprite> Sprite::Placeholder(std::string name, engine::Color color, Vector2 size,
                                            Vector4 border)
{
    // Fractions are cut off and at least one pixel remains: 10.9 gives 10, 0.5 gives 1.
    const int width = std::max(1, static_cast<int>(size.x));
    const int height = std::max(1, static_cast<int>(size.y));
    // The name is copied here because it is moved into the sprite just below.
    auto texture = Texture2D::Solid(name, color, width, height);
    return std::make_shared<Sprite>(
        std::move(name), std::move(texture),
        engine::Rect{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)}, Vector2::Half(),
        100.0f, border);
}

engine::Rect Sprite::TextureRect() const
{
    // With x 10, width 100, left padding 4 and right padding 6, the packed area starts at 14 and
    // is 90 wide. Padding larger than the rectangle gives zero, not a negative width.
    const float width = std::max(0.0f, m_Rect.width - m_Padding.x - m_Padding.z);
    const float height = std::max(0.0f, m_Rect.height - m_Padding.y - m_Padding.w);
    return {m_Rect.x + m_Padding.x, m_Rect.y + m_Padding.y, width, height};
}

engine::Color Sprite::PlaceholderColor() const
{
    return m_Texture ? m_Texture->PlaceholderColor() : engine::Color::White();
}

Vector4 Sprite::ToUV(float left, float bottom, float right, float top) const
{
    // Without a usable texture size the rectangle's far edge stands in for it, at least 1 so that
    // the division cannot be by zero.
    const float width = m_Texture && m_Texture->Width() > 0 ? static_cast<float>(m_Texture->Width())
                                                            : std::max(m_Rect.XMax(), 1.0f);
    const float height = m_Texture && m_Texture->Height() > 0 ? static_cast<float>(m_Texture->Height())
                                                              : std::max(m_Rect.YMax(), 1.0f);
    return {left / width, bottom / height, right / width, top / height};
}

Vector4 Sprite::OuterUV() const
{
    const engine::Rect packed = TextureRect();
    return ToUV(packed.XMin(), packed.YMin(), packed.XMax(), packed.YMax());
}

Vector4 Sprite::InnerUV() const
{
    const engine::Rect packed = TextureRect();
    // The border is measured from the full rectangle; the margins are already outside it.
    const float left = std::clamp(m_Rect.XMin() + m_Border.x, packed.XMin(), packed.XMax());
    const float bottom = std::clamp(m_Rect.YMin() + m_Border.y, packed.YMin(), packed.YMax());
    // The lower bound is the left edge just found, so overlapping borders collapse rather than
    // cross: on an unpadded span 0 to 10 with borders 8 and 6, left is 8 and right, which would be
    // 4, also becomes 8.
    const float right = std::clamp(m_Rect.XMax() - m_Border.z, left, packed.XMax());
    const float top = std::clamp(m_Rect.YMax() - m_Border.w, bottom, packed.YMax());
    return ToUV(left, bottom, right, top);
}

} // namespace engine
