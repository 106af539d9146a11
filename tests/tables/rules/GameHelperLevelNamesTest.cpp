/*
 * Checks how GameHelper builds stage names from level ids and main-task target ids: a band name,
 * then two numbers taken from the last two digits. Band names come from a small text source that
 * replaces the process-wide one, so whoever installs it must put the former one back. The fixture
 * cases read tables from the rules content folder, while the plain cases run without a table
 * manager.
 */
#include "tables/rules/GameHelperLevelNames.h"

#include "../TablesFixture.h"
#include "core/ILocalizedTextSource.h"
#include "core/LocalizationExtensions.h"
#include "tables/rows/DifficultyTable.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace
{

// Two band names; any other id has no text.
class BandNames final : public ILocalizedTextSource
{
public:
    std::string GetLocalizedString(std::int32_t id) const override
    {
        if (id == 10500) return "Normal";
        if (id == 10501) return "Hard";
        return {};
    }
};

std::filesystem::path RulesContent()
{
    return std::filesystem::path(GAME_SOURCE_DIR) / "tests" / "tables" / "rules" / "fixtures" / "content";
}

class GameHelperLevelNamesTest : public tables_test::TablesFixture
{
protected:
    GameHelperLevelNamesTest() : TablesFixture(RulesContent()) {}

    void SetUp() override
    {
        // The base brings up the content system first, because LoadList needs it.
        TablesFixture::SetUp();
        m_Previous = LocalizationExtensions::Source();
        LocalizationExtensions::SetSource(&m_Names);
        LoadList();
    }

    void TearDown() override
    {
        // The source must be put back while m_Names still exists, or the process-wide pointer
        // would outlive its object.
        LocalizationExtensions::SetSource(m_Previous);
        TablesFixture::TearDown();
    }

    BandNames m_Names;
    const ILocalizedTextSource* m_Previous = nullptr;
};

TEST(GameHelperLevelName, MapLevelNameIsTheBandThenTheStage)
{
    BandNames names;
    // names is local to this test, so the former source is restored at the end. The checks are
    // EXPECT and not ASSERT, so a failure doesn't skip that step.
    const ILocalizedTextSource* previous = LocalizationExtensions::Source();
    LocalizationExtensions::SetSource(&names);
    DifficultyTable hard;
    hard.Description = 10501;
    // Tens and ones digits, each plus one: 1234 ends in 34, giving 4-5. Likewise 0 gives 1-1 and
    // 99 gives 10-10.
    EXPECT_EQ(GameHelper::GetMapLevelName(&hard, 1234), "Hard4-5");
    EXPECT_EQ(GameHelper::GetMapLevelName(&hard, 0), "Hard1-1");
    EXPECT_EQ(GameHelper::GetMapLevelName(&hard, 99), "Hard10-10");
    EXPECT_EQ(GameHelper::GetMapLevelName(nullptr, 1234), "4-5");
    LocalizationExtensions::SetSource(previous);
}

TEST_F(GameHelperLevelNamesTest, MainTaskTargetsNameTheirStage)
{
    // The numeric form puts the id divided by 100 in front: 5 gives 0-1-6, and 4567 gives 45, then
    // 6+1 and 7+1. The ids around 999, 1999 and 2999 test the edges of the dungeon ranges.
    const struct
    {
        std::int32_t id;
        const char* name;
    } cases[] = {
        {998, "Hard10-9"},                     // the monster-refresh row, its band's name
        {12, "Normal2-3"},                     // a band row
        {34, "4-5"},                           // a band with no row: no name before the stage
        {5, "0-1-6"},                          // no monster-refresh row: the numeric form
        {999, "7"},                            // the diamond dungeon's level
        {1998, "12"},      {1000, "0"},        // no diamond row
        {1999, "3"},                           // the gold dungeon's level
        {2998, "0"},       {3998, "21"},       // the relics dungeon's level
        {2999, "0"},       {3999, "39-10-10"}, // past the dungeons: numeric
        {4567, "45-7-8"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameHelper::GetMainTaskMapLevelName(&m_Tables, c.id), c.name) << c.id;
}

TEST(GameHelperLevelName, WithoutATableManagerTheNamesFallBack)
{
    testing_support::LogCapture log;
    // Without tables, an id below the dungeons takes the numeric form, and one in the dungeon
    // range gives 0.
    EXPECT_EQ(GameHelper::GetMainTaskMapLevelName(nullptr, 12), "0-2-3");
    EXPECT_EQ(GameHelper::GetMainTaskMapLevelName(nullptr, 1500), "0");
    EXPECT_TRUE(log.HasError("no table manager"));
}

} // namespace
