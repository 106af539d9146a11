/*
 * Checks what a settings file holds after its writer was killed, and how two processes share it.
 * Forked children write to the store or hold its lock, and pipes tell the parent how far they got.
 * In the kill tests the parent waits for the child's end, reopens the file and compares it with
 * values worked out again from the record number. In the lock tests a second connection keeps
 * SQLite's write lock while the parent's store sets or queues values. A store is opened only after
 * the fork, in the process that uses it, so no connection is carried across.
 */
#include "engine/storage/StoredSettings.h"

#include "ChildProcess.h"
#include "Pipe.h"
#include "RawDatabase.h"
#include "support/DiskWriteKill.h"
#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <chrono>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

namespace
{

using engine::StoredSettings;
using storage_test::ChildProcess;
using storage_test::Pipe;
using storage_test::RawDatabase;
using testing_support::TempFolder;
using namespace std::chrono_literals;

// Keys and values follow from the number alone, so the parent can check a record knowing only the
// index the child reported.
std::string KeyFor(std::uint32_t i)
{
    return "getUserInfo/device/" + std::to_string(i);
}

// Values of varied length (a few bytes to over 30 KB, so some span many pages) whose whole text
// depends on i, so a torn write cannot pass for a complete one.
std::string ValueFor(std::uint32_t i)
{
    std::string value =
        "{\"id\":" + std::to_string(i) + ",\"name\":\"勇者 \\\"" + std::to_string(i) + "\\\"\",\"pad\":\"";
    // Since 7919 and 30000 have no common factor, the first 30000 lengths all differ: i = 1 gives
    // 7919, i = 4 gives 31676 - 30000 = 1676.
    const std::size_t length = (i * 7919u) % 30000u;
    // The alphabet starts one letter later for each next i, so pages mixed from neighbouring
    // values would not compare equal.
    for (std::size_t n = 0; n < length; ++n)
        value += static_cast<char>('a' + (n + i) % 26);
    value += "\"}";
    return value;
}

// The child: writes numbered keys until killed, telling the parent after each set that returned.
int WriteUntilKilled(const std::filesystem::path& file, const Pipe& reports)
{
    StoredSettings settings;
    if (!settings.Open(file)) return 2;
    for (std::uint32_t i = 0; i < 1000000; ++i)
    {
        // These are two commits, the record first and "last" second. A kill between them leaves
        // the record stored and "last" one behind.
        if (!settings.SetString(KeyFor(i), ValueFor(i)) || !settings.SetInt("last", static_cast<int>(i)))
            return 3;
        // Sent only after both sets returned, so an index the parent receives stands for data that
        // must survive the kill.
        if (!reports.WriteExactly(&i, sizeof(i))) return 4;
        // Flushes after records 6, 13, 20 and so on, so that some kills can fall near a flush as
        // well as among plain sets.
        if (i % 7 == 6) settings.Flush();
    }
    return 0;
}

TEST(StoredSettingsCrashTest, EverySetThatReturnedSurvivesSigkill)
{
    // The fixed seed repeats the same report counts and pauses in each run; where exactly the
    // child is hit still depends on scheduling.
    std::mt19937 timing(20260101u);
    for (int round = 0; round < 6; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        TempFolder folder;
        const auto file = folder / "settings.db";
        Pipe reports;
        ChildProcess child(
            [&]
            {
                reports.CloseRead();
                return WriteUntilKilled(file, reports);
            });
        ASSERT_GT(child.Pid(), 0);
        // The parent's copy of the write end has to go, or the reading loop after the kill would
        // wait for ever instead of meeting end of file.
        reports.CloseWrite();

        // Kill at a moment chosen at random: after some reports, plus a random pause.
        const std::uint32_t before = std::uniform_int_distribution<std::uint32_t>(3, 60)(timing);
        // Index of the newest report, so last + 1 is the number received. With before = 3 the loop
        // ends after reports 0, 1 and 2.
        std::int64_t last = -1;
        std::uint32_t report = 0;
        while (last + 1 < before && reports.ReadExactly(&report, sizeof(report)))
        {
            ASSERT_EQ(report, static_cast<std::uint32_t>(last + 1)) << "reports come in order";
            last = report;
        }
        ASSERT_EQ(last + 1, before) << "the writer stopped early: " << child.Wait();
        std::this_thread::sleep_for(
            std::chrono::microseconds(std::uniform_int_distribution<int>(0, 20000)(timing)));
        child.Kill();
        EXPECT_EQ(child.Wait(), "signal 9");
        // Reports sent before the kill are still in the pipe. Their sets returned as well, so they
        // raise the number of records that must be found.
        while (reports.ReadExactly(&report, sizeof(report)))
        {
            ASSERT_EQ(report, static_cast<std::uint32_t>(last + 1));
            last = report;
        }

        {
            // The block closes this connection before the store opens the file, so the integrity
            // check is made on what the kill left behind.
            RawDatabase raw(file);
            ASSERT_TRUE(raw.IsOpen());
            EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
        }
        StoredSettings settings;
        ASSERT_TRUE(settings.Open(file));
        for (std::uint32_t i = 0; i <= static_cast<std::uint32_t>(last); ++i)
            ASSERT_EQ(settings.GetString(KeyFor(i), "<missing>"), ValueFor(i)) << "key " << i;
        // The set in flight when the child died may or may not have landed, but never half.
        const auto next = static_cast<std::uint32_t>(last + 1);
        if (settings.HasKey(KeyFor(next)))
        {
            EXPECT_EQ(settings.GetString(KeyFor(next)), ValueFor(next));
        }
        // The child reports a record before it starts the next one, so at most one unreported
        // record can exist.
        EXPECT_FALSE(settings.HasKey(KeyFor(next + 1)));
        // It equals last + 1 when the child died after the second set but before its report got
        // out.
        const int stored = settings.GetInt("last", -1);
        EXPECT_GE(stored, last);
        EXPECT_LE(stored, last + 1);
    }
}

// The second version of record i: two pages or so, so the batch takes a dozen disk writes.
std::string SecondValueFor(std::uint32_t i)
{
    // The letter tells the records apart; i runs from 0 to 4 here, which gives 'a' to 'e'.
    return "second " + std::to_string(i) + std::string(6000, static_cast<char>('a' + i));
}

// The child: stores a first version of five records, then queues a second version of them in
// one batch, killed just before the given disk write after the first version is on disk.
int WriteBatchUntilKilled(const std::filesystem::path& file, int write)
{
    testing_support::DiskWriteKill::Install();
    StoredSettings settings;
    if (!settings.Open(file)) return 2;
    for (std::uint32_t i = 0; i < 5; ++i)
        if (!settings.SetString(KeyFor(i), ValueFor(i))) return 3;
    // Armed after the five sets have returned, so a kill finds the first version complete and can
    // only hit the second.
    testing_support::DiskWriteKill::Arm(write);
    {
        // The inner block ends the batch before WaitCommitted is called, because waiting does not
        // cover writes that a batch still holds.
        StoredSettings::Batch batch(settings);
        for (std::uint32_t i = 0; i < 5; ++i)
            if (!settings.QueueString(KeyFor(i), SecondValueFor(i))) return 4;
    }
    settings.WaitCommitted();
    // Code 5 keeps a batch that failed to commit apart from one that was stored, which the parent
    // expects after "exit 0".
    return settings.FailedWrites() == 0 ? 0 : 5;
}

TEST(StoredSettingsCrashTest, ABatchKilledBeforeAnyOfItsDiskWritesIsStoredWholeOrNotAtAll)
{
    std::string end;
    int killed = 0;
    // Each round starts in a new folder and kills one disk write later, until the child gets
    // through unharmed. The limit of 400 ends the loop if that does not happen.
    for (int write = 1; write <= 400 && end != "exit 0"; ++write)
    {
        SCOPED_TRACE("killed before disk write " + std::to_string(write));
        TempFolder folder;
        const auto file = folder / "settings.db";
        {
            ChildProcess child([&] { return WriteBatchUntilKilled(file, write); });
            ASSERT_GT(child.Pid(), 0);
            end = child.Wait();
        }
        ASSERT_TRUE(end == "exit 0" || end == "signal 9") << end;
        if (end == "signal 9") ++killed;
        StoredSettings settings;
        ASSERT_TRUE(settings.Open(file));
        // Record 0 decides which version the other four must show, so any mixture of old and new
        // fails the loop below.
        const bool second = settings.GetString(KeyFor(0)) == SecondValueFor(0);
        for (std::uint32_t i = 0; i < 5; ++i)
            ASSERT_EQ(settings.GetString(KeyFor(i), "<missing>"), second ? SecondValueFor(i) : ValueFor(i))
                << "key " << i;
        // Only a child that ran to its end must show the second version. After a kill both
        // versions are allowed, as the commit may already have been complete.
        EXPECT_TRUE(end != "exit 0" || second) << "a batch that ran to its end is stored";
    }
    EXPECT_EQ(end, "exit 0") << "the batch never committed";
    // Guards against a test that passes without having interrupted the batch at several different
    // places.
    EXPECT_GT(killed, 5) << "the batch took too few disk writes to show anything";
}

// A second connection (another process) holds the write lock for a while, then commits. It says
// 'L' once it holds the lock and 'C' just before it lets go.
int HoldWriteLock(const std::filesystem::path& file, const Pipe& signal, std::chrono::milliseconds hold)
{
    RawDatabase raw(file);
    // IMMEDIATE takes the write lock at once, where a plain BEGIN would wait until the first
    // write. The lock lasts until COMMIT.
    if (!raw.Execute("BEGIN IMMEDIATE") ||
        !raw.Execute("INSERT INTO settings(key, value) VALUES('child', 'wrote') "
                     "ON CONFLICT(key) DO UPDATE SET value = excluded.value"))
        return 2;
    const char locked = 'L';
    if (!signal.WriteExactly(&locked, 1)) return 3;
    std::this_thread::sleep_for(hold);
    const char committing = 'C';
    // Sent while the lock is still held, so whoever gets the lock afterwards finds this byte
    // already in the pipe.
    if (!signal.WriteExactly(&committing, 1)) return 4;
    return raw.Execute("COMMIT") ? 0 : 5;
}

// Leaves a closed store with one key in a temporary folder, so children and parent each open an
// existing file with its table in place.
class StoredSettingsBusyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Made before any fork: a connection must never be carried into a child.
        StoredSettings settings;
        ASSERT_TRUE(settings.Open(File()));
        ASSERT_TRUE(settings.SetString("before", "1"));
    }
    std::filesystem::path File() const { return m_Folder / "settings.db"; }

    TempFolder m_Folder;
};

