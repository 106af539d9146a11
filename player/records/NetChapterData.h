#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>
#include <string>
#include <string_view>

// One saved dungeon chapter. RelationTableName names the chapter's class; saved records carry
// it, so the names stay as they are.
struct NetChapterData
{
    // MapTable row id
    std::int32_t Id = 0;
    std::string RelationTableName;
    bool UnLock = false;
    std::int32_t TodayAdCount = 0;
    // Unix seconds
    std::int32_t LastResetTime = 0;
    std::int32_t CurMaxLevelId = 0;
    std::int32_t CurSelectLevelId = 0;
    double MaxAtk = 0.0;
    std::int32_t MaxFloor = 0;

    NetChapterData() = default;
    // The class name is the map row's table name followed by "ChapterInfo".
    NetChapterData(std::int32_t id, std::string_view tableName)
        : Id(id), RelationTableName(std::string(tableName) + "ChapterInfo")
    {
    }

    RECORD_FIELDS(NetChapterData, Id, RelationTableName, UnLock, TodayAdCount, LastResetTime, CurMaxLevelId,
                  CurSelectLevelId, MaxAtk, MaxFloor)
};
