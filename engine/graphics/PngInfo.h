#pragma once

#include "engine/core/ByteView.h"

#include <cstddef>

namespace engine
{

// Reads what a PNG file says about itself without decoding it.
class PngInfo
{
public:
    // The signature and the header chunk up to its checksum (length, "IHDR", 13 bytes): all
    // that ReadSize needs of a file.
    static constexpr std::size_t HeaderSize = 29;

    static bool IsPng(const Bytes& bytes);
    // The size in the header chunk; false when the bytes do not start with a PNG signature and
    // a whole header chunk (its length, its type and a size within bounds).
    static bool ReadSize(const Bytes& bytes, int& width, int& height);
};

} // namespace engine
