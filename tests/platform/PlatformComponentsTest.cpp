/*
 * Puts each component on a live game object, lets one frame pass so it can do its work, and then
 * checks what it left behind: whether the object is active, or which sprite its image shows.
 * VerifyPlatform is steered through the static GameConfig::ShowVerify flag, while SkipAdIconComp
 * is called directly.
 */
#include "platform/SkipAdIconComp.h"
#include "platform/VerifyPlatform.h"

#include "core/GameConfig.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "support/HeadlessApp.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

namespace
{

using LumoFrameWork::GameConfig;

class PlatformComponentsTest : public ::testing::Test
{
protected:
    // The flag is static and outlives the fixture, so it is put back to true for the tests that
    // follow, whatever value the loop left in it.
    void TearDown() override { GameConfig::ShowVerify = true; }

    testing_support::HeadlessApp m_App;
};

TEST_F(PlatformComponentsTest, VerifyPlatformShowsBuyObjectsOutsideReviewModeAndOthersOnlyInIt)
{
    struct Case
    {
        const char* name;
        bool review;
        bool shown;
    };
    for (const Case& c : {Case{"FirstBuyBtn", true, false}, Case{"FirstBuyBtn", false, true},
                          Case{"Discount", true, false}, Case{"Discount", false, true},
                          Case{"ReviewBanner", true, true}, Case{"ReviewBanner", false, false}})
    {
        SCOPED_TRACE(std::string(c.name) + (c.review ? " in review mode" : ""));
        GameConfig::ShowVerify = c.review;
        engine::GameObject* object = engine::GameObject::Create(c.name);
        object->AddComponent<VerifyPlatform>();
        m_App.RunFrames(1);
        EXPECT_EQ(object->ActiveSelf(), c.shown);
        // Decided once: a later change of review mode leaves the object as it is.
        GameConfig::ShowVerify = !c.review;
        // This second frame gives the component a chance to react to the flipped flag. A
        // FirstBuyBtn hidden in review mode must still be hidden here, although the flag is now
        // false.
        m_App.RunFrames(1);
        EXPECT_EQ(object->ActiveSelf(), c.shown);
        engine::GameObject::Destroy(object);
    }
}

TEST_F(PlatformComponentsTest, SkipAdIconCompSwapsTheSpriteOfItsOwnImage)
{
    engine::GameObject* icon = engine::GameObject::Create("AdIcon");
    auto* image = icon->AddComponent<engine::Image>();
    image->SetSprite(engine::Sprite::Placeholder("ad", engine::Color::White(), {10, 10}));
    auto* comp = icon->AddComponent<SkipAdIconComp>();
    m_App.RunFrames(1);
    ASSERT_EQ(comp->adIcon, image);
    auto noAd = engine::Sprite::Placeholder("noad", engine::Color::White(), {10, 10});
    comp->SetNoAdIcon(noAd);
    EXPECT_EQ(image->Sprite(), noAd);

    // Without an image it does nothing.
    engine::GameObject* bare = engine::GameObject::Create("Bare");
    auto* lone = bare->AddComponent<SkipAdIconComp>();
    m_App.RunFrames(1);
    EXPECT_EQ(lone->adIcon, nullptr);
    // There is nothing to compare here: the test passes if the call returns with adIcon still
    // null.
    lone->SetNoAdIcon(noAd);
}

} // namespace
