#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>
#include <string>

// Package information; only the loading state reads it.
struct NetPackageInfo
{
    std::string url;
    std::string version;
    std::int32_t androidPassed = 0;
    std::int32_t iosPassed = 0;
    std::string ext;

    RECORD_FIELDS(NetPackageInfo, url, version, androidPassed, iosPassed, ext)
};
