#pragma once

#include "engine/core/Action.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

// The key-value stored settings: text values by text key in one SQLite database. A Set is
// committed (and synced to disk) before the call returns, so a process killed at any moment
// keeps every write that had returned true. A QueueString returns at once: a writer thread with
// its own connection commits what is queued in order; reads see queued texts at once. The writes
// queued while a Batch is open form one unit, committed in one transaction when the last open
// batch ends: on disk all together or none of them, whatever kills the process. Main thread only (the writer
// thread is internal); other processes may open the same file and are waited for up to the busy timeout.
class StoredSettings
{
public:
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};

    StoredSettings();
    ~StoredSettings();
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;

    // The process-wide store the game reads and writes; closed until OpenMain.
    static StoredSettings& Main();
    // Opens Main() on <dataFolder>/settings.db.
    static bool OpenMain(const std::filesystem::path& dataFolder);

    // Opens (creating when missing) the database file; closes the one open before. A file that
    // cannot be opened or is not a settings database is left untouched and reported as false.
    bool Open(const std::filesystem::path& file);
    void Close();
    bool IsOpen() const { return m_Db != nullptr; }
    const std::filesystem::path& File() const { return m_File; }

    // What a read found. Only Missing means "nothing stored": a Failed key holds something that
    // could not be read (an I/O error, a damaged page, a lock held past the busy timeout), and
    // a default must never be written over it.
    enum class ReadStatus
    {
        Found,
        Missing,
        Failed,
    };

    // The value under key; value is left alone unless Found. A failure is logged.
    ReadStatus ReadString(std::string_view key, std::string& value);
    // Integers are kept as their decimal text; a text that is not one is logged and reads as
    // Missing (no integer is stored).
    ReadStatus ReadInt(std::string_view key, int& value);
    // The fallback when the key is missing or cannot be read; for settings whose failure to
    // read needs no care (use ReadString where a default would be written back).
    std::string GetString(std::string_view key, std::string_view fallback = "");
    // Committed before it returns, after every write queued before it.
    bool SetString(std::string_view key, std::string_view value);
    // Hands the write to the writer thread; reads of key answer value from now on. False
    // (logged and counted, onFailed not called) when it could not be stored at all. A write that then fails
    // to commit is counted in FailedWrites and its onFailed runs on the main thread, from DeliverFailures
    // (the next QueueString, WaitCommitted, Flush or Close).
    using FailureCallback = Action<const std::string&>;
    bool QueueString(std::string_view key, std::string_view value, FailureCallback onFailed = {});
    // Blocks until every queued write is committed or has failed, then delivers the failures.
    // Writes held by an open batch are not waited for: they are not handed over yet.
    void WaitCommitted();

    // While one is open (batches nest), queued writes are held back; when the outermost one
    // ends they go to the writer as one unit and are committed in one transaction. A unit that
    // cannot commit fails as a whole (every write of it counted and reported). A Set or delete
    // made while a batch is open is committed at once, and a held write of the same key (every
    // held write, for DeleteAll) is dropped, so the last write made is the one that stays.
    class Batch
    {
    public:
        explicit Batch(StoredSettings& settings);
        ~Batch();
        Batch(Batch&& other) noexcept;
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        Batch& operator=(Batch&&) = delete;
        // Ends it now (the destructor then does nothing).
        void End();

    private:
        StoredSettings* m_Settings;
    };
    // Writes held by the open batches.
    std::size_t HeldWrites() const { return m_Held.size(); }
    bool InBatch() const { return m_BatchDepth > 0; }
    // Runs the failure callbacks of queued writes that did not commit; never blocks.
    void DeliverFailures();
    // Queued writes not yet committed (or failed).
    std::size_t QueuedWrites() const;
    int GetInt(std::string_view key, int fallback = 0);
    bool SetInt(std::string_view key, int value);
    // False when the key is missing or cannot be read (logged).
    bool HasKey(std::string_view key);
    // True when the key is gone afterwards (also when it was never there).
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Every stored key that starts with prefix, in key order, after the queued writes are
    // committed; empty (logged) when they cannot be read.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix);
    // Waits for the queued writes (WaitCommitted), then moves committed writes from the
    // write-ahead log into the database file. Committed writes are durable without it.
    void Flush();

    // How long a statement waits for another connection's lock before failing.
    void SetBusyTimeout(std::chrono::milliseconds timeout);

    // Sets that did not commit since this object was made (whatever was opened since), so the
    // program can tell whether its saves at exit all reached the disk.
    std::uint64_t FailedWrites() const { return m_FailedWrites; }

    // For tests: while on, every read fails as a damaged database would (logged, Failed).
    void FailReadsForTest(bool fail) { m_FailReads = fail; }

private:
    enum Statement
    {
        SelectValue,
        UpsertValue,
        SelectKey,
        DeleteValue,
        DeleteEvery,
        StatementCount
    };

    bool Configure();
    bool Execute(const char* sql, std::string_view place);
    // Reads the value of a key; a failure is logged.
    ReadStatus Read(std::string_view key, std::string& value, std::string_view place);
    ReadStatus ReadInteger(std::string_view key, int& value, std::string_view place);
    // Logs and answers true while reads are made to fail.
    bool ReadFaulted(std::string_view key, std::string_view place);
    // The cached statement, reset and ready for binding; nullptr (logged) when not open.
    sqlite3_stmt* Prepared(Statement which, std::string_view place);
    bool BindText(sqlite3_stmt* statement, int index, std::string_view text, std::string_view place);
    // Steps a statement that returns no rows, then resets it.
    bool Run(sqlite3_stmt* statement, std::string_view place);
    void LogFailure(std::string_view place, std::string_view what);
    // A queued write that did not commit: counted, and logged unless the last failure had the
    // same cause (a locked or read-only store fails every write for one reason).
    void NoteFailure(const std::string& error, const std::string& cause, std::uint64_t serial);
    // Writes up to `done` went through with no failure: the failing cause, if any, is over.
    void NoteStoredAgain(std::uint64_t done);
    // True when the writer holds a queued text for key (copied into value).
    bool ReadQueued(std::string_view key, std::string* value) const;
    // Starts the writer thread on its own connection when it is not running; false, logged,
    // when its connection cannot be opened.
    bool StartWriter();
    void StopWriter();
    void EndBatch();
    // Hands the held writes to the writer as one unit.
    void HandOverHeld();
    // Drops the held writes of key (all of them when key is null).
    void DropHeld(const std::string_view* key);

    struct Writer;
    // A write queued while a batch is open, not yet handed to the writer.
    struct HeldJob
    {
        std::uint64_t serial;
        std::string key;
        std::shared_ptr<const std::string> value;
    };
    // A write handed to the writer whose failure callback waits here (main thread only).
    struct QueuedCallback
    {
        std::uint64_t serial;
        FailureCallback onFailed;
    };

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Statements[StatementCount] = {};
    std::filesystem::path m_File;
    std::chrono::milliseconds m_BusyTimeout = DefaultBusyTimeout;
    std::uint64_t m_FailedWrites = 0;
    std::string m_FailingCause;
    std::uint64_t m_FailuresUnlogged = 0;
    std::uint64_t m_LastFailedSerial = 0;
    bool m_FailReads = false;
    std::unique_ptr<Writer> m_Writer;
    std::deque<QueuedCallback> m_Callbacks;
    std::uint64_t m_LastSerial = 0;
    // The last serial handed to the writer (what WaitCommitted waits for).
    std::uint64_t m_HandedSerial = 0;
    int m_BatchDepth = 0;
    std::vector<HeldJob> m_Held;
};

} // namespace engine
