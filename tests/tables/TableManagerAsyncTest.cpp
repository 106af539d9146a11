/*
 * Pins down the callback-based loads of the table manager: which callback runs, when it runs and
 * what is logged. Apart from the test of a missing list, each test calls LoadList first, because a
 * load asked for before the list is there is refused. A load that has to read a file completes
 * only while frames are being run, so the tests pump them with RunUntil or RunFrames, whereas a
 * table already loaded answers inside the call. The callbacks write to locals captured by
 * reference, which therefore have to outlive the pumping.
 */
#include "TablesFixture.h"

#include "tables/rows/GoldInstanceTable.h"
#include "tables/rows/HeroTable.h"
#include "tables/rows/RewardTable.h"
#include "tables/rows/SkillTable.h"

#include <string>
#include <vector>

namespace tables_test
{
namespace
{

using TableManagerAsyncTest = TablesFixture;

TEST_F(TableManagerAsyncTest, InitTableAsyncLoadsOnALaterFrame)
{
    LoadList();
    int called = 0;
    m_Tables.InitTableAsync("HeroTable", [&called] { ++called; });
    // Still zero: the load may not complete inside the call that starts it, so callers can finish
    // their own setup first.
    EXPECT_EQ(called, 0);
    ASSERT_TRUE(RunUntil([&called] { return called == 1; }));
    EXPECT_TRUE(m_Tables.IsLoaded("HeroTable"));
    // Once loaded, the completion runs before the call returns.
    m_Tables.InitTableAsync("HeroTable", [&called] { ++called; });
    EXPECT_EQ(called, 2);
    // Naming the table by row type reaches the same loaded table as the text name did, so the
    // count goes from 2 to 3 without a frame.
    m_Tables.InitTableAsync<HeroTable>([&called] { ++called; });
    EXPECT_EQ(called, 3);
}

TEST_F(TableManagerAsyncTest, InitTableAsyncOfAnUnknownNameIsQuietButTellsOnFailed)
{
    LoadList();
    testing_support::LogCapture log;
    int called = 0;
    int failed = 0;
    m_Tables.InitTableAsync(
        "NoSuchTable", [&called] { ++called; }, [&failed] { ++failed; });
    // The refusal arrives inside the call, before a frame has run. The three frames that follow
    // give a completion queued by mistake the time to show up before called is checked.
    EXPECT_EQ(failed, 1);
    m_App.RunFrames(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(log.ErrorCount(), 0u);
}

TEST_F(TableManagerAsyncTest, GetTableByIdAsyncPassesTheRow)
{
    LoadList();
    std::vector<const RewardTable*> got;
    m_Tables.GetTableByIdAsync<RewardTable>(1001, [&got](const RewardTable* row) { got.push_back(row); });
    m_Tables.GetTableByIdAsync<RewardTable>(4242, [&got](const RewardTable* row) { got.push_back(row); });
    // An id that no row has still gets its callback, with null, so the size reaches 2. The checks
    // below also rely on answers arriving in request order: got[0] belongs to 1001, got[1] to
    // 4242.
    ASSERT_TRUE(RunUntil([&got] { return got.size() == 2; }));
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->Name, 100);
    EXPECT_EQ(got[1], nullptr);
    // Both requests share one registered table.
    EXPECT_EQ(got[0], m_Tables.GetTableById<RewardTable>(1001));
    // Once loaded it answers at once.
    const RewardTable* now = nullptr;
    m_Tables.GetTableByIdAsync<RewardTable>(1006, [&now](const RewardTable* row) { now = row; });
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->Id, 1006);
}

TEST_F(TableManagerAsyncTest, AFailedLoadIsLoggedAndReportedToOnFailedOnly)
{
    LoadList();
    testing_support::LogCapture log;
    int called = 0;
    int failed = 0;
    m_Tables.InitTableAsync(
        "SkillTable", [&called] { ++called; }, [&failed] { ++failed; });
    ASSERT_TRUE(RunUntil([&failed] { return failed == 1; }));
    EXPECT_EQ(called, 0);
    // Checked without running another frame, so the error has to be logged by the time RunUntil
    // sees onFailed counted.
    EXPECT_TRUE(log.HasError("SkillTable 异常："));
    EXPECT_FALSE(m_Tables.IsLoaded("SkillTable"));
}

TEST_F(TableManagerAsyncTest, MissingAndUnknownTablesAreLoggedByName)
{
    LoadList();
    testing_support::LogCapture log;
    // One counter serves all three cases, so each expects the running total: 1, 2, then 3. The
    // success callbacks call FAIL, which catches a completion whenever it comes.
    int failed = 0;
    // Listed, no container class.
    m_Tables.LoadContainerTableAsync(
        "FooTable", [](const BaseTable*) { FAIL(); }, [&failed] { ++failed; });
    // A missing container class is reported inside the call, unlike the two cases below, which
    // need frames before they fail.
    EXPECT_TRUE(log.HasError("FooTable 类型转换异常，找不到对应的类！-->FooTable"));
    EXPECT_EQ(failed, 1);
    // Listed, no file in the catalog.
    m_Tables.LoadContainerTableAsync(
        "AudioTable", [](const BaseTable*) { FAIL(); }, [&failed] { ++failed; });
    ASSERT_TRUE(RunUntil([&failed] { return failed == 2; }));
    EXPECT_TRUE(log.HasError("AudioTable 初始化失败！"));
    // `null` in the file.
    m_Tables.LoadContainerTableAsync(
        "MonsterTable", [](const BaseTable*) { FAIL(); }, [&failed] { ++failed; });
    ASSERT_TRUE(RunUntil([&failed] { return failed == 3; }));
    EXPECT_TRUE(log.HasError("MonsterTables 反序列化失败！"));
}

TEST_F(TableManagerAsyncTest, AsyncLoadsBeforeTheListAreRefused)
{
    testing_support::LogCapture log;
    int failed = 0;
    m_Tables.InitTableAsync(
        "HeroTable", [] { FAIL(); }, [&failed] { ++failed; });
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log.HasError("table config 初始化失败"));
}

