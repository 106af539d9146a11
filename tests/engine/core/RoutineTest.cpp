/*
 * Checks how coroutines run on a component: when they resume within a frame, what they can wait
 * for, and what ends them. A routine runs to its first wait as soon as it is started and is then
 * resumed once a frame, between Update and LateUpdate, when its wait is over. It ends by
 * finishing, by throwing, by StopRoutine, or when its host is deactivated or destroyed. The tests
 * follow it through recorded steps and through a FrameGuard, whose destructor shows that the
 * coroutine's frame was really freed.
 */
#include "LifecycleProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using engine::GameObject;
using engine::Routine;
using engine_tests::LifecycleProbe;
using testing_support::EventRecorder;
using Events = std::vector<std::string>;

// Records when the coroutine frame holding it is destroyed.
struct FrameGuard
{
    // Held by reference, since the guard may be destroyed as late as the teardown of the app.
    EventRecorder& events;
    std::string name;
    ~FrameGuard() { events.Record("freed", name); }
};

// Records "name:0" up to "name:steps-1", one a frame, then "name:end". The name is taken by value
// because a coroutine copies such parameters into its frame; a reference could dangle after the
// first wait.
Routine Steps(EventRecorder& events, std::string name, int steps)
{
    // Destroyed after "end" is recorded, or at the wait where the routine is stopped.
    FrameGuard guard{events, name};
    for (int i = 0; i < steps; ++i)
    {
        events.Record(name, i);
        co_await engine::NextFrame{};
    }
    events.Record(name, "end");
}

class RoutineTest : public ::testing::Test
{
protected:
    // The object is active, so the host's Awake and OnEnable are already recorded on return.
    LifecycleProbe* MakeHost(const char* name = "Host")
    {
        GameObject* object = GameObject::Create(name);
        return object->AddComponent<LifecycleProbe>(events, name);
    }

    // Declared first so it outlives the objects that record into it.
    EventRecorder events;
    testing_support::HeadlessApp app;
};

TEST_F(RoutineTest, RoutineStartedInStartRunsToItsFirstWaitAtOnce)
{
    LifecycleProbe* host = MakeHost();
    host->onStart = [this](LifecycleProbe& self) { self.StartRoutine(Steps(events, "r", 2)); };
    events.Clear();
    app.RunFrames(3);
    // In frame 1 the routine begins inside Start, so "r:0" comes before the first Update. Later
    // steps follow Update and precede LateUpdate. Two steps take two waits, so the end falls in
    // frame 3.
    EXPECT_EQ(events.Events(),
              (Events{"start:Host", "r:0", "update:Host", "late:Host",                 // frame 1
                      "fixed:Host", "update:Host", "r:1", "late:Host",                 // frame 2
                      "fixed:Host", "update:Host", "r:end", "freed:r", "late:Host"})); // frame 3
}

TEST_F(RoutineTest, WaitForSecondsUsesGameTimeAndRealtimeDoesNot)
{
    LifecycleProbe* host = MakeHost();
    // A coroutine lambda keeps its captures in the lambda object and not in the coroutine's frame.
    // It needs a name that outlives the last resume; called as a temporary, it would leave the
    // body with a dangling this.
    auto scaled = [this]() -> Routine
    {
        co_await engine::WaitForSeconds{0.5f};
        events.Record("scaled", engine::Time::FrameCount());
    };
    auto realtime = [this]() -> Routine
    {
        co_await engine::WaitForSecondsRealtime{0.5f};
        events.Record("realtime", engine::Time::FrameCount());
    };
    host->StartRoutine(scaled());
    host->StartRoutine(realtime());
    engine::Time::SetTimeScale(0.0f);
    app.RunFrames(40);
    // 0.5 s times 60 frames is 30, although the time scale is 0 all the while.
    EXPECT_EQ(events.Count("realtime:30"), 1u) << "0.5 s at 60 frames a second";
    EXPECT_EQ(events.Count("scaled:30"), 0u);
    engine::Time::SetTimeScale(2.0f);
    app.RunFrames(20);
    // No game time has passed in the first 40 frames. At double speed a frame brings 2/60 s, so
    // 0.5 s takes 15 frames and the wait ends in frame 40 + 15 = 55.
    EXPECT_EQ(events.Count("scaled:55"), 1u) << "0.5 s of game time takes 15 frames at double speed";
}

