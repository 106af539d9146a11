/*
 * Loads UI assets by address from a content folder the fixture writes to disk, builds objects from
 * template text, and checks what reaches the components, the draw list and the log. The fixture
 * writes the assets, then the catalog that maps addresses to them, and initializes the content
 * system last, so a test starts with the addresses ready. Template tests run frames and send taps
 * or drags before reading results. The last test does without the fixture and loads the game's own
 * content folder when there is one.
 */
#include "UiTestSupport.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/ui/Button.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/FontAsset.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/graphics/Material.h"
#include "engine/ui/ScrollRect.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/SpriteAtlas.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIContent.h"
#include "engine/ui/UIText.h"
#include "engine/content/ContentTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;
using ui_test::UiTest;

namespace
{

// The first bytes of a PNG: signature and header chunk (enough for its size).
std::string PngHeader(int width, int height)
{
    std::string bytes = "\x89PNG\r\n\x1a\n";
    // The explicit length is needed because the string holds zero bytes, which would end a plain
    // literal at once: four length bytes plus four letters make 8. The length says 13, for the two
    // 4-byte sizes and the 5 bytes after them. The sizes go highest byte first, so 256 becomes 00
    // 00 01 00.
    bytes += std::string("\x00\x00\x00\x0dIHDR", 8);
    for (int value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((value >> shift) & 0xFF);
    bytes += std::string("\x08\x06\x00\x00\x00", 5);
    return bytes;
}

class UIContentTest : public UiTest
{
public:
    // The base fixture comes up first, then the UI types are registered. Initialize has to wait
    // until the catalog is on disk, since it reads that folder.
    void SetUp() override
    {
        UiTest::SetUp();
        UIContent::Register();
        folder.WriteFile("atlases/Icon.png", PngHeader(256, 128));
        // Four entries for three usable sprites: coin and frame are cut from the 256 by 128 sheet,
        // flat has a colour and a size but no rectangle, and broken has neither, so it must be
        // dropped without failing the atlas.
        folder.WriteFile("atlases/Icon.json", R"({ "name": "Icon", "texture": "atlases/Icon.png", "sprites": [
            { "name": "coin", "rect": [0, 0, 64, 64] },
            { "name": "frame", "rect": [64, 0, 64, 64], "border": [8, 8, 8, 8] },
            { "name": "flat", "color": "#00FF0080", "width": 30, "height": 10 },
            { "name": "broken" } ] })");
        folder.WriteFile("bg/Sky.png", PngHeader(1080, 1920));
        folder.WriteFile("fonts/Main.json",
                         R"({ "file": "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" })");
        folder.WriteFile("materials/Gray.json", R"({ "shader": "UI/Gray", "floats": { "_toggle": 1 } })");
        folder.WriteFile("templates/Shop.json", ShopTemplate());
        folder.WriteCatalog(R"(
            "Icon": { "file": "atlases/Icon.json", "type": "Atlas" },
            "Sky": { "file": "bg/Sky.png", "type": "Sprite", "border": [0, 0, 0, 0], "pixelsPerUnit": 50 },
            "MainFont": { "file": "fonts/Main.json", "type": "Font" },
            "Gray": { "file": "materials/Gray.json", "type": "Material" },
            "ShopView": { "file": "templates/Shop.json", "type": "Template" })");
        ASSERT_TRUE(ContentSystem::Initialize(folder.Root()));
    }
    void TearDown() override
    {
        ContentSystem::Shutdown();
        UiTest::TearDown();
    }

