/*
 * Writes a small set of JSON templates to a temporary folder, loads them through the content
 * system and checks the settings of the views and the order in which they are drawn. SetUp writes
 * the files, registers the types, opens the folder and adds a tagged camera; Make then
 * instantiates by address. One test swaps the catalogue and opens the folder again, and the last
 * runs frames and reads the sorted draw list.
 */
#include "battle/views/BattleViewTypes.h"
#include "battle/views/BloodEntity.h"
#include "battle/views/BloodView.h"
#include "battle/views/CircleBg.h"
#include "battle/views/MonsterView.h"
#include "battle/views/RoleView.h"
#include "battle/views/SceneMapItem.h"
#include "battle/views/SkillAtkView.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/DrawList.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/render/WorldRenderPass.h"
#include "engine/ui/UIContent.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "support/TempContentFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Battle templates as the content writes them: a hero and a monster drawn by skeletons, a
// health bar of sized fills, a skill effect and a scene map of two strips.
class BattleViewTemplatesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue maps an address to a file and its asset type. Make finds a template by the
        // address given here, not by its file name, so "BloodView" leads to blood.json.
        Write("catalog.json", R"({ "entries": {
            "Battle": { "file": "battle.json", "type": "Atlas" },
            "SkeletonParts": { "file": "parts.json", "type": "Atlas" },
            "Skeleton/Unit": { "file": "unit.json", "type": "Skeleton" },
            "Hero": { "file": "hero.json", "type": "Template" },
            "Monster": { "file": "monster.json", "type": "Template" },
            "Skill": { "file": "skill.json", "type": "Template" },
            "BloodView": { "file": "blood.json", "type": "Template" },
            "Map": { "file": "map.json", "type": "Template" } } })");
        // The fill's pivot is the middle of its left edge, so a narrower fill keeps its left end
        // in place and shrinks from the right.
        Write("battle.json", R"({ "name": "Battle", "sprites": [
            { "name": "fill", "color": "#CC2020", "width": 100, "height": 12, "pivot": [0, 0.5] },
            { "name": "tile", "color": "#6B5A3C", "width": 100, "height": 100 } ] })");
        // The units' picture: a flat colour of the shared parts atlas.
        Write("parts.json", R"({ "name": "SkeletonParts", "sprites": [
            { "name": "part_body", "color": "#3070C0", "width": 100, "height": 100 } ] })");
        // The unit has "stand" and "Effect" but no "attack", so it serves views that play one of
        // the first two. TopAnchor sits 2 units above the root, which equals the height of the
        // body.
        Write("unit.json", R"({ "name": "Unit", "width": 1, "height": 2,
            "bones": [ { "name": "root" }, { "name": "TopAnchor", "parent": "root", "y": 2 } ],
            "slots": [ { "name": "body", "bone": "root", "attachment": "body" } ],
            "skins": { "default": { "body": { "body": { "sprite": "part_body", "width": 1, "height": 2 } } } },
            "animations": [ { "name": "stand", "duration": 1 }, { "name": "Effect", "duration": 0.5 } ] })");
        // The layer name, not the order in which objects are made, is what should put the hero in
        // front of the monster. Speed is set so that a test can read it back.
        Write("hero.json", R"({ "name": "Hero", "components": [
            { "type": "SkeletonAnimation", "settings": { "skeleton": "Skeleton/Unit", "animation": "stand", "loop": true } },
            { "type": "MeshRenderer", "settings": { "sortingLayer": "Player" } },
            { "type": "RoleView", "settings": { "Speed": 2.5 } } ] })");
        Write("monster.json", R"({ "name": "Monster", "transform": { "position": [3, 0, 0] }, "components": [
            { "type": "SkeletonAnimation", "settings": { "skeleton": "Skeleton/Unit", "animation": "stand", "loop": true } },
            { "type": "MeshRenderer", "settings": { "sortingLayer": "Monster" } },
            { "type": "MonsterView" } ] })");
        // A SkillAtkView left to itself plays on Init, so AutoPlayAnim is written as false here: a
        // setting that was not applied would show.
        Write("skill.json", R"({ "name": "Skill", "components": [
            { "type": "SkeletonAnimation", "settings": { "skeleton": "Skeleton/Unit" } },
            { "type": "MeshRenderer" },
            { "type": "SkillAtkView", "settings": { "AutoPlayAnim": false } } ] })");
        // Each fill starts at x -0.5 and is 1 unit wide, so a full bar spans -0.5 to 0.5 around
        // its parent and a half bar -0.5 to 0. There is no trail or power fill, which the view
        // accepts.
        Write("blood.json", R"({ "name": "BloodView", "components": [ { "type": "BloodView" } ],
            "children": [ { "name": "Bg", "children": [
              { "name": "BloodFg", "transform": { "position": [-0.5, 0, 0] }, "components": [ { "type": "SpriteRenderer",
                "settings": { "atlas": "Battle", "sprite": "fill", "drawMode": "Sliced", "size": [1, 0.12], "sortingLayer": "UI" } } ] },
              { "name": "BloodBg", "transform": { "position": [-0.5, 0, 0] }, "components": [ { "type": "SpriteRenderer",
                "settings": { "atlas": "Battle", "sprite": "fill", "drawMode": "Sliced", "size": [1, 0.12], "sortingLayer": "UI" } } ] } ] } ] })");
        // The two strips sit at different depths, Road under Ground and Sky directly under the
        // map, so finding both takes a search through all levels. Dir is written once as a name
        // and once as a number. Sky has no renderer and therefore draws nothing.
        Write("map.json", R"({ "name": "Map", "components": [ { "type": "SceneMapItem" } ], "children": [
            { "name": "Ground", "children": [ { "name": "Road", "components": [
              { "type": "CircleBg", "settings": { "Speed": 4, "LerpSpeed": 8, "Dir": "Right", "AlwaysMove": true, "StandardBgW": 1500 } },
              { "type": "SpriteRenderer", "settings": { "atlas": "Battle", "sprite": "tile", "drawMode": "Sliced",
                  "size": [20, 2], "sortingLayer": "BackGround" } } ] } ] },
            { "name": "Sky", "components": [ { "type": "CircleBg", "settings": { "Dir": 0 } } ] } ] })");
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::SkeletonContent::Register();
        BattleViewTypes::Register();
        // The folder is opened after the catalogue has been written, since the catalogue is what
        // tells the system which addresses exist.
        ASSERT_TRUE(engine::ContentSystem::Initialize(m_Content.Root()));
        engine::GameObject* camera = engine::GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
    }

    void TearDown() override { engine::ContentSystem::Shutdown(); }

    void Write(const std::string& file, const std::string& text) { m_Content.WriteFile(file, text); }

    engine::GameObject* Make(const char* address)
    {
        const auto asset = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address).Result();
        return asset ? engine::Instantiate(*asset) : nullptr;
    }

    testing_support::HeadlessApp m_App;
    // The folder lives as long as the fixture, so its files are still there when a test loads a
    // template or writes another one.
    testing_support::TempContentFolder m_Content{"battle-views"};
};

