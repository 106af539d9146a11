#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>
#include <vector>

// The tutorial's record: which group ran last, how far, and which groups have ended.
struct NetGuideData
{
    // The whole tutorial is over; set only for tester accounts.
    bool Finished = false;
    std::int32_t CurGuideGroupId = 1;
    bool CurGuideGroupFinished = false;
    // The step of that group that ran last.
    std::int32_t CurGuideStepId = 0;
    // Groups finished or dropped, in the order they ended.
    std::vector<std::int32_t> HavedFinishs;

    RECORD_FIELDS(NetGuideData, Finished, CurGuideGroupId, CurGuideGroupFinished, CurGuideStepId,
                  HavedFinishs)
};
