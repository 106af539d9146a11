/*
 * Holds the process-wide choice of playing device and the one counter for voice ids. The installed
 * pointer is looked up on each Current() call, so a swap takes effect at once.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/audio/RecordingAudioDevice.h"

namespace engine
{
namespace
{

AudioDevice*& Installed()
{
    static AudioDevice* device = nullptr;
    return device;
}

} // namespace

AudioDevice& AudioDevice::Current()
{
    AudioDevice* device = Installed();
    return device ? *device : Recorder();
}

void AudioDevice::Install(AudioDevice* device)
{
    Installed() = device;
}

RecordingAudioDevice& AudioDevice::Recorder()
{
    static RecordingAudioDevice recorder;
    return recorder;
}

AudioDevice::VoiceId AudioDevice::NextVoiceId()
{
    static VoiceId last = 0;
    // Counting before returning makes the first id 1, which leaves 0 free for no voice.
    return ++last;
}

} // namespace engine
