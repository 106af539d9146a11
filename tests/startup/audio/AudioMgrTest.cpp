/*
 * Tests the sound manager on a recording audio device, with generated WAV files and frames stepped
 * by hand. A Play call loads its clip through the asset manager on a later frame, caches it by
 * path in nameToAudioClip, and lists a sound that borrows an AudioSource from the persistent
 * object. A sound that does not loop also gets an end task on the timer, which unlists it, returns
 * its source to freeAudioSources and runs the completion. The asset manager and the timer must be
 * set before the first Play, and time passes only through Frames.
 */
#include "startup/audio/AudioMgr.h"

#include "core/assets/AssetBundleLoader.h"
#include "core/assets/AssetMgr.h"
#include "support/TempContentFolder.h"
#include "core/timer/Timer.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/audio/WavBytes.h"
#include "engine/core/GameObject.h"
#include "startup/audio/AudioData.h"
#include "support/HeadlessApp.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace
{

using LumoFrameWork::AssetMgr;

// Builds a mono-rate test sound of the wanted length at 8000 frames a second, so 0.5 s gives 4000
// frames. The string is made from the byte range, which keeps zero bytes that a C string would cut
// off at.
std::string Wav(float seconds)
{
    audio_test::WavLayout layout;
    layout.sampleRate = 8000;
    layout.frames = static_cast<std::uint32_t>(seconds * 8000.0f);
    const engine::Bytes bytes = audio_test::MakeWav(layout);
    return std::string(bytes.begin(), bytes.end());
}

class AudioMgrTest : public ::testing::Test
{
protected:
    AudioMgrTest()
    {
        engine::AudioContent::Register();
        // The lengths matter to the frame counts in the tests: at 60 frames a second these sounds
        // last 60, 120 and 30 frames.
        m_Content.WriteFile("audio/5001.wav", Wav(1.0f));
        m_Content.WriteFile("audio/5405.wav", Wav(2.0f));
        m_Content.WriteFile("audio/7001.wav", Wav(0.5f));
        m_Content.WriteFile("audio/text.txt", "not a sound");
        // "5100" is listed but its file is not written here, so loading it fails until a test
        // supplies the file. "text" loads as an asset that is not an AudioClip.
        EXPECT_TRUE(m_Content.Start(R"("5001": { "file": "audio/5001.wav", "type": "AudioClip" },
                                      "5405": { "file": "audio/5405.wav", "type": "AudioClip" },
                                      "7001": { "file": "audio/7001.wav", "type": "AudioClip" },
                                      "5100": { "file": "audio/late.wav", "type": "AudioClip" },
                                      "text": { "file": "audio/text.txt", "type": "Text" })"));
        m_Audio.assetMgr = &m_Assets;
        m_Audio.timer = &m_Timer;
        // The recorder is reached through a static call and outlives a single test, so entries
        // from an earlier one are cleared.
        engine::AudioDevice::Recorder().Clear();
    }

    // Frames of 1/60 s, the timer ticked after each.
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The end tasks sit in m_Timer, so running the app alone would leave finished sounds
            // listed.
            m_App.RunFrames(1);
            m_Timer.Update();
        }
    }

    const engine::RecordingAudioDevice& Recorder() { return engine::AudioDevice::Recorder(); }

    // Gives the listed sound at this index for a path, or null when the clip has no list or the
    // list is too short. The lookup uses at(), which throws for a path that has no cached clip, so
    // call it only after the clip has arrived.
    std::shared_ptr<AudioData> Sound(const std::string& path, std::size_t index = 0)
    {
        const auto clip = m_Audio.nameToAudioClip.at(path);
        const auto* list = m_Audio.SoundsOf(clip);
        return list != nullptr && index < list->size() ? (*list)[index] : nullptr;
    }

    testing_support::HeadlessApp m_App;
    testing_support::TempContentFolder m_Content;
    AssetMgr m_Assets;
    LumoFrameWork::Timer m_Timer;
    // Declared last and so destroyed first, while the asset manager and timer it points to still
    // exist.
    AudioMgr m_Audio;
};

TEST_F(AudioMgrTest, MakesItsPersistentObject)
{
    ASSERT_TRUE(m_Audio.audioMgrView.IsAlive());
    EXPECT_EQ(m_Audio.audioMgrView->Name(), "AudioMgr");
    EXPECT_TRUE(m_Audio.audioMgrView->IsKeptAcrossLoads());
}

