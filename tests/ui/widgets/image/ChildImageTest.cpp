/*
 * Checks the mesh, hit test, layout sizes and atlas waiting list of ChildImage, an image that is
 * filled along one direction while its sliced borders keep their size. Most tests make a bar
 * centred on a canvas, change a property and read GetMesh, which rebuilds the vertices only when
 * something has marked them dirty. Expected coordinates are therefore relative to the bar's
 * centre: a bar 1000 wide runs from -500 to 500. The list of images waiting for an atlas is shared
 * by all instances, so the tests on it compare counts before and after instead of expecting fixed
 * totals.
 */
#include "ui/widgets/WidgetTestSupport.h"

#include "engine/core/RectTransform.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/VertexHelper.h"
#include "support/SignalTestPeer.h"
#include "support/LogCapture.h"
#include "ui/widgets/image/ChildImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace engine;
using widgets_test::WidgetTest;

namespace
{

using Dir = ChildImage::FillDirection;

// A sprite of the given size with a border (left, bottom, right, top) and margins.
std::shared_ptr<Sprite> MakeSprite(Vector2 size, Vector4 border = {}, Vector4 padding = {})
{
    // The texture is exactly as large as the sprite, so borders and margins in pixels can be
    // turned into texture coordinates by dividing by the size.
    auto texture =
        Texture2D::Solid("bar", Color::White(), static_cast<int>(size.x), static_cast<int>(size.y));
    return std::make_shared<Sprite>("bar", texture, Rect{0, 0, size.x, size.y}, Vector2::Half(), 100.0f,
                                    border, padding);
}

class ChildImageTest : public WidgetTest
{
public:
    // Each call makes a canvas of its own, so a test may ask for several bars. The sprite may be
    // null, which gives the plain rectangle.
    ChildImage* MakeBar(Vector2 size, std::shared_ptr<Sprite> sprite)
    {
        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* object = MakeRect("Bar", canvas, {0, 0}, size);
        auto* image = object->AddComponent<ChildImage>();
        image->SetSprite(std::move(sprite));
        // Places the canvas on the screen, so screen points map into the bar.
        UISystem::UpdateLayout();
        return image;
    }

    // The distinct x (or y) coordinates of the mesh's vertices.
    static std::set<float> Coordinates(const VertexHelper& mesh, bool x)
    {
        // The set drops repeated values by exact comparison, so it lists the slice lines of the
        // mesh in ascending order, however many vertices share a line.
        std::set<float> out;
        for (const UIVertex& vertex : mesh.Vertices())
            out.insert(x ? vertex.position.x : vertex.position.y);
        return out;
    }

    // The mesh must have at least one vertex, as the first and last values are read without a
    // check. Callers assert the vertex count beforehand.
    static std::pair<float, float> Extent(const VertexHelper& mesh, bool x)
    {
        const std::set<float> values = Coordinates(mesh, x);
        return {*values.begin(), *values.rbegin()};
    }
};

} // namespace

TEST_F(ChildImageTest, FillAmountIsClampedAndATinyFillDrawsNothing)
{
    ChildImage* bar = MakeBar({1000, 100}, MakeSprite({300, 40}, {100, 10, 100, 10}));
    bar->SetfillAmount(-0.5f);
    EXPECT_EQ(bar->fillAmount(), 0.0f);
    bar->SetfillAmount(1.7f);
    EXPECT_EQ(bar->fillAmount(), 1.0f);
    // The cut-off lies between these two values: 0.0009 gives an empty mesh, while 0.001 already
    // draws.
    bar->SetfillAmount(0.0009f);
    EXPECT_EQ(bar->GetMesh().CurrentVertCount(), 0);
    bar->SetfillAmount(0.001f);
    EXPECT_GT(bar->GetMesh().CurrentVertCount(), 0);
}

