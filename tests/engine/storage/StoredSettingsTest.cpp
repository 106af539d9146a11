/*
 * Checks the settings store within one process: reading and writing values, errors, queued writes,
 * batches, and opening and closing. Most tests use a fixture with an open store in a temporary
 * folder. A RawDatabase or a second StoredSettings looks at the same file from outside, which
 * tells committed data from answers given out of the queue. Where a write must stay queued or
 * fail, a second connection holds SQLite's write lock. WaitCommitted is the point after which
 * queued writes are either stored or reported as failed.
 */
#include "engine/storage/StoredSettings.h"

#include "RawDatabase.h"
#include "support/TempFolder.h"
#include "support/LogCapture.h"

#include <climits>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using engine::StoredSettings;
using storage_test::RawDatabase;
using testing_support::TempFolder;

// Reads in binary mode, so that the comparison covers the exact bytes on disk.
std::string ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Gives each test an open store on a new file. A failed open in SetUp is fatal, so the test body
// does not run on a closed store.
class StoredSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Settings.Open(File())); }
    std::filesystem::path File() const { return m_Folder / "settings.db"; }

    // Declared before the store and therefore destroyed after it, so the folder outlives the open
    // database.
    TempFolder m_Folder;
    StoredSettings m_Settings;
};

TEST_F(StoredSettingsTest, KeysWithAPrefixAreListedInOrderWithQueuedOnesAndNoWildcards)
{
    // Both % and _ are wildcards in SQL's LIKE. Taken as a pattern, "a%/" followed by anything
    // would also match "ab/1" and "a_/1".
    ASSERT_TRUE(m_Settings.SetString("a%/2", "x"));
    ASSERT_TRUE(m_Settings.SetString("a%/1", "x"));
    ASSERT_TRUE(m_Settings.SetString("ab/1", "x"));
    ASSERT_TRUE(m_Settings.SetString("a_/1", "x"));
    // This key may still be waiting in the queue when the list is made, yet it has to appear in
    // its sorted place.
    ASSERT_TRUE(m_Settings.QueueString("a%/3", "x"));
    EXPECT_EQ(m_Settings.KeysWithPrefix("a%/"), (std::vector<std::string>{"a%/1", "a%/2", "a%/3"}));
    EXPECT_EQ(m_Settings.KeysWithPrefix("a_"), (std::vector<std::string>{"a_/1"}));
    EXPECT_TRUE(m_Settings.KeysWithPrefix("zz").empty());
    // An empty prefix matches all five keys, the queued one included.
    EXPECT_EQ(m_Settings.KeysWithPrefix("").size(), 5u);
}

TEST_F(StoredSettingsTest, TextValuesRoundTripByteForByte)
{
    const std::string big(100000, 'x');
    // The control text is split after its hexadecimal escapes, because the letter that follows
    // would be read as another digit: "\x07esc" would take in the e.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "hello"},
        {"quotes", R"(he said "it's" ''fine'' \" \' `ok`)"},
        {"record", R"({"url":"getUserInfo","guid":"ab12","netType":3})"},
        {"chinese", "设备ID: 你好，世界！金币×100"},
        {"controls", std::string("tab\tline\nreturn\rbell\x07"
                                 "esc\x1b"
                                 "del\x7f")},
        {"astral", "\xF0\x9F\x98\x80 \xF0\x9F\x90\x89 \xE2\x82\xAC \xC3\xA9"},
        {"empty", ""},
        {"big", big},
        {"中文键", "value under a Chinese key"},
    };
    for (const auto& [key, value] : cases)
        ASSERT_TRUE(m_Settings.SetString(key, value)) << key;
    for (const auto& [key, value] : cases)
    {
        EXPECT_TRUE(m_Settings.HasKey(key)) << key;
        EXPECT_EQ(m_Settings.GetString(key, "fallback"), value) << key;
    }

    // The reads above could have been answered by the open connection; after reopening, the values
    // have to come from the file.
    m_Settings.Close();
    ASSERT_TRUE(m_Settings.Open(File()));
    for (const auto& [key, value] : cases)
        EXPECT_EQ(m_Settings.GetString(key, "fallback"), value) << key << " after reopening";
}

