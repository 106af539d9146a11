/*
 * Ties the asset type name "AudioClip" to the function that loads such assets.
 */
#include "engine/audio/AudioContent.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetTypeRegistry.h"

namespace engine
{

void AudioContent::Register()
{
    AssetTypeRegistry::Register("AudioClip", &AudioClip::Load);
}

} // namespace engine
