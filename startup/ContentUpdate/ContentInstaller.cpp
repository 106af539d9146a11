/*
 * Keeps downloaded content in a staging folder and turns it into the installed folder. Install
 * assembles a complete new folder from staged and current files, checking each against its catalog
 * entry, writes the catalog last and then swaps folders by renaming. Recover repairs a swap that
 * was cut off and clears the leftovers, so it belongs before an update begins. Digests of files
 * already read are remembered in m_Digests until an install succeeds.
 */
#include "startup/ContentUpdate/ContentInstaller.h"

#include "engine/core/Log.h"
#include "engine/storage/QuotedText.h"

#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace
{

bool WriteWhole(const fs::path& file, std::string_view bytes)
{
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    if (error)
    {
        engine::Log::Error("ContentInstaller: cannot make the folder " +
                           engine::QuotedText(file.parent_path().string(), '\'') + ": " + error.message());
        return false;
    }
    // Written beside it first, so a cut-off write never leaves a short file under the name.
    const fs::path part = file.string() + ".part";
    {
        // The inner block closes the stream before the rename, which some platforms refuse for an
        // open file. The flush brings out write errors while they can still be tested.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out)
        {
            engine::Log::Error("ContentInstaller: cannot write " + engine::QuotedText(part.string(), '\''));
            fs::remove(part, error);
            return false;
        }
    }
    fs::rename(part, file, error);
    if (error)
    {
        engine::Log::Error("ContentInstaller: cannot put " + engine::QuotedText(file.string(), '\'') +
                           " in place: " + error.message());
        fs::remove(part, error);
        return false;
    }
    return true;
}

} // namespace

// The two other folders are built from m_Data, so m_Data has to be declared before them in the
// class.
ContentInstaller::ContentInstaller(fs::path dataFolder)
    : m_Data(std::move(dataFolder)), m_Cache(m_Data / std::string(CacheFolder)),
      m_Staging(m_Data / std::string(StagingFolder))
{
}

// Appending to the text names a sibling of the cache folder, not a child, so the swap is a rename
// within one parent folder.
fs::path ContentInstaller::Building() const
{
    return m_Cache.string() + ".new";
}

fs::path ContentInstaller::Retired() const
{
    return m_Cache.string() + ".old";
}

fs::path ContentInstaller::ActiveRoot(const fs::path& dataFolder, const fs::path& shipped)
{
    const fs::path cache = dataFolder / std::string(CacheFolder);
    std::error_code error;
    // The catalog file marks a complete cache: Install writes the catalog after the content files,
    // and without it the shipped content is used.
    return fs::is_regular_file(cache / std::string(RemoteCatalog::CatalogFile), error) ? cache : shipped;
}

void ContentInstaller::Recover()
{
    std::error_code error;
    // This is the state left by a stop between the two renames of Install: the old folder has
    // stepped aside and nothing has taken its name.
    if (!fs::exists(m_Cache, error) && fs::exists(Retired(), error))
    {
        fs::rename(Retired(), m_Cache, error);
        if (error)
            engine::Log::Error("ContentInstaller: cannot restore " +
                               engine::QuotedText(m_Cache.string(), '\'') + ": " + error.message());
        else
            engine::Log::Info("ContentInstaller: restored the installed content after a cut-off update");
    }
    fs::remove_all(Retired(), error);
    fs::remove_all(Building(), error);
}

// Hashing reads the whole file, so the result is kept by path and kind and reused while size and
// write time are unchanged. A file that cannot be read gives an empty text.
std::string ContentInstaller::DigestOf(const fs::path& file, ContentHash::Kind kind)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(file, error);
    if (error) return {};
    const fs::file_time_type time = fs::last_write_time(file, error);
    if (error) return {};
    const auto key = std::make_pair(file.string(), static_cast<int>(kind));
    if (const auto it = m_Digests.find(key);
        it != m_Digests.end() && it->second.size == size && it->second.time == time)
        return it->second.hex;
    std::ifstream in(file, std::ios::binary);
    if (!in) return {};
    std::ostringstream bytes;
    // An empty file inserts nothing and leaves the text empty, which is then hashed like any
    // other.
    bytes << in.rdbuf();
    const std::string text = bytes.str();
    const std::string hex = ContentHash::Of(kind, text).Hex();
    m_Digests[key] = Known{size, time, hex};
    return hex;
}

