/*
 * Checks the geometry a skeleton figure gives the world pass: texture, corner positions, UVs,
 * vertex colours and how its parts are grouped into items. The fixture writes a tiny sheet and an
 * atlas to a temporary folder, starts the content system on them and sets up a main camera. Tests
 * build a figure of a body and a hat, sometimes with an extra slot, change its skeleton directly
 * and draw. Debug drawing is off unless a test switches it on, so a part without a picture leaves
 * no trace.
 */
#include "engine/backend/sdl/PngFile.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContent.h"
#include "engine/render/WorldRenderPass.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/ui/UIContent.h"
#include "support/DebugDrawScope.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/TempContentFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace render_test
{
namespace
{

using engine::Color;
using engine::DrawItem;
using engine::GameObject;

// A 4 x 2 sheet: "body" is its left half, "hat" its top-right quarter (rectangles count y from
// the bottom of the sheet, as every atlas's do); "flat" is a colour-only sprite. The camera shows 100 pixels
// per unit.
class SkeletonFigureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The types are registered before the content starts, since the catalog entry names its
        // type by string.
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::PixelImage sheet;
        sheet.width = 4;
        sheet.height = 2;
        // 4 x 2 pixels of 4 bytes make 32 bytes, all 255, so the sheet is opaque white. Its
        // picture does not matter: the tests compare sizes, UVs and vertex colours.
        sheet.rgba.assign(4 * 2 * 4, 255);
        // The sheet is written into this subfolder next, so the folder has to be there first.
        std::filesystem::create_directories(m_Content.Root() / "figures");
        ASSERT_TRUE(engine::PngFile::Write(m_Content.Root() / "figures" / "sheet.png", sheet));
        // A rectangle is x, y, width, height in pixels. The hat's [2, 1, 2, 1] covers x 2 to 4 and
        // y 1 to 2, which is the upper row of the right half.
        m_Content.WriteFile("figures/atlas.json", R"({ "name": "Figures", "texture": "figures/sheet.png",
            "sprites": [ { "name": "body", "rect": [0, 0, 2, 2] }, { "name": "hat", "rect": [2, 1, 2, 1] },
                         { "name": "flat", "color": "#00FF00", "width": 10, "height": 10 } ] })");
        ASSERT_TRUE(m_Content.Start(R"("Figures": { "file": "figures/atlas.json", "type": "Atlas" })"));
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->AddComponent<engine::Camera>();
    }

    // A figure on the world's origin: a body 1 x 2 units standing on it and a hat above.
    engine::SkeletonAnimation* MakeFigure(const std::string& extraSlots = "",
                                          const std::string& extraSkin = "",
                                          const std::string& atlas = "Figures")
    {
        GameObject* object = GameObject::Create("Hero");
        auto* animation = object->AddComponent<engine::SkeletonAnimation>();
        // The extra text is spliced in right after the hat's slot and the hat's skin entry, so a
        // non-empty piece has to begin with a comma to keep the JSON valid. The slot order is also
        // the draw order, which puts extra parts last.
        animation->Initialize(engine::SkeletonJson::Read(R"({"name": "Hero/1", "atlas": ")" + atlas + R"(",
            "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 1}],
            "slots": [{"name": "body", "bone": "body", "attachment": "body"},
                      {"name": "hat", "bone": "body", "attachment": "hat"})" +
                                                             extraSlots + R"(],
            "skins": {"default": {"body": {"body": {"sprite": "body", "width": 1, "height": 2}},
                                  "hat": {"hat": {"sprite": "hat", "width": 1, "height": 0.5, "y": 1.25}})" +
                                                             extraSkin + R"(}}})",
                                                         "test:hero"));
        // The renderer goes on the same object as the animation, whose skeleton it draws.
        object->AddComponent<engine::MeshRenderer>();
        return animation;
    }

    // Uses a new list per call and runs no frame, so a change to the skeleton's pose needs its
    // world transform updated by the test itself.
    std::vector<DrawItem> Draw()
    {
        engine::DrawList list;
        engine::WorldRenderPass::Contribute(list);
        list.Sort();
        return list.Items();
    }

    // Returns all items of one object, since a figure may need more than one. The pointers lead
    // into the given vector, which must outlive them.
    static std::vector<const DrawItem*> Named(const std::vector<DrawItem>& items, const std::string& name)
    {
        std::vector<const DrawItem*> found;
        for (const DrawItem& item : items)
            if (item.objectName == name) found.push_back(&item);
        return found;
    }

    testing_support::HeadlessApp m_App;
    testing_support::TempContentFolder m_Content{"skeleton-figure"};
};

