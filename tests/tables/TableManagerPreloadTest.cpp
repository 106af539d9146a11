/*
 * Runs the preload routine of the table manager, which goes through all listed tables and then the
 * sprite atlases, reporting progress as it goes. InitAsync has to come first: it supplies both the
 * list and the callback that loadTable later reports to. Broken tables are logged and counted like
 * the others, so they don't stop the preload.
 */
#include "TablesFixture.h"

#include "engine/content/AssetTypeRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/SpriteAtlas.h"
#include "tables/rules/GameHelperAtlas.h"

#include <utility>
#include <vector>

namespace tables_test
{
namespace
{

// Adds nothing to the component; it exists so that a game object can carry the routine through
// StartRoutine.
class RoutineHost : public engine::Component
{
};

class TableManagerPreloadTest : public TablesFixture
{
protected:
    void SetUp() override
    {
        // The registry is shared by the tests of the process, so the loader is registered only
        // when an earlier test has not done it.
        if (!engine::AssetTypeRegistry::Has("Atlas"))
            engine::AssetTypeRegistry::Register("Atlas", &engine::SpriteAtlas::Load);
        // The atlas cache is static as well. Clearing it here and after teardown keeps one test
        // from finding atlases loaded by another.
        GameHelper::ClearAtlasCache();
        TablesFixture::SetUp();
    }

    void TearDown() override
    {
        TablesFixture::TearDown();
        GameHelper::ClearAtlasCache();
    }
};

TEST_F(TableManagerPreloadTest, LoadsEveryListedTableThenTheAtlasesReportingProgress)
{
    std::vector<std::pair<bool, int>> reports;
    m_Tables.InitAsync([&reports](bool ok, std::int32_t percent) { reports.emplace_back(ok, percent); });
    ASSERT_TRUE(RunUntil([&reports] { return !reports.empty(); }));
    // Drops the report about the list itself; the same callback now receives the progress of
    // loadTable.
    reports.clear();

    testing_support::LogCapture log;
    RoutineHost* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    host->StartRoutine(m_Tables.loadTable());
    // Waits for the report that carries true. The percentages below are the finished share of nine
    // names, rounded up: 1 of 9 is 11.1 and gives 12, 8 of 9 is 88.9 and gives 89. The ninth gives
    // 99, since 100 is left for the end of the atlases.
    ASSERT_TRUE(RunUntil([&reports] { return !reports.empty() && reports.back().first; }, 60));

    // Nine names, each counted when it arrives or fails, then the atlases.
    EXPECT_EQ(reports, (std::vector<std::pair<bool, int>>{{false, 12},
                                                          {false, 23},
                                                          {false, 34},
                                                          {false, 45},
                                                          {false, 56},
                                                          {false, 67},
                                                          {false, 78},
                                                          {false, 89},
                                                          {false, 99},
                                                          {true, 100}}));
    for (const char* loaded : {"HeroTable", "RewardTable", "GoldInstanceTable", "ItemTable"})
        EXPECT_TRUE(m_Tables.IsLoaded(loaded)) << loaded;
    for (const char* broken : {"SkillTable", "MonsterTable", "MapTable", "AudioTable"})
        EXPECT_FALSE(m_Tables.IsLoaded(broken)) << broken;
    EXPECT_TRUE(log.HasError("FooTable 类型转换异常，找不到对应的类！-->FooTable"));
    EXPECT_TRUE(log.HasError("AudioTable 初始化失败！"));
    EXPECT_TRUE(log.HasError("SkillTable 异常："));
    EXPECT_NE(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Icon), nullptr);
    EXPECT_NE(GameHelper::GetSpriteAtlas(GameEnum::AtlasType::Chapter), nullptr);
}

TEST_F(TableManagerPreloadTest, NeedsTheListOfInitAsync)
{
    // Init fills the list too, but loadTable accepts only one that came through InitAsync;
    // otherwise it logs the error and loads nothing.
    m_Tables.Init();
    testing_support::LogCapture log;
    RoutineHost* host = engine::GameObject::Create("Host")->AddComponent<RoutineHost>();
    host->StartRoutine(m_Tables.loadTable());
    m_App.RunFrames(2);
    EXPECT_TRUE(log.HasError("TableManager.loadTable: the table list has not been loaded through InitAsync"));
    EXPECT_FALSE(m_Tables.IsLoaded("HeroTable"));
}

} // namespace
} // namespace tables_test