TEST_F(ChildImageTest, BorderedSpriteDrawsNineCellsOrEightWithoutTheCentre)
{
    ChildImage* bar = MakeBar({1000, 100}, MakeSprite({300, 40}, {100, 10, 100, 10}));
    // Nine cells of four vertices and six indices each make 36 and 54; without the centre, eight
    // cells leave 32 vertices.
    EXPECT_EQ(bar->GetMesh().CurrentVertCount(), 36);
    EXPECT_EQ(bar->GetMesh().CurrentIndexCount(), 54);
    bar->SetfillCenter(false);
    EXPECT_EQ(bar->GetMesh().CurrentVertCount(), 32);
    // The slice lines: borders at their pixel size, 100 and 10 units.
    EXPECT_EQ(Coordinates(bar->GetMesh(), true), (std::set<float>{-500, -400, 400, 500}));
    EXPECT_EQ(Coordinates(bar->GetMesh(), false), (std::set<float>{-50, -40, 40, 50}));
}

TEST_F(ChildImageTest, RightFillAdvancesThroughTheCellsKeepingTheBorders)
{
    // Left border ends at 0.1, right border starts at 0.9 of the width.
    ChildImage* bar = MakeBar({1000, 100}, MakeSprite({300, 40}, {100, 10, 100, 10}));
    bar->SetfillAmount(0.5f);
    const VertexHelper& mesh = bar->GetMesh();
    // At half fill the left column is whole, the middle one is cut and the right one is left out:
    // two columns of three rows are six cells, or 24 vertices. The cut lies at -500 + 1000 * 0.5 =
    // 0.
    EXPECT_EQ(mesh.CurrentVertCount(), 24);
    EXPECT_EQ(Coordinates(mesh, true), (std::set<float>{-500, -400, 0}));
    // The cut middle cells sample half of the inner texture span.
    float maxU = 0.0f;
    for (const UIVertex& vertex : mesh.Vertices())
        maxU = std::max(maxU, vertex.uv.x);
    // The middle column covers 0.1 to 0.9 of the width, so a fill of 0.5 reaches (0.5 - 0.1) / 0.8
    // = half of it. Its texture span starts at pixel 100 and is 100 pixels long, which puts the
    // cut at pixel 150 of 300.
    EXPECT_NEAR(maxU, (100.0f + 100.0f * 0.5f) / 300.0f, 1e-5f);
}

TEST_F(ChildImageTest, EachDirectionGrowsFromItsOwnEdge)
{
    struct Case
    {
        Dir direction;
        std::pair<float, float> x;
        std::pair<float, float> y;
    };
    // A quarter of the 1000 width is 250 and a quarter of the 100 height is 25. Right starts at
    // the left edge, -500 to -250, and Left at the right edge; Up starts at the bottom and Down at
    // the top. The other axis keeps its full extent.
    const Case cases[] = {
        {Dir::Right, {-500, -250}, {-50, 50}},
        {Dir::Left, {250, 500}, {-50, 50}},
        {Dir::Up, {-500, 500}, {-50, -25}},
        {Dir::Down, {-500, 500}, {25, 50}},
    };
    for (const Case& c : cases)
    {
        ChildImage* bar = MakeBar({1000, 100}, MakeSprite({100, 100}));
        bar->SetfillDirection(c.direction);
        bar->SetfillAmount(0.25f);
        const VertexHelper& mesh = bar->GetMesh();
        SCOPED_TRACE(static_cast<int>(c.direction));
        // Without borders there is a single quad, and this assertion also guards Extent against an
        // empty mesh.
        ASSERT_EQ(mesh.CurrentVertCount(), 4);
        EXPECT_EQ(Extent(mesh, true), c.x);
        EXPECT_EQ(Extent(mesh, false), c.y);
    }
}

TEST_F(ChildImageTest, NarrowRectangleShrinksBothBordersToMeet)
{
    ChildImage* bar = MakeBar({150, 100}, MakeSprite({300, 40}, {100, 10, 100, 10}));
    const VertexHelper& mesh = bar->GetMesh();
    // 100 + 100 shrink to 75 + 75: the middle column has no width.
    EXPECT_EQ(Coordinates(mesh, true), (std::set<float>{-75, 0, 75}));
    // The cells of the collapsed middle column are still emitted with no width, so the count stays
    // at nine cells.
    EXPECT_EQ(mesh.CurrentVertCount(), 36);
}

