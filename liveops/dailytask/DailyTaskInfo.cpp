/*
 * Counts progress on one daily task and moves its record through its states: Update raises the
 * count until reaching the target sets state 1, and Take turns 1 into 2 once. Progress is written
 * straight into the NetDailyTaskInfo record, and both methods report a change through
 * OnChangeEvent.
 */
#include "liveops/dailytask/DailyTaskInfo.h"

#include "tables/rows/DailyTaskTable.h"
#include "tables/rows/MainTaskTypeTable.h"

DailyTaskInfo::DailyTaskInfo(const DailyTaskTable* row, const MainTaskTypeTable* typeRow,
                             NetDailyTaskInfo* line)
    : Table(row), TypeTable(typeRow), m_Line(line)
{
    if (row != nullptr)
    {
        TotalCount = row->RequiredQuantity;
        TaskType = static_cast<GameEnum::TaskType>(row->TaskType);
    }
    if (typeRow != nullptr)
        IsSpecial = typeRow->Id == static_cast<std::int32_t>(GameEnum::TaskType::ChallengeLevel1002) ||
                    typeRow->Id == static_cast<std::int32_t>(GameEnum::TaskType::FinishLevel1020);
}

void DailyTaskInfo::Update(int v)
{
    if (Table == nullptr || m_Line->CurCount >= TotalCount) return;
    // The level events carry a level id, not a count.
    const std::int64_t step = IsSpecial ? 1 : v;
    // Added in 64 bits so a large step cannot overflow: 4 of 5 plus 3 makes 7, which is stored as
    // 5 with state 1.
    std::int64_t count = static_cast<std::int64_t>(m_Line->CurCount) + step;
    if (count >= TotalCount)
    {
        count = TotalCount;
        m_Line->TaskState = 1;
    }
    // A negative step cannot take the count below 0.
    m_Line->CurCount = static_cast<std::int32_t>(count < 0 ? 0 : count);
    OnChangeEvent.Invoke(this);
}

bool DailyTaskInfo::Take()
{
    if (m_Line->TaskState != 1) return false;
    m_Line->TaskState = 2;
    OnChangeEvent.Invoke(this);
    return true;
}

engine::Action<int> DailyTaskInfo::UpdateHandler() const
{
    return m_Lifetime.Bind(const_cast<DailyTaskInfo*>(this), &DailyTaskInfo::Update);
}
