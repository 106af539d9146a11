/*
 * Turns the bytes of a WAV file into a shared clip, both for the content system and for code that
 * has the bytes itself.
 */
#include "engine/audio/AudioClip.h"

namespace engine
{

AudioClip::AudioClip(std::string name, WavFormat format, Bytes file)
    : m_Name(std::move(name)), m_Format(format), m_File(std::move(file))
{
}

std::shared_ptr<AudioClip> AudioClip::FromWav(Bytes file, std::string name)
{
    // The header is read before the moves below, while bytes and name are still in place.
    const std::optional<WavFormat> format = WavFormat::Read(file, name);
    if (!format) return nullptr;
    return std::make_shared<AudioClip>(std::move(name), *format, std::move(file));
}

std::shared_ptr<Asset> AudioClip::Load(const AssetLoadContext& context)
{
    return FromWav(context.bytes, context.address);
}

} // namespace engine
