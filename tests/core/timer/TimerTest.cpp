/*
 * Tests Timer's task list, pause, time scale, one-second tick and day change. Two sources of time
 * feed it: engine::Time gives the frame time that counts down the tasks, and the virtual wall
 * clock decides when a second or a local day has passed. A frame is therefore made by moving the
 * clock, calling BeginFrame and then Update, in that order. Engine time and the events in
 * EventManager are shared across tests, so the tests reset the one and release their subscriptions
 * to the other.
 */
#include "core/events/EventManager.h"
#include "core/timer/Timer.h"
#include "engine/core/Clock.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include "support/EventRecorder.h"
#include "support/LogCapture.h"
#include "support/VirtualClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>

namespace
{

using LumoFrameWork::EventManager;
using LumoFrameWork::Timer;

// A timer driven at a steady frame time; the virtual clock moves with the frames.
class TimerFixture : public ::testing::Test
{
protected:
    // 2026-01-01 12:00:00.500 UTC, away from any second or day boundary.
    TimerFixture() : m_Clock(1767268800, "UTC") { m_Clock.Source().AdvanceMilliseconds(500); }
    // Frame time is global, so it is reset here for the tests that follow.
    ~TimerFixture() override { engine::Time::Reset(); }

    // Runs one frame of `frame` seconds; returns the frame number (1-based).
    int Frame(float frame = 0.25f)
    {
        ++m_Frame;
        m_Clock.AdvanceSeconds(frame);
        engine::Time::BeginFrame(frame);
        m_Timer.Update();
        return m_Frame;
    }

    // Declared before the timer, so the virtual clock is in place when the timer is built.
    testing_support::VirtualClock m_Clock;
    Timer m_Timer;
    int m_Frame = 0;
};

// A target for callbacks to member functions. Fire stores the frame number and Other its negative,
// so one list shows who ran and when.
struct Owner
{
    std::vector<int>* fired = nullptr;
    int* frame = nullptr;
    void Fire() { fired->push_back(*frame); }
    void Other() { fired->push_back(-*frame); }
};

// With 0.25 s frames, a delay of 0.9 has 0.15 left after frame 3 and fires there, while 1.0 still
// has exactly 0.25 left and waits for frame 4. A repeating task starts again from its full delay.
TEST_F(TimerFixture, TaskTimingsAtQuarterSecondFrames)
{
    // A task fires in the frame after which less than one more frame of time is left.
    struct Case
    {
        float delay;
        bool repeat;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {1.0f, false, {4}},
        {0.9f, false, {3}},
        {0.9f, true, {3, 6, 9, 12}}, // the remainder is not carried over
        {0.0f, false, {1}},
    };
    for (const Case& c : cases)
    {
        // Each case has its own timer, driven directly, so its frame count starts at 1 and no task
        // of an earlier case remains.
        Timer timer;
        std::vector<int> fired;
        int frame = 0;
        timer.AddTask(c.delay, c.repeat, [&] { fired.push_back(frame); });
        for (frame = 1; frame <= 12; ++frame)
        {
            engine::Time::BeginFrame(0.25f);
            timer.Update();
        }
        EXPECT_EQ(fired, c.expected) << "delay " << c.delay;
        EXPECT_EQ(timer.TaskCount(), c.repeat ? 1u : 0u);
    }
}

// Over four paused frames the task that ignores the pause fires twice. Both tasks then come due in
// the second frame after the pause and fire in the order they were added.
TEST_F(TimerFixture, PauseHoldsTasksButNotIgnorePauseTasks)
{
    std::vector<std::string> fired;
    m_Timer.AddTask(0.5f, true, [&] { fired.push_back("normal"); });
    m_Timer.AddTask(
        0.5f, true, [&] { fired.push_back("ignore"); }, false, true);
    m_Timer.Pause(true);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"ignore", "ignore"}));
    // Time runs while paused; only listeners and tasks are gated.
    EXPECT_FLOAT_EQ(m_Timer.Time(), 1.0f);
    fired.clear();
    m_Timer.Pause(false);
    Frame(); // the normal task kept its delay of 0.5 and needs two frames
    Frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"normal", "ignore"}));
}

