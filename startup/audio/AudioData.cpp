/*
 * Runs one sound on a borrowed AudioSource and tracks its end with a timer task. Play starts the
 * source and adds the task; Pauce, Resume and Stop act on both; when the task fires, Ended hands
 * the sound back to AudioMgr. Looping sounds have no task and run until stopped.
 */
#include "startup/audio/AudioData.h"

#include "core/helpers/ToolsNotify.h"
#include "core/timer/Timer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "startup/audio/AudioMgr.h"

#include <string>
#include <utility>

AudioData::AudioData(engine::Handle<engine::AudioSource> source, std::shared_ptr<engine::AudioClip> audioClip,
                     bool loops, float level, engine::Action<> completion, AudioMgr* audioMgr,
                     LumoFrameWork::Timer* timer, bool effect)
    : callBack(std::move(completion)), clip(std::move(audioClip)), audioSource(std::move(source)),
      loop(loops), volume(level), isEffect(effect), m_AudioMgr(audioMgr), m_Timer(timer)
{
}

AudioData::~AudioData() = default;

// The timer task is found again by this action, not by a stored id. The choice depends on
// callBack, so callBack must stay set or unset while a task is pending.
engine::Action<> AudioData::EndAction()
{
    return callBack ? engine::Action<>(this, &AudioData::FinishCallBack)
                    : engine::Action<>(this, &AudioData::PlayEnd);
}

void AudioData::Play()
{
    engine::AudioSource* source = audioSource.Get();
    if (source == nullptr) return;
    source->SetClip(clip);
    source->PlayOnAwake = false;
    source->SetLoop(loop);
    source->SetVolume(volume);
    source->Play();
    // With a task already pending, a second Play restarts the source but adds no second task.
    if (loop || !stop) return;
    if (m_Timer == nullptr)
    {
        engine::Log::Error("AudioData: no timer, so the sound '" + (clip ? clip->Name() : std::string()) +
                           "' cannot give its source back when it ends");
        return;
    }
    m_Timer->AddTask(clip ? clip->Length() : 0.0f, false, EndAction());
    stop = false;
}

void AudioData::Pauce()
{
    if (engine::AudioSource* source = audioSource.Get()) source->Pause();
    if (loop || stop || pauce || m_Timer == nullptr) return;
    m_Timer->PauseTask(EndAction());
    pauce = true;
}

void AudioData::Resume()
{
    if (engine::AudioSource* source = audioSource.Get()) source->UnPause();
    if (loop || !pauce || stop || m_Timer == nullptr) return;
    m_Timer->ResumeTask(EndAction());
    pauce = false;
}

void AudioData::Stop()
{
    if (engine::AudioSource* source = audioSource.Get()) source->Stop();
    if (loop || stop) return;
    // The completion is not told, because the sound was cut off and did not run out.
    if (m_Timer != nullptr) m_Timer->RemoveTask(EndAction());
    stop = true;
}

void AudioData::FinishCallBack()
{
    // The manager drops its reference when the sound leaves its list.
    const std::shared_ptr<AudioData> keep = shared_from_this();
    // The completion runs before the source is given back, so a sound it starts does not take this
    // one.
    Tools::Notify(callBack);
    Ended();
}

void AudioData::PlayEnd()
{
    const std::shared_ptr<AudioData> keep = shared_from_this();
    Ended();
}

void AudioData::Ended()
{
    pauce = false;
    stop = true;
    if (m_AudioMgr != nullptr) m_AudioMgr->DisposeAudioSource(this);
}

void AudioData::Detach()
{
    if (!loop && !stop && m_Timer != nullptr) m_Timer->RemoveTask(EndAction());
    stop = true;
    // With the owner cleared, a late Ended cannot reach the manager.
    m_AudioMgr = nullptr;
    m_Timer = nullptr;
}
