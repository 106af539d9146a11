#pragma once

#include <filesystem>

namespace save_test
{

// A fresh folder under the system temp folder, removed with its contents afterwards.
class SaveTempDir
{
public:
    SaveTempDir();
    ~SaveTempDir();
    SaveTempDir(const SaveTempDir&) = delete;
    SaveTempDir& operator=(const SaveTempDir&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_Path / child; }

private:
    std::filesystem::path m_Path;
};

} // namespace save_test