    static const char* ShopTemplate()
    {
        // The ScrollRect refs are paths from the root to objects declared later in the text, so
        // they can be bound only once those exist. The content is 3000 high in an 800 viewport,
        // leaving 2200 to scroll. The layout group neither sizes nor expands its children, so the
        // button keeps its 300 by 120. The label covers the whole button with raycastTarget off,
        // so taps reach the button's image.
        return R"({ "name": "ShopView", "ui": true,
          "components": [ { "type": "Canvas", "settings": { "sortingLayer": "UI", "sortingOrder": 5 } },
                          { "type": "CanvasScaler", "settings": { "referenceResolution": [1080, 1920], "match": 1 } },
                          { "type": "GraphicRaycaster" } ],
          "children": [
            { "name": "Panel",
              "transform": { "sizeDelta": [600, 800] },
              "children": [
                { "name": "ScrollView", "transform": { "sizeDelta": [600, 800] },
                  "components": [ { "type": "Image", "settings": { "color": "#00000040" } },
                                  { "type": "ScrollRect", "settings": { "content": { "ref": "Panel/ScrollView/Viewport/Content" },
                                                                        "viewport": { "ref": "Panel/ScrollView/Viewport" },
                                                                        "horizontal": false, "movementType": "Clamped" } } ],
                  "children": [
                    { "name": "Viewport", "transform": { "sizeDelta": [600, 800] }, "components": [ { "type": "RectMask2D" } ],
                      "children": [
                        { "name": "Content",
                          "transform": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 3000] },
                          "components": [ { "type": "VerticalLayoutGroup",
                                            "settings": { "spacing": 20, "padding": [0, 0, 340, 0], "childAlignment": "UpperCenter",
                                                          "childForceExpandWidth": false, "childForceExpandHeight": false,
                                                          "childControlWidth": false, "childControlHeight": false } } ],
                          "children": [
                            { "name": "BuyBtn", "transform": { "sizeDelta": [300, 120] },
                              "components": [ { "type": "Image", "settings": { "atlas": "Icon", "sprite": "frame", "type": "Sliced",
                                                                               "material": "Gray" } },
                                              { "type": "Button", "settings": { "transition": "None" } } ],
                              "children": [ { "name": "Label", "transform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
                                              "components": [ { "type": "Text", "settings": { "text": "<color=yellow>买</color> Buy",
                                                                "font": "MainFont", "fontSize": 40, "alignment": "MiddleCenter",
                                                                "raycastTarget": false } } ] } ] } ] } ] } ] } ] } ] })";
    }

    content_test::TempContent folder;
};

} // namespace

TEST_F(UIContentTest, AtlasesSpritesFontsAndMaterialsLoadByAddress)
{
    auto atlas = ContentSystem::LoadSync<SpriteAtlas>("Icon").Result();
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->SpriteCount(), 3) << "the broken entry is skipped";
    auto frame = atlas->GetSprite("frame");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Texture()->File(), "atlases/Icon.png");
    EXPECT_EQ(frame->Texture()->Width(), 256);
    EXPECT_EQ(frame->Border(), Vector4(8, 8, 8, 8));
    // The frame starts at x 64 of 256, which gives 0.25, and its 64 rows are half of the 128 high
    // sheet. The inner edge lies one 8 pixel border further in, at 72.
    const Vector4 uv = frame->OuterUV();
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.w, 0.5f);
    EXPECT_FLOAT_EQ(frame->InnerUV().x, 72.0f / 256.0f);
    EXPECT_EQ(atlas->GetSprite("flat")->PlaceholderColor(), Color(0, 1, 0, 128.0f / 255.0f));
    EXPECT_EQ(atlas->GetSprite("missing"), nullptr);
    EXPECT_EQ(atlas->GetSpriteAt(1), frame);

    auto sky = ContentSystem::LoadSync<Sprite>("Sky").Result();
    ASSERT_NE(sky, nullptr);
    // The catalog entry names no rectangle, so the sprite covers the whole image, whose size comes
    // from the PNG header written in SetUp.
    EXPECT_EQ(sky->Rect(), Rect(0, 0, 1080, 1920));
    EXPECT_FLOAT_EQ(sky->PixelsPerUnit(), 50.0f);

    auto font = ContentSystem::LoadSync<FontAsset>("MainFont").Result();
    ASSERT_NE(font, nullptr);
    EXPECT_TRUE(font->IsSystemFile());

    auto gray = ContentSystem::LoadSync<Material>("Gray").Result();
    ASSERT_NE(gray, nullptr);
    EXPECT_EQ(gray->ShaderName(), "UI/Gray");
    EXPECT_EQ(gray->GetInt("_toggle"), 1);
}

TEST_F(UIContentTest, BadAtlasFilesFailWithALoggedError)
{
    folder.WriteFile("atlases/Bad.json", R"({ "sprites": 3 })");
    folder.WriteFile("atlases/NoSheet.json", R"({ "texture": "atlases/Missing.png", "sprites": [] })");
    folder.WriteCatalog(R"("Bad": { "file": "atlases/Bad.json", "type": "Atlas" },
                           "NoSheet": { "file": "atlases/NoSheet.json", "type": "Atlas" })");
    // Initialize runs again on top of the call in SetUp so that the catalog just written is the
    // one in use; the fixture's TearDown still does the shutdown.
    ASSERT_TRUE(ContentSystem::Initialize(folder.Root()));
    testing_support::LogCapture log;
    EXPECT_EQ(ContentSystem::LoadSync<SpriteAtlas>("Bad").Result(), nullptr);
    EXPECT_TRUE(log.HasError("Atlas 'Bad': it has no 'sprites' array"));
    EXPECT_EQ(ContentSystem::LoadSync<SpriteAtlas>("NoSheet").Result(), nullptr);
}

