/*
 * Checks downloaded files, collects them in a staging folder and turns them into a complete
 * content root by swapping folders. Stage admits bytes that fit their catalog record, and Install
 * gathers each file from staging or the current root into a side folder, adds the written files
 * and then renames the folders. Recover looks at which folders exist to tell where an install
 * stopped, so it belongs before the installed content is used. HasFile and Install share the
 * digests remembered in m_Digests, which spare unchanged files a second hashing.
 */
#include "engine/content/ContentCache.h"

#include "engine/core/Log.h"
#include "engine/core/QuotedText.h"

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace engine
{
namespace
{

std::string Quote(const fs::path& path)
{
    return QuotedText(path.string(), '\'');
}

bool WriteWhole(const fs::path& file, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
    {
        Log::Error("ContentCache: cannot make the folder " + Quote(file.parent_path()) + ": " +
                   error.message());
        return false;
    }
    // Written beside it first, so a cut-off write never leaves a short file under the name.
    const fs::path part = file.string() + ".part";
    {
        // The inner scope closes the stream before the rename below, since Windows may refuse to
        // rename a file that is still open.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out errors of buffered bytes, which would otherwise
        // surface only in the destructor, unnoticed.
        out.flush();
        if (!out)
        {
            Log::Error("ContentCache: cannot write " + Quote(part));
            fs::remove(part, error);
            return false;
        }
    }
    fs::rename(part, file, error);
    if (error)
    {
        Log::Error("ContentCache: cannot put " + Quote(file) + " in place: " + error.message());
        fs::remove(part, error);
        return false;
    }
    return true;
}

// The bytes of a file; none when it cannot be opened.
std::optional<std::string> ReadBytes(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

ContentCache::ContentCache(fs::path dataFolder)
    : m_Data(std::move(dataFolder)), m_Cache(m_Data / std::string(CacheFolder)),
      m_Staging(m_Data / std::string(StagingFolder))
{
}

fs::path ContentCache::Building() const
{
    // The suffix is added to the folder's own name, so the result is a sibling of the cache and
    // the swap needs only renames within one parent folder.
    return m_Cache.string() + ".new";
}

fs::path ContentCache::Retired() const
{
    return m_Cache.string() + ".old";
}

fs::path ContentCache::ActiveRoot(const fs::path& dataFolder, const fs::path& shipped,
                                  std::string_view catalogFile)
{
    const fs::path cache = dataFolder / std::string(CacheFolder);
    std::error_code error;
    // Only the presence of the catalog file decides here; its content is not read, and an error
    // while looking counts as absent.
    return fs::is_regular_file(cache / std::string(catalogFile), error) ? cache : shipped;
}

void ContentCache::Recover()
{
    std::error_code error;
    // No cache but a retired folder means Install stopped between its two renames, so the old
    // content takes its name back.
    if (!fs::exists(m_Cache, error) && fs::exists(Retired(), error))
    {
        fs::rename(Retired(), m_Cache, error);
        if (error)
            Log::Error("ContentCache: cannot restore " + Quote(m_Cache) + ": " + error.message());
        else
            Log::Info("ContentCache: restored the installed content after a cut-off update");
    }
    fs::remove_all(Retired(), error);
    // Install clears staging only after its swap, so the downloads behind a half-built folder are
    // still there for another attempt.
    fs::remove_all(Building(), error);
}

std::string ContentCache::DigestOf(const fs::path& file, ContentHash::Kind kind)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return {};
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error) return {};
    // The kind is part of the key, so the SHA-256 and MD5 digests of one file are kept apart.
    const auto key = std::make_pair(file.string(), static_cast<int>(kind));
    // Both size and time must be unchanged for the stored digest to be reused; otherwise the file
    // is read and hashed again.
    if (const auto it = m_Digests.find(key);
        it != m_Digests.end() && it->second.size == size && it->second.time == time)
        return it->second.hex;
    const std::optional<std::string> bytes = ReadBytes(file);
    if (!bytes) return {};
    const std::string hex = ContentHash::Of(kind, *bytes).Hex();
    m_Digests[key] = Known{size, time, hex};
    return hex;
}

bool ContentCache::HasFile(const fs::path& root, const ContentCacheFile& file)
{
    // Joined to an empty root, the relative path would be looked up in the working directory.
    if (root.empty()) return false;
    const fs::path path = root / file.file;
    std::error_code error;
    // The size is compared first because it is cheap: a file of 90 bytes where the catalog says
    // 100 is turned down without being read.
    if (!fs::is_regular_file(path, error) || fs::file_size(path, error) != file.size) return false;
    return DigestOf(path, file.hash.GetKind()) == file.hash.Hex();
}

ContentStageResult ContentCache::Stage(const ContentCacheFile& file, std::string_view bytes)
{
    if (bytes.size() != file.size)
        return {"it has " + std::to_string(bytes.size()) + " bytes, the catalog says " +
                std::to_string(file.size)};
    if (!file.hash.Matches(bytes))
        return {std::string("its ") + file.hash.KindName() + " digest is not the catalog's"};
    if (!WriteWhole(m_Staging / file.file, bytes)) return {"it cannot be staged"};
    // An empty Error converts to true, so this is the success result.
    return {};
}

void ContentCache::ClearStaging()
{
    std::error_code error;
    fs::remove_all(m_Staging, error);
    if (error) Log::Error("ContentCache: cannot clear " + Quote(m_Staging) + ": " + error.message());
}

bool ContentCache::Install(const std::vector<ContentCacheFile>& files, const fs::path& current,
                           const std::vector<std::pair<std::string, std::string>>& written)
{
    std::error_code error;
    const fs::path building = Building();
    // Files left by an earlier attempt must not slip into the new root.
    fs::remove_all(building, error);

    // Each failure exit goes through here, so the half-built folder is removed and the caller can
    // return the false directly.
    auto giveUp = [&building](const std::string& why)
    {
        Log::Error("ContentCache: the update is not installed: " + why);
        std::error_code ignored;
        fs::remove_all(building, ignored);
        return false;
    };

    std::set<std::string> copied;
    for (const ContentCacheFile& file : files)
    {
        // Several addresses may name the same file; it is handled for the first one and skipped
        // for the others.
        if (!copied.insert(file.file).second) continue;
        fs::path source;
        // Staging is asked before the current root, and both must pass the size and digest check,
        // so a file altered on disk is not carried over.
        if (HasFile(m_Staging, file))
            source = m_Staging / file.file;
        else if (HasFile(current, file))
            source = current / file.file;
        else if (file.size == 0 && file.hash.Matches(std::string_view()))
        {
            // Nothing to download for an empty file: it is made here.
            if (!WriteWhole(building / file.file, {})) return giveUp("cannot write '" + file.file + "'");
            continue;
        }
        else
            return giveUp("the file '" + file.file + "' of '" + file.address +
                          "' is neither downloaded nor installed");
        const fs::path target = building / file.file;
        fs::create_directories(target.parent_path(), error);
        if (!error) fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        if (error) return giveUp("cannot copy " + Quote(source) + ": " + error.message());
    }
    // These come last, so a written file replaces a copied one of the same name.
    for (const auto& [name, text] : written)
        if (!WriteWhole(building / name, text)) return giveUp("cannot write '" + name + "'");

    // The swap: the old folder steps aside, the new one takes its name.
    const bool hadCache = fs::exists(m_Cache, error);
    if (hadCache)
    {
        // A folder cannot be renamed onto one that still has files in it, so an old retired folder
        // has to go first.
        fs::remove_all(Retired(), error);
        fs::rename(m_Cache, Retired(), error);
        if (error) return giveUp("cannot move " + Quote(m_Cache) + " aside: " + error.message());
    }
    fs::rename(building, m_Cache, error);
    if (error)
    {
        // The text is saved before the rollback, whose rename reuses the same error variable.
        const std::string why = error.message();
        if (hadCache) fs::rename(Retired(), m_Cache, error);
        return giveUp("cannot put the new content in place: " + why);
    }
    fs::remove_all(Retired(), error);
    ClearStaging();
    // The digests are stored by path, and the swap has put other files under the same cache paths.
    m_Digests.clear();
    return true;
}

std::string ContentCache::CopyTopFiles(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    // A missing source is not an error: the empty text returned here means done, with nothing
    // copied.
    if (from.empty() || !fs::exists(from, error)) return {};
    fs::create_directories(to, error);
    for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
    {
        if (!it->is_regular_file(error)) continue;
        fs::copy_file(it->path(), to / it->path().filename(), fs::copy_options::overwrite_existing, error);
    }
    return error ? error.message() : std::string();
}

bool ContentCache::HasTopFiles(const fs::path& folder)
{
    std::error_code error;
    // A folder that cannot be opened yields an end iterator, so the answer is false.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error)) return true;
    return false;
}

void ContentCache::RemoveTopFiles(const fs::path& folder)
{
    std::error_code error;
    // The paths are collected before the first removal, because it is unspecified whether a
    // running directory iterator notices deleted entries.
    std::vector<fs::path> files;
    if (!folder.empty() && fs::exists(folder, error))
        for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error)) files.push_back(it->path());
    for (const fs::path& file : files)
        fs::remove(file, error);
}

void ContentCache::MakeFolder(const fs::path& folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
}

void ContentCache::RemoveFolder(const fs::path& folder)
{
    std::error_code error;
    fs::remove_all(folder, error);
}

std::string ContentCache::ReadWhole(const fs::path& file)
{
    return ReadBytes(file).value_or(std::string());
}

} // namespace engine
