/*
 * Loads image files into SDL textures and keeps them until the cache is destroyed. Get reads and
 * decodes through LoadSurface, greys the pixels if asked, uploads them and remembers the outcome,
 * failure included. Separately, SdlImageDecoding installs DecodeBottomUp as Texture2D's decoder,
 * which yields plain pixels and touches neither the cache nor a renderer.
 */
#include "engine/backend/sdl/SdlTextureCache.h"

#include "engine/backend/sdl/LeakCheckPause.h"
#include "engine/backend/sdl/PngFile.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/graphics/Texture2D.h"

#include <cstddef>
#include <cstring>
#include <utility>

#include <SDL.h>
#include <SDL_image.h>

namespace engine
{
namespace
{

// Texture2D keeps its rows bottom first, as texture coordinates run.
bool DecodeBottomUp(const Bytes& file, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    // The outputs are written after a successful decode, so on failure the caller's values stay as
    // they were.
    const std::optional<PixelImage> image = PngFile::Decode(file, "image");
    if (!image || image->Empty()) return false;
    width = image->width;
    height = image->height;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    rgba.resize(rowBytes * static_cast<std::size_t>(height));
    // Mirrors the rows: with height 3, source row 0 lands in row 2, row 1 stays and row 2 lands in
    // row 0.
    for (int row = 0; row < height; ++row)
        std::memcpy(rgba.data() + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    image->rgba.data() + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    return true;
}

// One slot for the whole program, so SdlImageDecoding objects must not overlap: a second one would
// save DecodeBottomUp over the decoder the first has to put back.
Texture2D::Decoder& PreviousDecoder()
{
    static Texture2D::Decoder previous;
    return previous;
}

} // namespace

SdlImageDecoding::SdlImageDecoding()
{
    PreviousDecoder() = Texture2D::GetDecoder();
    Texture2D::SetDecoder(DecodeBottomUp);
}

SdlImageDecoding::~SdlImageDecoding()
{
    Texture2D::SetDecoder(std::move(PreviousDecoder()));
}

SdlTextureCache::SdlTextureCache(SDL_Renderer* renderer) : m_Renderer(renderer) {}

// Has to run before the renderer is destroyed, which would free these textures too. Failed files
// are stored as nullptr, hence the check.
SdlTextureCache::~SdlTextureCache()
{
    for (auto& [file, texture] : m_Textures)
        if (texture != nullptr) SDL_DestroyTexture(texture);
    if (m_White != nullptr) SDL_DestroyTexture(m_White);
}

SDL_Surface* SdlTextureCache::LoadSurface(const std::string& file, const std::string& owner)
{
    const std::optional<Bytes> bytes = ContentSystem::ReadFile(file, owner);
    if (!bytes) return nullptr;
    // The stream reads straight from bytes without copying, so bytes must live until decoding is
    // over. IMG_Load_RW closes the stream itself because of its second argument.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* loaded = nullptr;
    if (stream != nullptr)
    {
        // SDL2_image starts its decoders on first use and keeps them until exit.
        const LeakCheckPause decoders;
        loaded = IMG_Load_RW(stream, 1);
    }
    // RGBA32 means the bytes R, G, B, A in memory on any platform, which the grey loop in Get
    // relies on. The caller owns the surface returned.
    SDL_Surface* rgba =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (loaded != nullptr) SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        Log::Error("SdlTextureCache: image " + file + " of " + owner +
                   " could not be decoded: " + IMG_GetError() + "; drawn as its placeholder");
    return rgba;
}

SDL_Texture* SdlTextureCache::Get(const std::string& file, const std::string& owner, bool grey)
{
    if (file.empty() || m_Renderer == nullptr) return nullptr;
    const auto key = std::make_pair(file, grey);
    // A stored nullptr is a hit as well, so a failed file is neither read nor logged again. The
    // owner is not part of the key: messages name whoever asked first.
    if (const auto found = m_Textures.find(key); found != m_Textures.end()) return found->second;
    SDL_Texture* made = nullptr;
    if (SDL_Surface* surface = LoadSurface(file, owner))
    {
        if (grey)
        {
            SDL_LockSurface(surface);
            for (int row = 0; row < surface->h; ++row)
            {
                // Each row starts from the pitch, because SDL may pad rows beyond four bytes per
                // pixel.
                auto* pixel = static_cast<std::uint8_t*>(surface->pixels) +
                              static_cast<std::ptrdiff_t>(row) * surface->pitch;
                for (int column = 0; column < surface->w; ++column, pixel += 4)
                {
                    // Rec. 601 luma, as a grey UI shader takes it.
                    const int luma = (pixel[0] * 299 + pixel[1] * 587 + pixel[2] * 114) / 1000;
                    // Alpha is left alone. The weights add up to 1000, so white stays 255, and
                    // (200, 100, 50) becomes 124200 / 1000 = 124.
                    pixel[0] = pixel[1] = pixel[2] = static_cast<std::uint8_t>(luma);
                }
            }
            SDL_UnlockSurface(surface);
        }
        made = SDL_CreateTextureFromSurface(m_Renderer, surface);
        SDL_FreeSurface(surface);
        if (made == nullptr)
            Log::Error("SdlTextureCache: no texture for image " + file + ": " + SDL_GetError());
        else
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    }
    m_Textures.emplace(key, made);
    return made;
}

// Made on first use. A failed creation leaves m_White null, so unlike in Get the next call tries
// again.
SDL_Texture* SdlTextureCache::White()
{
    if (m_White != nullptr || m_Renderer == nullptr) return m_White;
    m_White = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (m_White == nullptr) return nullptr;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    SDL_UpdateTexture(m_White, nullptr, white, 4);
    SDL_SetTextureBlendMode(m_White, SDL_BLENDMODE_BLEND);
    return m_White;
}

} // namespace engine
