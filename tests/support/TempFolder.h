#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace testing_support
{

// A fresh, empty folder of its own under the system's temporary folder (unique even across
// processes and tests running at once), removed with everything in it at the end.
class TempFolder
{
public:
    // The stem names the folder ("<stem>-XXXXXX"), so a leftover says which test made it.
    explicit TempFolder(std::string_view stem = "idlebattle-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return m_Path / child; }

    // Writes the bytes to a file below the folder, making the folders on its way.
    void Write(std::string_view relative, std::string_view bytes) const;
    // The whole file below the folder ("" when it cannot be read).
    std::string Read(std::string_view relative) const;

private:
    std::filesystem::path m_Path;
};

} // namespace testing_support
