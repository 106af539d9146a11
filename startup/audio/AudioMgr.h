#pragma once

#include "core/injection/IInjectable.h"
#include "core/world/IDispose.h"
#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/core/LifetimeGuard.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine
{
class AudioClip;
class AudioSource;
class GameObject;
} // namespace engine

namespace LumoFrameWork
{
class AssetMgr;
class Timer;
} // namespace LumoFrameWork

class AudioData;

// Plays the game's music and sound effects. A sound is asked for by its id (the decimal text is
// its address) or by address; each clip is loaded once and kept, each playing sound takes a
// source from a pool on the persistent object "AudioMgr", and a sound that does not loop gives
// its source back when the timer says its clip has run out. Music off and effects off come from
// the player's settings.
class AudioMgr : public LumoFrameWork::IDispose, public Injection::IInjectable
{
public:
    static constexpr bool MarkedSingle = true;

    // Sound groups.
    enum class AudioType
    {
        All = 0,
        BGM = 1, // sounds not marked as effects
        EF = 2   // sounds marked as effects
    };

    using ClipPtr = std::shared_ptr<engine::AudioClip>;

    // Makes the persistent object "AudioMgr".
    AudioMgr();
    ~AudioMgr() override;
    AudioMgr(const AudioMgr&) = delete;
    AudioMgr& operator=(const AudioMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    void Play(std::int32_t audioId, bool loop = false, float volume = 1.0f, engine::Action<> callBack = {},
              bool isEffect = true);
    void Play(const std::string& path, bool loop = false, float volume = 1.0f, engine::Action<> callBack = {},
              bool isEffect = true);
    // Loads the clip without playing it; nothing when it is known already.
    void PreLoad(std::int32_t audioId);

    // Every listed sound of the path's clip.
    void Pauce(const std::string& path);
    void Resume(const std::string& path);
    // True once the path's clip has been played (also after its sounds have ended).
    bool IsPlaying(const std::string& path) const;
    void Stop(std::int32_t audioId);
    // Stops every listed sound of the path's clip and gives their sources back.
    void Stop(const std::string& path);

    // Every sound of the group, last started first. StopAll gives the sources back and never
    // calls the sounds' completions.
    void StopAll(AudioType type);
    void PauceAll(AudioType type);
    void ResumeAll(AudioType type);

    void SetDefaultState(bool pauceAudio, bool pauceEf);
    void SetAudioState(bool pauceAudio);
    void SetEfState(bool pauceEf);

    // A source for a new sound (from the queue, or a new one on the object); nullptr once the
    // object is gone.
    engine::AudioSource* GetFreeAudioSource();
    // Gives a sound's source back and takes the sound out of its clip's list.
    void DisposeAudioSource(AudioData* audioData);

    // Destroys the object with every source and forgets everything; Play does nothing after.
    void Dispose() override;

    // The sounds of each clip started and not released, in start order, by clip in the order the
    // clips were first played.
    std::vector<std::pair<ClipPtr, std::vector<std::shared_ptr<AudioData>>>> audioToAudioDatas;
    // Loaded clips by address; an address whose load gave no clip is kept as nullptr.
    std::map<std::string, ClipPtr> nameToAudioClip;
    std::deque<engine::Handle<engine::AudioSource>> freeAudioSources;
    // Music off / effects off.
    bool pauceAudio = false;
    bool pauceEf = false;
    engine::Handle<engine::GameObject> audioMgrView;
    LumoFrameWork::AssetMgr* assetMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

    // The listed sounds of a clip, or nullptr when it has no list.
    const std::vector<std::shared_ptr<AudioData>>* SoundsOf(const ClipPtr& clip) const;
    std::size_t ListedSoundCount() const;

private:
    void PlayClip(const std::string& path, const ClipPtr& clip, bool loop, float volume,
                  engine::Action<> callBack, bool isEffect);
    void RequestClip(const std::string& path, engine::Action<ClipPtr> arrived);
    std::vector<std::shared_ptr<AudioData>>* ListOf(const ClipPtr& clip);
    std::vector<std::shared_ptr<AudioData>>* ListOfPath(const std::string& path);
    void GiveBack(const engine::Handle<engine::AudioSource>& source);
    bool InQueue(const engine::Handle<engine::AudioSource>& source) const;
    static bool InGroup(const AudioData& sound, AudioType type);

    // Tells clip arrivals whether the manager still exists (and is not disposed).
    engine::LifetimeGuard m_Lifetime;
    bool m_Disposed = false;
};
