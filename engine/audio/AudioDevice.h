#pragma once

#include <cstdint>
#include <memory>

namespace engine
{

class AudioClip;
class RecordingAudioDevice;

// Where audio sources play: the SDL mixer in the window, a recorder headless. A source starts
// a voice and steers it by its id. Ids are unique across devices, so a device ignores ids it
// did not hand out (a voice that already ended, or one started on a device since replaced).
class AudioDevice
{
public:
    using VoiceId = std::uint64_t; // 0 is no voice

    virtual ~AudioDevice() = default;

    // Starts the clip from its beginning; the device may keep the clip while it plays.
    virtual VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;

    // The device sources play through: the installed one, else the process's recorder.
    static AudioDevice& Current();
    // Installs a device (not owned); nullptr goes back to the recorder. Uninstall a device
    // before destroying it.
    static void Install(AudioDevice* device);
    // The headless recorder (always there, also while another device is installed).
    static RecordingAudioDevice& Recorder();

protected:
    // A fresh id for a voice a device starts.
    static VoiceId NextVoiceId();
};

} // namespace engine
