#pragma once

#include "core/save/RecordFields.h"

#include <string>
#include <vector>

// Kept for the record's shape; nothing reads it.
struct NetExt
{
    std::vector<std::string> whiteList;

    RECORD_FIELDS(NetExt, whiteList)
};