// The label is added to a failure message, because the line reported lies in this helper and not
// in the test.
void ExpectUV(const engine::DrawVertex& vertex, float u, float v, const char* where)
{
    EXPECT_NEAR(vertex.uv.x, u, 1e-5f) << where;
    EXPECT_NEAR(vertex.uv.y, v, 1e-5f) << where;
}

TEST_F(SkeletonFigureTest, AFigureOfOneSheetIsOneTexturedItemWithItsRegionsUVs)
{
    MakeFigure();
    const auto items = Draw();
    const auto hero = Named(items, "Hero");
    ASSERT_EQ(hero.size(), 1u) << "one draw item per figure";
    const DrawItem& item = *hero[0];
    EXPECT_EQ(item.textureFile, "figures/sheet.png");
    EXPECT_EQ(item.textureWidth, 4);
    EXPECT_EQ(item.textureHeight, 2);
    // Two parts of four corners each. Vertices 0 to 3 are the body and 4 to 7 the hat, in slot
    // order, and six indices per part make 12.
    ASSERT_EQ(item.vertices.size(), 8u);
    ASSERT_EQ(item.indices.size(), 12u);
    // The body: bottom-left, top-left, top-right, bottom-right over the sheet's left half.
    ExpectUV(item.vertices[0], 0.0f, 0.0f, "body bottom-left");
    // The body covers 2 of the sheet's 4 columns and both rows, so its top-right corner is at u 2
    // / 4 = 0.5 and v 1.
    ExpectUV(item.vertices[2], 0.5f, 1.0f, "body top-right");
    // The body is 1 unit wide around x 540, giving 490 to 590. Its bone is 1 unit up and the part
    // is 2 high, so it reaches from 960 to 1160.
    EXPECT_NEAR(item.vertices[0].position.x, 490.0f, 0.01f);
    EXPECT_NEAR(item.vertices[0].position.y, 960.0f, 0.01f);
    EXPECT_NEAR(item.vertices[2].position.x, 590.0f, 0.01f);
    EXPECT_NEAR(item.vertices[2].position.y, 1160.0f, 0.01f);
    // The hat: the top row of the sheet's right half, v up.
    ExpectUV(item.vertices[4], 0.5f, 0.5f, "hat bottom-left");
    ExpectUV(item.vertices[6], 1.0f, 1.0f, "hat top-right");
    // The hat's bone is at 1, its offset is 1.25 and half its height is 0.25: together 2.5 units,
    // so 960 + 250 = 1210.
    EXPECT_NEAR(item.vertices[6].position.y, 1210.0f, 0.01f) << "the hat's top, 2.5 units up";
}

TEST_F(SkeletonFigureTest, AMirroredFigureFlipsItsUVs)
{
    engine::SkeletonAnimation* animation = MakeFigure();
    animation->GetSkeleton()->ScaleX = -1.0f;
    // No frame runs in this test, so the mirrored scale has to be worked into the bones by hand
    // before drawing.
    animation->GetSkeleton()->UpdateWorldTransform();
    const auto items = Draw();
    const auto hero = Named(items, "Hero");
    ASSERT_EQ(hero.size(), 1u);
    const auto& vertices = hero[0]->vertices;
    // The body quad's leftmost corner on screen carries the region's right edge.
    const auto left =
        std::min_element(vertices.begin(), vertices.begin() + 4,
                         [](const auto& a, const auto& b) { return a.position.x < b.position.x; });
    // Unmirrored, the left corner would have u 0. The position stays at 490 because the body is
    // symmetric about the origin, so only the UV can show the flip.
    EXPECT_NEAR(left->uv.x, 0.5f, 1e-5f);
    EXPECT_NEAR(left->position.x, 490.0f, 0.01f);
}