TEST_F(RoutineTest, WaitUntilAndDoneAwaitablesAndTheirResults)
{
    // Needs no engine base class: IsDone tells when to go on, and Result becomes the value of the
    // co_await.
    struct FakeLoad
    {
        bool done = false;
        int value = 0;
        bool IsDone() const { return done; }
        int Result() const { return value; }
    };
    LifecycleProbe* host = MakeHost();
    bool flag = false;
    FakeLoad load;
    auto body = [&]() -> Routine
    {
        co_await engine::WaitUntil{[] { return true; }}; // already true: no wait
        events.Record("a", engine::Time::FrameCount());
        co_await engine::WaitUntil{[&] { return flag; }};
        events.Record("b", engine::Time::FrameCount());
        const int result = co_await load;
        events.Record("c", engine::Time::FrameCount(), result);
    };
    host->StartRoutine(body());
    app.RunFrames(3);
    flag = true;
    app.RunFrames(3);
    load.value = 42;
    load.done = true;
    app.RunFrames(1);
    // Frame 0, before any frame has run: a condition that is already true does not suspend.
    EXPECT_EQ(events.Count("a:0"), 1u);
    // The flag is set after frame 3, so the next check, in frame 4, sees it.
    EXPECT_EQ(events.Count("b:4"), 1u);
    // The load is done after 3 + 3 frames and noticed in the 7th; 42 is what Result returned.
    EXPECT_EQ(events.Count("c:7:42"), 1u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndInsideTheOuterOne)
{
    LifecycleProbe* host = MakeHost();
    auto outer = [this]() -> Routine
    {
        events.Record("outer", "before");
        co_await Steps(events, "inner", 2);
        events.Record("outer", "after");
    };
    host->StartRoutine(outer());
    app.RunFrames(3);
    const Events& e = events.Events();
    std::vector<std::string> routineEvents;
    // A search that may only match at position 0 is a prefix test. It drops the host's own events,
    // which would clutter the order.
    for (const auto& event : e)
        if (event.rfind("outer", 0) == 0 || event.rfind("inner", 0) == 0 || event.rfind("freed", 0) == 0)
            routineEvents.push_back(event);
    // The inner routine starts without a frame in between, and its frame is freed before the outer
    // one goes on.
    EXPECT_EQ(routineEvents,
              (Events{"outer:before", "inner:0", "inner:1", "inner:end", "freed:inner", "outer:after"}));
}

TEST_F(RoutineTest, StopOneRoutineFreesItsFrameAndLeavesTheOthers)
{
    LifecycleProbe* host = MakeHost();
    const engine::RoutineHandle a = host->StartRoutine(Steps(events, "a", 100));
    const engine::RoutineHandle b = host->StartRoutine(Steps(events, "b", 100));
    EXPECT_TRUE(a.IsRunning());
    EXPECT_EQ(host->RunningRoutineCount(), 2u);
    host->StopRoutine(a);
    EXPECT_FALSE(a.IsRunning());
    EXPECT_TRUE(b.IsRunning());
    // Freed inside StopRoutine itself, before any frame is run.
    EXPECT_EQ(events.Count("freed:a"), 1u);
    app.RunFrames(2);
    // "b:0" came at the start, so two frames bring it to "b:2".
    EXPECT_EQ(events.Count("b:2"), 1u);
    EXPECT_EQ(events.Count("a:1"), 0u);
}

TEST_F(RoutineTest, RoutinesStopWhenTheHostIsDeactivatedAndDoNotComeBack)
{
    LifecycleProbe* host = MakeHost();
    const engine::RoutineHandle handle = host->StartRoutine(Steps(events, "r", 100));
    app.RunFrames(1);
    host->GetGameObject()->SetActive(false);
    // Deactivation ends the routine at once; the handle does not wait for the next frame to
    // notice.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(events.Count("freed:r"), 1u);
    host->GetGameObject()->SetActive(true);
    app.RunFrames(3);
    // "r:0" and "r:1" were recorded before the stop. Activating the host again does not resume the
    // routine.
    EXPECT_EQ(events.Count("r:2"), 0u);
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, RoutinesStopWithTheirDestroyedHost)
{
    LifecycleProbe* host = MakeHost();
    // The routine runs on a child, so it has to end through the destruction of its host's parent.
    GameObject* child = GameObject::Create("Child", host->GetGameObject());
    auto* childProbe = child->AddComponent<LifecycleProbe>(events, "Child");
    const engine::RoutineHandle handle = childProbe->StartRoutine(Steps(events, "r", 100));
    GameObject::Destroy(host->GetGameObject());
    app.RunFrames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(events.Count("freed:r"), 1u);
    EXPECT_EQ(engine::RoutineScheduler::Count(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentAloneDoesNotStopItsRoutines)
{
    LifecycleProbe* host = MakeHost();
    const engine::RoutineHandle handle = host->StartRoutine(Steps(events, "r", 3));
    // Unlike deactivating the object, this leaves routines alone: "r:1", "r:2" and "r:end" still
    // come in the next three frames.
    host->SetEnabled(false);
    app.RunFrames(3);
    EXPECT_EQ(events.Count("r:end"), 1u);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnHostEndsAtItsNextWait)
{
    LifecycleProbe* host = MakeHost();
    auto body = [this, host]() -> Routine
    {
        FrameGuard guard{events, "self"};
        co_await engine::NextFrame{};
        // The routine is running at this moment, so its frame cannot be destroyed under it. It
        // goes on to the next co_await and is freed there instead of being resumed.
        host->GetGameObject()->SetActive(false);
        events.Record("after-deactivate");
        co_await engine::NextFrame{};
        events.Record("never");
    };
    host->StartRoutine(body());
    app.RunFrames(3);
    EXPECT_EQ(events.Count("after-deactivate"), 1u);
    EXPECT_EQ(events.Count("never"), 0u);
    EXPECT_EQ(events.Count("freed:self"), 1u);
}

TEST_F(RoutineTest, StartingOnAnInactiveHostIsRefusedAndLogged)
{
    testing_support::LogCapture log;
    LifecycleProbe* host = MakeHost("Sleeper");
    host->GetGameObject()->SetActive(false);
    const engine::RoutineHandle handle = host->StartRoutine(Steps(events, "r", 1));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(log.HasError("Sleeper"));
    // Calling Steps only creates the coroutine. Its body waits for StartRoutine, so a refused
    // start runs none of it.
    EXPECT_EQ(events.Count("r:0"), 0u);
}

TEST_F(RoutineTest, StoppingAnotherHostsRoutineIsRefused)
{
    testing_support::LogCapture log;
    LifecycleProbe* owner = MakeHost("Owner");
    LifecycleProbe* stranger = MakeHost("Stranger");
    const engine::RoutineHandle handle = owner->StartRoutine(Steps(events, "r", 10));
    // A routine can be stopped only through the component that started it. The error names the one
    // that asked.
    stranger->StopRoutine(handle);
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_TRUE(log.HasError("Stranger"));
    stranger->StopRoutine(engine::RoutineHandle{}); // an empty handle is nothing to stop
    EXPECT_EQ(log.ErrorCount(), 1u);
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndOthersGoOn)
{
    testing_support::LogCapture log;
    LifecycleProbe* host = MakeHost("Thrower");
    auto failing = [this]() -> Routine
    {
        FrameGuard guard{events, "failing"};
        co_await engine::NextFrame{};
        throw std::runtime_error("routine broke");
    };
    // Lets the exception pass through an awaiting routine first, so it must travel from the inner
    // frame to the outer one before it is logged for the host.
    auto failingChild = [&]() -> Routine { co_await failing(); };
    host->StartRoutine(failingChild());
    const engine::RoutineHandle other = host->StartRoutine(Steps(events, "ok", 3));
    app.RunFrames(4);
    EXPECT_TRUE(log.HasError("Routine threw on Thrower."));
    EXPECT_TRUE(log.HasError("routine broke"));
    // Unwinding frees the inner frame exactly once, although a second routine was waiting on it.
    EXPECT_EQ(events.Count("freed:failing"), 1u);
    EXPECT_EQ(events.Count("ok:end"), 1u);
    EXPECT_FALSE(other.IsRunning());
}

} // namespace
