#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine
{

// Pixels read back from the window or a PNG file: RGBA8, top row first (as images are stored).
struct PixelImage
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool Empty() const { return width <= 0 || height <= 0 || rgba.size() < PixelCount() * 4; }
    std::size_t PixelCount() const
    {
        return width > 0 && height > 0 ? static_cast<std::size_t>(width) * static_cast<std::size_t>(height)
                                       : 0;
    }
    // (x, y) from the top-left corner; transparent black outside the image.
    Color At(int x, int y) const;
    // Distinct colours in the rectangle (clipped to the image), counting at most `limit`.
    std::size_t DistinctColors(int x, int y, int w, int h, std::size_t limit = 4096) const;
    // Pixels in the rectangle whose colour differs from `background` by more than `tolerance`
    // (0..255, on any channel).
    std::size_t CountDiffering(int x, int y, int w, int h, Color background, int tolerance = 24) const;
};

} // namespace engine
