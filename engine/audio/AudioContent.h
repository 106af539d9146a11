#pragma once

namespace engine
{

// Makes audio known to the content system: the "AudioClip" asset type (WAV files). Call once
// at start-up; calling again is harmless.
class AudioContent
{
public:
    static void Register();
};

} // namespace engine
