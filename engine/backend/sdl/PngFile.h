#pragma once

#include "engine/backend/sdl/PixelImage.h"
#include "engine/core/ByteView.h"

#include <filesystem>
#include <optional>

namespace engine
{

// PNG files through SDL2_image: screenshots out, images (and test checks) in.
class PngFile
{
public:
    // False (logged, naming the file) when the image is empty or the file cannot be written.
    // The folder must exist.
    static bool Write(const std::filesystem::path& file, const PixelImage& image);
    // None (logged) when the file cannot be read or decoded.
    static std::optional<PixelImage> Read(const std::filesystem::path& file);
    // Any image SDL2_image decodes (PNG, JPEG, ...) from bytes; `name` is for the log.
    static std::optional<PixelImage> Decode(const Bytes& bytes, const std::string& name);
};

} // namespace engine
