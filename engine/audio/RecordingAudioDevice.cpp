/*
 * Keeps the current voices by id and a log of what happened to them. A call looks up its voice,
 * changes it and hands the new state to Note; an unknown id, or a call that would change nothing,
 * leaves no entry. The start counts are held apart from the log, so they stay complete when old
 * entries are dropped.
 */
#include "engine/audio/RecordingAudioDevice.h"

#include "engine/audio/AudioClip.h"

#include <cstdio>

namespace engine
{

AudioDevice::VoiceId RecordingAudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                                 float volume)
{
    const VoiceId id = NextVoiceId();
    // The id is new, so this creates the voice, with paused at its default of false.
    Voice& voice = m_Voices[id];
    // A start without a clip is still recorded, under an empty name.
    voice.clip = clip ? clip->Name() : std::string();
    voice.loop = loop;
    voice.volume = volume;
    ++m_Starts[voice.clip];
    Note(Action::Start, id, voice);
    return id;
}

void RecordingAudioDevice::Pause(VoiceId voice)
{
    const auto it = m_Voices.find(voice);
    if (it == m_Voices.end() || it->second.paused) return;
    it->second.paused = true;
    Note(Action::Pause, voice, it->second);
}

void RecordingAudioDevice::Resume(VoiceId voice)
{
    const auto it = m_Voices.find(voice);
    if (it == m_Voices.end() || !it->second.paused) return;
    it->second.paused = false;
    Note(Action::Resume, voice, it->second);
}

void RecordingAudioDevice::Stop(VoiceId voice)
{
    const auto it = m_Voices.find(voice);
    if (it == m_Voices.end()) return;
    // Copied before the erase, which destroys the voice whose state Note still needs.
    const Voice stopped = it->second;
    m_Voices.erase(it);
    Note(Action::Stop, voice, stopped);
}

void RecordingAudioDevice::SetVolume(VoiceId voice, float volume)
{
    const auto it = m_Voices.find(voice);
    // A source may set the same volume over and over; only a real change is noted.
    if (it == m_Voices.end() || it->second.volume == volume) return;
    it->second.volume = volume;
    Note(Action::Volume, voice, it->second);
}

void RecordingAudioDevice::SetLoop(VoiceId voice, bool loop)
{
    const auto it = m_Voices.find(voice);
    if (it == m_Voices.end() || it->second.loop == loop) return;
    it->second.loop = loop;
    Note(Action::Loop, voice, it->second);
}

// Stores a copy of the state, so later changes to the voice do not alter old entries.
void RecordingAudioDevice::Note(Action action, VoiceId voice, const Voice& state)
{
    m_Entries.push_back({action, voice, state.clip, state.loop, state.volume});
    ++m_Total;
    // The oldest go first: after 513 notes the log holds numbers 2 to 513 and the total says 513.
    while (m_Entries.size() > MaxEntries)
        m_Entries.pop_front();
}

std::string RecordingAudioDevice::Text(const Entry& entry)
{
    switch (entry.action)
    {
    case Action::Start:
    case Action::Volume:
    {
        char volume[16];
        // Two fixed decimals keep the text stable for comparison, so 0.5 reads "0.50"; snprintf
        // cuts longer text to the buffer.
        std::snprintf(volume, sizeof volume, "%.2f", static_cast<double>(entry.volume));
        return std::string(entry.action == Action::Start ? "start:" : "volume:") + entry.clip +
               (entry.loop ? ":loop:" : ":once:") + volume;
    }
    case Action::Pause:
        return "pause:" + entry.clip;
    case Action::Resume:
        return "resume:" + entry.clip;
    case Action::Stop:
        return "stop:" + entry.clip;
    case Action::Loop:
        return std::string(entry.loop ? "loop:" : "once:") + entry.clip;
    }
    return {};
}

std::vector<std::string> RecordingAudioDevice::EntryTexts() const
{
    std::vector<std::string> out;
    out.reserve(m_Entries.size());
    for (const Entry& entry : m_Entries)
        out.push_back(Text(entry));
    return out;
}

bool RecordingAudioDevice::IsSounding(VoiceId voice) const
{
    const auto it = m_Voices.find(voice);
    return it != m_Voices.end() && !it->second.paused;
}

std::vector<std::string> RecordingAudioDevice::SoundingClips() const
{
    std::vector<std::string> out;
    // The map is sorted by id and ids only grow, so the names come out in the order the voices
    // were started. A clip sounding twice is listed twice.
    for (const auto& [id, voice] : m_Voices)
        if (!voice.paused) out.push_back(voice.clip);
    return out;
}

std::size_t RecordingAudioDevice::StartCount(const std::string& clip) const
{
    // A lookup with find adds no zero entry for a clip that was never started.
    const auto it = m_Starts.find(clip);
    return it == m_Starts.end() ? 0 : it->second;
}

void RecordingAudioDevice::Clear()
{
    m_Entries.clear();
    m_Total = 0;
    // No stop notes are made, and later calls with the forgotten ids do nothing. The id counter
    // runs on, so old ids are not handed out again.
    m_Voices.clear();
    m_Starts.clear();
}

} // namespace engine