TEST_F(TimerFixture, DurationTaskFiresDurationOverIntervalTimes)
{
    int count = 0;
    m_Timer.AddTask(2.0f, 0.5f, [&] { ++count; });
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(count, 4);
    EXPECT_EQ(m_Timer.TaskCount(), 0u);

    count = 0;
    m_Timer.AddTask(
        2.0f, 0.5f, [&] { ++count; }, true);
    EXPECT_EQ(count, 1) << "executeNow adds one firing at once";
    for (int i = 0; i < 20; ++i)
        Frame();
    EXPECT_EQ(count, 5);
}

// An immediate run comes on top of the timed one, so the one-shot task counts 1 at once and 2
// after half a second. During a pause the immediate run is dropped, not postponed, even for a task
// that ignores the pause.
TEST_F(TimerFixture, ExecuteNowOnlyWhileRunning)
{
    int count = 0;
    m_Timer.AddTask(
        0.5f, false, [&] { ++count; }, true);
    EXPECT_EQ(count, 1);
    Frame();
    Frame();
    EXPECT_EQ(count, 2);

    count = 0;
    m_Timer.Pause(true);
    m_Timer.AddTask(
        0.5f, false, [&] { ++count; }, true, true);
    EXPECT_EQ(count, 0) << "paused: executeNow has no effect";
    Frame();
    Frame();
    EXPECT_EQ(count, 1);
}

// Callbacks compare by object and method, so one built anew from the same pair finds the stored
// task. Lookups act on the first match in the list.
TEST_F(TimerFixture, LookupsByAnActionMadeAnew)
{
    std::vector<int> fired;
    Owner owner{&fired, &m_Frame};
    m_Timer.AddTask(0.5f, true, {&owner, &Owner::Fire});
    m_Timer.AddTask(0.5f, true, {&owner, &Owner::Fire});
    m_Timer.AddTask(0.5f, true, {&owner, &Owner::Other});
    EXPECT_TRUE(m_Timer.ContainsTask({&owner, &Owner::Fire}));
    EXPECT_TRUE(m_Timer.GetTask({&owner, &Owner::Fire}));

    // Only the first task of the callback goes.
    EXPECT_TRUE(m_Timer.RemoveTask({&owner, &Owner::Fire}));
    EXPECT_EQ(m_Timer.TaskCount(), 2u);
    EXPECT_TRUE(m_Timer.ContainsTask({&owner, &Owner::Fire}));

    EXPECT_TRUE(m_Timer.PauseTask({&owner, &Owner::Fire}));
    Frame();
    Frame();
    // The paused Fire task is skipped, so frame 2 shows only the negative entry of Other. Fire
    // kept its 0.5 s and therefore runs in frame 4.
    EXPECT_EQ(fired, (std::vector<int>{-2}));
    EXPECT_TRUE(m_Timer.ResumeTask({&owner, &Owner::Fire}));
    Frame();
    Frame();
    EXPECT_EQ(fired, (std::vector<int>{-2, 4, -4}));

    // The amount is added to the task's 0.5 s and the sum is returned. An empty callback matches
    // nothing and gives 0.
    EXPECT_FLOAT_EQ(m_Timer.ChangeTaskTime(1.0f, {&owner, &Owner::Other}), 1.5f);
    EXPECT_EQ(m_Timer.ChangeTaskTime(1.0f, {}), 0.0f);
}

// An error needs three things: a list that isn't empty, a callback that isn't null and no match.
// Even then only pausing and resuming log; removing and looking up just answer false.
TEST_F(TimerFixture, MissingTaskLogsTheTwoErrorsAndNullIsSilent)
{
    Owner owner;
    testing_support::LogCapture log;
    EXPECT_FALSE(m_Timer.PauseTask({&owner, &Owner::Fire}));
    EXPECT_EQ(log.ErrorCount(), 0u) << "an empty list answers silently";

    m_Timer.AddTask(1.0f, false, [] {});
    EXPECT_FALSE(m_Timer.PauseTask({&owner, &Owner::Fire}));
    EXPECT_FALSE(m_Timer.ResumeTask({&owner, &Owner::Fire}));
    EXPECT_FALSE(m_Timer.PauseTask({}));
    EXPECT_FALSE(m_Timer.RemoveTask({&owner, &Owner::Fire}));
    EXPECT_FALSE(m_Timer.GetTask({}));
    // The texts are compared exactly, one from PauseTask and one from ResumeTask, so changing a
    // message in Timer means changing it here.
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{"没有找到该任务，暂停失败", "没有找到该任务，继续失败"}));
}

