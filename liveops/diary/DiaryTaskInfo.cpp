/*
 * Counts task events into a saved line and moves its state from 0 to 1 to 2. Progress and state
 * live in that line, not here, so it must stay in place while the task lives. UpdateData and Take
 * raise OnChangeEvent after writing, so a listener reads the new state.
 */
#include "liveops/diary/DiaryTaskInfo.h"

#include "tables/rows/DiaryTable.h"

#include <algorithm>
#include <limits>

DiaryTaskInfo::DiaryTaskInfo(const DiaryTable* table, const MainTaskTypeTable* typeTable,
                             NetDiaryTaskInfo* line)
    : Table(table), TypeTable(typeTable), m_Line(line)
{
    TotalCount = Table->TargetNum;
    TaskType = static_cast<GameEnum::TaskType>(Table->TaskType);
    // A challenge task sets both flags, so UpdateData has to test IsChallenge first.
    IsSpecial =
        TaskType == GameEnum::TaskType::ChallengeLevel1002 || TaskType == GameEnum::TaskType::FinishLevel1020;
    IsChallenge = TaskType == GameEnum::TaskType::ChallengeLevel1002;
    isSign = TaskType == GameEnum::TaskType::FinishSign1027;
}

engine::Action<int> DiaryTaskInfo::UpdateHandler() const
{
    return m_Lifetime.Bind(const_cast<DiaryTaskInfo*>(this), &DiaryTaskInfo::UpdateData);
}

void DiaryTaskInfo::UpdateData(int v)
{
    NetDiaryTaskInfo& line = *m_Line;
    // A finished or taken task ignores its events.
    if (line.TaskState != 0 || line.CurCount >= TotalCount) return;
    if (IsChallenge)
        line.CurCount = 0;
    else if (IsSpecial || isSign)
        line.CurCount =
            line.CurCount < std::numeric_limits<std::int32_t>::max() ? line.CurCount + 1 : line.CurCount;
    else
    {
        // Summed in 64 bits so a large v cannot overflow; a negative v adds nothing.
        const std::int64_t sum = static_cast<std::int64_t>(line.CurCount) + std::max(v, 0);
        line.CurCount =
            static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
    }
    if (Table->IsSpecialId)
    {
        // The event's value must equal the target exactly: with target 25, v 24 leaves state 0 and
        // v 25 finishes the task.
        line.TaskState = v == TotalCount ? 1 : 0;
        if (line.TaskState == 1) line.CurCount = v;
    }
    else if (line.CurCount >= TotalCount)
    {
        line.CurCount = TotalCount;
        line.TaskState = 1;
    }
    OnChangeEvent.Invoke(this);
}

bool DiaryTaskInfo::Take()
{
    if (m_Line->TaskState != 1) return false;
    // Written before the signal, because MagicBookMgr credits the reward on seeing state 2.
    m_Line->TaskState = 2;
    OnChangeEvent.Invoke(this);
    return true;
}
