#pragma once

#include "engine/core/ByteView.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine
{

// The content folder and the one rule for reaching files in it: a relative path, resolved
// through symlinks, that stays inside the folder and names a regular file. Everything else is
// refused with a logged error naming the address and the path.
class ContentRoot
{
public:
    // Files larger than this are refused rather than read into memory.
    static constexpr std::uintmax_t MaxFileSize = 256ull * 1024 * 1024;

    // False (logged) when the folder does not exist.
    bool Set(const std::filesystem::path& folder);
    void Clear() { m_Folder.clear(); }
    bool IsSet() const { return !m_Folder.empty(); }
    // Canonical form of the folder.
    const std::filesystem::path& Folder() const { return m_Folder; }

    std::optional<std::filesystem::path> Resolve(std::string_view file, std::string_view address) const;
    std::optional<Bytes> Read(std::string_view file, std::string_view address) const;
    static std::optional<Bytes> ReadResolved(const std::filesystem::path& path, std::string_view address);

private:
    std::filesystem::path m_Folder;
};

} // namespace engine
