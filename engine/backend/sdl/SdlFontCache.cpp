#include "engine/backend/sdl/SdlFontCache.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"

#include <algorithm>

#include <SDL_ttf.h>

namespace engine
{

// The library counts its starts, so a cache holds one of its own: it measures and opens fonts
// with or without a window.
SdlFontCache::SdlFontCache(std::string defaultFile) : m_DefaultFile(std::move(defaultFile))
{
    m_Started = TTF_Init() == 0;
    if (!m_Started)
        Log::Error(std::string("SdlFontCache: the font library did not start: ") + TTF_GetError());
}

SdlFontCache::~SdlFontCache()
{
    // Fonts must go before the library's last TTF_Quit.
    if (TTF_WasInit() > 0)
        for (auto& [key, font] : m_Fonts)
            TTF_CloseFont(font);
    if (m_Started) TTF_Quit();
}

TTF_Font* SdlFontCache::Open(const std::string& file, int size)
{
    const auto key = std::make_pair(file, size);
    if (const auto found = m_Fonts.find(key); found != m_Fonts.end()) return found->second;
    if (m_Failed.count(file) > 0 || TTF_WasInit() == 0) return nullptr;
    // Collections (.ttc) hold several faces; the first is the regular one.
    TTF_Font* font = TTF_OpenFontIndex(file.c_str(), size, 0);
    if (font == nullptr)
    {
        Log::Error("SdlFontCache: font " + file + " could not be opened: " + TTF_GetError());
        m_Failed[file] = true;
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    m_Fonts.emplace(key, font);
    return font;
}

TTF_Font* SdlFontCache::Get(const std::string& file, int pixelSize)
{
    const int size = std::clamp(pixelSize, MinSize, MaxSize);
    if (!file.empty() && file != m_DefaultFile)
        if (TTF_Font* font = Open(file, size)) return font;
    return Open(m_DefaultFile, size);
}

} // namespace engine

namespace engine
{

const std::string& SdlFontCache::ResolvePath(const std::string& file, const std::string& owner)
{
    const auto found = m_Paths.find(file);
    if (found != m_Paths.end()) return found->second;
    std::string path;
    if (!file.empty() && file.front() == '/')
        path = file;
    else if (!file.empty())
        if (const auto resolved = ContentSystem::ResolveFile(file, owner)) path = resolved->string();
    return m_Paths.emplace(file, path).first->second;
}

} // namespace engine
