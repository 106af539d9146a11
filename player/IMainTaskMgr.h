#pragma once

#include <cstdint>

// What the feature unlocks' catch-up rule needs of the main tasks (the main-task manager lives
// in a library above the player data and implements this).
class IMainTaskMgr
{
public:
    virtual ~IMainTaskMgr() = default;
    // True when the first main task with this id exists and is finished.
    virtual bool IsTaskFinished(std::int32_t id) const = 0;
};
