/*
 * Plays the hero's animations through an AnimationState without a scene and checks which events
 * and completions are raised, in which step and in what order. SetUp hooks the fixture's recorder
 * to the state's event list; completions are recorded just for entries passed to WatchComplete.
 * Run numbers the steps and calls Update, and the handlers put the current number at the end of
 * their string, so "event:hit:attack:3" means that the hit of "attack" fired during step 3. The
 * expected numbers follow from the durations and key times in SkeletonFixture.h.
 */
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/EventData.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"

#include "SkeletonFixture.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using engine::AnimationState;
using engine::TrackEntry;

class AnimationStateTest : public ::testing::Test
{
protected:
    // A failed ASSERT here makes the test framework skip the test body, so the tests may use data
    // and state without checking them.
    void SetUp() override
    {
        data = skeleton_test::LoadHero();
        ASSERT_NE(data, nullptr);
        state = std::make_unique<AnimationState>(data);
        state->OnEvent.Add(
            [this](TrackEntry* entry, const engine::Event& e)
            { recorder.Record("event", e.Data().Name(), entry->GetAnimation().Name(), frame); });
    }

    // Registers a completion recorder on the entry.
    void WatchComplete(TrackEntry* entry)
    {
        entry->OnComplete.Add([this](TrackEntry* completed)
                              { recorder.Record("complete", completed->GetAnimation().Name(), frame); });
    }

    // Runs frames of `step` seconds, numbering them from 1.
    void Run(int frames, float step)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Raised before Update because the handlers run inside Update and read this number;
            // the first step must record 1, not 0.
            ++frame;
            state->Update(step);
        }
    }

    std::shared_ptr<engine::SkeletonData> data;
    std::unique_ptr<AnimationState> state;
    testing_support::EventRecorder recorder;
    int frame = 0;
};

TEST_F(AnimationStateTest, EventFiresInTheFrameThatCrossesItsTimeAndCompletionAtTheEnd)
{
    auto entry = state->SetAnimation(0, "attack", false);
    ASSERT_TRUE(entry);
    entry->SetTrackTime(0.0f);
    WatchComplete(entry.Entry);

    // 0.15 s frames: frame 2 ends at 0.30, frame 3 at 0.45 (crosses 0.4), frame 7 at 1.05.
    Run(10, 0.15f);
    const std::vector<std::string> expected = {"event:hit:attack:3", "complete:attack:7"};
    EXPECT_EQ(recorder.Events(), expected);
    EXPECT_TRUE(entry->IsComplete());
    EXPECT_FLOAT_EQ(entry->AnimationTime(), 1.0f) << "a finished animation holds its last pose";
}

TEST_F(AnimationStateTest, EventExactlyAtAFrameEndFiresInThatFrame)
{
    state->SetAnimation(0, "attack", false);
    // A step includes its end time but not its start: the step from 0.25 to 0.40 delivers the hit
    // at 0.4, and the next one, starting at 0.40, does not repeat it.
    Run(1, 0.25f);
    Run(1, 0.15f); // ends at 0.40 exactly
    ASSERT_EQ(recorder.Events().size(), 1u);
    EXPECT_EQ(recorder.Events()[0], "event:hit:attack:2");
    Run(1, 0.1f);
    EXPECT_EQ(recorder.Events().size(), 1u) << "an event fires once per pass";
}

