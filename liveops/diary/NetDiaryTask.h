#pragma once

#include "core/save/RecordFields.h"
#include "liveops/diary/NetDiaryReward.h"
#include "liveops/diary/NetDiaryTaskInfo.h"

#include <cstdint>
#include <vector>

// The diary event record (kind 9).
struct NetDiaryTask
{
    // Unix seconds of the local midnight of the event's first day; 0: not started.
    std::int32_t FirstLoginTime = 0;
    // Unix seconds at which the event ends (the name is the game's).
    std::int32_t LastLogoutTime = 0;
    // Diary tasks taken so far.
    std::int32_t curAchieveTask = 0;
    std::vector<NetDiaryTaskInfo> NetDiaryTaskItems;
    std::vector<NetDiaryReward> NetDiaryRewards;
    bool UnLock = false;

    RECORD_FIELDS(NetDiaryTask, FirstLoginTime, LastLogoutTime, curAchieveTask, NetDiaryTaskItems,
                  NetDiaryRewards, UnLock)
};
