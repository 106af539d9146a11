/*
 * Checks the game's real content instead of made-up tables, and skips where that content is
 * absent. The tests share a fixture rooted at the content folder, and each loads the table list
 * before it reads rows. One test drives the asynchronous loading of the listed tables, one looks
 * for columns whose values do not vary, and one compares the guide steps with the markers found in
 * the template files.
 */
#include "TablesFixture.h"

#include "tables/FixedRows.h"
#include "tables/TableRegistry.h"
#include "tables/TableType.h"
#include "tables/rows/DiamondInstanceTable.h"
#include "tables/rows/GuideTable.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rows/LanguagesTable.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/rows/RandomRewardTable.h"
#include "tables/rows/SoftGuideTable.h"
#include "tables/rows/TraitsInstanceTable.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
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

// Both files are required, so a folder holding just one of them counts as no content and leads to
// a skip, not a failure.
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
        // GTEST_SKIP returns from SetUp, so the base set-up below does not run without content.
        if (!RealContentPresent())
            GTEST_SKIP() << "no content at " << RealContent() << " (catalog or table list missing)";
        TablesFixture::SetUp();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a skip in SetUp. The same check is repeated so that
        // the base tear-down runs only where the base set-up was reached.
        if (RealContentPresent()) TablesFixture::TearDown();
    }
};

// As the start-up does it: the list, then every listed table by name, one after another.
TEST_F(RealContentTables, EveryTableLoadsThroughTheTableList)
{
    // Created before the list is loaded, so that errors logged from there on count in the check
    // further down.
    testing_support::LogCapture log;
    LoadList();
    ASSERT_NE(m_Tables.AllTableNames(), nullptr);
    const std::vector<std::string> names = *m_Tables.AllTableNames();
    // Pins the length of the list: adding or removing a listed table means changing this number as
    // well.
    EXPECT_EQ(names.size(), 84u);

    std::size_t next = 0;
    std::size_t loaded = 0;
    std::size_t failed = 0;
    // Each call starts one load, and its callback calls step again, which makes the loads a chain.
    // The lambdas hold the test's locals by reference, so they depend on this function still
    // running.
    std::function<void()> step = [&]
    {
        if (next == names.size()) return;
        // The index moves on before the load starts, so a callback finds it already at the
        // following table.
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
                // The chain goes on after a failure, so one bad table does not hide the result of
                // those behind it.
                step();
            });
    };
    step();
    // Failures count towards the end too; otherwise a single one would keep the wait going to its
    // limit.
    ASSERT_TRUE(RunUntil([&] { return loaded + failed == names.size(); }, 600));
    EXPECT_EQ(loaded, names.size());
    // Looks from the other side: a registered table type that the list leaves out is caught here.
    for (const TableType* type : TableRegistry::All())
        EXPECT_TRUE(m_Tables.IsLoaded(type->TableName())) << type->TableName();
    EXPECT_EQ(log.ErrorCount(), 0u) << (log.Errors().empty() ? "" : log.Errors().front());

    // Rows the game reads by fixed id are there.
    for (const FixedRows::Row& fixed : FixedRows::All())
    {
        // The lookup takes the name without its ending, so "HeroTable" becomes "Hero". Five
        // characters are cut without a look at them, so a fixed row's table name must end in
        // "Table".
        std::string_view excelName = fixed.table;
        excelName.remove_suffix(std::string_view("Table").size());
        EXPECT_NE(m_Tables.GetTableById(excelName, fixed.id), nullptr) << fixed.table << " " << fixed.id;
    }
    EXPECT_FALSE(m_Tables.GetTables<LanguagesTable>()->empty());
}

// How many values a column holds across the rows of its table.
template <class T, class Column> std::size_t DistinctValues(TableManager& tables, Column column)
{
    // The element type is whatever the column's lambda returns, which therefore needs an ordering.
    // Values 0, 0 and 5 give a count of 2, and a table without rows gives 0.
    std::set<decltype(column(std::declval<const T&>()))> values;
    for (const T* row : *tables.GetTables<T>())
        values.insert(column(*row));
    return values.size();
}

// A rule that depends on a column shows in play only when the column's values differ from row
// to row: all zeros, all false or one value everywhere hide it.
TEST_F(RealContentTables, ColumnsThatCarryARuleVaryAcrossTheirRows)
{
    // Must come first, because filling the array below already reads the rows.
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

// The guide command ids of the markers in one template node and below, each with the template.
void CollectGuideMarkers(const nlohmann::json& node, const std::string& file,
                         std::map<std::int32_t, std::vector<std::string>>& markers)
{
    if (!node.is_object()) return;
    if (const auto components = node.find("components"); components != node.end() && components->is_array())
    {
        for (const nlohmann::json& component : *components)
        {
            if (component.value("type", "") != "GuideCommandItem") continue;
            // The marker's default id when the template gives none.
            std::int32_t id = 10001;
            // A marker whose settings give CommandId 10005 is filed under 10005; one without
            // settings, or without that key, stays under 10001.
            if (const auto settings = component.find("settings"); settings != component.end())
                id = settings->value("CommandId", id);
            // Added once per marker, not per file, so two markers for a command in the same
            // template also show up as a duplicate.
            markers[id].push_back(file);
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array())
        for (const nlohmann::json& child : *children)
            CollectGuideMarkers(child, file, markers);
}

// A guide step whose command has no marker in any template never shows and stops its group:
// every command a step uses is carried by exactly one template control.
TEST_F(RealContentTables, EveryGuideStepCommandHasExactlyOneMarker)
{
    std::map<std::int32_t, std::vector<std::string>> markers;
    const std::filesystem::path templates = RealContent() / "templates";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(templates))
    {
        if (!entry.is_regular_file() || entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        // The false turns parse exceptions off: broken JSON comes back as a discarded value, and
        // the next check can name the file.
        const nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(root.is_discarded()) << entry.path();
        CollectGuideMarkers(root, std::filesystem::relative(entry.path(), templates).string(), markers);
    }
    LoadList();
    // Several steps may share a command; the set has it checked once.
    std::set<std::int32_t> used;
    for (const GuideTable* step : *m_Tables.GetTables<GuideTable>())
        used.insert(step->CommandId);
    // With no commands the loop below would check nothing and the test would pass without proof.
    ASSERT_FALSE(used.empty());
    std::string missing;
    for (const std::int32_t command : used)
    {
        const auto found = markers.find(command);
        if (found == markers.end())
        {
            // Missing commands are gathered into one message at the end, while duplicates are
            // reported as they are found. Markers that no step uses are not reported.
            missing += " " + std::to_string(command);
            continue;
        }
        std::string where;
        for (const std::string& file : found->second)
            where += " " + file;
        EXPECT_EQ(found->second.size(), 1u) << "command " << command << " is marked in" << where;
    }
    EXPECT_TRUE(missing.empty()) << "guide commands without a marker:" << missing;
}

} // namespace
} // namespace tables_test
