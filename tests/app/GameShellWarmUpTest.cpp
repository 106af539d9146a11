#include "app/FirstScene.h"
#include "app/GameShell.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace
{

using Warm = std::vector<engine::ContentHandle<engine::TemplateAsset>>;

class GameShellWarmUpTest : public ::testing::Test
{
protected:
    void TearDown() override { engine::ContentSystem::Shutdown(); }
};

// As the program starts: the first scene's templates are parsed on threads of their own while
// the start goes on; the scene's loads are served the very assets parsed there, and nothing is
// parsed twice.
TEST_F(GameShellWarmUpTest, TemplatesParsedAheadAreTheOnesTheSceneGets)
{
    const app::StartTemplates templates = {FirstScene::LoadingObject, FirstScene::HubTemplate};
    std::vector<std::size_t> parsesBefore;
    for (const std::string_view address : templates)
        parsesBefore.push_back(engine::TemplateAsset::ParseCount(address));

    ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    const Warm warm = app::GameShell::WarmUp(templates);
    ASSERT_EQ(warm.size(), templates.size());

    for (std::size_t i = 0; i < templates.size(); ++i)
    {
        SCOPED_TRACE(std::string(templates[i]));
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(templates[i]);
        ASSERT_NE(handle.Result(), nullptr);
        EXPECT_EQ(handle.Result()->Address(), templates[i]);
        EXPECT_EQ(engine::TemplateAsset::ParseCount(templates[i]), parsesBefore[i] + 1);
        handle.Release();
        // The warm handle still holds it until it is given back.
        EXPECT_TRUE(engine::ContentSystem::IsCached(templates[i]));
    }
    // Given back, they leave the cache: what the scene keeps it holds itself.
    for (const auto& handle : warm)
        handle.Release();
    for (const std::string_view address : templates)
        EXPECT_FALSE(engine::ContentSystem::IsCached(address)) << address;
}

TEST_F(GameShellWarmUpTest, UnknownTemplatesAreLeftOut)
{
    ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    const Warm warm = app::GameShell::WarmUp({"NoSuchTemplate", FirstScene::LoadingObject});
    ASSERT_EQ(warm.size(), 1u);
    const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(FirstScene::LoadingObject);
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_FALSE(engine::ContentSystem::IsCached("NoSuchTemplate"));
    handle.Release();
    warm[0].Release();
}

} // namespace
