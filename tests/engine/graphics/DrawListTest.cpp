/*
 * Builds small canvas scenes, runs a frame and reads the current draw list, checking which objects
 * are in it, in what order and with what data. The cases follow an item from sorting through tint,
 * placement and clipping to text runs, and end with items added by outside contributors. Scenes
 * must be complete before the frame is run, and positions count from the centre (540, 960) of a
 * 1080 x 1920 screen. The contributor list is shared through DrawList, so the test that uses it
 * clears it before and after.
 */
#include "engine/ui/UiTestSupport.h"
#include "support/SignalTestPeer.h"

#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIText.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTest;

namespace
{

// Keeps the list's order, so one comparison checks both which objects are drawn and in what
// sequence.
std::vector<std::string> Names(const DrawList& list)
{
    std::vector<std::string> out;
    for (const DrawItem& item : list.Items())
        out.push_back(item.objectName);
    return out;
}

} // namespace

TEST_F(UiTest, DrawListIsOrderedByLayerThenOrderThenHierarchy)
{
    // The canvases are made in the reverse of their drawing order, so creation order cannot
    // produce the expected result. This one has the lowest order, 0, yet draws last because the
    // sorting layer is compared first.
    GameObject* top = MakeCanvas("TopCanvas", 0);
    top->GetComponent<Canvas>()->SetSortingLayerName("TopUI");
    MakeImage("TopImage", top, {0, 0}, {10, 10});
    GameObject* high = MakeCanvas("HighCanvas", 7);
    MakeImage("High", high, {0, 0}, {10, 10});
    GameObject* low = MakeCanvas("LowCanvas", 3);
    MakeImage("LowA", low, {0, 0}, {10, 10});
    GameObject* nested = MakeRect("Nested", low, {0, 0}, {10, 10});
    // Without an override, a nested canvas takes its place in the parent's hierarchy, here between
    // LowA and LowB.
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    MakeImage("InNested", nested, {0, 0}, {10, 10});
    MakeImage("LowB", low, {0, 0}, {10, 10});
    Backend().RunFrames(1);
    EXPECT_EQ(Names(DrawList::Current()),
              (std::vector<std::string>{"LowA", "InNested", "LowB", "High", "TopImage"}));

    // A nested canvas that overrides sorting draws by its own order.
    nestedCanvas->SetOverrideSorting(true);
    // 9 puts it after High with 7, but TopImage still comes later through its layer.
    nestedCanvas->SetSortingOrder(9);
    Backend().RunFrames(1);
    EXPECT_EQ(Names(DrawList::Current()),
              (std::vector<std::string>{"LowA", "LowB", "High", "InNested", "TopImage"}));
}

TEST_F(UiTest, DrawItemsCarryScreenPlaceColourAlphaAndSprite)
{
    GameObject* canvas = MakeCanvas("Canvas");
    // The group's alpha multiplies the image's own: 0.5 * 0.8 = 0.4. The item keeps the group's
    // share in alpha and the product in color and in the vertices.
    canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* image = MakeImage("Icon", canvas, {100, 200}, {50, 40});
    image->SetColor({1, 0, 0, 0.8f});
    image->SetSprite(Sprite::Placeholder("coin", Color::Yellow(), {50, 40}));
    Backend().RunFrames(1);
    const DrawItem* item = DrawList::Current().FindByObjectName("Icon");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawItemKind::Mesh);
    EXPECT_EQ(item->spriteName, "coin");
    EXPECT_EQ(item->placeholderColor, Color::Yellow());
    // A placeholder sprite has a name and a colour but no image behind it, so no file is given.
    EXPECT_TRUE(item->textureFile.empty());
    EXPECT_FLOAT_EQ(item->alpha, 0.5f);
    EXPECT_FLOAT_EQ(item->color.a, 0.4f);
    // The anchored position is the centre of the image, so half its size is taken off: x = 640 -
    // 25 = 615 and y = 1160 - 20 = 1140.
    EXPECT_EQ(item->bounds, Rect(540 + 100 - 25, 960 + 200 - 20, 50, 40));
    ASSERT_EQ(item->vertices.size(), 4u);
    EXPECT_EQ(item->vertices[0].position, Vector2(615, 1140));
    EXPECT_FLOAT_EQ(item->vertices[2].color.a, 0.4f);
    // Two triangles over four corners, sharing the diagonal from 0 to 2.
    EXPECT_EQ(item->indices, (std::vector<std::uint32_t>{0, 1, 2, 2, 3, 0}));
}

