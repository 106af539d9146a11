/*
 * Opens the game content at GAME_CONTENT_DIR and checks that battle templates carry the parts
 * their views look up. SetUp registers the types and opens the content, TemplatesIn lists the
 * addresses of a folder, Make instantiates one, and the tests then ask the view for its parts. The
 * folder lists come from the content itself, so a template added to a listed folder is checked
 * without a change here.
 */
#include "battle/views/BattleViewTypes.h"
#include "battle/views/BloodView.h"
#include "battle/views/CircleBg.h"
#include "battle/views/GameView.h"
#include "battle/views/NumberView.h"
#include "battle/views/SceneMapItem.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderContent.h"
#include "engine/render/SkeletonContent.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/UIContent.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"
#include "ui/startup/UIComponentTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// The game's own battle templates, as the views read them: every unit and effect finds its
// skeleton with what its view plays, bars find their fills, numbers their text, maps their
// strips and road.
class BattleContentViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The types are registered first, so they are known by the time a template that names them
        // is instantiated.
        engine::UIContent::Register();
        engine::RenderContent::Register();
        engine::SkeletonContent::Register();
        UIComponentTypes::Register();
        BattleViewTypes::Register();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on content
        // that did not open.
        ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    }

    void TearDown() override { engine::ContentSystem::Shutdown(); }

    // Gives null when the asset did not load, so a bad address can be told from a template that
    // lacks a component.
    static engine::GameObject* Make(const std::string& address)
    {
        const auto asset = engine::ContentSystem::LoadSync<engine::TemplateAsset>(address).Result();
        return asset ? engine::Instantiate(*asset) : nullptr;
    }

    static std::vector<std::string> TemplatesIn(const std::string& folder)
    {
        std::vector<std::string> found;
        // rfind with position 0 matches only at the start, so this is a prefix test. For "Map" it
        // takes "Map/1" but neither "MapItem/1" nor "Other/Map/1"; the slash rules out the first
        // of these.
        for (const std::string& address : engine::ContentSystem::AddressesOfType("Template"))
            if (address.rfind(folder + "/", 0) == 0) found.push_back(address);
        return found;
    }

    testing_support::HeadlessApp m_App;
};

TEST_F(BattleContentViewsTest, EveryUnitAndEffectFindsItsSkeletonAndWhatItPlays)
{
    struct Kind
    {
        const char* folder;
        const char* animation; // what the view itself plays; nullptr when its entity drives it
    };
    // The first three kinds have no animation of their own to check, so for them only the
    // skeleton, the renderer and a log free of errors count.
    for (const Kind& kind :
         {Kind{"Hero", nullptr}, Kind{"Partner", nullptr}, Kind{"Monster", nullptr},
          Kind{"NormalAtk", "attack"}, Kind{"HitEffect", "Effect"}, Kind{"Effect", "Effect"}})
    {
        const std::vector<std::string> addresses = TemplatesIn(kind.folder);
        // Without this an empty or renamed folder would pass, because the loop below would have
        // nothing to check.
        EXPECT_FALSE(addresses.empty()) << kind.folder;
        for (const std::string& address : addresses)
        {
            SCOPED_TRACE(address);
            // The capture starts before Make, so errors logged while loading and instantiating
            // count as well as those from Init.
            testing_support::LogCapture log;
            engine::GameObject* object = Make(address);
            // ASSERT returns from the whole test, so the addresses after a broken one are not
            // visited; the EXPECT checks below let the loop go on.
            ASSERT_NE(object, nullptr);
            auto* view = object->GetComponent<GameView>();
            ASSERT_NE(view, nullptr);
            view->Init();
            view->InitSpineView(false);
            ASSERT_NE(view->SpineAnimation(), nullptr);
            ASSERT_TRUE(view->SpineAnimation()->IsValid());
            EXPECT_NE(view->SpineMeshRenderer(), nullptr);
            if (kind.animation != nullptr)
            {
                // The name is looked up in the skeleton's data and not on the track, so the result
                // does not depend on what is playing.
                EXPECT_NE(view->SpineAnimation()->GetSkeletonData()->FindAnimation(kind.animation), nullptr);
            }
            EXPECT_EQ(log.ErrorCount(), 0u);
            engine::GameObject::Destroy(object);
        }
    }
}

TEST_F(BattleContentViewsTest, TheAuraBarsAndNumbersFindTheirParts)
{
    // The aura's address has no folder, so the folder walk in the test above cannot reach it.
    auto* aura = Make("RoleParamStrengthView")->GetComponent<GameView>();
    ASSERT_NE(aura, nullptr);
    aura->Init();
    aura->InitSpineView(false);
    ASSERT_NE(aura->SpineAnimation(), nullptr);
    EXPECT_NE(aura->SpineAnimation()->GetSkeletonData()->FindAnimation("Effect"), nullptr);

    auto* bar = Make("BloodView")->GetComponent<BloodView>();
    ASSERT_NE(bar, nullptr);
    bar->Init();
    // BloodView ignores fills it does not find, so a template that lost one would go unnoticed in
    // play. All four are required here.
    EXPECT_NE(bar->bloodFg(), nullptr);
    EXPECT_NE(bar->bloodBg(), nullptr);
    EXPECT_NE(bar->powerFg(), nullptr);
    EXPECT_NE(bar->tweenBg(), nullptr);
    // A full fill is one world unit wide.
    EXPECT_FLOAT_EQ(BloodView::FillWidth(bar->bloodBg()), 1.0f);

    auto* number = Make("NumberView")->GetComponent<NumberView>();
    ASSERT_NE(number, nullptr);
    number->Init();
    EXPECT_NE(number->numberTxt(), nullptr);
    EXPECT_NE(number->rectTransform(), nullptr);
}

TEST_F(BattleContentViewsTest, EveryMapHasItsStripsAndItsRoad)
{
    const std::vector<std::string> maps = TemplatesIn("Map");
    EXPECT_FALSE(maps.empty());
    for (const std::string& address : maps)
    {
        SCOPED_TRACE(address);
        engine::GameObject* object = Make(address);
        ASSERT_NE(object, nullptr);
        auto* item = object->GetComponent<SceneMapItem>();
        ASSERT_NE(item, nullptr);
        // The strips and the road are read straight after instantiation, with no Init call.
        EXPECT_FALSE(item->mapBgCtrls().empty());
        EXPECT_NE(item->RoadTrans(), nullptr);
        engine::GameObject::Destroy(object);
    }
}

} // namespace