TEST_F(AudioMgrTest, PlaysByIdOnceTheClipArrives)
{
    // The numeric id 5001 stands for the path "5001", and the volume 0.5 appears in the recorded
    // entry as "0.50".
    m_Audio.Play(5001, false, 0.5f, {}, false);
    EXPECT_TRUE(Recorder().Entries().empty()) << "the clip loads on a later frame";
    Frames(1);
    ASSERT_EQ(Recorder().EntryTexts().size(), 1u);
    EXPECT_EQ(Recorder().EntryTexts()[0], "start:5001:once:0.50");
    EXPECT_EQ(m_Audio.ListedSoundCount(), 1u);
    EXPECT_FALSE(Sound("5001")->stop);
}

TEST_F(AudioMgrTest, GroupsPauseAndResumeTheirOwnSounds)
{
    m_Audio.Play("5405", true, 1.0f, {}, false); // music
    m_Audio.Play("7001", true, 1.0f, {}, true);  // an effect
    Frames(1);
    ASSERT_EQ(Recorder().SoundingClips(), (std::vector<std::string>{"5405", "7001"}));

    // Each group call must leave the other group alone: pausing the music leaves 7001 sounding,
    // and resuming it while pausing the effects leaves only 5405.
    m_Audio.PauceAll(AudioMgr::AudioType::BGM);
    EXPECT_EQ(Recorder().SoundingClips(), (std::vector<std::string>{"7001"}));
    m_Audio.ResumeAll(AudioMgr::AudioType::BGM);
    m_Audio.PauceAll(AudioMgr::AudioType::EF);
    EXPECT_EQ(Recorder().SoundingClips(), (std::vector<std::string>{"5405"}));
    m_Audio.PauceAll(AudioMgr::AudioType::All);
    EXPECT_TRUE(Recorder().SoundingClips().empty());
    m_Audio.ResumeAll(AudioMgr::AudioType::All);
    EXPECT_EQ(Recorder().SoundingClips().size(), 2u);

    m_Audio.StopAll(AudioMgr::AudioType::EF);
    EXPECT_EQ(Recorder().SoundingClips(), (std::vector<std::string>{"5405"}));
    EXPECT_EQ(m_Audio.ListedSoundCount(), 1u);
    EXPECT_EQ(m_Audio.freeAudioSources.size(), 1u) << "the stopped effect's source is free again";
}

TEST_F(AudioMgrTest, EffectsOffPlaysNoEffectButMusicStillPlays)
{
    // True switches effects off here. The flag means muted, not enabled.
    m_Audio.SetEfState(true);
    bool told = false;
    m_Audio.Play(
        "7001", false, 1.0f, [&told] { told = true; }, true);
    m_Audio.Play("5001", false, 1.0f, {}, false);
    // 90 frames are 1.5 s, longer than the effect's 0.5 s, so its completion would have run by now
    // if the sound had been accepted.
    Frames(90);
    EXPECT_FALSE(told);
    EXPECT_EQ(Recorder().StartCount("7001"), 0u);
    EXPECT_EQ(Recorder().StartCount("5001"), 1u);
    EXPECT_EQ(m_Audio.nameToAudioClip.count("7001"), 0u) << "nothing was even loaded";
}

TEST_F(AudioMgrTest, MusicOffStartsASoundPaused)
{
    // The first flag mutes music and the second leaves effects on.
    m_Audio.SetDefaultState(true, false);
    m_Audio.Play("5001", false, 1.0f, {}, false);
    m_Audio.Play("7001", false, 1.0f, {}, true);
    Frames(1);
    // The muted music is started and then paused, not held back, so it has a source and can be
    // resumed later.
    EXPECT_EQ(Recorder().EntryTexts(),
              (std::vector<std::string>{"start:5001:once:1.00", "pause:5001", "start:7001:once:1.00"}));
    const auto music = Sound("5001");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->pauce);
    // A paused sound still counts as playing, because its clip has a list.
    EXPECT_TRUE(m_Audio.IsPlaying("5001"));

    // It stays paused (its end task too) until music is switched on again.
    Frames(120);
    EXPECT_EQ(m_Audio.ListedSoundCount(), 1u);
    m_Audio.SetAudioState(false);
    m_Audio.ResumeAll(AudioMgr::AudioType::BGM);
    EXPECT_FALSE(music->pauce);
    // The sound was paused as it started, so nearly its full 60 frames are still to run; 70 frames
    // cover them.
    Frames(70);
    EXPECT_EQ(m_Audio.ListedSoundCount(), 0u);
}

