/*
 * Covers the blocking lookups of the table manager and the ways its list is loaded. The list of
 * names comes first, through LoadList, Init or InitAsync; after that the first lookup of a listed
 * table reads its file and registers the container, and later lookups answer from that container.
 * The fixture mixes good files with malformed, empty and absent ones, so the tests can tell
 * failures that are logged from those that only give null or an empty optional. Where a test loads
 * the list and captures the log, the capture starts after the list is in place and before the
 * lookup whose messages it checks.
 */
#include "TablesFixture.h"

#include "tables/TableConfig.h"
#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rows/ItemTable.h"
#include "tables/rows/LanguagesTable.h"
#include "tables/rows/MapTable.h"
#include "tables/rows/MonsterTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rows/SkillTable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace tables_test
{
namespace
{

using TableManagerTest = TablesFixture;

TEST_F(TableManagerTest, InitAsyncLoadsTheTableList)
{
    std::vector<std::pair<bool, int>> reports;
    m_Tables.InitAsync([&reports](bool ok, std::int32_t percent) { reports.emplace_back(ok, percent); });
    // InitAsync returns before the list has been read, and until then AllTableNames gives null
    // rather than an empty vector.
    EXPECT_EQ(m_Tables.AllTableNames(), nullptr);
    ASSERT_TRUE(RunUntil([&reports] { return !reports.empty(); }));
    EXPECT_EQ(reports, (std::vector<std::pair<bool, int>>{{true, 100}}));
    ASSERT_NE(m_Tables.AllTableNames(), nullptr);
    // The names keep the order of the list, including those whose tables can't be loaded. Being
    // listed says nothing about whether a file or a class exists.
    EXPECT_EQ(*m_Tables.AllTableNames(),
              (std::vector<std::string>{"HeroTable", "RewardTable", "GoldInstanceTable", "ItemTable",
                                        "SkillTable", "MonsterTable", "MapTable", "AudioTable", "FooTable"}));
}

TEST_F(TableManagerTest, AnyLookupBeforeTheListIsLoggedAndGivesNone)
{
    testing_support::LogCapture log;
    EXPECT_EQ(m_Tables.GetTableById<HeroTable>(11001), nullptr);
    EXPECT_FALSE(m_Tables.GetTables<HeroTable>().has_value());
    EXPECT_FALSE(m_Tables.GetTables("GoldInstance").has_value());
    // One error for each of the three lookups: the message is repeated per call, not held back
    // after the first.
    EXPECT_EQ(log.ErrorCount(), 3u);
    EXPECT_TRUE(log.HasError("table config 初始化失败"));
}

TEST_F(TableManagerTest, RowsAreFoundByIdWithEveryColumnRead)
{
    LoadList();
    const HeroTable* hero = m_Tables.GetTableById<HeroTable>(11001);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Id, 11001);
    EXPECT_EQ(hero->Name, 20001);
    EXPECT_EQ(hero->HFName, "Knight");
    EXPECT_TRUE(hero->IsShow);
    EXPECT_EQ(hero->OwnEffectType, (std::vector<std::int32_t>{102, 201}));
    // Compared exactly, without a tolerance: the value read from the file must become the same
    // float as the literal.
    EXPECT_EQ(hero->EffectValuePercent, (std::vector<float>{0.1f, 0.25f}));
    EXPECT_EQ(hero->NormalAttackResID, 11101);
    // The same stored row every time.
    EXPECT_EQ(m_Tables.GetTableById<HeroTable>(11001), hero);
    EXPECT_TRUE(m_Tables.IsLoaded("HeroTable"));
}

TEST_F(TableManagerTest, AbsentMembersKeepTheirDefaults)
{
    LoadList();
    const HeroTable* hero = m_Tables.GetTableById<HeroTable>(11002);
    ASSERT_NE(hero, nullptr);
    // The row for 11002 leaves these members out. That is no error: the row is still found, and
    // the fields hold what the row class starts them with.
    EXPECT_EQ(hero->NormalAudioId, 0);
    EXPECT_EQ(hero->SkillUnlockCondition, 0);
    EXPECT_EQ(hero->HeroResId, 0);
    EXPECT_FALSE(hero->IsShow);
}

TEST_F(TableManagerTest, AnIdNoRowHasGivesNone)
{
    LoadList();
    EXPECT_EQ(m_Tables.GetTableById<HeroTable>(99999), nullptr);
    // Zero is also what Id holds when a row has no readable Id, so it is worth checking that it
    // finds nothing here.
    EXPECT_EQ(m_Tables.GetTableById<HeroTable>(0), nullptr);
}

TEST_F(TableManagerTest, TheFirstOfTwoRowsWithOneIdWins)
{
    LoadList();
    testing_support::LogCapture log;
    // This first lookup is what reads the file, so the capture above has to exist by now to see
    // the message about the repeated id.
    const RewardTable* reward = m_Tables.GetTableById<RewardTable>(1001);
    const std::vector<std::string> errors = log.Errors();
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& line)
                            { return line.find("row id 1001 appears more than once") != std::string::npos; }),
              1)
        << "logged once, naming the table";
    EXPECT_TRUE(log.HasError("RewardTable.json: row id 1001"));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Name, 100);
    EXPECT_EQ(reward->HFName, "Coins");
    // Both rows stay in the table, in file order.
    const auto rows = m_Tables.GetTables<RewardTable>();
    ASSERT_TRUE(rows.has_value());
    // Four rows, the repeated one included. The repeat sits at index 2 with its own text, so a
    // caller walking the list meets id 1001 twice while a lookup by id gives only the first.
    ASSERT_EQ(rows->size(), 4u);
    EXPECT_EQ((*rows)[2]->HFName, "Second coins");
}