TEST_F(StoredSettingsTest, EmptyViewsAreEmptyTextsNotNulls)
{
    // A default string_view has no data pointer; it must still be stored as "".
    ASSERT_TRUE(m_Settings.SetString(std::string_view{}, std::string_view{}));
    EXPECT_TRUE(m_Settings.HasKey(""));
    // Getting "" and not the fallback shows that the key was found with an empty text.
    EXPECT_EQ(m_Settings.GetString("", "fallback"), "");
}

TEST_F(StoredSettingsTest, KeysMadeOfSqlAreJustKeys)
{
    ASSERT_TRUE(m_Settings.SetString("keep", "kept"));
    // Pasted into a statement these keys would change its meaning, and used as a pattern "%" and
    // "_" would match other keys.
    const std::vector<std::string> keys = {
        "'; DROP TABLE settings; --",
        "\" OR \"1\"=\"1",
        "' OR '1'='1",
        "%",
        "_",
        "key'); DELETE FROM settings; SELECT ('",
        "?1",
    };
    for (const auto& key : keys)
        ASSERT_TRUE(m_Settings.SetString(key, "v:" + key)) << key;
    for (const auto& key : keys)
        EXPECT_EQ(m_Settings.GetString(key), "v:" + key) << key;

    EXPECT_FALSE(m_Settings.HasKey("anything")) << "wildcards and OR clauses match nothing else";
    EXPECT_EQ(m_Settings.GetString("keep"), "kept");
    ASSERT_TRUE(m_Settings.DeleteKey("%"));
    EXPECT_EQ(m_Settings.GetString("keep"), "kept") << "deleting \"%\" deletes only that key";
    EXPECT_FALSE(m_Settings.HasKey("%"));
    EXPECT_TRUE(m_Settings.HasKey("_"));

    RawDatabase raw(File());
    // "keep" and the seven keys make eight rows; deleting "%" leaves seven, which happens to be
    // keys.size().
    EXPECT_EQ(raw.Text("SELECT count(*) FROM settings"), std::to_string(keys.size()));
}

TEST_F(StoredSettingsTest, IntegersRoundTripAndMissingKeysGiveTheFallback)
{
    // The two limits of int are included, and the fallback 12345 is none of the values, so a read
    // that failed would show.
    for (const int value : {0, 1, -1, 7, INT_MAX, INT_MIN})
    {
        ASSERT_TRUE(m_Settings.SetInt("LanguageType", value));
        EXPECT_EQ(m_Settings.GetInt("LanguageType", 12345), value);
    }
    testing_support::LogCapture log;
    EXPECT_EQ(m_Settings.GetInt("missing", 42), 42);
    EXPECT_EQ(m_Settings.GetInt("missing"), 0);
    EXPECT_EQ(log.ErrorCount(), 0u) << "a missing key is not an error";
}

TEST_F(StoredSettingsTest, TextThatIsNotAnIntegerReadsAsTheFallbackWithAnError)
{
    // Digits followed by letters, a leading blank and a fraction are refused as a whole, not read
    // in part. The eleven-digit number is above INT_MAX, 2147483647.
    for (const std::string text : {"abc", "12abc", "", " 12", "1.5", "99999999999", "-"})
    {
        ASSERT_TRUE(m_Settings.SetString("n", text));
        testing_support::LogCapture log;
        EXPECT_EQ(m_Settings.GetInt("n", -7), -7) << '"' << text << '"';
        EXPECT_TRUE(log.HasError("StoredSettings.GetInt")) << '"' << text << '"';
        EXPECT_TRUE(log.HasError("\"n\""));
        EXPECT_EQ(m_Settings.GetString("n"), text) << "reading leaves the value alone";
    }
}

TEST_F(StoredSettingsTest, DeleteKeyAndDeleteAll)
{
    ASSERT_TRUE(m_Settings.SetString("a", "1"));
    ASSERT_TRUE(m_Settings.SetString("b", "2"));
    // Sets "a" again while it exists, which must update the one row and not fail on the key.
    ASSERT_TRUE(m_Settings.SetString("a", "3"));
    EXPECT_EQ(m_Settings.GetString("a"), "3") << "a second set replaces the value";

    EXPECT_TRUE(m_Settings.DeleteKey("a"));
    EXPECT_FALSE(m_Settings.HasKey("a"));
    EXPECT_EQ(m_Settings.GetString("a", "gone"), "gone");
    EXPECT_TRUE(m_Settings.DeleteKey("a")) << "deleting a missing key is no failure";
    EXPECT_TRUE(m_Settings.HasKey("b"));

    EXPECT_TRUE(m_Settings.DeleteAll());
    EXPECT_FALSE(m_Settings.HasKey("b"));
    m_Settings.Close();
    ASSERT_TRUE(m_Settings.Open(File()));
    EXPECT_FALSE(m_Settings.HasKey("b")) << "deletes are committed too";
}

