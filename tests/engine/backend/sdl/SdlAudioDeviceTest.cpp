/*
 * Tests sound output through SDL and the decoding of WAV data to stereo floats. Clips are silent
 * WAV files built in memory, since the device tests look at the state of voices and not at what is
 * heard. Each of those tests opens its own device, starts voices and steers them by id, and pumps
 * the device where a voice has to end by itself. Lengths are measured against a second voice on
 * the same mixer and not against the wall clock, so a slow machine does not upset them. The
 * decoding tests need no device.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipSamples.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/backend/sdl/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/audio/WavBytes.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>

namespace sdl_test
{
namespace
{

using engine::SdlAudioDevice;
using namespace std::chrono_literals;

// Mono and 16-bit by the layout's defaults. At 8000 Hz a millisecond is 8 frames, so 400 frames
// last 50 ms.
std::shared_ptr<const engine::AudioClip> Clip(const char* name, std::uint32_t frames,
                                              std::uint32_t rate = 8000)
{
    audio_test::WavLayout layout;
    layout.sampleRate = rate;
    layout.frames = frames;
    return engine::AudioClip::FromWav(audio_test::MakeWav(layout), name);
}

// The mixer plays in real time on its own thread: pumps the device as frames would until the
// condition holds (the limit only bounds a failure).
testing::AssertionResult PumpUntil(SdlAudioDevice& device, const std::function<bool()>& condition)
{
    return testing_support::PumpUntil([&device] { device.Pump(); }, condition, 5000ms);
}

class SdlAudioDeviceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The dummy driver plays in real time into nothing, as on a machine without sound.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // Created after the variable is set, because SDL reads the driver's name when its audio
        // starts.
        m_Device = std::make_unique<SdlAudioDevice>();
        ASSERT_TRUE(m_Device->IsOpen());
    }

    SdlAudioDevice& Device() { return *m_Device; }

    testing_support::HeadlessApp m_App;
    // Declared after the app, so it is destroyed before it. Held by pointer so that SetUp can
    // choose the driver first and a test can drop the device early.
    std::unique_ptr<SdlAudioDevice> m_Device;
};

TEST_F(SdlAudioDeviceTest, OpensOnTheDummyDriver)
{
    // Compared with the variable and not with "dummy": SetUp does not overwrite a driver that was
    // already set in the environment.
    EXPECT_EQ(Device().DriverName(), std::getenv("SDL_AUDIODRIVER"));
}

TEST_F(SdlAudioDeviceTest, VoiceIsPausedResumedAndStopped)
{
    const auto clip = Clip("5001", 8000); // a second
    // Nonzero ids mark a voice, and 0 means that none was started. The clip is long enough to be
    // still playing during the calls that follow.
    const auto voice = Device().Start(clip, false, 0.5f);
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(Device().IsPlaying(voice));
    Device().Pause(voice);
    EXPECT_FALSE(Device().IsPlaying(voice));
    EXPECT_TRUE(Device().IsPaused(voice));
    Device().Resume(voice);
    EXPECT_TRUE(Device().IsPlaying(voice));
    Device().SetVolume(voice, 0.2f);
    Device().Stop(voice);
    EXPECT_FALSE(Device().IsPlaying(voice));
    EXPECT_EQ(Device().VoiceCount(), 0u);
    // A voice that is gone, or one never handed out, steers nothing.
    Device().Pause(voice);
    Device().Stop(voice);
    Device().SetLoop(voice + 1000, true);
    EXPECT_FALSE(Device().IsPaused(voice));
}

TEST_F(SdlAudioDeviceTest, VoiceThatPlaysOnceEndsByItself)
{
    const auto voice = Device().Start(Clip("short", 400), false, 1.0f); // 50 ms
    ASSERT_NE(voice, 0u);
    EXPECT_TRUE(PumpUntil(Device(), [&] { return !Device().IsPlaying(voice); }));
    // A voice that ends by itself leaves the count too, without a call to Stop.
    EXPECT_EQ(Device().VoiceCount(), 0u);
}

TEST_F(SdlAudioDeviceTest, LoopingVoiceSetToPlayOnceEndsAtTheEndOfItsPass)
{
    const auto voice = Device().Start(Clip("loop", 800), true, 1.0f); // 100 ms a pass
    // The yardstick, three passes long and started after it, ends on the same mixer clock.
    const auto yardstick = Device().Start(Clip("three passes", 2400), false, 0.1f);
    ASSERT_TRUE(PumpUntil(Device(), [&] { return !Device().IsPlaying(yardstick); }));
    // Played once, the voice would have ended after 100 ms, long before the yardstick's 300 ms, so
    // playing here means that it looped.
    EXPECT_TRUE(Device().IsPlaying(voice)) << "still looping after three passes";
    Device().SetLoop(voice, false);
    EXPECT_TRUE(PumpUntil(Device(), [&] { return !Device().IsPlaying(voice); }));
}

TEST_F(SdlAudioDeviceTest, VoiceSetToLoopGoesOnAfterItsEnd)
{
    const auto voice = Device().Start(Clip("once", 800), false, 1.0f); // 100 ms
    // Set while the first pass is still under way, so the change has to reach a voice that started
    // as a single play.
    Device().SetLoop(voice, true);
    // Watched, pump after pump, until a yardstick five times its length (started after it) ends.
    const auto yardstick = Device().Start(Clip("five lengths", 4000), false, 0.1f);
    // Goes false at the first pump that finds the voice silent and stays so; a check at the end
    // alone would miss a gap between passes.
    bool always = true;
    ASSERT_TRUE(testing_support::PumpUntil(
        [&]
        {
            Device().Pump();
            always = always && Device().IsPlaying(voice);
        },
        [&] { return !Device().IsPlaying(yardstick); }, 5000ms));
    EXPECT_TRUE(always);
    Device().Stop(voice);
}

TEST_F(SdlAudioDeviceTest, ManyVoicesGetChannelsAndEmptyClipsEndAtOnce)
{
    const auto clip = Clip("many", 8000);
    std::vector<engine::AudioDevice::VoiceId> voices;
    // All 40 are started before the first is checked, so they have to hold channels at the same
    // time.
    for (int i = 0; i < 40; ++i) // more than the mixer starts with
        voices.push_back(Device().Start(clip, false, 0.1f));
    for (const auto voice : voices)
        EXPECT_TRUE(Device().IsPlaying(voice));
    EXPECT_EQ(Device().DecodedClipCount(), 1u) << "one clip decoded once";

    // An empty clip is accepted, so its id is not the 0 of a refusal, but it counts as finished
    // without even a pump.
    const auto empty = Device().Start(Clip("empty", 0), false, 1.0f);
    EXPECT_NE(empty, 0u);
    EXPECT_FALSE(Device().IsPlaying(empty));
}

TEST_F(SdlAudioDeviceTest, DecodedClipIsFreedWithItsClip)
{
    auto clip = Clip("gone", 400);
    const auto voice = Device().Start(clip, false, 1.0f);
    Device().Stop(voice);
    // Stopping the voice keeps the decoded samples, ready for the clip to be played again.
    EXPECT_EQ(Device().DecodedClipCount(), 1u);
    // This has to be the last owner: the device may remember the clip but not keep it alive, or
    // the samples would never be freed. The next pump notices and drops them.
    clip.reset();
    Device().Pump();
    EXPECT_EQ(Device().DecodedClipCount(), 0u);
}

TEST_F(SdlAudioDeviceTest, RefusesNoClip)
{
    testing_support::LogCapture log;
    // A missing clip gives id 0 and a logged error, not a voice.
    EXPECT_EQ(Device().Start(nullptr, false, 1.0f), 0u);
    EXPECT_TRUE(log.HasError("SdlAudioDevice::Start: no clip"));
}

TEST_F(SdlAudioDeviceTest, SourcesPlayThroughTheInstalledDevice)
{
    engine::AudioDevice::Install(&Device());
    auto* source = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
    auto clip = Clip("bgm", 8000);
    // The cast just matches the parameter type, as the helper hands out clips as const.
    source->SetClip(std::const_pointer_cast<engine::AudioClip>(clip));
    source->SetLoop(true);
    source->Play();
    EXPECT_EQ(Device().VoiceCount(), 1u);
    EXPECT_TRUE(engine::AudioDevice::Recorder().Voices().empty()) << "nothing went to the recorder";
    source->Stop();
    EXPECT_EQ(Device().VoiceCount(), 0u);
    // The device takes itself out when it goes.
    m_Device.reset();
    EXPECT_EQ(&engine::AudioDevice::Current(),
              static_cast<engine::AudioDevice*>(&engine::AudioDevice::Recorder()));
}

// ClipSamples: every sample format to stereo floats.
struct DecodeCase
{
    std::uint16_t tag;
    std::uint16_t bits;
    std::uint16_t channels;
    std::vector<std::uint8_t> data; // one frame
    // Expected values of the first two output floats. A mono frame gives the same value on both
    // sides.
    float left;
    float right;
};

class ClipSamplesTest : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(ClipSamplesTest, DecodesOneFrame)
{
    const DecodeCase& c = GetParam();
    audio_test::WavLayout layout;
    layout.formatTag = c.tag;
    layout.bitsPerSample = c.bits;
    layout.channels = c.channels;
    layout.frames = 1;
    engine::Bytes wav = audio_test::MakeWav(layout);
    // The samples are the last thing in the file, so the frame goes over its final bytes. The data
    // must be exactly channels * bits / 8 long: longer data would run into the header, and shorter
    // data would land too late in the frame.
    std::memcpy(wav.data() + wav.size() - c.data.size(), c.data.data(), c.data.size());
    const auto clip = engine::AudioClip::FromWav(wav, "case");
    ASSERT_NE(clip, nullptr);
    const engine::ClipSamples samples = engine::ClipSamples::Decode(*clip);
    ASSERT_EQ(samples.FrameCount(), 1u);
    EXPECT_NEAR(samples.Samples()[0], c.left, 1e-4f);
    EXPECT_NEAR(samples.Samples()[1], c.right, 1e-4f);
    EXPECT_EQ(samples.Frequency(), 8000);
}

// Copies the value in the machine's byte order, which matches the file's on a little-endian
// machine.
std::vector<std::uint8_t> FloatBytes(float value)
{
    std::vector<std::uint8_t> out(4);
    std::memcpy(out.data(), &value, 4);
    return out;
}

std::vector<std::uint8_t> DoubleBytes(double value)
{
    std::vector<std::uint8_t> out(8);
    std::memcpy(out.data(), &value, 8);
    return out;
}

// Integers are little-endian and scaled by half their range: 0x4000 is 16384 / 32768 = 0.5, and
// 24-bit 0xC00000 is -4194304 / 8388608 = -0.5. Eight-bit samples are unsigned around 0x80, so
// 0x00 is -1. In the four-channel case 0x2000 gives 0.25 and 0xE000 gives -0.25; the two loud
// channels after them must not be mixed in.
INSTANTIATE_TEST_SUITE_P(
    Formats, ClipSamplesTest,
    ::testing::Values(DecodeCase{1, 8, 1, {0x80}, 0.0f, 0.0f}, DecodeCase{1, 8, 1, {0x00}, -1.0f, -1.0f},
                      DecodeCase{1, 16, 2, {0x00, 0x40, 0x00, 0xC0}, 0.5f, -0.5f},
                      DecodeCase{1, 24, 1, {0x00, 0x00, 0xC0}, -0.5f, -0.5f},
                      DecodeCase{1, 32, 1, {0x00, 0x00, 0x00, 0x40}, 0.5f, 0.5f},
                      DecodeCase{3, 32, 1, FloatBytes(0.25f), 0.25f, 0.25f},
                      DecodeCase{3, 32, 1, FloatBytes(7.0f), 1.0f, 1.0f}, // out of range is clamped
                      DecodeCase{3, 64, 1, DoubleBytes(-0.75), -0.75f, -0.75f},
                      DecodeCase{1, 16, 4, {0x00, 0x20, 0x00, 0xE0, 0xFF, 0x7F, 0xFF, 0x7F}, 0.25f, -0.25f}));

TEST(ClipSamples, FramesBeyondTheFileAreLeftOut)
{
    audio_test::WavLayout layout;
    layout.frames = 100;
    layout.claimedDataSize = 1000; // says 500 frames
    testing_support::LogCapture log;
    const auto clip = engine::AudioClip::FromWav(audio_test::MakeWav(layout), "cut");
    ASSERT_NE(clip, nullptr);
    // The file really holds 100 * 2 = 200 bytes of samples, and the count follows those, not the
    // header.
    EXPECT_EQ(engine::ClipSamples::Decode(*clip).FrameCount(), 100u);
}

} // namespace
} // namespace sdl_test