// An exception from one callback is caught around that callback alone. The pass goes on to the
// next task, and the message of the exception ends up in the log text.
TEST_F(TimerFixture, FailingCallbackIsLoggedAndOthersStillFire)
{
    testing_support::LogCapture log;
    std::vector<std::string> fired;
    m_Timer.AddTask(0.25f, false, [&] { fired.push_back("a"); });
    m_Timer.AddTask(0.25f, false, [&]() -> void { throw std::runtime_error("boom"); });
    m_Timer.AddTask(0.25f, false, [&] { fired.push_back("c"); });
    Frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "c"}));
    ASSERT_EQ(log.ErrorCount(), 1u);
    EXPECT_EQ(log.Errors()[0], "action通知异常-->boom");
    EXPECT_EQ(m_Timer.TaskCount(), 0u) << "the failed one-shot task is removed as usual";
}

// Update walks the list while callbacks edit it. A removed later task must not run any more, the
// one behind it must not be skipped, and a task appended with zero delay is reached in the same
// pass.
TEST_F(TimerFixture, CallbacksChangeTheListDuringThePass)
{
    std::vector<std::string> fired;
    // Kept as named actions because a lambda is matched through copies of the same action; an
    // equal-looking lambda made anew does not match.
    engine::Action<> second = [&] { fired.push_back("second"); };
    engine::Action<> third = [&] { fired.push_back("third"); };
    m_Timer.AddTask(0.25f, true,
                    [&]
                    {
                        fired.push_back("first");
                        m_Timer.RemoveTask(engine::Action<>([] {})); // no match: nothing moves
                    });
    m_Timer.AddTask(0.25f, true,
                    [&]
                    {
                        fired.push_back("remover");
                        m_Timer.RemoveTask(second);                                      // a later task
                        m_Timer.AddTask(0.0f, false, [&] { fired.push_back("added"); }); // runs in this pass
                    });
    m_Timer.AddTask(0.25f, true, second);
    m_Timer.AddTask(0.25f, true, third);
    Frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"first", "remover", "third", "added"}));

    // A task that removes itself and an earlier one skips nobody after it.
    fired.clear();
    Timer timer;
    engine::Action<> a = [&] { fired.push_back("a"); };
    // Declared before it is assigned, so that its own lambda can refer to it when it removes
    // itself.
    engine::Action<> b;
    b = [&]
    {
        fired.push_back("b");
        timer.RemoveTask(a);
        timer.RemoveTask(b);
    };
    engine::Action<> c = [&] { fired.push_back("c"); };
    timer.AddTask(0.25f, true, a);
    timer.AddTask(0.25f, true, b);
    timer.AddTask(0.25f, true, c);
    engine::Time::BeginFrame(0.25f);
    timer.Update();
    // Removing a and b moves c from the third place to the first during the pass, and c still runs
    // exactly once.
    EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(timer.TaskCount(), 1u);
}

// The first task empties the list while Update is still walking it, so the pass must stop there
// instead of going on to the second task. Later updates leave the time as it was.
TEST_F(TimerFixture, DisposeInsideACallbackEndsThePass)
{
    int later = 0;
    m_Timer.AddTask(0.25f, false, [&] { m_Timer.Dispose(); });
    m_Timer.AddTask(0.25f, false, [&] { ++later; });
    Frame();
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(m_Timer.IsDisposed());
    EXPECT_EQ(m_Timer.TaskCount(), 0u);
    const float time = m_Timer.Time();
    Frame();
    EXPECT_EQ(m_Timer.Time(), time) << "a disposed timer ignores Update";
}

// The handle follows the task and does not keep it alive: it turns false once the one-shot task
// has fired in frame 2. It must be tested before use after any update.
TEST_F(TimerFixture, TaskHandleReportsRemoval)
{
    auto handle = m_Timer.AddTask(0.5f, false, [] {});
    ASSERT_TRUE(handle);
    EXPECT_FLOAT_EQ(handle->timeDelayOnly, 0.5f);
    Frame();
    Frame();
    EXPECT_FALSE(handle) << "fired and removed";
}