TEST_F(StoredSettingsTest, EverySetIsCommittedWhenItReturns)
{
    ASSERT_TRUE(m_Settings.SetString("k", "v1"));
    // Another connection sees only committed data, so finding the value right after the set proves
    // the commit.
    RawDatabase raw(File());
    EXPECT_EQ(raw.Text("SELECT value FROM settings WHERE key = 'k'"), "v1");
    ASSERT_TRUE(m_Settings.SetString("k", "v2"));
    EXPECT_EQ(raw.Text("SELECT value FROM settings WHERE key = 'k'"), "v2");
    // In this mode a commit goes to a log beside the database file first and is moved into the
    // file later.
    EXPECT_EQ(raw.Text("PRAGMA journal_mode"), "wal");
}

TEST_F(StoredSettingsTest, FlushMovesWritesIntoTheDatabaseFile)
{
    ASSERT_TRUE(m_Settings.SetString("k", std::string(5000, 'q')));
    m_Settings.Flush();

    // The database file alone, without its write-ahead log, now holds the value.
    TempFolder copy;
    std::filesystem::copy_file(File(), copy / "settings.db");
    StoredSettings other;
    // Opening the copy has only the main file to read from; a value still in the log of the
    // original would be absent here.
    ASSERT_TRUE(other.Open(copy / "settings.db"));
    EXPECT_EQ(other.GetString("k"), std::string(5000, 'q'));
}

TEST_F(StoredSettingsTest, AClosedStoreReportsEveryCallAsAnError)
{
    // Closing first makes each call below meet a store without a database: reads give their
    // fallback, writes give false.
    m_Settings.Close();
    EXPECT_FALSE(m_Settings.IsOpen());
    testing_support::LogCapture log;
    EXPECT_EQ(m_Settings.GetString("k", "fb"), "fb");
    EXPECT_EQ(m_Settings.GetInt("k", 3), 3);
    EXPECT_FALSE(m_Settings.SetString("k", "v"));
    EXPECT_FALSE(m_Settings.SetInt("k", 1));
    EXPECT_FALSE(m_Settings.HasKey("k"));
    EXPECT_FALSE(m_Settings.DeleteKey("k"));
    EXPECT_FALSE(m_Settings.DeleteAll());
    m_Settings.Flush();
    // SetInt is not in this list, so the test leaves open under which name its error is logged.
    for (const char* place :
         {"GetString", "GetInt", "SetString", "HasKey", "DeleteKey", "DeleteAll", "Flush"})
        EXPECT_TRUE(log.HasError(std::string("StoredSettings.") + place)) << place;
    EXPECT_TRUE(log.HasError("not open"));
}

TEST_F(StoredSettingsTest, AFailedReadIsToldApartFromAMissingKey)
{
    using Status = StoredSettings::ReadStatus;
    ASSERT_TRUE(m_Settings.SetString("text", "kept"));
    ASSERT_TRUE(m_Settings.SetInt("number", 7));
    // Start values that no stored entry has, to show that a read which finds nothing leaves the
    // caller's variable alone.
    std::string text = "untouched";
    int number = -1;
    EXPECT_EQ(m_Settings.ReadString("missing", text), Status::Missing);
    EXPECT_EQ(m_Settings.ReadInt("missing", number), Status::Missing);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(number, -1);

    // Makes the reads fail on a healthy file until it is switched off again below.
    m_Settings.FailReadsForTest(true);
    testing_support::LogCapture log;
    EXPECT_EQ(m_Settings.ReadString("text", text), Status::Failed);
    EXPECT_EQ(m_Settings.ReadString("missing", text), Status::Failed)
        << "an unreadable store knows no missing key";
    EXPECT_EQ(m_Settings.ReadInt("number", number), Status::Failed);
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(number, -1);
    EXPECT_EQ(m_Settings.GetString("text", "fb"), "fb");
    EXPECT_FALSE(m_Settings.HasKey("text"));
    // One error for each failed read: two ReadString, one ReadInt, one GetString and one HasKey.
    // Nothing is held back as a repetition.
    EXPECT_EQ(log.ErrorCount(), 5u);
    EXPECT_TRUE(log.HasError("StoredSettings.ReadString: key \"text\" not read"));

    m_Settings.FailReadsForTest(false);
    EXPECT_EQ(m_Settings.ReadString("text", text), Status::Found);
    EXPECT_EQ(m_Settings.ReadInt("number", number), Status::Found);
    EXPECT_EQ(text, "kept");
    EXPECT_EQ(number, 7);
    // The key now exists, but its text is no number. ReadInt treats that as Missing, not Failed,
    // and keeps the old 7 in the variable.
    ASSERT_TRUE(m_Settings.SetString("number", "seven"));
    EXPECT_EQ(m_Settings.ReadInt("number", number), Status::Missing) << "no integer is stored";
    EXPECT_EQ(number, 7);
}