TEST_F(AnimationStateTest, LoopingRaisesCompletionAndEventsEveryLoop)
{
    auto entry = state->SetAnimation(0, "attack", true);
    WatchComplete(entry.Entry);
    Run(35, 0.1f); // 3.5 s
    EXPECT_EQ(recorder.Count("complete:attack:10"), 1u);
    EXPECT_EQ(recorder.Count("complete:attack:20"), 1u);
    EXPECT_EQ(recorder.Count("complete:attack:30"), 1u);
    std::size_t hits = 0;
    std::size_t completes = 0;
    for (const auto& e : recorder.Events())
    {
        // Searching backwards from position 0 can match only at the start of the string, which
        // makes this a prefix test.
        hits += e.rfind("event:hit", 0) == 0 ? 1 : 0;
        completes += e.rfind("complete", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(hits, 4u) << "0.4, 1.4, 2.4, 3.4";
    EXPECT_EQ(completes, 3u);
    // After three loops of 1 s, 3.5 s of track time leave 0.5 s; the tolerance allows for the
    // rounding of 35 added steps.
    EXPECT_NEAR(entry->AnimationTime(), 0.5f, 1e-4);
}

TEST_F(AnimationStateTest, OneLongStepRaisesEveryLoopItCrossesInOrder)
{
    auto entry = state->SetAnimation(0, "attack", true);
    WatchComplete(entry.Entry);
    Run(1, 2.5f);
    // Within 2.5 s lie the hit at 0.4, the end at 1.0, the hit at 1.4, the end at 2.0 and the hit
    // at 2.4. They must arrive in that order, not grouped by kind, and they share number 1 because
    // they belong to one Update.
    const std::vector<std::string> expected = {"event:hit:attack:1", "complete:attack:1",
                                               "event:hit:attack:1", "complete:attack:1",
                                               "event:hit:attack:1"};
    EXPECT_EQ(recorder.Events(), expected);
}

TEST_F(AnimationStateTest, AnEventAtTimeZeroFiresOnTheFirstStepOfEveryLoop)
{
    auto entry = state->SetAnimation(0, "stand", true); // 0.5 s, "Show" at 0
    entry->SetTrackTime(0.0f);
    Run(3, 0.25f); // 0.25, 0.5 (loop ends: next "Show" is at 0.5), 0.75
    // Time 0 is the exception to the rule that a step leaves out its start, or "Show" would be
    // missed in step 1. Step 2 ends at 0.5, which is both the end of the first loop and time 0 of
    // the second, so "Show" fires there and not again in step 3.
    const std::vector<std::string> expected = {"event:Show:stand:1", "event:Show:stand:2"};
    EXPECT_EQ(recorder.Events(), expected);
}

TEST_F(AnimationStateTest, TimeScaleZeroFreezesTheStateAndEntryScaleCombines)
{
    auto entry = state->SetAnimation(0, "attack", false);
    WatchComplete(entry.Entry);
    state->SetTimeScale(0.0f);
    Run(100, 0.1f);
    EXPECT_TRUE(recorder.Events().empty());
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.0f);

    state->SetTimeScale(2.0f);
    entry->SetTimeScale(0.25f); // half speed overall
    // The scales multiply: 2.0 times 0.25 is 0.5, so a step of 0.1 s moves the entry by 0.05 s,
    // and the hit at 0.4 needs eight steps.
    Run(7, 0.1f);               // 0.35 s of animation
    EXPECT_TRUE(recorder.Events().empty());
    Run(1, 0.1f); // 0.40
    EXPECT_EQ(recorder.Events().size(), 1u);
    EXPECT_NEAR(entry->TrackTime(), 0.4f, 1e-5);

    entry->SetTimeScale(0.0f);
    Run(10, 0.1f);
    EXPECT_NEAR(entry->TrackTime(), 0.4f, 1e-5) << "an entry can be held on its own";
}

TEST_F(AnimationStateTest, BadTimeScalesAndStepsAreRefused)
{
    testing_support::LogCapture log;
    state->SetTimeScale(-1.0f);
    // A negative scale stops the state rather than leaving it at the normal speed it had before.
    EXPECT_EQ(state->TimeScale(), 0.0f);
    EXPECT_TRUE(log.HasError("AnimationState.SetTimeScale"));
    state->SetTimeScale(std::nanf(""));
    EXPECT_EQ(state->TimeScale(), 0.0f);

    // The scale has to be back at 1 first: at 0 the track time would stay 0 whatever Update did
    // with the bad steps, and the last check would prove nothing.
    state->SetTimeScale(1.0f);
    auto entry = state->SetAnimation(0, "attack", false);
    state->Update(-0.5f);
    state->Update(std::nanf(""));
    state->Update(INFINITY);
    EXPECT_FLOAT_EQ(entry->TrackTime(), 0.0f);
}

TEST_F(AnimationStateTest, MissingAnimationIsReportedAndTheTrackKeepsPlaying)
{
    auto first = state->SetAnimation(0, "attack", false);
    ASSERT_TRUE(first);
    auto missing = state->SetAnimation(0, "dance", true);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Entry, nullptr);
    EXPECT_NE(missing.Error.find("dance"), std::string::npos);
    EXPECT_EQ(state->GetCurrent(0), first.Entry);

    // Track numbers run from 0 to MaxTracks - 1, so the values just outside at both ends are
    // refused.
    auto badTrack = state->SetAnimation(-1, "attack", false);
    EXPECT_FALSE(badTrack);
    EXPECT_FALSE(badTrack.Error.empty());
    EXPECT_FALSE(state->SetAnimation(AnimationState::MaxTracks, "attack", false));

    auto other = skeleton_test::LoadHero(); // same file, other data
    // An animation is accepted by the data object it belongs to, not by its name or contents: the
    // same "attack" from a second load is refused and leaves the track empty, while the one from
    // the state's own data plays.
    auto foreign = state->SetAnimation(1, *other->FindAnimation("attack"), false);
    EXPECT_FALSE(foreign);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    EXPECT_TRUE(state->SetAnimation(1, *data->FindAnimation("attack"), false));
}

