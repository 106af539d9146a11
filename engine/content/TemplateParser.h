#pragma once

#include "engine/content/TemplateNode.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace engine
{

// Reads the JSON form of a view template (see docs/content.md). Malformed objects, members and
// components are logged, naming the template and the object, and skipped; only a root that is
// not an object fails the whole template.
class TemplateParser
{
public:
    // Deeper trees are cut off (logged) so a hostile file cannot exhaust the stack.
    static constexpr int MaxDepth = 64;

    static std::optional<TemplateNode> Parse(const nlohmann::ordered_json& json,
                                             std::string_view templateName);
};

} // namespace engine
