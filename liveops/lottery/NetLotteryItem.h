#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>

// One draw pool's line of the draw record (kind 11).
struct NetLotteryItem
{
    NetLotteryItem() = default;
    explicit NetLotteryItem(std::int32_t lotteryType) : LotteryType(lotteryType) {}

    std::int32_t LotteryType = 0;
    // Luck level, 1..10.
    std::int32_t Lv = 1;
    // Items drawn at the current level towards the next.
    std::int32_t Count = 0;
    // Ad draws used today, 0..3.
    std::int32_t TodayAdCount = 0;
    // Items the next ad draw gives, 11..35; never reset.
    std::int32_t AdRewardCount = 11;
    // Unix seconds of the last ad draw; 0 = none.
    std::int32_t LastAdTime = 0;

    RECORD_FIELDS(NetLotteryItem, LotteryType, Lv, Count, TodayAdCount, AdRewardCount, LastAdTime)
};
