#pragma once

#include <filesystem>
#include <string>

struct sqlite3;

namespace testing_support
{

// Every write of one key to a settings file fails while this lives, as a store that cannot take
// that record would: triggers added through a connection of its own, dropped again at the end.
class RefusedWrites
{
public:
    RefusedWrites(const std::filesystem::path& file, const std::string& key);
    ~RefusedWrites();
    RefusedWrites(const RefusedWrites&) = delete;
    RefusedWrites& operator=(const RefusedWrites&) = delete;

    // The triggers are in place.
    bool Active() const { return m_Active; }
    // Drops them now.
    void Allow();

private:
    bool Execute(const std::string& sql);

    sqlite3* m_Db = nullptr;
    bool m_Active = false;
};

} // namespace testing_support
