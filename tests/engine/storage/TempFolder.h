#pragma once

#include <filesystem>

namespace storage_test
{

// A fresh empty folder under the system temp folder, removed with everything in it afterwards.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_Path / child; }

private:
    std::filesystem::path m_Path;
};

} // namespace storage_test
