/*
 * Builds the dungeon chapters from the saved records and routes play and level selection to them.
 * InitChapterInfos has to run first: it fills the saved list from MapTable if that is empty, then
 * wraps each record in a model made by ChapterInfoRegistry. UserMgr owns the models, while
 * curChapterInfo only points at the chapter being played. The calls for finishing, keys and waves
 * act on that current chapter, whereas the level arrows look a chapter up by id.
 */
#include "player/UserMgr.h"

#include "engine/core/Log.h"
#include "player/ChapterInfo.h"
#include "player/ChapterInfoRegistry.h"
#include "tables/TableManager.h"
#include "tables/rows/MapTable.h"

// Unlike SelectChapterInfo this accepts null, which leaves no current chapter, and raises no
// change event.
void UserMgr::SetCurChapterInfo(ChapterInfo* info)
{
    curChapterInfo = info;
    if (info != nullptr) info->ResetAllWave();
}

void UserMgr::InitChapterInfos()
{
    m_ChapterInfos.clear();
    // The current chapter may point into the list just cleared, so it is reset with it.
    curChapterInfo = nullptr;
    if (!_netUserInfo) return;
    std::vector<NetChapterData>& saved = _netUserInfo->ChapterInfos;
    // MapTable is read only for an empty list; otherwise the saved records are used as they are.
    if (saved.empty())
    {
        const TableRows<MapTable> rows = _tableManager->GetTables<MapTable>();
        if (!rows)
            engine::Log::Error(
                "UserMgr.InitChapterInfos: MapTable could not be read; no dungeon chapter is made");
        else
            // Every record first: the models keep pointers into the list.
            for (const MapTable* row : *rows)
                if (row != nullptr) saved.emplace_back(row->Id, row->TableName);
    }
    for (NetChapterData& record : saved)
        AddChapterInfo(record);
}

std::unique_ptr<ChapterInfo> UserMgr::NewChapterInfo(NetChapterData& record)
{
    std::unique_ptr<ChapterInfo> info = ChapterInfoRegistry::Create(record, _tableManager, this);
    if (!info)
        engine::Log::Error("UserMgr.NewChapterInfo: chapter " + std::to_string(record.Id) +
                           ": no chapter class \"" + record.RelationTableName +
                           "\"; the saved chapter is kept unchanged");
    return info;
}

void UserMgr::AddChapterInfo(NetChapterData& record)
{
    std::unique_ptr<ChapterInfo> info = NewChapterInfo(record);
    // A record without a matching chapter class gets no model, so GetChapterInfo returns null for
    // its id, but the record stays in the saved list.
    if (!info) return;
    info->ChangeCurSelectLevelId(info->CurSelectLevelId());
    m_ChapterInfos.push_back(std::move(info));
}

// The pointer is owned by m_ChapterInfos and ends with the next InitChapterInfos.
ChapterInfo* UserMgr::GetChapterInfo(std::int32_t id) const
{
    for (const auto& info : m_ChapterInfos)
        if (info->Id() == id) return info.get();
    return nullptr;
}

void UserMgr::SelectChapterInfo(ChapterInfo* info)
{
    if (info == nullptr)
    {
        engine::Log::Error("UserMgr.SelectChapterInfo: no chapter to enter");
        return;
    }
    curChapterInfo = info;
    info->ResetAllWave();
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::SetCurChapterInfoFinishLevel()
{
    if (curChapterInfo == nullptr) return;
    // The level is marked finished before the highest level is moved on, and listeners are told
    // once, after both steps.
    curChapterInfo->SetLevelFinish();
    curChapterInfo->AutoChangeCurMaxLevelId();
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::SetCurChapterInfoFinishLevelCurWave()
{
    if (curChapterInfo != nullptr) curChapterInfo->SetLevelCurWaveFinish();
}

void UserMgr::BackChapterKey()
{
    if (curChapterInfo == nullptr) return;
    curChapterInfo->BackKey();
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::CurChapterInfoNextWave()
{
    if (curChapterInfo == nullptr)
    {
        engine::Log::Error("UserMgr.CurChapterInfoNextWave: no dungeon is being played");
        return;
    }
    // On the last wave nothing moves on and no event is raised.
    if (curChapterInfo->IsLevelMaxWave()) return;
    curChapterInfo->NextWave();
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::PreChapterLevel(std::int32_t chapterId)
{
    ChapterInfo* info = GetChapterInfo(chapterId);
    if (info == nullptr) return;
    info->PreChangeCurSelectLevelId();
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::NextChapterLevel(std::int32_t chapterId)
{
    ChapterInfo* info = GetChapterInfo(chapterId);
    if (info == nullptr) return;
    info->NextChangeCurSelectLevelId();
    OnChapterInfoChangeEvent.Invoke();
}

void UserMgr::UpdateUnLock(std::int32_t) {}
