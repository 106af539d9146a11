/*
 * Runs frames on a test canvas and reads the draw list back to check how a SkeletonGraphic is
 * drawn, clipped, tinted, touched and animated. Most figures come from MakeFigure; a frame is then
 * run and the item is found by the name of its game object. After a further run the item is looked
 * up again rather than kept from the earlier list.
 */
#include "engine/skeleton/SkeletonFixture.h"
#include "engine/ui/UiTestSupport.h"

#include "engine/graphics/DrawList.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "support/DebugDrawScope.h"

namespace render_test
{
namespace
{

using engine::DrawItem;
using engine::DrawList;
using engine::GameObject;
using engine::Rect;
using engine::SkeletonGraphic;
using engine::Vector2;

// A UI skeleton made in code is a maskable graphic of its own: drawn, clipped, tinted and
// touched like the images beside it. Its parts have no atlas: debug drawing shows them as boxes.
class SkeletonGraphicDrawTest : public ui_test::UiTest
{
protected:
    SkeletonGraphic* MakeFigure(const std::string& name, GameObject* parent, Vector2 position, Vector2 size)
    {
        // The component is attached to its rect first and gets the hero data second; a graphic
        // left without data adds no draw item, as WithoutDataNothingIsDrawn checks.
        auto* graphic = MakeRect(name, parent, position, size)->AddComponent<SkeletonGraphic>();
        graphic->Initialize(skeleton_test::LoadHero());
        return graphic;
    }

    // A member, so that debug drawing stays on for the whole test body and every frame run in it.
    testing_support::DebugDrawScope m_DebugDraw;
};

TEST_F(SkeletonGraphicDrawTest, MasksClipTheFigureAndCullItOutsideUnlessItIsNotMaskable)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeRect("Viewport", canvas, {0, 0}, {200, 200});
    viewport->AddComponent<engine::RectMask2D>();
    // The hero is 250 tall in a mask 200 tall, so it cannot fit and has to be clipped rather than
    // dropped. "Away" is moved by 600, more than both heights together (450), so it cannot overlap
    // the mask and must leave no item.
    SkeletonGraphic* inside = MakeFigure("Hero", viewport, {0, 0}, {150, 250});
    MakeFigure("Away", viewport, {0, 600}, {150, 250});
    Backend().RunFrames(1);

    const DrawItem* item = DrawList::Current().FindByObjectName("Hero");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, engine::DrawItemKind::Mesh);
    EXPECT_EQ(item->spriteName, "Hero/1001");
    EXPECT_FALSE(item->vertices.empty());
    ASSERT_TRUE(item->clipped);
    // The size is the viewport's 200 by 200; the corner (440, 860) puts its centre at (540, 960).
    EXPECT_EQ(item->clipRect, Rect(440, 860, 200, 200));
    EXPECT_EQ(DrawList::Current().FindByObjectName("Away"), nullptr) << "wholly outside the mask";

    inside->SetMaskable(false);
    Backend().RunFrames(1);
    item = DrawList::Current().FindByObjectName("Hero");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->clipped);
}

TEST_F(SkeletonGraphicDrawTest, ColourTintsAndCanvasGroupsFade)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* group = MakeRect("Group", canvas, {0, 0}, {400, 400});
    group->AddComponent<engine::CanvasGroup>()->SetAlpha(0.5f);
    SkeletonGraphic* figure = MakeFigure("Hero", group, {0, 0}, {150, 250});
    figure->SetColor(engine::Color::Red());
    Backend().RunFrames(1);
    const DrawItem* item = DrawList::Current().FindByObjectName("Hero");
    ASSERT_NE(item, nullptr);
    // Red has alpha 1 and the group 0.5, so the item's colour carries 1 * 0.5 = 0.5; the same fade
    // is also reported on its own in alpha.
    EXPECT_EQ(item->color, engine::Color(1, 0, 0, 0.5f));
    EXPECT_FLOAT_EQ(item->alpha, 0.5f);
}

TEST_F(SkeletonGraphicDrawTest, WithoutDataNothingIsDrawn)
{
    GameObject* canvas = MakeCanvas("Canvas");
    MakeRect("Empty", canvas, {0, 0}, {100, 100})->AddComponent<SkeletonGraphic>();
    Backend().RunFrames(1);
    EXPECT_EQ(DrawList::Current().FindByObjectName("Empty"), nullptr);
}

TEST_F(SkeletonGraphicDrawTest, TheFigureTakesTouchesForTheButtonAboveUntilRaycastTargetIsOff)
{
    GameObject* canvas = MakeCanvas("Canvas");
    // The button gets no graphic here. The figure, a child of the same size, is what the tap hits,
    // and the click goes up to the button.
    GameObject* buttonObject = MakeRect("Button", canvas, {0, 0}, {150, 250});
    int clicks = 0;
    buttonObject->AddComponent<engine::Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    SkeletonGraphic* figure = MakeFigure("Hero", buttonObject, {0, 0}, {150, 250});

    Tap(Screen({0, 0}));
    EXPECT_EQ(clicks, 1);
    figure->SetRaycastTarget(false);
    Tap(Screen({0, 0}));
    // Still 1: with the figure out of the way of touches, nothing else at that point passes the
    // tap on.
    EXPECT_EQ(clicks, 1);
}

TEST_F(SkeletonGraphicDrawTest, TheFigureMovesWithItsAnimation)
{
    GameObject* canvas = MakeCanvas("Canvas");
    SkeletonGraphic* figure = MakeFigure("Hero", canvas, {0, 0}, {150, 250});
    ASSERT_TRUE(figure->GetAnimationState()->SetAnimation(0, "move", false));
    Backend().RunFrames(1);
    // Copied by value, so the first frame's positions outlive the draw lists of the frames that
    // follow.
    const std::vector<engine::DrawVertex> before = DrawList::Current().FindByObjectName("Hero")->vertices;
    Backend().RunSeconds(0.5);
    const DrawItem* after = DrawList::Current().FindByObjectName("Hero");
    ASSERT_NE(after, nullptr);
    // The loop pairs vertices by index, which needs equal counts in both frames.
    ASSERT_EQ(after->vertices.size(), before.size());
    bool moved = false;
    for (std::size_t i = 0; i < before.size(); ++i)
        moved = moved || before[i].position.x != after->vertices[i].position.x;
    EXPECT_TRUE(moved) << "the swept bone's dot follows the timeline";
}

} // namespace
} // namespace render_test