TEST_F(TableManagerTest, MembersOfTheWrongTypeAreLoggedAndKeepTheDefault)
{
    LoadList();
    testing_support::LogCapture log;
    const RewardTable* talent = m_Tables.GetTableById<RewardTable>(1002);
    ASSERT_NE(talent, nullptr);
    // Type holds text and ResId holds 3.5. Each loses only its own value and stays 0; the row is
    // kept and can be found by its id.
    EXPECT_EQ(talent->Type, 0);
    EXPECT_EQ(talent->ResId, 0);
    // The rest of the row is read.
    EXPECT_EQ(talent->Name, 101);
    EXPECT_EQ(talent->HFName, "Talent");
    EXPECT_TRUE(log.HasError("RewardTable row 1002: member Type is text where int32 is expected"));
    EXPECT_TRUE(log.HasError("RewardTable row 1002: member ResId is 3.5, which is no int32"));
    // A whole number written with a fraction part is an int32.
    const RewardTable* gems = m_Tables.GetTableById<RewardTable>(1006);
    ASSERT_NE(gems, nullptr);
    // The file writes this number with a fraction part of zero, and it is read as 3, while the 3.5
    // above is refused. What counts is the value, not how it is written.
    EXPECT_EQ(gems->Name, 3);
    // The unknown member is ignored without a word; the third line is the fixture's repeated id
    // 1001 (see TheFirstOfTwoRowsWithOneIdWins).
    EXPECT_FALSE(log.Contains("Extra"));
    EXPECT_EQ(log.ErrorCount(), 3u);
}

