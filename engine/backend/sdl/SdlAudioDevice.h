#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Connection.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine
{

// The window's audio device: clips play through SDL2_mixer, one mixer channel per voice. Clips
// are decoded once and kept while their AudioClip lives. A voice that ends by itself frees its
// channel; its id then steers nothing. Main thread only, except OpenMixer (see there).
class SdlAudioDevice final : public AudioDevice
{
public:
    static constexpr int Frequency = 44100;
    static constexpr int MaxChannels = 256;

    // What opening the SDL audio subsystem and the mixer gave.
    struct Opening
    {
        bool open = false;
        std::string driver;
        int frequency = 0;
        std::uint16_t format = 0;
        int channels = 0;
        int mixerChannels = 0;
        // Why it is not open; logged by the device made from it.
        std::string error;
    };

    // Starts the SDL audio subsystem (the driver SDL_AUDIODRIVER names, "dummy" in CI) and opens
    // the mixer; on failure shuts the subsystem down again. Only SDL and mixer calls, no log and
    // no engine state, so it may run on a thread of its own while that thread is the only one
    // touching SDL audio (SdlAudioStarter says when that is).
    static Opening OpenMixer();

    // Opens the mixer here and now (OpenMixer). A failure is logged and leaves the device
    // closed: it then starts no voice.
    SdlAudioDevice();
    // The device over a mixer OpenMixer opened (or failed to: logged, the device is closed).
    explicit SdlAudioDevice(Opening opening);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return m_Open; }
    // The SDL audio driver in use ("" when closed).
    const std::string& DriverName() const { return m_Driver; }

    // 0 (logged) when closed, without a clip, or when the clip cannot be decoded.
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    // A looping voice set to play once ends at the end of its current pass; a voice set to loop
    // goes on from its start when it reaches the end.
    void SetLoop(VoiceId voice, bool loop) override;

    // The mixer is playing the voice (started, not paused, not ended).
    bool IsPlaying(VoiceId voice);
    bool IsPaused(VoiceId voice);
    // Voices not ended yet.
    std::size_t VoiceCount();
    std::size_t DecodedClipCount() const { return m_Chunks.size(); }

    // Forgets ended voices, restarts voices that were set to loop after they began, and frees
    // decoded clips no one holds. Runs from the runtime's audio slot while the device is open.
    void Pump();

private:
    struct Decoded
    {
        std::weak_ptr<const AudioClip> clip;
        std::vector<std::uint8_t> bytes; // in the mixer's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };

    struct Voice
    {
        std::shared_ptr<const AudioClip> clip;
        int channel = -1;
        bool loop = false;
        bool playingLooped = false; // the channel was started to loop for ever
        bool paused = false;
        float volume = 1.0f;
        std::uint64_t startedMs = 0;
        std::uint64_t pausedAtMs = 0;
        std::uint64_t pausedTotalMs = 0;
    };

    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    void FreeDecoded(Decoded& decoded);
    // The voice while the mixer still plays it on its channel; else none (and it is forgotten).
    Voice* Live(VoiceId voice);
    bool PlayOn(VoiceId id, Voice& voice);
    std::uint64_t PlayedMs(const Voice& voice) const;

    bool m_Open = false;
    Connection m_Joined;
    std::string m_Driver;
    int m_DeviceFrequency = 0;
    std::uint16_t m_DeviceFormat = 0;
    int m_DeviceChannels = 0;
    std::map<VoiceId, Voice> m_Voices;
    std::vector<VoiceId> m_ChannelOwner;
    std::map<const AudioClip*, Decoded> m_Chunks;
};

} // namespace engine
