/*
 * Checks coroutine tasks against a headless main loop. A test typically keeps a
 * TaskCompletionSource as the producing end, hands its Task to a small coroutine, completes the
 * source and then advances the loop with RunFrames. Completing a source marks its own task done at
 * once but merely queues the waiting coroutine, so effects on the awaiter are checked after a
 * further frame. The coroutines write to the fixture's recorder as strings joined by colons, which
 * the tests compare or count.
 */
#include "../core/LifecycleProbe.h"

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/TaskScheduler.h"
#include "engine/core/Time.h"
#include "engine/routine/Task.h"
#include "support/EventRecorder.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using engine::Task;
using engine::TaskCompletionSource;
using engine::TaskStatus;

class TaskTest : public ::testing::Test
{
protected:
    // Declared first so it outlives the objects that record into it.
    testing_support::EventRecorder events;
    testing_support::HeadlessApp app;
};

// Runs inside the call up to co_await and suspends there if the input is still pending. The input
// is held by value, so the coroutine keeps its own handle, while the recorder is a reference and
// must outlive the suspended coroutine; the fixture's member does.
Task<int> AddOne(Task<int> input, testing_support::EventRecorder& events)
{
    events.Record("before");
    const int value = co_await input;
    events.Record("after", value, engine::Time::FrameCount());
    co_return value + 1;
}

TEST_F(TaskTest, CompletionResumesAwaitersOnTheMainLoopNotInline)
{
    TaskCompletionSource<int> source;
    Task<int> result = AddOne(source.Task(), events);
    EXPECT_EQ(events.Events(), (std::vector<std::string>{"before"})) << "runs to its first wait at once";
    EXPECT_FALSE(result.IsDone());

    app.RunFrames(2);
    ASSERT_TRUE(source.SetResult(41));
    EXPECT_TRUE(source.Task().IsDone());
    EXPECT_EQ(events.Count("after:41:2"), 0u) << "not resumed inside SetResult";
    EXPECT_FALSE(result.IsDone());

    app.RunFrames(1);
    EXPECT_EQ(events.Count("after:41:3"), 1u);
    ASSERT_TRUE(result.IsSucceeded());
    EXPECT_EQ(result.Result(), 42);
}

// The single frame must carry three resumptions, 0 becoming 1, then 2, then 3: a completion that
// happens while the loop is resuming coroutines still gets its awaiter resumed in the same frame.
TEST_F(TaskTest, AChainOfAwaitsCompletesWithinOneFrame)
{
    TaskCompletionSource<int> source;
    Task<int> first = AddOne(source.Task(), events);
    Task<int> second = AddOne(first, events);
    Task<int> third = AddOne(second, events);
    source.SetResult(0);
    app.RunFrames(1);
    ASSERT_TRUE(third.IsDone());
    EXPECT_EQ(third.Result(), 3);
}

TEST_F(TaskTest, AwaitingACompletedTaskDoesNotWait)
{
    Task<int> result = AddOne(Task<int>::FromResult(1), events);
    EXPECT_TRUE(result.IsDone());
    EXPECT_EQ(result.Result(), 2);
}

TEST_F(TaskTest, WhenAllGathersResultsInOrderOnceEveryTaskIsDone)
{
    TaskCompletionSource<int> a;
    TaskCompletionSource<int> b;
    TaskCompletionSource<int> c;
    Task<std::vector<int>> all = engine::WhenAll({a.Task(), b.Task(), c.Task()});
    // c and a finish before b, yet the results come out by position in the list, not by time of
    // completion.
    c.SetResult(3);
    a.SetResult(1);
    app.RunFrames(2);
    EXPECT_FALSE(all.IsDone());
    b.SetResult(2);
    app.RunFrames(1);
    ASSERT_TRUE(all.IsSucceeded());
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));

    // With nothing to wait for, the combined task is done on return, without a frame.
    EXPECT_TRUE(engine::WhenAll(std::vector<Task<int>>{}).IsSucceeded());
    EXPECT_TRUE(engine::WhenAll(std::vector<Task<>>{}).IsSucceeded());
}

TEST_F(TaskTest, WhenAllFaultsWithTheFirstFaultAfterAllAreDone)
{
    TaskCompletionSource<> a;
    TaskCompletionSource<> b;
    TaskCompletionSource<> c;
    Task<> all = engine::WhenAll({a.Task(), b.Task(), c.Task()});
    // c faults before b in time, but b stands earlier in the list and its exception is the one
    // reported, so "first" means list order.
    c.SetException(std::make_exception_ptr(std::runtime_error("third")));
    b.SetException(std::make_exception_ptr(std::runtime_error("second")));
    app.RunFrames(1);
    EXPECT_FALSE(all.IsDone()) << "waits for the last one";
    a.SetResult();
    app.RunFrames(1);
    ASSERT_TRUE(all.IsFaulted());
    EXPECT_THROW(
        {
            try
            {
                all.Result();
            }
            catch (const std::runtime_error& e)
            {
                EXPECT_STREQ(e.what(), "second");
                throw;
            }
        },
        std::runtime_error);
}