bool ContentInstaller::HasFile(const fs::path& root, const RemoteEntry& entry)
{
    if (root.empty()) return false;
    const fs::path file = root / entry.file;
    std::error_code error;
    // The size is compared first because it costs no read; a file of the wrong length is never
    // hashed.
    if (!fs::is_regular_file(file, error) || fs::file_size(file, error) != entry.size) return false;
    return DigestOf(file, entry.hash.GetKind()) == entry.hash.Hex();
}

// Writes the bytes as given; Install compares size and digest through HasFile before it uses the
// file.
bool ContentInstaller::Stage(const RemoteEntry& entry, std::string_view bytes)
{
    return WriteWhole(m_Staging / entry.file, bytes);
}

void ContentInstaller::ClearStaging()
{
    std::error_code error;
    fs::remove_all(m_Staging, error);
    if (error)
        engine::Log::Error("ContentInstaller: cannot clear " + engine::QuotedText(m_Staging.string(), '\'') +
                           ": " + error.message());
}

bool ContentInstaller::Install(const RemoteCatalog& catalog, const fs::path& current,
                               std::string_view catalogHash)
{
    std::error_code error;
    const fs::path building = Building();
    // Files left from an earlier attempt must not end up in the new folder.
    fs::remove_all(building, error);

    // Logs, removes the half-built folder and returns false, so a caller can return its result
    // directly. It uses its own error code and leaves the outer one untouched.
    auto giveUp = [&building](const std::string& why)
    {
        engine::Log::Error("ContentInstaller: the update is not installed: " + why);
        std::error_code ignored;
        fs::remove_all(building, ignored);
        return false;
    };

    std::set<std::string> copied;
    for (const RemoteEntry& entry : catalog.Entries())
    {
        // Addresses that share a file need it copied once.
        if (!copied.insert(entry.file).second) continue;
        fs::path source;
        // A staged file is preferred over the current one. Both are copied, not moved, so the
        // installed folder stays whole if a later file is missing.
        if (HasFile(m_Staging, entry))
            source = m_Staging / entry.file;
        else if (HasFile(current, entry))
            source = current / entry.file;
        else if (entry.size == 0 && entry.hash.Matches(std::string_view()))
        {
            // Nothing to download for an empty file: it is made here.
            if (!WriteWhole(building / entry.file, {})) return giveUp("cannot write '" + entry.file + "'");
            continue;
        }
        else
            return giveUp("the file '" + entry.file + "' of '" + entry.address +
                          "' is neither downloaded nor installed");
        const fs::path target = building / entry.file;
        fs::create_directories(target.parent_path(), error);
        if (!error) fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
        if (error)
            return giveUp("cannot copy " + engine::QuotedText(source.string(), '\'') + ": " +
                          error.message());
    }
    if (!WriteWhole(building / std::string(RemoteCatalog::CatalogFile), catalog.Text()) ||
        !WriteWhole(building / std::string(RemoteCatalog::HashFile), catalogHash))
        return giveUp("cannot write the catalog");

    // The swap: the old folder steps aside, the new one takes its name.
    const bool hadCache = fs::exists(m_Cache, error);
    if (hadCache)
    {
        // A rename onto a folder that still has files fails, so an old leftover goes first.
        fs::remove_all(Retired(), error);
        fs::rename(m_Cache, Retired(), error);
        if (error)
            return giveUp("cannot move " + engine::QuotedText(m_Cache.string(), '\'') +
                          " aside: " + error.message());
    }
    fs::rename(building, m_Cache, error);
    if (error)
    {
        // The reason is saved before the old folder is renamed back, because that call overwrites
        // error.
        const std::string why = error.message();
        if (hadCache) fs::rename(Retired(), m_Cache, error);
        return giveUp("cannot put the new content in place: " + why);
    }
    fs::remove_all(Retired(), error);
    ClearStaging();
    // The cache paths now name new files, so digests remembered for them no longer apply.
    m_Digests.clear();
    return true;
}
