/*
 * Checks the way from JSON content to configured and drawn renderers. The fixture writes a small
 * content folder, registers the UI and render types and starts the content system on it; tests
 * then load a template by address, instantiate it and look at the components or at the draw list.
 * The files refer to each other by catalog address and by sprite name, so a renamed entry has to
 * change wherever it is used. Content is shut down after each test, before the temporary folder
 * goes away.
 */
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonGraphic.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UIContent.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/TempContentFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace render_test
{
namespace
{

// Content with a world view (a sprite and a skeleton with its renderer), a UI screen with a
// skeleton figure, an atlas of placeholders, a material and a skeleton.
class RenderContentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Maps the addresses used by templates and tests to a file and a type. The files
        // themselves are written next, before the content system is started.
        Write("catalog.json", R"({ "entries": {
            "Units": { "file": "units.json", "type": "Atlas" },
            "SkeletonParts": { "file": "parts.json", "type": "Atlas" },
            "Blood": { "file": "blood.mat", "type": "Material" },
            "Skeleton/Monster/1": { "file": "monster.json", "type": "Skeleton" },
            "MonsterView": { "file": "monster_view.json", "type": "Template" },
            "HeroPanel": { "file": "hero_panel.json", "type": "Template" } } })");
        Write("units.json", R"({ "name": "Units", "sprites": [
            { "name": "bar", "color": "#CC2020", "width": 100, "height": 20, "border": [10, 0, 10, 0] } ] })");
        Write("parts.json", R"({ "name": "SkeletonParts", "sprites": [
            { "name": "part_body", "color": "#3070C0", "width": 100, "height": 100 } ] })");
        Write("blood.mat", R"({ "name": "SpineBlood", "shader": "Spine/Blood", "floats": { "_blood": 0 } })");
        // The body bone sits at y 1 and its part is 2 high, so the figure stands on its root and
        // reaches from 0 to 2.
        Write("monster.json", R"({ "name": "Monster/1", "width": 1, "height": 2,
            "bones": [ { "name": "root" }, { "name": "body", "parent": "root", "y": 1 } ],
            "slots": [ { "name": "body", "bone": "body", "attachment": "body" } ],
            "skins": { "default": { "body": { "body": { "sprite": "part_body", "width": 1, "height": 2 } } } },
            "animations": [ { "name": "stand", "duration": 1 } ] })");
        // The root carries both the skeleton and the renderer that draws it; the bar is a child
        // with a sprite renderer. The values differ from plain defaults so that a setting that was
        // not applied shows up.
        Write("monster_view.json", R"({ "name": "MonsterView",
            "components": [ { "type": "SkeletonAnimation", "settings": { "skeleton": "Skeleton/Monster/1", "animation": "stand" } },
                            { "type": "MeshRenderer", "settings": { "sortingLayer": "Monster", "sortingOrder": 3, "material": "Blood" } } ],
            "children": [ { "name": "Bar", "transform": { "position": [0, 2.5] },
              "components": [ { "type": "SpriteRenderer", "settings": { "atlas": "Units", "sprite": "bar", "drawMode": "Sliced",
                  "size": [1, 0.2], "flipX": true, "color": "#FFFFFF80", "sortingLayer": "UI" } } ] } ] })");
        Write("hero_panel.json", R"({ "name": "HeroPanel", "ui": true,
            "components": [ { "type": "Canvas" } ],
            "children": [ { "name": "Hero", "transform": { "sizeDelta": [300, 300] },
              "components": [ { "type": "SkeletonGraphic", "settings": { "skeleton": "Skeleton/Monster/1", "raycastTarget": false } } ] } ] })");
        // Both registrations come before the content system starts, since the catalog and the
        // templates name their types by string.
        engine::UIContent::Register();
        engine::RenderContent::Register();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on content
        // that failed to load.
        ASSERT_TRUE(engine::ContentSystem::Initialize(m_Content.Root()));
    }

    // TearDown runs before the fixture's members are destroyed, so the content system is shut down
    // while its folder still exists.
    void TearDown() override { engine::ContentSystem::Shutdown(); }

    void Write(const std::string& file, const std::string& text) { m_Content.WriteFile(file, text); }

    // Loads a template synchronously and instantiates it. A load without a result gives null,
    // which the tests assert on before they use the object.
    engine::GameObject* Make(const char* address)
    {
        const auto asset = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address).Result();
        return asset ? engine::Instantiate(*asset) : nullptr;
    }

    testing_support::HeadlessApp m_App;
    testing_support::TempContentFolder m_Content{"render-content"};
};

