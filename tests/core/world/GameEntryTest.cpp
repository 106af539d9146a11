/*
 * Tests how GameEntry drives a GameWorld from engine frames, and how its FrameCount setting thins
 * the ticks out. The fixture registers a start-up that puts a Counter into the new world, then
 * MakeEntry builds the entry, and running frames fills the Counter with the frame numbers it was
 * ticked on. Update and fixed steps are divided by separate counters, so they are checked apart.
 */
#include "core/world/GameEntry.h"
#include "engine/core/BuildScope.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using LumoFrameWork::GameEntry;
using LumoFrameWork::GameWorld;

// Records in which world tick each kind of tick came.
struct Counter : LumoFrameWork::IUpdate, LumoFrameWork::ILateUpdate, LumoFrameWork::IFixedUpdate
{
    static constexpr bool MarkedUpdate = true;
    static constexpr bool MarkedLateUpdate = true;
    static constexpr bool MarkedFixedUpdate = true;
    void Update() override { updates.push_back(engine::Time::FrameCount()); }
    void LateUpdate() override { lates.push_back(engine::Time::FrameCount()); }
    void FixedUpdate() override { ++fixed; }
    std::vector<std::int64_t> updates;
    std::vector<std::int64_t> lates;
    int fixed = 0;
};

class GameEntryTest : public ::testing::Test
{
protected:
    GameEntryTest()
    {
        // The start-up must be registered before an entry is made, because the entry creates its
        // world from it and that is what fills in counter.
        GameEntry::SetStartUp({[this](GameWorld& world) { counter = world.Create<Counter>(); },
                               [this](GameWorld&) { ++firstStateEntered; }});
    }
    // The start-up is static and its lambdas capture this fixture, so it is cleared before the
    // fixture goes away.
    ~GameEntryTest() override { GameEntry::SetStartUp({}); }

    GameEntry* MakeEntry(int frameCount)
    {
        // The scope holds back the entry's awakening until the setting below is in place. It ends
        // on return, so callers get an entry that is already awake.
        engine::BuildScope scope;
        GameEntry* entry = engine::GameObject::Create("GameEntry")->AddComponent<GameEntry>();
        entry->FrameCount = frameCount; // the scene setting, before the entry awakes
        return entry;
    }

    testing_support::HeadlessApp app;
    Counter* counter = nullptr;
    int firstStateEntered = 0;
};

TEST_F(GameEntryTest, FrameCountOneOrZeroTicksEveryFrame)
{
    for (int frameCount : {1, 0})
    {
        GameEntry* entry = MakeEntry(frameCount);
        ASSERT_EQ(GameEntry::Instance(), entry);
        ASSERT_NE(counter, nullptr);
        // The second round overwrites counter with the Counter of a new world, so this round keeps
        // its own pointer and reads it before the entry is destroyed.
        Counter* mine = counter;
        const std::int64_t start = engine::Time::FrameCount();
        app.RunFrames(3);
        EXPECT_EQ(mine->updates, (std::vector<std::int64_t>{start + 1, start + 2, start + 3})) << frameCount;
        EXPECT_EQ(mine->lates.size(), 3u);
        engine::GameObject::Destroy(entry->GetGameObject());
        // Destruction takes effect with the next frame, and only then may the loop make another
        // entry.
        app.RunFrames(1);
        EXPECT_EQ(GameEntry::Instance(), nullptr);
    }
}

TEST_F(GameEntryTest, FrameCountThreeTicksOnFramesOneFourSeven)
{
    MakeEntry(3);
    EXPECT_EQ(firstStateEntered, 0) << "the first state waits for Start";
    app.Backend().SetFrameTime(0.02f);
    app.RunFrames(7);
    EXPECT_EQ(firstStateEntered, 1);
    EXPECT_EQ(counter->updates, (std::vector<std::int64_t>{1, 4, 7}));
    EXPECT_EQ(counter->lates, (std::vector<std::int64_t>{1, 4, 7}));
    // The fixed step keeps its own counter: its first step is forwarded, then every third.
    GameEntry* entry = GameEntry::Instance();
    EXPECT_GE(counter->fixed, 1);
    EXPECT_LT(entry->FixedUpdateFrameCount, 3);
    // Frame 7 has just ticked, and a tick leaves the counter at 0.
    EXPECT_EQ(entry->UpdateFrameCount, 0);
}

// Counts the engine's fixed steps, which the entry divides with its own counter.
struct FixedSteps : engine::Component
{
    void FixedUpdate() override { ++steps; }
    int steps = 0;
};

TEST_F(GameEntryTest, FixedStepsAreDividedOnTheirOwnCounter)
{
    GameEntry* entry = MakeEntry(3);
    auto* engineSteps = entry->GetGameObject()->AddComponent<FixedSteps>();
    app.Backend().SetFrameTime(0.01f); // a fixed step (0.02 s) on every other frame
    app.RunFrames(12);
    // 12 frames of 0.01 s give 0.12 s, about 6 fixed steps of 0.02 s. The bounds allow for
    // rounding.
    ASSERT_GE(engineSteps->steps, 4);
    EXPECT_LE(engineSteps->steps, 7);
    EXPECT_EQ(counter->updates, (std::vector<std::int64_t>{1, 4, 7, 10}));
    EXPECT_EQ(counter->lates.size(), 4u);
    // Forwarded on fixed steps 1, 4, 7 ... whatever the frames they fall in.
    EXPECT_EQ(counter->fixed, (engineSteps->steps + 2) / 3);
}

TEST_F(GameEntryTest, ScreenFigures)
{
    MakeEntry(1);
    EXPECT_FLOAT_EQ(GameEntry::CurScreenPixel().x, 1080.0f);
    EXPECT_FLOAT_EQ(GameEntry::CurScreenPixel().y, 1920.0f);
    EXPECT_FLOAT_EQ(GameEntry::ScreenRatio(), 1.0f);
    EXPECT_NEAR(GameEntry::MaxDistance(), 12.0145f, 1e-3f);
    EXPECT_NE(GameEntry::Instance()->GameWorld(), nullptr);
}

TEST_F(GameEntryTest, MissingCompositionIsLogged)
{
    // Replaces the start-up from the fixture's constructor with one that has neither callback.
    GameEntry::SetStartUp({});
    testing_support::LogCapture log;
    MakeEntry(1);
    app.RunFrames(1);
    EXPECT_EQ(log.ErrorCount(), 2u);
}

} // namespace