TEST_F(TaskTest, WaitUntilCompletesInTheFrameTheConditionHolds)
{
    int counter = 0;
    engine::Runtime::FrameServices().Add([&] { ++counter; });
    // The condition is polled after the frame's services have run: counter is 2 after two frames,
    // and the third frame raises it to 3 and ends the wait in that same frame.
    Task<> waiting = Task<>::WaitUntil([&] { return counter >= 3; });
    EXPECT_FALSE(waiting.IsDone());
    app.RunFrames(2);
    EXPECT_FALSE(waiting.IsDone());
    app.RunFrames(1);
    EXPECT_TRUE(waiting.IsSucceeded());
    EXPECT_TRUE(Task<>::WaitUntil([] { return true; }).IsSucceeded()) << "already true";
    EXPECT_EQ(engine::TaskScheduler::PollCount(), 0u);
}

TEST_F(TaskTest, ThrowingConditionFaultsTheWait)
{
    bool armed = false;
    Task<> waiting = Task<>::WaitUntil(
        [&]() -> bool
        {
            if (armed) throw std::runtime_error("condition broke");
            return false;
        });
    app.RunFrames(1);
    armed = true;
    // The exception thrown while polling is kept in the task instead of leaving RunFrames, and
    // Result throws it again.
    app.RunFrames(1);
    EXPECT_TRUE(waiting.IsFaulted());
    EXPECT_THROW(waiting.Result(), std::runtime_error);
}

TEST_F(TaskTest, CompletingTwiceIsRefusedAndLoggedAndTheFirstResultStands)
{
    testing_support::LogCapture log;
    TaskCompletionSource<std::string> source;
    EXPECT_TRUE(source.SetResult("first"));
    EXPECT_FALSE(source.SetResult("second"));
    EXPECT_FALSE(source.SetException(std::make_exception_ptr(std::runtime_error("late"))));
    EXPECT_FALSE(source.TrySetResult("third"));
    // SetResult and SetException log an error when refused, TrySetResult refuses without logging,
    // hence 2 and not 3.
    EXPECT_EQ(log.ErrorCount(), 2u);
    EXPECT_EQ(source.Task().Result(), "first");
}

Task<int> Fails()
{
    // Awaiting a completed task does not suspend, so the throw happens during the call, yet it is
    // stored in the returned task and surfaces where that task is awaited.
    co_await Task<>::Completed();
    throw std::runtime_error("task broke");
}

Task<std::string> Catches(testing_support::EventRecorder& events)
{
    try
    {
        co_await Fails();
    }
    catch (const std::runtime_error& e)
    {
        events.Record("caught", e.what());
    }
    co_return "recovered";
}

TEST_F(TaskTest, ExceptionsTravelToTheAwaiter)
{
    Task<std::string> result = Catches(events);
    app.RunFrames(1);
    EXPECT_EQ(events.Count("caught:task broke"), 1u);
    ASSERT_TRUE(result.IsSucceeded());
    EXPECT_EQ(result.Result(), "recovered");
}

TEST_F(TaskTest, ResultBeforeCompletionThrowsAndAnUnobservedFaultIsLogged)
{
    TaskCompletionSource<int> pending;
    EXPECT_THROW(pending.Task().Result(), std::logic_error);

    testing_support::LogCapture log;
    {
        // Neither awaited nor read, the fault is reported when the block ends and the source is
        // destroyed together with its task.
        TaskCompletionSource<int> failing;
        failing.SetException(std::make_exception_ptr(std::runtime_error("nobody listened")));
    }
    EXPECT_TRUE(log.HasError("nobody listened"));
}

TEST_F(TaskTest, RoutineCanAwaitATaskAndGetsItsResult)
{
    engine::GameObject* object = engine::GameObject::Create("Host");
    auto* host = object->AddComponent<engine_tests::LifecycleProbe>(events, "Host");
    TaskCompletionSource<int> source;
    // The lambda's captures live in the body object, not in the coroutine frame, so body must stay
    // alive until the routine has finished.
    auto body = [&]() -> engine::Routine
    {
        const int value = co_await source.Task();
        events.Record("got", value);
    };
    host->StartRoutine(body());
    app.RunFrames(2);
    source.SetResult(7);
    app.RunFrames(1);
    EXPECT_EQ(events.Count("got:7"), 1u);
}

TEST_F(TaskTest, ResetFreesSuspendedTasks)
{
    TaskCompletionSource<int> source;
    {
        Task<int> result = AddOne(source.Task(), events);
        EXPECT_FALSE(result.IsDone());
    }
    source.SetResult(1);
    engine::Runtime::Reset(); // the queued continuation (and its frame) is freed, not run
    EXPECT_EQ(engine::TaskScheduler::PendingCount(), 0u);
    EXPECT_EQ(events.Count("after:1:0"), 0u);
}

} // namespace
