/*
 * Checks when a tween stops, and what still runs afterwards, if its target dies, a callback
 * interferes or the manager is reset. Handles are kept past the end of their tweens and asked
 * whether they are active, while the recorder counts which callbacks ran. Most tests step the
 * manager directly; those that need game objects or scaled time go through the runtime's frame,
 * which steps the tweens itself.
 */
#include "TweenFixture.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using engine::Ease;
using engine::SequenceHandle;
using engine::TweenHandle;
using tween_test::AlphaDouble;
using tween_test::TweenFixture;

namespace
{

class TweenLifetimeTest : public TweenFixture
{
protected:
    void TearDown() override
    {
        // Tweens are dropped before the runtime is reset, so none is left holding an object from
        // it.
        TweenFixture::TearDown();
        engine::Runtime::Reset();
    }

    // The tween holds `value` by reference and has no target or owner set here to stop it, so the
    // variable must outlive every step taken.
    TweenHandle Linear(float& value, float end, float duration)
    {
        return engine::To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

} // namespace

TEST_F(TweenLifetimeTest, DestroyedTargetStopsTheTweenWithoutTouchingIt)
{
    auto target = std::make_unique<AlphaDouble>();
    AlphaDouble* raw = target.get();
    TweenHandle fade =
        engine::DoFade(raw, 0.0f, 1.0f).OnUpdate(Record("update")).OnComplete(Record("complete"));
    Step();
    EXPECT_EQ(raw->writes, 1);
    target.reset(); // any later write would be a use after free (caught by the sanitizer run)
    // The counts below must stay at the single update from before the target died. A vanished
    // target ends the tween without a completion.
    Step(20);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(events.Count("update"), 1u);
    EXPECT_EQ(events.Count("complete"), 0u);
}

TEST_F(TweenLifetimeTest, ATargetGoneInsideASequenceStopsTheWholeSequence)
{
    auto target = std::make_unique<AlphaDouble>();
    float other = 0.0f;
    SequenceHandle seq = engine::CreateSequence()
                             .Join(engine::DoFade(target.get(), 0.0f, 1.0f))
                             .Join(Linear(other, 10, 1.0f))
                             .OnComplete(Record("complete"));
    Step();
    target.reset();
    Step(20);
    EXPECT_FALSE(seq.IsActive());
    // One step of 0.1 s took it to 10 * 0.1 = 1. It stays there because the sibling's lost target
    // ends the whole sequence, not just the fade.
    EXPECT_NEAR(other, 1.0f, 1e-4f);
    EXPECT_EQ(events.Count("complete"), 0u);
}

TEST_F(TweenLifetimeTest, DestroyedGameObjectStopsItsMove)
{
    engine::GameObject* object = engine::GameObject::Create("Mover");
    engine::Transform* transform = object->GetTransform();
    TweenHandle move =
        engine::DoLocalMove(transform, engine::Vector3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    engine::Runtime::Frame(0.1f);
    EXPECT_NEAR(transform->LocalPosition().x, 1.0f, 1e-4f);
    engine::GameObject::Destroy(object);
    engine::Runtime::Frame(0.1f); // destroyed at the end of this frame
    engine::Runtime::Frame(0.1f);
    EXPECT_FALSE(move.IsActive());
}

TEST_F(TweenLifetimeTest, ACallbackKillingItsOwnTweenStopsIt)
{
    float x = 0.0f;
    // Declared before it is assigned, because the callback captures the handle by reference and
    // uses it only once the tween is running.
    TweenHandle tween;
    tween = Linear(x, 10, 1.0f)
                .OnUpdate(engine::Action<>(
                    [&]
                    {
                        // The value reaches 2 on the second step. The small margin keeps a
                        // rounding error from delaying the kill to the third, where x would be 3.
                        if (x >= 2.0f - 1e-4f) tween.Kill();
                    }));
    tween.OnComplete(Record("complete"));
    Step(10);
    EXPECT_NEAR(x, 2.0f, 1e-4f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(events.Count("complete"), 0u);
}

TEST_F(TweenLifetimeTest, ACompletionThatStartsAnotherTweenRunsItFromTheNextFrame)
{
    float x = 0.0f;
    float y = 0.0f;
    TweenHandle second;
    // The first tween lasts exactly one step, so its completion creates the second one in the
    // middle of the manager's update.
    Linear(x, 1, 0.1f).OnComplete(engine::Action<>([&] { second = Linear(y, 10, 1.0f); }));
    Step();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FLOAT_EQ(y, 0.0f) << "not stepped in the frame it was made";
    Step();
    EXPECT_NEAR(y, 1.0f, 1e-4f);
}

TEST_F(TweenLifetimeTest, ACompletionThatRestartsItsTweenKeepsItAlive)
{
    float x = 0.0f;
    int runs = 0;
    TweenHandle tween;
    tween = Linear(x, 1, 0.2f)
                .OnComplete(engine::Action<>(
                    [&]
                    {
                        // Only the first completion restarts the tween; the second lets it end, or
                        // it would run forever.
                        if (++runs < 2) tween.Restart();
                    }));
    Step(2);
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(tween.IsActive()) << "restarted from its completion, so not auto-killed";
    // Restarting puts the value back to the start at once, before the next step.
    EXPECT_FLOAT_EQ(x, 0.0f);
    Step(2);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenLifetimeTest, ACallbackKillingOtherTweensAndItsSequence)
{
    auto target = std::make_unique<AlphaDouble>();
    float x = 0.0f;
    float y = 0.0f;
    // Made before the sequence and stepped before it: one step takes alpha from 1 to 0.9, then the
    // sequence's callback kills the fade in the same update.
    engine::DoFade(target.get(), 0.0f, 1.0f).SetEase(Ease::Linear);
    SequenceHandle seq;
    seq = engine::CreateSequence()
              .Append(Linear(x, 1, 0.1f)
                          .OnComplete(engine::Action<>(
                              [&]
                              {
                                  EXPECT_EQ(engine::KillTweensOf(target.get()), 1);
                                  // The sequence is killed from inside one of its own children, so
                                  // the rest of that sequence must not run, and the update still
                                  // has to finish cleanly.
                                  seq.Kill();
                              })))
              .Append(Linear(y, 1, 0.1f));
    Step(5);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_FLOAT_EQ(y, 0.0f) << "the sequence was killed before reaching its second tween";
    EXPECT_FALSE(seq.IsActive());
    EXPECT_NEAR(target->alpha, 0.9f, 1e-4f) << "the fade ran one step before it was killed";
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, KillTweensOfWithAndWithoutComplete)
{
    AlphaDouble a;
    AlphaDouble b;
    engine::DoFade(&a, 0.0f, 1.0f).OnComplete(Record("a"));
    engine::DoFade(&a, 0.5f, 2.0f);
    engine::DoFade(&b, 0.0f, 1.0f).SetEase(Ease::Linear).OnComplete(Record("b"));
    Step();
    // Both tweens on `a` are counted, though only one has a completion to record. Passing true
    // completes them first; the plain kill of `b` below leaves it at 0.9 and calls nothing.
    EXPECT_EQ(engine::KillTweensOf(&a, true), 2);
    EXPECT_EQ(events.Count("a"), 1u);
    EXPECT_EQ(engine::KillTweensOf(&b), 1);
    EXPECT_EQ(events.Count("b"), 0u);
    EXPECT_NEAR(b.alpha, 0.9f, 1e-4f);
    EXPECT_EQ(engine::KillTweensOf(nullptr), 0);
}

TEST_F(TweenLifetimeTest, AThrowingCallbackIsLoggedAndOnlyItsTweenStops)
{
    testing_support::LogCapture log;
    float x = 0.0f;
    float y = 0.0f;
    // The exception must not leave the manager's update: its text goes to the log and this tween
    // is stopped, while the other reaches 10 * 0.2 = 2.
    TweenHandle bad = Linear(x, 1, 1.0f).OnUpdate(engine::Action<>([] { throw std::runtime_error("boom"); }));
    Linear(y, 10, 1.0f);
    Step(2);
    EXPECT_TRUE(log.HasError("TweenManager: a Tween callback failed: boom"));
    EXPECT_FALSE(bad.IsActive());
    EXPECT_NEAR(y, 2.0f, 1e-4f);
}

TEST_F(TweenLifetimeTest, ResetFreesEverythingAndHandlesReportIt)
{
    float x = 0.0f;
    TweenHandle tween = Linear(x, 1, 1.0f);
    SequenceHandle seq = engine::CreateSequence().Append(Linear(x, 2, 1.0f));
    engine::TweenManager::Reset();
    // Handles stay usable after the reset and answer that their tween is gone.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenLifetimeTest, ResetFromACallbackOnlyKills)
{
    testing_support::LogCapture log;
    float x = 0.0f;
    TweenHandle other = Linear(x, 5, 1.0f);
    // The reset arrives while the manager is still running this tween's completion. It is reported
    // as an error, and the other tween is no longer active afterwards.
    Linear(x, 1, 0.1f).OnComplete(engine::Action<>([] { engine::TweenManager::Reset(); }));
    Step();
    EXPECT_TRUE(log.HasError("TweenManager::Reset: called from a tween callback"));
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenLifetimeTest, TweensTickFromTheFrameLoopOnGameTime)
{
    float x = 0.0f;
    float y = 0.0f;
    Linear(x, 10, 1.0f);
    // Passing true makes this tween follow unscaled time; the one above follows the time scale.
    Linear(y, 10, 1.0f).SetUpdate(true);
    engine::Runtime::Frame(0.1f);
    EXPECT_NEAR(x, 1.0f, 1e-4f);
    engine::Time::SetTimeScale(0.0f);
    engine::Runtime::Frame(0.1f);
    EXPECT_NEAR(x, 1.0f, 1e-4f) << "scaled time stands still";
    EXPECT_NEAR(y, 2.0f, 1e-4f) << "unscaled time goes on";
    engine::Time::SetTimeScale(2.0f);
    engine::Runtime::Frame(0.1f);
    // At scale 2 a frame of 0.1 s counts as 0.2 s, which adds 2 to the 1 that x stood at.
    EXPECT_NEAR(x, 3.0f, 1e-4f);
}

TEST_F(TweenLifetimeTest, ResetFromACompletionOutsideAnUpdateOnlyKills)
{
    testing_support::LogCapture log;
    float x = 0.0f;
    TweenHandle tween =
        Linear(x, 1, 1.0f).OnComplete(engine::Action<>([] { engine::TweenManager::Reset(); }));
    // Completing by hand runs the callback outside an update, and a reset from there gets the same
    // error. The end value is already written by then.
    tween.Complete();
    EXPECT_TRUE(log.HasError("TweenManager::Reset: called from a tween callback"));
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(x, 1.0f);
    // The active count is read only after one more update has passed.
    Step();
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0u);
}
