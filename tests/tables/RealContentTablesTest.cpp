#include "TablesFixture.h"

#include "tables/FixedRows.h"
#include "tables/TableRegistry.h"
#include "tables/TableType.h"
#include "tables/rows/DiamondInstanceTable.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rows/LanguagesTable.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/rows/RandomRewardTable.h"
#include "tables/rows/SoftGuideTable.h"
#include "tables/rows/TraitsInstanceTable.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>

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
    for (const FixedRows::Row& fixed : FixedRows::All())
    {
        std::string_view excelName = fixed.table;
        excelName.remove_suffix(std::string_view("Table").size());
        EXPECT_NE(m_Tables.GetTableById(excelName, fixed.id), nullptr) << fixed.table << " " << fixed.id;
    }
    EXPECT_FALSE(m_Tables.GetTables<LanguagesTable>()->empty());
}

// How many values a column holds across the rows of its table.
template <class T, class Column> std::size_t DistinctValues(TableManager& tables, Column column)
{
    std::set<decltype(column(std::declval<const T&>()))> values;
    for (const T* row : *tables.GetTables<T>())
        values.insert(column(*row));
    return values.size();
}

// A rule that depends on a column shows in play only when the column's values differ from row
// to row: all zeros, all false or one value everywhere hide it.
TEST_F(RealContentTables, ColumnsThatCarryARuleVaryAcrossTheirRows)
{
    LoadList();
    const std::pair<const char*, std::size_t> cases[] = {
        {"SoftGuideTable.CommandId",
         DistinctValues<SoftGuideTable>(m_Tables, [](auto& r) { return r.CommandId; })},
        {"MainTaskTypeTable.Add", DistinctValues<MainTaskTypeTable>(m_Tables, [](auto& r) { return r.Add; })},
        {"DiamondInstanceTable.BossAddHp",
         DistinctValues<DiamondInstanceTable>(m_Tables, [](auto& r) { return r.BossAddHp; })},
        {"GoldInstanceTable.BossAddHp",
         DistinctValues<GoldInstanceTable>(m_Tables, [](auto& r) { return r.BossAddHp; })},
        {"RandomRewardTable.RewardType",
         DistinctValues<RandomRewardTable>(m_Tables, [](auto& r) { return r.RewardType; })},
        {"HeroTable.LvUpCostExp", DistinctValues<HeroTable>(m_Tables, [](auto& r) { return r.LvUpCostExp; })},
        {"TraitsInstanceTable.BossId",
         DistinctValues<TraitsInstanceTable>(m_Tables, [](auto& r) { return r.BossId; })},
    };
    for (const auto& [column, count] : cases)
        EXPECT_GE(count, 2u) << column << " holds one value on every row";
}

} // namespace
} // namespace tables_test
