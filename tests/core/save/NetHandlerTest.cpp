/*
 * Drives INetHandler through a small manager, TestMgr, whose records pass through SaveMgr to a
 * probe wrapped around LocalSave on a temporary settings database. When a load answers, the
 * manager keeps the record, waits for another manager if it was given one, and calls FinishInit,
 * which raises the finish event before it runs the caller's callback. The stages go to a shared
 * recorder, so tests can compare their order as text such as "finish:U:1". The save tests count
 * the calls that reach the probe and check the stored text, which shows when an unchanged record
 * is skipped and when a failed one is written again.
 */
#include "core/save/INetHandler.h"

#include "core/helpers/GameHelperSaveKeys.h"
#include "core/save/LocalSave.h"
#include "core/save/SaveMgr.h"
#include "core/save/UserMsg.h"
#include "core/world/IDispose.h"
#include "engine/storage/StoredSettings.h"

#include "ProbeSave.h"
#include "support/TempFolder.h"
#include "TestRecords.h"
#include "support/EventRecorder.h"
#include "support/LogCapture.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace
{

using LumoFrameWork::INetHandler;
using LumoFrameWork::SaveMgr;
using LumoFrameWork::SaveType;
using LumoFrameWork::UserMsg;
using save_test::NetCounter;
using testing_support::EventRecorder;
using Kind = GameEnum::NetType;

// A persisted manager of the usual pattern: load, wait for another manager if told to, finish.
class TestMgr final : public INetHandler, public LumoFrameWork::IDispose
{
public:
    TestMgr(std::string name, Kind kind, SaveMgr& saveMgr, EventRecorder& events,
            INetHandler* waitFor = nullptr)
        : m_Name(std::move(name)), m_Kind(kind), m_SaveMgr(&saveMgr), m_Events(&events), m_WaitFor(waitFor)
    {
    }

    // The callback is captured by value because the answer may come after this call has returned,
    // as it does when the probe holds loads. The lambdas also capture this, which relies on the
    // answer being dropped once the manager is destroyed.
    void InitNetData(engine::Action<> callBack) override
    {
        SaveMgr::TextCallback onFailed;
        // Left empty, the handler means that nobody listens for failures, and the manager then
        // receives a default record instead of an error.
        if (reportFailures)
            onFailed = [this](const std::string& error) { m_Events->Record("failed", m_Name, error); };
        LoadNetRecord<NetCounter>(
            m_SaveMgr, m_Kind,
            [this, callBack](NetCounter& loaded)
            {
                // The record is in place before any waiting starts, so it can be read while the
                // manager is not yet Inited.
                record = std::move(loaded);
                m_Events->Record("loaded", m_Name);
                if (m_WaitFor == nullptr)
                    Finish(callBack);
                else
                    WhenInited(m_WaitFor, [this, callBack] { Finish(callBack); });
            },
            onFailed);
    }

    void SaveNetData() override
    {
        // Saving before a load has answered must not put anything in the store, so an empty record
        // ends here.
        if (record) SaveNetRecord(m_SaveMgr, m_Kind, *record);
    }

    void Dispose() override { record.reset(); }

    using INetHandler::lastSaveSt;

    // Empty until a load hands over a record or defaults, and empty again after Dispose.
    std::optional<NetCounter> record;
    bool reportFailures = false;

private:
    void Finish(const engine::Action<>& callBack)
    {
        // The last part tells whether the awaited manager was ready at this moment and shows as 1
        // in the expected lines. It is also true when there was nobody to wait for.
        m_Events->Record("finish", m_Name, m_WaitFor == nullptr || m_WaitFor->Inited());
        FinishInit(callBack);
    }

    std::string m_Name;
    Kind m_Kind;
    SaveMgr* m_SaveMgr;
    EventRecorder* m_Events;
    // Not owned. The tests declare the awaited manager first, so it outlives those that wait for
    // it.
    INetHandler* m_WaitFor;
};

class NetHandlerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Settings.Open(m_Dir / "settings.db"));
        UserMsg::Guid = "dev-1";
        // The probe sits in front of the real local backend, so a test can hold, fail or count
        // calls while the others still reach the database.
        auto probe = std::make_unique<save_test::ProbeSave>(
            std::make_unique<LumoFrameWork::LocalSave>(m_Settings, "dev-1"));
        // Taken before the move: from then on the save manager owns the probe, but the tests still
        // need to steer it.
        m_Probe = probe.get();
        m_SaveMgr.Init(SaveType::Local, std::move(probe));
    }
    // The id is static and would otherwise carry over into the next test.
    void TearDown() override { UserMsg::Guid.clear(); }

    engine::Action<> Callback(const std::string& name)
    {
        return [this, name] { m_Events.Record("callback", name); };
    }

    // Members are destroyed in reverse order: the save manager goes before the settings its
    // backend was built on, and the settings close before the folder with their file goes.
    testing_support::TempFolder m_Dir;
    engine::StoredSettings m_Settings;
    SaveMgr m_SaveMgr;
    save_test::ProbeSave* m_Probe = nullptr;
    EventRecorder m_Events;
};

