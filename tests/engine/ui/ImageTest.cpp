/*
 * Checks the meshes built for UI images and the way the Image component uses them. The geometry
 * tests call ImageGeometry directly and judge the result by covered area, extents or vertex count.
 * The component tests put images on a canvas, change properties and watch the mesh build counter,
 * or send taps to see which of two stacked buttons gets them.
 */
#include "UiTestSupport.h"

#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture2D.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageGeometry.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using ui_test::UiTest;

namespace
{

// Area covered by a mesh's triangles.
float MeshArea(const VertexHelper& mesh)
{
    // Adds half the absolute cross product of two edges per triangle, so winding does not matter.
    // Overlapping triangles count twice, which means a mesh that covers a spot two times fails the
    // area check. An empty mesh gives 0.
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    for (std::size_t k = 0; k + 2 < i.size(); k += 3)
    {
        const Vector3 a = v[i[k]].position;
        const Vector3 b = v[i[k + 1]].position;
        const Vector3 c = v[i[k + 2]].position;
        area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

struct FillCase
{
    FillMethod method;
    // The side, edge or corner the fill starts from; its meaning depends on the method. Note that
    // Filled() takes the amount before the origin.
    int origin;
    float amount;
    float expectedArea; // of a 200 x 100 rectangle
};

class ImageFill : public ::testing::TestWithParam<FillCase>
{
};

} // namespace

TEST_P(ImageFill, CoversTheFilledShareOfTheRectangle)
{
    const FillCase& c = GetParam();
    VertexHelper mesh;
    ImageGeometry::Filled(mesh, {-100, -50, 200, 100}, nullptr, Color::White(), c.method, c.amount, c.origin,
                          true, false, Vector2::Half());
    // Half a unit of slack out of 20000 absorbs float error in the radial cuts.
    EXPECT_NEAR(MeshArea(mesh), c.expectedArea, 0.5f);
}

// The full rectangle is 200 * 100 = 20000, so a horizontal quarter is 50 * 100 = 5000. An amount
// of 0.0005 would cover 10, well outside the tolerance, so the expected 0 means that so small a
// fill draws nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, ImageFill,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.25f, 5000.0f},
                      FillCase{FillMethod::Horizontal, 1, 0.5f, 10000.0f},
                      FillCase{FillMethod::Vertical, 0, 0.3f, 6000.0f},
                      FillCase{FillMethod::Vertical, 1, 1.0f, 20000.0f},
                      FillCase{FillMethod::Horizontal, 0, 0.0005f, 0.0f},
                      // A quarter turn of the full circle is a quarter of the area here (centre apex,
                      // the quadrants are equal).
                      FillCase{FillMethod::Radial360, 0, 0.25f, 5000.0f},
                      FillCase{FillMethod::Radial360, 2, 0.5f, 10000.0f},
                      FillCase{FillMethod::Radial360, 0, 1.0f, 20000.0f},
                      // Radial 180 from the bottom edge's middle: half is the left (or right) half.
                      FillCase{FillMethod::Radial180, 0, 0.5f, 10000.0f},
                      // Radial 90 from a corner, half way: the triangle below the diagonal.
                      FillCase{FillMethod::Radial90, 0, 0.5f, 10000.0f}));

TEST(ImageGeometry, RadialFillStartsAtItsOriginAndTurnsClockwise)
{
    VertexHelper mesh;
    // Radial 360 from the bottom, a small clockwise amount: the filled wedge lies left of the
    // bottom middle (clockwise from straight down goes toward the left on screen).
    ImageGeometry::Filled(mesh, {-100, -100, 200, 200}, nullptr, Color::White(), FillMethod::Radial360, 0.1f,
                          0, true, false, Vector2::Half());
    // Starting values that the first vertex replaces. With an empty mesh minX would stay at 1e9
    // and the check below would fail.
    float minX = 1e9f;
    float maxX = -1e9f;
    for (const UIVertex& v : mesh.Vertices())
    {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
    }
    // The rectangle is centred on x = 0 and a tenth of a turn is 36 degrees. The wedge therefore
    // reaches about 73 to the left, while its apex and its starting edge lie on x = 0.
    EXPECT_LT(minX, -1.0f);
    EXPECT_NEAR(maxX, 0.0f, 1e-3f);
}

