#pragma once

#include "core/GameEnum.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/gift/GiftItemInfo.h"
#include "liveops/gift/NetGiftInfo.h"
#include "player/RewardInfo.h"
#include "player/UnLockGate.h"
#include "tables/FixedRows.h"
#include "ui/panels/IPanelGiftGate.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
class UIManager;
} // namespace LumoFrameWork

class BuyPointMgr;
class GiftConfigureTable;
class GiftTable;
class PayMgr;
class TableManager;
class UnLockMgr;
class UserMgr;

// The gift packs (record kind 14, unlock 1006): GiftTable bundles placed on the shop pages by
// GiftConfigureTable, each with a buy limit per period. Daily packs get their counts back once
// per new local date, weekly packs once per week beginning on a Saturday; each reset keeps its
// own local date in the record, so a clock set back never resets twice. Pack 101 is the monthly
// card (one payout a local day while it runs; a purchase while it runs adds its period), 107
// the free gift with its red point.
//  - What a pack brings is credited and saved the moment it is bought; OnShowRewardsEvent only
//    shows it. A pack is checked before the store is asked; once the store has charged, the
//    goods are always granted, once per transaction id (PayMgr), also when a purchase is
//    delivered again after a restart (the manager's goods granter).
class GiftMgr : public LumoFrameWork::INetHandler,
                public LumoFrameWork::IDispose,
                public Injection::IInjectable,
                public IPanelGiftGate
{
public:
    static constexpr std::int32_t unLockId = FixedRows::GiftUnlock;
    static constexpr std::int32_t mothlyId = FixedRows::MonthlyCardGift;
    static constexpr std::int32_t extraId = FixedRows::PlacementExtra;
    static constexpr std::int32_t FreeGiftId = FixedRows::FreeGift;
    static constexpr std::int32_t HalfDayCoinId = FixedRows::HalfDayCoinReward;
    static constexpr std::int32_t HalfDayMinutes = 720;
    static constexpr const char* FreeRedPoint = "Game.Gift.Free";
    static constexpr const char* AssetGetReason = "礼包";
    // Tips: sold out, monthly card bought, no such pack.
    static constexpr std::int32_t SoldOutTip = 11038;
    static constexpr std::int32_t MonthlyBoughtTip = 11039;
    static constexpr std::int32_t NoGiftTip = 11040;

    GiftMgr();
    ~GiftMgr() override;
    GiftMgr(const GiftMgr&) = delete;
    GiftMgr& operator=(const GiftMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    GiftItemInfo* GetGiftItemInfo(std::int32_t giftId) const;
    // The packs of a page in display order, or nullptr when the page has none.
    const std::vector<GiftItemInfo*>* GetGiftItemInfosByPageType(GameEnum::GiftPageType pageType) const;
    // The packs of a reset class in configuration order, or nullptr.
    const std::vector<GiftItemInfo*>* GetGiftItemInfosByType(GameEnum::GiftDurationType durationType) const;
    GiftItemInfo* GetGiftIteminfoByTypeById(GameEnum::GiftPageType pageType, std::int32_t giftId) const;

    // Records one purchase of a pack (the monthly card: starts it, or adds a period to the one
    // running); false when refused (no pack, sold out, a free pack not yet free).
    bool Pay(GiftItemInfo* info);
    bool Pay(std::int32_t giftId) { return Pay(GetGiftItemInfo(giftId)); }
    // Credits a pack's rewards (the half-day coin line back to its placeholder after).
    void TakeGift(GiftItemInfo* info);
    void TakeGift(std::int32_t giftId) { TakeGift(GetGiftItemInfo(giftId)); }
    // Today's monthly-card payout, credited and saved: false when no card runs or it was taken
    // on this local date (or a later one: a clock set back pays nothing twice).
    bool TakeTodayMonthGift();
    // The half-day coin lines: isReal sets the current wave's drop count x 720 x the row-102
    // rate, otherwise the placeholder 1.
    void RefreshHalfDayCoin(GiftItemInfo* info, bool isReal);
    void RefreshHalfDayCoin(std::int32_t giftId, bool isReal);
    // The reset clocks and the monthly card, set up again.
    void StartAction();

    // IPanelGiftGate: the purchase of a pack from a panel. A paid pack is checked before the
    // store is asked; once charged it is always granted.
    bool PayGift(std::int32_t giftId) override;
    bool PayGift(GiftItemInfo* info);
    // The goods granter's part for the packs: grants a paid pack delivered again; true when
    // productId is a pack's.
    bool GrantPurchase(const std::string& productId);

    // Local midnight of the next reset of a class (Monthly: today's midnight + the card's hours);
    // 0 for any other class.
    std::int64_t GetNextResetTime(GameEnum::GiftDurationType durationType) const;
    // The local date (yyyymmdd) of the Saturday that began the current week.
    static std::int32_t WeekStartDate();

    void OneSecondTick();

    bool IsUnLock() const { return m_Record && m_Record->UnLock; }
    bool MonthlyIsEffecting() const override { return m_Record && m_Record->MonthlyIsEffecting; }
    bool MonthTodayTaked() const { return m_Record && m_Record->MonthTodayTaked; }
    std::int32_t MonthlyRemainTime() const { return monthlyRemainTime; }
    const std::optional<NetGiftInfo>& Record() const { return m_Record; }

    // Packs changed, reset or unlocked.
    engine::Signal<GiftMgr> OnChangeEvent;
    // Each second, after the countdowns.
    engine::Signal<GiftMgr> OnTimeChangeEvent;
    // The monthly card was bought, taken, or its day changed.
    engine::Signal<GiftMgr> OnMonthlyChangeEvent;
    // Rewards already credited, for the reward screen to show.
    engine::Signal<GiftMgr, const std::vector<RewardInfo>&> OnShowRewardsEvent;

    std::vector<std::unique_ptr<GiftItemInfo>> allGiftItemInfos;
    std::vector<const GiftTable*> allGiftTables;
    std::vector<const GiftConfigureTable*> giftConfigureTables;
    std::map<GameEnum::GiftDurationType, std::vector<GiftItemInfo*>> durationType2InfoDic;
    std::map<GameEnum::GiftPageType, std::vector<GiftItemInfo*>> pageType2InfoDic;
    std::int32_t DailyGiftRemainResetTime = 0;
    std::int32_t WeekGiftRemainResetTime = 0;
    GiftItemInfo* MonthGiftItemInfo = nullptr;
    std::int32_t monthlyRemainTime = 0;
    // The first monster's drop count of the current wave (the battle's map manager); none: 0.
    std::function<double()> currentWaveDropCount;

    // Required: InitNetData checks them once and builds no pack without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    // Optional: without the payment gate only the free packs can be had.
    PayMgr* payMgr = nullptr;
    // Optional: made after this manager at load and handed over; none, nothing is tracked.
    BuyPointMgr* buyPointMgr = nullptr;
    // Where the common reward screen opens; none in a world without screens.
    LumoFrameWork::UIManager* uiMgr = nullptr;

private:
    void Init(const engine::Action<>& callBack);
    void Build();
    void InitUnlock();
    void OnUnLockInfoChange();
    void InitDailyAndWeekTimer();
    // The daily and weekly resets due now; true when a pack was reset.
    bool CheckResets();
    void UpdateCountdowns();
    void InitMonthly();
    void OnLinePassDay();
    void SetMonthlyRemainTime(std::int64_t remain);
    void RefreshMonthTaked();
    void InitFreeGiftRedPoint();
    void ResetPacks(GameEnum::GiftDurationType durationType);
    bool IsMonthly(const GiftItemInfo* info) const;
    // Records and credits a paid purchase the store charged for, saves, shows: granted even when
    // the pack sold out meanwhile.
    void GrantPaid(GiftItemInfo* info);
    // Credits a recorded pack, saves, shows and tracks it.
    void Deliver(GiftItemInfo* info);
    void SaveEarned();
    // Lines already credited: the show event and the common reward screen.
    void ShowRewards(const std::vector<RewardInfo>& lines);
    double HalfDayCoinAmount() const;

    std::optional<NetGiftInfo> m_Record;
    bool m_InitRun = false;
    bool m_Started = false;
    // Every handler kept for the manager's whole run (the tick, the packs' changes, the
    // purchase granter); Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    // The monthly card's day handler, made once a card is in effect.
    engine::Connection m_PassDay;
    UnLockGate m_UnLockGate;
    engine::LifetimeGuard m_Lifetime;
};
