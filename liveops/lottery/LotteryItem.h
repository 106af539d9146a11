#pragma once

#include "engine/core/Signal.h"

#include <cstdint>
#include <vector>

class LuckyLvTable;
class TableManager;
struct NetLotteryItem;

// One draw pool in memory over its record line: the luck level that rises with the items drawn,
// and the ad draws (three a day, 300 seconds apart, each giving one item more than the last).
class LotteryItem
{
public:
    static constexpr std::int32_t LvMax = 10;
    static constexpr std::int32_t AdRewardCountMax = 35;
    static constexpr std::int32_t AdLimit = 3;
    static constexpr std::int32_t adTimeLimit = 300;

    // The line must outlive the pool. A LastAdTime after now (the clock set back) is kept: the
    // cooldown shows its full 300 seconds until the clock is past it.
    LotteryItem(TableManager* tableManager, NetLotteryItem* netLotteryItem);

    std::int32_t LotteryType() const;
    std::int32_t Lv() const;
    std::int32_t CurCount() const;
    std::int32_t TodayAdCount() const;
    std::int32_t AdRewardCount() const;
    bool TodayCanAd() const { return TodayAdCount() < AdLimit && AdRemainTime <= 0; }
    // The row of the current level, or nullptr.
    const LuckyLvTable* Table() const { return luckyLvTable; }
    NetLotteryItem& Record() const { return *netLotteryItem; }

    // Reads the row of the current level again.
    void Refresh();
    // AdRemainTime from LastAdTime and the clock, within 0..adTimeLimit.
    void RefreshTime();
    // Once a second: the cooldown counts down.
    void Tick();
    // Takes one ad draw: false (nothing changes) past the daily limit or during the cooldown.
    bool AdLottery();
    void ResetAdData();
    // The first row of that LuckyLv in table order, or nullptr.
    const LuckyLvTable* GetLuckyLvTable(std::int32_t luckLv) const;
    // Counts count items towards the next level (one level at most per call) and gives the
    // chances of this draw: those of the level before any rise. Empty without a row.
    std::vector<float> Lottery(std::int32_t count);

    std::int32_t AdRemainTime = 0;
    engine::Signal<LotteryItem> OnAdTimeChangeEvent;

private:
    const std::vector<float>& Column(const LuckyLvTable& row) const;

    NetLotteryItem* netLotteryItem = nullptr;
    const LuckyLvTable* luckyLvTable = nullptr;
    std::vector<const LuckyLvTable*> allLuckyLvTables;
    TableManager* tableManager = nullptr;
};