TEST_F(UIContentTest, TemplateWithAButtonUnderAScrollViewClicksOnTapAndScrollsOnDrag)
{
    auto shop = ContentSystem::LoadSync<TemplateAsset>("ShopView").Result();
    ASSERT_NE(shop, nullptr);
    GameObject* view = Instantiate(*shop);
    ASSERT_NE(view, nullptr);
    auto* button = view->Find("Panel/ScrollView/Viewport/Content/BuyBtn")->GetComponent<Button>();
    ASSERT_NE(button, nullptr);
    int clicks = 0;
    button->OnClick().AddListener([&clicks] { ++clicks; });
    auto* scroll = view->Find("Panel/ScrollView")->GetComponent<ScrollRect>();
    RectTransform* content = scroll->Content();
    ASSERT_NE(content, nullptr);
    // The layout group has to place the button before its corners can be read, and that takes a
    // frame.
    Backend().RunFrames(1);

    // The button sits at the centre of the screen: 340 padding + half its 120 height is the
    // 400 half-height of the viewport.
    const auto corners = button->GetRectTransform()->GetWorldCorners();
    // Corners 0 and 1 are the lower and upper end of one side, here 900 and 1020, so their mean is
    // the centre height.
    EXPECT_FLOAT_EQ((corners[0].y + corners[1].y) / 2, 960.0f);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);

    Backend().Drag({540, 960}, {540, 1260}, 10);
    Backend().RunFrames(12);
    EXPECT_EQ(clicks, 1);
    // The content follows the finger from where the drag started (past the threshold), then
    // glides on a little.
    const float moved = content->AnchoredPosition().y;
    // The finger travels 300; the 40 to either side leaves room for the distance lost to the
    // threshold and the glide gained after release.
    EXPECT_GT(moved, 260.0f);
    EXPECT_LT(moved, 340.0f);
    // The button's lower edge began at 960 - 60 = 900 and must have risen by what the content
    // moved, within rounding.
    EXPECT_NEAR(button->GetRectTransform()->GetWorldCorners()[0].y, 960.0f - 60.0f + moved, 1e-3f);

    const DrawItem* image = DrawList::Current().FindByObjectName("BuyBtn");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->spriteName, "frame");
    EXPECT_EQ(image->imageType, ImageType::Sliced);
    // A border on all four sides cuts the sprite into 3 by 3 cells, and with 4 vertices to a cell
    // that makes 36.
    EXPECT_EQ(image->vertices.size(), 36u);
    EXPECT_EQ(image->shaderName, "UI/Gray");
    EXPECT_EQ(image->order.sortingLayerValue, 8);
    EXPECT_EQ(image->order.sortingOrder, 5);
    const DrawItem* label = DrawList::Current().FindByObjectName("Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->fontFile, "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
    // The colour tag splits the text in two: the yellow run and the rest. The count is asserted
    // because runs[0] is read next.
    ASSERT_EQ(label->runs.size(), 2u);
    EXPECT_EQ(label->runs[0].text, "买");
    EXPECT_EQ(label->runs[0].color, Color(1, 1, 0, 1));
}

TEST_F(UIContentTest, BadSettingsAreLoggedAndTheObjectIsStillMade)
{
    // Seven bad settings over three components. The template itself needs no catalog entry, but
    // its image still uses the fixture's Icon atlas.
    auto asset = TemplateAsset::FromText(R"({ "name": "Bad", "ui": true,
        "components": [ { "type": "Canvas", "settings": { "sortingLayer": "Nope", "renderMode": "Sideways" } } ],
        "children": [ { "name": "Icon", "components": [ { "type": "Image", "settings": { "atlas": "Icon", "sprite": "none",
                                                                                              "type": "Stretched", "fillAmount": "full" } } ] },
                      { "name": "Label", "components": [ { "type": "Text", "settings": { "font": "NoFont", "fontSize": -3 } } ] } ] })",
                                         "Bad");
    testing_support::LogCapture log;
    GameObject* object = Instantiate(*asset);
    ASSERT_NE(object, nullptr);
    // All seven have to be reported, which shows that one bad setting does not stop the ones after
    // it. The size of -3 is reported under the name of the setter, SetFontSize.
    EXPECT_TRUE(log.HasError("sortingLayer"));
    EXPECT_TRUE(log.HasError("renderMode"));
    EXPECT_TRUE(log.HasError("has no sprite 'none'"));
    EXPECT_TRUE(log.HasError("type"));
    EXPECT_TRUE(log.HasError("fillAmount"));
    EXPECT_TRUE(log.HasError("NoFont"));
    EXPECT_TRUE(log.HasError("SetFontSize"));
    Image* image = object->Find("Icon")->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    // A setting that fails leaves the component's default in place: no sprite and the Simple type.
    EXPECT_EQ(image->Sprite(), nullptr);
    EXPECT_EQ(image->Type(), ImageType::Simple);
}

