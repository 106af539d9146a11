#pragma once

#include "core/save/RecordJson.h"

#include <cstdint>
#include <string>

namespace LumoFrameWork
{

// A package version record of the save backend's protocol; nothing requests it yet.
struct VersionData
{
    std::string url;
    std::string version;
    std::int32_t packageDays = 0;

    RECORD_FIELDS(VersionData, url, version, packageDays)
};

} // namespace LumoFrameWork
