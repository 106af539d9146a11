/*
 * Converts the raw sample bytes of a clip into stereo floats. Decode checks the layout, limits the
 * frame count to what the file holds, then walks the frames; ReadSample scales one sample
 * according to its tag and width, and Clean bounds the result. A layout it cannot use gives no
 * samples, though the frequency is still set.
 */
#include "engine/audio/ClipSamples.h"

#include "engine/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine
{
namespace
{

constexpr std::uint16_t PcmTag = 1;
constexpr std::uint16_t FloatTag = 3;

// Builds the value from the lowest byte up, so the host's byte order does not matter: 0x34 0x12
// gives 0x1234.
std::uint32_t ReadLittle(const std::uint8_t* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    return value;
}

float ReadSample(const std::uint8_t* bytes, std::uint16_t tag, std::uint16_t bits)
{
    if (tag == FloatTag)
    {
        if (bits == 32)
        {
            const std::uint32_t raw = ReadLittle(bytes, 4);
            float value;
            // Copying the bits is the well-defined way to view an integer as a float; a pointer
            // cast would break the aliasing rules.
            std::memcpy(&value, &raw, sizeof value);
            return value;
        }
        // WavFormat::Read lets only 32 and 64 bit floats through, so what is not 32 is read as
        // eight bytes.
        std::uint64_t raw = 0;
        for (int i = 0; i < 8; ++i)
            raw |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
        double value;
        std::memcpy(&value, &raw, sizeof value);
        return static_cast<float>(value);
    }
    switch (bits)
    {
    case 8:
        // Silence sits at 128: byte 0 gives -1, 128 gives 0 and 255 gives about 0.992.
        return (static_cast<float>(bytes[0]) - 128.0f) / 128.0f; // 8-bit WAV is unsigned
    case 16:
        return static_cast<float>(static_cast<std::int16_t>(ReadLittle(bytes, 2))) / 32768.0f;
    // For example, FF FF FF shifts to 0xFFFFFF00, which is -256 as a signed number, and the
    // division brings it to -1.
    case 24:
    {
        // Sign-extend through the top byte of a 32-bit word.
        const std::int32_t value = static_cast<std::int32_t>(ReadLittle(bytes, 3) << 8) / 256;
        return static_cast<float>(value) / 8388608.0f;
    }
    case 32:
        return static_cast<float>(static_cast<std::int32_t>(ReadLittle(bytes, 4))) / 2147483648.0f;
    default:
        return 0.0f;
    }
}

// Float files may hold anything; a mixer must only ever see [-1, 1].
float Clean(float sample)
{
    // Must come first: comparisons with not-a-number are false, so it would pass the limits below
    // unchanged.
    if (std::isnan(sample)) return 0.0f;
    return sample < -1.0f ? -1.0f : (sample > 1.0f ? 1.0f : sample);
}

} // namespace

ClipSamples ClipSamples::Decode(const AudioClip& clip)
{
    ClipSamples out;
    const WavFormat& format = clip.Format();
    out.m_Frequency = static_cast<int>(format.sampleRate);
    const Bytes& file = clip.FileBytes();
    const int sampleBytes = format.bitsPerSample / 8;
    if ((format.formatTag != PcmTag && format.formatTag != FloatTag) || format.channels == 0 ||
        sampleBytes == 0 || format.blockAlign < format.channels * sampleBytes ||
        format.dataOffset > file.size())
        return out;
    std::size_t frames = format.FrameCount();
    const std::size_t available = (file.size() - format.dataOffset) / format.blockAlign;
    if (frames > available) frames = available;
    out.m_Samples.resize(frames * Channels);
    const std::uint8_t* data = file.data() + format.dataOffset;
    for (std::size_t frame = 0; frame < frames; ++frame)
    {
        // Stepping by blockAlign passes over the channels beyond the second.
        const std::uint8_t* at = data + frame * format.blockAlign;
        const float left = Clean(ReadSample(at, format.formatTag, format.bitsPerSample));
        const float right = format.channels > 1
                                ? Clean(ReadSample(at + sampleBytes, format.formatTag, format.bitsPerSample))
                                : left;
        out.m_Samples[frame * Channels] = left;
        out.m_Samples[frame * Channels + 1] = right;
    }
    return out;
}

} // namespace engine
