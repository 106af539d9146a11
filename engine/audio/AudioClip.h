#pragma once

#include "engine/audio/WavFormat.h"
#include "engine/content/Asset.h"
#include "engine/content/AssetLoadContext.h"
#include "engine/core/ByteView.h"

#include <memory>
#include <string>

namespace engine
{

// A sound loaded by address (catalog type "AudioClip"): a WAV file, kept whole so a playing
// device can decode it, and its length from the header.
class AudioClip : public Asset
{
public:
    AudioClip(std::string name, WavFormat format, Bytes file);

    // The address it was loaded from (or the name given when made in code).
    const std::string& Name() const { return m_Name; }
    // Seconds of sound.
    float Length() const { return static_cast<float>(m_Format.LengthSeconds()); }
    // Sample frames (one sample per channel each).
    std::size_t Samples() const { return m_Format.FrameCount(); }
    int Frequency() const { return static_cast<int>(m_Format.sampleRate); }
    int Channels() const { return m_Format.channels; }
    const WavFormat& Format() const { return m_Format; }
    // The whole WAV file.
    const Bytes& FileBytes() const { return m_File; }

    // None (logged, naming the clip) when the bytes are not a WAV we can play.
    static std::shared_ptr<AudioClip> FromWav(Bytes file, std::string name);
    // The "AudioClip" loader of the content system.
    static std::shared_ptr<Asset> Load(const AssetLoadContext& context);

private:
    std::string m_Name;
    WavFormat m_Format;
    Bytes m_File;
};

} // namespace engine
