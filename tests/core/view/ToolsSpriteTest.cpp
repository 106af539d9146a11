/*
 * Checks that sprites asked for through Tools reach the caller by callback on a later frame, not
 * inside the call. The fixture starts the content system over the game's content folder for each
 * test, so the expected names depend on the atlases there. A log capture shows that a failed load
 * reports an error.
 */
#include "engine/ui/UiTestSupport.h"

#include "core/view/ToolsSprite.h"
#include "engine/content/ContentSystem.h"
#include "engine/graphics/Sprite.h"
#include "engine/ui/UIContent.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace
{

class ToolsSpriteTest : public ui_test::UiTest
{
public:
    void SetUp() override
    {
        UiTest::SetUp();
        UIContent::RegisterAssetTypes();
        ASSERT_TRUE(ContentSystem::Initialize(GAME_CONTENT_DIR));
    }
    void TearDown() override
    {
        // Content goes down before the UI base, the reverse of SetUp.
        ContentSystem::Shutdown();
        UiTest::TearDown();
    }
};

} // namespace

TEST_F(ToolsSpriteTest, SetSpriteHandsTheAtlasSpriteOnALaterFrame)
{
    std::vector<std::shared_ptr<Sprite>> got;
    Tools::SetSprite(GameEnum::AtlasType::Icon, "101",
                     [&got](std::shared_ptr<Sprite> s) { got.push_back(s); });
    Tools::SetSprite(GameEnum::AtlasType::Shop, "4", [&got](std::shared_ptr<Sprite> s) { got.push_back(s); });
    Tools::SetSprite(GameEnum::AtlasType::Icon, "no such sprite",
                     [&got](std::shared_ptr<Sprite> s) { got.push_back(s); });
    // The lambdas hold references to the local vector, so the frames below must run while it is
    // alive.
    EXPECT_TRUE(got.empty());
    Backend().RunFrames(2);
    ASSERT_EQ(got.size(), 3u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->Name(), "101");
    ASSERT_NE(got[1], nullptr);
    EXPECT_EQ(got[1]->Name(), "4");
    EXPECT_EQ(got[2], nullptr);
    // The atlas reference goes back once the sprite is handed over.
    EXPECT_EQ(ContentSystem::ReferenceCount("Icon"), 0);
}

TEST_F(ToolsSpriteTest, FailedLoadsCallNothing)
{
    testing_support::LogCapture log;
    int calls = 0;
    // A failed load drops the callback, unlike a name that an atlas lacks, which is answered with
    // null.
    Tools::SetBgSprite("NoSuchAddress", [&calls](std::shared_ptr<Sprite>) { ++calls; });
    Backend().RunFrames(2);
    EXPECT_EQ(calls, 0);
    EXPECT_GE(log.ErrorCount(), 1u);
}
