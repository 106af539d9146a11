/*
 * Turns a line of text into a white SDL texture and hands it out again while it stays in use. A
 * lookup that misses borrows a font, renders a surface, uploads it and stores the result under
 * file, size, style and text. Get stamps the entry with m_Frame, which EndFrame compares and then
 * advances, so without EndFrame nothing ages.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include "engine/backend/sdl/SdlFontCache.h"
#include "engine/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine
{
namespace
{

int StyleOf(bool bold, bool italic)
{
    return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0);
}

} // namespace

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, SdlFontCache& fonts) : m_Renderer(renderer), m_Fonts(fonts)
{
}

// Must run while the renderer still exists: SDL_DestroyRenderer frees its textures itself, and
// these pointers would then dangle.
SdlTextCache::~SdlTextCache()
{
    for (auto& [key, entry] : m_Entries)
        SDL_DestroyTexture(entry.texture);
}

// The pointer survives the adding of other texts, since map nodes do not move, but EndFrame may
// free an entry left unused, so fetch it again each frame. A failure is not stored, so the next
// call tries again.
const SdlTextCache::Entry* SdlTextCache::Get(const std::string& fontFile, int pixelSize, bool bold,
                                             bool italic, const std::string& text)
{
    if (text.empty() || m_Renderer == nullptr) return nullptr;
    const int style = StyleOf(bold, italic);
    Key key{fontFile, pixelSize, style, text};
    if (const auto found = m_Entries.find(key); found != m_Entries.end())
    {
        found->second.lastUsed = m_Frame;
        return &found->second;
    }
    TTF_Font* font = m_Fonts.Get(fontFile, pixelSize);
    if (font == nullptr) return nullptr;
    // The font is shared by every text of its size; the style is set for this one only.
    TTF_SetFontStyle(font, style);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    if (surface == nullptr)
    {
        Log::Error(std::string("SdlTextCache: a text could not be drawn: ") + TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_Renderer, surface);
    Entry entry;
    entry.width = surface->w;
    entry.height = surface->h;
    entry.ascent = TTF_FontAscent(font);
    SDL_FreeSurface(surface);
    if (texture == nullptr)
    {
        Log::Error(std::string("SdlTextCache: no texture for a text: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    entry.texture = texture;
    entry.lastUsed = m_Frame;
    return &m_Entries.emplace(std::move(key), entry).first->second;
}

bool SdlTextCache::Measure(const std::string& fontFile, int pixelSize, bool bold, bool italic,
                           const std::string& text, int& width, int& height)
{
    width = 0;
    height = 0;
    TTF_Font* font = m_Fonts.Get(fontFile, pixelSize);
    if (font == nullptr) return false;
    // The same style as in Get, since bold can change the width and the size must match the
    // texture drawn later.
    TTF_SetFontStyle(font, StyleOf(bold, italic));
    const bool measured = TTF_SizeUTF8(font, text.c_str(), &width, &height) == 0;
    TTF_SetFontStyle(font, TTF_STYLE_NORMAL);
    return measured;
}

int SdlTextCache::LineHeight(const std::string& fontFile, int pixelSize)
{
    TTF_Font* font = m_Fonts.Get(fontFile, pixelSize);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

void SdlTextCache::EndFrame()
{
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        // With KeepFrames at 90, a text last used in frame 10 survives the EndFrame of frame 100
        // (difference 90) and goes in that of frame 101.
        if (m_Frame - it->second.lastUsed > KeepFrames)
        {
            SDL_DestroyTexture(it->second.texture);
            it = m_Entries.erase(it);
        }
        else
        {
            ++it;
        }
    }
    ++m_Frame;
}

} // namespace engine