TEST_F(TableManagerTest, AnUnlistedTableGivesNoneWithoutAMessage)
{
    LoadList();
    testing_support::LogCapture log;
    // LanguagesTable is in the catalog and has a file, but the list does not name it.
    EXPECT_EQ(m_Tables.GetTableById<LanguagesTable>(10001), nullptr);
    // List names are matched with their exact case. These two spellings therefore count as
    // unlisted, which is as quiet as the case above, and neither causes HeroTable to be loaded.
    EXPECT_EQ(m_Tables.LoadContainerTable("heroTable"), nullptr);
    EXPECT_EQ(m_Tables.LoadContainerTable("HEROTABLE"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
    EXPECT_FALSE(m_Tables.IsLoaded("HeroTable"));
}

TEST_F(TableManagerTest, GetTablesGivesANewListOfTheSameRows)
{
    LoadList();
    auto first = m_Tables.GetTables<HeroTable>();
    auto second = m_Tables.GetTables<HeroTable>();
    ASSERT_TRUE(first.has_value());
    ASSERT_TRUE(second.has_value());
    ASSERT_EQ(first->size(), 2u);
    // The two calls return separate vectors, so the buffers differ, yet the row pointers in them
    // are equal. Reordering or trimming one list leaves the other and the table itself alone.
    EXPECT_NE(first->data(), second->data());
    EXPECT_EQ(*first, *second);
    EXPECT_EQ((*first)[0]->Id, 11001);
    EXPECT_EQ((*first)[1]->Id, 11002);
    // Walking the list straight from the call is safe: the loop keeps it.
    std::vector<std::int32_t> ids;
    for (const HeroTable* hero : *m_Tables.GetTables<HeroTable>())
        ids.push_back(hero->Id);
    EXPECT_EQ(ids, (std::vector<std::int32_t>{11001, 11002}));
}

TEST_F(TableManagerTest, AnEmptyTableGivesAnEmptyList)
{
    LoadList();
    const auto items = m_Tables.GetTables<ItemTable>();
    // The optional tells two cases apart: a table that loaded with no rows gives an empty list,
    // while a table that can't be had gives no value.
    ASSERT_TRUE(items.has_value());
    EXPECT_TRUE(items->empty());
    const auto byName = m_Tables.GetTables("Item");
    ASSERT_TRUE(byName.has_value());
    EXPECT_TRUE(byName->empty());
}

TEST_F(TableManagerTest, TablesAreFoundByTheirExcelName)
{
    LoadList();
    // Nothing has asked for the table yet; the lookup by Excel name below has to load it on
    // demand, just as the typed lookup does.
    EXPECT_FALSE(m_Tables.IsLoaded("GoldInstanceTable"));
    const auto rows = m_Tables.GetTables("GoldInstance");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_TRUE(m_Tables.IsLoaded("GoldInstanceTable"));
    // Lookups by name return base pointers, so the caller casts to the row class to reach its
    // columns.
    const auto* level = dynamic_cast<const GoldInstanceTable*>((*rows)[0]);
    ASSERT_NE(level, nullptr);
    EXPECT_FLOAT_EQ(level->RewardNum, 100.5f);
    EXPECT_FLOAT_EQ(level->TimeLimit, 30.0f);

    const BaseTable* second = m_Tables.GetTableById("GoldInstance", 2002);
    ASSERT_NE(second, nullptr);
    // The typed and the named lookup lead to the same stored row, not to two copies of it.
    EXPECT_EQ(second, m_Tables.GetTableById<GoldInstanceTable>(2002));
    EXPECT_EQ(m_Tables.GetTableById("GoldInstance", 2999), nullptr);
    // Names are the table names without "Table", compared exactly.
    EXPECT_FALSE(m_Tables.GetTables("GoldInstanceTable").has_value());
    EXPECT_FALSE(m_Tables.GetTables("goldInstance").has_value());
    // The Excel name gets Tables added: GoldInstance becomes GoldInstanceTables. Passing the full
    // table name would give GoldInstanceTableTables, which fits no container.
    EXPECT_EQ(TableManager::ExcelNameToContainerTypeName("GoldInstance"), "GoldInstanceTables");
}

TEST_F(TableManagerTest, AMalformedFileIsLoggedLeftUnloadedAndTriedAgain)
{
    LoadList();
    testing_support::LogCapture log;
    EXPECT_EQ(m_Tables.GetTableById<SkillTable>(31001), nullptr);
    EXPECT_TRUE(log.HasError("SkillTable 异常："));
    EXPECT_FALSE(m_Tables.IsLoaded("SkillTable"));
    // The others are not held back.
    EXPECT_NE(m_Tables.GetTableById<HeroTable>(11001), nullptr);
    // Emptied so that the message found next can only come from the second attempt. A failed load
    // is not remembered: each lookup tries the file again and logs again.
    log.Clear();
    EXPECT_EQ(m_Tables.GetTableById<SkillTable>(31001), nullptr);
    EXPECT_TRUE(log.HasError("SkillTable 异常："));
}

TEST_F(TableManagerTest, FilesThatAreNoTableAreRefused)
{
    LoadList();
    testing_support::LogCapture log;
    // `null` reads as nothing.
    EXPECT_EQ(m_Tables.GetTableById<MonsterTable>(1001), nullptr);
    // A file holding null and a file of the wrong shape fail in different ways. The first makes
    // the reader return nothing and is logged under the container name; the second makes it throw,
    // and the text of that exception follows the table name, as with MapTable below.
    EXPECT_TRUE(log.HasError("MonsterTables 反序列化失败！"));
    // An array where the object should be.
    EXPECT_EQ(m_Tables.GetTableById<MapTable>(110), nullptr);
    EXPECT_TRUE(log.HasError("MapTable 异常：MapTables: the file holds no JSON object"));
    EXPECT_FALSE(m_Tables.IsLoaded("MonsterTable"));
    EXPECT_FALSE(m_Tables.IsLoaded("MapTable"));
}

TEST_F(TableManagerTest, ATableWithoutAFileGivesNone)
{
    LoadList();
    // AudioTable is listed, but the catalog has no address for it.
    EXPECT_EQ(m_Tables.LoadContainerTable("AudioTable"), nullptr);
    // FooTable is listed, but no container class has its name.
    testing_support::LogCapture log;
    // The blocking load stays silent about a missing class, whereas LoadContainerTableAsync logs
    // it. The capture starts after the AudioTable call, so the count speaks for FooTable alone.
    EXPECT_EQ(m_Tables.LoadContainerTable("FooTable"), nullptr);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(TableManagerTest, FindTableScansOneContainer)
{
    LoadList();
    const BaseTable* heroes = m_Tables.LoadContainerTable("HeroTable");
    ASSERT_NE(heroes, nullptr);
    // FindTable is static and works on the container it is handed, without touching the manager.
    // The result is used directly, as row 11002 is known to be in the fixture.
    EXPECT_EQ(TableManager::FindTable<HeroTable>(heroes, 11002)->Id, 11002);
    EXPECT_EQ(TableManager::FindTable<HeroTable>(heroes, 5), nullptr);
    // A null container gives null, so the result of a failed LoadContainerTable can be passed
    // straight in.
    EXPECT_EQ(TableManager::FindTable<HeroTable>(nullptr, 11002), nullptr);
    // A row of another class is none.
    EXPECT_EQ(TableManager::FindTable<RewardTable>(heroes, 11002), nullptr);
    // Loading a registered table again gives the registered one.
    EXPECT_EQ(m_Tables.LoadContainerTable("HeroTable"), heroes);
}

TEST_F(TableManagerTest, RowClassesWithoutATableGiveNone)
{
    LoadList();
    // TableConfig and BaseTable belong to no container, so there is no type to look up. The calls
    // compile for them all the same and answer with null or no value.
    EXPECT_EQ(m_Tables.GetType<TableConfig>(), nullptr);
    EXPECT_EQ(m_Tables.GetTableById<TableConfig>(1), nullptr);
    EXPECT_FALSE(m_Tables.GetTables<BaseTable>().has_value());
    ASSERT_NE(m_Tables.GetType<HeroTable>(), nullptr);
    EXPECT_EQ(m_Tables.GetType<HeroTable>()->ContainerName(), "HeroTables");
}

TEST_F(TableManagerTest, TheBlockingInitLoadsTheListOnce)
{
    m_Tables.Init();
    ASSERT_NE(m_Tables.AllTableNames(), nullptr);
    EXPECT_EQ(m_Tables.AllTableNames()->size(), 9u);
    EXPECT_NE(m_Tables.GetTableById<HeroTable>(11001), nullptr);
    // A second Init must not append the names again: nine stay nine, not eighteen.
    m_Tables.Init();
    EXPECT_EQ(m_Tables.AllTableNames()->size(), 9u);
}

TEST_F(TableManagerTest, InitAsyncAfterInitReportsTwiceAndStillLoads)
{
    m_Tables.Init();
    std::vector<std::pair<bool, int>> reports;
    m_Tables.InitAsync([&reports](bool ok, std::int32_t percent) { reports.emplace_back(ok, percent); });
    // Waits for two reports, since stopping at the first would see only false with 0. That first
    // report is not the end of the load: the one with true and 100 follows, so a caller has to
    // keep listening.
    ASSERT_TRUE(RunUntil([&reports] { return reports.size() == 2; }));
    EXPECT_EQ(reports, (std::vector<std::pair<bool, int>>{{false, 0}, {true, 100}}));
    EXPECT_NE(m_Tables.GetTableById<HeroTable>(11001), nullptr);
}

TEST_F(TableManagerTest, DisposeForgetsTheTablesButKeepsTheList)
{
    LoadList();
    ASSERT_NE(m_Tables.GetTableById<HeroTable>(11001), nullptr);
    m_Tables.Dispose();
    // Dispose drops the loaded tables but not the names. The later lookup therefore gets past the
    // check for the list and fails only when it needs to read the file again.
    EXPECT_FALSE(m_Tables.IsLoaded("HeroTable"));
    ASSERT_NE(m_Tables.AllTableNames(), nullptr);
    testing_support::LogCapture log;
    // Without its AssetMgr it can't load again; it says so rather than using a gone loader.
    EXPECT_EQ(m_Tables.GetTableById<HeroTable>(11001), nullptr);
    EXPECT_TRUE(log.HasError("no loader"));
}

} // namespace
} // namespace tables_test