TEST_F(AnimationStateTest, EventPayloadComesFromTheKeyOrTheDefinition)
{
    std::vector<std::string> payloads;
    const engine::EventData* definition = data->FindEvent("hit");
    bool sameDefinition = true;
    state->OnEvent.Add(
        [&](TrackEntry*, const engine::Event& e)
        {
            sameDefinition = sameDefinition && &e.Data() == definition;
            payloads.push_back(e.Data().Name() + "/" + std::to_string(e.Int()) + "/" +
                               std::to_string(e.Float()) + "/" + e.String() + "@" + std::to_string(e.Time()));
        });
    state->SetAnimation(0, "Effect", false);
    Run(1, 2.0f);
    ASSERT_EQ(payloads.size(), 2u);
    // The key at 0.5 sets no values, so it takes 7, 1.5 and "slash" from the definition. The key
    // at 1.5 overrides the int with 9 and the string with "second" but still takes the float from
    // the definition. The six decimals come from std::to_string.
    EXPECT_EQ(payloads[0], "hit/7/1.500000/slash@0.500000");
    EXPECT_EQ(payloads[1], "hit/9/1.500000/second@1.500000");
    EXPECT_TRUE(sameDefinition) << "listeners compare the fired event with the data's definition";
}

TEST_F(AnimationStateTest, ReplacingFromACompletionHandlerStopsTheOldEntry)
{
    // Like a boss appearance: the end of one animation starts the next on the same track.
    auto first = state->SetAnimation(0, "stand", true); // 0.5 s loop
    TrackEntry* next = nullptr;
    first->OnComplete.Add(
        [&](TrackEntry* done)
        {
            recorder.Record("complete", done->GetAnimation().Name(), frame);
            // This replaces the entry whose completion is being delivered. The old entry turns
            // inactive at once, but its object must stay readable until the handler returns, since
            // done is used again on the next line.
            next = state->SetAnimation(0, "attack", false).Entry;
            EXPECT_FALSE(done->IsActive());
        });
    Run(1, 1.2f); // crosses two loop ends: only the first completion is delivered
    EXPECT_EQ(recorder.Count("complete:stand:1"), 1u);
    EXPECT_EQ(recorder.Count("event:Show:stand:1"), 1u) << "events after the replacement are dropped";
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(state->GetCurrent(0), next);
    // The replacement happens at 0.5 s of a 1.2 s step, and the remaining 0.7 s are not carried
    // over to the new entry. That is why the next step of 0.4 s lands exactly on its hit.
    EXPECT_FLOAT_EQ(next->TrackTime(), 0.0f) << "the new entry starts on the next update";
    Run(1, 0.4f);
    EXPECT_EQ(recorder.Count("event:hit:attack:2"), 1u);
}

TEST_F(AnimationStateTest, ClearingTracksInsideAnEventHandlerIsSafe)
{
    auto entry = state->SetAnimation(0, "Effect", false);
    WatchComplete(entry.Entry);
    // The fixture's recording handler was added first, in SetUp, so it notes the first hit before
    // this one clears the tracks. The hit at 1.5 and the completion at 2.0 must then not arrive.
    state->OnEvent.Add([&](TrackEntry*, const engine::Event&) { state->ClearTracks(); });
    Run(1, 3.0f); // both hits and the completion lie in this step
    EXPECT_EQ(recorder.Count("event:hit:Effect:1"), 1u);
    EXPECT_EQ(recorder.Count("complete:Effect:1"), 0u);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    Run(2, 1.0f);
    EXPECT_EQ(recorder.Events().size(), 1u);
}

