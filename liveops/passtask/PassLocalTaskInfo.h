#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <string>

// One pass task in memory: counts the task events of its type up to its target.
class PassLocalTaskInfo
{
public:
    static constexpr std::int32_t DailyVipState = -1;
    static constexpr std::int32_t WeeklyVipState = 0;

    PassLocalTaskInfo(std::int32_t taskId, std::int32_t target);

    std::int32_t taskId = 0;
    std::int32_t taskType = 0;
    std::int32_t priority = 1;
    std::int32_t rewardNum = 0;
    std::int32_t vipState = DailyVipState;
    // After every progress step.
    engine::Signal<PassLocalTaskInfo, PassLocalTaskInfo*> OnChangeEvent;
    // A dropped task tells no one of its progress any more.
    void DropListeners() { OnChangeEvent.Clear(); }
    std::string Description;
    std::int32_t curTaskCount = 0;
    bool isFinish = false;
    bool isCollect = false;
    bool isLock = false;
    std::int32_t TotalCount = 0;
    // Level types carry an id, not a count: one step per event.
    bool IsSpecial = false;

    bool IsWeekly() const { return vipState == WeeklyVipState; }
    void SetTaskType(std::int32_t type);
    // The task-event handler: one step (IsSpecial) or v steps, up to the target.
    void Update(int v);
    // The handler as the task-event hub holds it (equal for every call, so it can be removed).
    engine::Action<int> Handler() { return engine::Action<int>(this, &PassLocalTaskInfo::Update); }
};