TEST(ImageGeometry, SlicedKeepsTheBorderAndCanSkipTheCentre)
{
    auto sprite = Sprite::Placeholder("bar", Color::Red(), {100, 40}, {10, 10, 10, 10});
    VertexHelper mesh;
    ImageGeometry::Sliced(mesh, {0, 0, 300, 40}, sprite.get(), Color::White(), true, 1.0f);
    // Three columns by three rows of quads with four vertices each make 36; without the centre
    // quad 32 remain.
    EXPECT_EQ(mesh.CurrentVertCount(), 36);
    EXPECT_FLOAT_EQ(mesh.Vertices()[4].position.x, 0.0f);
    // The first column ends where the left border does.
    EXPECT_FLOAT_EQ(mesh.Vertices()[2].position.x, 10.0f);
    mesh.Clear();
    ImageGeometry::Sliced(mesh, {0, 0, 300, 40}, sprite.get(), Color::White(), false, 1.0f);
    EXPECT_EQ(mesh.CurrentVertCount(), 32);
    // A rectangle narrower than both borders: they shrink and meet.
    const Vector4 borders = ImageGeometry::AdjustBorders({30, 0, 10, 0}, {0, 0, 20, 10}, {0, 0, 20, 10});
    // The borders want 30 + 10 = 40 in a width of 20, so both are halved to 15 and 5. Their ratio
    // is kept and they fill the width exactly.
    EXPECT_FLOAT_EQ(borders.x, 15.0f);
    EXPECT_FLOAT_EQ(borders.z, 5.0f);
}

TEST_F(UiTest, FillAmountIsClampedAndSettingTheSameValueBuildsNothing)
{
    Image* image = MakeImage("Bar", MakeCanvas("Canvas"), {0, 0}, {200, 20});
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(-0.5f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    image->SetFillAmount(1.7f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    // Comparisons with NaN are false, so an ordinary clamp can let it through; here it has to end
    // as 0.
    image->SetFillAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(image->FillAmount(), 0.0f);
    image->SetFillAmount(0.5f);
    // Builds the mesh for 0.5 first, so that the count taken next is a settled baseline. Meshes
    // are built on request, not in the setter.
    image->GetMesh();
    const int builds = image->MeshBuildCount();
    image->SetFillAmount(0.5f);
    image->GetMesh();
    EXPECT_EQ(image->MeshBuildCount(), builds);
    image->SetFillAmount(0.6f);
    // This GetMesh() call triggers the one extra build counted below, so it has to come before
    // that check.
    EXPECT_NEAR(MeshArea(image->GetMesh()), 0.6f * 200 * 20, 0.01f);
    EXPECT_EQ(image->MeshBuildCount(), builds + 1);
}

TEST_F(UiTest, NativeSizeIsTheSpritesPixels)
{
    Image* image = MakeImage("Icon", MakeCanvas("Canvas"), {0, 0}, {10, 10});
    image->SetSprite(Sprite::Placeholder("icon", Color::Blue(), {64, 32}));
    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->SizeDelta(), Vector2(64, 32));
    EXPECT_FLOAT_EQ(image->PreferredWidth(), 64.0f);
}

TEST_F(UiTest, AlphaThresholdLetsTouchesThroughTransparentPixels)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int below = 0;
    int above = 0;
    Image* back = MakeImage("Back", canvas, {0, 0}, {200, 200});
    back->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&below] { ++below; });
    // Covers the same rectangle as the back image and is made later, so it gets the first chance
    // at a touch.
    Image* front = MakeImage("Front", canvas, {0, 0}, {200, 200});
    front->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&above] { ++above; });

    // Left half transparent, right half opaque.
    auto texture = std::make_shared<Texture2D>("mask", "", 2, 1);
    texture->SetPixels(2, 1, {255, 255, 255, 0, 255, 255, 255, 255});
    front->SetSprite(std::make_shared<Sprite>("half", texture, Rect{0, 0, 2, 1}));
    front->SetAlphaHitTestMinimumThreshold(0.5f);
    // This point falls on the left texel with alpha 0, below the 0.5 threshold. The front image
    // declines the touch and the button behind it is clicked.
    Tap(Screen({-80, 0}));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 0);
    Tap(Screen({80, 0}));
    EXPECT_EQ(above, 1);

    // Alpha cannot exceed 1, so even the opaque half now fails the test and the tap goes to the
    // back button.
    front->SetAlphaHitTestMinimumThreshold(1.5f);
    Tap(Screen({80, 0}));
    EXPECT_EQ(above, 1) << "a threshold above 1 refuses every touch";
    EXPECT_EQ(below, 2);
}

TEST_F(UiTest, AlphaTestOnAnUnreadableTextureLogsOnceAndHits)
{
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Image* image = MakeImage("Front", canvas, {0, 0}, {200, 200});
    image->GetGameObject()->AddComponent<Button>()->OnClick().AddListener([&clicks] { ++clicks; });
    // The texture has a file path and a size but is given no pixels here, so its alpha cannot be
    // looked up.
    image->SetSprite(std::make_shared<Sprite>(
        "file", std::make_shared<Texture2D>("file", "atlases/none.png", 4, 4), Rect{0, 0, 4, 4}));
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    testing_support::LogCapture log;
    Tap(Screen({0, 0}));
    Tap(Screen({0, 0}));
    // Without readable alpha the whole rectangle counts as hit, so both taps click, while the
    // error is logged for the first one only.
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError(
        "Using alphaHitTestMinimumThreshold greater than 0 on Image whose sprite texture cannot be read."));
}
