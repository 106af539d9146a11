#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine
{

class SdlFontCache;

// Texts drawn once into white textures (coloured when drawn), kept while they are shown.
// A text not drawn for a while is dropped, so changing counters do not pile up textures.
class SdlTextCache
{
public:
    struct Entry
    {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int ascent = 0; // baseline below the texture's top edge
        std::int64_t lastUsed = 0;
    };

    // Frames a text may go undrawn before its texture is freed.
    static constexpr std::int64_t KeepFrames = 90;

    SdlTextCache(SDL_Renderer* renderer, SdlFontCache& fonts);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of one line of text (no line breaks); nullptr for an empty text or when no
    // font can draw it.
    const Entry* Get(const std::string& fontFile, int pixelSize, bool bold, bool italic,
                     const std::string& text);
    // Size of a line in pixels without drawing it; false when no font is available.
    bool Measure(const std::string& fontFile, int pixelSize, bool bold, bool italic, const std::string& text,
                 int& width, int& height);
    // The font's line height in pixels (0 when no font).
    int LineHeight(const std::string& fontFile, int pixelSize);

    // Frees what was not used for KeepFrames frames; call once per drawn frame.
    void EndFrame();
    std::size_t Size() const { return m_Entries.size(); }

private:
    using Key = std::tuple<std::string, int, int, std::string>;

    SDL_Renderer* m_Renderer;
    SdlFontCache& m_Fonts;
    std::map<Key, Entry> m_Entries;
    std::int64_t m_Frame = 0;
};

} // namespace engine
