/*
 * Makes SQLite itself refuse writes of one key, by storing two aborting triggers in the settings
 * database, where they act on other connections' writes too. The constructor installs them; Allow,
 * which the destructor also runs, drops them.
 */
#include "support/RefusedWrites.h"

#include <sqlite3.h>

namespace testing_support
{
namespace
{

// The key as an SQL text literal.
std::string Literal(const std::string& text)
{
    // A quote inside the key is doubled, so it's becomes 'it''s' and does not end the literal
    // early.
    std::string quoted = "'";
    for (const char c : text)
    {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'";
}

} // namespace

RefusedWrites::RefusedWrites(const std::filesystem::path& file, const std::string& key)
{
    if (sqlite3_open_v2(file.c_str(), &m_Db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) return;
    sqlite3_busy_timeout(m_Db, 5000);
    const std::string when =
        " ON settings WHEN NEW.key = " + Literal(key) + " BEGIN SELECT RAISE(ABORT, 'refused'); END";
    m_Active = Execute("CREATE TRIGGER refused_insert BEFORE INSERT" + when) &&
               Execute("CREATE TRIGGER refused_update BEFORE UPDATE" + when);
}

RefusedWrites::~RefusedWrites()
{
    Allow();
    // SQLite usually hands out a handle even when opening fails, so it is closed here in either
    // case; closing null does nothing.
    sqlite3_close(m_Db);
}

void RefusedWrites::Allow()
{
    if (m_Db == nullptr) return;
    Execute("DROP TRIGGER IF EXISTS refused_insert");
    Execute("DROP TRIGGER IF EXISTS refused_update");
    m_Active = false;
}

bool RefusedWrites::Execute(const std::string& sql)
{
    return sqlite3_exec(m_Db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

} // namespace testing_support