TEST_F(TableManagerAsyncTest, AThrowingCompletionIsLoggedAndTheTableStaysLoaded)
{
    LoadList();
    testing_support::LogCapture log;
    bool threw = false;
    m_Tables.InitTableAsync("GoldInstanceTable",
                            [&threw]
                            {
                                threw = true;
                                throw std::runtime_error("boom");
                            });
    ASSERT_TRUE(RunUntil([&threw] { return threw; }));
    // The manager catches what the completion throws and logs its text after the table name. The
    // exception does not undo the load, so the table is still registered afterwards.
    EXPECT_TRUE(log.HasError("GoldInstanceTable 异常：boom"));
    EXPECT_TRUE(m_Tables.IsLoaded("GoldInstanceTable"));
}

TEST_F(TableManagerAsyncTest, TwoLoadsOfOneTableAtOnceRegisterItOnce)
{
    LoadList();
    std::vector<const BaseTable*> containers;
    // Both requests go out before a frame runs, so the second starts while the first is unfinished
    // and can't simply be answered from a loaded table.
    for (int i = 0; i < 2; ++i)
        m_Tables.LoadContainerTableAsync("HeroTable",
                                         [&containers](const BaseTable* c) { containers.push_back(c); });
    ASSERT_TRUE(RunUntil([&containers] { return containers.size() == 2; }));
    EXPECT_EQ(containers[0], containers[1]);
    EXPECT_EQ(m_Tables.LoadContainerTable("HeroTable"), containers[0]);
}

TEST_F(TableManagerAsyncTest, LoadsOnTheirWayAreDroppedByDispose)
{
    LoadList();
    int called = 0;
    int failed = 0;
    m_Tables.InitTableAsync(
        "HeroTable", [&called] { ++called; }, [&failed] { ++failed; });
    // Disposing with a load pending silences both callbacks. A caller can't count on onFailed to
    // learn that its request was dropped.
    m_Tables.Dispose();
    m_App.RunFrames(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(m_Tables.IsLoaded("HeroTable"));
}

} // namespace
} // namespace tables_test
