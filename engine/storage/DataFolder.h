#pragma once

#include <filesystem>

namespace engine
{

// The folder that holds everything the game keeps on this device (stored settings, device id).
class DataFolder
{
public:
    // The folder named by "--data DIR" or "--data=DIR" on the command line, else
    // $XDG_DATA_HOME/idlebattle, else ~/.local/share/idlebattle; made absolute and created.
    // Empty (logged) when no folder can be made. Does not change Current().
    static std::filesystem::path Resolve(int argc, char** argv);
    // The folder chosen at start-up; empty until SetCurrent.
    static const std::filesystem::path& Current();
    static void SetCurrent(const std::filesystem::path& folder);

    static constexpr const char* FolderName = "idlebattle";

private:
    static std::filesystem::path DefaultFolder();
    static bool Create(const std::filesystem::path& folder);
};

} // namespace engine
