#pragma once

#include "engine/core/Math.h"
#include "engine/core/Vector4.h"

#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

class DrawList;
class SdlFontCache;
class SdlTextCache;
class SdlTextureCache;
struct DrawItem;
struct DrawTextRun;

// Draws a frame's DrawList into the window in its order: meshes over their textures (a sprite
// without an image is its flat placeholder colour, with its name written on it only under
// DebugDraw), texts run by
// run through SDL2_ttf, each item inside the clip rectangle of its masks. Knows nothing of the
// scene: everything comes in screen pixels.
class SdlDrawListRenderer
{
public:
    // Shader of the grey UI material.
    static constexpr const char* GreyShader = "UI/Gray";

    SdlDrawListRenderer(SDL_Renderer* renderer, SdlTextureCache& textures, SdlTextCache& texts,
                        SdlFontCache& fonts);

    void Draw(const DrawList& list, int screenHeight);
    // Items drawn by the last Draw, and how many of them were placeholders.
    int DrawnItems() const { return m_Drawn; }
    int PlaceholderItems() const { return m_Placeholders; }
    // Names it wrote over items (debug drawing only).
    int LabelsDrawn() const { return m_Labels; }

private:
    void DrawMesh(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawRun(const DrawItem& item, const DrawTextRun& run, const std::string& fontFile);
    void DrawInlineSprite(const DrawTextRun& run);
    void DrawLabel(const DrawItem& item);
    void DrawQuad(SDL_Texture* texture, const Rect& rect, const Vector4& uv, Color color);
    void SetClip(const DrawItem& item);

    SDL_Renderer* m_Renderer;
    SdlTextureCache& m_Textures;
    SdlTextCache& m_Texts;
    SdlFontCache& m_Fonts;
    float m_ScreenHeight = 0.0f;
    int m_Drawn = 0;
    int m_Placeholders = 0;
    int m_Labels = 0;
};

} // namespace engine
