#pragma once

#include "engine/core/ByteView.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine
{

// A picture sprites are cut from: an image file of the content (drawn by the backend) or a
// flat placeholder colour. Pixels are only needed for alpha hit tests; a solid texture is
// always readable, an image file only once a decoder is installed (the window backend has one).
class Texture2D
{
public:
    // Decodes an image file to RGBA8 rows, bottom row first; false when it cannot.
    using Decoder =
        std::function<bool(const Bytes& file, int& width, int& height, std::vector<std::uint8_t>& rgba)>;

    // An image file (content-relative path) of the given size in pixels.
    Texture2D(std::string name, std::string file, int width, int height);
    // A flat colour of the given size.
    static std::shared_ptr<Texture2D> Solid(std::string name, engine::Color color, int width, int height);

    const std::string& Name() const { return m_Name; }
    // Content-relative image path; empty for a solid texture.
    const std::string& File() const { return m_File; }
    bool HasFile() const { return !m_File.empty(); }
    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    engine::Color PlaceholderColor() const { return m_Color; }
    void SetPlaceholderColor(engine::Color color) { m_Color = color; }

    // True when pixels can be read (decoding the file on first ask).
    bool IsReadable() const;
    // Bilinear sample at texture coordinates in [0, 1] (clamped); false when unreadable.
    bool GetPixelBilinear(float u, float v, engine::Color& out) const;
    // Replaces the pixels (RGBA8, bottom row first); refused (logged) on a size mismatch.
    bool SetPixels(int width, int height, std::vector<std::uint8_t> rgba);

    static void SetDecoder(Decoder decoder);
    static const Decoder& GetDecoder();

private:
    engine::Color PixelAt(int x, int y) const;

    std::string m_Name;
    std::string m_File;
    // The decoded file may correct the described size, on first read.
    mutable int m_Width = 0;
    mutable int m_Height = 0;
    engine::Color m_Color = engine::Color::White();
    bool m_Solid = false;
    mutable bool m_DecodeTried = false;
    mutable std::vector<std::uint8_t> m_Pixels;
};

} // namespace engine
