/*
 * Tests what world renderers put into a draw list: position, size, sorting, visibility, cameras,
 * materials and animated skeletons. A test builds objects, collects and sorts the items of the
 * world pass into a list of its own, and then finds an item by object name. Sprites are
 * placeholders without image files, so expected numbers follow from pixel size, pivot and the
 * fixture's camera. Items are returned by value, and pointers to them last only as long as the
 * vector they came from.
 */
#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/SortingLayer.h"
#include "engine/graphics/Sprite.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldRenderPass.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonJson.h"
#include "support/DebugDrawScope.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace render_test
{
namespace
{

using engine::Color;
using engine::DrawItem;
using engine::DrawList;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A 1080 x 1920 screen and a main camera at the origin: 100 pixels per world unit, the world
// origin at the screen's centre (540, 960). Skeletons here have no atlas: debug drawing shows
// their parts as boxes.
class RenderTest : public ::testing::Test
{
protected:
    // Without a camera the world pass would have nothing to draw through. Tests later change its
    // culling mask or add a second one beside it.
    void SetUp() override
    {
        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        m_Camera = cameraObject->AddComponent<engine::Camera>();
    }

    // Collects into a fresh local list on each call, so two calls in one test can be compared
    // without items from the first remaining in the second. Sorting is a separate step, and tests
    // that check order depend on it.
    std::vector<DrawItem> Draw()
    {
        DrawList list;
        engine::WorldRenderPass::Contribute(list);
        list.Sort();
        return list.Items();
    }

    // Builds a square sprite with a chosen pivot. The placeholder is made only for its texture and
    // rectangle, which a second sprite then takes over together with the pivot.
    static std::shared_ptr<engine::Sprite> Box(const char* name, float pixels,
                                               Vector2 pivot = Vector2::Half())
    {
        auto sprite = engine::Sprite::Placeholder(name, Color::Red(), {pixels, pixels});
        return std::make_shared<engine::Sprite>(name, sprite->Texture(), sprite->Rect(), pivot);
    }

    // Returns the renderer, from which a test can reach the object as well. A null sprite is
    // accepted and gives a renderer with nothing to show.
    engine::SpriteRenderer* MakeSprite(const char* name, Vector3 position,
                                       std::shared_ptr<engine::Sprite> sprite)
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform()->SetPosition(position);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(std::move(sprite));
        return renderer;
    }

    testing_support::HeadlessApp m_App;
    // Declared after the app and therefore destroyed before it, so debug drawing ends while the
    // app still exists.
    testing_support::DebugDrawScope m_DebugDraw;
    engine::Camera* m_Camera = nullptr;
};

// Returns the first item of that object, or null. The pointer leads into the given vector, so keep
// the vector in a variable if the item is used beyond one expression.
const DrawItem* Named(const std::vector<DrawItem>& items, const std::string& name)
{
    for (const DrawItem& item : items)
        if (item.objectName == name) return &item;
    return nullptr;
}

TEST_F(RenderTest, SpriteIsDrawnAt100PixelsPerUnitThroughTheMainCamera)
{
    engine::SpriteRenderer* renderer = MakeSprite("Coin", {1.0f, 2.0f, 0.0f}, Box("coin", 100));
    renderer->SetColor({1.0f, 1.0f, 1.0f, 0.5f});
    const auto items = Draw();
    const DrawItem* item = Named(items, "Coin");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->spriteName, "coin");
    EXPECT_TRUE(item->textureFile.empty());
    EXPECT_EQ(item->placeholderColor, Color::Red());
    // The sprite is centred 1 unit right and 2 up: 540 + 100 - 50 = 590 for the left edge and 960
    // + 200 - 50 = 1110 for the bottom. World y grows upwards on the screen.
    EXPECT_NEAR(item->bounds.x, 590.0f, 0.01f);
    EXPECT_NEAR(item->bounds.y, 1110.0f, 0.01f);
    EXPECT_NEAR(item->bounds.width, 100.0f, 0.01f);
    EXPECT_NEAR(item->bounds.height, 100.0f, 0.01f);
    // One quad: four corners, and six indices for its two triangles.
    ASSERT_EQ(item->vertices.size(), 4u);
    EXPECT_EQ(item->indices.size(), 6u);
    EXPECT_FLOAT_EQ(item->vertices[0].color.a, 0.5f);
    EXPECT_EQ(item->source, renderer);
}

