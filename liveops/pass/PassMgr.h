#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/pass/NetPassInfos.h"
#include "liveops/pass/PassLocalExpInfo.h"
#include "liveops/passtask/IPassTaskHost.h"
#include "liveops/passtask/PassTaskMgr.h"
#include "player/RewardInfo.h"
#include "tables/FixedRows.h"
#include "ui/panels/IPanelPassGate.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
class UIManager;
} // namespace LumoFrameWork

class LotteryMgr;
class PassesTable;
class PayMgr;
class TableManager;
class UserMgr;

// The battle pass (record kind 6): a season of 35 days on the grid of PassesTable's ResetDate,
// 31 levels filled by the pass tasks' experience, a free and a paid reward per level from 2 on,
// overflow boxes past level 31. A reward id below 0 is a box of equipment, partner and skill
// draws (LotteryMgr). Whatever is earned is credited and saved at once; OnShowRewardsEvent only
// shows it. The pass tasks (PassTaskMgr) are kept inside this record.
class PassMgr : public LumoFrameWork::INetHandler,
                public LumoFrameWork::IDispose,
                public Injection::IInjectable,
                public IPassTaskHost,
                public IPanelPassGate
{
public:
    static constexpr std::int32_t passesId = FixedRows::Passes;
    static constexpr std::int32_t SeasonDays = 35;
    static constexpr std::int64_t SeasonSeconds = static_cast<std::int64_t>(SeasonDays) * 86400;
    // The overflow box's id; its size is the count of the first reward row that names it.
    static constexpr std::int32_t CircleBoxId = -1209;
    static constexpr std::int32_t PurchaseExp = 200;
    // More draws than this in one box is a table error.
    static constexpr std::int32_t MaxBoxDraws = 1000;

    PassMgr();
    ~PassMgr() override;
    PassMgr(const PassMgr&) = delete;
    PassMgr& operator=(const PassMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    // IPassTaskHost
    bool IsVipBought() const override { return passLocalExpInfo.vipState == 1; }
    // Credits a collected task's experience and saves at once.
    void AddExp(std::int32_t exp) override;

    double GetPassInfo() const;
    float GetPrice() const;
    // Buys the paid track through the payment gate (granted once per transaction id there);
    // done gets whether it was applied.
    void BuyVip(engine::Action<bool> done);
    // The goods granter's part for the pass: applies a purchase of the paid track delivered
    // again; true when productId is the paid track.
    bool GrantPurchase(const std::string& productId);
    // IPanelPassGate: the pass screen's buy button (BuyVip: an owned track is never charged again).
    void PayPass() override { BuyVip({}); }
    // Applies a bought paid track: its rewards up to the level open, the weekly tasks unlock,
    // the bonus reward and experience are credited and saved. False when already bought.
    bool PurchaseVip();

    PassLocalExpInfo& GetPassLocalExpInfo() { return passLocalExpInfo; }
    const std::vector<RewardInfo>& GetInfos(int num) const { return num != 0 ? vipShowInfos : freeShowInfos; }
    const std::vector<NetRewardInfo>& GetLockInfos() const { return RewardLoaclInfos; }
    // The entry of that index, or nullptr.
    const NetRewardInfo* GetLockInfos(int index) const;
    // The display lists, the box sizes and the missing reward entries from the reward rows.
    void InitRewardInfos();
    // Opens every reward up to the current level that is not taken (the paid one when
    // vipState is 1) and lights its dot.
    void SetUnlockInfo(std::int32_t vipState);
    // Takes the reward of an index on the free (vipState 0) or paid track: refused unless open.
    // The reward is the row's own; rewardId and rewardCount are what the screen shows.
    bool TestAddReward(std::int32_t rewardId, double rewardCount, int index, std::int32_t vipState);
    bool TakeReward(int index, bool vip);
    // Takes one overflow box and opens it: false when none is held or the box has no size.
    bool AddCircleReward();
    void CleanAllRedPoints();

    // unixTime + k x resetTime days, k >= 1 the smallest for which it lies after now.
    static std::int64_t GetNextPassTime(std::int64_t unixTime, std::int32_t resetTime);
    // Local midnight of a yyyymmdd date; none (logged) for a malformed or impossible one.
    static std::optional<std::int64_t> ParseResetDate(std::int32_t resetDate);
    static std::string FreeRedPointKey(int index);
    static std::string VipRedPointKey(int index);

    // The season check, then the pass tasks' tick.
    void OneSecondTick();
    // The season check: a season at or past its end ends once.
    void UpdateVipTask();
    // Seconds to the weekly task reset: the moment the tasks' reset happens.
    std::int32_t WeekRemainSeconds() const;

    PassTaskMgr& Tasks() { return m_Tasks; }
    const std::optional<NetPassInfos>& Record() const { return m_Record; }

    // (level, vipState) after the purchase bonus.
    engine::Signal<PassMgr, std::int32_t, std::int32_t> OnChangeUnlockVip;
    // Rewards already credited, for the reward screen to show.
    engine::Signal<PassMgr, const std::vector<RewardInfo>&> OnShowRewardsEvent;
    // A season ended and everything started again.
    engine::Signal<PassMgr> OnSeasonEndEvent;

    PassLocalExpInfo passLocalExpInfo;
    std::int32_t nextMonthUnix = 0;
    std::int32_t lastSeasonEndUnix = 0;
    // The season anchor, none when ResetDate is malformed (then no season ends).
    std::optional<std::int64_t> serverStartTime;
    std::int32_t remainPassDay = 0;
    std::vector<RewardInfo> freeShowInfos;
    std::vector<RewardInfo> vipShowInfos;
    std::vector<NetRewardInfo> RewardLoaclInfos;
    std::map<std::int32_t, double> rewardBoxes;
    const PassesTable* Table = nullptr;

    // Required: InitNetData checks them once and builds no season without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    // Optional: without the payment gate the paid track cannot be bought.
    PayMgr* payMgr = nullptr;
    // Required: the boxes open through its pools.
    LotteryMgr* lotteryMgr = nullptr;
    // Where the common reward screen opens; none in a world without screens.
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    void Build(NetPassInfos& record);
    void EndSeason(bool whileRunning);
    // Splits the draws over the three pools at random and opens them: the lines, granted.
    std::vector<RewardInfo> OpenBox(double draws);
    void OnLevelUp(std::int32_t level, std::int32_t vipState);
    // This record and the player record, written now.
    void SaveEarned();
    // Lines already credited: the show event and the common reward screen.
    void Show(const std::vector<RewardInfo>& lines);

    std::optional<NetPassInfos> m_Record;
    PassTaskMgr m_Tasks;
    bool m_Built = false;
    // The tick runs: a season ending now ends while the player plays.
    bool m_Running = false;
    // Every handler the manager keeps (the tick, the level-ups, the purchase granter); Dispose
    // clears them in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
