#pragma once

#include <cstdint>

struct NetChapterData;
class TableManager;
class UserMgr;

// A dungeon chapter held by the player: one model per saved chapter record. The battle builds
// the four kinds over this base and registers them by class name (ChapterInfoRegistry); the
// player record only calls the operations below.
class ChapterInfo
{
public:
    // The record stays in the player record and must outlive the model.
    ChapterInfo(NetChapterData& record, TableManager* tableManager, UserMgr* userMgr);
    virtual ~ChapterInfo();
    ChapterInfo(const ChapterInfo&) = delete;
    ChapterInfo& operator=(const ChapterInfo&) = delete;

    // MapTable row id.
    std::int32_t Id() const;
    std::int32_t CurSelectLevelId() const;
    NetChapterData& Record() const { return *m_Record; }

    // Starts the selected level again at wave 0.
    virtual void ResetAllWave() = 0;
    // Selects a level and loads its monsters.
    virtual void ChangeCurSelectLevelId(std::int32_t levelId) = 0;
    virtual void SetLevelFinish() = 0;
    virtual void AutoChangeCurMaxLevelId() = 0;
    virtual void SetLevelCurWaveFinish() = 0;
    // Gives the entry key back.
    virtual void BackKey() = 0;
    virtual bool IsLevelMaxWave() const = 0;
    virtual void NextWave() = 0;
    virtual void PreChangeCurSelectLevelId() = 0;
    virtual void NextChangeCurSelectLevelId() = 0;

protected:
    TableManager* m_TableManager = nullptr;
    UserMgr* m_UserMgr = nullptr;

private:
    NetChapterData* m_Record = nullptr;
};