// With no loads held, the backend answers inside InitNetData, so the managers finish one after
// another. U is ready before S starts, so S goes straight on; there is no "event:S" because nobody
// listens to S.
TEST_F(NetHandlerTest, AFirstRunGivesDefaultsAndStillRunsEveryEventAndCallback)
{
    TestMgr unlock("U", Kind::UnLockMgr, m_SaveMgr, m_Events);
    TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
    TestMgr sign("S", Kind::SignMgr, m_SaveMgr, m_Events, &unlock);
    unlock.InitFinishEvent().Add([this] { m_Events.Record("event", "U"); });
    map.InitFinishEvent().Add([this] { m_Events.Record("event", "M"); });

    unlock.InitNetData(Callback("U"));
    map.InitNetData(Callback("M"));
    sign.InitNetData(Callback("S"));

    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"loaded:U", "finish:U:1", "event:U", "callback:U",
                                                           "loaded:M", "finish:M:1", "event:M", "callback:M",
                                                           "loaded:S", "finish:S:1", "callback:S"}));
    for (TestMgr* mgr : {&unlock, &map, &sign})
    {
        EXPECT_TRUE(mgr->Inited());
        ASSERT_TRUE(mgr->record);
        EXPECT_EQ(mgr->record->Value, 0);
    }
}

TEST_F(NetHandlerTest, ManagersThatWaitFinishAfterTheOneTheyWaitForInSubscriptionOrder)
{
    m_Probe->holdLoads = true;
    TestMgr unlock("U", Kind::UnLockMgr, m_SaveMgr, m_Events);
    TestMgr first("A", Kind::SignMgr, m_SaveMgr, m_Events, &unlock);
    TestMgr second("B", Kind::DailyTaskMgr, m_SaveMgr, m_Events, &unlock);
    unlock.InitFinishEvent().Add([this] { m_Events.Record("event", "U"); });

    // The waiting managers' records arrive first; the one they wait for comes last.
    first.InitNetData(Callback("A"));
    second.InitNetData(Callback("B"));
    unlock.InitNetData(Callback("U"));
    EXPECT_TRUE(m_Events.Events().empty()) << "nothing answers before the backend does";
    m_Probe->ReleaseLoads();

    // Loads are released in the order they were asked for. A and B join U's event only when their
    // own records arrive, after the test's listener, so raising it gives event:U, then A, then B.
    // U's own callback comes last because FinishInit runs it after the event.
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"loaded:A", "loaded:B", "loaded:U", "finish:U:1",
                                                           "event:U", "finish:A:1", "callback:A",
                                                           "finish:B:1", "callback:B", "callback:U"}));
    EXPECT_TRUE(first.Inited());
    EXPECT_TRUE(second.Inited());

    // Once the manager is ready, a later one that waits for it goes on at once.
    m_Events.Clear();
    TestMgr late("C", Kind::GiftMgr, m_SaveMgr, m_Events, &unlock);
    late.InitNetData(Callback("C"));
    // Holding is still on, so C's load needs a release of its own.
    m_Probe->ReleaseLoads();
    EXPECT_EQ(m_Events.Events(), (std::vector<std::string>{"loaded:C", "finish:C:1", "callback:C"}));
}

