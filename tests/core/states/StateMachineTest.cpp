/*
 * Drives GameStateManager inside a headless app and checks what its states do and in which frame.
 * The preload tests switch to StepState, queue steps, start them with Run and advance frames,
 * while the state and the steps write to the recorder behind g_Rec. The expected lists fix both
 * the order of the calls and their frame numbers. The switching test reads the same log next to
 * the state changed event.
 */
#include "core/events/EventManager.h"
#include "core/injection/Context.h"
#include "core/injection/Injector.h"
#include "core/states/GameStateManager.h"
#include "core/world/GameEntry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::GameState;
using LumoFrameWork::GameStateManager;
using testing_support::EventRecorder;

// Lets StepState, which the manager creates by type, reach the recorder of the running fixture. It
// is null outside a fixture's lifetime, so the recording methods may run only within one.
EventRecorder* g_Rec = nullptr;

struct Marker
{
};

// A state whose steps are set by the test; records its calls with the frame they came in.
class StepState : public GameState, public Injection::IInjectable
{
public:
    void InjectMembers(Injection::Injector& injector) override
    {
        injector.Member(m_Marker);
        ++injections;
    }
    void Entry() override
    {
        GameState::Entry();
        g_Rec->Record("entry");
    }
    void Exit() override { g_Rec->Record("exit"); }
    void Update() override {}
    void Execute() override { g_Rec->Record("execute", engine::Time::FrameCount()); }

    void Queue(PreloadStep step) { AddPreload(std::move(step)); }
    void Run() { PreLoad(); }

    Marker* m_Marker = nullptr;
    int injections = 0;
};

class OtherState : public GameState
{
public:
    void Exit() override {}
    void Update() override {}
    void Execute() override {}
};

class StateMachineTest : public ::testing::Test
{
protected:
    StateMachineTest() : injector(context)
    {
        g_Rec = &rec;
        // Two callbacks that do nothing are set before the component is added, so they are in
        // place from its first moment.
        LumoFrameWork::GameEntry::SetStartUp(
            {[](LumoFrameWork::GameWorld&) {}, [](LumoFrameWork::GameWorld&) {}});
        engine::GameObject::Create("GameEntry")->AddComponent<LumoFrameWork::GameEntry>();
        context.Install({&marker, &injector});
        injector.Inject(&machine);
    }
    ~StateMachineTest() override
    {
        LumoFrameWork::GameEntry::SetStartUp({});
        g_Rec = nullptr;
    }

    // A step that records its start and calls back at once.
    GameState::PreloadStep Instant(const std::string& name)
    {
        // The name is captured by value because the step runs after Instant has returned.
        return [name](engine::Action<> done)
        {
            g_Rec->Record("step", name, engine::Time::FrameCount());
            done();
        };
    }

    // Members are destroyed in reverse order: the machine goes first and the app last. The context
    // must stay above the injector, which is built from it.
    testing_support::HeadlessApp app;
    EventRecorder rec;
    Marker marker;
    Injection::Context context;
    Injection::Injector injector;
    GameStateManager machine;
};

// Run starts the first step in the current frame f without waiting. Steps b and c follow in f + 1
// and f + 2, and Execute comes in the same frame as the last step. The third frame, f + 3, adds
// nothing.
TEST_F(StateMachineTest, ThreeInstantStepsTakeThreeFrames)
{
    machine.SwitchToState<StepState>();
    auto* state = machine.GetState<StepState>();
    // Drops the "entry" that the switch recorded, so the list holds preload events only.
    rec.Clear();
    state->Queue(Instant("a"));
    state->Queue(Instant("b"));
    state->Queue(Instant("c"));
    EXPECT_EQ(state->loadTotalCount, 3);
    const auto f = engine::Time::FrameCount();
    state->Run();
    app.RunFrames(3);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{
                                "step:a:" + std::to_string(f), "step:b:" + std::to_string(f + 1),
                                "step:c:" + std::to_string(f + 2), "execute:" + std::to_string(f + 2)}));
    EXPECT_EQ(state->index, 3);
    EXPECT_EQ(state->PendingPreloads(), 0u);
}

// A step that keeps its callback blocks the queue: two frames pass and "next" has not started. The
// late callback in frame f releases the queue, yet the next step waits for frame f + 1, where
// Execute follows it.
TEST_F(StateMachineTest, AtMostOneStepPerFrameAndASlowStepHoldsTheQueue)
{
    machine.SwitchToState<StepState>();
    auto* state = machine.GetState<StepState>();
    rec.Clear();
    engine::Action<> pending;
    state->Queue(
        [&](engine::Action<> done)
        {
            rec.Record("slow");
            pending = done;
        });
    state->Queue(Instant("next"));
    state->Run();
    app.RunFrames(2);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"slow"}));
    const auto f = engine::Time::FrameCount();
    pending(); // two frames after it started
    testing_support::LogCapture log;
    pending(); // a second call back is refused, so no step is lost
    EXPECT_EQ(log.ErrorCount(), 1u);
    app.RunFrames(1);
    EXPECT_EQ(rec.Count("step:next:" + std::to_string(f + 1)), 1u);
    EXPECT_EQ(rec.Events().back(), "execute:" + std::to_string(f + 1));
}

// With nothing queued, Run calls Execute before it returns, so no frame has to be run. A null step
// costs one logged error and leaves the queue empty.
TEST_F(StateMachineTest, EmptyQueueExecutesAtOnceAndAbsentStepsAreRefused)
{
    machine.SwitchToState<StepState>();
    auto* state = machine.GetState<StepState>();
    rec.Clear();
    testing_support::LogCapture log;
    state->Queue(nullptr);
    EXPECT_EQ(log.ErrorCount(), 1u);
    state->Run();
    EXPECT_EQ(rec.Events(),
              (std::vector<std::string>{"execute:" + std::to_string(engine::Time::FrameCount())}));
}

// The second switch to StepState reuses the object but still goes through exit, injection and
// entry, which gives two injections and "entry, exit, entry". The null switch raises no event and
// leaves OtherState current, so three changes are seen in total.
TEST_F(StateMachineTest, SwitchingMakesEachStateOnceAndInjectsEveryTime)
{
    std::vector<LumoFrameWork::State*> changed;
    auto release = LumoFrameWork::EventManager::GameStateChangedEvent.Subscribe([&](LumoFrameWork::State* s)
                                                                                { changed.push_back(s); });
    machine.SwitchToState<StepState>();
    StepState* first = machine.GetState<StepState>();
    EXPECT_EQ(first->m_Marker, &marker);
    machine.SwitchToState<StepState>();
    EXPECT_EQ(machine.GetState<StepState>(), first);
    EXPECT_EQ(first->injections, 2);
    EXPECT_EQ(rec.Events(), (std::vector<std::string>{"entry", "exit", "entry"}));
    machine.SwitchToState<OtherState>();
    machine.SwitchToState(nullptr); // ignored
    // Ends the subscription, whose handler holds a reference to the local vector.
    release->Release();
    ASSERT_EQ(changed.size(), 3u);
    EXPECT_EQ(changed[0], first);
    EXPECT_EQ(changed[2], machine.Current());
    EXPECT_EQ(rec.Events().back(), "exit");
    machine.Dispose();
    EXPECT_EQ(machine.Current(), nullptr);
}

} // namespace
