#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>

namespace LumoFrameWork
{
class Timer;
}

class TableManager;
struct NetCubePropNetData;

// A mining tool: its count in the mining record, its timed recovery up to a maximum and its
// daily rewarded-ad grants. The kinds only say which reward id they are.
class DiggerBasePropInfo
{
public:
    DiggerBasePropInfo(const DiggerBasePropInfo&) = delete;
    DiggerBasePropInfo& operator=(const DiggerBasePropInfo&) = delete;
    ~DiggerBasePropInfo();

    // Reads the tool's GameAdsTable row (by AdsRewardId); none leaves no ads.
    void InitAdCount();
    // One rewarded ad's grant, while today's ads last.
    void AddAdsReward();
    // Adds amount, capped at the maximum unless canOverflow.
    void Add(double amount, bool canOverflow);
    // The catch-up when the mining screen opens: one recoveryNum per whole period elapsed.
    void InitChechCd();
    // Credits the whole periods elapsed since lastTakeTime (up to the maximum) and sets the
    // countdown, within 0..Period(); the periods counted. The screen's tick uses it too.
    std::int64_t CatchUp();
    // Starts the recovery tick when below the maximum.
    void CheckCD();
    void StartTick();
    void RemoveTick();
    void OneSecTick();
    bool CanUse(std::int32_t amount) const;
    void Use(std::int32_t amount);
    // Adds amount with no cap.
    void Produce(double amount);
    double GetProduce(double amount) const { return amount * 0.0; }

    // The recovery period in whole seconds.
    std::int64_t Period() const;
    std::int32_t id() const;
    double count() const;
    // The maximum with its bonus.
    double maxCount() const;
    double maxCountAdd() const;
    void setMaxCountAdd(double value);
    double recoveryAccCD() const;
    void setRecoveryAccCD(double value);
    bool isMaxCount() const;
    std::int32_t curTodayUserAd() const;
    void setCurTodayUserAd(std::int32_t value);
    bool canRecovery() const;
    std::int32_t lastTakeTime() const;
    bool canAdToday() const { return curTodayUserAd() < tadayTotalADNum; }
    bool IsTicking() const { return m_Tick.Connected(); }

    NetCubePropNetData* netCubePropNetData = nullptr;
    std::int32_t tadayTotalADNum = 0;
    bool zeroReset = false;
    std::int32_t rewardAdNum = 0;
    std::int32_t rewardAdId = 0;
    // minutes; −1 never recovers
    std::int32_t recoveryCD = -1;
    std::int32_t recoveryNum = 0;
    // seconds until the next tool; −1 when full
    std::int32_t nextCanTakeRemainTime = -1;
    TableManager* tableManager = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

    engine::Signal<DiggerBasePropInfo> OnChangeAd;
    engine::Signal<DiggerBasePropInfo, std::int32_t> OnChangeCD;
    engine::Signal<DiggerBasePropInfo> OnChangeCDFinishEvent;

protected:
    DiggerBasePropInfo(TableManager* tableManager, NetCubePropNetData* netData, LumoFrameWork::Timer* timer,
                       std::int32_t id);

private:
    void ReachedMax();
    static std::int64_t Now();

    engine::Connection m_Tick;
};
