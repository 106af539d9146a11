/*
 * Runs the engine loop through a headless app, where frames follow one another without waiting and
 * each moves game time and the UTC clock on by a set frame time. That makes counts exact, so the
 * tests can compare frame numbers, fixed steps and milliseconds directly. Small components and a
 * pointer sink record what the loop calls. A test scripts its input or settings on the backend,
 * runs some frames, then reads the records and the engine's global state. The last fixture records
 * the order of the phases inside a frame.
 */
#include "engine/core/LifecycleProbe.h"

#include "engine/backend/headless/HeadlessBackend.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/IInputSink.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using engine::PointerPhase;
using engine::PointerSample;

// Flattens each sample to "frame:phase:x,y#pointer", so a whole touch script is compared as one
// list, frame numbers included.
struct RecordingSink : engine::IInputSink
{
    std::vector<std::string> samples;
    void OnPointer(const PointerSample& sample) override
    {
        // Indexed by the numeric value of the phase, so the order must follow PointerPhase, and a
        // phase added there needs a name here.
        static const char* names[] = {"down", "move", "up", "cancel"};
        samples.push_back(
            std::to_string(engine::Time::FrameCount()) + ":" + names[static_cast<int>(sample.phase)] + ":" +
            std::to_string(static_cast<int>(sample.position.x)) + "," +
            std::to_string(static_cast<int>(sample.position.y)) + "#" + std::to_string(sample.pointerId));
    }
};

// Counts both kinds of update side by side, since time scale changes one and not the other.
struct FixedCounter : engine::Component
{
    int fixed = 0;
    int updates = 0;
    void FixedUpdate() override { ++fixed; }
    void Update() override { ++updates; }
};

class HeadlessBackendTest : public ::testing::Test
{
protected:
    testing_support::HeadlessApp app;
};

TEST_F(HeadlessBackendTest, SixtyFramesAreOneSecondOfGameAndClockTime)
{
    const std::int64_t before = engine::Clock::UtcMilliseconds();
    EXPECT_FLOAT_EQ(app.Backend().FrameTime(), 1.0f / 60.0f);
    EXPECT_EQ(app.RunSeconds(1.0), 60);
    EXPECT_EQ(engine::Clock::UtcMilliseconds() - before, 1000);
    EXPECT_NEAR(engine::Time::TimeSinceStart(), 1.0, 1e-5);
    EXPECT_EQ(engine::Time::FrameCount(), 60);
    EXPECT_EQ(app.Backend().FramesRun(), 60);
}

TEST_F(HeadlessBackendTest, FixedStepRunsEveryTwentyMillisecondsOfScaledTime)
{
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<FixedCounter>();
    app.RunSeconds(1.0);
    // The first frame starts the component; fixed steps count from then.
    EXPECT_EQ(counter->updates, 60);
    // One second holds 1 / 0.02 = 50 fixed steps, though only 60 frames ran.
    EXPECT_EQ(counter->fixed, 50);
    // At double scale each frame adds 1/30 s of scaled time, so a second gives 100 more steps: 50
    // + 100 = 150.
    engine::Time::SetTimeScale(2.0f);
    app.RunSeconds(1.0);
    EXPECT_EQ(counter->fixed, 150);
    // At scale zero no scaled time builds up and the fixed count stays at 150, while Update still
    // runs every frame: 3 x 60 = 180.
    engine::Time::SetTimeScale(0.0f);
    app.RunSeconds(1.0);
    EXPECT_EQ(counter->fixed, 150);
    EXPECT_EQ(counter->updates, 180);
}

TEST_F(HeadlessBackendTest, HugeFrameTimeCannotStallTheLoop)
{
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<FixedCounter>();
    // A normal frame first, so the component has started. Its 16.7 ms is short of a 20 ms step, so
    // the fixed count is still 0 when the long frame comes.
    app.RunFrames(1);
    // An hour would be 180000 steps of 20 ms if it were run in full; the cap cuts it to the limit
    // checked below.
    app.Backend().SetFrameTime(3600.0f);
    app.RunFrames(1);
    EXPECT_EQ(counter->fixed, engine::Runtime::MaxFixedStepsPerFrame);
}

TEST_F(HeadlessBackendTest, ScriptedTouchesReachTheSinkOneStepPerFrame)
{
    RecordingSink sink;
    app.Backend().SetInputSink(&sink);
    app.Backend().Tap(100, 200);
    // Three moves split the 300 pixels into steps of 100; the last argument is the pointer id.
    app.Backend().Drag({0, 0}, {300, 0}, 3, 1);
    app.Backend().QueueTouches({{2, PointerPhase::Down, {5, 5}}, {3, PointerPhase::Down, {6, 6}}});
    // The tap is 2 steps (down, up), the drag 5 (down, three moves, up), and the queued pair 1, as
    // both touches share a frame.
    EXPECT_EQ(app.Backend().PendingTouchSteps(), 8u);
    app.RunFrames(10);
    EXPECT_EQ(sink.samples, (std::vector<std::string>{"0:down:100,200#0", "1:up:100,200#0", "2:down:0,0#1",
                                                      "3:move:100,0#1", "4:move:200,0#1", "5:move:300,0#1",
                                                      "6:up:300,0#1", "7:down:5,5#2", "7:down:6,6#3"}));
}

