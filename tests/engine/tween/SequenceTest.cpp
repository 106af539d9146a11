/*
 * Drives sequences frame by frame through the fixture and compares the animated floats and the
 * recorded events with a timeline worked out by hand. A plain Step() advances 0.1 seconds, which
 * is what the expected numbers are built on. Tweens write straight into local floats, and
 * callbacks append to the event list shared through the fixture, so both values and callback order
 * can be checked. The later tests cover restarting, looping, killing, nesting and refused building
 * calls.
 */
#include "TweenFixture.h"

#include "engine/tween/TweenShortcuts.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

using engine::Ease;
using engine::LoopType;
using engine::SequenceHandle;
using engine::TweenHandle;
using tween_test::TweenFixture;

namespace
{

class SequenceTest : public TweenFixture
{
protected:
    // The getter and setter hold a reference to the caller's float, so it must outlive the tween's
    // last step. Linear ease keeps expected values simple: start + (end - start) * elapsed /
    // duration.
    TweenHandle Linear(float& value, float end, float duration)
    {
        return engine::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

} // namespace

TEST_F(SequenceTest, AppendJoinInsertCallbacksAndIntervalsTimingTable)
{
    float a = 0, b = 0, c = 0, d = 0, e = 0;
    SequenceHandle seq = engine::CreateSequence();
    // Join starts a tween with the last appended one, while Append starts at the current end. That
    // end is 0.4 and not 0.2 after the first two, because the joined tween is longer. A delay
    // counts as part of the joined tween: 0.5 + 0.1 + 0.1 = 0.7. The insert ends at 0.2 and so
    // doesn't lengthen anything.
    seq.Append(Linear(a, 1, 0.2f).OnComplete(Record("a")))               // 0.0 .. 0.2
        .Join(Linear(b, 1, 0.4f).OnComplete(Record("b")))                // 0.0 .. 0.4
        .AppendCallback(Record("callback"))                              // at 0.4
        .AppendInterval(0.1f)                                            // to 0.5
        .Append(Linear(c, 1, 0.2f).OnComplete(Record("c")))              // 0.5 .. 0.7
        .Join(Linear(d, 1, 0.1f).SetDelay(0.1f).OnComplete(Record("d"))) // 0.6 .. 0.7
        .Insert(0.1f, Linear(e, 1, 0.1f).OnComplete(Record("e")))        // 0.1 .. 0.2
        .OnComplete(Record("sequence"));
    EXPECT_NEAR(seq.Duration(), 0.7f, 1e-6f);

    struct Row
    {
        std::array<float, 5> values; // a b c d e after the frame
        std::vector<std::string> events;
    };
    // One row per 0.1 second step. In the second, at 0.2, a and e both end, and their events come
    // in timeline start order. In the fourth, b completes before the callback placed at the same
    // time.
    const Row rows[] = {
        {{0.5f, 0.25f, 0, 0, 0}, {}},
        {{1, 0.5f, 0, 0, 1}, {"a", "e"}},
        {{1, 0.75f, 0, 0, 1}, {}},
        {{1, 1, 0, 0, 1}, {"b", "callback"}},
        {{1, 1, 0, 0, 1}, {}},
        {{1, 1, 0.5f, 0, 1}, {}},
        {{1, 1, 1, 1, 1}, {"c", "d", "sequence"}},
    };
    int frame = 0;
    for (const Row& row : rows)
    {
        // Cleared before the step so that a row sees just its own frame's events.
        events.Clear();
        Step();
        ++frame;
        const std::array<float, 5> now = {a, b, c, d, e};
        for (std::size_t i = 0; i < now.size(); ++i)
            EXPECT_NEAR(now[i], row.values[i], 1e-4f) << "frame " << frame << " value " << i;
        EXPECT_EQ(events.Events(), row.events) << "frame " << frame;
    }
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, ATweenReadsItsStartWhenTheTimelineReachesIt)
{
    float y = 0.0f;
    engine::CreateSequence().Append(Linear(y, 300, 0.3f)).Append(Linear(y, 301, 0.2f));
    Step(3);
    EXPECT_NEAR(y, 300.0f, 1e-3f);
    Step();
    // Halfway from 300 to 301. Had the start been read while building, when y was 0, this would be
    // 150.5.
    EXPECT_NEAR(y, 300.5f, 1e-3f) << "the second move starts where the first ended";
}

TEST_F(SequenceTest, JoinedTweensStartTogetherAndNestedCompletionsRun)
{
    // The pop-up open: a short helper tween whose completion zeroes the scale, joined with the
    // scale-in, both from the start of a paused sequence played later.
    float scale = 0.5f;
    float helper = 0.0f;
    SequenceHandle open = engine::CreateSequence().Pause();
    open.Join(Linear(helper, 1, 0.1f)
                  .OnComplete(engine::Action<>(
                      [&]
                      {
                          // Recorded before the reset, so the event carries the scale left by the
                          // previous step, 0.5625.
                          events.Record("zero", scale);
                          scale = 0;
                      })));
    open.Join(Linear(scale, 1, 0.4f));
    open.OnComplete(Record("opened"));
    Step(2, 0.05f);
    EXPECT_FLOAT_EQ(scale, 0.5f) << "paused";
    open.Play();
    Step(1, 0.05f);
    EXPECT_FLOAT_EQ(helper, 0.5f);
    // 0.5 + 0.5 * 0.05 / 0.4 = 0.5625. The two paused steps before Play add nothing.
    EXPECT_FLOAT_EQ(scale, 0.5625f) << "both run from the first step";
    Step(1, 0.05f);
    // 0.5 + 0.5 * 0.1 / 0.4 = 0.625. The tween works from the start it read earlier, so the zero
    // written by the callback is overwritten in the same step.
    EXPECT_FLOAT_EQ(scale, 0.625f) << "the helper's completion runs first, the scale tween writes after it";
    Step(6, 0.05f);
    EXPECT_FLOAT_EQ(scale, 1.0f);
    const std::vector<std::string> expected = {"zero:0.5625", "opened"};
    EXPECT_EQ(events.Events(), expected);
}

TEST_F(SequenceTest, EmptySequenceCompletesOnItsFirstStep)
{
    SequenceHandle seq = engine::CreateSequence().OnComplete(Record("done"));
    // With no length to run, completion still waits for a step and then follows the normal path,
    // callback and kill included.
    Step();
    EXPECT_EQ(events.Count("done"), 1u);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, DelayAndRestartWithTheDelay)
{
    float y = 0.0f;
    // Without auto kill off, the sequence would be gone after completing and Restart would have
    // nothing to act on.
    SequenceHandle rise = engine::CreateSequence().SetAutoKill(false).SetDelay(0.3f);
    rise.Append(Linear(y, 8, 0.2f)).OnComplete(Record("done"));
    Step(3);
    EXPECT_FLOAT_EQ(y, 0.0f);
    Step(2);
    EXPECT_FLOAT_EQ(y, 8.0f);
    rise.Restart();
    // Restart puts the value back at once, before another step runs.
    EXPECT_FLOAT_EQ(y, 0.0f);
    Step(3);
    EXPECT_FLOAT_EQ(y, 0.0f) << "the delay is waited again";
    Step();
    EXPECT_NEAR(y, 4.0f, 1e-4f);
    Step();
    EXPECT_EQ(events.Count("done"), 2u);
}

TEST_F(SequenceTest, PrependIntervalMovesEverythingLater)
{
    float y = 0.0f;
    // The tween moves to 0.2 .. 0.3 and the callback to 0.3, though both were added before the
    // interval.
    engine::CreateSequence().Append(Linear(y, 1, 0.1f)).AppendCallback(Record("end")).PrependInterval(0.2f);
    Step(2);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_EQ(events.Count("end"), 0u);
    Step();
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(events.Count("end"), 1u);
}

TEST_F(SequenceTest, RestartLoopsRewindTheNestedTweens)
{
    float x = 0.0f;
    engine::CreateSequence().AppendInterval(0.1f).Append(Linear(x, 10, 0.2f)).SetLoops(2);
    // One loop lasts 0.3 seconds. Frame 3 falls on the loop boundary and shows 0, not 10, because
    // the nested tween has already been rewound for the second pass. The last frame has no loop
    // after it and keeps 10.
    const float expected[] = {0, 5, 0, 0, 5, 10};
    for (int frame = 0; frame < 6; ++frame)
    {
        Step();
        EXPECT_NEAR(x, expected[frame], 1e-4f) << "frame " << frame + 1;
    }
}

TEST_F(SequenceTest, YoyoSequenceRunsItsTimelineBack)
{
    float x = 0.0f;
    float y = 0.0f;
    engine::CreateSequence()
        .Append(Linear(x, 10, 0.2f))
        .Append(Linear(y, 10, 0.2f))
        .InsertCallback(0.1f, Record("mark"))
        .SetLoops(2, LoopType::Yoyo);
    Step(4);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 10.0f);
    // The fifth step is the first on the way back, at timeline position 0.3: y is halfway down
    // while x, which ran first, still holds its end value.
    Step();
    EXPECT_NEAR(y, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(x, 10.0f);
    Step(2);
    EXPECT_FLOAT_EQ(y, 0.0f);
    EXPECT_NEAR(x, 5.0f, 1e-4f);
    Step();
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_EQ(events.Count("mark"), 2u) << "passed once each way";
}

TEST_F(SequenceTest, KillWithCompleteFinishesEverythingKillAloneStops)
{
    float x = 0.0f;
    float y = 0.0f;
    TweenHandle first = Linear(x, 10, 1.0f).OnComplete(Record("first"));
    SequenceHandle seq = engine::CreateSequence().Append(first).Append(Linear(y, 10, 1.0f));
    seq.AppendCallback(Record("callback")).OnComplete(Record("done"));
    Step(2);
    // Only x has started by now. Completing must also carry y, whose turn hasn't come, to its end,
    // and run the callbacks in timeline order with the sequence's own last.
    seq.Kill(true);
    EXPECT_FLOAT_EQ(x, 10.0f);
    EXPECT_FLOAT_EQ(y, 10.0f);
    const std::vector<std::string> expected = {"first", "callback", "done"};
    EXPECT_EQ(events.Events(), expected);
    EXPECT_FALSE(first.IsActive()) << "nested tweens go with their sequence";

    float z = 0.0f;
    SequenceHandle other = engine::CreateSequence().Append(Linear(z, 10, 1.0f)).OnComplete(Record("other"));
    Step(3);
    other.Kill();
    Step(10);
    // Three steps of a one second tween give 3, and the ten steps after the kill leave it there.
    EXPECT_NEAR(z, 3.0f, 1e-4f);
    EXPECT_EQ(events.Count("other"), 0u);
}

TEST_F(SequenceTest, CompleteWithoutCallbacksIsSilent)
{
    float x = 0.0f;
    SequenceHandle seq = engine::CreateSequence().SetAutoKill(false);
    seq.Append(Linear(x, 3, 1.0f).OnComplete(Record("nested")))
        .AppendCallback(Record("callback"))
        .OnComplete(Record("done"));
    Step();
    // Passing false silences the nested tween and the timeline callback as well as the sequence's
    // own completion. Auto kill is off so that the handle can still report completion.
    seq.Complete(false);
    EXPECT_FLOAT_EQ(x, 3.0f);
    EXPECT_TRUE(events.Events().empty());
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, NestedSequences)
{
    float x = 0.0f;
    float y = 0.0f;
    // The inner timeline shifts as a whole: x runs 0.1 .. 0.3 with its callback at 0.3, then y
    // runs 0.3 .. 0.4.
    SequenceHandle inner =
        engine::CreateSequence().Append(Linear(x, 1, 0.2f)).AppendCallback(Record("inner"));
    engine::CreateSequence()
        .AppendInterval(0.1f)
        .Append(inner)
        .Append(Linear(y, 1, 0.1f))
        .OnComplete(Record("outer"));
    Step(3);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(events.Count("inner"), 1u);
    Step();
    EXPECT_FLOAT_EQ(y, 1.0f);
    EXPECT_EQ(events.Count("outer"), 1u);
}

TEST_F(SequenceTest, BuildingMistakesAreRefusedAndLogged)
{
    // Refused calls log an error and leave the sequence as it was, so one sequence can go through
    // the mistakes in a row.
    testing_support::LogCapture log;
    float x = 0.0f;
    TweenHandle running = Linear(x, 1, 1.0f);
    Step();
    SequenceHandle seq = engine::CreateSequence();
    seq.Append(running);
    EXPECT_TRUE(log.HasError("Sequence::Append: the tween has already run"));
    EXPECT_TRUE(running.IsPlaying()) << "a refused tween goes on by itself";

    TweenHandle fresh = Linear(x, 2, 1.0f);
    // This one is accepted, and it is the single entry counted at the end.
    seq.Append(fresh);
    seq.Join(fresh);
    EXPECT_TRUE(log.HasError("Sequence::Join: the tween already belongs to a sequence"));
    seq.Append(TweenHandle());
    EXPECT_TRUE(log.HasError("Sequence::Append: the tween is missing or was killed"));
    seq.Append(seq);
    EXPECT_TRUE(log.HasError("a sequence cannot contain itself"));
    seq.AppendInterval(-1.0f);
    EXPECT_TRUE(log.HasError("Sequence::AppendInterval"));
    seq.SetEase(Ease::OutBack);
    EXPECT_TRUE(log.HasError("Sequence::SetEase: runs in linear time"));

    // Once nested, a tween is timed and ended by its sequence, so killing or delaying it through
    // its own handle is refused and it stays active.
    fresh.Kill();
    EXPECT_TRUE(log.HasError("Tween::Kill: the tween belongs to a sequence"));
    fresh.SetDelay(3.0f);
    EXPECT_TRUE(log.HasError("Tween::SetDelay: the tween belongs to a sequence"));
    EXPECT_TRUE(fresh.IsActive());

    // One step is enough to close the sequence for building.
    Step();
    seq.AppendCallback(Record("late"));
    EXPECT_TRUE(log.HasError("Sequence::AppendCallback: the sequence has already run"));
    EXPECT_EQ(seq.GetSequence()->EntryCount(), 1u);
}

TEST_F(SequenceTest, ForeverLoopingTweenInsideASequencePlaysOnce)
{
    testing_support::LogCapture log;
    float x = 0.0f;
    SequenceHandle seq = engine::CreateSequence().Append(Linear(x, 1, 0.2f).SetLoops(-1));
    EXPECT_TRUE(log.HasError("looping forever cannot sit in a sequence"));
    // A tween without an end would leave the sequence without one, so the loop count is cut to a
    // single pass of 0.2 seconds.
    EXPECT_FLOAT_EQ(seq.Duration(), 0.2f);
}