TEST_F(ChildImageTest, SpriteWithoutBorderDrawsOneQuadInsetByItsMargins)
{
    // 100 x 100 pixels with 10 transparent on the left and 20 at the top.
    ChildImage* bar = MakeBar({1000, 100}, MakeSprite({100, 100}, {}, {10, 0, 0, 20}));
    const VertexHelper& mesh = bar->GetMesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    // The margins scale with the rectangle. Across, 1000 units for 100 pixels make 10 units per
    // pixel, so 10 clear pixels move the left edge from -500 to -400. Upwards one pixel is one
    // unit, so 20 pixels lower the top from 50 to 30.
    EXPECT_EQ(Extent(mesh, true), (std::pair<float, float>{-400, 500}));
    EXPECT_EQ(Extent(mesh, false), (std::pair<float, float>{-50, 30}));
}

TEST_F(ChildImageTest, WithoutSpriteTheRectangleIsDrawnInItsColour)
{
    ChildImage* bar = MakeBar({200, 50}, nullptr);
    bar->SetColor(Color::Red());
    const VertexHelper& mesh = bar->GetMesh();
    ASSERT_EQ(mesh.CurrentVertCount(), 4);
    EXPECT_EQ(mesh.Vertices()[0].color, Color::Red());
    EXPECT_EQ(Extent(mesh, true), (std::pair<float, float>{-100, 100}));
}

TEST_F(ChildImageTest, MultiplierHasAFloorAndSettingTheSameValueMarksNothing)
{
    auto sprite = MakeSprite({300, 40}, {100, 10, 100, 10});
    ChildImage* bar = MakeBar({1000, 100}, sprite);
    // Zero is raised to the floor of 0.01, so the border sizes are never divided by zero.
    bar->SetpixelsPerUnitMultiplier(0.0f);
    EXPECT_FLOAT_EQ(bar->pixelsPerUnitMultiplier(), 0.01f);
    bar->SetpixelsPerUnitMultiplier(2.0f);
    // Twice the density: the borders are half as wide.
    EXPECT_EQ(Coordinates(bar->GetMesh(), true), (std::set<float>{-500, -450, 450, 500}));
    // The layout width follows the multiplier too: (100 + 100) / 2 = 100.
    EXPECT_FLOAT_EQ(bar->PreferredWidth(), 100.0f);

    // The mesh was just built and is up to date, so the count can only rise if one of the setters
    // below marks the vertices dirty. Each of them passes the value the bar already has.
    const int builds = bar->MeshBuildCount();
    bar->SetSprite(sprite);
    bar->SetfillAmount(bar->fillAmount());
    bar->SetfillCenter(true);
    bar->SetfillDirection(Dir::Right);
    bar->GetMesh();
    EXPECT_EQ(bar->MeshBuildCount(), builds);
    EXPECT_FALSE(bar->IsVerticesDirty());
}

TEST_F(ChildImageTest, ATexturelessSpriteWaitsForItsAtlas)
{
    auto sprite = std::make_shared<Sprite>("late", nullptr, Rect{0, 0, 10, 10});
    ChildImage* bar = MakeBar({100, 10}, sprite);
    EXPECT_TRUE(bar->IsTracked());
    const std::size_t tracked = ChildImage::TrackedCount();
    // Giving the same sprite again must not enter the image in the list a second time.
    bar->SetSprite(sprite);
    EXPECT_EQ(ChildImage::TrackedCount(), tracked);

    // Building the mesh clears the dirty flag, so when the flag is set again further down, the
    // atlas must have caused it.
    bar->GetMesh();
    ASSERT_FALSE(bar->IsVerticesDirty());
    // An atlas that does not hold the bar's sprite leaves the bar waiting. Only the one listing
    // that very sprite object ends the wait and asks for a new mesh.
    SpriteAtlas other("Other", {std::make_shared<Sprite>("x", nullptr, Rect{0, 0, 1, 1})});
    engine::SignalTestPeer::Raise(SpriteAtlas::Registered(), other);
    EXPECT_TRUE(bar->IsTracked());
    SpriteAtlas atlas("Late", {sprite});
    engine::SignalTestPeer::Raise(SpriteAtlas::Registered(), atlas);
    EXPECT_FALSE(bar->IsTracked());
    EXPECT_TRUE(bar->IsVerticesDirty());
    EXPECT_EQ(ChildImage::TrackedCount(), tracked - 1);
}