TEST_F(StoredSettingsTest, ADamagedDatabaseReadsAsFailedNotMissing)
{
    // Fifty values of 200 characters are about 10000 bytes, enough to spread the table beyond the
    // first page.
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(m_Settings.SetString("key" + std::to_string(i), std::string(200, 'v')));
    m_Settings.Close(); // the last connection moves the log into the file
    {
        // Every page after the schema page: the table and its key index.
        std::fstream file(File(), std::ios::in | std::ios::out | std::ios::binary);
        const auto size = std::filesystem::file_size(File());
        ASSERT_GT(size, 4096u * 2);
        // Writing starts at byte 4096 and covers size - 4096 bytes, so the length stays the same
        // and the first page, with the header and the schema, lets the file still open.
        file.seekp(4096);
        const std::string garbage(size - 4096, '\xA5');
        file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }
    ASSERT_TRUE(m_Settings.Open(File()));
    testing_support::LogCapture log;
    std::string value;
    EXPECT_EQ(m_Settings.ReadString("key1", value), StoredSettings::ReadStatus::Failed);
    // A damaged index cannot prove that a key is absent, so even a key that was never stored has
    // to read as Failed.
    EXPECT_EQ(m_Settings.ReadString("never-stored", value), StoredSettings::ReadStatus::Failed);
    EXPECT_TRUE(log.HasError("not read"));
}

TEST_F(StoredSettingsTest, SetsThatDidNotCommitAreCounted)
{
    EXPECT_EQ(m_Settings.FailedWrites(), 0u);
    ASSERT_TRUE(m_Settings.SetString("k", "v"));
    EXPECT_EQ(m_Settings.FailedWrites(), 0u);
    m_Settings.Close();
    testing_support::LogCapture log;
    // The text set, the integer set and the queued write add one each, which gives the 3 checked
    // below.
    EXPECT_FALSE(m_Settings.SetString("k", "v"));
    EXPECT_FALSE(m_Settings.SetInt("n", 1));
    EXPECT_FALSE(m_Settings.QueueString("q", "v"));
    EXPECT_EQ(m_Settings.FailedWrites(), 3u);
    ASSERT_TRUE(m_Settings.Open(File()));
    EXPECT_EQ(m_Settings.FailedWrites(), 3u) << "kept across opens";
}

// Queued writes: the writer thread commits them; the tests hold the write lock from another
// connection where they need a write to stay queued, and wait on WaitCommitted, never on time.
TEST_F(StoredSettingsTest, AQueuedWriteIsOnDiskForAFreshConnectionOnceCommitted)
{
    ASSERT_TRUE(m_Settings.QueueString("k", std::string(10000, 'r')));
    m_Settings.WaitCommitted();
    EXPECT_EQ(m_Settings.QueuedWrites(), 0u);
    // A new store knows nothing of the first one's queue, so its answer can only come from disk.
    StoredSettings fresh;
    ASSERT_TRUE(fresh.Open(File()));
    EXPECT_EQ(fresh.GetString("k"), std::string(10000, 'r'));
    RawDatabase raw(File());
    EXPECT_EQ(raw.Text("PRAGMA integrity_check"), "ok");
}