TEST_F(UiTest, HiddenOrDisabledThingsAreNotDrawn)
{
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Shown", canvas, {0, 0}, {10, 10});
    MakeImage("Inactive", canvas, {0, 0}, {10, 10})->GetGameObject()->SetActive(false);
    MakeImage("Disabled", canvas, {0, 0}, {10, 10})->SetEnabled(false);
    // An image without area still produces an item; only hidden or disabled ones are left out
    // here.
    MakeImage("Zero", canvas, {0, 0}, {0, 0});
    MakeRect("Touch", canvas, {0, 0}, {10, 10})->AddComponent<NonDrawingGraphic>();
    GameObject* masked = MakeRect("MaskObject", canvas, {0, 0}, {10, 10});
    masked->AddComponent<Image>();
    // With its graphic hidden, the mask suppresses the Image on the same object, though that Image
    // is itself enabled.
    masked->AddComponent<Mask>()->SetShowMaskGraphic(false);
    GameObject* off = MakeCanvas("OffCanvas");
    MakeImage("UnderOff", off, {0, 0}, {10, 10});
    // Disabling a canvas drops the images under it, although they stay enabled and active.
    off->GetComponent<Canvas>()->SetEnabled(false);
    Backend().RunFrames(1);
    EXPECT_EQ(Names(DrawList::Current()), (std::vector<std::string>{"Shown", "Zero"}));
}

TEST_F(UiTest, MasksClipAndCullWhatLiesOutside)
{
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* viewport = MakeRect("Viewport", canvas, {0, 0}, {200, 200});
    viewport->AddComponent<RectMask2D>();
    MakeImage("Inside", viewport, {0, 0}, {50, 50});
    // Spans x from 50 to 150 around the centre while the viewport ends at 100, so it is kept and
    // clipped. The next image starts at y = 375, beyond the viewport, and is culled.
    MakeImage("Across", viewport, {100, 0}, {100, 50});
    MakeImage("Outside", viewport, {0, 400}, {50, 50});
    // Covers 0 to 200 on both axes from the centre, while the viewport covers -100 to 100. What
    // they share is 0 to 100, hence a clip of 100 x 100 from (540, 960).
    GameObject* inner = MakeRect("Inner", viewport, {100, 100}, {200, 200});
    inner->AddComponent<RectMask2D>();
    MakeImage("Corner", inner, {0, 0}, {300, 300});
    Backend().RunFrames(1);
    EXPECT_EQ(Names(DrawList::Current()), (std::vector<std::string>{"Inside", "Across", "Corner"}));
    const DrawItem* across = DrawList::Current().FindByObjectName("Across");
    ASSERT_TRUE(across->clipped);
    // The viewport's corner is (540 - 100, 960 - 100).
    EXPECT_EQ(across->clipRect, Rect(440, 860, 200, 200));
    // Nested masks clip to their intersection.
    EXPECT_EQ(DrawList::Current().FindByObjectName("Corner")->clipRect, Rect(540, 960, 100, 100));
}

TEST_F(UiTest, TextBecomesRunsWithResolvedColoursSizesAndInlineSprites)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {0, 0}, {1000, 200})->AddComponent<UIText>();
    text->SetFontSize(40);
    text->SetColor({1, 1, 1, 0.5f});
    // The order of the sprites matters: the text picks one by index, and index 1 is the second,
    // "coin".
    text->SetSpriteAsset(std::make_shared<SpriteAtlas>(
        "Inline",
        std::vector<std::shared_ptr<Sprite>>{Sprite::Placeholder("gem", Color::Blue(), {32, 32}),
                                             Sprite::Placeholder("coin", Color::Yellow(), {32, 32})}));
    text->SetText("Gold <color=#FF0000>+5</color><sprite=1>\n<size=20>small</size>");
    Backend().RunFrames(1);
    const DrawItem* item = DrawList::Current().FindByObjectName("Label");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->kind, DrawItemKind::Text);
    // A new run starts where the colour changes, at the sprite and at the smaller second line;
    // tags and the line break leave no text behind.
    ASSERT_EQ(item->runs.size(), 4u);
    EXPECT_EQ(item->runs[0].text, "Gold ");
    EXPECT_EQ(item->runs[1].text, "+5");
    // The tag replaces the red, green and blue of the label, but its alpha of 0.5 still applies.
    EXPECT_EQ(item->runs[1].color, Color(1, 0, 0, 0.5f));
    EXPECT_TRUE(item->runs[2].isSprite);
    EXPECT_EQ(item->runs[2].spriteName, "coin");
    // Inline sprites are scaled to the font size, 40, whatever their own 32 pixels.
    EXPECT_FLOAT_EQ(item->runs[2].spriteRect.width, 40.0f);
    EXPECT_EQ(item->runs[3].text, "small");
    EXPECT_FLOAT_EQ(item->runs[3].fontSize, 20.0f);
    EXPECT_LT(item->runs[3].origin.y, item->runs[0].origin.y) << "the second line is lower";
    // "Gold +5" is 7 half-em characters of 40: the sprite starts at 140 from the left edge.
    EXPECT_FLOAT_EQ(item->runs[2].spriteRect.x, 40.0f + 140.0f);
}

