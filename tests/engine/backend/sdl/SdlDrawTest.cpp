/*
 * Draws through the SDL backend and checks the pixels that come out. A test fills the shared draw
 * list, has the backend capture the picture, and then looks at single points or counts the pixels
 * that differ from a colour. Draw items are placed with y going up, while captured images start at
 * the top row, so each lookup has to flip y using the window height. Text is judged by how much
 * ink lands in a box, which does not tie the tests to the exact shapes of a font.
 */
#include "SdlFixture.h"

#include "engine/backend/sdl/PngFile.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Screen.h"
#include "engine/graphics/Material.h"
#include "support/DebugDrawScope.h"
#include "support/LogCapture.h"
#include "support/TempContentFolder.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace sdl_test
{
namespace
{

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::Rect;

// Must equal the window's height in pixels, since each flip of y is taken from it; the first test
// checks the same number.
constexpr int Height = 960;

// Builds a text item with one run. A width of 0 is passed where squeezing is not being tested.
DrawItem TextLine(std::string text, engine::Vector2 origin, float size, Color color, float width)
{
    DrawItem item;
    item.kind = engine::DrawItemKind::Text;
    item.objectName = "Label";
    item.order.sequence = 100;
    // Copied here before the run takes the string by move below; the other way round the item's
    // text could be left empty.
    item.text = text;
    item.fontSize = size;
    engine::DrawTextRun run;
    run.text = std::move(text);
    run.color = color;
    run.fontSize = size;
    run.origin = origin;
    run.width = width;
    item.runs.push_back(run);
    return item;
}

// Screen position (y up) to the pixel it lands on in a top-first image.
Color PixelAt(const engine::PixelImage& image, int x, int y)
{
    // The lowest row, y = 0, is image row 959, and y = 959 is row 0.
    return image.At(x, Height - 1 - y);
}

// A difference of 0.02 is about 5 of 255 levels, enough for rounding. Alpha is not compared.
void ExpectColor(Color actual, Color expected, const char* where)
{
    EXPECT_NEAR(actual.r, expected.r, 0.02f) << where;
    EXPECT_NEAR(actual.g, expected.g, 0.02f) << where;
    EXPECT_NEAR(actual.b, expected.b, 0.02f) << where;
}

class SdlDrawTest : public SdlFixture
{
};

TEST_F(SdlDrawTest, WindowIsPortraitAndPublishesItsPixelSize)
{
    EXPECT_EQ(Backend().ScreenWidth(), 540);
    EXPECT_EQ(Backend().ScreenHeight(), 960);
    EXPECT_EQ(engine::Screen::Width(), 540);
    EXPECT_EQ(engine::Screen::Height(), 960);
}

TEST_F(SdlDrawTest, ItemsAreDrawnInListOrderInsideTheirClip)
{
    DrawList& list = DrawList::Mutable();
    // Back covers 0 to 300 and Front 100 to 400 on both axes, so (150, 150) lies in both and shows
    // which was drawn last.
    list.Add(Quad("Back", Rect{0, 0, 300, 300}, Color::Red(), 1));
    list.Add(Quad("Front", Rect{100, 100, 300, 300}, Color::Blue(), 2));
    DrawItem clipped = Quad("Clipped", Rect{0, 500, 500, 200}, Color::Green(), 3);
    clipped.clipped = true;
    // Leaves x 50 to 150 and y 550 to 600 of the quad. The point (100, 575) is inside; (300, 575)
    // is in the quad but outside the clip, so the background shows there.
    clipped.clipRect = Rect{50, 550, 100, 50};
    list.Add(clipped);
    DrawItem masked = Quad("Masked", Rect{0, 800, 200, 100}, Color::White(), 4);
    masked.clipped = true;
    masked.clipRect = Rect{0, 800, 0, 0}; // a mask of no area shows nothing
    list.Add(masked);

    const auto pixels = Backend().CapturePixels();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->width, 540);
    ASSERT_EQ(pixels->height, 960);
    ExpectColor(PixelAt(*pixels, 50, 50), Color::Red(), "back quad alone");
    ExpectColor(PixelAt(*pixels, 150, 150), Color::Blue(), "front quad over the back one");
    ExpectColor(PixelAt(*pixels, 350, 350), Color::Blue(), "front quad alone");
    ExpectColor(PixelAt(*pixels, 100, 575), Color::Green(), "inside the clip");
    ExpectColor(PixelAt(*pixels, 300, 575), engine::SdlBackendOptions{}.background, "outside the clip");
    ExpectColor(PixelAt(*pixels, 100, 850), engine::SdlBackendOptions{}.background, "an empty mask");
    // Counts the item with the empty mask as well, though it leaves no pixel.
    EXPECT_EQ(Backend().DrawnItems(), 4);
}

// A sprite without an image is its flat colour; its name is written over it only for a
// developer who asked for debug drawing.
class SdlPlaceholderTest : public SdlFixture, public ::testing::WithParamInterface<bool>
{
};

TEST_P(SdlPlaceholderTest, SpriteWithoutImageIsItsColourAndItsNameOnlyUnderDebugDrawing)
{
    const bool debug = GetParam();
    const testing_support::DebugDrawScope scope(debug);
    DrawItem item = Quad("Icon", Rect{100, 400, 300, 120}, Color::White(), 1);
    item.spriteName = "hero_icon";
    item.placeholderColor = Color{0.2f, 0.6f, 0.9f, 1.0f};
    DrawList::Mutable().Add(item);

    const auto pixels = Backend().CapturePixels();
    ASSERT_TRUE(pixels);
    // Taken 10 pixels in from the corner, clear of the name, so the colour must match in both
    // modes.
    ExpectColor(PixelAt(*pixels, 110, 410), item.placeholderColor, "placeholder corner");
    // The quad reaches up to y = 400 + 120 = 520, so its box starts at image row 960 - 520 = 440.
    const std::size_t ink = pixels->CountDiffering(100, Height - 520, 300, 120, item.placeholderColor, 40);
    if (debug)
    {
        // The name is written across the middle of the quad.
        EXPECT_GT(ink, 50u);
        // The name may cover less than half of the quad's 36000 pixels, so the colour still
        // dominates.
        EXPECT_LT(ink, 300u * 120u / 2);
    }
    else
    {
        EXPECT_EQ(ink, 0u) << "no name over the colour";
    }
    // It counts as a placeholder in both modes; only the label depends on debug drawing.
    EXPECT_EQ(Backend().PlaceholderItems(), 1);
    EXPECT_EQ(Backend().LabelsDrawn(), debug ? 1 : 0);
}

// Names the two cases On and Off in the test output instead of by index.
INSTANTIATE_TEST_SUITE_P(DebugDrawing, SdlPlaceholderTest, ::testing::Values(false, true),
                         [](const auto& info)
                         { return info.param ? std::string("On") : std::string("Off"); });

TEST_F(SdlDrawTest, LatinAndChineseTextHaveInk)
{
    const Color background = engine::SdlBackendOptions{}.background;
    DrawList::Mutable().Add(TextLine("Idle Battle", {40, 700}, 48, Color::White(), 0));
    DrawList::Mutable().Add(TextLine("挂机战斗", {40, 600}, 48, Color::Yellow(), 0));

    const auto pixels = Backend().CapturePixels();
    ASSERT_TRUE(pixels);
    // Each line's glyphs sit above its baseline.
    const std::size_t latin = pixels->CountDiffering(40, Height - 750, 400, 60, background);
    // Rows 310 to 369, which is y 590 to 650: the baseline at 600, with some room below it.
    const std::size_t chinese = pixels->CountDiffering(40, Height - 650, 400, 60, background);
    EXPECT_GT(latin, 300u);
    EXPECT_GT(chinese, 300u);
    // Hard edges would give two colours, text and background; more than 8 means that blends lie
    // between them.
    EXPECT_GT(pixels->DistinctColors(40, Height - 650, 400, 60), 8u) << "glyph edges are smoothed";
    // The top 200 rows are y 760 and up, above both lines.
    EXPECT_EQ(pixels->CountDiffering(0, 0, 540, 200, background), 0u) << "nothing drawn elsewhere";
}

TEST_F(SdlDrawTest, TextWiderThanItsRunIsSqueezedIntoIt)
{
    const Color background = engine::SdlBackendOptions{}.background;
    DrawList::Mutable().Add(TextLine("A rather long line of text", {20, 500}, 40, Color::White(), 120));

    const auto pixels = Backend().CapturePixels();
    ASSERT_TRUE(pixels);
    // Squeezed text must still be drawn, not dropped.
    EXPECT_GT(pixels->CountDiffering(20, Height - 550, 120, 60, background), 100u);
    // The run ends at x = 20 + 120 = 140. The box starts at 150, which leaves 10 pixels for soft
    // edges, and goes on to the right side of the window at 540.
    EXPECT_EQ(pixels->CountDiffering(150, Height - 560, 390, 80, background), 0u);
}

TEST_F(SdlDrawTest, ImageFilesAreDrawnAndGreyedByTheGreyMaterial)
{
    // A content folder with a 2 x 1 image: red on the left, green on the right.
    const testing_support::TempContentFolder content("sdl-draw");
    // No entries are needed, since the items name their image by its path under the content root.
    content.WriteCatalog("");
    engine::PixelImage image;
    image.width = 2;
    image.height = 1;
    image.rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    std::filesystem::create_directories(content.Root() / "images");
    ASSERT_TRUE(engine::PngFile::Write(content.Root() / "images" / "two.png", image));
    ASSERT_TRUE(engine::ContentSystem::Initialize(content.Root()));

    DrawItem plain = Quad("Plain", Rect{0, 0, 200, 100}, Color::White(), 1);
    plain.spriteName = "two";
    plain.textureFile = "images/two.png";
    DrawItem grey = Quad("Grey", Rect{0, 200, 200, 100}, Color::White(), 2);
    grey.spriteName = "two";
    grey.textureFile = "images/two.png";
    // The same picture as the plain quad, so any difference between the two comes from the shader
    // name.
    grey.shaderName = "UI/Gray";
    DrawItem missing = Quad("Missing", Rect{300, 0, 200, 100}, Color::White(), 3);
    missing.spriteName = "gone";
    missing.textureFile = "images/gone.png";
    missing.placeholderColor = Color::Blue();
    DrawList::Mutable().Add(plain);
    DrawList::Mutable().Add(grey);
    DrawList::Mutable().Add(missing);

    testing_support::LogCapture log;
    const auto pixels = Backend().CapturePixels();
    // Shut down before the checks: a failed ASSERT leaves the function at once, and the global
    // content system would stay set to this folder.
    engine::ContentSystem::Shutdown();
    ASSERT_TRUE(pixels);
    // Two texels are stretched over 200 pixels, so points near the outer edges are used, away from
    // the middle where the colours may blend.
    ExpectColor(PixelAt(*pixels, 20, 50), Color::Red(), "left texel");
    ExpectColor(PixelAt(*pixels, 180, 50), Color::Green(), "right texel");
    const Color left = PixelAt(*pixels, 20, 250);
    const Color right = PixelAt(*pixels, 180, 250);
    EXPECT_NEAR(left.r, left.g, 0.02f);
    EXPECT_NEAR(left.g, left.b, 0.02f);
    EXPECT_NEAR(right.r, right.b, 0.02f);
    EXPECT_GT(right.g, left.g) << "green is lighter than red in grey";
    ExpectColor(PixelAt(*pixels, 310, 10), Color::Blue(), "a missing image is its placeholder");
    // The missing file is reported by its path as well as replaced on screen.
    EXPECT_TRUE(log.HasError("images/gone.png"));
}

TEST_F(SdlDrawTest, ScreenshotIsAReadablePng)
{
    DrawList::Mutable().Add(Quad("Box", Rect{10, 10, 100, 100}, Color::Red(), 1));
    const testing_support::TempFolder folder("sdl-shot");
    // No capture comes first; saving draws the current list by itself. Reading the file back
    // checks its size and its content.
    ASSERT_TRUE(Backend().SaveScreenshot(folder / "shot.png"));
    const auto read = engine::PngFile::Read(folder / "shot.png");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->width, 540);
    EXPECT_EQ(read->height, 960);
    ExpectColor(PixelAt(*read, 50, 50), Color::Red(), "box in the file");
}

TEST_F(SdlDrawTest, ScreenshotToAMissingFolderFails)
{
    testing_support::LogCapture log;
    // The folder is not created on the way: the call returns false and logs the path.
    EXPECT_FALSE(Backend().SaveScreenshot("/nonexistent-folder/shot.png"));
    EXPECT_TRUE(log.HasError("/nonexistent-folder/shot.png"));
}

} // namespace
} // namespace sdl_test