TEST_F(AnimationStateTest, JumpingSkipsWhatLiesBetweenAndReplays)
{
    auto entry = state->SetAnimation(0, "attack", false);
    WatchComplete(entry.Entry);
    entry->SetTrackTime(0.5f);
    Run(1, 0.6f);
    const std::vector<std::string> once = {"complete:attack:1"};
    EXPECT_EQ(recorder.Events(), once) << "the hit at 0.4 was jumped over";
    // Going back to the start makes the entry able to complete again, although it has already
    // finished once; the step of 1.0 s then passes the hit and ends exactly on the completion.
    entry->SetTrackTime(0.0f);
    Run(1, 1.0f);
    EXPECT_EQ(recorder.Count("event:hit:attack:2"), 1u);
    EXPECT_EQ(recorder.Count("complete:attack:2"), 1u) << "played again from the start, it completes again";
}

TEST_F(AnimationStateTest, TracksAdvanceTogetherAndClearOneByOne)
{
    WatchComplete(state->SetAnimation(0, "attack", false).Entry);
    WatchComplete(state->SetAnimation(2, "stand", false).Entry);
    EXPECT_EQ(state->GetCurrent(1), nullptr);
    Run(1, 0.6f);
    // Tracks are handled one after the other by number, not merged by time: "Show" at 0 s on track
    // 2 comes after the hit at 0.4 s on track 0.
    const std::vector<std::string> expected = {"event:hit:attack:1", "event:Show:stand:1",
                                               "complete:stand:1"};
    EXPECT_EQ(recorder.Events(), expected);
    state->ClearTrack(0);
    EXPECT_EQ(state->GetCurrent(0), nullptr);
    // "stand" has already completed without looping, yet it stays the current entry until its
    // track is cleared.
    EXPECT_NE(state->GetCurrent(2), nullptr);
    state->ClearTrack(7); // nothing there: nothing happens
    state->ClearTracks();
    EXPECT_EQ(state->GetCurrent(2), nullptr);
}

TEST_F(AnimationStateTest, AHandlerOnTheStateSeesEveryEntryAndCanFilterItsOwn)
{
    // The game's play helper ignores events of entries it did not start.
    TrackEntry* mine = state->SetAnimation(0, "attack", true).Entry;
    state->SetAnimation(1, "Effect", true);
    int ownHits = 0;
    state->OnEvent.Add(
        [&](TrackEntry* entry, const engine::Event& e)
        {
            // Both animations fire "hit", so the name alone would count 4 in 2 s: "attack" at 0.4
            // and 1.4, "Effect" at 0.5 and 1.5. Comparing the entry leaves 2.
            if (entry == mine && e.Data().Name() == "hit") ++ownHits;
        });
    Run(20, 0.1f);
    EXPECT_EQ(ownHits, 2);
}

// A view that listens the way the game's skeletal views do: a member handler on the state's
// event list, removed again by an Action made anew.
struct Listener
{
    int hits = 0;
    void OnTriggerEvent(TrackEntry*, const engine::Event& e) { hits += e.Data().Name() == "hit" ? 1 : 0; }
};

TEST_F(AnimationStateTest, AMemberHandlerIsRemovedByAnActionMadeAnew)
{
    using Handler = engine::Action<TrackEntry*, const engine::Event&>;
    Listener listener;
    // Removal finds a handler by its object and member function, so the caller need not keep the
    // Action it added. A lambda such as the fixture's gives no such pair to compare.
    state->OnEvent.Add(Handler(&listener, &Listener::OnTriggerEvent));
    state->SetAnimation(0, "attack", true);
    Run(10, 0.1f);
    EXPECT_EQ(listener.hits, 1);

    // Playing again: tracks cleared, setup pose, handler taken off before the next play.
    EXPECT_TRUE(state->OnEvent.Remove(Handler(&listener, &Listener::OnTriggerEvent)));
    state->ClearTracks();
    state->SetAnimation(0, "attack", true);
    Run(10, 0.1f);
    EXPECT_EQ(listener.hits, 1);
}

} // namespace