TEST_F(AudioMgrTest, PausedSoundEndsItsLengthPlusThePausedTimeAfterItStarted)
{
    int finished = 0;
    m_Audio.Play(
        "5001", false, 1.0f, [&finished] { ++finished; }, false);
    Frames(1);
    Frames(30); // half a second
    m_Audio.Pauce("5001");
    Frames(60); // a second paused
    EXPECT_EQ(finished, 0);
    m_Audio.Resume("5001");
    // The sound has 60 frames to play. It ran 30 before the pause, and the 60 paused frames do not
    // count. 25 more make 55, too few to finish, and the next 10 make 65, which is past the end.
    Frames(25);
    EXPECT_EQ(finished, 0) << "not before the length has run";
    Frames(10);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(m_Audio.ListedSoundCount(), 0u);
    // IsPlaying asks whether the clip has a list, not whether anything is audible, so it stays
    // true after the last sound has gone.
    EXPECT_TRUE(m_Audio.IsPlaying("5001")) << "the clip keeps its (empty) list";
}

TEST_F(AudioMgrTest, SourcesGoBackWhenTheirSoundEndsAndAreReused)
{
    m_Audio.Play("7001");
    Frames(1);
    const engine::AudioSource* first = Sound("7001")->AudioSource();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(m_Audio.freeAudioSources.empty());

    Frames(35); // past the clip's 0.5 s
    ASSERT_EQ(m_Audio.freeAudioSources.size(), 1u);
    // Compares addresses: the freed source must be the very object that played the sound.
    EXPECT_EQ(m_Audio.freeAudioSources.front().Get(), first);

    m_Audio.Play("7001"); // the clip is known: plays at once on the freed source
    EXPECT_EQ(Sound("7001")->AudioSource(), first);
    // Still one component, so the second Play did not add another source to the object.
    EXPECT_EQ(m_Audio.audioMgrView->GetComponents<engine::AudioSource>().size(), 1u);
}

TEST_F(AudioMgrTest, LoopingSoundStartedAndStoppedAgainNeverSharesASource)
{
    // This loop holds one source for the whole test, so the sound started and stopped in each
    // round must get a different one.
    m_Audio.Play("7001", true);
    Frames(1);
    for (int round = 0; round < 4; ++round)
    {
        m_Audio.Play("5405", true, 1.0f, {}, true);
        Frames(1);
        std::set<const engine::AudioSource*> used;
        used.insert(Sound("7001")->AudioSource());
        used.insert(Sound("5405")->AudioSource());
        EXPECT_EQ(used.size(), 2u) << "round " << round;
        m_Audio.Stop(5405);
        EXPECT_EQ(m_Audio.freeAudioSources.size(), 1u) << "round " << round;
        // Passes when the clip has no list or when its list is empty. The order matters, as Sound
        // is called only if IsPlaying is true.
        EXPECT_FALSE(m_Audio.IsPlaying("5405") && Sound("5405") != nullptr);
    }
    // Four rounds leave two components, so the source released by Stop is taken again each time.
    EXPECT_EQ(m_Audio.audioMgrView->GetComponents<engine::AudioSource>().size(), 2u);
    EXPECT_EQ(m_Timer.TaskCount(), 0u) << "looping sounds have no end task";
}

TEST_F(AudioMgrTest, StopAllNeverCallsTheCompletions)
{
    int told = 0;
    m_Audio.Play(
        "5001", false, 1.0f, [&told] { ++told; }, false);
    m_Audio.Play(
        "7001", false, 1.0f, [&told] { ++told; }, true);
    Frames(1);
    m_Audio.StopAll(AudioMgr::AudioType::All);
    // Two seconds outlast both clips, so an end task left behind by StopAll would have called its
    // completion.
    Frames(120);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(m_Timer.TaskCount(), 0u);
    EXPECT_EQ(m_Audio.freeAudioSources.size(), 2u);
}