TEST_F(ChildImageTest, DisabledOrDestroyedImagesLeaveTheWaitingList)
{
    const std::size_t before = ChildImage::TrackedCount();
    auto sprite = std::make_shared<Sprite>("late", nullptr, Rect{0, 0, 10, 10});
    ChildImage* bar = MakeBar({100, 10}, sprite);
    ASSERT_EQ(ChildImage::TrackedCount(), before + 1);
    bar->SetEnabled(false);
    EXPECT_EQ(ChildImage::TrackedCount(), before);
    // Set while disabled it waits again; destroyed without being enabled it must not stay.
    bar->SetSprite(std::make_shared<Sprite>("later", nullptr, Rect{0, 0, 10, 10}));
    EXPECT_EQ(ChildImage::TrackedCount(), before + 1);
    GameObject::Destroy(bar->GetGameObject());
    Backend().RunFrames(1);
    EXPECT_EQ(ChildImage::TrackedCount(), before);
}

TEST_F(ChildImageTest, AlphaThresholdsOfZeroAndAboveOneNeedNoTexture)
{
    // The capture covers the whole test. Thresholds of 0 and 1.5 are answered before the texture
    // is looked at, always hit and never hit, so the error count must still be zero when 0.5 is
    // tried.
    testing_support::LogCapture log;
    ChildImage* bar = MakeBar({200, 100}, std::make_shared<Sprite>("late", nullptr, Rect{0, 0, 10, 10}));
    bar->alphaHitTestMinimumThreshold = 0.0f;
    EXPECT_TRUE(bar->IsRaycastLocationValid(Screen({0, 0}), nullptr));
    bar->alphaHitTestMinimumThreshold = 1.5f;
    EXPECT_FALSE(bar->IsRaycastLocationValid(Screen({0, 0}), nullptr));
    EXPECT_EQ(log.ErrorCount(), 0u);
    // A texture that cannot be read counts as a hit, with the error logged.
    bar->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_TRUE(bar->IsRaycastLocationValid(Screen({0, 0}), nullptr));
    EXPECT_TRUE(log.HasError(
        "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read."));
}

TEST_F(ChildImageTest, AlphaTestFollowsTheFillAndThePixels)
{
    // Left half clear, right half opaque.
    auto sprite = MakeSprite({4, 1});
    // Four RGBA pixels, the first two with alpha 0. On a bar 400 wide each covers 100 units, so x
    // = -150 falls on the first pixel and x = 150 on the last.
    ASSERT_TRUE(sprite->Texture()->SetPixels(
        4, 1, {255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 255, 255, 255, 255, 255}));
    ChildImage* bar = MakeBar({400, 100}, sprite);
    bar->alphaHitTestMinimumThreshold = 0.5f;
    EXPECT_FALSE(bar->IsRaycastLocationValid(Screen({-150, 0}), nullptr));
    EXPECT_TRUE(bar->IsRaycastLocationValid(Screen({150, 0}), nullptr));
    // Past the fill nothing is hit.
    bar->SetfillAmount(0.6f);
    // Filled rightwards, 0.6 of 400 ends at -200 + 240 = 40, short of 150. Filled leftwards, the
    // same amount spans -40 to 200 and takes the point in again.
    EXPECT_FALSE(bar->IsRaycastLocationValid(Screen({150, 0}), nullptr));
    bar->SetfillDirection(Dir::Left);
    EXPECT_TRUE(bar->IsRaycastLocationValid(Screen({150, 0}), nullptr));
}

TEST_F(ChildImageTest, LayoutAnswersFromTheSpriteBorders)
{
    ChildImage* bar = MakeBar({1000, 100}, MakeSprite({300, 40}, {100, 10, 60, 10}));
    // The preferred size is the sum of the opposite borders, 100 + 60 and 10 + 10, and not the
    // size of the sprite or of the rectangle.
    EXPECT_FLOAT_EQ(bar->PreferredWidth(), 160.0f);
    EXPECT_FLOAT_EQ(bar->PreferredHeight(), 20.0f);
    EXPECT_FLOAT_EQ(bar->MinWidth(), 0.0f);
    EXPECT_FLOAT_EQ(bar->FlexibleHeight(), -1.0f);
    EXPECT_TRUE(bar->hasBorder());
    bar->SetSprite(nullptr);
    EXPECT_FLOAT_EQ(bar->PreferredWidth(), 0.0f);
    EXPECT_FALSE(bar->hasBorder());
    EXPECT_FLOAT_EQ(bar->pixelsPerUnit(), 1.0f);
}
