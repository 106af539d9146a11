#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/dailytask/NetDailyTaskInfo.h"

#include <cstdint>

class DailyTaskTable;
class MainTaskTypeTable;

// One daily task: its table rows and its saved line (owned by the record). It counts the task
// events of its type until its count is full.
class DailyTaskInfo
{
public:
    // row and typeRow may be nullptr (the task then never counts); line must not be.
    DailyTaskInfo(const DailyTaskTable* row, const MainTaskTypeTable* typeRow, NetDailyTaskInfo* line);
    DailyTaskInfo(const DailyTaskInfo&) = delete;
    DailyTaskInfo& operator=(const DailyTaskInfo&) = delete;

    // One task event: level types count one step per event, the others add the value.
    void Update(int v);
    // Finished and not taken: taken, OnChangeEvent raised, true. Otherwise false, nothing changed.
    bool Take();
    // The handler the manager registers on the task channel; equal to any other made by this.
    engine::Action<int> UpdateHandler() const;

    std::int32_t Id() const { return m_Line->Id; }
    std::int32_t CurCount() const { return m_Line->CurCount; }
    std::int32_t TaskState() const { return m_Line->TaskState; }
    bool Finish() const { return m_Line->TaskState > 0; }
    bool Taked() const { return m_Line->TaskState == 2; }

    const DailyTaskTable* Table = nullptr;
    const MainTaskTypeTable* TypeTable = nullptr;
    std::int32_t TotalCount = 0;
    GameEnum::TaskType TaskType = GameEnum::TaskType::None;
    bool IsSpecial = false;
    // Raised after every progress step and after a take.
    engine::Signal<DailyTaskInfo, DailyTaskInfo*> OnChangeEvent;

private:
    NetDailyTaskInfo* m_Line;
    engine::LifetimeGuard m_Lifetime;
};
