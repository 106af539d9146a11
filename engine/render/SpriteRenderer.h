#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <memory>

namespace engine
{

class Sprite;

// How a sprite renderer fills its size: the sprite at its own size, or stretched to Size()
// keeping its border whole (Tiled is drawn as Sliced).
enum class SpriteDrawMode
{
    Simple,
    Sliced,
    Tiled
};

// A sprite in the world: its picture at its pixels-per-unit size around its pivot (or sliced
// to a size), tinted by a colour, mirrored on either axis. A sprite without an image file is
// drawn as its placeholder colour with its name; no sprite draws nothing.
class SpriteRenderer : public Renderer
{
public:
    const std::shared_ptr<engine::Sprite>& GetSprite() const { return m_Sprite; }
    void SetSprite(std::shared_ptr<engine::Sprite> sprite);

    engine::Color Color() const { return m_Color; }
    void SetColor(engine::Color color) { m_Color = color; }
    float Alpha() const { return m_Color.a; }
    void SetAlpha(float alpha) { m_Color.a = alpha; }

    // Mirrored around the object's origin.
    bool FlipX() const { return m_FlipX; }
    void SetFlipX(bool flip) { m_FlipX = flip; }
    bool FlipY() const { return m_FlipY; }
    void SetFlipY(bool flip) { m_FlipY = flip; }

    SpriteDrawMode DrawMode() const { return m_DrawMode; }
    // Going from Simple to a sized mode starts from the sprite's own size.
    void SetDrawMode(SpriteDrawMode mode);
    // The drawn size in world units in the sized modes (the sprite's own size in Simple).
    Vector2 Size() const;
    // Negative sizes are taken as 0.
    void SetSize(Vector2 size);

    void AppendDrawItems(DrawList& list, const Matrix4x4& toScreen, const DrawOrder& order) override;

private:
    std::shared_ptr<engine::Sprite> m_Sprite;
    engine::Color m_Color = engine::Color::White();
    bool m_FlipX = false;
    bool m_FlipY = false;
    SpriteDrawMode m_DrawMode = SpriteDrawMode::Simple;
    Vector2 m_Size;
};

} // namespace engine
