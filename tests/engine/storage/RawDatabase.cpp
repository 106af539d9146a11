/*
 * Opens an existing SQLite file directly and runs single statements on it, turning failures into
 * false or an "<error: ...>" text. A failed open leaves a null handle, which the other methods
 * check.
 */
#include "RawDatabase.h"

#include <sqlite3.h>

namespace storage_test
{

RawDatabase::RawDatabase(const std::filesystem::path& file)
{
    // Without the create flag a missing file is an error, not a new empty database.
    if (sqlite3_open_v2(file.c_str(), &m_Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
    {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(m_Db);
        m_Db = nullptr;
        return;
    }
    // Statements wait up to five seconds for another connection's lock before they fail.
    sqlite3_busy_timeout(m_Db, 5000);
}

RawDatabase::~RawDatabase()
{
    sqlite3_close(m_Db);
}

bool RawDatabase::Execute(const std::string& sql)
{
    return m_Db != nullptr && sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

std::string RawDatabase::Text(const std::string& sql)
{
    if (m_Db == nullptr) return "<error: not open>";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_Db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return std::string("<error: ") + sqlite3_errmsg(m_Db) + ">";
    std::string out;
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW)
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // A NULL column gives a null pointer and becomes "", the same as a query without rows. The
        // explicit length keeps embedded zero bytes.
        out.assign(text != nullptr ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
    }
    else if (rc != SQLITE_DONE)
        out = std::string("<error: ") + sqlite3_errmsg(m_Db) + ">";
    // Comes after the error text is read; an unfinalized statement would keep sqlite3_close from
    // closing the connection.
    sqlite3_finalize(statement);
    return out;
}

} // namespace storage_test
