#pragma once

#include "engine/core/ByteView.h"

namespace engine
{

// Reads what a PNG file says about itself without decoding it.
class PngInfo
{
public:
    static bool IsPng(const Bytes& bytes);
    // The size in the header chunk; false when the bytes are not a PNG.
    static bool ReadSize(const Bytes& bytes, int& width, int& height);
};

} // namespace engine
