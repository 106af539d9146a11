/*
 * Picks the folder for stored data, creates it and remembers the one in use. Resolve takes the
 * folder from the command line or else from the environment and user database, makes it absolute,
 * tidies its spelling and creates it. It only returns the result: Current() stays empty until the
 * caller passes a folder to SetCurrent.
 */
#include "engine/storage/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace engine
{
namespace
{

constexpr std::string_view DataOption = "--data";

// A static inside the function is built on first use, so the path is ready even for code that runs
// during start-up of other globals.
std::filesystem::path& CurrentFolder()
{
    static std::filesystem::path folder;
    return folder;
}

// The folder asked for on the command line; the last "--data" wins. A "--data" without a value
// (or followed by another option) is reported and ignored rather than taken as a folder name.
std::optional<std::filesystem::path> RequestedFolder(int argc, char** argv)
{
    std::optional<std::filesystem::path> requested;
    for (int i = 1; i < argc && argv != nullptr; ++i)
    {
        if (argv[i] == nullptr) continue;
        const std::string_view arg = argv[i];
        if (arg == DataOption)
        {
            // In "--data --other" the second word is not taken as the value and is looked at as an
            // option of its own in the next round. A folder whose name starts with "--" can still
            // be given as "--data=--name".
            const bool hasValue = i + 1 < argc && argv[i + 1] != nullptr && argv[i + 1][0] != '\0' &&
                                  !std::string_view(argv[i + 1]).starts_with("--");
            if (!hasValue)
            {
                Log::Error("DataFolder.Resolve: \"--data\" needs a folder; using the default data folder");
                continue;
            }
            // The increment steps over the value, so it is not read again as an argument.
            requested = std::filesystem::path(argv[++i]);
        }
        else if (arg.starts_with(DataOption) && arg.size() > DataOption.size() &&
                 arg[DataOption.size()] == '=')
        {
            // The '=' test above keeps longer options such as "--database" from matching; for
            // "--data=/x" this leaves "/x".
            const std::string_view value = arg.substr(DataOption.size() + 1);
            if (value.empty())
            {
                Log::Error("DataFolder.Resolve: \"--data=\" needs a folder; using the default data folder");
                continue;
            }
            requested = std::filesystem::path(value);
        }
    }
    return requested;
}

// HOME wins over the user database, so a changed HOME is respected. Empty when neither gives a
// folder.
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system names no size; the buffer must not be empty, as getpwuid_r
    // stores the strings of the entry in it.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr)
        return found->pw_dir;
    return {};
}

} // namespace

std::filesystem::path DataFolder::Resolve(int argc, char** argv)
{
    std::filesystem::path folder;
    if (auto requested = RequestedFolder(argc, argv))
        folder = *requested;
    else
        folder = DefaultFolder();
    // Only DefaultFolder can give an empty path, and it has logged the reason by then.
    if (folder.empty()) return {};

    // Absolute, so a later change of working directory cannot move the data.
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    if (ec)
    {
        Log::Error("DataFolder.Resolve: cannot make " + QuotedText(folder.string()) +
                   " absolute: " + ec.message());
        return {};
    }
    // "/a/b/" and "/a/./b" name the same folder as "/a/b".
    absolute = absolute.lexically_normal();
    // After normalising, "/a/b/" still ends in an empty file name, and its parent path is "/a/b".
    // The root has no file name either and is left as it is.
    if (!absolute.has_filename() && absolute != absolute.root_path()) absolute = absolute.parent_path();
    if (!Create(absolute)) return {};
    return absolute;
}

const std::filesystem::path& DataFolder::Current()
{
    return CurrentFolder();
}

void DataFolder::SetCurrent(const std::filesystem::path& folder)
{
    CurrentFolder() = folder;
}

std::filesystem::path DataFolder::DefaultFolder()
{
    // Relative values of XDG_DATA_HOME are to be ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
        return std::filesystem::path(xdg) / FolderName;
    const std::string home = HomeFolder();
    if (home.empty())
    {
        Log::Error(
            "DataFolder.Resolve: no home folder (HOME is not set and the user has none); use --data DIR");
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share" / FolderName;
}

bool DataFolder::Create(const std::filesystem::path& folder)
{
    std::error_code ec;
    // The returned bool is not used, because it is false also when the folder was there already;
    // only the error code tells of a failure.
    std::filesystem::create_directories(folder, ec);
    if (ec)
    {
        Log::Error("DataFolder.Resolve: cannot create " + QuotedText(folder.string()) + ": " + ec.message());
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec))
    {
        Log::Error("DataFolder.Resolve: " + QuotedText(folder.string()) + " is not a folder");
        return false;
    }
    return true;
}

} // namespace engine
