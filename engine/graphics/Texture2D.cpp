/*
 * Keeps an image's name, file and size, and fetches its pixels only when they are asked for.
 * GetPixelBilinear goes through IsReadable, which on first need reads the file and runs the
 * decoder shared by all textures, then caches the RGBA bytes. Solid textures skip this and answer
 * with their one colour, while SetPixels supplies the bytes directly.
 */
#include "engine/graphics/Texture2D.h"

#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine
{

Texture2D::Texture2D(std::string name, std::string file, int width, int height)
    : m_Name(std::move(name)), m_File(std::move(file)), m_Width(std::max(width, 0)),
      m_Height(std::max(height, 0))
{
}

// Stores the colour only; no pixel buffer is filled, whatever the size.
std::shared_ptr<Texture2D> Texture2D::Solid(std::string name, engine::Color color, int width, int height)
{
    auto texture = std::make_shared<Texture2D>(std::move(name), std::string(), width, height);
    texture->m_Color = color;
    texture->m_Solid = true;
    return texture;
}

namespace
{

Texture2D::Decoder& DecoderSlot()
{
    static Texture2D::Decoder decoder;
    return decoder;
}

} // namespace

void Texture2D::SetDecoder(Decoder decoder)
{
    DecoderSlot() = std::move(decoder);
}

const Texture2D::Decoder& Texture2D::GetDecoder()
{
    return DecoderSlot();
}

bool Texture2D::IsReadable() const
{
    if (m_Solid || !m_Pixels.empty()) return true;
    // A missing decoder is not recorded as an attempt, so the texture can still be decoded once
    // SetDecoder has been called.
    if (m_DecodeTried || !HasFile() || !GetDecoder()) return false;
    // Set before the read, so a file that fails is not read and logged again on each query.
    m_DecodeTried = true;
    const std::optional<Bytes> bytes = ContentSystem::ReadFile(m_File, m_Name);
    if (!bytes) return false;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    // The buffer must hold exactly four bytes per pixel, 24 for a 2 x 3 image, because PixelAt
    // indexes it without further checks.
    if (!GetDecoder()(*bytes, width, height, rgba) || width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        Log::Error("Texture2D '" + m_Name + "': the image '" + m_File + "' could not be decoded");
        return false;
    }
    m_Pixels = std::move(rgba);
    // The file is the truth about its size; the description may have been rounded.
    m_Width = width;
    m_Height = height;
    return true;
}

bool Texture2D::SetPixels(int width, int height, std::vector<std::uint8_t> rgba)
{
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        Log::Error("Texture2D '" + m_Name + "': SetPixels needs width x height x 4 bytes");
        return false;
    }
    m_Width = width;
    m_Height = height;
    m_Pixels = std::move(rgba);
    // The texture now answers from its buffer instead of its flat colour. As the buffer is not
    // empty, IsReadable will not decode the file over it.
    m_Solid = false;
    return true;
}

engine::Color Texture2D::PixelAt(int x, int y) const
{
    // Neighbours beyond an edge repeat the edge pixel. Needs a filled buffer, since with a width
    // of 0 the clamp range would be reversed.
    x = std::clamp(x, 0, m_Width - 1);
    y = std::clamp(y, 0, m_Height - 1);
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Width) + static_cast<std::size_t>(x)) * 4;
    return {m_Pixels[at] / 255.0f, m_Pixels[at + 1] / 255.0f, m_Pixels[at + 2] / 255.0f,
            m_Pixels[at + 3] / 255.0f};
}

bool Texture2D::GetPixelBilinear(float u, float v, engine::Color& out) const
{
    if (!IsReadable()) return false;
    // Readable without a buffer means a solid texture.
    if (m_Pixels.empty())
    {
        out = m_Color;
        return true;
    }
    u = MathF::Clamp01(u);
    v = MathF::Clamp01(v);
    // Pixel centres sit at half-pixel offsets.
    const float fx = u * static_cast<float>(m_Width) - 0.5f;
    const float fy = v * static_cast<float>(m_Height) - 0.5f;
    // floor, not a plain cast, because the position can be negative. With width 4, u 0.5 gives
    // 1.5, halfway between pixels 1 and 2; u 0 gives -0.5, so x0 is -1 and both neighbours clamp
    // to pixel 0.
    const int x0 = static_cast<int>(std::floor(fx));
    const int y0 = static_cast<int>(std::floor(fy));
    const float tx = fx - static_cast<float>(x0);
    const float ty = fy - static_cast<float>(y0);
    const engine::Color bottom = engine::Color::LerpUnclamped(PixelAt(x0, y0), PixelAt(x0 + 1, y0), tx);
    const engine::Color top = engine::Color::LerpUnclamped(PixelAt(x0, y0 + 1), PixelAt(x0 + 1, y0 + 1), tx);
    out = engine::Color::LerpUnclamped(bottom, top, ty);
    return true;
}

} // namespace engine
