#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "liveops/luckdraw/NetLuckDrawData.h"
#include "player/RewardInfo.h"
#include "player/UnLockGate.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class LuckyDrawTable;
class TableManager;
class UnLockMgr;
class UserMgr;

// The lucky wheel (record kind 10, unlock 1024): a few spins a local day, spaced by a cooldown,
// each landing on a segment of LuckyDrawTable row 101 drawn by weight. A spin is counted, its
// reward credited and both saved at once; the screen's turn and reward panel only show it.
class LuckDrawMgr : public LumoFrameWork::INetHandler,
                    public LumoFrameWork::IDispose,
                    public Injection::IInjectable
{
public:
    static constexpr std::int32_t unLockId = FixedRows::LuckyDrawUnlock;
    static constexpr const char* CanTurnRedPointKey = "Game.LuckyDraw.CanTurn";
    // The weights are read in hundredths.
    static constexpr float WeightAccuracy = 0.01f;
    static constexpr float MinuteSeconds = 60.0f;

    LuckDrawMgr();
    ~LuckDrawMgr() override;
    LuckDrawMgr(const LuckDrawMgr&) = delete;
    LuckDrawMgr& operator=(const LuckDrawMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    void Dispose() override;

    // Spins: the segment index, its reward credited and saved; -1 when no spin is possible or
    // the weights find no segment (then nothing is counted).
    std::int32_t Turn();
    // Forgets the last spin's reward (it was credited by Turn).
    void Take();
    // The minute task's step (public so that a test can run minutes without waiting them).
    void OneMinuteTick();
    // The day changed: the count starts again, once per new local date.
    void OnLinePassDay();

    bool IsUnLock() const { return netLuckDrawData && netLuckDrawData->UnLock; }
    const std::optional<NetLuckDrawData>& Record() const { return netLuckDrawData; }
    std::int32_t TodayTurnCount() const { return netLuckDrawData ? netLuckDrawData->TodayTurnCount : 0; }
    bool CanTurn() const { return canTurn; }
    // Broadcasts the red dot every time, even unchanged.
    void SetCanTurn(bool value);
    // The spins a day of row 101 (0 without it).
    std::int32_t LuckyDrawLimit() const;

    const LuckyDrawTable* Table = nullptr;
    std::vector<RewardInfo> ShowInfos;
    std::map<std::int32_t, RewardInfo*> index2RewardInfos;
    // The reward of the last spin until Take.
    std::optional<RewardInfo> CurRewardInfo;
    // Seconds the screen shows as the wait until the next spin.
    std::int32_t NextCanTurnRemainTime = 0;

    engine::Signal<LuckDrawMgr> OnChangeEvent;

    // Required: InitNetData checks them once and builds no wheel without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    TableManager* tableMgr = nullptr;
    UserMgr* userMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;

private:
    void Init(const engine::Action<>& callBack);
    void BuildInfos();
    void InitUnlock();
    void OnUnLockInfoChange();
    void StartAction();
    void ResetData();
    void StartTick();
    void RemoveTick();
    void FollowDayRemain();
    void OnToDayTimeRemainChange(int remain);
    // The wait of the cooldown, 0 to the cooldown.
    std::int32_t CooldownRemain() const;
    std::int32_t CooldownSeconds() const;

    std::optional<NetLuckDrawData> netLuckDrawData;
    bool canTurn = false;
    bool m_InitRun = false;
    bool m_Started = false;
    // Every handler kept for the manager's whole run; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    // The day's countdown, followed only while the day's spins are used up.
    engine::Connection m_DayRemain;
    UnLockGate m_UnLockGate;
    engine::LifetimeGuard m_Lifetime;
};