// A negative scale becomes 0. With scale 2, a frame of 0.25 s counts as 0.5 s in DeltaTime and
// Time, while the unscaled value stays at 0.25.
TEST_F(TimerFixture, TimeScaleClampsAndScalesDeltaTime)
{
    m_Timer.SetTimeScale(-2.0f);
    EXPECT_EQ(m_Timer.TimeScale(), 0.0f);
    m_Timer.SetTimeScale(2.0f);
    Frame();
    EXPECT_FLOAT_EQ(m_Timer.DeltaTime(), 0.5f);
    EXPECT_FLOAT_EQ(m_Timer.UnscaladeTime(), 0.25f);
    EXPECT_FLOAT_EQ(m_Timer.Time(), 0.5f);
}

// Both runs happen inside ResetTaskTime, as no frame passes here. It returns the new time, or 0
// when no task matches, and then runs nothing.
TEST_F(TimerFixture, ResetTaskTimeRunsTheCallbackTwice)
{
    int count = 0;
    engine::Action<> cb = [&] { ++count; };
    m_Timer.AddTask(5.0f, true, cb);
    EXPECT_FLOAT_EQ(m_Timer.ResetTaskTime(1.0f, cb), 1.0f);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(m_Timer.ResetTaskTime(1.0f, [] {}), 0.0f);
    m_Timer.ClearAllTask();
    EXPECT_EQ(m_Timer.TaskCount(), 0u);
}

// Ticks come from whole seconds of the wall clock. Starting at .5, eight quarter frames cross two
// of them, and four paused frames cross one more, which only the listener that ignores the pause
// receives.
TEST_F(TimerFixture, OneTickPerWholeSecondAndPausedListener)
{
    int ignorePause = 0;
    int normal = 0;
    m_Timer.OneSecondTickIgnorePauseListener.Add([&] { ++ignorePause; });
    m_Timer.OneSecondTickListener.Add([&] { ++normal; });
    for (int i = 0; i < 8; ++i) // 12:00:00.5 .. 12:00:02.5
        Frame();
    EXPECT_EQ(ignorePause, 2);
    EXPECT_EQ(normal, 2);
    m_Timer.Pause(true);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(ignorePause, 3);
    EXPECT_EQ(normal, 2);
    // A frame that spans many seconds is one tick.
    m_Timer.Pause(false);
    // The jump from 12:00:03.5 to 12:00:13.5 crosses ten seconds but raises each listener once, so
    // a listener can't count ticks to measure time.
    Frame(10.0f);
    EXPECT_EQ(ignorePause, 4);
    EXPECT_EQ(normal, 3);
}

// The day countdown around a local midnight, in a zone ahead of UTC.
TEST(TimerDayTest, DayChangeAtLocalMidnight)
{
    // 2026-03-10 23:59:58 in Shanghai (UTC+8) is 15:59:58 UTC.
    testing_support::VirtualClock clock(1773158398, "Asia/Shanghai");
    // Keeps the one-second steps clear of an exact second boundary.
    clock.Source().AdvanceMilliseconds(100);
    Timer timer;
    EXPECT_EQ(timer.TodayRemainTime(), 2);
    std::vector<int> remain;
    int days = 0;
    timer.OnToDayTimeRemainChangeEvent.Add([&](int s) { remain.push_back(s); });
    auto release = EventManager::OnLinePassDayEvent.Subscribe([&] { ++days; });
    for (int i = 0; i < 3; ++i)
    {
        clock.AdvanceSeconds(1.0);
        engine::Time::BeginFrame(1.0f);
        timer.Update();
    }
    release->Release();
    // The ticks fall at 23:59:59, 00:00:00 and 00:00:01. Midnight itself still reports 0, and the
    // new day's countdown appears one tick later with 86400 - 1.
    EXPECT_EQ(remain, (std::vector<int>{1, 0, 86399}));
    EXPECT_EQ(days, 1);
    EXPECT_EQ(timer.TodayRemainTime(), 86399);
    engine::Time::Reset();
}

