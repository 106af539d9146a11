/*
 * Keeps a play state and a clock beside the voice it steers on the current device. The device does
 * not report when a voice ends: Update adds up frame time and decides that itself, so a source
 * ends in the same way on any device. A voice id of 0 means that there is nothing to steer, and
 * the setters then only store their value for the next Play.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

namespace engine
{

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Setting the same clip again lets it play on.
    if (clip == m_Clip) return;
    Stop();
    m_Clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop)
{
    m_Loop = loop;
    if (m_Voice) AudioDevice::Current().SetLoop(m_Voice, loop);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (m_Voice) AudioDevice::Current().SetVolume(m_Voice, m_Volume);
}

void AudioSource::Play()
{
    if (!m_Clip)
    {
        Log::Error("AudioSource.Play: " + DebugName() + " has no clip");
        return;
    }
    if (!IsActiveAndEnabled())
    {
        // It would never be updated, so it would never end.
        Log::Error("AudioSource.Play: " + DebugName() + " is not active and enabled; clip " + m_Clip->Name() +
                   " not played");
        return;
    }
    // A restart ends the old voice first, since its id is overwritten next and nothing could stop
    // it after that.
    EndVoice();
    m_Voice = AudioDevice::Current().Start(m_Clip, m_Loop, m_Volume);
    m_Position = 0.0;
    m_State = State::Playing;
}

void AudioSource::Pause()
{
    if (m_State != State::Playing) return;
    m_State = State::Paused;
    AudioDevice::Current().Pause(m_Voice);
}

void AudioSource::UnPause()
{
    if (m_State != State::Paused) return;
    m_State = State::Playing;
    AudioDevice::Current().Resume(m_Voice);
}

void AudioSource::Stop()
{
    EndVoice();
    m_State = State::Stopped;
    m_Position = 0.0;
}

void AudioSource::EndVoice()
{
    if (m_Voice) AudioDevice::Current().Stop(m_Voice);
    m_Voice = 0;
}

void AudioSource::OnEnable()
{
    if (PlayOnAwake && m_Clip) Play();
}

void AudioSource::Update()
{
    if (m_State != State::Playing) return;
    m_Position += Time::UnscaledDeltaTime();
    const double length = m_Clip->Length();
    if (m_Position < length) return;
    if (m_Loop && length > 0.0)
    {
        // Keeps the overshoot, so loops do not drift: 2.5 s into a 2 s clip becomes 0.5 s.
        m_Position = std::fmod(m_Position, length);
        return;
    }
    if (m_Loop)
    {
        m_Position = 0.0; // an empty clip loops silently until stopped
        return;
    }
    // Ends the device's voice too, which may not have finished at exactly this frame.
    Stop();
}

void AudioSource::OnDisable()
{
    Stop();
}

void AudioSource::OnDestroy()
{
    Stop();
}

} // namespace engine