TEST_F(NetHandlerTest, TwoSavesOfAnUnchangedRecordWriteOnce)
{
    TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
    map.SaveNetData();
    EXPECT_TRUE(m_Probe->saves.empty()) << "no record yet: nothing to save";

    // A null callback is accepted, and the record is already there when the call returns.
    map.InitNetData(nullptr);
    map.SaveNetData();
    map.SaveNetData();
    // The first save has no earlier text to compare with and writes the defaults; the second finds
    // the same text and stops short of the backend.
    ASSERT_EQ(m_Probe->saves.size(), 1u);
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"), R"({"Value":0,"Text":""})");

    map.record->Value = 3;
    map.SaveNetData();
    map.SaveNetData();
    EXPECT_EQ(m_Probe->saves.size(), 2u);
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"), R"({"Value":3,"Text":""})");
    EXPECT_EQ(map.lastSaveSt, R"({"Value":3,"Text":""})");
}

TEST_F(NetHandlerTest, ARecordSavedInOneRunLoadsInTheNext)
{
    {
        // The scope plays one run. The second manager shares only the store with it and remembers
        // nothing of what was saved.
        TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
        map.InitNetData(nullptr);
        map.record->Value = 11;
        map.record->Text = "勇者 \"x\"";
        map.SaveNetData();
    }
    TestMgr again("M2", Kind::MapMgr, m_SaveMgr, m_Events);
    again.InitNetData(nullptr);
    ASSERT_TRUE(again.record);
    EXPECT_EQ(again.record->Value, 11);
    EXPECT_EQ(again.record->Text, "勇者 \"x\"");
    again.SaveNetData();
    EXPECT_EQ(m_Probe->saves.size(), 2u) << "the first save of a run always writes";
}

TEST_F(NetHandlerTest, AFailedSaveIsTriedAgainOnTheNextSave)
{
    TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
    map.InitNetData(nullptr);
    map.record->Value = 5;
    // Only one save fails. The probe counts that attempt too, so the retry below brings the count
    // to 2.
    m_Probe->failSaves = 1;
    map.SaveNetData();
    EXPECT_FALSE(map.lastSaveSt) << "the text that did not reach the store is forgotten";
    EXPECT_FALSE(m_Settings.HasKey("getUserInfo/dev-1/7"));
    map.SaveNetData();
    EXPECT_EQ(m_Probe->saves.size(), 2u);
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"), R"({"Value":5,"Text":""})");
}

TEST_F(NetHandlerTest, ACommitThatFailsAfterTheSaveIsWrittenAgainOnTheNextSave)
{
    TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
    map.reportFailures = true;
    map.InitNetData(nullptr);
    map.record->Value = 5;
    // Without a busy timeout the commit gives up at once instead of waiting for the lock.
    m_Settings.SetBusyTimeout(std::chrono::milliseconds(0));
    // Another connection holds the write lock, so the writer's commit fails.
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open((m_Dir / "settings.db").string().c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        testing_support::LogCapture log;
        map.SaveNetData();
        // The save itself does not show the failure; it appears when the commit is tried, so the
        // log and the counter can be checked only after this wait.
        m_Settings.WaitCommitted();
        EXPECT_TRUE(log.HasError("not stored"));
    }
    EXPECT_EQ(m_Settings.FailedWrites(), 1u);
    EXPECT_FALSE(map.lastSaveSt) << "the text that did not reach the disk is forgotten";
    // Frees the write lock, without which the second save would fail the same way.
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    map.SaveNetData();
    m_Settings.WaitCommitted();
    EXPECT_EQ(m_Probe->saves.size(), 2u);
    // A second store opened on the same file shows that the value was committed and not merely
    // held by the first one.
    engine::StoredSettings fresh;
    ASSERT_TRUE(fresh.Open(m_Dir / "settings.db"));
    EXPECT_EQ(fresh.GetString("getUserInfo/dev-1/7"), R"({"Value":5,"Text":""})");
}

