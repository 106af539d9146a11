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
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p)
        if (p == path.end() || *f != *p) return false;
    return p != path.end() && !p->empty();
}

} // namespace

bool ContentRoot::Set(const std::filesystem::path& folder)
{
    m_Folder.clear();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
    {
        Log::Error("ContentSystem: content folder '" + folder.string() + "' does not exist");
        return false;
    }
    std::filesystem::path canonical = std::filesystem::canonical(folder, error);
    if (error)
    {
        Log::Error("ContentSystem: content folder '" + folder.string() +
                   "' cannot be resolved: " + error.message());
        return false;
    }
    m_Folder = std::move(canonical);
    return true;
}

std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view file,
                                                          std::string_view address) const
{
    if (!IsSet())
    {
        Refuse(address, file, "cannot be read: no content folder is set");
        return std::nullopt;
    }
    if (file.empty() || file.find('\0') != std::string_view::npos)
    {
        Refuse(address, file, "is not a usable file name");
        return std::nullopt;
    }
    const std::filesystem::path relative{std::string(file)};
    if (relative.is_absolute() || relative.has_root_name() || relative.has_root_directory())
    {
        Refuse(address, file, "is an absolute path; content files are relative to the content folder");
        return std::nullopt;
    }
    std::error_code error;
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

std::optional<Bytes> ContentRoot::ReadResolved(const std::filesystem::path& path, std::string_view address)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error)
    {
        Refuse(address, path.string(), "cannot be read: " + error.message());
        return std::nullopt;
    }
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
    if (size > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
    {
        Refuse(address, path.string(), "could not be read to its end");
        return std::nullopt;
    }
    return bytes;
}

} // namespace engine