TEST_F(StoredSettingsBusyTest, ASecondProcessWaitsForTheLockInsteadOfFailing)
{
    Pipe signal;
    ChildProcess child([&] { return HoldWriteLock(File(), signal, 300ms); });
    char locked = 0;
    // Blocks until the child has the lock; otherwise the parent might write first and the test
    // would show nothing.
    ASSERT_TRUE(signal.ReadExactly(&locked, 1));

    StoredSettings settings;
    ASSERT_TRUE(settings.Open(File()));
    EXPECT_TRUE(settings.SetString("parent", "wrote"));
    // The 'L' has been read, so what is ready now is the 'C' or the closed pipe, and both come
    // after the 300 ms hold.
    EXPECT_TRUE(signal.ReadyToRead()) << "the set returned only after the other process let go";

    EXPECT_EQ(child.Wait(), "exit 0");
    EXPECT_EQ(settings.GetString("child"), "wrote");
    EXPECT_EQ(settings.GetString("parent"), "wrote");
    EXPECT_EQ(settings.GetString("before"), "1");
}

TEST_F(StoredSettingsBusyTest, ALockHeldPastTheTimeoutFailsTheSetAndSaysSo)
{
    Pipe signal;
    ChildProcess child([&] { return HoldWriteLock(File(), signal, 1500ms); });
    char locked = 0;
    ASSERT_TRUE(signal.ReadExactly(&locked, 1));

    StoredSettings settings;
    // The lock outlasts this time-out fifteen times over, so the set has to give up while the
    // child still holds it.
    settings.SetBusyTimeout(100ms);
    ASSERT_TRUE(settings.Open(File()));
    testing_support::LogCapture log;
    EXPECT_FALSE(settings.SetString("parent", "lost"));
    EXPECT_TRUE(log.HasError("StoredSettings.SetString"));
    EXPECT_TRUE(log.HasError(File().string()));
    EXPECT_TRUE(log.HasError("\"parent\""));

    // The child's end also means that the lock is released, which the later set relies on.
    EXPECT_EQ(child.Wait(), "exit 0");
    EXPECT_FALSE(settings.HasKey("parent")) << "a failed set stored nothing";
    EXPECT_TRUE(settings.SetString("parent", "later")) << "the store works again once the lock is gone";
    EXPECT_EQ(settings.GetString("child"), "wrote");
}

