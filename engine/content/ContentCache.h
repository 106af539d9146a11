#pragma once

#include "engine/content/ContentHash.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine
{

// One file of downloaded content, as its catalog gives it.
struct ContentCacheFile
{
    // The address the file serves (named in messages).
    std::string address;
    // Relative to the content root, '/' as separator; whoever reads the catalog checks that it
    // stays inside the root.
    std::string file;
    std::uint64_t size = 0;
    ContentHash hash;
};

// Whether a download was staged; when not, Error says why.
struct ContentStageResult
{
    std::string Error;

    explicit operator bool() const { return Error.empty(); }
};

// Where downloaded content lives inside the data folder, and how it is put in place:
//   <data>/ContentCache    the installed download, a whole content root (catalog and files);
//   <data>/ContentStaging  files downloaded and checked, waiting for the rest of the update.
// Nothing is staged unchecked: a download must have its file's size and digest. An install
// builds the new root beside the installed one (ContentCache.new) and swaps the two folders
// (the old one stepping aside as ContentCache.old), so the game sees either the old content or
// the new, never a mix; Recover finishes or undoes a swap that was cut off. Every file error
// is logged. Main thread only.
class ContentCache
{
public:
    static constexpr std::string_view CacheFolder = "ContentCache";
    static constexpr std::string_view StagingFolder = "ContentStaging";

    explicit ContentCache(std::filesystem::path dataFolder);

    const std::filesystem::path& CacheRoot() const { return m_Cache; }
    const std::filesystem::path& StagingRoot() const { return m_Staging; }

    // The content root to start on: the installed download when it has `catalogFile`, else the
    // content shipped with the game.
    static std::filesystem::path ActiveRoot(const std::filesystem::path& dataFolder,
                                            const std::filesystem::path& shipped,
                                            std::string_view catalogFile);
    // Finishes the swap of an install that was cut off, or drops its half-built folder.
    void Recover();

    // Whether `root` holds the file with its size and digest.
    bool HasFile(const std::filesystem::path& root, const ContentCacheFile& file);
    // Checks a download against the file's size and digest, then writes it into the staging
    // folder. Refused, with the reason, on a mismatch or a file error.
    ContentStageResult Stage(const ContentCacheFile& file, std::string_view bytes);
    // Builds the new content from `files` (each staged, or unchanged in `current`; an empty
    // file is made) and the `written` files (name, text: the catalog), then swaps it in.
    // False (logged) when a file is missing or cannot be written; the installed content is
    // then as it was. Staging is cleared after a swap.
    bool Install(const std::vector<ContentCacheFile>& files, const std::filesystem::path& current,
                 const std::vector<std::pair<std::string, std::string>>& written);
    void ClearStaging();

    // The catalog backup an update keeps while it runs: the files at the top of a content root.
    // Copies the files at the top of `from` into `to` (made when missing); nothing when `from`
    // does not exist. The error (empty: done).
    static std::string CopyTopFiles(const std::filesystem::path& from, const std::filesystem::path& to);
    static bool HasTopFiles(const std::filesystem::path& folder);
    static void RemoveTopFiles(const std::filesystem::path& folder);
    static void MakeFolder(const std::filesystem::path& folder);
    static void RemoveFolder(const std::filesystem::path& folder);
    // The bytes of a file, empty when it cannot be read.
    static std::string ReadWhole(const std::filesystem::path& file);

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

} // namespace engine
