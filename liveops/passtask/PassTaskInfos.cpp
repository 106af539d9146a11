/*
 * Finds a task by id in the map, or its position by scanning the list.
 */
#include "liveops/passtask/PassTaskInfos.h"

PassLocalTaskInfo* PassTaskInfos::GetNetTaskInfoByTaskID(std::int32_t taskId) const
{
    // Using find keeps unknown ids from being added.
    const auto found = taskMap.find(taskId);
    return found != taskMap.end() ? found->second.get() : nullptr;
}

int PassTaskInfos::IndexOf(std::int32_t taskId) const
{
    for (std::size_t i = 0; i < taskList.size(); ++i)
        if (taskList[i]->taskId == taskId) return static_cast<int>(i);
    return -1;
}
