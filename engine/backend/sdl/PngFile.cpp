/*
 * Moves pixels between PixelImage and the SDL surfaces that SDL2_image loads and saves. Read and
 * Decode differ mainly in where the encoded bytes come from; both end in FromSurface, which
 * converts the result to tightly packed RGBA and frees the surface. Failures are logged and
 * returned as false or an empty optional.
 */
#include "engine/backend/sdl/PngFile.h"

#include "engine/backend/sdl/LeakCheckPause.h"
#include "engine/core/Log.h"

#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_image.h>

namespace engine
{
namespace
{

// Takes over `loaded` and frees it; null means the decoder failed, and its error is logged here
// for both callers.
std::optional<PixelImage> FromSurface(SDL_Surface* loaded, const std::string& name)
{
    if (loaded == nullptr)
    {
        Log::Error("PngFile: " + name + " could not be decoded: " + IMG_GetError());
        return std::nullopt;
    }
    // RGBA32 is SDL's name for the byte order R, G, B, A on any endianness, which is PixelImage's
    // layout.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
    {
        Log::Error("PngFile: " + name + " could not be converted to RGBA: " + SDL_GetError());
        return std::nullopt;
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(image.PixelCount() * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width * 4, while PixelImage
    // has no padding.
    for (int row = 0; row < rgba->h; ++row)
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(row) * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) +
                        static_cast<std::size_t>(row) * rgba->pitch,
                    rowBytes);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

} // namespace

bool PngFile::Write(const std::filesystem::path& file, const PixelImage& image)
{
    if (image.Empty())
    {
        Log::Error("PngFile::Write: no pixels to write to " + file.string());
        return false;
    }
    // SDL only reads the pixels through this surface.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
    {
        Log::Error("PngFile::Write: " + file.string() + ": " + SDL_GetError());
        return false;
    }
    const bool written = IMG_SavePNG(surface, file.string().c_str()) == 0;
    // Frees only the surface; the pixels still belong to `image`.
    SDL_FreeSurface(surface);
    if (!written) Log::Error("PngFile::Write: " + file.string() + " could not be written: " + IMG_GetError());
    return written;
}

std::optional<PixelImage> PngFile::Read(const std::filesystem::path& file)
{
    SDL_Surface* loaded = nullptr;
    {
        // SDL2_image starts its decoders on first use and keeps them until exit.
        const LeakCheckPause decoders;
        loaded = IMG_Load(file.string().c_str());
    }
    return FromSurface(loaded, file.string());
}

std::optional<PixelImage> PngFile::Decode(const Bytes& bytes, const std::string& name)
{
    if (bytes.empty())
    {
        Log::Error("PngFile: " + name + " is empty");
        return std::nullopt;
    }
    // The stream reads from `bytes` directly without copying, so they must stay alive until the
    // decode below is done.
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (stream == nullptr)
    {
        Log::Error("PngFile: " + name + ": " + SDL_GetError());
        return std::nullopt;
    }
    SDL_Surface* loaded = nullptr;
    {
        const LeakCheckPause decoders;
        // The 1 makes SDL2_image close the stream, whether or not it decodes.
        loaded = IMG_Load_RW(stream, 1);
    }
    return FromSurface(loaded, name);
}

} // namespace engine