TEST_F(RenderContentTest, WorldTemplateSetsUpItsRenderers)
{
    engine::GameObject* view = Make("MonsterView");
    ASSERT_NE(view, nullptr);
    auto* mesh = view->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->SortingLayerName(), "Monster");
    EXPECT_EQ(mesh->SortingOrder(), 3);
    ASSERT_NE(mesh->GetMaterial(), nullptr);
    // This is the "name" written inside the material file, not the address "Blood" under which the
    // template asks for it.
    EXPECT_EQ(mesh->MaterialName(), "SpineBlood");

    auto* bar = view->Find("Bar")->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->GetSprite(), nullptr);
    EXPECT_EQ(bar->GetSprite()->Name(), "bar");
    EXPECT_EQ(bar->DrawMode(), engine::SpriteDrawMode::Sliced);
    EXPECT_FLOAT_EQ(bar->Size().x, 1.0f);
    EXPECT_TRUE(bar->FlipX());
    // The alpha byte 80 is hexadecimal: 128 / 255 is about 0.502, hence the tolerance of 0.01.
    EXPECT_NEAR(bar->Alpha(), 0.5f, 0.01f);
    EXPECT_EQ(bar->SortingLayerName(), "UI");
}

TEST_F(RenderContentTest, BadRendererSettingsAreLoggedAndTheObjectIsMade)
{
    // Holds three separate mistakes: an unknown sorting layer, an unknown draw mode, and a sprite
    // that its atlas, which does exist, does not contain.
    Write("bad.json", R"({ "name": "Bad", "components": [ { "type": "SpriteRenderer",
        "settings": { "sortingLayer": "Nowhere", "drawMode": "Stretched", "atlas": "Units", "sprite": "none" } } ] })");
    // Replaces the catalog written by SetUp. The content system is then initialized again so that
    // it knows the new address.
    Write("catalog.json", R"({ "entries": { "Units": { "file": "units.json", "type": "Atlas" },
        "Bad": { "file": "bad.json", "type": "Template" } } })");
    ASSERT_TRUE(engine::ContentSystem::Initialize(m_Content.Root()));
    // Capturing starts after the catalog is loaded, so the count below covers only the making of
    // the object.
    testing_support::LogCapture log;
    engine::GameObject* bad = Make("Bad");
    ASSERT_NE(bad, nullptr);
    auto* renderer = bad->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(renderer, nullptr);
    // A bad value leaves its setting at the default and does not stop the settings after it or the
    // making of the object.
    EXPECT_EQ(renderer->SortingLayerName(), "Default");
    EXPECT_EQ(renderer->DrawMode(), engine::SpriteDrawMode::Simple);
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    EXPECT_TRUE(log.HasError("Nowhere"));
    EXPECT_TRUE(log.HasError("drawMode"));
    // At least one error for each of the three mistakes. More are allowed, so extra detail in the
    // log does not break the test.
    EXPECT_GE(log.ErrorCount(), 3u);
}

TEST_F(RenderContentTest, UiSkeletonIsDrawnAsItsFigureInTheUiPass)
{
    engine::GameObject* panel = Make("HeroPanel");
    ASSERT_NE(panel, nullptr);
    engine::GameObject* hero = panel->Find("Hero");
    ASSERT_NE(hero->GetComponent<engine::SkeletonGraphic>(), nullptr);
    // The test contributes nothing to the draw list itself; running frames is what fills the
    // current list read below.
    m_App.RunFrames(2);

    const engine::DrawItem* item = engine::DrawList::Current().FindByObjectName("Hero");
    ASSERT_NE(item, nullptr);
    // The item carries the name from inside the skeleton file, without the "Skeleton/" that its
    // catalog address has.
    EXPECT_EQ(item->spriteName, "Monster/1");
    // 100 canvas units per skeleton unit, on an overlay canvas of the 1080 x 1920 screen: the
    // body box is 100 x 200 around (540, 960 + 100).
    EXPECT_NEAR(item->bounds.Center().x, 540.0f, 1.0f);
    // The body box alone is 200 high. The range accepted is 198 to 210, which leaves a few pixels
    // of room, mostly upwards.
    EXPECT_NEAR(item->bounds.height, 204.0f, 6.0f);
    EXPECT_FALSE(hero->GetComponent<engine::SkeletonGraphic>()->RaycastTarget());
    EXPECT_EQ(engine::DrawList::Current().FindAllByObjectName("Hero").size(), 1u)
        << "one figure per skeleton";
}

} // namespace
} // namespace render_test
