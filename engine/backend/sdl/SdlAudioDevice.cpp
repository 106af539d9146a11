/*
 * Plays clips by converting each to the opened device's format, keeping the result in m_Chunks and
 * starting it on a mixer channel. m_Voices maps ids to voices and m_ChannelOwner maps channels
 * back to ids; a voice counts as alive only while both agree and the mixer still reports its
 * channel as playing. No callback announces an end: Live finds it out when an id is used, and Pump
 * sweeps the rest. Pump also restarts voices whose loop flag was set after they began.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipSamples.h"
#include "engine/core/Log.h"
#include "engine/core/RuntimeServices.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include <SDL.h>
#include <SDL_mixer.h>

namespace engine
{
namespace
{

constexpr int InitialChannels = 32;
// 1024 frames at 44100 Hz are about 23 ms of sound per mixer buffer.
constexpr int ChunkFrames = 1024;

// Scales 0..1 to SDL2_mixer's 0..128, so 0.5 gives 64; NaN is caught first because clamp lets it
// through.
int MixerVolume(float volume)
{
    if (std::isnan(volume)) return 0;
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

std::string SdlError()
{
    const char* error = SDL_GetError();
    return error && *error ? error : "unknown error";
}

} // namespace

// Each failure undoes the steps already taken, so a result that is not open leaves nothing to
// close.
SdlAudioDevice::Opening SdlAudioDevice::OpenMixer()
{
    Opening opening;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        opening.error = "the SDL audio subsystem did not start: " + SdlError();
        return opening;
    }
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, 2, ChunkFrames) != 0)
    {
        opening.error = "the mixer could not open an audio device: " + std::string(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return opening;
    }
    // The device may open with another rate, format or channel count than asked for, so the actual
    // values are read back; clips are converted to these.
    Uint16 format = 0;
    if (Mix_QuerySpec(&opening.frequency, &format, &opening.channels) == 0)
    {
        opening.error = "the mixer opened but reports no format: " + std::string(Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return opening;
    }
    opening.format = format;
    opening.open = true;
    const char* driver = SDL_GetCurrentAudioDriver();
    opening.driver = driver ? driver : "";
    opening.mixerChannels = Mix_AllocateChannels(InitialChannels);
    return opening;
}

SdlAudioDevice::SdlAudioDevice() : SdlAudioDevice(OpenMixer()) {}

SdlAudioDevice::SdlAudioDevice(Opening opening)
{
    if (!opening.open)
    {
        Log::Error("SdlAudioDevice: " + opening.error);
        return;
    }
    m_Open = true;
    m_Driver = std::move(opening.driver);
    m_DeviceFrequency = opening.frequency;
    m_DeviceFormat = opening.format;
    m_DeviceChannels = opening.channels;
    // Owner 0 means that no voice holds the channel.
    m_ChannelOwner.assign(static_cast<std::size_t>(std::max(0, opening.mixerChannels)), 0);
    m_Joined = RuntimeServices::Attach(RuntimeService::Audio, Action<>(this, &SdlAudioDevice::Pump));
    Log::Info("SdlAudioDevice: mixer open on driver " + m_Driver + ", " + std::to_string(m_DeviceFrequency) +
              " Hz, " + std::to_string(m_DeviceChannels) + " channels");
}

SdlAudioDevice::~SdlAudioDevice()
{
    if (&AudioDevice::Current() == this) AudioDevice::Install(nullptr);
    // Order matters: Pump is disconnected before the state it uses goes, and channels are halted
    // before the chunks they read are freed.
    m_Joined.Disconnect();
    if (!m_Open) return;
    Mix_HaltChannel(-1);
    m_Voices.clear();
    for (auto& [key, decoded] : m_Chunks)
        FreeDecoded(decoded);
    m_Chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Returns the cached chunk or converts the clip now. The key is a bare address that a later clip
// can reuse, so the weak_ptr must confirm that it is the same clip.
Mix_Chunk* SdlAudioDevice::ChunkOf(const std::shared_ptr<const AudioClip>& clip)
{
    const auto found = m_Chunks.find(clip.get());
    if (found != m_Chunks.end())
    {
        if (found->second.clip.lock() == clip) return found->second.chunk;
        // A clip freed earlier had this address.
        FreeDecoded(found->second);
        m_Chunks.erase(found);
    }

    const ClipSamples samples = ClipSamples::Decode(*clip);
    if (samples.FrameCount() == 0 || samples.Frequency() <= 0) return nullptr;
    SDL_AudioStream* stream =
        SDL_NewAudioStream(AUDIO_F32SYS, ClipSamples::Channels, samples.Frequency(), m_DeviceFormat,
                           static_cast<Uint8>(m_DeviceChannels), m_DeviceFrequency);
    if (stream == nullptr)
    {
        Log::Error("SdlAudioDevice: clip " + clip->Name() +
                   " cannot be converted for the mixer: " + SdlError());
        return nullptr;
    }
    Decoded decoded;
    decoded.clip = clip;
    const int putBytes = static_cast<int>(samples.Samples().size() * sizeof(float));
    // Flushing makes the stream give up the tail it holds back for resampling; without it the end
    // of the clip could be missing.
    if (SDL_AudioStreamPut(stream, samples.Samples().data(), putBytes) == 0 &&
        SDL_AudioStreamFlush(stream) == 0)
    {
        decoded.bytes.resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
        const int got =
            SDL_AudioStreamGet(stream, decoded.bytes.data(), static_cast<int>(decoded.bytes.size()));
        decoded.bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    SDL_FreeAudioStream(stream);
    if (decoded.bytes.empty())
    {
        Log::Error("SdlAudioDevice: clip " + clip->Name() + " gave no sound after conversion: " + SdlError());
        return nullptr;
    }
    // The chunk points into decoded.bytes. Moving the vector into the map below keeps its buffer,
    // so the pointer stays valid; copying or growing the bytes would break it.
    decoded.chunk = Mix_QuickLoad_RAW(decoded.bytes.data(), static_cast<Uint32>(decoded.bytes.size()));
    if (decoded.chunk == nullptr)
    {
        Log::Error("SdlAudioDevice: the mixer refused clip " + clip->Name() + ": " +
                   std::string(Mix_GetError()));
        return nullptr;
    }
    Mix_Chunk* chunk = decoded.chunk;
    m_Chunks.emplace(clip.get(), std::move(decoded));
    return chunk;
}

void SdlAudioDevice::FreeDecoded(Decoded& decoded)
{
    // A quick-loaded chunk does not own its bytes; they go with the map entry.
    if (decoded.chunk != nullptr) Mix_FreeChunk(decoded.chunk);
    decoded.chunk = nullptr;
}

AudioDevice::VoiceId SdlAudioDevice::Start(const std::shared_ptr<const AudioClip>& clip, bool loop,
                                           float volume)
{
    if (!m_Open)
    {
        Log::Error("SdlAudioDevice::Start: the mixer is not open; clip " +
                   (clip ? clip->Name() : std::string("(none)")) + " not played");
        return 0;
    }
    if (!clip)
    {
        Log::Error("SdlAudioDevice::Start: no clip");
        return 0;
    }
    const VoiceId id = NextVoiceId();
    Voice voice;
    voice.clip = clip;
    voice.loop = loop;
    voice.volume = volume;
    if (clip->Samples() == 0)
    {
        // Nothing to hear: the voice is over as soon as it starts.
        return id;
    }
    if (!PlayOn(id, voice)) return 0;
    // Stored only after PlayOn succeeds, so a stored voice has had a channel.
    m_Voices.emplace(id, std::move(voice));
    return id;
}

// Starts the voice on the first free channel, growing the pool by doubling (32, 64, 128, 256) when
// all are busy. It fills in the channel and timing fields but does not store the voice; the
// callers do.
bool SdlAudioDevice::PlayOn(VoiceId id, Voice& voice)
{
    Mix_Chunk* chunk = ChunkOf(voice.clip);
    if (chunk == nullptr) return false;
    // For the mixer, -1 loops for ever and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(m_ChannelOwner.size()) < MaxChannels)
    {
        const int more = std::min(MaxChannels, static_cast<int>(m_ChannelOwner.size()) * 2);
        m_ChannelOwner.resize(static_cast<std::size_t>(Mix_AllocateChannels(more)), 0);
        channel = Mix_PlayChannel(-1, chunk, voice.loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(m_ChannelOwner.size()))
    {
        Log::Error("SdlAudioDevice: no mixer channel for clip " + voice.clip->Name() + ": " +
                   std::string(Mix_GetError()));
        // A channel outside the owner table could not be tracked, so the sound is cut off.
        if (channel >= 0) Mix_HaltChannel(channel);
        return false;
    }
    // Whoever had the channel before has ended.
    if (const VoiceId previous = m_ChannelOwner[static_cast<std::size_t>(channel)];
        previous != 0 && previous != id)
        m_Voices.erase(previous);
    m_ChannelOwner[static_cast<std::size_t>(channel)] = id;
    Mix_Volume(channel, MixerVolume(voice.volume));
    voice.channel = channel;
    voice.playingLooped = voice.loop;
    voice.paused = false;
    voice.startedMs = SDL_GetTicks64();
    voice.pausedTotalMs = 0;
    return true;
}

// Mix_Playing is also nonzero for a paused channel, so paused voices stay alive. A returned
// pointer lasts until the voice is erased, which a later Live, Stop or Pump call may do.
SdlAudioDevice::Voice* SdlAudioDevice::Live(VoiceId id)
{
    const auto found = m_Voices.find(id);
    if (found == m_Voices.end()) return nullptr;
    Voice& voice = found->second;
    const auto channel = static_cast<std::size_t>(voice.channel);
    if (voice.channel >= 0 && channel < m_ChannelOwner.size() && m_ChannelOwner[channel] == id &&
        Mix_Playing(voice.channel) != 0)
        return &voice;
    // The owner entry is cleared only if it is still this voice's; another voice may have the
    // channel by now.
    if (voice.channel >= 0 && channel < m_ChannelOwner.size() && m_ChannelOwner[channel] == id)
        m_ChannelOwner[channel] = 0;
    m_Voices.erase(found);
    return nullptr;
}

// Time heard, without pauses: started at 1000, paused from 1500 to 1800, now 2000 gives 1000 - 300
// = 700 ms. During a pause the clock stands at pausedAtMs.
std::uint64_t SdlAudioDevice::PlayedMs(const Voice& voice) const
{
    const std::uint64_t now = voice.paused ? voice.pausedAtMs : SDL_GetTicks64();
    const std::uint64_t elapsed = now > voice.startedMs ? now - voice.startedMs : 0;
    return elapsed > voice.pausedTotalMs ? elapsed - voice.pausedTotalMs : 0;
}

void SdlAudioDevice::Pause(VoiceId id)
{
    Voice* voice = Live(id);
    if (voice == nullptr || voice->paused) return;
    Mix_Pause(voice->channel);
    voice->paused = true;
    voice->pausedAtMs = SDL_GetTicks64();
}

void SdlAudioDevice::Resume(VoiceId id)
{
    Voice* voice = Live(id);
    if (voice == nullptr || !voice->paused) return;
    Mix_Resume(voice->channel);
    voice->paused = false;
    voice->pausedTotalMs += SDL_GetTicks64() - voice->pausedAtMs;
}

void SdlAudioDevice::Stop(VoiceId id)
{
    if (Voice* voice = Live(id))
    {
        const auto channel = static_cast<std::size_t>(voice->channel);
        Mix_HaltChannel(voice->channel);
        m_ChannelOwner[channel] = 0;
    }
    // Does nothing if Live has already erased the voice.
    m_Voices.erase(id);
}

void SdlAudioDevice::SetVolume(VoiceId id, float volume)
{
    Voice* voice = Live(id);
    if (voice == nullptr) return;
    // Kept as well as applied, because a restart by Pump sets the new channel's volume from it.
    voice->volume = volume;
    Mix_Volume(voice->channel, MixerVolume(volume));
}

void SdlAudioDevice::SetLoop(VoiceId id, bool loop)
{
    Voice* voice = Live(id);
    if (voice == nullptr || voice->loop == loop) return;
    voice->loop = loop;
    if (!voice->playingLooped)
    {
        // Playing once already; Pump starts it again when it ends while looping.
        return;
    }
    if (loop)
    {
        // Cancels an expiry set by an earlier switch to play once.
        Mix_ExpireChannel(voice->channel, -1);
        return;
    }
    // The mixer cannot change a channel's loop count, so end it where this pass ends.
    const auto length =
        static_cast<std::uint64_t>(std::ceil(static_cast<double>(voice->clip->Length()) * 1000.0));
    // For a 2000 ms clip that has played 4500 ms, this pass is 500 ms in, so the channel expires
    // in 1500 ms.
    const std::uint64_t into = length > 0 ? PlayedMs(*voice) % length : 0;
    Mix_ExpireChannel(voice->channel, static_cast<int>(std::max<std::uint64_t>(1, length - into)));
}

bool SdlAudioDevice::IsPlaying(VoiceId id)
{
    const Voice* voice = Live(id);
    return voice != nullptr && !voice->paused;
}

bool SdlAudioDevice::IsPaused(VoiceId id)
{
    const Voice* voice = Live(id);
    return voice != nullptr && voice->paused;
}

std::size_t SdlAudioDevice::VoiceCount()
{
    // Pump first, so that voices that have ended are not counted.
    Pump();
    return m_Voices.size();
}

void SdlAudioDevice::Pump()
{
    if (!m_Open) return;
    // Ids are copied because Live and PlayOn erase from m_Voices during the loop; the find below
    // skips those already gone.
    std::vector<VoiceId> ids;
    ids.reserve(m_Voices.size());
    for (const auto& [id, voice] : m_Voices)
        ids.push_back(id);
    for (const VoiceId id : ids)
    {
        const auto found = m_Voices.find(id);
        if (found == m_Voices.end()) continue;
        if (!found->second.loop || found->second.playingLooped)
        {
            Live(id); // forgets it when it has ended
            continue;
        }
        // Live() forgets an ended voice, so keep what a restart needs first.
        Voice again = found->second;
        if (Live(id) != nullptr) continue;
        // Set to loop while it played once: it ended, so it goes on from the start.
        if (PlayOn(id, again)) m_Voices.emplace(id, std::move(again));
    }
    // Runs after the voices, since a voice forgotten above may have held the last reference to its
    // clip.
    for (auto it = m_Chunks.begin(); it != m_Chunks.end();)
    {
        if (it->second.clip.expired())
        {
            FreeDecoded(it->second);
            it = m_Chunks.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

} // namespace engine
