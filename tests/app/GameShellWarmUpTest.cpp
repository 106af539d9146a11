#include "app/FirstScene.h"
#include "app/GameShell.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"

#include <gtest/gtest.h>

#include <future>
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

// As the program starts: the content is opened and the first scene's templates parsed on a
// worker while the window opens; once it is joined, the scene's loads on this thread are
// served the very assets it parsed, and nothing is parsed twice.
TEST_F(GameShellWarmUpTest, TemplatesParsedOnTheWorkerAreTheOnesTheSceneGets)
{
    const app::StartTemplates templates = {FirstScene::LoadingObject, FirstScene::HubTemplate};
    std::vector<std::size_t> parsesBefore;
    for (const std::string_view address : templates)
        parsesBefore.push_back(engine::TemplateAsset::ParseCount(address));

    Warm warm = std::async(std::launch::async,
                           [&templates]
                           {
                               if (!engine::ContentSystem::Initialize(GAME_CONTENT_DIR)) return Warm{};
                               return app::GameShell::WarmUp(templates);
                           })
                    .get();
    ASSERT_EQ(warm.size(), templates.size());

    for (std::size_t i = 0; i < templates.size(); ++i)
    {
        SCOPED_TRACE(std::string(templates[i]));
        EXPECT_TRUE(engine::ContentSystem::IsCached(templates[i]));
        const auto handle = engine::ContentSystem::LoadSync<engine::TemplateAsset>(templates[i]);
        ASSERT_NE(handle.Result(), nullptr);
        EXPECT_EQ(handle.Result(), warm[i].Result());
        EXPECT_EQ(engine::TemplateAsset::ParseCount(templates[i]), parsesBefore[i] + 1);
        handle.Release();
    }
    // Given back, they leave the cache: what the scene keeps it holds itself.
    for (const auto& handle : warm)
        handle.Release();
    for (const std::string_view address : templates)
        EXPECT_FALSE(engine::ContentSystem::IsCached(address)) << address;
}

TEST_F(GameShellWarmUpTest, TemplatesThatDoNotLoadAreLeftOut)
{
    ASSERT_TRUE(engine::ContentSystem::Initialize(GAME_CONTENT_DIR));
    const Warm warm = app::GameShell::WarmUp({"NoSuchTemplate", FirstScene::LoadingObject});
    ASSERT_EQ(warm.size(), 1u);
    ASSERT_NE(warm[0].Result(), nullptr);
    EXPECT_EQ(warm[0].Result()->Address(), FirstScene::LoadingObject);
    EXPECT_FALSE(engine::ContentSystem::IsCached("NoSuchTemplate"));
    warm[0].Release();
}

} // namespace
