#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/placement/NetPlacementData.h"
#include "player/RewardInfo.h"
#include "player/UnLockGate.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class ICurWaveDrops;
class PlacementTable;
class TableManager;
class UnLockMgr;
class UserMgr;

// The idle rewards (record kind 5, unlock 1022): coins for the minutes since the last
// collection, capped, at the current wave's rate, plus rolled items; and once per interval an
// extra reward of the same kind after an ad. The accrual depends only on the saved times, so
// time with the game closed counts. Collections credit and save at once.
class PlacementMgr : public LumoFrameWork::INetHandler,
                     public LumoFrameWork::IDispose,
                     public Injection::IInjectable
{
public:
    static constexpr std::int32_t unLockId = FixedRows::PlacementUnlock;
    static constexpr float MinuteSeconds = 60.0f;

    PlacementMgr();
    ~PlacementMgr() override;
    PlacementMgr(const PlacementMgr&) = delete;
    PlacementMgr& operator=(const PlacementMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    // Collects the idle reward (the hub offers it only while ShowIcon). Nothing while locked.
    void Take();
    // Collects the extra reward once the ad was watched; only while ExtraCanTake.
    void TakeExtra();
    // The minute task's step (public so that a test can run minutes without waiting them).
    void OneMinuteTick();

    bool IsUnLock() const { return netPlacementData && netPlacementData->UnLock; }
    const std::optional<NetPlacementData>& Record() const { return netPlacementData; }

    bool ShowIcon() const { return m_ShowIcon; }
    double PlaceRewardSpeed() const { return m_PlaceRewardSpeed; }
    const std::vector<RewardInfo>& PlaceRewardInfos() const { return m_PlaceRewardInfos; }
    std::int32_t PlaceRewardCollectTime() const { return m_PlaceRewardCollectTime; }
    const std::vector<RewardInfo>& ExtraRewardInfos() const { return m_ExtraRewardInfos; }
    std::int32_t RewardCoinId() const { return m_RewardCoinId; }
    bool ExtraCanTake() const { return m_ExtraCanTake; }
    void SetExtraCanTake(bool value);
    std::int32_t ExtraTakeRemainTime() const { return m_ExtraTakeRemainTime; }
    void SetExtraTakeRemainTime(std::int32_t value);
    // The coins with attribute 211 (AddHungUpReward) applied once.
    double PlaceRewardCoin();
    double ExtraRewardCoin();

    // The minutes counted since last, whole minutes (a part counts as one), at most the row's
    // MaxTimeLimit; 0 for a last time at or after now.
    static std::int32_t GetPassMinutes(std::int32_t lastRewardTime, const PlacementTable& table);
    // The item rolls for passMinutes of that row, merged by id.
    std::vector<RewardInfo> GetRewardInfos(std::int32_t passMinutes, const PlacementTable& table) const;

    // After a tick, a collection and every change of the extra state.
    engine::Signal<PlacementMgr> OnChangeEvent;

    // Required: InitNetData checks them once and starts nothing without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    UserMgr* userMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    // Optional, set by the composition before the load; without it the rate stays 0.
    ICurWaveDrops* mapMgr = nullptr;

private:
    void Init(const engine::Action<>& callBack);
    void InitUnlock();
    void OnUnLockInfoChange();
    void UnLock();
    void InitReward(const engine::Action<>& callBack);
    void RefreshCurMonsterDropCount();
    void StartTick();
    void RefreshPlaceCoin();
    void RefreshExtraCoin();
    void RefreshPlaceRewardInfos();
    void RefreshExtraRewardInfos();
    double HungUpFactor();
    // The player record and this one, written now.
    void SaveEarned();

    std::optional<NetPlacementData> netPlacementData;
    const PlacementTable* placeTable = nullptr;
    const PlacementTable* extraTable = nullptr;
    std::int32_t showTickCount = 0;
    double rewardCount = 0.0;
    bool m_ShowIcon = false;
    bool m_ExtraCanTake = false;
    std::int32_t m_ExtraTakeRemainTime = 0;
    double placeRewardCoin = 0.0;
    double m_PlaceRewardSpeed = 0.0;
    std::vector<RewardInfo> m_PlaceRewardInfos;
    std::int32_t m_PlaceRewardCollectTime = 0;
    double extraRewardCoin = 0.0;
    std::vector<RewardInfo> m_ExtraRewardInfos;
    std::int32_t m_RewardCoinId = 0;
    bool m_InitRun = false;
    bool m_TickStarted = false;
    UnLockGate m_UnLockGate;
    engine::LifetimeGuard m_Lifetime;
};
