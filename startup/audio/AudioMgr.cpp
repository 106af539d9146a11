/*
 * Plays sounds by path or number on a pool of AudioSource components that all sit on one object.
 * Play looks the clip up in nameToAudioClip or loads it first, and PlayClip then wraps clip and
 * source in an AudioData, listed under its clip in audioToAudioDatas. A sound that ends comes back
 * through DisposeAudioSource, a stopped one through GiveBack, and either way its source waits in
 * freeAudioSources for the next sound. InjectMembers must run before the first load, and Dispose
 * cuts off loads and end tasks still under way.
 */
#include "startup/audio/AudioMgr.h"

#include "core/assets/AssetMgr.h"
#include "core/assets/IResLoader.h"
#include "core/injection/Injector.h"
#include "core/timer/Timer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "startup/audio/AudioData.h"

#include <algorithm>
#include <string>

AudioMgr::AudioMgr()
{
    engine::GameObject* view = engine::GameObject::Create("AudioMgr");
    engine::GameObject::DontDestroyOnLoad(view);
    audioMgrView = engine::Handle<engine::GameObject>(view);
}

AudioMgr::~AudioMgr()
{
    // An owner may have called Dispose earlier; the flag keeps it from running twice.
    if (!m_Disposed) Dispose();
}

void AudioMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(assetMgr);
    injector.Member(timer);
}

void AudioMgr::Play(std::int32_t audioId, bool loop, float volume, engine::Action<> callBack, bool isEffect)
{
    // A number is only another spelling of a path: 1001 and "1001" share one clip and one list of
    // sounds.
    Play(std::to_string(audioId), loop, volume, std::move(callBack), isEffect);
}

void AudioMgr::Play(const std::string& path, bool loop, float volume, engine::Action<> callBack,
                    bool isEffect)
{
    if (m_Disposed) return;
    // Effects that are switched off are dropped, not queued, and their callBack is not told. Music
    // is treated differently: it goes on to PlayClip and starts paused.
    if (pauceEf && isEffect) return;

    if (const auto known = nameToAudioClip.find(path); known != nameToAudioClip.end())
    {
        // A load that gave no clip stays known as missing and is not asked for again.
        if (known->second) PlayClip(path, known->second, loop, volume, std::move(callBack), isEffect);
        return;
    }
    RequestClip(path, engine::Action<ClipPtr>(
                          [this, path, loop, volume, callBack, isEffect](ClipPtr clip)
                          {
                              // The clip must be stored before PlayClip, which pauses music by
                              // path and finds the sounds through this map.
                              nameToAudioClip.insert_or_assign(path, clip);
                              if (clip) PlayClip(path, clip, loop, volume, callBack, isEffect);
                          }));
}

void AudioMgr::PreLoad(std::int32_t audioId)
{
    if (m_Disposed) return;
    const std::string path = std::to_string(audioId);
    // Only the presence of the path counts, so one known to have no clip is not requested again.
    if (nameToAudioClip.find(path) != nameToAudioClip.end()) return;
    RequestClip(path, engine::Action<ClipPtr>([this, path](ClipPtr clip)
                                              { nameToAudioClip.insert_or_assign(path, clip); }));
}

void AudioMgr::RequestClip(const std::string& path, engine::Action<ClipPtr> arrived)
{
    if (assetMgr == nullptr)
    {
        engine::Log::Error("AudioMgr: no asset manager, so the sound '" + path + "' cannot be loaded");
        return;
    }
    LumoFrameWork::IResLoader* loader = assetMgr->GetLoader(LumoFrameWork::AssetMgr::LoadType::AssetBundle);
    // The completion may arrive after Dispose, which expires this handle. The test on life then
    // skips the arrived action, which holds a bare pointer to the manager.
    const engine::Handle<AudioMgr> life = m_Lifetime.Watch(this);
    // A clip that fails to load is neither played nor kept, so the next Play asks again.
    loader->LoadAsync<engine::AudioClip>(path, LumoFrameWork::IResLoader::Completion<engine::AudioClip>(
                                                   [life, arrived](ClipPtr clip)
                                                   {
                                                       if (life) arrived(std::move(clip));
                                                   }));
}

