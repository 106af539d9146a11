#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "player/RewardInfo.h"

#include <cstdint>

namespace LumoFrameWork
{
class Timer;
}

class ICurWaveDrops;
class TableManager;
class UserMgr;
class WelfareTable;
struct NetFlyWelfareInfo;

// One flying chest: hidden for its CD seconds, shown for LastTime seconds, then hidden again;
// a take hides it and starts over. Takes are limited a day; at the limit it stops ticking until
// the next reset. Only the take count is saved.
class FlyWelfareInfo
{
public:
    // The chest ticks from creation when it has takes left; newDay resets it first.
    FlyWelfareInfo(const WelfareTable* table, NetFlyWelfareInfo* entry, bool newDay,
                   LumoFrameWork::Timer* timer, ICurWaveDrops* mapMgr, UserMgr* userMgr,
                   TableManager* tableMgr);
    ~FlyWelfareInfo();
    FlyWelfareInfo(const FlyWelfareInfo&) = delete;
    FlyWelfareInfo& operator=(const FlyWelfareInfo&) = delete;

    std::int32_t TodayTakeCount() const;
    std::int32_t TodayRemainTakeCount() const;
    // Takes the shown chest: credits its reward. False (nothing paid) when hidden or at the limit.
    bool Take();
    // A new day: no takes, counting from the start.
    void OnReset();
    // One second of the chest's cycle.
    void TickCd();
    // Stops the tick and forgets the services (the manager's Dispose).
    void Dispose();

    const WelfareTable* Table = nullptr;
    bool IsShow = false;
    // RewardId with the count set when the chest showed.
    RewardInfo rewardInfo;
    engine::Signal<FlyWelfareInfo> OnChangeEvent;

private:
    void StartTick();
    void RemoveTick();
    void RefreshCurMonsterDropCount();

    NetFlyWelfareInfo* netFlyWelfareInfo = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    ICurWaveDrops* mapMgr = nullptr;
    UserMgr* userMgr = nullptr;
    std::int32_t cdPassedSecond = 0;
    std::int32_t cdDurPassedSecond = 0;
    double rewardCount = 0.0;
    engine::Connection m_Tick;
    engine::LifetimeGuard m_Lifetime;
};
