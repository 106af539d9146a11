/*
 * Inspects an RGBA8 image: one pixel's colour, or statistics over a rectangle. Both rectangle
 * scans clip first and then walk row by row, reading four bytes per pixel at (row * width +
 * column) * 4. An image whose buffer is too short for its size counts as empty and is not indexed.
 */
#include "engine/backend/sdl/PixelImage.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

namespace engine
{
namespace
{

// Half-open bounds: x1 and y1 are one past the last column and row.
struct Clip
{
    int x0, y0, x1, y1;
};

// A rectangle wholly outside gives x1 <= x0 or y1 <= y0, so the loops over it do not run.
Clip ClipTo(const PixelImage& image, int x, int y, int w, int h)
{
    return {std::max(0, x), std::max(0, y), std::min(image.width, x + w), std::min(image.height, y + h)};
}

// Adding 0.5 rounds to nearest: 0.5 becomes 128, not 127.
int Channel(float value)
{
    return static_cast<int>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

Color PixelImage::At(int x, int y) const
{
    if (Empty() || x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
    return {rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f};
}

std::size_t PixelImage::DistinctColors(int x, int y, int w, int h, std::size_t limit) const
{
    if (Empty()) return 0;
    const Clip clip = ClipTo(*this, x, y, w, h);
    std::unordered_set<std::uint32_t> seen;
    for (int row = clip.y0; row < clip.y1; ++row)
    {
        for (int column = clip.x0; column < clip.x1; ++column)
        {
            const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(column)) *
                                   4;
            seen.insert(static_cast<std::uint32_t>(rgba[at]) << 24 |
                        static_cast<std::uint32_t>(rgba[at + 1]) << 16 |
                        static_cast<std::uint32_t>(rgba[at + 2]) << 8 | rgba[at + 3]);
            // Stops the scan once the limit is reached, which also bounds the set's memory.
            if (seen.size() >= limit) return seen.size();
        }
    }
    return seen.size();
}

std::size_t PixelImage::CountDiffering(int x, int y, int w, int h, Color background, int tolerance) const
{
    if (Empty()) return 0;
    const int reference[3] = {Channel(background.r), Channel(background.g), Channel(background.b)};
    const Clip clip = ClipTo(*this, x, y, w, h);
    std::size_t count = 0;
    for (int row = clip.y0; row < clip.y1; ++row)
    {
        for (int column = clip.x0; column < clip.x1; ++column)
        {
            const std::size_t at = (static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                                    static_cast<std::size_t>(column)) *
                                   4;
            // Alpha is not compared.
            for (int channel = 0; channel < 3; ++channel)
            {
                if (std::abs(static_cast<int>(rgba[at + static_cast<std::size_t>(channel)]) -
                             reference[channel]) > tolerance)
                {
                    ++count;
                    // One channel is enough, so a pixel is counted once; at tolerance 24 a
                    // difference of 25 counts and 24 does not.
                    break;
                }
            }
        }
    }
    return count;
}

} // namespace engine