void AudioMgr::PlayClip(const std::string& path, const ClipPtr& clip, bool loop, float volume,
                        engine::Action<> callBack, bool isEffect)
{
    // Without a source, which happens once the view object is gone, no sound is created.
    if (engine::AudioSource* source = GetFreeAudioSource())
    {
        // The sound has to be owned by a shared_ptr, because its end routines call
        // shared_from_this.
        auto sound = std::make_shared<AudioData>(engine::Handle<engine::AudioSource>(source), clip, loop,
                                                 volume, std::move(callBack), this, timer, isEffect);
        sound->Play();
        // A clip keeps its entry after its sounds have left, so a later sound of the same clip
        // joins the existing list.
        if (auto* list = ListOf(clip))
            list->push_back(std::move(sound));
        else
            audioToAudioDatas.emplace_back(clip, std::vector<std::shared_ptr<AudioData>>{std::move(sound)});
    }
    // Music off: a piece of music starts paused (with the rest of its clip).
    if (!isEffect && pauceAudio) Pauce(path);
}

std::vector<std::shared_ptr<AudioData>>* AudioMgr::ListOf(const ClipPtr& clip)
{
    // Clips are compared by identity, so two paths that yield the same clip object share a list,
    // and stopping one path stops the sounds of both.
    for (auto& [known, sounds] : audioToAudioDatas)
        if (known == clip) return &sounds;
    return nullptr;
}

const std::vector<std::shared_ptr<AudioData>>* AudioMgr::SoundsOf(const ClipPtr& clip) const
{
    for (const auto& [known, sounds] : audioToAudioDatas)
        if (known == clip) return &sounds;
    return nullptr;
}

std::vector<std::shared_ptr<AudioData>>* AudioMgr::ListOfPath(const std::string& path)
{
    const auto known = nameToAudioClip.find(path);
    if (known == nameToAudioClip.end() || !known->second) return nullptr;
    return ListOf(known->second);
}

std::size_t AudioMgr::ListedSoundCount() const
{
    // Paused and looping sounds count too: two sounds of one clip and one of another give 3.
    std::size_t count = 0;
    for (const auto& entry : audioToAudioDatas)
        count += entry.second.size();
    return count;
}

void AudioMgr::Pauce(const std::string& path)
{
    const auto* list = ListOfPath(path);
    if (list == nullptr) return;
    // Working on a copy keeps the sounds alive and the loop valid should the list change
    // meanwhile.
    const std::vector<std::shared_ptr<AudioData>> sounds = *list;
    for (const auto& sound : sounds)
        sound->Pauce();
}

void AudioMgr::Resume(const std::string& path)
{
    const auto* list = ListOfPath(path);
    if (list == nullptr) return;
    const std::vector<std::shared_ptr<AudioData>> sounds = *list;
    for (const auto& sound : sounds)
        sound->Resume();
}

bool AudioMgr::IsPlaying(const std::string& path) const
{
    const auto known = nameToAudioClip.find(path);
    return known != nameToAudioClip.end() && known->second && SoundsOf(known->second) != nullptr;
}

void AudioMgr::Stop(std::int32_t audioId)
{
    Stop(std::to_string(audioId));
}

void AudioMgr::Stop(const std::string& path)
{
    auto* list = ListOfPath(path);
    if (list == nullptr) return;
    // The list is emptied before any sound is stopped, so none of them can be found through it
    // while the loop runs.
    const std::vector<std::shared_ptr<AudioData>> sounds = std::move(*list);
    list->clear();
    for (const auto& sound : sounds)
    {
        sound->Stop();
        // AudioData::Stop does not report to the manager as a natural end does, so the source has
        // to be returned here.
        GiveBack(sound->audioSource);
    }
}

bool AudioMgr::InGroup(const AudioData& sound, AudioType type)
{
    switch (type)
    {
    case AudioType::All:
        return true;
    case AudioType::BGM:
        return !sound.isEffect;
    // Any type other than All and BGM selects the effects.
    default:
        return sound.isEffect;
    }
}

void AudioMgr::StopAll(AudioType type)
{
    for (auto& [clip, list] : audioToAudioDatas)
    {
        // Counting down lets the loop erase as it goes: removing index 2 of three sounds leaves 0
        // and 1 in place for the next rounds.
        for (std::size_t i = list.size(); i-- > 0;)
        {
            if (!InGroup(*list[i], type)) continue;
            // The list may hold the last reference, so this copy keeps the sound alive past the
            // erase.
            const std::shared_ptr<AudioData> sound = list[i];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            sound->Stop();
            // Otherwise the source would be in no list and never used again.
            GiveBack(sound->audioSource);
        }
    }
}