TEST_F(StoredSettingsBusyTest, AQueuedBatchOnALockedStoreFailsAsOneInsteadOfWaitingPerWrite)
{
    constexpr int Count = 20;
    Pipe signal;
    // Longer than one time-out, shorter than one per write.
    ChildProcess child([&] { return HoldWriteLock(File(), signal, 1500ms); });
    char locked = 0;
    ASSERT_TRUE(signal.ReadExactly(&locked, 1));

    StoredSettings settings;
    // Twenty writes waiting 100 ms each would need 2000 ms and outlast the 1500 ms hold. One
    // shared time-out ends long before it.
    settings.SetBusyTimeout(100ms);
    ASSERT_TRUE(settings.Open(File()));
    testing_support::LogCapture log;
    int failures = 0;
    for (int i = 0; i < Count; ++i)
        ASSERT_TRUE(settings.QueueString("queued/" + std::to_string(i), "v",
                                         [&failures](const std::string&) { ++failures; }));
    settings.WaitCommitted();
    // No 'C' yet means that WaitCommitted returned while the child still held the lock.
    EXPECT_FALSE(signal.ReadyToRead()) << "the batch waited out the time-out once per write";
    EXPECT_EQ(settings.FailedWrites(), static_cast<std::uint64_t>(Count));

    EXPECT_EQ(child.Wait(), "exit 0");
    settings.DeliverFailures();
    // Exactly one call for each write: an explicit delivery must not repeat a failure that has
    // already been reported.
    EXPECT_EQ(failures, Count);
    EXPECT_TRUE(log.HasError("\"queued/0\""));
    for (int i = 0; i < Count; ++i)
        EXPECT_FALSE(settings.HasKey("queued/" + std::to_string(i)));
    EXPECT_TRUE(settings.SetString("queued/0", "later")) << "the store works again once the lock is gone";
}

TEST_F(StoredSettingsBusyTest, TwoProcessesWritingAtOnceBothKeepEveryWrite)
{
    constexpr int Count = 150;
    // Opens a store of its own in whichever process calls it, so child and parent write through
    // separate connections.
    auto writeAll = [this](const std::string& prefix)
    {
        StoredSettings settings;
        if (!settings.Open(File())) return 2;
        for (int i = 0; i < Count; ++i)
            if (!settings.SetString(prefix + std::to_string(i), std::string(500 + i, 'v'))) return 3;
        return 0;
    };
    ChildProcess child([&] { return writeAll("child/"); });
    EXPECT_EQ(writeAll("parent/"), 0);
    EXPECT_EQ(child.Wait(), "exit 0");

    StoredSettings settings;
    ASSERT_TRUE(settings.Open(File()));
    for (int i = 0; i < Count; ++i)
    {
        EXPECT_EQ(settings.GetString("child/" + std::to_string(i)), std::string(500 + i, 'v'));
        EXPECT_EQ(settings.GetString("parent/" + std::to_string(i)), std::string(500 + i, 'v'));
    }
    RawDatabase raw(File());
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

} // namespace
