#pragma once

#include "startup/ContentUpdate/RemoteCatalog.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// Where downloaded content lives inside the data folder, and how it is put in place:
//   <data>/ContentCache    the installed download, a whole content root (catalog and files);
//   <data>/ContentStaging  files downloaded and checked, waiting for the rest of the update.
// An install builds the new root beside the installed one and swaps the two folders, so the
// game sees either the old content or the new, never a mix.
class ContentInstaller
{
public:
    static constexpr std::string_view CacheFolder = "ContentCache";
    static constexpr std::string_view StagingFolder = "ContentStaging";

    explicit ContentInstaller(std::filesystem::path dataFolder);

    const std::filesystem::path& CacheRoot() const { return m_Cache; }
    const std::filesystem::path& StagingRoot() const { return m_Staging; }

    // The content root to start on: the installed download when it has a catalog, else the
    // content shipped with the game.
    static std::filesystem::path ActiveRoot(const std::filesystem::path& dataFolder,
                                            const std::filesystem::path& shipped);
    // Finishes the swap of an install that was cut off, or drops its half-built folder.
    void Recover();

    // Whether `root` holds the entry's file with the catalog's digest.
    bool HasFile(const std::filesystem::path& root, const RemoteEntry& entry);
    // Writes a checked download into the staging folder; false (logged) on a file error.
    bool Stage(const RemoteEntry& entry, std::string_view bytes);
    // Builds the new content from the staged files and the unchanged files of `current`, then
    // swaps it in. False (logged) when a file is missing or cannot be written; the installed
    // content is then as it was.
    bool Install(const RemoteCatalog& catalog, const std::filesystem::path& current,
                 std::string_view catalogHash);
    void ClearStaging();

private:
    std::filesystem::path Building() const;
    std::filesystem::path Retired() const;
    // The digest of a file, remembered while the file keeps its size and time.
    std::string DigestOf(const std::filesystem::path& file, ContentHash::Kind kind);

    std::filesystem::path m_Data;
    std::filesystem::path m_Cache;
    std::filesystem::path m_Staging;

    struct Known
    {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time;
        std::string hex;
    };
    std::map<std::pair<std::string, int>, Known> m_Digests;
};