// A free function has no object to hold a counter, so the count is global and the test sets it to
// zero first.
int g_FreeTicks = 0;
void FreeTick()
{
    ++g_FreeTicks;
}

// A plain function pointer and a Timer::Callback made from it compare equal, so either finds tasks
// added with the other. RemoveTask takes one match, RemoveAllTask takes them all and returns how
// many. The 3 s of frames then show that nothing was left behind.
TEST_F(TimerFixture, AFreeFunctionTaskIsFoundAndRemovedByACallbackMadeAnew)
{
    g_FreeTicks = 0;
    m_Timer.AddTask(0.5f, true, &FreeTick);
    m_Timer.AddTask(1.0f, true, Timer::Callback(&FreeTick));
    EXPECT_TRUE(m_Timer.ContainsTask(&FreeTick));
    EXPECT_TRUE(m_Timer.GetTask(Timer::Callback(&FreeTick)));
    EXPECT_TRUE(m_Timer.RemoveTask(&FreeTick)) << "the first of the two";
    EXPECT_EQ(m_Timer.TaskCount(), 1u);
    m_Timer.AddTask(0.5f, true, &FreeTick);
    EXPECT_EQ(m_Timer.RemoveAllTask(Timer::Callback(&FreeTick)), 2u);
    EXPECT_EQ(m_Timer.RemoveAllTask(Timer::Callback(&FreeTick)), 0u);
    for (int i = 0; i < 12; ++i)
        Frame();
    EXPECT_EQ(g_FreeTicks, 0);
}

// A manager that schedules work for itself, through its lifetime guard.
struct Scheduler
{
    engine::LifetimeGuard lifetime;
    int* runs = nullptr;
    void Run() { ++*runs; }
    void Schedule(Timer& timer)
    {
        // The three calls cover a one-shot task, a repeating one with an immediate run, and a
        // duration task that ignores the pause. All are bound through the guard, so that expiring
        // it silences them together.
        timer.AddTask(0.5f, false, lifetime.Bind(this, &Scheduler::Run));
        timer.AddTask(0.25f, true, lifetime.Bind(this, &Scheduler::Run), true);
        timer.AddTask(2.0f, 0.5f, lifetime.Bind(this, &Scheduler::Run), false, true);
    }
    void Dispose() { lifetime.Expire(); }
};

// The same, as an engine object: its own destruction is the guard.
struct ObjectScheduler : engine::Object
{
    int* runs = nullptr;
    void Run() { ++*runs; }
    void Schedule(Timer& timer)
    {
        timer.AddTask(0.5f, false, Timer::Callback(this, &ObjectScheduler::Run));
        timer.AddTask(0.25f, true, Timer::Callback(this, &ObjectScheduler::Run));
    }
};

// Covers three ways for an owner to go while its tasks are still listed: an expired guard, a guard
// destroyed with its owner, and a destroyed engine object. The timer is not told, so the callbacks
// themselves must turn into nothing. Sixteen frames last 4 s, longer than any of the delays.
TEST_F(TimerFixture, AManagerDisposedOrDestroyedWithTasksPendingHasNoneRun)
{
    int runs = 0;
    auto disposed = std::make_unique<Scheduler>();
    auto destroyed = std::make_unique<Scheduler>();
    auto object = std::make_unique<ObjectScheduler>();
    disposed->runs = destroyed->runs = object->runs = &runs;
    disposed->Schedule(m_Timer);
    destroyed->Schedule(m_Timer);
    object->Schedule(m_Timer);
    EXPECT_EQ(runs, 2) << "the two execute-now tasks";
    disposed->Dispose();
    destroyed.reset();
    object.reset(); // a call on a freed owner would show under the sanitizer
    for (int i = 0; i < 16; ++i)
        Frame();
    EXPECT_EQ(runs, 2);
    // A disposed manager that starts again is served again, by its new tasks only.
    disposed->Schedule(m_Timer);
    EXPECT_EQ(runs, 3);
}

