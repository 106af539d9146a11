#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"

#include <memory>

namespace engine
{
class AudioClip;
class AudioSource;
} // namespace engine

namespace LumoFrameWork
{
class Timer;
}

class AudioMgr;

// One playing sound: its clip on a source of the audio manager. A sound that does not loop has
// an end task on the timer (the clip's length, held while the timer is paused); when it fires
// the sound tells its completion and gives its source back.
class AudioData : public std::enable_shared_from_this<AudioData>
{
public:
    AudioData(engine::Handle<engine::AudioSource> audioSource, std::shared_ptr<engine::AudioClip> clip,
              bool loop, float volume, engine::Action<> callBack, AudioMgr* audioMgr,
              LumoFrameWork::Timer* timer, bool isEffect);
    ~AudioData();
    AudioData(const AudioData&) = delete;
    AudioData& operator=(const AudioData&) = delete;

    // Told when a sound that does not loop has run out.
    engine::Action<> callBack;
    std::shared_ptr<engine::AudioClip> clip;
    engine::Handle<engine::AudioSource> audioSource;
    bool loop = false;
    float volume = 1.0f;
    // Paused while its end task is paused.
    bool pauce = false;
    // Not running: from creation until a sound that does not loop starts, and again once it
    // ends or is stopped. A looping sound keeps it.
    bool stop = true;
    bool isEffect = false;

    const std::shared_ptr<engine::AudioClip>& Clip() const { return clip; }
    engine::AudioSource* AudioSource() const { return audioSource.Get(); }
    bool Loop() const { return loop; }
    float Volume() const { return volume; }
    bool IsEffect() const { return isEffect; }

    void Play();
    void Pauce();
    void Resume();
    void Stop();
    // The end routines: with a completion, and without.
    void FinishCallBack();
    void PlayEnd();

    // The action of the end task (FinishCallBack with a completion, PlayEnd otherwise).
    engine::Action<> EndAction();
    // Forgets the owner and the timer (the manager is going away); the end task is removed.
    void Detach();

private:
    void Ended();

    AudioMgr* m_AudioMgr = nullptr;
    LumoFrameWork::Timer* m_Timer = nullptr;
};
