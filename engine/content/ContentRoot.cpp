/*
 * Turns a relative file name into a path inside one content folder, and reads files through that
 * rule. Set fixes the canonical folder and lists it once; Resolve first looks a name up in that
 * listing and otherwise resolves it on disk and checks where it ends up. Read and ReadHead go
 * through Resolve, while ReadResolved takes a path that has already passed it. A refusal along the
 * way is logged and comes back as nullopt.
 */
#include "engine/content/ContentRoot.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <system_error>

namespace engine
{
namespace
{

void Refuse(std::string_view address, std::string_view file, std::string_view why)
{
    Log::Error("ContentSystem: address '" + std::string(address) + "' file '" + std::string(file) + "' " +
               std::string(why));
}

// True when `path` lies strictly below `folder` (both canonical).
bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    // Compared component by component, not as text: for folder /game/content the path
    // /game/content2/a.json fails at "content2", although it begins with the same characters. The
    // end test comes first because a path shorter than the folder must not be dereferenced.
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p)
        if (p == path.end() || *f != *p) return false;
    // Needs at least one more component than the folder, so the folder itself is not inside; an
    // empty component, as a trailing slash leaves, does not count either.
    return p != path.end() && !p->empty();
}

} // namespace

bool ContentRoot::Set(const std::filesystem::path& folder)
{
    // Cleared before any check, so a failed Set leaves IsSet false and Resolve refuses everything,
    // even if an earlier folder was set.
    m_Folder.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        Log::Error("ContentSystem: content folder '" + folder.string() + "' does not exist");
        return false;
    }
    // IsInside compares canonical paths, so the folder must have its own symlinks and dots
    // resolved, or resolved files would not match it.
    std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    if (error)
    {
        Log::Error("ContentSystem: content folder '" + folder.string() +
                   "' cannot be resolved: " + error.message());
        return false;
    }
    m_Folder = std::move(canonical);
    // Must follow the assignment above: List walks m_Folder and makes its keys relative to it.
    List();
    return true;
}

void ContentRoot::Clear()
{
    m_Folder.clear();
    m_Files.clear();
    m_Links.clear();
}

void ContentRoot::List()
{
    m_Files.clear();
    m_Links.clear();
    std::error_code error;
    // Directory symlinks are not followed: paths through them take the full check.
    std::filesystem::recursive_directory_iterator it(m_Folder, std::filesystem::directory_options::none,
                                                     error);
    for (; !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        const std::filesystem::directory_entry& entry = *it;
        std::error_code entryError;
        // Symlinks are tested first because is_regular_file follows links and would take a link to
        // a file for the file itself. A link goes into the listing only when its final target
        // passes the same test as in Resolve; otherwise it is left to the full check.
        if (entry.is_symlink(entryError))
        {
            const std::filesystem::path target = std::filesystem::canonical(entry.path(), entryError);
            if (entryError || !IsInside(m_Folder, target) ||
                !std::filesystem::is_regular_file(target, entryError))
                continue;
            m_Links.emplace(entry.path().lexically_relative(m_Folder).generic_string(), target);
        }
        else if (entry.is_regular_file(entryError))
        {
            // Keys are relative with '/' on every platform: /game/content/ui/menu.json below
            // /game/content becomes "ui/menu.json". Listed builds its key the same way, and the
            // two must stay alike.
            m_Files.insert(entry.path().lexically_relative(m_Folder).generic_string());
        }
    }
    if (error)
    {
        // Not fatal: every path then takes the full check.
        Log::Error("ContentSystem: content folder '" + m_Folder.string() +
                   "' could not be listed: " + error.message());
        // A walk that broke off midway leaves a partial listing, so both containers are emptied
        // together.
        m_Files.clear();
        m_Links.clear();
    }
}

std::optional<std::filesystem::path> ContentRoot::Listed(const std::filesystem::path& relative) const
{
    // ".." after a symlinked folder leads somewhere else than the text says: the full check.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    // Drops "." parts and doubled separators, so "ui/./menu.json" finds "ui/menu.json". The match
    // is exact in letter case; a name that differs only in case misses and goes to the full check.
    const std::filesystem::path normal = relative.lexically_normal();
    const std::string key = normal.generic_string();
    if (m_Files.count(key) != 0) return m_Folder / normal;
    if (const auto link = m_Links.find(key); link != m_Links.end()) return link->second;
    return std::nullopt;
}

std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view file,
                                                          std::string_view address) const
{
    if (!IsSet())
    {
        Refuse(address, file, "cannot be read: no content folder is set");
        return std::nullopt;
    }
    // An embedded NUL would end the name early in the operating system's calls, so the file opened
    // would not be the one named here.
    if (file.empty() || file.find('\0') != std::string_view::npos)
    {
        Refuse(address, file, "is not a usable file name");
        return std::nullopt;
    }
    const std::filesystem::path relative{std::string(file)};
    // Joining with operator/ lets such a path replace the folder: content / "/a.json" is just
    // "/a.json". On Windows "C:a.json" and "\a.json" are not absolute by is_absolute, hence the
    // other two tests.
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    {
        Refuse(address, file, "is an absolute path; content files are relative to the content folder");
        return std::nullopt;
    }
    if (auto listed = Listed(relative)) return listed;
    std::error_code error;
    // The weak form accepts a path whose last parts do not exist, so a missing file gets as far as
    // the "does not exist" message below.
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(m_Folder / relative, error);
    if (error)
    {
        Refuse(address, file, "cannot be resolved: " + error.message());
        return std::nullopt;
    }
    // Checked after symlinks are followed, so a link that leaves the folder is refused too.
    if (!IsInside(m_Folder, resolved))
    {
        Refuse(address, file, "is outside the content folder");
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(resolved, error))
    {
        Refuse(address, file,
               std::filesystem::exists(resolved, error) ? "is not a regular file" : "does not exist");
        return std::nullopt;
    }
    return resolved;
}

std::optional<Bytes> ContentRoot::Read(std::string_view file, std::string_view address) const
{
    const auto path = Resolve(file, address);
    if (!path) return std::nullopt;
    return ReadResolved(*path, address);
}

std::optional<Bytes> ContentRoot::ReadHead(std::string_view file, std::size_t count,
                                           std::string_view address) const
{
    const auto path = Resolve(file, address);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in)
    {
        Refuse(address, path->string(), "cannot be opened");
        return std::nullopt;
    }
    // Allocated at the full count before reading, and MaxFileSize is not applied here, so callers
    // should ask for small heads.
    Bytes bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    // Reaching the end early sets eof and fail but not bad, so a short file is no error: asking 16
    // bytes of a 10-byte file gives gcount 10, and the buffer is cut to 10.
    if (in.bad())
    {
        Refuse(address, path->string(), "could not be read");
        return std::nullopt;
    }
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Does not check where the path lies; callers pass one that came from Resolve.
std::optional<Bytes> ContentRoot::ReadResolved(const std::filesystem::path& path, std::string_view address)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
    {
        Refuse(address, path.string(), "cannot be read: " + error.message());
        return std::nullopt;
    }
    // A file of exactly 268435456 bytes still passes.
    if (size > MaxFileSize)
    {
        Refuse(address, path.string(), "is too large (" + std::to_string(size) + " bytes)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Refuse(address, path.string(), "cannot be opened");
        return std::nullopt;
    }
    Bytes bytes(static_cast<std::size_t>(size));
    // An empty file skips the read and yields an empty buffer, which is distinct from nullopt. A
    // file that shrank since its size was taken fails here instead of leaving zero bytes at the
    // tail.
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    {
        Refuse(address, path.string(), "could not be read to its end");
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
