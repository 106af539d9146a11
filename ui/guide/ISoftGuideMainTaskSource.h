#pragma once

#include "engine/core/Signal.h"

#include <cstdint>
#include <optional>

// What the soft guide needs of the main tasks. The main-task manager lives in a library above
// the UI, so it hands itself to the soft guide through this (SoftGuideMgr::mainTaskMgr).
class ISoftGuideMainTaskSource
{
public:
    struct MainTask
    {
        std::int32_t Id = 0;
        bool Finish = false;
    };

    virtual ~ISoftGuideMainTaskSource() = default;

    // The current main task's id and whether it is done; none while there is no current task.
    virtual std::optional<MainTask> SoftGuideMainTask() const = 0;
    // Raised when the current main task is replaced and after any main-task entry changes.
    virtual engine::Sink<>& SoftGuideChangeEvent() = 0;
};