TEST_F(RenderTest, FlipMirrorsAroundTheObjectOrigin)
{
    // The pivot is on the left edge, so the unflipped sprite covers x 540 to 640. A centred pivot
    // would hide the difference that flipping makes.
    engine::SpriteRenderer* renderer = MakeSprite("Arrow", {}, Box("arrow", 100, {0.0f, 0.5f}));
    EXPECT_NEAR(Named(Draw(), "Arrow")->bounds.x, 540.0f, 0.01f);
    renderer->SetFlipX(true);
    const auto items = Draw();
    // Mirrored around the origin, the sprite now covers 440 to 540. Mirroring around its own
    // centre would have left it at 540.
    EXPECT_NEAR(Named(items, "Arrow")->bounds.x, 440.0f, 0.01f);
    EXPECT_NEAR(Named(items, "Arrow")->bounds.width, 100.0f, 0.01f);
}

TEST_F(RenderTest, SlicedSpriteTakesItsSizeAndKeepsItsBorder)
{
    auto placeholder = engine::Sprite::Placeholder("bar", Color::Green(), {100, 20}, {10, 0, 10, 0});
    // Rebuilt from the placeholder to get a left pivot, so the bar grows to the right from x 540.
    // The border has to be passed again, as the new sprite takes it from its own arguments.
    auto sprite =
        std::make_shared<engine::Sprite>("bar", placeholder->Texture(), placeholder->Rect(),
                                         Vector2{0.0f, 0.5f}, 100.0f, engine::Vector4{10, 0, 10, 0});
    engine::SpriteRenderer* renderer = MakeSprite("Blood", {}, sprite);
    renderer->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // Until a size is set, the size is the sprite's own: 100 pixels at 100 per unit make 1.
    EXPECT_NEAR(renderer->Size().x, 1.0f, 1e-5f);
    renderer->SetSize({0.35f, 0.2f});
    const auto items = Draw();
    const DrawItem* item = Named(items, "Blood");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->imageType, engine::ImageType::Sliced);
    EXPECT_NEAR(item->bounds.width, 35.0f, 0.01f);
    EXPECT_NEAR(item->bounds.height, 20.0f, 0.01f);
    EXPECT_EQ(item->vertices.size(), 3u * 4u) << "no vertical border: one row of three";
    // The left cap keeps its 10 pixels.
    float capRight = 1e9f;
    // Finds where the left cap ends: the smallest x that is not the bar's left edge. The edge lies
    // at 540, so the limit of 540.5 skips its vertices, and a cap of 10 pixels ends at 550.
    for (const auto& vertex : item->vertices)
        if (vertex.position.x > 540.5f) capRight = std::min(capRight, vertex.position.x);
    EXPECT_NEAR(capRight, 550.0f, 0.01f);

    renderer->SetSize({0.1f, 0.2f}); // narrower than both caps: they shrink, none flips over
    const auto narrowItems = Draw();
    const DrawItem* narrow = Named(narrowItems, "Blood");
    ASSERT_NE(narrow, nullptr);
    // The requested 0.1 units are 10 pixels, while the two caps would need 20 at full size.
    EXPECT_NEAR(narrow->bounds.width, 10.0f, 0.01f);
}

TEST_F(RenderTest, ItemsSortBySortingLayerThenOrderThenDistance)
{
    // Far and Near share layer and order, so distance alone decides between them: the farther one
    // comes first and the nearer is painted over it.
    MakeSprite("Far", {0, 0, 5}, Box("a", 10))->SetSortingLayerName("Monster");
    MakeSprite("Near", {0, 0, 1}, Box("a", 10))->SetSortingLayerName("Monster");
    MakeSprite("Effect", {0, 0, 9}, Box("a", 10))->SetSortingLayerName("Effect");
    // As far away as z 9, yet drawn last in its layer, because the order counts before the
    // distance.
    engine::SpriteRenderer* high = MakeSprite("HighOrder", {0, 0, 9}, Box("a", 10));
    high->SetSortingLayerName("Monster");
    high->SetSortingOrder(10);
    MakeSprite("Default", {0, 0, 0}, Box("a", 10));

    const auto items = Draw();
    std::vector<std::string> names;
    for (const auto& item : items)
        names.push_back(item.objectName);
    // The layers come in the sequence Default, Monster, Effect. Inside Monster, order 0 precedes
    // order 10, and within order 0, z 5 precedes z 1.
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Far", "Near", "HighOrder", "Effect"}));
    EXPECT_EQ(items[4].sortingLayerID, engine::SortingLayer::NameToID("Effect"));
}

