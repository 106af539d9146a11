#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace testing_support
{

class HeadlessApp;

// Waits on a condition instead of on time. The condition is looked at before each step and once
// after the last one; the result converts to true when it held, and otherwise says how long it
// was waited for (ASSERT_TRUE(PumpUntil(...)) << "what was awaited").

// Frames of a headless app, at most maxFrames of them (fewer when the app quits).
testing::AssertionResult PumpUntil(HeadlessApp& app, const std::function<bool()>& condition,
                                   int maxFrames = 600);

// One step at a time (a frame, a client's Pump), at most maxSteps steps.
testing::AssertionResult PumpUntil(const std::function<void()>& step, const std::function<bool()>& condition,
                                   int maxSteps);

// For work done on other threads or processes (a loopback server, the mixer, a child program):
// steps until the condition holds or the wall-clock limit has passed, leaving the processor to
// the other threads for a moment between steps. The limit only bounds a failure; a passing
// wait takes as long as the condition needs.
testing::AssertionResult PumpUntil(const std::function<void()>& step, const std::function<bool()>& condition,
                                   std::chrono::milliseconds limit);

// The same without a step.
testing::AssertionResult WaitUntil(const std::function<bool()>& condition,
                                   std::chrono::milliseconds limit = std::chrono::seconds(10));

} // namespace testing_support
