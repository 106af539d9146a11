/*
 * Walks a frame's draw list in order and turns each item into SDL geometry or texture copies, so
 * later items cover earlier ones. Draw stores the screen height first, because every helper below
 * uses it to flip y from counting up from the bottom to SDL's counting down from the top. Each
 * item then gets its clip rectangle and goes down the mesh path or the text path, the latter
 * splitting into glyph runs and inline sprites. Textures, rendered texts and font paths come from
 * the three caches; where an image is missing, the white texture is drawn in a placeholder colour
 * instead.
 */
#include "engine/backend/sdl/SdlDrawListRenderer.h"

#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/backend/sdl/SdlTextureCache.h"
#include "engine/graphics/DebugDraw.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>

namespace engine
{
namespace
{

Uint8 Byte(float channel)
{
    // The clamp comes before the cast, so a channel above 1 or below 0 saturates instead of
    // wrapping round; 0.5 becomes 127.5 and rounds to 128.
    return static_cast<Uint8>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color color)
{
    return {Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
}

Color Grey(Color color)
{
    // The weights add up to 1, so white stays white; pure green becomes a grey of 0.587.
    const float luma = color.r * 0.299f + color.g * 0.587f + color.b * 0.114f;
    return {luma, luma, luma, color.a};
}

// The battle's hit flash: a renderer's "_blood" switch with "_bloodSpeed" fading from 0.6 to 0.
Color HitFlash(const DrawItem& item, Color color)
{
    if (!item.material || item.material->GetFloat("_blood") < 0.5f) return color;
    // A speed of 0.3 gives strength 0.5, which turns white into (1, 0.625, 0.625). The target
    // colour carries the item's own alpha, so the flash never changes transparency.
    const float strength = std::clamp(item.material->GetFloat("_bloodSpeed") / 0.6f, 0.0f, 1.0f);
    return Color::LerpUnclamped(color, Color{1.0f, 0.25f, 0.25f, color.a}, strength);
}

bool IsCentered(TextAnchor anchor)
{
    return anchor == TextAnchor::UpperCenter || anchor == TextAnchor::MiddleCenter ||
           anchor == TextAnchor::LowerCenter;
}

bool IsRight(TextAnchor anchor)
{
    return anchor == TextAnchor::UpperRight || anchor == TextAnchor::MiddleRight ||
           anchor == TextAnchor::LowerRight;
}

} // namespace

// The caches are held by reference and must outlive this object. The renderer may be null: Draw
// then only resets its counters.
SdlDrawListRenderer::SdlDrawListRenderer(SDL_Renderer* renderer, SdlTextureCache& textures,
                                         SdlTextCache& texts, SdlFontCache& fonts)
    : m_Renderer(renderer), m_Textures(textures), m_Texts(texts), m_Fonts(fonts)
{
}

void SdlDrawListRenderer::Draw(const DrawList& list, int screenHeight)
{
    m_ScreenHeight = static_cast<float>(screenHeight);
    m_Drawn = 0;
    m_Placeholders = 0;
    m_Labels = 0;
    if (m_Renderer == nullptr) return;
    for (const DrawItem& item : list.Items())
    {
        // The clip is renderer state that lasts until it is changed, so it is set anew for every
        // item, unclipped ones included.
        SetClip(item);
        if (item.kind == DrawItemKind::Mesh)
            DrawMesh(item);
        else
            DrawText(item);
        ++m_Drawn;
    }
    // Lifts the last item's clip, which would otherwise cut whatever is drawn next with this
    // renderer.
    SDL_RenderSetClipRect(m_Renderer, nullptr);
}

void SdlDrawListRenderer::SetClip(const DrawItem& item)
{
    if (!item.clipped)
    {
        SDL_RenderSetClipRect(m_Renderer, nullptr);
        return;
    }
    // Whole pixels that the clip rectangle covers, y turned to count from the top.
    const float left = std::floor(item.clipRect.XMin());
    const float right = std::ceil(item.clipRect.XMax());
    // The flip swaps the edges: the top comes from YMax. On a 720-pixel screen, y from 100.5 to
    // 200.5 gives top 519 and bottom 620, rounded outwards so partly covered pixels stay in.
    const float top = std::floor(m_ScreenHeight - item.clipRect.YMax());
    const float bottom = std::ceil(m_ScreenHeight - item.clipRect.YMin());
    // An inverted rectangle gets size 0 here and so falls into the empty case below.
    SDL_Rect rect{static_cast<int>(left), static_cast<int>(top), std::max(0, static_cast<int>(right - left)),
                  std::max(0, static_cast<int>(bottom - top))};
    if (rect.w == 0 || rect.h == 0)
    {
        // SDL takes an empty rectangle as "no clip"; a mask of no area shows nothing.
        rect = {-2, -2, 1, 1};
    }
    SDL_RenderSetClipRect(m_Renderer, &rect);
}

void SdlDrawListRenderer::DrawMesh(const DrawItem& item)
{
    if (item.vertices.empty()) return;
    const bool grey = item.shaderName == GreyShader;
    // The grey flag goes into the lookup as well, because greying the vertex colours alone would
    // leave the image's own colours in place.
    SDL_Texture* texture = m_Textures.Get(item.textureFile, item.spriteName, grey);
    const bool placeholder = texture == nullptr;
    Color tint = placeholder ? item.placeholderColor : Color::White();
    if (placeholder && grey) tint = Grey(tint);

    std::vector<SDL_Vertex> vertices;
    vertices.reserve(item.vertices.size());
    for (const DrawVertex& vertex : item.vertices)
    {
        Color color = vertex.color * tint;
        // Grey is applied before the flash, so a greyed item that is hit still turns red.
        if (grey) color = Grey(color);
        color = HitFlash(item, color);
        // Both y and v are flipped: v counts up from the image's bottom in the item and down from
        // its top in SDL, so v 0 becomes 1.
        vertices.push_back({{vertex.position.x, m_ScreenHeight - vertex.position.y},
                            ToSdl(color),
                            {vertex.uv.x, 1.0f - vertex.uv.y}});
    }
    std::vector<int> indices;
    indices.reserve(item.indices.size());
    for (const std::uint32_t index : item.indices)
        if (index < item.vertices.size()) indices.push_back(static_cast<int>(index));
    // Only whole triangles may be passed on: seven remaining indices are cut to six.
    if (!item.indices.empty() && indices.size() % 3 != 0) indices.resize(indices.size() - indices.size() % 3);
    SDL_RenderGeometry(m_Renderer, placeholder ? m_Textures.White() : texture, vertices.data(),
                       static_cast<int>(vertices.size()), indices.empty() ? nullptr : indices.data(),
                       static_cast<int>(indices.size()));
    // A mesh without a sprite name is a plain coloured shape, so it does not count as a missing
    // picture.
    if (placeholder && !item.spriteName.empty())
    {
        ++m_Placeholders;
        // A name over the picture is a developer's aid; a player sees the flat colour alone.
        if (DebugDraw::Enabled()) DrawLabel(item);
    }
}

void SdlDrawListRenderer::DrawLabel(const DrawItem& item)
{
    const Rect& box = item.bounds;
    // Boxes under 8 pixels either way have no room for a name, and a fully transparent item must
    // not show one.
    if (box.width < 8.0f || box.height < 8.0f || item.color.a <= 0.0f) return;
    // Three tenths of the box's height, kept within 8 to 22: a box 50 high gets size 15, one 100
    // high gets 22.
    const int size = static_cast<int>(std::clamp(box.height * 0.3f, 8.0f, 22.0f));
    const SdlTextCache::Entry* label = m_Texts.Get({}, size, false, false, item.spriteName);
    if (label == nullptr) return;
    // A long name is squeezed to leave 2 pixels free on each side.
    const float width = std::min(static_cast<float>(label->width), box.width - 4.0f);
    const float height = static_cast<float>(label->height);
    // Centres the label: with screen height 720, a box at y 100 of height 60 and a label 20 high,
    // the top is 720 - (100 + 40) = 580, in the middle of the box's 560 to 620.
    const SDL_FRect destination{box.x + (box.width - width) * 0.5f,
                                m_ScreenHeight - (box.y + (box.height + height) * 0.5f), width, height};
    const Color back = item.placeholderColor;
    // Dark ink goes on a light placeholder and light ink on a dark one, judged by the same weights
    // as Grey.
    const bool light = back.r * 0.299f + back.g * 0.587f + back.b * 0.114f > 0.55f;
    const Uint8 ink = light ? 20 : 235;
    SDL_SetTextureColorMod(label->texture, ink, ink, ink);
    SDL_SetTextureAlphaMod(label->texture, Byte(item.color.a));
    SDL_RenderCopyF(m_Renderer, label->texture, nullptr, &destination);
    ++m_Labels;
}

void SdlDrawListRenderer::DrawText(const DrawItem& item)
{
    // Resolved once for all the item's runs. The reference points into the font cache's map, whose
    // entries stay in place when others are added.
    const std::string& fontFile = m_Fonts.ResolvePath(item.fontFile, item.fontAddress);
    for (const DrawTextRun& run : item.runs)
    {
        if (run.isSprite)
            DrawInlineSprite(run);
        else
            DrawRun(item, run, fontFile);
    }
}

void SdlDrawListRenderer::DrawRun(const DrawItem& item, const DrawTextRun& run, const std::string& fontFile)
{
    if (run.text.empty() || run.color.a <= 0.0f) return;
    // Sizes are rounded to whole pixels, so 12.5 asks for 13; one that rounds to 0 draws nothing.
    const int size = static_cast<int>(std::lround(run.fontSize));
    if (size <= 0) return;
    const SdlTextCache::Entry* drawn = m_Texts.Get(fontFile, size, run.bold, run.italic, run.text);
    if (drawn == nullptr) return;
    // The UI laid the run out with its own measure; keep the glyphs' shape and place them in
    // the run's span by the text's alignment, squeezing only what would spill over.
    float width = static_cast<float>(drawn->width);
    float x = run.origin.x;
    // Without a positive width there is no span to align in, so the text keeps its natural width
    // and starts at the origin.
    if (run.width > 0.0f)
    {
        // In a span of 100, a text 80 wide moves right by 10 when centred and by 20 when
        // right-aligned; one 120 wide is squeezed to 100.
        if (width > run.width)
            width = run.width;
        else if (IsCentered(item.alignment))
            x += (run.width - width) * 0.5f;
        else if (IsRight(item.alignment))
            x += run.width - width;
    }
    // The run's origin lies on the baseline, so the ascent is added to reach the texture's top
    // edge before the flip.
    const SDL_FRect destination{x, m_ScreenHeight - (run.origin.y + static_cast<float>(drawn->ascent)), width,
                                static_cast<float>(drawn->height)};
    const Color color = HitFlash(item, item.shaderName == GreyShader ? Grey(run.color) : run.color);
    // Colour and alpha modulation stay on the texture after the copy, so they are set before each
    // one, here and in DrawLabel.
    SDL_SetTextureColorMod(drawn->texture, Byte(color.r), Byte(color.g), Byte(color.b));
    SDL_SetTextureAlphaMod(drawn->texture, Byte(color.a));
    SDL_RenderCopyF(m_Renderer, drawn->texture, nullptr, &destination);
}

void SdlDrawListRenderer::DrawInlineSprite(const DrawTextRun& run)
{
    SDL_Texture* texture = m_Textures.Get(run.spriteTexture, run.spriteName);
    // The placeholder is multiplied by the run's colour, so it fades with the text around it. It
    // is not added to the placeholder count.
    if (texture == nullptr)
        DrawQuad(m_Textures.White(), run.spriteRect, {0.0f, 0.0f, 1.0f, 1.0f},
                 run.spritePlaceholder * run.color);
    else
        DrawQuad(texture, run.spriteRect, run.spriteUV, run.color);
}

// uv holds the lower left corner in x and y and the upper right one in z and w, with v counting
// upwards; each corner is flipped as in DrawMesh.
void SdlDrawListRenderer::DrawQuad(SDL_Texture* texture, const Rect& rect, const Vector4& uv, Color color)
{
    const SDL_Color tint = ToSdl(color);
    const float top = m_ScreenHeight - rect.YMax();
    const float bottom = m_ScreenHeight - rect.YMin();
    const SDL_Vertex vertices[4] = {
        {{rect.XMin(), bottom}, tint, {uv.x, 1.0f - uv.y}},
        {{rect.XMin(), top}, tint, {uv.x, 1.0f - uv.w}},
        {{rect.XMax(), top}, tint, {uv.z, 1.0f - uv.w}},
        {{rect.XMax(), bottom}, tint, {uv.z, 1.0f - uv.y}},
    };
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 2, 3, 0};
    SDL_RenderGeometry(m_Renderer, texture, vertices, 4, indices, 6);
}

} // namespace engine
