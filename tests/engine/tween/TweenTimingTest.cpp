/*
 * Feeds time to tweens by hand and checks the values they write, the callbacks they fire and what
 * their handles report. A tween is built from a getter and a setter, configured by chained calls,
 * then advanced by Step(), which adds 0.1 s unless a count or a length is given. Callbacks write
 * into the fixture's event log, so both their number and their order can be compared. Set-up done
 * before the first step matters, because a plain tween reads its start value on that step.
 */
#include "TweenFixture.h"

#include "engine/tween/TweenShortcuts.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

using engine::Ease;
using engine::TweenHandle;
using tween_test::TweenFixture;

namespace
{

class TweenTimingTest : public TweenFixture
{
protected:
    // Both lambdas work on the live member, so a test can change x between steps and the tween
    // sees it when it reads its start. The linear ease keeps expected values simple: start + (end
    // - start) * elapsed / duration.
    TweenHandle Linear(float end, float duration)
    {
        return engine::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear);
    }

    float x = 0.0f;
};

} // namespace

TEST_F(TweenTimingTest, LinearRunsFrameByFrameCompletesOnceAndIsKilled)
{
    TweenHandle tween = Linear(10.0f, 1.0f).OnComplete(Record("complete"));
    EXPECT_FLOAT_EQ(x, 0.0f) << "nothing moves before the first step";
    for (int frame = 1; frame <= 9; ++frame)
    {
        Step();
        // Elapsed time is a sum of 0.1f steps, which carries rounding, so values on the way get a
        // tolerance while the end value is compared closely.
        EXPECT_NEAR(x, static_cast<float>(frame), 1e-4f) << "frame " << frame;
        EXPECT_TRUE(tween.IsPlaying());
    }
    Step();
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(events.Count("complete"), 1u);
    EXPECT_FALSE(tween.IsActive()) << "auto-kill after completion";
    // Moves x away from the end value: a tween that was still running would write over the 3
    // during the next steps.
    x = 3.0f;
    Step(3);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_EQ(events.Count("complete"), 1u);
}

TEST_F(TweenTimingTest, StartValueIsReadWhenTheTweenFirstRuns)
{
    Linear(10.0f, 1.0f);
    // Set after creation but before the first step, so the tween runs from 5: 5 + (10 - 5) * 0.5 =
    // 7.5. A start read at creation would give 5.
    x = 5.0f;
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 7.5f);
}

TEST_F(TweenTimingTest, EasedValuesAtHalfTime)
{
    struct Case
    {
        Ease ease;
        float expected;
    };
    // Expected values are 10 times the ease at 0.5: InCubic gives 0.5^3 = 0.125, so 1.25, and
    // InExpo gives 2^-5, so 0.3125. Unset lands where OutQuad does, and OutBack is past the end
    // value at this point.
    const Case cases[] = {
        {Ease::Unset, 7.5f},        {Ease::Linear, 5.0f},        {Ease::InQuad, 2.5f},
        {Ease::OutQuad, 7.5f},      {Ease::InCubic, 1.25f},      {Ease::OutBack, 10.876975f},
        {Ease::InExpo, 0.3125f},    {Ease::OutBounce, 7.65625f}, {Ease::InOutBounce, 5.0f},
        {Ease::InOutElastic, 5.0f},
    };
    for (const Case& c : cases)
    {
        // The previous case's tween is only half done and writes to the same x, so it has to go
        // before the next one starts.
        engine::TweenManager::Reset();
        x = 0.0f;
        engine::To([this] { return x; }, [this](float v) { x = v; }, 10.0f, 1.0f).SetEase(c.ease);
        Step(1, 0.5f);
        EXPECT_NEAR(x, c.expected, 1e-4f) << engine::Easing::Name(c.ease);
    }
}

TEST_F(TweenTimingTest, CurveEasingFollowsTheCurveOverItsKeySpan)
{
    // Keys from 0 to 2: the tween's half time is the curve's time 1.
    const engine::AnimationCurve curve(
        {{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.2f, 0.0f, 0.0f}, {2.0f, 1.0f, 0.0f, 0.0f}});
    // Replaces the linear ease set by the helper. The middle key holds 0.2, so half time gives 10
    // * 0.2 = 2 where a linear ease would give 5.
    Linear(10.0f, 1.0f).SetEase(curve);
    Step(1, 0.5f);
    EXPECT_NEAR(x, 2.0f, 1e-4f);
    Step(1, 0.5f);
    EXPECT_FLOAT_EQ(x, 10.0f);
}

