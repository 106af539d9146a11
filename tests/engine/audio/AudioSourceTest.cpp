/*
 * Tests AudioSource playback without real sound. A source is driven by fixed frame steps, and the
 * RecordingAudioDevice notes each start, stop, pause, resume and change, so a test can compare
 * both the source's state and the exact list of notes. Other tests install a different device,
 * fill the recorder's history or load clips by address through the content system. The runtime is
 * reset around each test, since the devices and their notes are shared.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioContent.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include "support/TempContentFolder.h"
#include "WavBytes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using engine::AudioClip;
using engine::AudioDevice;
using engine::AudioSource;
using engine::GameObject;
using engine::RecordingAudioDevice;
using engine::Runtime;

std::shared_ptr<AudioClip> ClipOf(const char* name, float seconds)
{
    audio_test::WavLayout layout;
    layout.sampleRate = 8000;
    // At 8000 frames a second, 0.5 s becomes 4000 frames, so the lengths used in the tests come
    // out exact.
    layout.frames = static_cast<std::uint32_t>(seconds * 8000.0f);
    return AudioClip::FromWav(audio_test::MakeWav(layout), name);
}

class AudioSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Resetting here as well as in TearDown gives each test an empty recorder, which the exact
        // note lists rely on.
        Runtime::ResetAll();
        object = GameObject::Create("AudioMgr");
        source = object->AddComponent<AudioSource>();
    }
    void TearDown() override { Runtime::ResetAll(); }

    static RecordingAudioDevice& Recorder() { return AudioDevice::Recorder(); }
    static void Frames(int count, float step)
    {
        for (int i = 0; i < count; ++i)
            Runtime::Frame(step);
    }
    static std::vector<std::string> Notes() { return Recorder().EntryTexts(); }

    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlayPauseResumeStopFollowFrameTimeAndTheClipLength)
{
    source->SetClip(ClipOf("5404", 1.0f));
    source->SetVolume(0.5f);
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Frames(3, 0.25f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.75f);

    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // That is 5 s of frames, far longer than the clip, so a pause that let time run would end the
    // sound.
    Frames(20, 0.25f);
    EXPECT_FLOAT_EQ(source->Time(), 0.75f) << "paused time does not count";

    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    Frames(1, 0.2f);
    EXPECT_TRUE(source->IsPlaying());
    Frames(1, 0.1f); // 1.05 s played
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FALSE(source->IsPaused());
    // Reaching the end works like a stop: the position returns to 0 and the device gets a stop
    // note, although the test never calls Stop.
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);

    // A note holds the action and the clip name, and for a start also the loop mode and the
    // volume.
    const std::vector<std::string> expected = {"start:5404:once:0.50", "pause:5404", "resume:5404",
                                               "stop:5404"};
    EXPECT_EQ(Notes(), expected);
    EXPECT_TRUE(Recorder().Voices().empty());
}

TEST_F(AudioSourceTest, ALoopingSourcePlaysUntilStopped)
{
    source->SetClip(ClipOf("5405", 0.5f));
    source->SetLoop(true);
    source->Play();
    Frames(10, 0.2f); // four loops
    EXPECT_TRUE(source->IsPlaying());
    // The position wraps at the clip length: 10 * 0.2 = 2.0 s is 4 * 0.5 s, which leaves 0. The
    // tolerance absorbs the summed float error.
    EXPECT_NEAR(source->Time(), 0.0f, 1e-4);
    Frames(1, 0.2f);
    EXPECT_NEAR(source->Time(), 0.2f, 1e-4);
    const std::vector<std::string> sounding = {"5405"};
    EXPECT_EQ(Recorder().SoundingClips(), sounding);

    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    source->Stop(); // stopping twice notes nothing more
    const std::vector<std::string> expected = {"start:5405:loop:1.00", "stop:5405"};
    EXPECT_EQ(Notes(), expected);
}

TEST_F(AudioSourceTest, PlayingAgainRestartsOnAFreshVoice)
{
    source->SetClip(ClipOf("5001", 1.0f));
    source->Play();
    Frames(2, 0.25f);
    // A source has one voice at a time, so playing again first stops the running one. This is why
    // the notes show a stop between the two starts.
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.0f);
    EXPECT_EQ(Recorder().Voices().size(), 1u);
    EXPECT_EQ(Recorder().StartCount("5001"), 2u);
    const std::vector<std::string> expected = {"start:5001:once:1.00", "stop:5001", "start:5001:once:1.00"};
    EXPECT_EQ(Notes(), expected);
}

TEST_F(AudioSourceTest, LoopAndVolumeChangesReachThePlayingVoice)
{
    source->SetClip(ClipOf("5001", 1.0f));
    source->Play();
    // The volume was already 1, so the clamped value changes nothing and no note is written for
    // it.
    source->SetVolume(2.0f); // clamped
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    source->SetVolume(0.25f);
    // Not a number counts as silence and reaches the voice as 0.00.
    source->SetVolume(std::nanf(""));
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    source->SetLoop(true);
    // 8 * 0.25 = 2 s, twice the clip's length. Without the loop change the voice would have ended.
    Frames(8, 0.25f);
    EXPECT_TRUE(source->IsPlaying()) << "looping now, it goes past its length";
    const std::vector<std::string> expected = {"start:5001:once:1.00", "volume:5001:once:0.25",
                                               "volume:5001:once:0.00", "loop:5001"};
    EXPECT_EQ(Notes(), expected);
}

TEST_F(AudioSourceTest, RefusedPlaysAreLogged)
{
    testing_support::LogCapture log;
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.HasError("no clip"));

    source->SetClip(ClipOf("5415", 1.0f));
    object->SetActive(false);
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(log.HasError("not active"));
    // A refused play must not reach the device at all, whether the clip is missing or the object
    // is inactive.
    EXPECT_TRUE(Notes().empty());
}

TEST_F(AudioSourceTest, DisablingOrChangingTheClipStopsTheSound)
{
    source->SetClip(ClipOf("a", 1.0f));
    source->Play();
    object->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    // Becoming active again does not resume the sound. The notes hold just one start after the
    // first stop, the one from the Play below.
    object->SetActive(true);
    source->Play();
    // A new clip stops the old sound and waits for its own Play, so clip b appears in no note.
    source->SetClip(ClipOf("b", 1.0f));
    EXPECT_FALSE(source->IsPlaying());
    const std::vector<std::string> expected = {"start:a:once:1.00", "stop:a", "start:a:once:1.00", "stop:a"};
    EXPECT_EQ(Notes(), expected);
}

TEST_F(AudioSourceTest, SoundKeepsRealPaceWhenGameTimeIsScaled)
{
    source->SetClip(ClipOf("5001", 1.0f));
    source->Play();
    // Game time stands still from here, yet the position goes on to 3 * 0.25 s, so sound follows
    // unscaled frame time.
    engine::Time::SetTimeScale(0.0f);
    Frames(3, 0.25f);
    EXPECT_FLOAT_EQ(source->Time(), 0.75f);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSources)
{
    source->SetClip(ClipOf("5001", 1.0f));
    // Looping rules out that the voice just ran to its end before the check.
    source->SetLoop(true);
    source->Play();
    GameObject::Destroy(object);
    // The destruction is carried out with this frame, so the voice may still be there before it.
    Frames(1, 0.1f);
    EXPECT_TRUE(Recorder().Voices().empty());
}

// A device that counts what reaches it, to show sources use the installed one.
class CountingDevice final : public AudioDevice
{
public:
    VoiceId Start(const std::shared_ptr<const AudioClip>& clip, bool, float) override
    {
        started.push_back(clip->Name());
        // The id comes from the base class and is remembered, so a test can check that Stop names
        // the voice that was started.
        return last = NextVoiceId();
    }
    void Pause(VoiceId) override { ++pauses; }
    void Resume(VoiceId) override {}
    void Stop(VoiceId voice) override { stopped.push_back(voice); }
    void SetVolume(VoiceId, float) override {}
    void SetLoop(VoiceId, bool) override {}

    std::vector<std::string> started;
    std::vector<VoiceId> stopped;
    int pauses = 0;
    VoiceId last = 0;
};

TEST_F(AudioSourceTest, SourcesPlayThroughTheInstalledDevice)
{
    CountingDevice device;
    AudioDevice::Install(&device);
    source->SetClip(ClipOf("5001", 0.5f));
    source->Play();
    source->Pause();
    source->Stop();
    // The device is a local that was installed by pointer, so it must be taken out before the test
    // returns.
    AudioDevice::Install(nullptr);
    ASSERT_EQ(device.started.size(), 1u);
    EXPECT_EQ(device.pauses, 1);
    ASSERT_EQ(device.stopped.size(), 1u);
    EXPECT_EQ(device.stopped[0], device.last);
    EXPECT_TRUE(Notes().empty()) << "the recorder saw none of it";

    // An unknown id is ignored and leaves no note, so a late call for another device's voice does
    // no harm.
    Recorder().Stop(device.last); // an id the recorder never handed out
    Recorder().Pause(device.last);
    EXPECT_TRUE(Notes().empty());
}

TEST_F(AudioSourceTest, TheRecorderKeepsOnlyItsLastNotes)
{
    source->SetClip(ClipOf("5001", 1.0f));
    for (std::size_t i = 0; i < RecordingAudioDevice::MaxEntries; ++i)
        source->Play(); // a stop and a start each after the first
    EXPECT_EQ(Recorder().Entries().size(), RecordingAudioDevice::MaxEntries);
    // The first Play adds one note and each later one adds two, so N plays make 1 + 2 * (N - 1) =
    // 2N - 1. The total counts notes that have already been dropped from the list.
    EXPECT_EQ(Recorder().TotalEntries(), 2 * RecordingAudioDevice::MaxEntries - 1);
    EXPECT_EQ(Recorder().Voices().size(), 1u);
}

TEST_F(AudioSourceTest, ClipsLoadByAddressFromContent)
{
    // The AudioClip type has to be known to the content system before the folder's entries use it.
    engine::AudioContent::Register();
    testing_support::TempContentFolder folder("audio_content");
    const engine::Bytes wav = audio_test::MakeWav({1, 1, 8000, 16, 2000});
    // The string is built from a range because the bytes contain zeros, which would cut off a
    // string made from a plain character pointer.
    folder.WriteFile("audio/5001.wav", std::string(wav.begin(), wav.end()));
    // Begins like a WAV file but has no WAVE mark, so the file is found and only the decoding
    // fails.
    folder.WriteFile("audio/5002.wav", "RIFF....not a wave");
    ASSERT_TRUE(folder.Start(R"("5001": { "file": "audio/5001.wav", "type": "AudioClip" },
                                "5002": { "file": "audio/5002.wav", "type": "AudioClip" })"));
    auto clip = engine::ContentSystem::LoadSync<AudioClip>("5001");
    ASSERT_NE(clip.Result(), nullptr);
    EXPECT_EQ(clip.Result()->Name(), "5001");
    // 2000 frames / 8000 per second = 0.25 s.
    EXPECT_FLOAT_EQ(clip.Result()->Length(), 0.25f);
    clip.Release();

    testing_support::LogCapture log;
    auto bad = engine::ContentSystem::LoadAsync<AudioClip>("5002");
    // Pump completes the asynchronous load here, without running a frame.
    engine::ContentSystem::Pump();
    EXPECT_TRUE(bad.IsDone());
    // A failed load still counts as done, so callers have to check the result for null and not
    // only IsDone.
    EXPECT_EQ(bad.Result(), nullptr);
    EXPECT_TRUE(log.HasError("5002"));
}

} // namespace
