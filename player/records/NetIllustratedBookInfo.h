#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One entry of the illustrated book as saved.
struct NetIllustratedBookInfo
{
    std::int32_t Id = 0;
    std::int32_t CurLv = 0;

    RECORD_FIELDS(NetIllustratedBookInfo, Id, CurLv)
};
