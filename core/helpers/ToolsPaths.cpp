/*
 * Converts paths between their full form and the form starting at "Assets". Both directions work
 * on the path text without requiring the file to exist, and both log a failure and return an empty
 * string.
 */
#include "core/helpers/ToolsPaths.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Tools
{

std::string AbsoluteToRelativePath(std::string_view absolutePath)
{
    const std::size_t at = absolutePath.find("Assets");
    if (at == std::string_view::npos)
    {
        engine::Log::Error("Tools.AbsoluteToRelativePath: no \"Assets\" in " + std::string(absolutePath));
        return {};
    }
    std::string relative(absolutePath.substr(at));
    // "C:\Game\Assets\a.png" becomes "Assets/a.png".
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return relative;
}

std::string RelativeToAbsolutePath(std::string_view relativePath)
{
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(relativePath), error);
    if (error)
    {
        engine::Log::Error("Tools.RelativeToAbsolutePath: " + error.message());
        return {};
    }
    // Normalizing folds "." and ".." by text alone: "../a.txt" in "/work/app" gives "/work/a.txt".
    return full.lexically_normal().string();
}

} // namespace Tools
