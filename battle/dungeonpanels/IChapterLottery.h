#pragma once

#include "player/RewardInfo.h"

#include <cstdint>
#include <vector>

// The box draw of the traits dungeon's result: the draws live above the battle, so their
// manager installs itself here (Install) while it is loaded, and the stage asks it at the end
// of a traits run.
class IChapterLottery
{
public:
    virtual ~IChapterLottery() = default;

    // count items of the pool lotteryType (0 equipment, 1 partner, 2 skill) at luck level lv,
    // granted only when autoReward.
    virtual std::vector<RewardInfo> Lottery(std::int32_t lotteryType, std::int32_t count, std::int32_t lv,
                                            bool autoReward) = 0;

    // The installed draws, or nullptr.
    static IChapterLottery* Current() { return s_Current; }
    static void Install(IChapterLottery* lottery) { s_Current = lottery; }
    // Lets go only of the draws installed by this caller.
    static void Uninstall(const IChapterLottery* lottery)
    {
        if (s_Current == lottery) s_Current = nullptr;
    }

private:
    static inline IChapterLottery* s_Current = nullptr;
};