// After a suspend the day change comes on the first tick, not hours late.
TEST(TimerDayTest, DayChangeAfterASuspendIsNotLate)
{
    testing_support::VirtualClock clock(1773158398 - 3 * 3600, "Asia/Shanghai"); // 20:59:58 local
    // Built before the clock jumps, so that it knows the earlier date.
    Timer timer;
    int days = 0;
    auto release = EventManager::OnLinePassDayEvent.Subscribe([&] { ++days; });
    clock.AdvanceSeconds(5 * 3600.0); // suspended until 01:59:58 the next day
    engine::Time::BeginFrame(0.016f);
    timer.Update();
    release->Release();
    EXPECT_EQ(days, 1);
    EXPECT_EQ(timer.TodayRemainTime(), 22 * 3600 + 2);
    engine::Time::Reset();
}

// Only a local date later than any seen is a new day: the clock set back and forward again, or
// the zone moved west and back, comes back to a day already had.
TEST(TimerDayTest, OnlyALaterLocalDateRaisesTheDayChange)
{
    const std::int64_t noon = 1773115200; // 2026-03-10 12:00 in Shanghai (UTC+8)
    testing_support::VirtualClock clock(noon, "Asia/Shanghai");
    Timer timer;
    int days = 0;
    auto release = EventManager::OnLinePassDayEvent.Subscribe([&] { ++days; });
    auto tick = [&]
    {
        clock.AdvanceSeconds(1.0);
        engine::Time::BeginFrame(1.0f);
        timer.Update();
    };
    // Changing TZ has no effect on the C library's zone data until it is read again, so the reload
    // follows at once.
    auto zone = [](const char* name)
    {
        setenv("TZ", name, 1);
        engine::Clock::ReloadTimeZone();
    };
    // The number of days is the running total after the step, not the change made by it.
    struct Step
    {
        const char* what;
        std::function<void()> change;
        int days;
    };
    const Step steps[] = {
        {"clock set back a day", [&] { clock.SetUtcSeconds(noon - 86400); }, 0},
        {"clock set forward again", [&] { clock.SetUtcSeconds(noon + 5); }, 0},
        {"zone moved west (9 March there)", [&] { zone("America/Los_Angeles"); }, 0},
        {"zone moved back", [&] { zone("Asia/Shanghai"); }, 0},
        {"the real next day", [&] { clock.SetUtcSeconds(noon + 86400); }, 1},
        {"back to the day before once more", [&] { clock.SetUtcSeconds(noon); }, 1},
        {"the day after that", [&] { clock.SetUtcSeconds(noon + 2 * 86400); }, 2},
    };
    for (const Step& step : steps)
    {
        step.change();
        // Moves the clock across a second, because the new date is looked at on a one-second tick.
        tick();
        EXPECT_EQ(days, step.days) << step.what;
        EXPECT_GT(timer.TodayRemainTime(), 0)
            << "the countdown follows the clock all the same: " << step.what;
    }
    release->Release();
    engine::Time::Reset();
}

// A zone changed while the game runs (no restart, no call from the game) is read at the next
// one-second tick: today's midnight and the day change follow the new zone.
TEST(TimerDayTest, AZoneChangeWhileRunningIsSeenAtTheNextTick)
{
    const std::int64_t late = 1773185400; // 2026-03-10 23:30 UTC, 2026-03-11 07:30 in Shanghai
    testing_support::VirtualClock clock(late, "UTC");
    Timer timer;
    int days = 0;
    auto release = EventManager::OnLinePassDayEvent.Subscribe([&] { ++days; });
    auto tick = [&]
    {
        clock.AdvanceSeconds(1.0);
        engine::Time::BeginFrame(1.0f);
        timer.Update();
    };
    tick();
    // Taken as the base, so the test measures only the day change that the zone causes.
    const int first = days;
    EXPECT_EQ(timer.TodayRemainTime(), 30 * 60 - 1);
    setenv("TZ", "Asia/Shanghai", 1);
    tick();
    // The second tick is at 23:30:02 UTC, which is 07:30:02 on the 11th in Shanghai. That leaves
    // 16 h 29 min 58 s, and the later date raises one day change.
    EXPECT_EQ(timer.TodayRemainTime(), 16 * 3600 + 30 * 60 - 2);
    EXPECT_EQ(days, first + 1);
    release->Release();
    engine::Time::Reset();
}

} // namespace