TEST_F(BattleViewTemplatesTest, TemplatesMakeTheViewsWithTheirSettings)
{
    engine::GameObject* hero = Make("Hero");
    ASSERT_NE(hero, nullptr);
    auto* role = hero->GetComponent<RoleView>();
    ASSERT_NE(role, nullptr);
    EXPECT_FLOAT_EQ(role->Speed, 2.5f);
    role->Init();
    EXPECT_NE(role->SpineAnimation(), nullptr);

    auto* skill = Make("Skill")->GetComponent<SkillAtkView>();
    ASSERT_NE(skill, nullptr);
    EXPECT_FALSE(skill->AutoPlayAnim);

    engine::GameObject* map = Make("Map");
    auto* item = map->GetComponent<SceneMapItem>();
    ASSERT_NE(item, nullptr);
    const std::vector<CircleBg*> strips = item->mapBgCtrls();
    ASSERT_EQ(strips.size(), 2u);
    // The road is the first strip in the list, in the order of the template's children: Ground's
    // Road comes before Sky.
    EXPECT_EQ(item->RoadTrans(), strips[0]->GetTransform());
    EXPECT_FLOAT_EQ(strips[0]->Speed, 4.0f);
    EXPECT_FLOAT_EQ(strips[0]->LerpSpeed, 8.0f);
    EXPECT_EQ(strips[0]->Dir, CircleBg::MoveDir::Right);
    EXPECT_TRUE(strips[0]->AlwaysMove);
    EXPECT_FLOAT_EQ(strips[0]->StandardBgW, 1500.0f);
    // The number 0 stands for Left, as the name "Right" stands for Right on the other strip.
    EXPECT_EQ(strips[1]->Dir, CircleBg::MoveDir::Left);
    // The settings above can be read straight after instantiation, while LimitX is read after
    // frames have run.
    m_App.RunFrames(2);
    EXPECT_FLOAT_EQ(strips[0]->LimitX(), 9.6f);
}

