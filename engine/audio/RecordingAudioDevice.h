#pragma once

#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine
{

// The headless audio device: plays nothing and notes what would play, so tests and the
// autoplay run can see the sounds. Keeps the last MaxEntries notes (a long run stays small).
class RecordingAudioDevice final : public AudioDevice
{
public:
    static constexpr std::size_t MaxEntries = 512;

    enum class Action
    {
        Start,
        Pause,
        Resume,
        Stop,
        Volume,
        Loop
    };

    struct Entry
    {
        Action action;
        VoiceId voice;
        std::string clip;
        bool loop;
        float volume;
    };

    struct Voice
    {
        std::string clip;
        bool loop = false;
        float volume = 1.0f;
        bool paused = false;
    };

    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool loop, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;

    const std::deque<Entry>& Entries() const { return m_Entries; }
    // Every note made, also those no longer kept.
    std::size_t TotalEntries() const { return m_Total; }
    // "start:5001:loop:1.00", "pause:5001" ... for comparing whole sequences in tests.
    std::vector<std::string> EntryTexts() const;
    static std::string Text(const Entry& entry);

    // Started and not stopped (paused voices included).
    const std::map<VoiceId, Voice>& Voices() const { return m_Voices; }
    bool IsSounding(VoiceId voice) const;
    // Clip names of the voices sounding now (started, not paused, not stopped), by voice order.
    std::vector<std::string> SoundingClips() const;
    std::size_t StartCount(const std::string& clip) const;

    // Forgets the notes and the voices.
    void Clear();

private:
    void Note(Action action, VoiceId voice, const Voice& state);

    std::deque<Entry> m_Entries;
    std::size_t m_Total = 0;
    std::map<VoiceId, Voice> m_Voices;
    std::map<std::string, std::size_t> m_Starts;
};

} // namespace engine