TEST_F(SkeletonFigureTest, SlotColourAndAColourOnlySpriteTintTheVertices)
{
    engine::SkeletonAnimation* animation =
        MakeFigure(R"(, {"name": "glow", "bone": "root", "attachment": "glow", "color": "#FFFFFF80"})",
                   R"(, "glow": {"glow": {"sprite": "flat", "width": 2, "height": 2}})");
    // Set on the slot after loading, while the glow slot gets its colour from the file. Both ways
    // must reach the vertices.
    animation->GetSkeleton()->FindSlot("body")->Color = Color{1.0f, 0.5f, 0.5f, 1.0f};
    const auto items = Draw();
    const auto hero = Named(items, "Hero");
    // The flat sprite has no texture, so it cannot share an item with the parts from the sheet.
    ASSERT_EQ(hero.size(), 2u) << "the sheet's parts, then the flat part drawn over them";
    EXPECT_EQ(hero[0]->vertices[0].color, (Color{1.0f, 0.5f, 0.5f, 1.0f}));
    // Vertex 4 is the first of the hat, whose slot has no colour of its own. The body's tint must
    // not spread to it.
    EXPECT_EQ(hero[0]->vertices[4].color, Color::White());
    EXPECT_TRUE(hero[1]->textureFile.empty());
    const Color flat = hero[1]->vertices[0].color;
    EXPECT_NEAR(flat.g, 1.0f, 1e-5f);
    EXPECT_NEAR(flat.r, 0.0f, 1e-5f);
    // Green comes from the sprite and the alpha from the slot: hexadecimal 80 is 128, and 128 /
    // 255 is about 0.502.
    EXPECT_NEAR(flat.a, 128.0f / 255.0f, 1e-5f) << "the slot's alpha";
}

TEST_F(SkeletonFigureTest, APartWithoutAPictureShowsOnlyUnderDebugDrawing)
{
    // The cape names a sprite that the atlas does not list.
    MakeFigure(R"(, {"name": "cape", "bone": "body", "attachment": "cape"})",
               R"(, "cape": {"cape": {"sprite": "no_such_sprite"}})");
    {
        const auto items = Draw();
        const auto hero = Named(items, "Hero");
        ASSERT_EQ(hero.size(), 1u);
        // Body and hat account for the 8 vertices, so the cape has added nothing.
        EXPECT_EQ(hero[0]->vertices.size(), 8u) << "no box for the part without a picture, no bones";
    }
    // Switched on only after the first block is done; it stays on until the end of the test.
    const testing_support::DebugDrawScope debug;
    const auto items = Draw();
    const auto hero = Named(items, "Hero");
    ASSERT_EQ(hero.size(), 2u);
    EXPECT_TRUE(hero[1]->textureFile.empty()) << "the stand-in box and the bones, untextured";
    // A box alone has four vertices, so more than four means that the bones were drawn too.
    EXPECT_GT(hero[1]->vertices.size(), 4u);
}

TEST_F(SkeletonFigureTest, AHiddenOrFadedOutPartIsNotDrawn)
{
    engine::SkeletonAnimation* animation = MakeFigure();
    // The two parts vanish by different means, one without an attachment and one with zero alpha.
    // With neither left, the figure gives no item at all, not an empty one.
    animation->GetSkeleton()->FindSlot("hat")->SetAttachment(nullptr);
    animation->GetSkeleton()->FindSlot("body")->Color.a = 0.0f;
    EXPECT_TRUE(Named(Draw(), "Hero").empty());
}

TEST_F(SkeletonFigureTest, AnAtlasTheFileNamesButTheCatalogLacksIsLoggedOnce)
{
    // Capturing starts before the figure is made, so the error is counted whether making or
    // drawing reports it.
    testing_support::LogCapture log;
    MakeFigure("", "", "Nowhere");
    EXPECT_TRUE(Named(Draw(), "Hero").empty());
    // Draws a second time on purpose: the missing atlas must not be reported again with each
    // drawing, or the log would fill up frame by frame.
    Draw();
    EXPECT_TRUE(log.HasError("atlas 'Nowhere' is not in the catalog"));
    EXPECT_EQ(log.ErrorCount(), 1u);
}

} // namespace
} // namespace render_test
