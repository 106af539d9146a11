#pragma once

#include "core/save/RecordFields.h"

#include <string>
#include <vector>

// The saved red points: the keys lit now, in the order they were lit.
struct NetRedPointData
{
    std::vector<std::string> HaveRedKeys;

    RECORD_FIELDS(NetRedPointData, HaveRedKeys)
};