TEST_F(AudioMgrTest, FailingCompletionIsLoggedAndTheSourceStillReturns)
{
    // The exception must neither escape through the timer update nor skip the clean-up. 40 frames
    // run past the 0.5 s clip.
    m_Audio.Play("7001", false, 1.0f, [] { throw std::runtime_error("no"); });
    Frames(40);
    EXPECT_EQ(m_Audio.ListedSoundCount(), 0u);
    EXPECT_EQ(m_Audio.freeAudioSources.size(), 1u);
}

TEST_F(AudioMgrTest, TwoPlaysBeforeTheClipArrivesBothPlay)
{
    // Both calls are made while the clip is still loading. Each request is kept, so the second
    // does not replace the first.
    m_Audio.Play("5001");
    m_Audio.Play("5001");
    Frames(1);
    EXPECT_EQ(Recorder().StartCount("5001"), 2u);
    EXPECT_EQ(m_Audio.ListedSoundCount(), 2u);
}

TEST_F(AudioMgrTest, FailedClipIsNotKeptAndTheNextPlayTriesAgain)
{
    m_Audio.Play(5100);
    Frames(1);
    // A failed load leaves no cache entry. That is why the second Play, made once the file exists,
    // loads again and starts the sound.
    EXPECT_EQ(m_Audio.nameToAudioClip.count("5100"), 0u);
    m_Content.WriteFile("audio/late.wav", Wav(0.2f));
    m_Audio.Play(5100);
    Frames(1);
    EXPECT_EQ(Recorder().StartCount("5100"), 1u);
}

TEST_F(AudioMgrTest, AddressThatIsNoClipIsKnownAsMissing)
{
    m_Audio.Play("text");
    Frames(1);
    ASSERT_EQ(m_Audio.nameToAudioClip.count("text"), 1u);
    // Unlike a failed load, an asset of the wrong type is cached as null, so the path is present
    // in the map without a clip. Code reading the map has to check for null as well as for
    // presence.
    EXPECT_EQ(m_Audio.nameToAudioClip.at("text"), nullptr);
    m_Audio.Play("text");
    Frames(1);
    EXPECT_TRUE(Recorder().Entries().empty());
    EXPECT_FALSE(m_Audio.IsPlaying("text"));
}

TEST_F(AudioMgrTest, PreLoadLoadsWithoutPlaying)
{
    m_Audio.PreLoad(5001);
    Frames(1);
    ASSERT_NE(m_Audio.nameToAudioClip.at("5001"), nullptr);
    EXPECT_TRUE(Recorder().Entries().empty());
    EXPECT_FALSE(m_Audio.IsPlaying("5001"));
    m_Audio.Play(5001);
    // No frame runs between Play and this check, so the start must have happened inside the call.
    EXPECT_EQ(Recorder().StartCount("5001"), 1u) << "a preloaded clip plays at once";
}

TEST_F(AudioMgrTest, UnknownPathsAreIgnored)
{
    // No clip is cached under this path, so each call has to return without effect.
    m_Audio.Pauce("nothing");
    m_Audio.Resume("nothing");
    m_Audio.Stop("nothing");
    EXPECT_FALSE(m_Audio.IsPlaying("nothing"));
}

TEST_F(AudioMgrTest, DisposeDestroysTheSourcesAndRemovesTheEndTasks)
{
    bool told = false;
    m_Audio.Play("5001", false, 1.0f, [&told] { told = true; });
    Frames(1);
    m_Audio.Play("7001"); // still loading when disposed
    // Only the sound that has started has an end task; the other has not been listed yet.
    EXPECT_EQ(m_Timer.TaskCount(), 1u);
    m_Audio.Dispose();
    EXPECT_EQ(m_Timer.TaskCount(), 0u);
    // Gives the pending load time to arrive and the removed end task time to fire. Neither may
    // have an effect after Dispose.
    Frames(120);
    EXPECT_FALSE(told);
    EXPECT_FALSE(m_Audio.audioMgrView.IsAlive());
    // A disposed manager ignores Play even for a clip it had loaded before.
    m_Audio.Play("5001");
    Frames(1);
    EXPECT_EQ(m_Audio.ListedSoundCount(), 0u);
}

} // namespace