TEST_F(StoredSettingsTest, WritesOfOneKeyLandInTheOrderTheyWereMade)
{
    struct Step
    {
        bool queued;
        const char* value;
    };
    // Queued and direct writes of one key are mixed in different orders. The value of the last
    // step has to win, even where a direct set follows a write that is still queued.
    const std::vector<std::vector<Step>> cases = {
        {{true, "first"}, {true, "second"}},
        {{true, "queued"}, {false, "set after"}},
        {{false, "set"}, {true, "queued after"}},
        {{true, "a"}, {true, "b"}, {false, "c"}, {true, "d"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        // Each case has its own key, so what an earlier case stored cannot pass for its result.
        const std::string key = "k" + std::to_string(i);
        for (const Step& step : cases[i])
            ASSERT_TRUE(step.queued ? m_Settings.QueueString(key, step.value)
                                    : m_Settings.SetString(key, step.value));
        m_Settings.WaitCommitted();
        StoredSettings fresh;
        ASSERT_TRUE(fresh.Open(File()));
        EXPECT_EQ(fresh.GetString(key), cases[i].back().value) << "case " << i;
    }
}

TEST_F(StoredSettingsTest, ReadsAnswerTheQueuedTextBeforeItIsCommitted)
{
    ASSERT_TRUE(m_Settings.SetString("k", "on disk"));
    RawDatabase holder(File());
    // Holds the write lock, so the writer thread cannot commit the two queued texts. Readers are
    // not blocked by it in write-ahead mode.
    ASSERT_TRUE(holder.Execute("BEGIN IMMEDIATE"));
    ASSERT_TRUE(m_Settings.QueueString("k", "queued"));
    ASSERT_TRUE(m_Settings.QueueString("new", "queued too"));

    std::string value;
    EXPECT_EQ(m_Settings.ReadString("k", value), StoredSettings::ReadStatus::Found);
    EXPECT_EQ(value, "queued");
    EXPECT_EQ(m_Settings.GetString("new"), "queued too");
    EXPECT_TRUE(m_Settings.HasKey("new"));
    EXPECT_EQ(m_Settings.QueuedWrites(), 2u);
    // The same key gives two answers at this point: the store reports the queued text, the file
    // still has the old one.
    EXPECT_EQ(holder.Text("SELECT value FROM settings WHERE key = 'k'"), "on disk") << "not committed yet";

    // The holder changed nothing; its commit only releases the lock so that the writer can go on.
    ASSERT_TRUE(holder.Execute("COMMIT"));
    m_Settings.WaitCommitted();
    EXPECT_EQ(holder.Text("SELECT value FROM settings WHERE key = 'k'"), "queued");
    EXPECT_EQ(m_Settings.GetString("new"), "queued too");
    EXPECT_EQ(m_Settings.FailedWrites(), 0u);
}

// A locked or read-only store fails every write of every save pass for one reason: the log says it
// once, and once more when writes go through again; each failure is still counted and reported.
TEST_F(StoredSettingsTest, WritesFailingForOneCauseAreLoggedOnceUntilOneIsStoredAgain)
{
    // With no waiting time a write on a locked store fails at once, which keeps the five passes
    // short.
    m_Settings.SetBusyTimeout(std::chrono::milliseconds(0));
    RawDatabase holder(File());
    ASSERT_TRUE(holder.Execute("BEGIN IMMEDIATE"));
    testing_support::LogCapture log;
    int reported = 0;
    const auto failed = [&reported](const std::string&) { ++reported; };
    // Five passes of four records give the 20 failures expected below, and waiting after each pass
    // settles its writes before the next one starts.
    for (int pass = 0; pass < 5; ++pass)
    {
        for (int record = 0; record < 4; ++record)
            ASSERT_TRUE(m_Settings.QueueString("record" + std::to_string(record),
                                               "pass " + std::to_string(pass), failed));
        m_Settings.WaitCommitted();
    }
    EXPECT_EQ(reported, 20);
    EXPECT_EQ(m_Settings.FailedWrites(), 20u);
    // The first failure is logged and the other 19 are only counted; that 19 returns in the
    // "stored again" message.
    EXPECT_EQ(log.ErrorCount(), 1u);
    EXPECT_TRUE(log.HasError("locked"));

    ASSERT_TRUE(holder.Execute("ROLLBACK"));
    // The first write that succeeds ends the series of failures. It must not call the failure
    // function, so reported stays at 20.
    ASSERT_TRUE(m_Settings.QueueString("record0", "stored", failed));
    m_Settings.WaitCommitted();
    EXPECT_EQ(reported, 20);
    EXPECT_TRUE(log.Contains("stored again (19 more failed"));
    // A new failure after that is a new cause to tell.
    ASSERT_TRUE(holder.Execute("BEGIN IMMEDIATE"));
    ASSERT_TRUE(m_Settings.QueueString("record0", "lost", failed));
    m_Settings.WaitCommitted();
    EXPECT_EQ(log.ErrorCount(), 2u);
    ASSERT_TRUE(holder.Execute("ROLLBACK"));
}

TEST_F(StoredSettingsTest, AQueuedWriteThatCannotCommitIsReportedOnTheMainThread)
{
    ASSERT_TRUE(m_Settings.SetString("k", "on disk"));
    m_Settings.SetBusyTimeout(std::chrono::milliseconds(0));
    RawDatabase holder(File());
    ASSERT_TRUE(holder.Execute("BEGIN IMMEDIATE"));
    testing_support::LogCapture log;
    std::vector<std::string> failures;
    // Compared inside the callback, because the commit fails on the writer thread while the report
    // has to arrive on this one.
    const std::thread::id mainThread = std::this_thread::get_id();
    bool onMainThread = true;
    const auto failed = [&](const std::string& error)
    {
        failures.push_back(error);
        onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    };
    ASSERT_TRUE(m_Settings.QueueString("k", "lost", failed));
    ASSERT_TRUE(m_Settings.QueueString("other", "lost too", failed));
    // The callbacks have run by the time this returns, on the calling thread, so the vector needs
    // no lock.
    m_Settings.WaitCommitted();

    ASSERT_EQ(failures.size(), 2u);
    // Failures arrive in the order the writes were queued, and each text names its key.
    EXPECT_NE(failures[0].find("\"k\""), std::string::npos) << failures[0];
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(m_Settings.FailedWrites(), 2u);
    EXPECT_TRUE(log.HasError("not stored"));
    // The failed text is no longer answered: reads give what is on disk.
    EXPECT_EQ(m_Settings.GetString("k"), "on disk");
    EXPECT_FALSE(m_Settings.HasKey("other"));

    // Once the lock is gone the writer commits again.
    ASSERT_TRUE(holder.Execute("ROLLBACK"));
    ASSERT_TRUE(m_Settings.QueueString("k", "stored", failed));
    m_Settings.WaitCommitted();
    // Still two: the write that was stored after the rollback reported no failure.
    EXPECT_EQ(failures.size(), 2u);
    EXPECT_EQ(holder.Text("SELECT value FROM settings WHERE key = 'k'"), "stored");
}

TEST_F(StoredSettingsTest, ABatchHoldsItsWritesUntilTheOutermostEndsThenCommitsThemTogether)
{
    // A separate connection, so its queries show what has been committed and not what the batch
    // holds.
    RawDatabase outside(File());
    {
        StoredSettings::Batch outer(m_Settings);
        ASSERT_TRUE(m_Settings.QueueString("goods", "300"));
        {
            // Ending this inner batch must not release anything. If it did, "goods" and "mark"
            // could be committed apart from later writes of the outer batch.
            StoredSettings::Batch inner(m_Settings);
            ASSERT_TRUE(m_Settings.QueueString("mark", "granted"));
        }
        EXPECT_TRUE(m_Settings.InBatch());
        EXPECT_EQ(m_Settings.HeldWrites(), 2u) << "an inner batch hands nothing over";
        // Waiting does not wait for what a batch holds, and nothing of it reaches the disk.
        m_Settings.WaitCommitted();
        EXPECT_EQ(outside.Text("SELECT count(*) FROM settings"), "0");
        EXPECT_EQ(m_Settings.GetString("goods"), "300") << "reads see held writes";
        // Writes held by a batch count as queued too, so this and HeldWrites both give 2.
        EXPECT_EQ(m_Settings.QueuedWrites(), 2u);
    }
    EXPECT_FALSE(m_Settings.InBatch());
    // The outer batch has ended and handed its writes over; only now does waiting cover them.
    m_Settings.WaitCommitted();
    // The inner query sorts the rows so that the joined text has a predictable order.
    EXPECT_EQ(outside.Text(
                  "SELECT group_concat(key || '=' || value, ' ') FROM (SELECT * FROM settings ORDER BY key)"),
              "goods=300 mark=granted");
    EXPECT_EQ(m_Settings.QueuedWrites(), 0u);
    EXPECT_EQ(m_Settings.FailedWrites(), 0u);
}

TEST_F(StoredSettingsTest, AWriteThatCannotCommitFailsItsWholeBatchButNotTheWritesQueuedAlone)
{
    RawDatabase outside(File());
    // ABORT undoes only the refused statement and leaves the transaction open, so what happens to
    // "good" depends on how the store treats the rest of the batch.
    ASSERT_TRUE(outside.Execute("CREATE TRIGGER refuse BEFORE INSERT ON settings WHEN NEW.key = 'bad' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    struct Case
    {
        const char* name;
        bool batched;
        const char* stored;
    };
    // Queued alone, "good" is stored and one write fails. In a batch nothing is stored and both
    // writes fail, although only "bad" was refused.
    for (const Case& c : {Case{"alone", false, "good"}, Case{"in one batch", true, ""}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_Settings.DeleteAll());
        testing_support::LogCapture log;
        std::vector<std::string> failed;
        const auto onFailed = [&failed](const std::string& error) { failed.push_back(error); };
        // The counter is not reset between the cases, so each one measures its own increase.
        const std::uint64_t failedBefore = m_Settings.FailedWrites();
        {
            // The optional creates a batch only when the case asks for one, and the end of this
            // block closes it and hands the writes over.
            std::optional<StoredSettings::Batch> batch;
            if (c.batched) batch.emplace(m_Settings);
            ASSERT_TRUE(m_Settings.QueueString("good", "1", onFailed));
            ASSERT_TRUE(m_Settings.QueueString("bad", "2", onFailed));
        }
        m_Settings.WaitCommitted();
        // group_concat over no rows gives NULL, which coalesce turns into the empty text expected
        // for the batch.
        EXPECT_EQ(outside.Text("SELECT coalesce(group_concat(key), '') FROM settings"), c.stored);
        EXPECT_EQ(failed.size(), c.batched ? 2u : 1u);
        EXPECT_EQ(m_Settings.FailedWrites() - failedBefore, c.batched ? 2u : 1u);
        // The batch fails for the cause the first case logged: counted, not logged again.
        EXPECT_EQ(log.HasError("not stored"), !c.batched);
    }
}

TEST_F(StoredSettingsTest, ASetOrDeleteDuringABatchIsTheLastWriteOfItsKey)
{
    {
        StoredSettings::Batch batch(m_Settings);
        ASSERT_TRUE(m_Settings.QueueString("set", "held"));
        ASSERT_TRUE(m_Settings.QueueString("deleted", "held"));
        ASSERT_TRUE(m_Settings.QueueString("kept", "held"));
        // A direct write replaces what the batch holds for its key. Of the three held writes only
        // "kept" remains, hence the 1 below.
        ASSERT_TRUE(m_Settings.SetString("set", "set"));
        ASSERT_TRUE(m_Settings.DeleteKey("deleted"));
        EXPECT_EQ(m_Settings.GetString("set"), "set");
        EXPECT_FALSE(m_Settings.HasKey("deleted"));
        EXPECT_EQ(m_Settings.HeldWrites(), 1u);
    }
    // Had the replaced texts been handed over when the batch ended, "set" would be back to "held"
    // and "deleted" would exist again.
    m_Settings.WaitCommitted();
    StoredSettings fresh;
    ASSERT_TRUE(fresh.Open(File()));
    EXPECT_EQ(fresh.GetString("set"), "set");
    EXPECT_FALSE(fresh.HasKey("deleted"));
    EXPECT_EQ(fresh.GetString("kept"), "held");
    EXPECT_EQ(m_Settings.QueuedWrites(), 0u);
}

TEST_F(StoredSettingsTest, CloseCommitsWhatAnOpenBatchHolds)
{
    // Still open when the store closes; it ends only with the test, after the store has been
    // opened again.
    StoredSettings::Batch batch(m_Settings);
    ASSERT_TRUE(m_Settings.QueueString("k", "held"));
    m_Settings.Close();
    ASSERT_TRUE(m_Settings.Open(File()));
    EXPECT_EQ(m_Settings.GetString("k"), "held");
}

TEST_F(StoredSettingsTest, CloseCommitsWhatIsQueued)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_TRUE(m_Settings.QueueString("k" + std::to_string(i), std::to_string(i)));
    // There is no WaitCommitted before this on purpose: Close itself has to finish all 50 queued
    // writes.
    m_Settings.Close();
    ASSERT_TRUE(m_Settings.Open(File()));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(m_Settings.GetString("k" + std::to_string(i)), std::to_string(i));
}

TEST(StoredSettingsOpenTest, AnUnopenablePathIsReportedWithThePath)
{
    TempFolder folder;
    // The first path is an existing folder, the second lies below folders that do not exist.
    // SQLite can create a file, but not the folders above it.
    const std::filesystem::path notAFile = folder.Path();
    const std::filesystem::path noFolder = folder / "missing" / "deeper" / "settings.db";
    for (const auto& path : {notAFile, noFolder})
    {
        testing_support::LogCapture log;
        StoredSettings settings;
        EXPECT_FALSE(settings.Open(path)) << path;
        EXPECT_FALSE(settings.IsOpen());
        EXPECT_TRUE(log.HasError(path.string())) << path;
        EXPECT_TRUE(log.HasError("StoredSettings.Open")) << path;
        // After a failed open the object behaves like a closed store and refuses the set.
        EXPECT_FALSE(settings.SetString("k", "v"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "missing")) << "no folders are made";
}

TEST(StoredSettingsOpenTest, AFileThatIsNotADatabaseIsLeftUntouched)
{
    TempFolder folder;
    const auto file = folder / "settings.db";
    const std::string content =
        std::string("this is somebody's notes, not a database\n") + std::string(2000, 'n');
    {
        // The block closes the stream, so the whole text is on disk before the store looks at the
        // file.
        std::ofstream out(file, std::ios::binary);
        out << content;
    }
    testing_support::LogCapture log;
    StoredSettings settings;
    // SQLite may accept such a path at first and notice the wrong header only when it reads the
    // file, yet Open itself must already return false.
    EXPECT_FALSE(settings.Open(file));
    EXPECT_FALSE(settings.IsOpen());
    EXPECT_TRUE(log.HasError(file.string()));
    // The exact comparison shows that no header, table or journal setting was written into the
    // foreign file.
    EXPECT_EQ(ReadFile(file), content);
}

TEST(StoredSettingsOpenTest, AnEmptyPathIsAnError)
{
    testing_support::LogCapture log;
    StoredSettings settings;
    EXPECT_FALSE(settings.Open(""));
    EXPECT_TRUE(log.HasError("StoredSettings.Open"));
}

TEST(StoredSettingsOpenTest, OpeningAnotherFileClosesTheFirst)
{
    TempFolder folder;
    StoredSettings settings;
    ASSERT_TRUE(settings.Open(folder / "one.db"));
    ASSERT_TRUE(settings.SetString("k", "one"));
    // Opened without a Close in between. The key missing from two.db and found again in one.db
    // shows that the two files are kept apart.
    ASSERT_TRUE(settings.Open(folder / "two.db"));
    EXPECT_EQ(settings.File(), folder / "two.db");
    EXPECT_FALSE(settings.HasKey("k"));
    ASSERT_TRUE(settings.Open(folder / "one.db"));
    EXPECT_EQ(settings.GetString("k"), "one");
}

TEST(StoredSettingsMainTest, OpenMainUsesSettingsDbInTheDataFolder)
{
    TempFolder folder;
    ASSERT_TRUE(StoredSettings::OpenMain(folder.Path()));
    EXPECT_TRUE(StoredSettings::Main().IsOpen());
    EXPECT_EQ(StoredSettings::Main().File(), folder / "settings.db");
    ASSERT_TRUE(StoredSettings::Main().SetInt("LanguageType", 2));
    // Main is shared by the whole process, so it is closed before its temporary folder goes and is
    // not left open for later tests.
    StoredSettings::Main().Close();
    EXPECT_FALSE(StoredSettings::Main().IsOpen());

    // An independent store confirms that the value really went into settings.db in the given
    // folder.
    StoredSettings check;
    ASSERT_TRUE(check.Open(folder / "settings.db"));
    EXPECT_EQ(check.GetInt("LanguageType"), 2);

    testing_support::LogCapture log;
    // An empty folder is refused with an error and is not taken as the working directory.
    EXPECT_FALSE(StoredSettings::OpenMain(""));
    EXPECT_TRUE(log.HasError("StoredSettings.OpenMain"));
}

} // namespace
