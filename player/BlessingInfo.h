#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>

namespace LumoFrameWork
{
class Timer;
} // namespace LumoFrameWork

class BlessingTable;
class UserMgr;
struct NetBlessingInfo;

// One blessing: a buff of one attribute that runs LastTime seconds after each ad watched for
// it, stronger with every LvUpCost ads. While running it writes its factor into the attribute's
// Blessing slot and counts down on the timer's one-second tick that ignores the pause.
class BlessingInfo
{
public:
    // entry stays owned by the blessing record; table may be nullptr (a saved entry whose row is
    // gone: the info never refreshes and writes no slot).
    BlessingInfo(NetBlessingInfo* entry, const BlessingTable* table, UserMgr* userMgr,
                 LumoFrameWork::Timer* timer);
    BlessingInfo(const BlessingInfo&) = delete;
    BlessingInfo& operator=(const BlessingInfo&) = delete;

    // Level, progress, factor and running state from the entry and the clock; writes the slot.
    void Refresh();
    // The countdown; ends the buff once no time is left.
    void OneSecondTick();
    // An ad was watched for this blessing: counts it and restarts the full duration.
    void CurDayUseAdOneTimes();

    std::int32_t Id() const;
    // Ads left today.
    bool CanAd() const;
    std::int32_t CuDayUsedAdCount() const;
    std::int32_t Lv() const;
    void SetLv(std::int32_t value);
    const NetBlessingInfo* Entry() const { return netBlessingInfo; }

    // Raised after every refresh and every tick.
    engine::Signal<BlessingInfo> OnChangeEvent;
    const BlessingTable* Table = nullptr;
    // Ads counted toward the next level.
    std::int32_t CurLvHaveCount = 0;
    // Buff factor at the current level.
    double Factor = 0.0;
    bool Effctting = false;
    // Seconds left of the running buff.
    std::int32_t EffctRemainTime = 0;

private:
    // The LvUpCost of the row, a bad (negative) one read as 0.
    std::int32_t LvUpCost() const;
    std::int32_t RemainTime(std::int64_t now) const;
    void WriteSlot(double factor);

    NetBlessingInfo* netBlessingInfo = nullptr;
    LumoFrameWork::Timer* timer = nullptr;
    UserMgr* _userMgr = nullptr;
    engine::Connection m_OneSecondTick;
};
