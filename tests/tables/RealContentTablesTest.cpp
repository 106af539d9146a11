#include "TablesFixture.h"

#include "tables/TableRegistry.h"
#include "tables/TableType.h"
#include "tables/rows/GameInitTable.h"
#include "tables/rows/LanguagesTable.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>

namespace tables_test
{
namespace
{

std::filesystem::path RealContent()
{
    return std::filesystem::path(GAME_CONTENT_DIR);
}

bool RealContentPresent()
{
    return std::filesystem::is_regular_file(RealContent() / "catalog.json") &&
           std::filesystem::is_regular_file(RealContent() / "Jsons" / "TableConfig.json");
}

class RealContentTables : public TablesFixture
{
protected:
    RealContentTables() : TablesFixture(RealContent()) {}

    void SetUp() override
    {
        if (!RealContentPresent())
            GTEST_SKIP() << "no content at " << RealContent() << " (catalog or table list missing)";
        TablesFixture::SetUp();
    }

    void TearDown() override
    {
        if (RealContentPresent()) TablesFixture::TearDown();
    }
};

// As the start-up does it: the list, then every listed table by name, one after another.
TEST_F(RealContentTables, EveryTableLoadsThroughTheTableList)
{
    testing_support::LogCapture log;
    LoadList();
    ASSERT_NE(m_Tables.AllTableNames(), nullptr);
    const std::vector<std::string> names = *m_Tables.AllTableNames();
    EXPECT_EQ(names.size(), 84u);

    std::size_t next = 0;
    std::size_t loaded = 0;
    std::size_t failed = 0;
    std::function<void()> step = [&]
    {
        if (next == names.size()) return;
        const std::string& name = names[next++];
        m_Tables.InitTableAsync(
            name,
            [&]
            {
                ++loaded;
                step();
            },
            [&, name]
            {
                ADD_FAILURE() << name << " did not load";
                ++failed;
                step();
            });
    };
    step();
    ASSERT_TRUE(RunUntil([&] { return loaded + failed == names.size(); }, 600));
    EXPECT_EQ(loaded, names.size());
    for (const TableType* type : TableRegistry::All())
        EXPECT_TRUE(m_Tables.IsLoaded(type->TableName())) << type->TableName();
    EXPECT_EQ(log.ErrorCount(), 0u) << (log.Errors().empty() ? "" : log.Errors().front());

    // Rows the game reads by fixed id are there.
    EXPECT_NE(m_Tables.GetTableById<GameInitTable>(101), nullptr);
    EXPECT_FALSE(m_Tables.GetTables<LanguagesTable>()->empty());
}

} // namespace
} // namespace tables_test