TEST_F(UIContentTest, TogglesOfATemplateGroupKeepOneOn)
{
    // Both toggles join the one ToggleGroup on the root. They sit 200 to the left and right of the
    // centre, which puts B at x 740 on the screen, well clear of A at 340.
    auto asset = TemplateAsset::FromText(R"({ "name": "Tabs", "ui": true,
        "components": [ { "type": "Canvas" }, { "type": "GraphicRaycaster" }, { "type": "ToggleGroup" } ],
        "children": [
          { "name": "A", "transform": { "anchoredPosition": [-200, 0], "sizeDelta": [100, 100] },
            "components": [ { "type": "Image" }, { "type": "Toggle", "settings": { "isOn": true, "group": { "ref": "" } } } ] },
          { "name": "B", "transform": { "anchoredPosition": [200, 0], "sizeDelta": [100, 100] },
            "components": [ { "type": "Image" }, { "type": "Toggle", "settings": { "group": { "ref": "" } } } ] } ] })",
                                         "Tabs");
    GameObject* tabs = Instantiate(*asset);
    auto* a = tabs->Find("A")->GetComponent<Toggle>();
    auto* b = tabs->Find("B")->GetComponent<Toggle>();
    std::vector<std::string> changes;
    // The listeners come after Instantiate, so A starting out on is not recorded. One shared list
    // keeps the order of events across both toggles.
    a->OnValueChanged().AddListener([&changes](bool on)
                                    { changes.push_back(std::string("A:") + (on ? "on" : "off")); });
    b->OnValueChanged().AddListener([&changes](bool on)
                                    { changes.push_back(std::string("B:") + (on ? "on" : "off")); });
    Backend().RunFrames(1);
    Tap({540 + 200, 960});
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(a->IsOn());
    // The order matters: the toggle going off reports before the one going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A:off", "B:on"}));
    changes.clear();
    // Tapping the one that is on leaves it on, and it still reports "on".
    Tap({540 + 200, 960});
    EXPECT_TRUE(b->IsOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"B:on"}));
    changes.clear();
    // Both sides stay silent: A goes on, the group still turns B off, and neither listener is
    // called.
    a->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(b->IsOn());
}

TEST(UIContentOfTheGame, EveryAtlasOfTheContentLoads)
{
    // The folder comes from a build definition. When it has no catalog the test is skipped before
    // anything is initialized, so there is nothing to shut down.
    const std::filesystem::path root = GAME_CONTENT_DIR;
    if (!std::filesystem::exists(root / "catalog.json")) GTEST_SKIP() << "no content folder";
    UIContent::RegisterAssetTypes();
    ASSERT_TRUE(ContentSystem::Initialize(root));
    testing_support::LogCapture log;
    for (const std::string& address : ContentSystem::AddressesOfType("Atlas"))
    {
        const auto atlas = ContentSystem::LoadSync<SpriteAtlas>(address).Result();
        ASSERT_NE(atlas, nullptr) << address;
        EXPECT_GT(atlas->SpriteCount(), 0) << address;
    }
    for (const std::string& address : ContentSystem::AddressesOfType("Font"))
        EXPECT_NE(ContentSystem::LoadSync<FontAsset>(address).Result(), nullptr) << address;
    for (const std::string& address : ContentSystem::AddressesOfType("Material"))
        EXPECT_NE(ContentSystem::LoadSync<Material>(address).Result(), nullptr) << address;
    // A result that is not null is not enough: the loads may log no error either. The first
    // message is printed to show where to look.
    EXPECT_EQ(log.ErrorCount(), 0u) << (log.Errors().empty() ? "" : log.Errors().front());
    ContentSystem::Shutdown();
}
