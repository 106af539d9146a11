/*
 * Finds the format and data chunks of a WAV file and accepts only sample layouts the audio code
 * can play. Read walks the chunk list, fills the result from the two chunks it needs and skips the
 * rest, then checks the values together. The sound itself is not copied: the result holds its
 * offset and size, which have meaning only with the same bytes. Each refusal is logged with the
 * place and gives an empty result.
 */
#include "engine/audio/WavFormat.h"

#include "engine/core/Log.h"

#include <cstring>
#include <string>

namespace engine
{
namespace
{

std::uint16_t ReadU16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift, since a top byte of 0x80 or more would not fit a signed
// int when shifted by 24.
std::uint32_t ReadU32(const std::uint8_t* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool IsId(const std::uint8_t* p, const char* id)
{
    return std::memcmp(p, id, 4) == 0;
}

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatFloat = 3;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

} // namespace

std::optional<WavFormat> WavFormat::Read(ByteView bytes, std::string_view place)
{
    const auto fail = [&](const std::string& why) -> std::optional<WavFormat>
    {
        Log::Error("WavFormat: \"" + std::string(place) + "\": " + why);
        return std::nullopt;
    };

    const std::uint8_t* data = bytes.Data();
    const std::size_t size = bytes.Size();
    // The size test comes first, so both id comparisons stay within the 12 header bytes.
    if (size < 12 || !IsId(data, "RIFF") || !IsId(data + 8, "WAVE")) return fail("not a RIFF/WAVE file");

    WavFormat format;
    bool haveFormat = false;
    bool haveData = false;
    std::size_t offset = 12;
    // A chunk header takes 8 bytes, so fewer left over end the walk. The two chunks may come in
    // either order, and nothing after the second one is looked at.
    while (offset + 8 <= size && !(haveFormat && haveData))
    {
        const std::uint8_t* chunk = data + offset;
        const std::size_t chunkSize = ReadU32(chunk + 4);
        const std::size_t body = offset + 8;
        // Cannot wrap below zero, because the loop condition guarantees that body is at most size.
        const std::size_t available = size - body;
        if (IsId(chunk, "fmt "))
        {
            // The fields read below fill exactly 16 bytes, the last one at offset 14.
            if (chunkSize < 16 || chunkSize > available) return fail("the format chunk is too short");
            format.formatTag = ReadU16(data + body);
            format.channels = ReadU16(data + body + 2);
            format.sampleRate = ReadU32(data + body + 4);
            format.blockAlign = ReadU16(data + body + 12);
            format.bitsPerSample = ReadU16(data + body + 14);
            if (format.formatTag == FormatExtensible)
            {
                if (chunkSize < 40) return fail("the extensible format chunk is too short");
                // Replaces the wrapper tag, so the checks after the loop and the sample decoder
                // see plain PCM or float.
                format.formatTag = ReadU16(data + body + 24); // first bytes of the sub-format GUID
            }
            haveFormat = true;
        }
        else if (IsId(chunk, "data"))
        {
            format.dataOffset = body;
            format.dataSize = chunkSize;
            if (chunkSize > available)
            {
                // Streamed writers leave the size open; play what the file holds.
                Log::Error("WavFormat: \"" + std::string(place) + "\": the data chunk claims " +
                           std::to_string(chunkSize) + " bytes, the file has " + std::to_string(available));
                format.dataSize = available;
            }
            haveData = true;
        }
        // A chunk that runs past the end has no successor to find. A cut-off data chunk has
        // already been shortened and accepted by now.
        if (chunkSize > available) break;
        // A 5-byte chunk with its body at 20 is followed by one pad byte, so the next header is at
        // 26.
        offset = body + chunkSize + (chunkSize & 1); // chunks are padded to even sizes
    }

    if (!haveFormat) return fail("no format chunk");
    if (!haveData) return fail("no data chunk");
    if (format.formatTag != FormatPcm && format.formatTag != FormatFloat)
        return fail("unsupported sample format " + std::to_string(format.formatTag));
    if (format.channels == 0 || format.channels > 8)
        return fail("unsupported channel count " + std::to_string(format.channels));
    if (format.sampleRate == 0 || format.sampleRate > 384000)
        return fail("unsupported sample rate " + std::to_string(format.sampleRate));
    // The allowed widths depend on the tag: 64 bits pass only as float, 8, 16 and 24 only as PCM,
    // 32 as either.
    const bool pcmBits =
        format.formatTag == FormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                          format.bitsPerSample == 24 || format.bitsPerSample == 32);
    const bool floatBits =
        format.formatTag == FormatFloat && (format.bitsPerSample == 32 || format.bitsPerSample == 64);
    if (!pcmBits && !floatBits)
        return fail("unsupported sample size " + std::to_string(format.bitsPerSample) + " bits");
    // With at most 8 channels of 8 bytes this is 64 at most, so the narrowing loses nothing.
    // Stereo at 16 bits gives 4.
    const auto frameBytes = static_cast<std::uint16_t>(format.channels * (format.bitsPerSample / 8));
    // Decoding steps through the data by blockAlign, so it has to agree with the channels and
    // sample size.
    if (format.blockAlign != frameBytes)
        return fail("block size " + std::to_string(format.blockAlign) + " does not match " +
                    std::to_string(format.channels) + " channels of " + std::to_string(format.bitsPerSample) +
                    " bits");
    return format;
}

} // namespace engine
