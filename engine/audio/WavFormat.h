#pragma once

#include "engine/core/ByteView.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine
{

// What a WAV file's header says: the sample format and where the samples are.
struct WavFormat
{
    std::uint16_t formatTag = 0; // 1 PCM, 3 IEEE float (extensible files give their sub-format)
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    std::uint16_t blockAlign = 0; // bytes per frame (all channels)
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;

    std::size_t FrameCount() const { return blockAlign ? dataSize / blockAlign : 0; }
    double LengthSeconds() const { return sampleRate ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }

    // Reads the RIFF/WAVE header. None (logged with `place`) for anything that is not a PCM or
    // float WAV we can play; a data chunk that claims more bytes than the file has is cut to
    // what is there (logged).
    static std::optional<WavFormat> Read(ByteView bytes, std::string_view place);
};

} // namespace engine
