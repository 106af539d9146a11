#pragma once

#include <string>
#include <string_view>

// Path conversions of the content tools.
namespace Tools
{

// From the first "Assets" to the end, backslashes turned into slashes; empty (logged) when the
// path holds no "Assets".
std::string AbsoluteToRelativePath(std::string_view absolutePath);
// The full path of relativePath resolved against the current folder.
std::string RelativeToAbsolutePath(std::string_view relativePath);

} // namespace Tools