TEST_F(BattleViewTemplatesTest, ABadStripDirectionIsLoggedAndKeepsTheDefault)
{
    Write("bad.json",
          R"({ "name": "Bad", "components": [ { "type": "CircleBg", "settings": { "Dir": "Up" } } ] })");
    // This replaces the whole catalogue, so "Bad" becomes its only address. Opening the folder
    // again below makes the system read the new list.
    Write("catalog.json", R"({ "entries": { "Bad": { "file": "bad.json", "type": "Template" } } })");
    ASSERT_TRUE(engine::ContentSystem::Initialize(m_Content.Root()));
    // The capture starts after the folder is opened, so the message it finds comes from making the
    // template.
    testing_support::LogCapture log;
    engine::GameObject* bad = Make("Bad");
    ASSERT_NE(bad, nullptr);
    // A value that names no direction costs only that setting: the object and its CircleBg are
    // still made, and Dir stays Left.
    EXPECT_EQ(bad->GetComponent<CircleBg>()->Dir, CircleBg::MoveDir::Left);
    EXPECT_TRUE(log.Contains("Dir"));
}

// What the window shows: the road behind the monster, the monster behind the hero, and the
// health bar on top, each bar as wide as the hit points it shows.
TEST_F(BattleViewTemplatesTest, TheBattleFieldDrawsInSortingLayerOrder)
{
    Make("Map");
    auto* monster = Make("Monster")->GetComponent<MonsterView>();
    auto* hero = Make("Hero")->GetComponent<RoleView>();
    monster->Init();
    hero->Init();
    auto* bar = Make("BloodView")->GetComponent<BloodView>();
    BloodEntity blood(7);
    // Mediate gives the entity its view, and Init then gives it the unit to follow, the offset and
    // the owner's type. The fill is set last, when the owner that selects it is known.
    blood.Mediate(bar);
    // The Monster type shows BloodBg and hides BloodFg, which is why only BloodBg appears in the
    // expected names.
    blood.Init(monster->GetTransform(), engine::Vector3{0, 2.2f, 0}, GameBornCtrl::RoleType::Monster);
    blood.UpdateBlood(0.5f);
    m_App.RunFrames(2);

    engine::DrawList list;
    engine::WorldRenderPass::Contribute(list);
    // Contribute only fills the list; the names below mean something only once Sort has put the
    // items in drawing order.
    list.Sort();
    std::vector<std::string> names;
    float barWidth = 0.0f;
    for (const engine::DrawItem& item : list.Items())
    {
        // Neighbouring items of one object are folded into a single name, so an object drawn in
        // several pieces counts once. An object whose pieces were split by another would be listed
        // twice and fail the comparison.
        if (names.empty() || names.back() != item.objectName) names.push_back(item.objectName);
        if (item.objectName == "BloodBg") barWidth = item.bounds.width;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Road", "Monster", "Hero", "BloodBg"}));
    // Half of a 1-unit bar at 100 pixels per unit.
    EXPECT_NEAR(barWidth, 50.0f, 1.0f);
}

} // namespace
