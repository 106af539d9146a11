#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine
{

// GPU textures of the content's image files, by file, loaded on first draw. A file that cannot
// be read or decoded is logged once and then drawn as its placeholder.
class SdlTextureCache
{
public:
    explicit SdlTextureCache(SDL_Renderer* renderer);
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The texture of a content-relative image file (`owner` names the sprite or atlas in
    // messages); `grey` gives its greyscale copy (the grey UI material). nullptr for an empty
    // file name or a file that does not load.
    SDL_Texture* Get(const std::string& file, const std::string& owner, bool grey = false);
    // A 1 x 1 white texture, for flat colours drawn as geometry.
    SDL_Texture* White();
    std::size_t Size() const { return m_Textures.size(); }

private:
    SDL_Surface* LoadSurface(const std::string& file, const std::string& owner);

    SDL_Renderer* m_Renderer;
    std::map<std::pair<std::string, bool>, SDL_Texture*> m_Textures; // nullptr marks a file that failed
    SDL_Texture* m_White = nullptr;
};

// For as long as it lives, Texture2D reads pixels (alpha hit tests) with the window's image
// decoder; the previous decoder is put back after. Needs no renderer, so it is there before
// the window is.
class SdlImageDecoding
{
public:
    SdlImageDecoding();
    ~SdlImageDecoding();
    SdlImageDecoding(const SdlImageDecoding&) = delete;
    SdlImageDecoding& operator=(const SdlImageDecoding&) = delete;
};

} // namespace engine
