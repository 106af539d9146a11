/*
 * Repeats work until a condition holds and reports the outcome as a gtest result. The app form
 * leaves the loop to the app's own RunUntil, the step form counts its turns, and the timed form
 * checks a deadline between growing pauses; WaitUntil is the timed form with no work to do.
 */
#include "support/PumpUntil.h"

#include "support/HeadlessApp.h"

#include <algorithm>
#include <thread>

namespace testing_support
{

testing::AssertionResult PumpUntil(HeadlessApp& app, const std::function<bool()>& condition, int maxFrames)
{
    const std::int64_t before = app.Backend().FramesRun();
    if (app.RunUntil(condition, maxFrames)) return testing::AssertionSuccess();
    // The backend's count may already stand above zero when the wait begins, so only the
    // difference is reported; 37 frames out of 600 reads as the app having quit.
    const std::int64_t ran = app.Backend().FramesRun() - before;
    return testing::AssertionFailure()
           << "the condition still did not hold after " << ran << " frame(s) (at most " << maxFrames
           << (ran < maxFrames ? "; the app quit" : "") << ")";
}

testing::AssertionResult PumpUntil(const std::function<void()>& step, const std::function<bool()>& condition,
                                   int maxSteps)
{
    // With maxSteps 3 the condition is looked at up to four times and the step runs three times;
    // with 0 it is looked at once.
    for (int i = 0; i < maxSteps; ++i)
    {
        if (condition()) return testing::AssertionSuccess();
        step();
    }
    if (condition()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the condition still did not hold after " << maxSteps << " step(s)";
}

testing::AssertionResult PumpUntil(const std::function<void()>& step, const std::function<bool()>& condition,
                                   std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // Polling, not a timing assumption: the pause between looks grows from 1 ms to 8 ms, so a
    // quick condition is seen at once and a slow one costs the other threads little.
    std::chrono::milliseconds pause(1);
    long steps = 0;
    while (!condition())
    {
        // Reached only after the condition has failed, so one that comes true during the last
        // pause still passes.
        if (std::chrono::steady_clock::now() >= deadline)
            return testing::AssertionFailure() << "the condition still did not hold after " << limit.count()
                                               << " ms (" << steps << " step(s))";
        // WaitUntil passes an empty function, and calling that would throw.
        if (step) step();
        ++steps;
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(8));
    }
    return testing::AssertionSuccess();
}

testing::AssertionResult WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    return PumpUntil(std::function<void()>(), condition, limit);
}

} // namespace testing_support
