#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "battle/dungeonpanels/IChapterLottery.h"
#include "liveops/lottery/LotteryItem.h"
#include "liveops/lottery/NetLottery.h"
#include "player/RewardInfo.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class TableManager;
class UserMgr;

// The equipment, partner and skill draws (record kind 11). A pool draw picks a quality per item
// from the pool's luck-level row, then one item of that quality, grants every item and saves at
// once; the luck level rises with the items drawn. The box draw opens random reward boxes at a
// given level without touching any pool. Every roll comes from the game's random (Tools).
class LotteryMgr : public LumoFrameWork::INetHandler,
                   public LumoFrameWork::IDispose,
                   public Injection::IInjectable,
                   public IChapterLottery
{
public:
    enum class LotteryType : std::int32_t
    {
        Equipment = 0,
        Partner = 1,
        Skill = 2,
    };
    static constexpr int PoolCount = 3;
    // Draws paid in gems: 11 for SmallCost, any other count for LargeCost.
    static constexpr std::int32_t GemsId = 1006;
    static constexpr std::int32_t SmallCount = 11;
    static constexpr double SmallCost = 500;
    static constexpr double LargeCost = 1500;
    enum class GemLotteryResult
    {
        Drawn,
        NoPool,
        NoGems,
    };
    // GetRandomIndex's accuracy for the quality chances: six decimals.
    static constexpr float ChanceAccuracy = 0.000001f;

    LotteryMgr();
    ~LotteryMgr() override;
    LotteryMgr(const LotteryMgr&) = delete;
    LotteryMgr& operator=(const LotteryMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    // The pool's display name; "" for another value.
    static std::string GetTypeStr(std::int32_t type);

    // The first pool of that type, or nullptr.
    LotteryItem* GetLotteryItem(std::int32_t lotteryType) const;
    // A pool draw of count items: the pool counts them first, every item is granted and the
    // player record and this one saved; the items are kept in LotteryRewardInfos, one line each.
    void Lottery(std::int32_t lotteryType, std::int32_t count);
    // The gem price of a draw of count items.
    static double GemLotteryCost(std::int32_t count);
    // A pool draw paid in gems, for every gem draw button: the pool is checked first (a missing
    // one is logged), then the gems; nothing is spent unless the draw takes place.
    GemLotteryResult LotteryByGems(std::int32_t lotteryType, std::int32_t count);
    // A box draw at luck level lv (-1: the pool's level) with the equipment chances: the items,
    // merged by id. Granted and saved when autoReward. Leaves every pool as it was.
    std::vector<RewardInfo> Lottery(std::int32_t lotteryType, std::int32_t count, std::int32_t lv,
                                    bool autoReward) override;
    // One ad draw once the ad was watched: the pool's AdRewardCount items, when it may.
    bool LotteryByAd(std::int32_t lotteryType);
    void PreProbably();
    void NextProbably();
    // The ad counts start again, once per new local date.
    void OnLinePassDay();
    // One item of the chances: a quality by weight, then an item of it; a roll past chances
    // that add up to less than 1 takes the highest quality with a chance, a quality without
    // items a neighbouring one. 0 (logged) when there is nothing to draw.
    std::int32_t DrawItem(LotteryType type, const std::vector<float>& chances) const;

    const std::optional<NetLottery>& Record() const { return netLottery; }
    const std::vector<std::unique_ptr<LotteryItem>>& AllLotteryItems() const { return m_AllLotteryItems; }

    // Changes of the pools. An empty LotteryRewardInfos means no draw to show (the day reset
    // clears the last one so that yesterday's result does not come up again).
    engine::Signal<LotteryMgr> OnChangedEvent;
    engine::Signal<LotteryMgr> OnAdTimeChangeEvent;
    engine::Signal<LotteryMgr> OnProbablyViewChangeEvent;

    std::vector<RewardInfo> LotteryRewardInfos;
    std::int32_t CurLotteryType = 0;
    LotteryItem* ProbablyViewItem = nullptr;
    std::int32_t CurPreViewProbablyLv = 0;
    bool CurPreViewProbablyLvIsMax = false;
    std::vector<float> ProbablyPercents;

    // Required: InitNetData checks them once and builds no pool without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

private:
    void Init(NetLottery& record, const engine::Action<>& callBack);
    std::vector<std::int32_t> Candidates(LotteryType type, std::int32_t quality) const;
    void Grant(LotteryType type, std::int32_t id, bool dispatchEvent) const;
    void SetProbablyPercents();
    // The player record and this one, written now.
    void SaveEarned();

    std::optional<NetLottery> netLottery;
    std::vector<std::unique_ptr<LotteryItem>> m_AllLotteryItems;
    // Every handler the manager keeps (the pools' ticks and relays, the new day); Dispose clears
    // them in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