TEST_F(TweenTimingTest, DelayThenPlayUpdateCompleteInOrder)
{
    Linear(10.0f, 0.2f)
        .SetDelay(0.3f)
        .OnPlay(Record("play"))
        .OnUpdate(engine::Action<>([this] { events.Record("update", x); }))
        .OnComplete(Record("complete"));
    // Three steps use up the 0.3 s delay and two more run the 0.2 s tween. Three frames leave x at
    // 0 but the log holds a single update:0, so waiting frames fire no update.
    const float expected[] = {0.0f, 0.0f, 0.0f, 5.0f, 10.0f};
    for (int frame = 0; frame < 5; ++frame)
    {
        Step();
        EXPECT_NEAR(x, expected[frame], 1e-4f) << "frame " << frame + 1;
    }
    const std::vector<std::string> order = {"play", "update:0", "update:5", "update:10", "complete"};
    EXPECT_EQ(events.Events(), order);
}

TEST_F(TweenTimingTest, ValueKindsInterpolate)
{
    // The setters below hold references to these locals, so the tweens must not be stepped once
    // the test body has returned.
    double d = 0.0;
    int i = 0;
    engine::Vector2 v2;
    engine::Vector3 v3;
    engine::Color c = engine::Color::Black();
    // Half of 1e12 is checked to within 1. Neighbouring floats near 5e11 are 32768 apart, so the
    // interpolation has to stay in double.
    engine::To([&] { return d; }, [&](double v) { d = v; }, 1.0e12, 1.0f).SetEase(Ease::Linear);
    engine::To([&] { return i; }, [&](int v) { i = v; }, 3, 1.0f).SetEase(Ease::Linear);
    engine::To([&] { return v2; }, [&](engine::Vector2 v) { v2 = v; }, engine::Vector2(2.0f, -4.0f), 1.0f)
        .SetEase(Ease::Linear);
    engine::To([&] { return v3; }, [&](engine::Vector3 v) { v3 = v; }, engine::Vector3(1.0f, 2.0f, 3.0f),
               1.0f)
        .SetEase(Ease::Linear);
    engine::To([&] { return c; }, [&](engine::Color v) { c = v; }, engine::Color::White(), 1.0f)
        .SetEase(Ease::Linear);
    Step(1, 0.5f);
    EXPECT_NEAR(d, 5.0e11, 1.0);
    EXPECT_EQ(i, 2) << "1.5 rounds to 2";
    EXPECT_FLOAT_EQ(v2.x, 1.0f);
    EXPECT_FLOAT_EQ(v2.y, -2.0f);
    EXPECT_FLOAT_EQ(v3.z, 1.5f);
    EXPECT_FLOAT_EQ(c.g, 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
}

TEST_F(TweenTimingTest, ZeroDurationCompletesOnTheFirstStep)
{
    Linear(4.0f, 0.0f).OnComplete(Record("complete"));
    Step();
    EXPECT_FLOAT_EQ(x, 4.0f);
    EXPECT_EQ(events.Count("complete"), 1u);
}

TEST_F(TweenTimingTest, KillLeavesTheValueKillWithCompleteFinishesIt)
{
    float y = 0.0f;
    TweenHandle a = Linear(10.0f, 1.0f).OnComplete(Record("a"));
    TweenHandle b = engine::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f)
                        .SetEase(Ease::Linear)
                        .OnComplete(Record("b"));
    // Both tweens stand at 3 here. Kill() drops the first one where it is, without its callback;
    // Kill(true) first moves the second to its end and fires complete.
    Step(3);
    a.Kill();
    b.Kill(true);
    EXPECT_NEAR(x, 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(y, 10.0f);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // Ten more steps pass the point where the first tween would have ended, so a late write or
    // callback would show.
    Step(10);
    EXPECT_NEAR(x, 3.0f, 1e-4f);
    EXPECT_EQ(events.Count("a"), 0u);
    EXPECT_EQ(events.Count("b"), 1u);
}

TEST_F(TweenTimingTest, CompleteWithAndWithoutCallbacks)
{
    // With auto-kill off the handle stays valid after completion, which lets the test ask
    // IsComplete().
    TweenHandle quiet = Linear(10.0f, 1.0f).SetAutoKill(false).OnComplete(Record("quiet"));
    Step();
    quiet.Complete(false);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_TRUE(quiet.IsComplete());
    EXPECT_TRUE(quiet.IsActive()) << "auto-kill off keeps it";
    EXPECT_EQ(events.Count("quiet"), 0u);

    float y = 0.0f;
    TweenHandle loud = engine::To([&] { return y; }, [&](float v) { y = v; }, 2.0f, 1.0f)
                           .SetDelay(5.0f)
                           .OnComplete(Record("loud"));
    // No step has run yet and the delay is 5 s. The call itself writes the end value, fires the
    // callback and, with auto-kill left on, ends the tween.
    loud.Complete();
    EXPECT_FLOAT_EQ(y, 2.0f) << "completing during the delay still ends at the end value";
    EXPECT_EQ(events.Count("loud"), 1u);
    EXPECT_FALSE(loud.IsActive());
}

TEST_F(TweenTimingTest, PauseHoldsAndPlayResumesWithOnPlay)
{
    TweenHandle tween = Linear(10.0f, 1.0f).OnPlay(Record("play"));
    Step(2);
    tween.Pause();
    // Paused steps add nothing to the elapsed time: two steps before and one after make 0.3 s.
    // OnPlay fires at the first start and again on the resume, hence the count of 2.
    Step(3);
    EXPECT_NEAR(x, 2.0f, 1e-4f);
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Step();
    EXPECT_NEAR(x, 3.0f, 1e-4f);
    EXPECT_EQ(events.Count("play"), 2u);
    EXPECT_NEAR(tween.Elapsed(), 0.3f, 1e-5f);
    EXPECT_FLOAT_EQ(tween.Duration(), 1.0f);
}

TEST_F(TweenTimingTest, CreatedPausedWaitsForPlay)
{
    TweenHandle tween = Linear(10.0f, 1.0f).Pause();
    Step(3);
    EXPECT_FLOAT_EQ(x, 0.0f);
    tween.Play();
    Step();
    EXPECT_NEAR(x, 1.0f, 1e-4f);
}

TEST_F(TweenTimingTest, RestartAfterADelayChangeWaitsTheNewDelay)
{
    TweenHandle tween = Linear(10.0f, 0.2f)
                            .SetDelay(0.2f)
                            .SetAutoKill(false)
                            .OnPlay(Record("play"))
                            .OnComplete(Record("complete"));
    Step(4);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_EQ(events.Count("complete"), 1u);

    // Restarting needs a live tween, so auto-kill is off. The second argument replaces the 0.2 s
    // delay, and true makes the run wait for it: three steps of delay, then two of movement.
    tween.Restart(true, 0.3f);
    EXPECT_FLOAT_EQ(x, 0.0f) << "a restart shows the start at once";
    EXPECT_FLOAT_EQ(tween.Delay(), 0.3f);
    const float expected[] = {0.0f, 0.0f, 0.0f, 5.0f, 10.0f};
    for (int frame = 0; frame < 5; ++frame)
    {
        Step();
        EXPECT_NEAR(x, expected[frame], 1e-4f) << "frame " << frame + 1;
    }
    EXPECT_EQ(events.Count("complete"), 2u);
    EXPECT_EQ(events.Count("play"), 2u);

    tween.Restart(false);
    Step();
    EXPECT_NEAR(x, 5.0f, 1e-4f) << "without the delay it runs at once";
}

TEST_F(TweenTimingTest, RestartKeepsTheStartValuesFirstRead)
{
    TweenHandle tween = Linear(10.0f, 0.2f).SetAutoKill(false);
    x = 4.0f;
    Step(2);
    // The start was read as 4 on the first step. Restart goes back to that stored value and does
    // not read x again, or it would show 8.
    x = 8.0f;
    tween.Restart();
    EXPECT_FLOAT_EQ(x, 4.0f);
}

TEST_F(TweenTimingTest, ChangeStartAndEndThenRestartReusesTheTween)
{
    TweenHandle bar = Linear(0.5f, 0.2f).SetAutoKill(false);
    Step(2);
    EXPECT_FLOAT_EQ(x, 0.5f);

    // The finished tween now runs from 0.5 to 0.25, so one step of its 0.2 s gives 0.5 - 0.25 *
    // 0.5 = 0.375.
    bar.ChangeStartValue(x).ChangeEndValue(0.25f);
    bar.Restart();
    Step();
    EXPECT_NEAR(x, 0.375f, 1e-5f);
    Step();
    EXPECT_FLOAT_EQ(x, 0.25f);
}

TEST_F(TweenTimingTest, ChangeEndValueMidRunRewindsToTheStart)
{
    TweenHandle tween = Linear(10.0f, 1.0f);
    Step(5);
    // The second argument is a new duration. After the rewind, 0.5 s of 2 s is a quarter of the
    // way to 20, which is 5.
    tween.ChangeEndValue(20, 2.0f); // an int converts to the float tween
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(tween.Elapsed(), 0.0f);
    EXPECT_TRUE(tween.IsPlaying());
    Step(5);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
}

TEST_F(TweenTimingTest, SnapStartValueTakesTheCurrentValue)
{
    TweenHandle tween = Linear(10.0f, 1.0f);
    Step(5);
    x = 6.0f;
    // A duration of -1 keeps the old 1 s, and true takes the current x as the start: 6 + (8 - 6) *
    // 0.5 = 7. With the old start of 0 it would be 4.
    tween.ChangeEndValue(8.0f, -1.0f, true);
    Step(5);
    EXPECT_NEAR(x, 7.0f, 1e-4f);
}

TEST_F(TweenTimingTest, FromJumpsAtOnceAndEndsAtTheCurrentValue)
{
    x = 2.0f;
    // Without an argument the roles swap: x jumps to 9 during the call and runs back to the 2 it
    // held, passing 9 - 7 * 0.5 = 5.5.
    Linear(9.0f, 1.0f).From();
    EXPECT_FLOAT_EQ(x, 9.0f);
    Step(5);
    EXPECT_NEAR(x, 5.5f, 1e-4f);
    Step(5);
    EXPECT_FLOAT_EQ(x, 2.0f);

    x = 0.0f;
    // With an argument the tween starts there and still ends at its own target, here 1.
    Linear(1.0f, 1.0f).From(100.0);
    EXPECT_FLOAT_EQ(x, 100.0f);
    Step(10);
    EXPECT_FLOAT_EQ(x, 1.0f);
}

TEST_F(TweenTimingTest, UnscaledTweensIgnoreTheTimeScale)
{
    float y = 0.0f;
    Linear(10.0f, 1.0f);
    engine::To([&] { return y; }, [&](float v) { y = v; }, 10.0f, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is scaled time, the second unscaled. Passing 0 and 0.5 acts like a game
    // frozen by its time scale.
    engine::TweenManager::Update(0.0f, 0.5f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 5.0f);
}

TEST_F(TweenTimingTest, BadInputIsLoggedAndHarmless)
{
    testing_support::LogCapture log;
    // A negative duration is logged and becomes 0; the tween is still made.
    TweenHandle negative = Linear(1.0f, -2.0f);
    EXPECT_TRUE(log.HasError("duration must be a finite number"));
    EXPECT_FLOAT_EQ(negative.Duration(), 0.0f);

    TweenHandle tween = Linear(1.0f, 1.0f);
    tween.SetDelay(-1.0f);
    EXPECT_TRUE(log.HasError("Tween::SetDelay"));
    tween.ChangeEndValue(engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(log.HasError("a Vector3 value does not fit this tween"));
    // From() is refused only after the tween has run, so one step has to come first.
    Step();
    tween.From();
    EXPECT_TRUE(log.HasError("Tween::From: the tween has already run"));

    // A handle that refers to no tween still accepts chained calls, and its queries answer false
    // or 0.
    TweenHandle gone;
    gone.SetEase(Ease::InBack).OnComplete(Record("never")).Restart();
    EXPECT_FALSE(gone.IsActive());
    EXPECT_FLOAT_EQ(gone.Elapsed(), 0.0f);
}
