#include "engine/graphics/PngInfo.h"

#include <cstdint>

namespace engine
{
namespace
{

constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

std::uint32_t ReadBigEndian(const Bytes& bytes, std::size_t at)
{
    return (static_cast<std::uint32_t>(bytes[at]) << 24) | (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | static_cast<std::uint32_t>(bytes[at + 3]);
}

} // namespace

bool PngInfo::IsPng(const Bytes& bytes)
{
    if (bytes.size() < sizeof(Signature)) return false;
    for (std::size_t i = 0; i < sizeof(Signature); ++i)
        if (bytes[i] != Signature[i]) return false;
    return true;
}

bool PngInfo::ReadSize(const Bytes& bytes, int& width, int& height)
{
    // Signature, then the IHDR chunk: length 13, "IHDR", width, height and five one-byte fields.
    // Its checksum is left to the decoder, which checks every chunk when the image is drawn.
    if (!IsPng(bytes) || bytes.size() < HeaderSize) return false;
    if (ReadBigEndian(bytes, 8) != 13) return false;
    if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return false;
    const std::uint32_t w = ReadBigEndian(bytes, 16);
    const std::uint32_t h = ReadBigEndian(bytes, 20);
    if (w == 0 || h == 0 || w > 1u << 24 || h > 1u << 24) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

} // namespace engine