void AudioMgr::PauceAll(AudioType type)
{
    for (auto& [clip, list] : audioToAudioDatas)
    {
        const std::vector<std::shared_ptr<AudioData>> sounds = list;
        // A sound that is already paused is not paused twice on the timer. The flags for new
        // sounds stay as they are; SetAudioState and SetEfState change those.
        for (std::size_t i = sounds.size(); i-- > 0;)
            if (InGroup(*sounds[i], type)) sounds[i]->Pauce();
    }
}

void AudioMgr::ResumeAll(AudioType type)
{
    for (auto& [clip, list] : audioToAudioDatas)
    {
        const std::vector<std::shared_ptr<AudioData>> sounds = list;
        for (std::size_t i = sounds.size(); i-- > 0;)
            if (InGroup(*sounds[i], type)) sounds[i]->Resume();
    }
}

void AudioMgr::SetDefaultState(bool music, bool effects)
{
    // True means switched off. The flags only steer sounds started later; those already running
    // need PauceAll or ResumeAll.
    pauceAudio = music;
    pauceEf = effects;
}

void AudioMgr::SetAudioState(bool music)
{
    pauceAudio = music;
}

void AudioMgr::SetEfState(bool effects)
{
    pauceEf = effects;
}

engine::AudioSource* AudioMgr::GetFreeAudioSource()
{
    engine::GameObject* view = audioMgrView.Get();
    if (view == nullptr) return nullptr;
    // Handles whose source has been destroyed are thrown away on the way. With a dead one ahead of
    // a live one, both leave the queue and the live one is returned.
    while (!freeAudioSources.empty())
    {
        const engine::Handle<engine::AudioSource> first = freeAudioSources.front();
        freeAudioSources.pop_front();
        if (engine::AudioSource* source = first.Get()) return source;
    }
    // A component is added only when the queue has run out, so sources are reused before the pool
    // grows.
    return view->AddComponent<engine::AudioSource>();
}

bool AudioMgr::InQueue(const engine::Handle<engine::AudioSource>& source) const
{
    return std::find(freeAudioSources.begin(), freeAudioSources.end(), source) != freeAudioSources.end();
}

void AudioMgr::GiveBack(const engine::Handle<engine::AudioSource>& source)
{
    // A source queued twice could be handed to two sounds at once, and a destroyed one is of no
    // further use.
    if (source.IsAlive() && !InQueue(source)) freeAudioSources.push_back(source);
}

void AudioMgr::DisposeAudioSource(AudioData* audioData)
{
    // A queued source means the sound was already stopped and taken off its list, for instance by
    // its own completion, so nothing is left to do.
    if (audioData == nullptr || InQueue(audioData->audioSource)) return;
    GiveBack(audioData->audioSource);
    if (auto* list = ListOf(audioData->clip))
    {
        // The erase drops the manager's reference to the sound. The end routines that lead here
        // hold their own, so the object outlasts the call.
        const auto it = std::find_if(list->begin(), list->end(),
                                     [audioData](const std::shared_ptr<AudioData>& sound)
                                     { return sound.get() == audioData; });
        if (it != list->end()) list->erase(it);
    }
}

void AudioMgr::Dispose()
{
    // From here on Play and PreLoad return at once, and expiring the handles silences loads still
    // under way.
    m_Disposed = true;
    m_Lifetime.Expire();
    // The end tasks point at the sounds; none may fire once they are gone.
    for (auto& [clip, list] : audioToAudioDatas)
        for (const auto& sound : list)
            sound->Detach();
    // The sounds are detached first, while the timer they remove their tasks from must still
    // exist. Destroying the view then takes the sources with it, so the queue of handles is
    // dropped as well.
    if (engine::GameObject* view = audioMgrView.Get()) engine::GameObject::Destroy(view);
    audioMgrView.Reset();
    freeAudioSources.clear();
    audioToAudioDatas.clear();
    nameToAudioClip.clear();
    assetMgr = nullptr;
}
