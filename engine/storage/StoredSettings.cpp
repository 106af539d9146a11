/*
 * Keeps text settings as key/value rows in an SQLite file that Open must have opened first.
 * SetString, DeleteKey and DeleteAll write on the main connection before they return, after
 * waiting for writes handed over earlier. QueueString gives each write a growing serial and leaves
 * it to a writer thread with its own connection, holding it back while a batch is open so that the
 * batch commits whole. Reads look at the queued texts before the table, so a queued value is seen
 * at once. The writer records failures under its mutex, and DeliverFailures logs them and runs
 * their callbacks on the calling thread.
 */
#include "engine/storage/StoredSettings.h"

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <functional>
#include <limits>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sqlite3.h>

namespace engine
{
namespace
{

// Prepared picks a statement by its index here, so the order must match the values of Statement,
// and UpsertSql relies on the upsert staying at index 1.
constexpr const char* StatementSql[] = {
    "SELECT value FROM settings WHERE key = ?1",
    "INSERT INTO settings(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM settings WHERE key = ?1",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
};

// Resets a cached statement when a call is done with it: an unfinished SELECT would keep a read
// snapshot open (holding back checkpoints), and bindings point into the caller's buffers.
class StatementUse
{
public:
    // Null is accepted, so a caller can create this right after Prepared and test the pointer
    // afterwards.
    explicit StatementUse(sqlite3_stmt* statement) : m_Statement(statement) {}
    ~StatementUse()
    {
        if (m_Statement != nullptr)
        {
            sqlite3_reset(m_Statement);
            sqlite3_clear_bindings(m_Statement);
        }
    }
    // A copy would reset and unbind the same statement a second time, possibly while a later call
    // is using it.
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

private:
    sqlite3_stmt* m_Statement;
};

constexpr const char* UpsertSql = StatementSql[1];

} // namespace

// The writer thread and what it shares with the main thread, all under mutex. Its connection
// and statement are used by the thread only (and by the main thread once it is joined).
struct StoredSettings::Writer
{
    struct Job
    {
        // Taken from m_LastSerial, which only grows. Jobs stay in serial order, so a single number
        // can tell how far the writer has got.
        std::uint64_t serial;
        std::string key;
        std::shared_ptr<const std::string> value;
        // The last write of a unit: the writes of one batch, or one write queued alone. A unit
        // commits whole or not at all.
        bool endsUnit = true;
    };
    struct Failure
    {
        std::uint64_t serial;
        std::string error;
        // What SQLite said: writes failing for one cause are logged once.
        std::string cause;
    };
    // The serial ties the text to one write, so finishing an older write of the same key does not
    // remove a newer text.
    struct Queued
    {
        std::uint64_t serial;
        std::shared_ptr<const std::string> value;
    };

    // The writer needs a connection of its own: with SQLITE_OPEN_NOMUTEX two threads must not use
    // one connection at the same time.
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string file;
    std::thread thread;

    std::mutex mutex;
    std::condition_variable wake;
    // Signalled after each batch taken, whether it was stored or failed; WaitCommitted sleeps on
    // it.
    std::condition_variable idle;
    std::vector<Job> jobs;
    // The latest queued text of each key, until its write is done: what reads answer.
    std::map<std::string, Queued, std::less<>> queued;
    std::vector<Failure> failures;
    // The last serial dealt with, stored or failed. Counting failures too is what lets
    // WaitCommitted end when the disk refuses a write.
    std::uint64_t doneSerial = 0;
    bool stop = false;

    // The thread must be joined before this runs, since it uses both handles. The statement is
    // finalised first because sqlite3_close refuses a connection that still has one.
    ~Writer()
    {
        sqlite3_finalize(upsert);
        if (db != nullptr && sqlite3_close(db) != SQLITE_OK) sqlite3_close_v2(db);
    }

