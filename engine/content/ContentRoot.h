#pragma once

#include "engine/core/ByteView.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine
{

// The content folder and the one rule for reaching files in it: a relative path, resolved
// through symlinks, that stays inside the folder and names a regular file. Everything else is
// refused with a logged error naming the address and the path.
//
// The folder does not change while the game runs, so Set lists its files once and a plain
// path found in the listing is answered without asking the file system again; any other path
// (one with "..", one added later, one that is refused) takes the full check.
class ContentRoot
{
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr std::uintmax_t MaxFileSize = 256ull * 1024 * 1024;

    // False (logged) when the folder does not exist.
    bool Set(const std::filesystem::path& folder);
    void Clear();
    bool IsSet() const { return !m_Folder.empty(); }
    // Canonical form of the folder.
    const std::filesystem::path& Folder() const { return m_Folder; }

    std::optional<std::filesystem::path> Resolve(std::string_view file, std::string_view address) const;
    std::optional<Bytes> Read(std::string_view file, std::string_view address) const;
    // At most the first `count` bytes of the file (fewer when it is shorter), under the same rule.
    std::optional<Bytes> ReadHead(std::string_view file, std::size_t count, std::string_view address) const;
    static std::optional<Bytes> ReadResolved(const std::filesystem::path& path, std::string_view address);

private:
    void List();
    std::optional<std::filesystem::path> Listed(const std::filesystem::path& relative) const;

    std::filesystem::path m_Folder;
    // Regular files below the folder by their relative path ('/' separated), and the symlinks
    // among them that lead to a regular file inside the folder, with where they lead.
    std::unordered_set<std::string> m_Files;
    std::unordered_map<std::string, std::filesystem::path> m_Links;
};

} // namespace engine