TEST_F(RenderTest, UnknownSortingLayerIsRefusedAndLogged)
{
    engine::SpriteRenderer* renderer = MakeSprite("Thing", {}, Box("a", 10));
    // A valid layer other than the default is set first, so the check below can tell a refusal
    // that keeps the old value from a fall back to the default.
    renderer->SetSortingLayerName("Player");
    testing_support::LogCapture log;
    EXPECT_FALSE(renderer->SetSortingLayerName("Players"));
    // The setter by number follows the same rule as the one by name: log the unknown layer and
    // change nothing.
    renderer->SetSortingLayerID(99);
    EXPECT_EQ(renderer->SortingLayerName(), "Player");
    EXPECT_TRUE(log.HasError("'Players' is not a sorting layer"));
    EXPECT_TRUE(log.HasError("99 is not a sorting layer"));
}

TEST_F(RenderTest, HiddenCulledAndUnshownRenderersDrawNothing)
{
    MakeSprite("Shown", {}, Box("a", 10));
    MakeSprite("Disabled", {}, Box("a", 10))->SetEnabled(false);
    MakeSprite("Inactive", {}, Box("a", 10))->GetGameObject()->SetActive(false);
    // 20 units are 2000 pixels, which puts the sprite at x 2540, far beyond the right edge at
    // 1080.
    MakeSprite("Offscreen", {20, 0, 0}, Box("a", 10));
    MakeSprite("NoSprite", {}, nullptr);
    engine::SpriteRenderer* ui = MakeSprite("OnUiLayer", {}, Box("a", 10));
    ui->GetGameObject()->SetLayer(engine::LayerMask::NameToLayer("UI"));
    // Shows all layers but UI. The sprite on that layer is otherwise drawable, so the mask alone
    // keeps it out.
    m_Camera->SetCullingMask(~engine::LayerMask::GetMask({"UI"}));

    const auto items = Draw();
    // One item for six renderers: the other five each fail for a different reason, and the name
    // below confirms which one is left.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].objectName, "Shown");
}

TEST_F(RenderTest, EveryCameraDrawsWhatItShowsInDepthOrder)
{
    GameObject* second = GameObject::Create("Top Camera");
    auto* top = second->AddComponent<engine::Camera>();
    top->SetDepth(5);
    // Moves the second camera so that its view of the coin differs from the first one's and the
    // two items can be told apart.
    second->GetTransform()->SetPosition({1, 0, 0});
    MakeSprite("Coin", {}, Box("a", 10));

    const auto items = Draw();
    // One renderer gives one item per camera that shows it, sorted by camera depth: 0 for the main
    // camera, then 5.
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].order.cameraDepth, 0.0f);
    EXPECT_EQ(items[1].order.cameraDepth, 5.0f);
    // A camera one unit to the right sees the coin one unit to the left: 540 - 100 = 440.
    EXPECT_NEAR(items[1].bounds.Center().x, 440.0f, 0.01f) << "seen from a camera one unit to the right";
}