    // The thread's loop: it takes all waiting jobs in one swap, commits them with the mutex
    // released so the main thread can go on queueing and reading, then publishes the outcome under
    // the mutex.
    void Run()
    {
        std::unique_lock lock(mutex);
        for (;;)
        {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            // Tests the jobs and not stop, so whatever was handed over before the stop is still
            // written before the thread ends.
            if (jobs.empty()) return;
            std::vector<Job> batch;
            batch.swap(jobs);
            lock.unlock();
            std::vector<Failure> failed;
            Commit(batch, failed);
            lock.lock();
            for (const Job& job : batch)
            {
                // Runs after the commit, so a reader that no longer finds the text here finds the
                // row in the table. If key "a" was queued as serials 3 and 5 and this batch held
                // only 3, the entry carries 5 and stays.
                const auto it = queued.find(job.key);
                if (it != queued.end() && it->second.serial == job.serial) queued.erase(it);
            }
            failures.insert(failures.end(), std::make_move_iterator(failed.begin()),
                            std::make_move_iterator(failed.end()));
            // The batch cannot be empty here, as the empty case returned above. Failures are added
            // under the same lock, so whoever sees this serial also sees the failures up to it.
            doneSerial = batch.back().serial;
            idle.notify_all();
        }
    }

    // One transaction (one sync) for everything taken; when it fails, each unit in a
    // transaction of its own, so only the units that cannot commit are reported, each as a
    // whole: a unit is on disk entirely or not at all. A store that another writer keeps locked
    // past the busy time-out fails everything taken at once: trying each unit alone would wait
    // the time-out out once per unit.
    void Commit(const std::vector<Job>& batch, std::vector<Failure>& failed)
    {
        const auto units =
            std::count_if(batch.begin(), batch.end(), [](const Job& job) { return job.endsUnit; });
        std::string error;
        int rc = CommitRange(batch.begin(), batch.end(), error);
        if (rc == SQLITE_OK) return;
        // With one unit a second try would only repeat the same transaction, so the first error
        // stands for the whole batch.
        if (units <= 1 || Locked(rc))
        {
            FailRange(batch.begin(), batch.end(), error, failed);
            return;
        }
        auto begin = batch.begin();
        while (begin != batch.end())
        {
            // Finds the job that closes the unit; the step after it makes the range half-open.
            // With serials 1, 2, 3 where 2 and 3 end a unit, the ranges tried are {1, 2} and then
            // {3}.
            auto end = std::find_if(begin, batch.end(), [](const Job& job) { return job.endsUnit; });
            if (end != batch.end()) ++end;
            if (CommitRange(begin, end, error) != SQLITE_OK) FailRange(begin, end, error, failed);
            begin = end;
        }
    }

    using JobIterator = std::vector<Job>::const_iterator;

