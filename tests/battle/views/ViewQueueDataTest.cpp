/*
 * These tests check a queue of view tasks that run one after another. Drain starts the task at the
 * front, and the task reports its end through a callback it was given, perhaps much later. Ending
 * only marks the task; a later Drain removes it and starts the next, so something has to keep
 * calling Drain. The helper below holds the callback back so that a test can choose when a task
 * ends.
 */
#include "battle/views/ViewQueueData.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace
{

using Queue = std::deque<std::shared_ptr<ViewQueueData>>;

// A task that records its start and keeps its completion callback for the test to call.
struct HeldTask
{
    std::vector<std::string>* log = nullptr;
    std::string name;
    engine::Action<> done;

    // The task keeps a pointer to this object, so the HeldTask must outlive it and stay where it
    // is. The tests declare it before the queue, which makes it the later one to be destroyed.
    std::shared_ptr<ViewQueueData> Make()
    {
        return std::make_shared<ViewQueueData>(
            [this](engine::Action<> finish)
            {
                log->push_back(name);
                // The callback is stored only once the task runs, so done is empty until a Drain
                // has started it.
                done = std::move(finish);
            });
    }
};

TEST(ViewQueueDataTest, ATaskIsExecutingUntilItReportsItsEnd)
{
    engine::Action<> done;
    ViewQueueData task([&done](engine::Action<> finish) { done = std::move(finish); });
    EXPECT_FALSE(task.Executing());
    EXPECT_FALSE(task.Executed());
    task.Execute();
    EXPECT_TRUE(task.Executing());
    EXPECT_FALSE(task.Executed());
    done();
    EXPECT_FALSE(task.Executing());
    EXPECT_TRUE(task.Executed());
}

TEST(ViewQueueDataTest, OneTaskRunsAtATimeAndItsSuccessorStartsAtTheDrainAfterItsEnd)
{
    std::vector<std::string> started;
    HeldTask first{&started, "first"};
    HeldTask second{&started, "second"};
    Queue queue{first.Make(), second.Make()};

    ViewQueueData::Drain(queue);
    EXPECT_EQ(started, std::vector<std::string>{"first"});
    // The front task is still running, so more drains neither start it again nor pass it over.
    ViewQueueData::Drain(queue);
    ViewQueueData::Drain(queue);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_EQ(queue.size(), 2u);

    first.done();
    // The callback alone leaves the queue as it was. The next Drain removes the finished task and
    // starts its successor in the same call.
    EXPECT_EQ(queue.size(), 2u);
    ViewQueueData::Drain(queue);
    EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.size(), 1u);
    second.done();
    ViewQueueData::Drain(queue);
    EXPECT_TRUE(queue.empty());
    // Draining an empty queue must do nothing.
    ViewQueueData::Drain(queue);
}

TEST(ViewQueueDataTest, ATaskThatEndsInsideExecuteIsRemovedAtTheNextDrain)
{
    std::vector<std::string> started;
    HeldTask second{&started, "second"};
    Queue queue{std::make_shared<ViewQueueData>(
                    [&started](engine::Action<> finish)
                    {
                        started.push_back("first");
                        finish();
                    }),
                second.Make()};
    ViewQueueData::Drain(queue);
    EXPECT_EQ(started, std::vector<std::string>{"first"});
    // The task ended while Execute was still running, yet it stays at the front and the second has
    // not started. A Drain that has started a task goes no further.
    EXPECT_TRUE(queue.front()->Executed());
    ViewQueueData::Drain(queue);
    EXPECT_EQ(started, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(queue.size(), 1u);
}

TEST(ViewQueueDataTest, ATaskWithoutAnActionEndsAtOnceSoItCannotBlockTheQueue)
{
    std::vector<std::string> started;
    HeldTask next{&started, "next"};
    // The first task has nothing to run and so nobody to report its end. Execute logs an error and
    // marks it as done itself, or the queue would wait for it for good.
    Queue queue{std::make_shared<ViewQueueData>(), next.Make()};
    testing_support::LogCapture log;
    ViewQueueData::Drain(queue);
    EXPECT_TRUE(log.HasError("ViewQueueData.Execute"));
    EXPECT_FALSE(queue.front()->Executing());
    EXPECT_TRUE(queue.front()->Executed());
    ViewQueueData::Drain(queue);
    EXPECT_EQ(started, std::vector<std::string>{"next"});
}

TEST(ViewQueueDataTest, AnEmptyEntryIsDroppedAndALateCallbackOfAGoneTaskDoesNothing)
{
    std::vector<std::string> started;
    HeldTask task{&started, "task"};
    // A null entry does not use up a Drain: it is dropped and the task behind it starts in the
    // same call.
    Queue queue{nullptr, task.Make()};
    ViewQueueData::Drain(queue);
    EXPECT_EQ(started, std::vector<std::string>{"task"});
    // Clearing the queue lets go of the task while the helper still holds its callback. Calling it
    // afterwards must not touch the task that is gone.
    queue.clear();
    task.done();
}

} // namespace