TEST_F(RenderTest, PropertyBlockValuesReachTheDrawnMaterial)
{
    GameObject* object = GameObject::Create("Monster");
    auto* animation = object->AddComponent<engine::SkeletonAnimation>();
    animation->Initialize(engine::SkeletonJson::Read(R"({"name": "Monster/1",
        "bones": [{"name": "root"}], "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
        "skins": {"default": {"body": {"body": {"sprite": "monster_body", "width": 1, "height": 2, "y": 1}}}}})",
                                                     "test:monster"));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>("Spine/Blood", "MonsterMat");
    // The shared material starts at 0 so that the block's 1 can be seen to override it on the item
    // without being written back.
    material->SetFloat("_blood", 0.0f);
    renderer->SetMaterial(material);

    engine::MaterialPropertyBlock block;
    // With no block applied yet, reading gives an empty one. Filling it changes the local copy
    // until it is handed back through SetPropertyBlock.
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.IsEmpty());
    block.SetInt("_blood", 1);
    block.SetFloat("_bloodSpeed", 0.6f);
    EXPECT_FALSE(renderer->HasPropertyBlock()) << "a block counts only once applied";
    renderer->SetPropertyBlock(block);

    const auto items = Draw();
    const DrawItem* item = Named(items, "Monster");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(item->material, nullptr);
    EXPECT_EQ(item->materialName, "MonsterMat");
    EXPECT_EQ(item->shaderName, "Spine/Blood");
    // The item's material has both the value that the block overrides and the one that the block
    // adds, while its name and shader are still the shared material's.
    EXPECT_EQ(item->material->GetInt("_blood"), 1);
    EXPECT_FLOAT_EQ(item->material->GetFloat("_bloodSpeed"), 0.6f);
    EXPECT_EQ(material->GetInt("_blood"), 0) << "the shared material is not changed";

    engine::MaterialPropertyBlock copy;
    // A value put in beforehand must be gone after the read: GetPropertyBlock replaces the
    // contents of its argument and does not merge into them.
    copy.SetFloat("left over", 3.0f);
    renderer->GetPropertyBlock(copy);
    EXPECT_EQ(copy, block);
}

TEST_F(RenderTest, SkeletonFigureFollowsItsAnimationAndMirroring)
{
    GameObject* object = GameObject::Create("Hero");
    object->GetTransform()->SetPosition({-2, 0, 0});
    auto* animation = object->AddComponent<engine::SkeletonAnimation>();
    // The arm starts at (1, 1) from the root, and the attack moves it by 2 units in x over one
    // second.
    animation->Initialize(engine::SkeletonJson::Read(R"({"name": "Hero/1",
        "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1, "y": 1}],
        "slots": [{"name": "arm", "bone": "arm", "attachment": "fist"}],
        "skins": {"default": {"arm": {"fist": {"sprite": "hero_fist", "width": 0.5, "height": 0.5}}}},
        "animations": [{"name": "attack", "duration": 1,
          "bones": [{"bone": "arm", "keys": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 2, "y": 0}]}]}]})",
                                                     "test:hero"));
    auto* renderer = object->AddComponent<engine::MeshRenderer>();
    renderer->SetSortingLayerName("Player");
    ASSERT_TRUE(animation->GetAnimationState()->SetAnimation(0, "attack", false));

    // A frame has to run so that the animation poses the skeleton before the first measurement.
    m_App.RunFrames(1);
    const auto first = Draw();
    const DrawItem* before = Named(first, "Hero");
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(before->spriteName, "Hero/1") << "the item names its skeleton";
    EXPECT_EQ(before->sortingLayerID, engine::SortingLayer::NameToID("Player"));
    const float startRight = before->bounds.XMax();

    m_App.RunSeconds(0.5);
    const float laterRight = Named(Draw(), "Hero")->bounds.XMax();
    // The arm's x key goes from 0 to 2 in one second, so half a second adds 1 unit, which is 100
    // pixels. Comparing two measurements keeps the result independent of where the fist began.
    EXPECT_NEAR(laterRight - startRight, 100.0f, 1.0f)
        << "the fist moved right with the animation, half a unit";

    animation->GetSkeleton()->ScaleX = -1.0f;
    // The new scale shows once the skeleton's world transform is computed again, which this frame
    // does.
    m_App.RunFrames(1);
    const float mirroredX = Named(Draw(), "Hero")->bounds.Center().x;
    // The hero stands at x -2, so its origin is at 540 - 200 = 340. The arm was to the right of
    // that and must now lie to the left.
    EXPECT_LT(mirroredX, 540.0f - 200.0f) << "mirrored to the left of the hero's origin";

    renderer->SetEnabled(false);
    EXPECT_EQ(Named(Draw(), "Hero"), nullptr);
}

TEST_F(RenderTest, MeshRendererWithoutSkeletonDrawsNothing)
{
    GameObject* object = GameObject::Create("Empty");
    object->AddComponent<engine::MeshRenderer>();
    // The animation component is there but was not initialized, so it has no skeleton. The result
    // must be an empty list even though debug drawing is on.
    object->AddComponent<engine::SkeletonAnimation>();
    EXPECT_TRUE(Draw().empty());
}

} // namespace
} // namespace render_test
