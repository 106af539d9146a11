#include "engine/audio/AudioDevice.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/backend/sdl/SdlAudioStarter.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

namespace sdl_test
{
namespace
{

using engine::AudioDevice;
using engine::SdlAudioStarter;
using namespace std::chrono_literals;

// The test's audio driver, and the one it found back in place afterwards. The main thread here
// starts no SDL subsystem while a starter's thread runs, as the starter asks.
class SdlAudioStarterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* driver = std::getenv("SDL_AUDIODRIVER")) m_Driver = driver;
    }
    void TearDown() override
    {
        if (m_Driver)
            setenv("SDL_AUDIODRIVER", m_Driver->c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

    testing_support::HeadlessApp m_App;
    std::optional<std::string> m_Driver;
};

TEST_F(SdlAudioStarterTest, TheDeviceOpenedOnItsThreadIsInstalledByALaterFrame)
{
    // The dummy driver plays in real time into nothing, as on a machine without sound.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudioStarter starter;
        EXPECT_EQ(&AudioDevice::Current(), &AudioDevice::Recorder())
            << "nothing is installed outside a frame";
        ASSERT_TRUE(testing_support::PumpUntil([this] { m_App.RunFrames(1); }, [&] { return starter.Done(); },
                                               5000ms));
        ASSERT_NE(starter.Device(), nullptr);
        EXPECT_TRUE(starter.Device()->IsOpen());
        EXPECT_EQ(starter.Device()->DriverName(), "dummy");
        EXPECT_EQ(&AudioDevice::Current(), starter.Device());
    }
    EXPECT_EQ(&AudioDevice::Current(), &AudioDevice::Recorder());
}

TEST_F(SdlAudioStarterTest, WithoutASoundDeviceTheRecorderStaysAndThatIsLogged)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing_support::LogCapture log;
    SdlAudioStarter starter;
    starter.Finish();
    EXPECT_TRUE(starter.Done());
    EXPECT_EQ(starter.Device(), nullptr);
    EXPECT_EQ(&AudioDevice::Current(), &AudioDevice::Recorder());
    EXPECT_TRUE(log.HasError("SdlAudioDevice: the SDL audio subsystem did not start")) << log.Errors().size();
    EXPECT_TRUE(log.HasError("SdlAudioStarter: no sound device; sounds are only recorded"));
}

TEST_F(SdlAudioStarterTest, AStarterLetGoBeforeAFrameClosesWhatItsThreadOpened)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        SdlAudioStarter starter;
    }
    EXPECT_EQ(&AudioDevice::Current(), &AudioDevice::Recorder());
    // The mixer was closed and the subsystem quit, so a device opens from scratch.
    SdlAudioStarter again;
    again.Finish();
    ASSERT_NE(again.Device(), nullptr);
    EXPECT_TRUE(again.Device()->IsOpen());
}

} // namespace
} // namespace sdl_test
