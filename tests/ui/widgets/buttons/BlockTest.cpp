/*
 * Drives a loading overlay through the broadcast show event and watches its bar, its cursor and
 * its own active flag. A show starts a routine that fills the bar step by step and then hides the
 * overlay; a hide stops it at once and empties the bar. The tests also cover a second show during
 * a run, the release of the event subscription when the overlay is destroyed, and a sprite list
 * that is too short.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Sprite.h"
#include "support/LogCapture.h"
#include "ui/widgets/buttons/Block.h"
#include "ui/widgets/small/ProgressCursor.h"

#include <gtest/gtest.h>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

struct BlockParts
{
    // Plain pointers into the scene, valid only until the canvas above them is destroyed.
    Block* block = nullptr;
    Image* bar = nullptr;
    Image* logo = nullptr;
    ProgressCursor* cursor = nullptr;
};

// An overlay with its bar, its logo and a cursor whose parent the overlay switches.
BlockParts MakeBlock(GameObject* canvas)
{
    BlockParts parts;
    GameObject* overlay = GameObject::CreateUI("Block", canvas);
    parts.bar = WidgetTest::MakeImage("Bar", overlay, {0, 0}, {500, 20});
    parts.bar->SetType(ImageType::Filled);
    parts.logo = WidgetTest::MakeImage("Logo", overlay, {0, 200}, {100, 100});
    // The track sits beside the overlay, not under it, so hiding the overlay does not hide the
    // cursor. That is why the tests check the cursor's parent on its own.
    GameObject* track = WidgetTest::MakeRect("Track", canvas, {0, 0}, {500, 20});
    parts.cursor = WidgetTest::MakeRect("Cursor", track, {0, 0}, {10, 10})->AddComponent<ProgressCursor>();
    parts.cursor->StartPos = {-250, 0, 0};
    parts.cursor->EndPos = {250, 0, 0};
    {
        // The fields are filled while the scope is open, because the block uses them as it closes:
        // the logo already has its second sprite before any frame has run.
        BuildScope scope;
        parts.block = overlay->AddComponent<Block>();
        parts.block->progressBg = parts.bar;
        parts.block->logo = parts.logo;
        parts.block->Cursor = parts.cursor;
        parts.block->sprites = {Sprite::Placeholder("a", Color::Red(), {4, 4}),
                                Sprite::Placeholder("b", Color::Blue(), {4, 4})};
    }
    return parts;
}

} // namespace

TEST_F(WidgetTest, BlockShowsAndHidesItselfWhenTheBarIsFull)
{
    GameObject* canvas = MakeCanvas("Canvas");
    BlockParts parts = MakeBlock(canvas);
    EXPECT_EQ(parts.logo->Sprite(), parts.block->sprites[1]);
    Backend().RunFrames(1);

    LumoFrameWork::EventManager::ShowBlockEvent.BroadCastEvent(true);
    EXPECT_TRUE(parts.block->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(parts.cursor->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
    // Twenty of the 51 steps leave the bar a little over a third full, so both bounds below hold
    // with room to spare.
    Backend().RunFrames(20);
    EXPECT_TRUE(parts.block->GetGameObject()->ActiveSelf());
    EXPECT_GT(parts.bar->FillAmount(), 0.0f);
    EXPECT_LT(parts.bar->FillAmount(), 1.0f);
    EXPECT_GT(parts.cursor->GetTransform()->LocalPosition().x, -250.0f);

    // 51 steps of at least a frame each fill the bar; then the overlay goes.
    int frames = 20;
    // The cap of 120 frames makes a block that never hides fail the checks below, not hang the
    // test.
    while (parts.block->GetGameObject()->ActiveSelf() && frames < 120)
    {
        Backend().RunFrames(1);
        ++frames;
    }
    // One frame per step gives 51 as the least; two more are allowed for the start and the hiding.
    EXPECT_GE(frames, 51);
    EXPECT_LE(frames, 53);
    EXPECT_FALSE(parts.block->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(parts.cursor->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(parts.cursor->GetTransform()->LocalPosition().x, -250.0f);
}

TEST_F(WidgetTest, ShowBlockFalseHidesAtOnceAndAShowStartsOver)
{
    GameObject* canvas = MakeCanvas("Canvas");
    BlockParts parts = MakeBlock(canvas);
    Backend().RunFrames(1);
    LumoFrameWork::EventManager::ShowBlockEvent.BroadCastEvent(true);
    // Ten frames leave the bar partly filled and the routine running, so the hide has something to
    // clear.
    Backend().RunFrames(10);
    LumoFrameWork::EventManager::ShowBlockEvent.BroadCastEvent(false);
    EXPECT_FALSE(parts.block->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(parts.bar->FillAmount(), 0.0f);
    EXPECT_EQ(parts.block->RunningRoutineCount(), 0u);

    // The second show must replace the first run. Two routines side by side would both advance the
    // same progress.
    LumoFrameWork::EventManager::ShowBlockEvent.BroadCastEvent(true);
    LumoFrameWork::EventManager::ShowBlockEvent.BroadCastEvent(true);
    EXPECT_EQ(parts.block->RunningRoutineCount(), 1u);
    EXPECT_FLOAT_EQ(parts.block->curP, 0.0f);
}

TEST_F(WidgetTest, BlockSurvivesSceneLoadsAndReleasesItsSubscriptionWhenDestroyed)
{
    GameObject* canvas = MakeCanvas("Canvas");
    BlockParts parts = MakeBlock(canvas);
    // Counted after the block has subscribed, so its destruction has to bring the number down by
    // exactly one.
    const std::size_t before = LumoFrameWork::EventManager::ShowBlockEvent.HandlerCount();
    Backend().RunFrames(1);
    EXPECT_TRUE(parts.block->GetGameObject()->Root()->IsKeptAcrossLoads());
    // Being kept across scene loads does not protect the root from an explicit destroy.
    GameObject::Destroy(canvas);
    Backend().RunFrames(1);
    EXPECT_EQ(LumoFrameWork::EventManager::ShowBlockEvent.HandlerCount(), before - 1);
    // A handler left behind would run here on a block that is gone.
    LumoFrameWork::EventManager::ShowBlockEvent.BroadCastEvent(true);
}

TEST_F(WidgetTest, BlockWithoutASecondSpriteLogsAndKeepsItsLogo)
{
    // Capturing starts before the block is built, since the error is logged by the time the scope
    // closes.
    testing_support::LogCapture log;
    GameObject* overlay = GameObject::CreateUI("Block");
    Image* logo = MakeImage("Logo", overlay, {0, 0}, {10, 10});
    {
        BuildScope scope;
        auto* block = overlay->AddComponent<Block>();
        block->logo = logo;
        block->sprites = {Sprite::Placeholder("a", Color::Red(), {4, 4})};
    }
    EXPECT_TRUE(log.HasError("needs two sprites"));
    // The single sprite is not used as a substitute: the logo had none and still has none.
    EXPECT_EQ(logo->Sprite(), nullptr);
}
