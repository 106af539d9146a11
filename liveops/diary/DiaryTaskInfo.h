#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/diary/NetDiaryTaskInfo.h"

#include <cstdint>
#include <string>

class DiaryTable;
class MainTaskTypeTable;

// One diary task on its record line (the record's list is complete before any task points
// into it). Progress counts from the event's first day, whatever page the task is on.
class DiaryTaskInfo
{
public:
    DiaryTaskInfo(const DiaryTable* table, const MainTaskTypeTable* typeTable, NetDiaryTaskInfo* line);
    DiaryTaskInfo(const DiaryTaskInfo&) = delete;
    DiaryTaskInfo& operator=(const DiaryTaskInfo&) = delete;

    // The task-event handler: v is the event's value.
    void UpdateData(int v);
    // Finished → taken; false for any other state.
    bool Take();
    // UpdateData bound to this task, equal every time it is made (for unregistering).
    engine::Action<int> UpdateHandler() const;

    std::int32_t Id() const { return m_Line->Id; }
    std::int32_t CurCount() const { return m_Line->CurCount; }
    std::int32_t TaskState() const { return m_Line->TaskState; }
    bool Finish() const { return m_Line->TaskState > 0; }
    bool Taked() const { return m_Line->TaskState == 2; }
    // The day page: Id / 1000.
    std::int32_t Day() const { return m_Line->Id / 1000; }

    const DiaryTable* Table = nullptr;
    const MainTaskTypeTable* TypeTable = nullptr;
    std::int32_t TotalCount = 0;
    GameEnum::TaskType TaskType = GameEnum::TaskType::None;
    bool IsSpecial = false;
    bool IsChallenge = false;
    bool isSign = false;
    bool isLock = true;
    std::string description;
    std::string artId;
    // Raised with the task after every change of its progress or state.
    engine::Signal<DiaryTaskInfo, DiaryTaskInfo*> OnChangeEvent;

private:
    NetDiaryTaskInfo* m_Line = nullptr;
    engine::LifetimeGuard m_Lifetime;
};
