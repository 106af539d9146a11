/*
 * Advances one pass task from incoming events until it reaches its target, then marks it finished
 * and locked.
 */
#include "liveops/passtask/PassLocalTaskInfo.h"

#include <algorithm>

PassLocalTaskInfo::PassLocalTaskInfo(std::int32_t taskId_, std::int32_t target)
    : taskId(taskId_), TotalCount(target)
{
}

void PassLocalTaskInfo::SetTaskType(std::int32_t type)
{
    taskType = type;
    IsSpecial = type == static_cast<std::int32_t>(GameEnum::TaskType::ChallengeLevel1002) ||
                type == static_cast<std::int32_t>(GameEnum::TaskType::FinishLevel1020);
}

void PassLocalTaskInfo::Update(int v)
{
    // A task at its target ignores further events and raises no change event.
    if (curTaskCount >= TotalCount) return;
    // A negative v counts as 0, yet listeners are still told.
    const std::int64_t step = IsSpecial ? 1 : std::max(v, 0);
    // Summed wide and stopped at the target, so a huge value cannot wrap.
    curTaskCount =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{curTaskCount} + step, TotalCount));
    // With 8 of 10 done, v = 5 stops at 10 and finishes.
    if (curTaskCount >= TotalCount)
    {
        curTaskCount = TotalCount;
        isFinish = true;
        isLock = true;
    }
    OnChangeEvent.Invoke(this);
}
