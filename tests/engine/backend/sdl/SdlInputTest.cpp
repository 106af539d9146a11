/*
 * Sends mouse and key events through the window and checks what the game receives. A posted event
 * waits for the next RunFrame, which passes pointer samples to the sink and key changes to
 * Keyboard, so the tests post first, run a frame and then look. A sink is a local of its test and
 * is taken off the backend as the last step, before it goes out of scope.
 */
#include "SdlFixture.h"

#include "engine/input/IInputSink.h"
#include "engine/input/Keyboard.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace sdl_test
{
namespace
{

using engine::PointerPhase;

class RecordingSink final : public engine::IInputSink
{
public:
    void OnPointer(const engine::PointerSample& sample) override
    {
        // Stored before the throw, so a sample whose delivery fails is still counted.
        samples.push_back(sample);
        if (throwOnDown && sample.phase == PointerPhase::Down) throw std::runtime_error("sink failure");
    }
    std::vector<engine::PointerSample> samples;
    bool throwOnDown = false;
};

class SdlInputTest : public SdlFixture
{
};

TEST_F(SdlInputTest, MouseIsOneFingerInScreenPixels)
{
    RecordingSink sink;
    Backend().SetInputSink(&sink);
    Backend().PostMouse(PointerPhase::Down, {100, 200});
    Backend().PostMouse(PointerPhase::Move, {140, 260});
    // Press and move arrive in the same frame and must stay two samples, in the order they were
    // posted.
    Backend().RunFrame();
    Backend().PostMouse(PointerPhase::Up, {150, 270});
    Backend().RunFrame();

    ASSERT_EQ(sink.samples.size(), 3u);
    const PointerPhase phases[3] = {PointerPhase::Down, PointerPhase::Move, PointerPhase::Up};
    const engine::Vector2 positions[3] = {{100, 200}, {140, 260}, {150, 270}};
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ(sink.samples[i].phase, phases[i]) << i;
        EXPECT_EQ(sink.samples[i].pointerId, 0) << i;
        EXPECT_NEAR(sink.samples[i].position.x, positions[i].x, 1.0f) << i;
        EXPECT_NEAR(sink.samples[i].position.y, positions[i].y, 1.0f) << i;
    }
    Backend().SetInputSink(nullptr);
}

TEST_F(SdlInputTest, LetterKeysReachTheKeyboardForOneFrameDownThenHeld)
{
    using engine::Keyboard;
    using engine::KeyCode;
    Backend().PostKey('a', true);
    Backend().RunFrame();
    EXPECT_TRUE(Keyboard::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Keyboard::GetKey(KeyCode::A));
    // Nothing is posted for this frame: the key stays held because no release came, but it no
    // longer counts as just pressed.
    Backend().RunFrame();
    EXPECT_FALSE(Keyboard::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Keyboard::GetKey(KeyCode::A));
    Backend().PostKey('a', false);
    Backend().RunFrame();
    EXPECT_FALSE(Keyboard::GetKey(KeyCode::A));
}

TEST_F(SdlInputTest, MovesWithoutAPressAndASecondUpAreNotTouches)
{
    RecordingSink sink;
    Backend().SetInputSink(&sink);
    // No press came before these, so there is no touch to move or to end, and both are dropped.
    Backend().PostMouse(PointerPhase::Move, {10, 10});
    Backend().PostMouse(PointerPhase::Up, {10, 10});
    Backend().RunFrame();
    EXPECT_TRUE(sink.samples.empty());
    Backend().SetInputSink(nullptr);
}

TEST_F(SdlInputTest, LosingFocusMidPressCancelsTheTouchAtItsLastPlace)
{
    RecordingSink sink;
    Backend().SetInputSink(&sink);
    Backend().PostMouse(PointerPhase::Down, {300, 400});
    // The cancel carries no position of its own, so the sample has to repeat the last known one,
    // 300, 400. It also ends the press, which is why the later release adds no third sample.
    Backend().PostMouse(PointerPhase::Cancel, {});
    Backend().PostMouse(PointerPhase::Up, {300, 400}); // the release after the focus left
    Backend().RunFrame();
    ASSERT_EQ(sink.samples.size(), 2u);
    EXPECT_EQ(sink.samples[1].phase, PointerPhase::Cancel);
    EXPECT_NEAR(sink.samples[1].position.x, 300.0f, 1.0f);
    EXPECT_FALSE(engine::Application::IsFocused());
    Backend().SetInputSink(nullptr);
}

TEST_F(SdlInputTest, ASinkThatThrowsIsLoggedAndTheFrameGoesOn)
{
    RecordingSink sink;
    sink.throwOnDown = true;
    Backend().SetInputSink(&sink);
    Backend().PostMouse(PointerPhase::Down, {5, 5});
    Backend().PostMouse(PointerPhase::Up, {5, 5});
    testing_support::LogCapture log;
    const std::int64_t before = Backend().FramesRun();
    Backend().RunFrame();
    // The release is queued behind the press that throws, and it must still be delivered in the
    // same frame.
    EXPECT_EQ(sink.samples.size(), 2u);
    EXPECT_TRUE(log.HasError("sink failure"));
    EXPECT_EQ(Backend().FramesRun(), before + 1);
    Backend().SetInputSink(nullptr);
}

TEST_F(SdlInputTest, ApplicationQuitEndsTheFrames)
{
    EXPECT_FALSE(Backend().QuitRequested());
    EXPECT_EQ(Backend().RunFrames(3), 3);
    engine::Application::Quit();
    EXPECT_TRUE(Backend().QuitRequested());
    // RunFrames returns how many frames it ran: 3 of 3 before the quit, 0 of 3 after it.
    EXPECT_EQ(Backend().RunFrames(3), 0);
}

} // namespace
} // namespace sdl_test