TEST_F(HeadlessBackendTest, WithoutASinkTouchesAreDropped)
{
    app.Backend().Tap(1, 1);
    // Steps are used up even with nobody listening: two frames take the down and the up, so a sink
    // set later gets no stale touches.
    app.RunFrames(2);
    EXPECT_EQ(app.Backend().PendingTouchSteps(), 0u);
    RecordingSink sink;
    app.Backend().SetInputSink(&sink);
    app.RunFrames(2);
    EXPECT_TRUE(sink.samples.empty());
}

TEST_F(HeadlessBackendTest, RunUntilAndQuit)
{
    // Stops as soon as the condition holds, after 5 frames. The next call never meets its
    // condition and uses its full limit of 10, which makes 15.
    EXPECT_TRUE(app.RunUntil([] { return engine::Time::FrameCount() >= 5; }, 100));
    EXPECT_EQ(engine::Time::FrameCount(), 5);
    EXPECT_FALSE(app.RunUntil([] { return false; }, 10));
    EXPECT_EQ(engine::Time::FrameCount(), 15);
    app.Backend().RequestQuit();
    EXPECT_TRUE(app.Backend().QuitRequested());
    EXPECT_EQ(app.RunFrames(10), 0);
}

TEST_F(HeadlessBackendTest, BadSettingsAreRefusedAndLogged)
{
    testing_support::LogCapture log;
    // Each of the three refused calls logs one error and leaves the earlier value standing.
    app.Backend().SetFrameTime(0.0f);
    app.Backend().SetFrameTime(-1.0f);
    app.Backend().SetScreenSize(0, 100);
    EXPECT_FLOAT_EQ(app.Backend().FrameTime(), 1.0f / 60.0f);
    EXPECT_EQ(app.Backend().ScreenWidth(), 1080);
    EXPECT_EQ(log.ErrorCount(), 3u);
    // A valid size reaches Screen at once, without a frame being run.
    app.Backend().SetScreenSize(540, 960);
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
}

TEST(HeadlessAppTest, MakesAndRemovesItsDataFolder)
{
    std::filesystem::path folder;
    {
        testing_support::HeadlessApp app;
        folder = app.DataDir();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        std::ofstream(folder / "file.txt") << "x";
        // Left alive on purpose: the end of the app must clear it, or it would leak into the next
        // test.
        engine::GameObject::Create("Leftover");
    }
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(engine::Runtime::ObjectCount(), 0u);
}

class FrameOrderTest : public ::testing::Test
{
protected:
    // Declared first so it outlives the objects that record into it.
    testing_support::EventRecorder events;
    testing_support::HeadlessApp app;
};

TEST_F(FrameOrderTest, OneFrameRunsItsPhasesInOrder)
{
    engine::Runtime::FrameServices().Add([this] { events.Record("services"); });
    engine::Runtime::LateServices().Add([this] { events.Record("late-services"); });
    engine::Runtime::EndOfFrame().Add([this] { events.Record("end-of-frame"); });
    engine::GameObject* object = engine::GameObject::Create("P");
    auto* probe = object->AddComponent<engine_tests::LifecycleProbe>(events, "P");
    probe->onStart = [this](engine_tests::LifecycleProbe& self)
    {
        // The recorder is passed as a parameter because parameters are kept in the coroutine's own
        // frame. A capture would live in the temporary lambda, which is gone when the routine
        // resumes.
        self.StartRoutine(
            [](testing_support::EventRecorder& e) -> engine::Routine
            {
                co_await engine::NextFrame{};
                e.Record("routine");
            }(events));
    };
    // This frame runs Start and brings the routine to its wait; clearing the events leaves just
    // the second frame to compare.
    app.RunFrames(1);
    events.Clear();
    // Requested before the frame, yet the object still goes through all its phases; disable and
    // destroy come last.
    engine::GameObject::Destroy(object);
    app.RunFrames(1);
    // One fixed step appears because two frames make 33.3 ms, which passes 20 ms once.
    EXPECT_EQ(events.Events(),
              (std::vector<std::string>{"services", "fixed:P", "update:P", "routine", "late:P",
                                        "late-services", "end-of-frame", "disable:P", "destroy:P"}));
}

TEST_F(FrameOrderTest, ThrowingServiceIsLoggedAndTheOthersRun)
{
    testing_support::LogCapture log;
    // Added first, so that "second" being recorded shows the loop goes on past the exception. The
    // service stays registered and fails again in the second frame, hence two errors.
    engine::Runtime::FrameServices().Add([] { throw std::runtime_error("service broke"); });
    engine::Runtime::FrameServices().Add([this] { events.Record("second"); });
    app.RunFrames(2);
    EXPECT_EQ(events.Count("second"), 2u);
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_TRUE(log.HasError("service broke"));
}

} // namespace
