#pragma once

#include "liveops/diary/NetDiaryReward.h"
#include "player/RewardInfo.h"

#include <cstdint>
#include <string>
#include <vector>

class DiaryLvRewardTable;
class TableManager;

// One milestone of the diary on its record line; making it writes the row id into the line.
class DiaryRewardInfo
{
public:
    DiaryRewardInfo(const DiaryLvRewardTable* table, NetDiaryReward* line, TableManager* tableManager);

    std::int32_t Id() const { return m_Line->id; }
    bool isTaken() const { return m_Line->isTaken; }
    void SetTaken(bool taken) { m_Line->isTaken = taken; }

    const DiaryLvRewardTable* Table = nullptr;
    std::int32_t NeedTaskNum = 0;
    std::vector<std::int32_t> RewardId;
    std::vector<std::int32_t> RewardNum;
    // The reward shown in the milestone's tip (the absolute value of RewardIconId).
    RewardInfo rewardInfo;
    // The icon sprite's name.
    std::string Icon;

private:
    NetDiaryReward* m_Line = nullptr;
};
