#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine
{

class SkeletonData;

// Reads skeleton data from our JSON skeleton format (docs/content.md, "Skeletons"). A file that
// is not JSON or has no bones fails (none, logged); a faulty entry in it is logged with the
// place and skipped, and the rest is kept.
class SkeletonJson
{
public:
    // `place` names the file or address in log lines and is the data's name when the file
    // gives none.
    static std::shared_ptr<SkeletonData> Read(std::string_view text, std::string_view place);
    static std::shared_ptr<SkeletonData> FromJson(const nlohmann::json& root, std::string_view place);
};

} // namespace engine
