/*
 * Checks where a looping tween stands after given amounts of time, for loops that restart, run
 * back and forth or never end. One member float is the tweened value: the helper builds a linear
 * tween on it from its current value, and the tests then feed steps and read it. Steps longer than
 * a loop are included.
 */
#include "TweenFixture.h"

#include "engine/tween/TweenShortcuts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::Ease;
using engine::LoopType;
using engine::TweenHandle;
using tween_test::TweenFixture;

namespace
{

class TweenLoopTest : public TweenFixture
{
protected:
    TweenHandle Linear(float end, float duration)
    {
        return engine::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    void ExpectFrames(std::initializer_list<float> expected)
    {
        int frame = 0;
        for (float value : expected)
        {
            Step();
            ++frame;
            EXPECT_NEAR(x, value, 1e-4f) << "frame " << frame;
        }
    }

    float x = 0.0f;
};

} // namespace

TEST_F(TweenLoopTest, RestartLoopsRunFromTheStartEachTime)
{
    TweenHandle tween = Linear(10.0f, 0.2f).SetLoops(3).OnComplete(Record("complete"));
    // A loop boundary shows the start of the next loop; the last loop ends on the end value.
    ExpectFrames({5.0f, 0.0f, 5.0f, 0.0f, 5.0f, 10.0f});
    EXPECT_EQ(events.Count("complete"), 1u);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLoopTest, YoyoLoopsRunBackEveryOtherTime)
{
    Linear(10.0f, 0.2f).SetLoops(4, LoopType::Yoyo);
    ExpectFrames({5.0f, 10.0f, 5.0f, 0.0f, 5.0f, 10.0f, 5.0f, 0.0f});
}

TEST_F(TweenLoopTest, YoyoPlaysTheEasingBackwards)
{
    // After 1.25 s the second loop is 0.25 back from the end, at 0.75. InQuad gives 0.75 * 0.75 *
    // 10 = 5.625; easing the way back afresh would give 9.375.
    Linear(10.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Step(1, 1.25f); // a quarter into the way back: InQuad at 0.75
    EXPECT_NEAR(x, 5.625f, 1e-4f);
}

TEST_F(TweenLoopTest, CompletedLoopsCount)
{
    // Without auto-kill the finished tween stays alive, so its loops and durations can still be
    // read.
    TweenHandle tween = Linear(10.0f, 0.2f).SetLoops(3).SetAutoKill(false);
    Step(3);
    EXPECT_EQ(tween.CompletedLoops(), 1);
    Step(3);
    EXPECT_EQ(tween.CompletedLoops(), 3);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_FLOAT_EQ(tween.Duration(), 0.6f);
    EXPECT_FLOAT_EQ(tween.Duration(false), 0.2f);
}

TEST_F(TweenLoopTest, ForeverLoopsUntilCompletedAtTheEndOfTheCurrentLoop)
{
    TweenHandle tween = Linear(10.0f, 0.2f).SetLoops(-1).OnComplete(Record("complete"));
    EXPECT_EQ(tween.Duration(), std::numeric_limits<float>::infinity());
    // 10.1 s is fifty loops of 0.2 s and half of another. The wider tolerance allows for rounding
    // summed over 101 steps.
    Step(101);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    EXPECT_TRUE(tween.IsPlaying());
    tween.Complete();
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(events.Count("complete"), 1u);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLoopTest, AStepLongerThanSeveralLoopsLandsInTheRightPlace)
{
    Linear(10.0f, 0.2f).SetLoops(5);
    // 0.7 s is three and a half loops, so x is halfway at 5. The next step overshoots the total of
    // 1 s and must stop on the end value.
    Step(1, 0.7f);
    EXPECT_NEAR(x, 5.0f, 1e-3f);
    Step(1, 5.0f);
    EXPECT_FLOAT_EQ(x, 10.0f);
}
