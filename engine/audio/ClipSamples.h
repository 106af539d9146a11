#pragma once

#include <cstddef>
#include <vector>

namespace engine
{

class AudioClip;

// A clip's sound decoded to interleaved stereo float frames in [-1, 1], the form a mixer device
// converts from. Mono is put on both sides; of more than two channels the first two are kept.
class ClipSamples
{
public:
    static constexpr int Channels = 2;

    // Frames that do not fit inside the file (a header that lies) are left out.
    static ClipSamples Decode(const AudioClip& clip);

    const std::vector<float>& Samples() const { return m_Samples; }
    std::size_t FrameCount() const { return m_Samples.size() / Channels; }
    int Frequency() const { return m_Frequency; }

private:
    std::vector<float> m_Samples;
    int m_Frequency = 0;
};

} // namespace engine
