#pragma once

#include "engine/core/ByteView.h"

#include <cstdint>
#include <string>

namespace audio_test
{

inline void PutU16(engine::Bytes& out, std::uint32_t v)
{
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

inline void PutU32(engine::Bytes& out, std::uint32_t v)
{
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}

inline void PutId(engine::Bytes& out, const char* id)
{
    out.insert(out.end(), id, id + 4);
}

struct WavLayout
{
    std::uint16_t formatTag = 1;
    std::uint16_t channels = 1;
    std::uint32_t sampleRate = 8000;
    std::uint16_t bitsPerSample = 16;
    std::uint32_t frames = 8000;
    // Extra chunk before "fmt " (as some writers put a "LIST" chunk there), odd-sized to test padding.
    bool extraChunk = false;
    // Data size written in the header, when it should lie (0: the true size).
    std::uint32_t claimedDataSize = 0;
};

// A silent WAV file to the layout.
inline engine::Bytes MakeWav(const WavLayout& layout)
{
    const std::uint32_t blockAlign = layout.channels * (layout.bitsPerSample / 8u);
    const std::uint32_t dataSize = layout.frames * blockAlign;
    engine::Bytes out;
    PutId(out, "RIFF");
    PutU32(out, 0); // patched below
    PutId(out, "WAVE");
    if (layout.extraChunk)
    {
        PutId(out, "LIST");
        PutU32(out, 3);
        out.insert(out.end(), {'a', 'b', 'c', 0}); // 3 bytes and the pad byte
    }
    PutId(out, "fmt ");
    PutU32(out, 16);
    PutU16(out, layout.formatTag);
    PutU16(out, layout.channels);
    PutU32(out, layout.sampleRate);
    PutU32(out, layout.sampleRate * blockAlign);
    PutU16(out, blockAlign);
    PutU16(out, layout.bitsPerSample);
    PutId(out, "data");
    PutU32(out, layout.claimedDataSize ? layout.claimedDataSize : dataSize);
    out.resize(out.size() + dataSize, 0);
    const std::uint32_t riffSize = static_cast<std::uint32_t>(out.size() - 8);
    out[4] = static_cast<std::uint8_t>(riffSize & 0xFF);
    out[5] = static_cast<std::uint8_t>((riffSize >> 8) & 0xFF);
    out[6] = static_cast<std::uint8_t>((riffSize >> 16) & 0xFF);
    out[7] = static_cast<std::uint8_t>(riffSize >> 24);
    return out;
}

} // namespace audio_test