TEST_F(UiTest, CharacterPositionsFollowTheLayout)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* text = MakeRect("Label", canvas, {0, 0}, {400, 100})->AddComponent<UIText>();
    text->SetFontSize(20);
    text->SetAlignment(TextAnchor::UpperLeft);
    text->SetText("<color=red>ab</color>cd");
    // Markup does not count as characters, so valid indices run from 0 to 3 and 4 gives null
    // below.
    EXPECT_EQ(text->CharacterCount(), 4);
    const TextCharacter* c = text->GetCharacterInfo(2);
    ASSERT_NE(c, nullptr);
    // Index 2 is "c". Two characters of 10 units come before it, counted from the left edge at
    // -200.
    EXPECT_FLOAT_EQ(c->bottomLeft.x, -200.0f + 20.0f);
    // The line is 24 high for a font size of 20, and the character is centred in it, so its top
    // lies 2 below the upper edge: 48.
    EXPECT_FLOAT_EQ(c->topRight.y, 50.0f - (24.0f - 20.0f) / 2);
    EXPECT_EQ(text->GetCharacterInfo(4), nullptr);
    EXPECT_EQ(text->ParsedText(), "abcd");
}

TEST_F(UiTest, CameraCanvasIsPlacedInFrontOfItsCameraAndDrawnThroughIt)
{
    GameObject* cameraObject = GameObject::Create("UICamera");
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->SetOrthographicSize(9.6f);
    cameraObject->GetTransform()->SetPosition({50, 20, -10});
    GameObject* canvasObject = MakeCanvas("Canvas");
    auto* canvas = canvasObject->GetComponent<Canvas>();
    canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    // Ten units ahead of the camera at z = -10 puts the canvas at z = 0, while x and y follow the
    // camera.
    canvas->SetPlaneDistance(10);
    MakeImage("Icon", canvasObject, {100, 200}, {50, 40});
    Backend().RunFrames(1);
    // One canvas unit is 0.01 world units at the reference screen.
    EXPECT_EQ(canvasObject->GetTransform()->Position(), Vector3(50, 20, 0));
    // The camera shows 2 * 9.6 = 19.2 units over 1920 pixels, and the canvas is shrunk to fill
    // exactly that view.
    EXPECT_NEAR(canvasObject->GetTransform()->LossyScale().x, 0.01f, 1e-6f);
    const DrawItem* item = DrawList::Current().FindByObjectName("Icon");
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->order.overlay);
    // The camera's offset cancels out: the icon covers the same pixels as it would on an overlay
    // canvas, 540 + 100 - 25 = 615.
    EXPECT_NEAR(item->bounds.x, 615.0f, 1e-2f);
    EXPECT_NEAR(item->bounds.y, 1140.0f, 1e-2f);
    EXPECT_NEAR(item->bounds.width, 50.0f, 1e-2f);
}

TEST_F(UiTest, ContributorsAddItemsToThePass)
{
    MakeImage("Ui", MakeCanvas("Canvas"), {0, 0}, {10, 10});
    // The list outlives a single test, so contributors registered earlier are removed to keep
    // their items out of the comparison.
    engine::SignalTestPeer::Clear(DrawList::Contributors());
    DrawList::Contributors().Add(
        [](DrawList& list)
        {
            DrawItem item;
            item.objectName = "World";
            item.order.sortingLayerValue = 4;
            list.Add(item);
        });
    Backend().RunFrames(1);
    // Read while the contributor is there: headless the list is built when first read.
    const std::vector<std::string> names = Names(DrawList::Current());
    // The names are already copied, so the contributor can go before the check and will not add
    // its item to later tests.
    engine::SignalTestPeer::Clear(DrawList::Contributors());
    // The overlay canvas draws after what cameras draw.
    EXPECT_EQ(names, (std::vector<std::string>{"World", "Ui"}));
}
