#pragma once

#include <string>
#include <string_view>

// URL escaping and the version compare of GameMath.
namespace GameMath
{

enum class VersionComparisonResult : int
{
    EQUAL = 0,
    OLD = 1,
    NEW = 2,
    NON_COMPARABLE = 3,
};

// Form escaping (UTF-8, letters, digits and "-_.*" kept, other bytes as %XX), with every
// space written "%20".
std::string ClearUrl(std::string_view url);

// current against toCompare, part by part at ".": NEW at the first part where current is
// greater, OLD where smaller, EQUAL when all are equal; NON_COMPARABLE when the part counts
// differ or a part is not an integer (that case is logged).
VersionComparisonResult CompareVersions(std::string_view current, std::string_view toCompare);

} // namespace GameMath
