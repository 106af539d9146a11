#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine
{

// The key-value stored settings: text values by text key in one SQLite database. Every write
// is committed (and synced to disk) before the call returns, so a process killed at any moment
// keeps every write that had returned true. Main thread only; other processes may open the same
// file and are waited for up to the busy timeout.
class StoredSettings
{
public:
    static constexpr std::chrono::milliseconds DefaultBusyTimeout{5000};

    StoredSettings() = default;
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

    std::string GetString(std::string_view key, std::string_view fallback = "");
    bool SetString(std::string_view key, std::string_view value);
    // Integers are kept as their decimal text; a value that is not one reads as the fallback.
    int GetInt(std::string_view key, int fallback = 0);
    bool SetInt(std::string_view key, int value);
    bool HasKey(std::string_view key);
    // True when the key is gone afterwards (also when it was never there).
    bool DeleteKey(std::string_view key);
    bool DeleteAll();
    // Moves committed writes from the write-ahead log into the database file. Writes are
    // already durable without it.
    void Flush();

    // How long a statement waits for another connection's lock before failing.
    void SetBusyTimeout(std::chrono::milliseconds timeout);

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
    // Reads the value of a key; false when it is missing or cannot be read (logged).
    bool Read(std::string_view key, std::string& value, std::string_view place);
    // The cached statement, reset and ready for binding; nullptr (logged) when not open.
    sqlite3_stmt* Prepared(Statement which, std::string_view place);
    bool BindText(sqlite3_stmt* statement, int index, std::string_view text, std::string_view place);
    // Steps a statement that returns no rows, then resets it.
    bool Run(sqlite3_stmt* statement, std::string_view place);
    void LogFailure(std::string_view place, std::string_view what);

    sqlite3* m_Db = nullptr;
    sqlite3_stmt* m_Statements[StatementCount] = {};
    std::filesystem::path m_File;
    std::chrono::milliseconds m_BusyTimeout = DefaultBusyTimeout;
};

} // namespace engine
