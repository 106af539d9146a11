#pragma once

#include "core/save/RecordFields.h"
#include "player/records/NetIllustratedBookInfo.h"

#include <vector>

// The illustrated book's record (kind 12): whether the book is open and the level of each entry.
struct NetIllustratedBook
{
    bool UnLock = false;
    std::vector<NetIllustratedBookInfo> IllustratedBookInfoList;

    RECORD_FIELDS(NetIllustratedBook, UnLock, IllustratedBookInfoList)
};