TEST_F(NetHandlerTest, ARecordChangedAndChangedBackIsWrittenEachTime)
{
    TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
    map.InitNetData(nullptr);
    // Each pair is a value and the total of saves expected after it. Only the last saved text
    // counts: 1 writes, 1 again does not, 2 does, and going back to 1 writes a third time although
    // that text was stored before.
    const std::vector<std::pair<int, std::size_t>> steps = {{1, 1}, {1, 1}, {2, 2}, {1, 3}, {1, 3}, {2, 4}};
    for (const auto& [value, saves] : steps)
    {
        map.record->Value = value;
        map.SaveNetData();
        EXPECT_EQ(m_Probe->saves.size(), saves) << "value " << value;
        EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"),
                  R"({"Value":)" + std::to_string(value) + R"(,"Text":""})");
    }
}

TEST_F(NetHandlerTest, AFailedLoadReachesTheManager)
{
    m_Settings.Close();
    testing_support::LogCapture log;
    TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
    map.reportFailures = true;
    map.InitNetData(Callback("M"));
    // The failure is the single event, so neither the loaded step nor the callback ran.
    ASSERT_EQ(m_Events.Events().size(), 1u);
    // Searching backwards from position 0 is a starts-with check; the wording after the name is
    // left open.
    EXPECT_EQ(m_Events.Events()[0].rfind("failed:M:", 0), 0u);
    EXPECT_FALSE(map.Inited());
    EXPECT_FALSE(map.record);
}

TEST_F(NetHandlerTest, AStoreThatCannotBeReadIsAFailedLoadForTheManager)
{
    const std::string stored = R"({"Value":7,"Text":""})";
    ASSERT_TRUE(m_Settings.SetString("getUserInfo/dev-1/7", stored));
    m_Settings.FailReadsForTest(true);
    testing_support::LogCapture log;
    TestMgr told("M", Kind::MapMgr, m_SaveMgr, m_Events);
    told.reportFailures = true;
    told.InitNetData(Callback("M"));
    ASSERT_EQ(m_Events.Events().size(), 1u);
    EXPECT_EQ(m_Events.Events()[0].rfind("failed:M:", 0), 0u) << m_Events.Events()[0];
    EXPECT_FALSE(told.record);

    // One that goes on with defaults cannot write them over the record.
    TestMgr untold("U", Kind::MapMgr, m_SaveMgr, m_Events);
    untold.InitNetData(nullptr);
    // Reads work again before the save, so what stops the write is the earlier failed load and not
    // a store that still fails.
    m_Settings.FailReadsForTest(false);
    ASSERT_TRUE(untold.record);
    untold.record->Value = 1;
    untold.SaveNetData();
    EXPECT_EQ(m_Settings.GetString("getUserInfo/dev-1/7"), stored);
}

TEST_F(NetHandlerTest, AManagerGoneBeforeItsRecordArrivesIsNotCalledBack)
{
    m_Probe->holdLoads = true;
    {
        TestMgr map("M", Kind::MapMgr, m_SaveMgr, m_Events);
        map.InitNetData(Callback("M"));
    }
    // The answer arrives after the manager is gone; a callback run now would use a destroyed
    // object.
    m_Probe->ReleaseLoads();
    EXPECT_TRUE(m_Events.Events().empty());
}

TEST_F(NetHandlerTest, WaitingForAMissingManagerGoesOnAndSaysSo)
{
    testing_support::LogCapture log;
    bool ran = false;
    // Gives the test a way to call WhenInited directly through a static method. No object of it is
    // made.
    struct Probe : INetHandler
    {
        void InitNetData(engine::Action<>) override {}
        void SaveNetData() override {}
        static void Wait(INetHandler* other, engine::Action<> next) { WhenInited(other, std::move(next)); }
    };
    Probe::Wait(nullptr, [&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(log.HasError("INetHandler.WhenInited"));
}

} // namespace
