#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/maintask/NetMainTaskInfo.h"

#include <cstdint>
#include <string>

class ArtResourceTable;
class MainTaskTable;
class MainTaskTypeTable;
class TableManager;

// One task of the main chain: its rows, its saved line (owned by the record) and the
// description the hub shows. A TaskReset task counts only while it is the current task.
class MainTaskInfo
{
public:
    // row, typeRow and tableManager may be nullptr; line must not be.
    MainTaskInfo(TableManager* tableManager, const MainTaskTable* row, const MainTaskTypeTable* typeRow,
                 NetMainTaskInfo* line);
    MainTaskInfo(const MainTaskInfo&) = delete;
    MainTaskInfo& operator=(const MainTaskInfo&) = delete;

    // Builds Des from the type's description text.
    void Refresh();
    // One task event with its value.
    void Update(int v);
    // Finished and not taken: taken and OnChangeEvent raised, true. Otherwise false, nothing changed.
    bool Take();
    // The handler the manager registers on the task channel; equal to any other made by this.
    engine::Action<int> UpdateHandler() const;

    std::int32_t Id() const { return m_Line->Id; }
    double CurCount() const { return m_Line->CurCount; }
    double CurCountAlways() const { return m_Line->CurCountAlways; }
    std::int32_t TaskState() const { return m_Line->TaskState; }
    bool Finish() const { return m_Line->TaskState > 0; }
    bool Taked() const { return m_Line->TaskState == 2; }
    bool TaskReset() const;

    const MainTaskTable* Table = nullptr;
    const MainTaskTypeTable* TaskTypeTable = nullptr;
    TableManager* tableManager = nullptr;
    std::int32_t TotalCount = 0;
    std::string totalStr;
    std::string RewardNum;
    const ArtResourceTable* RewardArtResourceTable = nullptr;
    std::string RewardIconId;
    GameEnum::TaskType TaskType = GameEnum::TaskType::None;
    bool Executing = false;
    bool IsSpecial = false;
    std::string Des;
    // Raised after every progress step and after a take.
    engine::Signal<MainTaskInfo, MainTaskInfo*> OnChangeEvent;

private:
    NetMainTaskInfo* m_Line;
    engine::LifetimeGuard m_Lifetime;
};