    // The writes in one transaction: SQLITE_OK once committed, else the failing code with its
    // text in error (and nothing of them written).
    int CommitRange(JobIterator begin, JobIterator end, std::string& error)
    {
        int rc = SQLITE_OK;
        // A single write is a transaction by itself.
        if (end - begin == 1)
        {
            if (Step(*begin, rc)) return SQLITE_OK;
            error = sqlite3_errmsg(db);
            return rc;
        }
        // IMMEDIATE takes the write lock at the start, so waiting for another writer happens here
        // and not halfway through the writes.
        rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        bool written = rc == SQLITE_OK;
        for (JobIterator job = begin; job != end && written; ++job)
            written = Step(*job, rc);
        if (written && (rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK)
            return SQLITE_OK;
        // The text is fetched before the ROLLBACK, which would replace the connection's last error
        // message.
        error = Locked(rc) ? std::string(sqlite3_errstr(rc)) : std::string(sqlite3_errmsg(db));
        // Some errors, such as a full disk, can make SQLite roll back by itself. Autocommit is
        // then on again, and a second ROLLBACK would be an error.
        if (sqlite3_get_autocommit(db) == 0) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    }

    // Reports each job of the range with the same error, since none of them was written. Going in
    // job order keeps the failures in serial order, which DeliverFailures relies on.
    void FailRange(JobIterator begin, JobIterator end, const std::string& error,
                   std::vector<Failure>& failed) const
    {
        for (JobIterator job = begin; job != end; ++job)
            failed.push_back({job->serial, NotStored(*job, error), error});
    }

    // The connections return extended codes, whose low byte is the primary code.
    // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
    static bool Locked(int rc) { return (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED; }

    std::string NotStored(const Job& job, std::string_view error) const
    {
        return "StoredSettings.QueueString: key " + QuotedText(job.key) + " not stored in " +
               QuotedText(file) + ": " + std::string(error);
    }

    // Runs the upsert for one job and leaves SQLite's code in rc. The bindings point into the
    // job's own strings, so they are cleared before returning, ahead of the batch being freed.
    bool Step(const Job& job, int& rc)
    {
        const std::string& value = *job.value;
        const bool bound = sqlite3_bind_text64(upsert, 1, job.key.c_str(), job.key.size(), SQLITE_STATIC,
                                               SQLITE_UTF8) == SQLITE_OK &&
                           sqlite3_bind_text64(upsert, 2, value.c_str(), value.size(), SQLITE_STATIC,
                                               SQLITE_UTF8) == SQLITE_OK;
        // The code is saved before the reset. A failed bind is given a code other than SQLITE_OK,
        // so that the callers see a failure.
        rc = bound ? sqlite3_step(upsert) : SQLITE_MISUSE;
        sqlite3_reset(upsert);
        sqlite3_clear_bindings(upsert);
        return rc == SQLITE_DONE;
    }
};

StoredSettings::StoredSettings() = default;

StoredSettings::~StoredSettings()
{
    Close();
}

// The shared instance is made on first use and closed by its destructor at program exit, which
// also commits what is still queued.
StoredSettings& StoredSettings::Main()
{
    static StoredSettings instance;
    return instance;
}

bool StoredSettings::OpenMain(const std::filesystem::path& dataFolder)
{
    if (dataFolder.empty())
    {
        Log::Error("StoredSettings.OpenMain: no data folder given");
        return false;
    }
    return Main().Open(dataFolder / "settings.db");
}

// Opens or creates the file, closing the one open before. On failure the object is left closed,
// and later calls log that it is not open.
bool StoredSettings::Open(const std::filesystem::path& file)
{
    Close();
    if (file.empty())
    {
        Log::Error("StoredSettings.Open: empty file path");
        return false;
    }

    const std::string name = file.string();
    sqlite3* db = nullptr;
    // NOMUTEX drops SQLite's own locking, so this connection belongs to one thread. EXRESCODE
    // makes the calls return extended codes.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK)
    {
        Log::Error("StoredSettings.Open: cannot open " + QuotedText(name) + ": " +
                   (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)));
        // A failed open usually still gives a handle, which holds the error text and has to be
        // closed; closing null does nothing.
        sqlite3_close(db);
        return false;
    }

    // Set before Configure, which works through the members. If it fails, Close releases whichever
    // statements were already prepared.
    m_Db = db;
    m_File = file;
    if (!Configure())
    {
        Close();
        return false;
    }
    return true;
}

bool StoredSettings::Configure()
{
    // The busy timeout comes first: the pragmas below already take locks another process may hold.
    sqlite3_busy_timeout(m_Db, static_cast<int>(m_BusyTimeout.count()));

    sqlite3_stmt* mode = nullptr;
    if (sqlite3_prepare_v2(m_Db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK)
    {
        LogFailure("StoredSettings.Open", "cannot use the file");
        return false;
    }
    const int rc = sqlite3_step(mode);
    std::string journal;
    if (rc == SQLITE_ROW && sqlite3_column_text(mode, 0) != nullptr)
        journal = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
    // The journal name is copied out before this, because the column's text is freed with the
    // statement.
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW)
    {
        LogFailure("StoredSettings.Open", "cannot use the file");
        return false;
    }
    // Some file systems cannot hold a write-ahead log; the rollback journal with full sync still
    // keeps every committed write, so this is worth a line in the log, not a refusal.
    if (journal != "wal")
        Log::Info("StoredSettings.Open: " + QuotedText(m_File.string()) + " runs in journal mode " + journal);

    if (!Execute("PRAGMA synchronous=FULL", "StoredSettings.Open") ||
        !Execute("CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)",
                 "StoredSettings.Open"))
        return false;

    // Comes after the table is created, since preparing needs it. A file whose settings table
    // lacks these columns fails here.
    for (int i = 0; i < StatementCount; ++i)
    {
        if (sqlite3_prepare_v3(m_Db, StatementSql[i], -1, SQLITE_PREPARE_PERSISTENT, &m_Statements[i],
                               nullptr) != SQLITE_OK)
        {
            LogFailure("StoredSettings.Open", "not a settings database");
            return false;
        }
    }
    return true;
}

// Commits what is queued, stops the writer and releases the connection. It does no harm when
// nothing is open, which Open and the destructor rely on.
void StoredSettings::Close()
{
    // What an open batch holds is committed too, as one unit.
    HandOverHeld();
    // Runs while the database and writer are still up, because failure callbacks called from here
    // may queue again; StopWriter then takes in those writes.
    WaitCommitted();
    StopWriter();
    for (sqlite3_stmt*& statement : m_Statements)
    {
        // Finalising null does nothing, so statements that were never prepared need no test.
        sqlite3_finalize(statement);
        statement = nullptr;
    }
    if (m_Db != nullptr)
    {
        // Every statement of ours is finalised above, so a plain close succeeds; the deferred
        // close only guards against leaking the handle if that ever changes.
        if (sqlite3_close(m_Db) != SQLITE_OK) sqlite3_close_v2(m_Db);
        m_Db = nullptr;
    }
    m_File.clear();
}

StoredSettings::ReadStatus StoredSettings::ReadString(std::string_view key, std::string& value)
{
    return Read(key, value, "StoredSettings.ReadString");
}

StoredSettings::ReadStatus StoredSettings::ReadInt(std::string_view key, int& value)
{
    return ReadInteger(key, value, "StoredSettings.ReadInt");
}

// Reads the text and parses it as a whole decimal int. On anything but Found, value keeps what the
// caller put there.
StoredSettings::ReadStatus StoredSettings::ReadInteger(std::string_view key, int& value,
                                                       std::string_view place)
{
    std::string text;
    const ReadStatus status = Read(key, text, place);
    if (status != ReadStatus::Found) return status;
    int parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // The parse must use up the whole text: "12" gives 12, while "12x", " 12", "+12" and numbers
    // too large for an int are logged and count as Missing.
    if (text.empty() || ec != std::errc() || ptr != end)
    {
        Log::Error(std::string(place) + ": value of key " + QuotedText(key) + " is not an integer");
        return ReadStatus::Missing;
    }
    value = parsed;
    return ReadStatus::Found;
}

// The fallback stands for a failed read as well as a missing key; ReadString tells the two apart.
std::string StoredSettings::GetString(std::string_view key, std::string_view fallback)
{
    std::string value;
    return Read(key, value, "StoredSettings.GetString") == ReadStatus::Found ? value : std::string(fallback);
}

// Writes at once on the main connection and returns true only when the row is committed. Failures
// are counted in m_FailedWrites.
bool StoredSettings::SetString(std::string_view key, std::string_view value)
{
    constexpr std::string_view place = "StoredSettings.SetString";
    // After the queued writes, or one of them would land over this one.
    WaitCommitted();
    // Held writes of this key are older than this one, but would be committed later, when the
    // batch ends, and replace it.
    DropHeld(&key);
    sqlite3_stmt* statement = Prepared(UpsertValue, place);
    StatementUse use(statement);
    if (statement == nullptr || !BindText(statement, 1, key, place) || !BindText(statement, 2, value, place))
    {
        ++m_FailedWrites;
        return false;
    }
    // Autocommit: the statement is its own transaction, committed and synced when step returns.
    if (sqlite3_step(statement) != SQLITE_DONE)
    {
        ++m_FailedWrites;
        LogFailure(place, "key " + QuotedText(key) + " not stored");
        return false;
    }
    return true;
}

int StoredSettings::GetInt(std::string_view key, int fallback)
{
    int value = fallback;
    return ReadInteger(key, value, "StoredSettings.GetInt") == ReadStatus::Found ? value : fallback;
}

bool StoredSettings::SetInt(std::string_view key, int value)
{
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    (void)ec; // 16 characters hold every int
    return SetString(key, std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

// Needs an open store even for a queued key, because the statement is checked before the queued
// texts. A failed read gives false, like a missing key, but is logged.
bool StoredSettings::HasKey(std::string_view key)
{
    constexpr std::string_view place = "StoredSettings.HasKey";
    sqlite3_stmt* statement = Prepared(SelectKey, place);
    StatementUse use(statement);
    if (statement == nullptr || !BindText(statement, 1, key, place) || ReadFaulted(key, place)) return false;
    if (ReadQueued(key, nullptr)) return true;
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(place, "key " + QuotedText(key) + " not read");
    return rc == SQLITE_ROW;
}

// Earlier writes of the key are waited for or dropped first, or one of them would bring the key
// back. Deleting a key that does not exist also returns true.
bool StoredSettings::DeleteKey(std::string_view key)
{
    constexpr std::string_view place = "StoredSettings.DeleteKey";
    WaitCommitted();
    DropHeld(&key);
    sqlite3_stmt* statement = Prepared(DeleteValue, place);
    StatementUse use(statement);
    if (statement == nullptr || !BindText(statement, 1, key, place)) return false;
    return Run(statement, place);
}

bool StoredSettings::DeleteAll()
{
    constexpr std::string_view place = "StoredSettings.DeleteAll";
    WaitCommitted();
    DropHeld(nullptr);
    sqlite3_stmt* statement = Prepared(DeleteEvery, place);
    StatementUse use(statement);
    return statement != nullptr && Run(statement, place);
}

// Lists matching keys in key order. The query sees the table alone, so writes already handed over
// are waited for. An empty prefix matches every stored key, as substr then gives the empty text.
std::vector<std::string> StoredSettings::KeysWithPrefix(std::string_view prefix)
{
    constexpr std::string_view place = "StoredSettings.KeysWithPrefix";
    std::vector<std::string> keys;
    if (m_Db == nullptr)
    {
        Log::Error(std::string(place) + ": the stored settings are not open");
        return keys;
    }
    WaitCommitted();
    // A compare of the key's start instead of LIKE, whose wildcards the prefix could hold.
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db,
                           "SELECT key FROM settings WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", -1,
                           &statement, nullptr) != SQLITE_OK)
    {
        LogFailure(place, "the keys could not be listed");
        return keys;
    }
    if (BindText(statement, 1, prefix, place))
    {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW)
        {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // The length comes from SQLite, so a key with a zero character inside is kept whole.
            if (text != nullptr)
                keys.emplace_back(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        }
        if (rc != SQLITE_DONE)
        {
            LogFailure(place, "the keys could not be listed");
            // A list cut short by an error could pass for a complete one, so none is returned.
            keys.clear();
        }
    }
    sqlite3_finalize(statement);
    return keys;
}

void StoredSettings::Flush()
{
    if (m_Db == nullptr)
    {
        Log::Error("StoredSettings.Flush: the stored settings are not open");
        return;
    }
    WaitCommitted();
    // Passive: copies what it can without waiting for other connections; the rest follows on a
    // later flush or automatic checkpoint. Nothing committed depends on it.
    const int rc = sqlite3_wal_checkpoint_v2(m_Db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK && rc != SQLITE_BUSY) LogFailure("StoredSettings.Flush", "checkpoint failed");
}

// Changes how long both connections wait for a lock. The writer is stopped, so held writes of an
// open batch are committed now, and writes queued later in that batch form another unit.
void StoredSettings::SetBusyTimeout(std::chrono::milliseconds timeout)
{
    // Kept between 0 and the largest int, as SQLite takes an int: -5 ms becomes 0.
    m_BusyTimeout = timeout.count() < 0 ? std::chrono::milliseconds(0) : timeout;
    if (m_BusyTimeout.count() > std::numeric_limits<int>::max())
        m_BusyTimeout = std::chrono::milliseconds(std::numeric_limits<int>::max());
    if (m_Db != nullptr) sqlite3_busy_timeout(m_Db, static_cast<int>(m_BusyTimeout.count()));
    // The writer takes the timeout when it starts again.
    HandOverHeld();
    WaitCommitted();
    StopWriter();
}

// Hands a write to the writer thread. True means queued, not yet stored: a later failure reaches
// onFailed when DeliverFailures runs. False means the write has already failed here, and onFailed
// is not called.
bool StoredSettings::QueueString(std::string_view key, std::string_view value, FailureCallback onFailed)
{
    constexpr std::string_view place = "StoredSettings.QueueString";
    // Comes first, so that a write queued again by a failure callback gets a lower serial than
    // this one and cannot land over it.
    DeliverFailures();
    if (m_Db == nullptr)
    {
        ++m_FailedWrites;
        Log::Error(std::string(place) + ": the stored settings are not open; key " + QuotedText(key) +
                   " not stored");
        return false;
    }
    if (!StartWriter())
    {
        // Without a writer the write is made here, as SetString does.
        return SetString(key, value);
    }
    // The job and the queued entry share one text, so a long value is copied once and lives until
    // both are done with it.
    auto text = std::make_shared<const std::string>(value);
    const std::uint64_t serial = ++m_LastSerial;
    {
        const std::lock_guard lock(m_Writer->mutex);
        if (m_BatchDepth > 0)
            m_Held.push_back({serial, std::string(key), text});
        else
        {
            m_Writer->jobs.push_back({serial, std::string(key), text, true});
            m_HandedSerial = serial;
        }
        // Held writes are entered here too, so reads inside a batch see them before they are
        // handed over. An entry already there is replaced, as this write has the higher serial.
        auto [it, added] = m_Writer->queued.try_emplace(std::string(key), Writer::Queued{serial, text});
        if (!added) it->second = Writer::Queued{serial, std::move(text)};
    }
    if (m_BatchDepth == 0) m_Writer->wake.notify_one();
    if (onFailed) m_Callbacks.push_back({serial, std::move(onFailed)});
    return true;
}

// Batches nest by counting: with two open, ending one takes the depth from 2 to 1 and hands
// nothing over; ending the other does.
StoredSettings::Batch::Batch(StoredSettings& settings) : m_Settings(&settings)
{
    ++settings.m_BatchDepth;
}

StoredSettings::Batch::~Batch()
{
    End();
}

// The source is left with null, so the depth is lowered once, by the new owner.
StoredSettings::Batch::Batch(Batch&& other) noexcept : m_Settings(std::exchange(other.m_Settings, nullptr)) {}

// Clears the pointer before acting, so a second call, or the destructor after an explicit End,
// does nothing.
void StoredSettings::Batch::End()
{
    if (StoredSettings* settings = std::exchange(m_Settings, nullptr)) settings->EndBatch();
}

void StoredSettings::EndBatch()
{
    if (m_BatchDepth > 0 && --m_BatchDepth == 0) HandOverHeld();
}

// Moves the held writes to the writer as one unit. All go in under one lock, so the writer cannot
// take half of them; of three jobs, only the third has endsUnit set.
void StoredSettings::HandOverHeld()
{
    if (m_Held.empty()) return;
    std::vector<HeldJob> held;
    held.swap(m_Held);
    // Held writes exist only while the writer runs: StopWriter hands them over first.
    {
        const std::lock_guard lock(m_Writer->mutex);
        for (std::size_t i = 0; i < held.size(); ++i)
            m_Writer->jobs.push_back(
                {held[i].serial, std::move(held[i].key), std::move(held[i].value), i + 1 == held.size()});
        m_HandedSerial = held.back().serial;
    }
    m_Writer->wake.notify_one();
}

// Forgets held writes of one key, or all of them when key is null. Their queued entries must go
// too, or reads would keep answering with a text that will never be stored.
void StoredSettings::DropHeld(const std::string_view* key)
{
    if (m_Held.empty()) return;
    const auto dropped = [key](const HeldJob& job) { return key == nullptr || job.key == *key; };
    const std::lock_guard lock(m_Writer->mutex);
    for (const HeldJob& job : m_Held)
    {
        if (!dropped(job)) continue;
        const auto it = m_Writer->queued.find(job.key);
        // With several held writes of one key the entry carries the last serial, so only that one
        // removes it.
        if (it != m_Writer->queued.end() && it->second.serial == job.serial) m_Writer->queued.erase(it);
    }
    std::erase_if(m_Held, dropped);
}

// Blocks until the writer has dealt with everything handed over, then delivers failures. Held
// writes are not waited for, since the writer does not have them yet.
void StoredSettings::WaitCommitted()
{
    if (m_Writer == nullptr) return;
    {
        std::unique_lock lock(m_Writer->mutex);
        const std::uint64_t last = m_HandedSerial;
        m_Writer->idle.wait(lock, [this, last] { return m_Writer->doneSerial >= last; });
    }
    DeliverFailures();
}

// Logs the first failure of a cause and only counts the following ones. Three writes failing alike
// give one log line and m_FailuresUnlogged 2; m_FailedWrites grows by 3.
void StoredSettings::NoteFailure(const std::string& error, const std::string& cause, std::uint64_t serial)
{
    ++m_FailedWrites;
    m_LastFailedSerial = serial;
    if (cause == m_FailingCause)
    {
        ++m_FailuresUnlogged;
        return;
    }
    m_FailingCause = cause;
    m_FailuresUnlogged = 0;
    Log::Error(error + " (further writes that fail for this reason are counted, not logged)");
}

// Closes a run of failures once a later write got through. If the last failure was serial 8, done
// 8 proves nothing, but 9 with no new failure does.
void StoredSettings::NoteStoredAgain(std::uint64_t done)
{
    if (m_FailingCause.empty() || done <= m_LastFailedSerial) return;
    Log::Info("StoredSettings: writes to " + QuotedText(m_File.string()) + " are stored again (" +
              std::to_string(m_FailuresUnlogged) + " more failed for the same reason: " + m_FailingCause +
              ")");
    m_FailingCause.clear();
    m_FailuresUnlogged = 0;
}

// Takes the writer's failures, logs them and calls the callbacks of the writes that failed. It
// runs on the thread that calls into the settings, so callbacks do not run on the writer thread.
void StoredSettings::DeliverFailures()
{
    if (m_Writer == nullptr) return;
    std::vector<Writer::Failure> failures;
    std::uint64_t done = 0;
    {
        const std::lock_guard lock(m_Writer->mutex);
        // Swapped out so that the callbacks run with the mutex free: QueueString locks it, and a
        // std::mutex cannot be locked twice by one thread.
        failures.swap(m_Writer->failures);
        done = m_Writer->doneSerial;
    }
    for (const Writer::Failure& failure : failures)
        NoteFailure(failure.error, failure.cause, failure.serial);
    if (failures.empty()) NoteStoredAgain(done);
    // Both lists run in serial order; callbacks run last, as they may queue again.
    std::vector<std::pair<FailureCallback, std::string>> calls;
    std::size_t next = 0;
    // Stops at the first write not yet done. A callback whose write was stored is removed here
    // without being called.
    while (!m_Callbacks.empty() && m_Callbacks.front().serial <= done)
    {
        QueuedCallback callback = std::move(m_Callbacks.front());
        m_Callbacks.pop_front();
        // Skips failures of writes without a callback. With failures 4 and 6 and callbacks 5 and
        // 6, 4 is skipped, 5 finds no match and is dropped, and 6 is called.
        while (next < failures.size() && failures[next].serial < callback.serial)
            ++next;
        if (next < failures.size() && failures[next].serial == callback.serial)
            calls.emplace_back(std::move(callback.onFailed), failures[next].error);
    }
    for (auto& [onFailed, error] : calls)
        onFailed(error);
}

// Adds the serials handed over but not done to the held writes: handed 7, done 5 and two held
// gives 4.
std::size_t StoredSettings::QueuedWrites() const
{
    if (m_Writer == nullptr) return 0;
    const std::lock_guard lock(m_Writer->mutex);
    return static_cast<std::size_t>(m_HandedSerial - m_Writer->doneSerial) + m_Held.size();
}

// Answers from the queued texts; a null value asks only whether the key is there. The text is
// copied under the lock, as the writer may erase the entry right after.
bool StoredSettings::ReadQueued(std::string_view key, std::string* value) const
{
    if (m_Writer == nullptr) return false;
    const std::lock_guard lock(m_Writer->mutex);
    const auto it = m_Writer->queued.find(key);
    if (it == m_Writer->queued.end()) return false;
    if (value != nullptr) *value = *it->second.value;
    return true;
}

// Starts the writer on the first queued write and again after a stop. On failure nothing is
// running, and the Writer's destructor closes what was opened.
bool StoredSettings::StartWriter()
{
    if (m_Writer != nullptr) return true;
    auto writer = std::make_unique<Writer>();
    writer->file = m_File.string();
    // No CREATE flag: Open has made the file already, and a writer should not start an empty one
    // in its place.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_EXRESCODE;
    const bool opened =
        sqlite3_open_v2(writer->file.c_str(), &writer->db, flags, nullptr) == SQLITE_OK &&
        sqlite3_busy_timeout(writer->db, static_cast<int>(m_BusyTimeout.count())) == SQLITE_OK &&
        sqlite3_exec(writer->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v3(writer->db, UpsertSql, -1, SQLITE_PREPARE_PERSISTENT, &writer->upsert, nullptr) ==
            SQLITE_OK;
    if (!opened)
    {
        Log::Error("StoredSettings.QueueString: the writer cannot open " + QuotedText(writer->file) + ": " +
                   (writer->db != nullptr ? sqlite3_errmsg(writer->db) : "out of memory") +
                   "; writes are made at once");
        return false;
    }
    // Both marks start at the last serial given out, so a new writer has nothing outstanding and
    // WaitCommitted returns at once.
    writer->doneSerial = m_LastSerial;
    m_HandedSerial = m_LastSerial;
    // The Writer stays at the same heap address when the unique_ptr is moved, so the thread can
    // keep a plain pointer.
    Writer* running = writer.get();
    writer->thread = std::thread([running] { running->Run(); });
    m_Writer = std::move(writer);
    return true;
}

// Hands over what is held, lets the writer finish its jobs and joins it. Close and SetBusyTimeout
// run WaitCommitted first, so the callbacks of earlier writes have had their turn; those left are
// dropped.
void StoredSettings::StopWriter()
{
    if (m_Writer == nullptr) return;
    HandOverHeld();
    {
        const std::lock_guard lock(m_Writer->mutex);
        // Set under the mutex, so the change cannot fall between the writer's test of it and its
        // going to sleep, where the wake-up would be lost.
        m_Writer->stop = true;
    }
    m_Writer->wake.notify_one();
    m_Writer->thread.join();
    std::unique_ptr<Writer> writer = std::move(m_Writer);
    // Whatever it did after the last delivery (nothing is queued once it stops).
    for (const Writer::Failure& failure : writer->failures)
        NoteFailure(failure.error, failure.cause, failure.serial);
    if (writer->failures.empty()) NoteStoredAgain(writer->doneSerial);
    m_Callbacks.clear();
}

// The shared read behind the getters. Failed means the store could not be asked, Missing that it
// has no such key; value is changed only on Found.
StoredSettings::ReadStatus StoredSettings::Read(std::string_view key, std::string& value,
                                                std::string_view place)
{
    sqlite3_stmt* statement = Prepared(SelectValue, place);
    StatementUse use(statement);
    if (statement == nullptr || !BindText(statement, 1, key, place) || ReadFaulted(key, place))
        return ReadStatus::Failed;
    // Must come before the SELECT. The writer removes a text only after its commit, so if none is
    // found here, the SELECT sees the committed row.
    if (ReadQueued(key, &value)) return ReadStatus::Found;

    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const int size = sqlite3_column_bytes(statement, 0);
        // Takes the size from SQLite, so zero characters inside a value do not cut it short.
        value.assign(text != nullptr ? text : "", static_cast<std::size_t>(size));
        return ReadStatus::Found;
    }
    if (rc == SQLITE_DONE) return ReadStatus::Missing;
    LogFailure(place, "key " + QuotedText(key) + " not read");
    return ReadStatus::Failed;
}

// Makes reads fail on demand while m_FailReads is set. It is asked before the queued texts, so a
// queued key fails as well.
bool StoredSettings::ReadFaulted(std::string_view key, std::string_view place)
{
    if (!m_FailReads) return false;
    Log::Error(std::string(place) + ": key " + QuotedText(key) + " not read in " +
               QuotedText(m_File.string()) + ": reads are made to fail");
    return true;
}

bool StoredSettings::Execute(const char* sql, std::string_view place)
{
    if (sqlite3_exec(m_Db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        LogFailure(place, std::string("\"") + sql + "\" failed");
        return false;
    }
    return true;
}

sqlite3_stmt* StoredSettings::Prepared(Statement which, std::string_view place)
{
    if (m_Db == nullptr)
    {
        Log::Error(std::string(place) + ": the stored settings are not open");
        return nullptr;
    }
    return m_Statements[which];
}

// SQLITE_STATIC means SQLite keeps the pointer without copying, so the text must outlive the
// statement's use.
bool StoredSettings::BindText(sqlite3_stmt* statement, int index, std::string_view text,
                              std::string_view place)
{
    // An empty view may have no data pointer, which SQLite would bind as NULL.
    const char* data = text.empty() ? "" : text.data();
    if (sqlite3_bind_text64(statement, index, data, text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK)
    {
        LogFailure(place, "cannot bind a text of " + std::to_string(text.size()) + " bytes");
        return false;
    }
    return true;
}

// For statements that return no rows; with autocommit on, the change is committed when step
// returns SQLITE_DONE.
bool StoredSettings::Run(sqlite3_stmt* statement, std::string_view place)
{
    if (sqlite3_step(statement) != SQLITE_DONE)
    {
        LogFailure(place, "failed");
        return false;
    }
    return true;
}

// Call it right after the failing SQLite call, since sqlite3_errmsg describes the connection's
// latest one.
void StoredSettings::LogFailure(std::string_view place, std::string_view what)
{
    Log::Error(std::string(place) + ": " + std::string(what) + " in " + QuotedText(m_File.string()) + ": " +
               (m_Db != nullptr ? sqlite3_errmsg(m_Db) : "not open"));
}

} // namespace engine
