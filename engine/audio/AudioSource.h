#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

#include <memory>

namespace engine
{

class AudioClip;

// Plays one clip at a time through the current audio device. Time runs with the frame loop's
// unscaled frame time (sound does not slow down with the game's time scale): a clip that does
// not loop stops playing once its length has passed, counting only the time it was not paused.
class AudioSource : public Component
{
public:
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    // A different clip stops what is playing.
    void SetClip(std::shared_ptr<AudioClip> clip);

    bool Loop() const { return m_Loop; }
    void SetLoop(bool loop);
    // 0..1; values outside are clamped, not-a-number is 0.
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);

    // Plays the clip when the source becomes enabled (as when its object is made).
    bool PlayOnAwake = false;

    // From the start (again, when already playing). Refused (logged) without a clip or while
    // the source is not active and enabled.
    void Play();
    void Pause();
    void UnPause();
    void Stop();

    bool IsPlaying() const { return m_State == State::Playing; }
    bool IsPaused() const { return m_State == State::Paused; }
    // Seconds into the clip.
    float Time() const { return static_cast<float>(m_Position); }

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused
    };

    void EndVoice();

    std::shared_ptr<AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1.0f;
    State m_State = State::Stopped;
    double m_Position = 0.0;
    AudioDevice::VoiceId m_Voice = 0;
};

} // namespace engine
