#pragma once

#include "core/helpers/BerierPathItemData.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The "BezierPathConfig" resource: every stored path. Read by member name; missing members
// keep their defaults, unknown ones are ignored.
struct BerierPathData
{
    std::vector<BerierPathItemData> Paths;

    // None (logged, naming `place`) when the text is not such a record.
    static std::optional<BerierPathData> Parse(std::string_view text, std::string_view place);
    std::string ToText() const;
};
