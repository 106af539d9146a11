#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace storage_test
{

// A plain SQLite connection of its own, to look at a settings file from outside the class under
// test (integrity, journal mode) or to hold its locks.
class RawDatabase
{
public:
    explicit RawDatabase(const std::filesystem::path& file);
    ~RawDatabase();
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    bool IsOpen() const { return m_Db != nullptr; }
    bool Execute(const std::string& sql);
    // The first column of the first row as text; "<error: ...>" when the query fails.
    std::string Text(const std::string& sql);

private:
    sqlite3* m_Db = nullptr;
};

} // namespace storage_test
