/*
 * Reads the chapter's ids through a pointer to its saved record on every call, so no second copy
 * can go stale.
 */
#include "player/ChapterInfo.h"

#include "player/records/NetChapterData.h"

ChapterInfo::ChapterInfo(NetChapterData& record, TableManager* tableManager, UserMgr* userMgr)
    : m_TableManager(tableManager), m_UserMgr(userMgr), m_Record(&record)
{
}

ChapterInfo::~ChapterInfo() = default;

std::int32_t ChapterInfo::Id() const
{
    return m_Record->Id;
}

std::int32_t ChapterInfo::CurSelectLevelId() const
{
    return m_Record->CurSelectLevelId;
}
