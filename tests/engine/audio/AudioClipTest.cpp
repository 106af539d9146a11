/*
 * Tests how AudioClip reads WAV bytes held in memory. Good files are built from a WavLayout and
 * must report the length, rate and channels of their header. Bad ones are the same bytes with one
 * field changed or the end cut off, and must give null and an error that names both the clip and
 * the reason.
 */
#include "engine/audio/AudioClip.h"

#include "WavBytes.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using audio_test::MakeWav;
using audio_test::WavLayout;
using engine::AudioClip;

struct LengthCase
{
    const char* name;
    WavLayout layout;
    float seconds;
    // Counted per channel: the Stereo8 case has 11025 frames and expects 11025, not 22050.
    std::size_t samples;
};

class AudioClipLengthTest : public ::testing::TestWithParam<LengthCase>
{
};

TEST_P(AudioClipLengthTest, LengthComesFromTheHeader)
{
    testing_support::LogCapture log;
    auto clip = AudioClip::FromWav(MakeWav(GetParam().layout), "5001");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_EQ(clip->Name(), "5001");
    EXPECT_FLOAT_EQ(clip->Length(), GetParam().seconds);
    EXPECT_EQ(clip->Samples(), GetParam().samples);
    EXPECT_EQ(clip->Frequency(), static_cast<int>(GetParam().layout.sampleRate));
    EXPECT_EQ(clip->Channels(), GetParam().layout.channels);
    EXPECT_FALSE(clip->FileBytes().empty());
}

// The layouts list format tag, channels, rate, bits and frames. The expected seconds are frames /
// rate, as in 11025 / 22050 = 0.5, whatever the channels and bits are. Zero frames still make a
// valid clip.
INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipLengthTest,
    ::testing::Values(LengthCase{"Mono16", {1, 1, 8000, 16, 8000}, 1.0f, 8000},
                      LengthCase{"Stereo8", {1, 2, 22050, 8, 11025}, 0.5f, 11025},
                      LengthCase{"Float32", {3, 1, 44100, 32, 4410}, 0.1f, 4410},
                      LengthCase{"Pcm24", {1, 2, 48000, 24, 12000}, 0.25f, 12000},
                      LengthCase{"Empty", {1, 1, 8000, 16, 0}, 0.0f, 0},
                      LengthCase{"ChunkBeforeFormat", {1, 1, 8000, 16, 4000, true}, 0.5f, 4000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AudioClipTest, ADataChunkLongerThanTheFileIsCutToWhatIsThere)
{
    WavLayout layout;
    layout.frames = 800;
    layout.claimedDataSize = 0xFFFFFFFFu; // a streamed file that never patched its size
    testing_support::LogCapture log;
    auto clip = AudioClip::FromWav(MakeWav(layout), "stream");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->Length(), 0.1f);
    // The clip is usable, but the wrong size is still logged as an error.
    EXPECT_TRUE(log.HasError("stream"));
}

struct BadCase
{
    const char* name;
    engine::Bytes bytes;
    const char* error;
};

// The header's numbers are little-endian, so one byte at a field's offset sets its low part: 12 at
// offset 34 gives 12 bits per sample. The offset must lie inside the file, as it is not checked
// here.
engine::Bytes Patched(WavLayout layout, std::size_t at, std::uint8_t value)
{
    engine::Bytes bytes = MakeWav(layout);
    bytes[at] = value;
    return bytes;
}

// The size decides which part is lost: 12 bytes leave only the RIFF header, 30 end inside the
// format chunk, and 36 = 12 + 8 + 16 end right after it, before the data chunk.
engine::Bytes Cut(std::size_t size)
{
    engine::Bytes bytes = MakeWav({});
    bytes.resize(size);
    return bytes;
}

class AudioClipBadTest : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(AudioClipBadTest, BadFilesAreRefusedWithALoggedError)
{
    testing_support::LogCapture log;
    EXPECT_EQ(AudioClip::FromWav(GetParam().bytes, "Audio/bad"), nullptr);
    // The name must be in the log as well, so that a bad file can be found among many.
    EXPECT_TRUE(log.HasError("Audio/bad"));
    EXPECT_TRUE(log.HasError(GetParam().error));
}

// Offsets in MakeWav's layout: 20 format tag, 22 channels, 24 rate, 32 block size, 34 bits.
INSTANTIATE_TEST_SUITE_P(
    Files, AudioClipBadTest,
    ::testing::Values(BadCase{"Empty", {}, "not a RIFF/WAVE"},
                      BadCase{"NotRiff", engine::Bytes{'O', 'g', 'g', 'S', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
                              "not a RIFF/WAVE"},
                      BadCase{"HeaderOnly", Cut(12), "no format chunk"},
                      BadCase{"ShortFormat", Cut(30), "format chunk is too short"},
                      BadCase{"NoData", Cut(36), "no data chunk"},
                      BadCase{"Compressed", Patched({}, 20, 2), "unsupported sample format"},
                      BadCase{"NoChannels", Patched({}, 22, 0), "channel count"},
                      BadCase{"ZeroRate", MakeWav({1, 1, 0, 16, 10}), "sample rate"},
                      BadCase{"OddBits", Patched({}, 34, 12), "sample size"},
                      BadCase{"WrongBlock", Patched({}, 32, 3), "block size"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
