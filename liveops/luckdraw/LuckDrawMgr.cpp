/*
 * Runs the lucky wheel, from loading its record to paying out a spin. InitNetData loads the record
 * and waits for the unlock manager, then Init builds the segments and StartAction begins play once
 * the wheel is unlocked. Turn draws, credits and saves in one call, then starts the next wait: the
 * cooldown while spins are left, otherwise the rest of the day. canTurn, the record and
 * NextCanTurnRemainTime are the shared state, and OnChangeEvent tells listeners to read them
 * again.
 */
#include "liveops/luckdraw/LuckDrawMgr.h"

#include "core/GameEnum.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "player/DayReset.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/LuckyDrawTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace
{

// The record stores 32-bit seconds, so the time is held within 0..2147483647 instead of wrapping
// to a negative value.
std::int32_t NowSeconds()
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(LumoFrameWork::Timer::GetNowUnix(), 0,
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

LuckDrawMgr::LuckDrawMgr() = default;

LuckDrawMgr::~LuckDrawMgr() = default;

void LuckDrawMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(timer);
    injector.Member(tableMgr);
    injector.Member(userMgr);
    injector.Member(unLockMgr);
}

void LuckDrawMgr::InitNetData(engine::Action<> callBack)
{
    // Without them the wheel is not built; the loading sequence goes on.
    if (!Injection::HasRequiredServices("LuckDrawMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"Timer", timer},
                                         {"TableManager", tableMgr},
                                         {"UserMgr", userMgr},
                                         {"UnLockMgr", unLockMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetLuckDrawData>(saveMgr, GameEnum::NetType::LuckDrawMgr,
                                   [this, callBack](NetLuckDrawData& record)
                                   {
                                       // The manager works on its own copy of the record, so
                                       // changes reach the save only through SaveNetData. Init
                                       // waits for the unlock manager because InitUnlock needs its
                                       // state.
                                       netLuckDrawData = record;
                                       WhenInited(unLockMgr, [this, callBack] { Init(callBack); });
                                   });
}

void LuckDrawMgr::Init(const engine::Action<>& callBack)
{
    // Runs once: a second pass would rebuild the segments that index2RewardInfos points at and
    // watch the unlock again.
    if (m_InitRun || !netLuckDrawData) return;
    m_InitRun = true;
    Table = tableMgr != nullptr ? tableMgr->GetTableById<LuckyDrawTable>(FixedRows::LuckyDraw) : nullptr;
    if (Table != nullptr)
        BuildInfos();
    else
        engine::Log::Failure("LuckyDrawTable has no row " + std::to_string(FixedRows::LuckyDraw) +
                             "; the wheel has no segment");
    InitUnlock();
    // Also reached without a table row, so loading continues with an empty wheel on which Turn
    // returns -1.
    FinishInit(callBack);
}

void LuckDrawMgr::BuildInfos()
{
    // RewardId sets the number of segments. Uneven lists are logged but still used: with 8 ids and
    // 7 counts, the last segment is built with count 0.
    const std::size_t segments = Table->RewardId.size();
    if (Table->RewardNum.size() != segments || Table->RewardProbabilityPercent.size() != segments)
        engine::Log::Failure("LuckyDrawTable row " + std::to_string(Table->Id) + " has " +
                             std::to_string(segments) + " RewardId, " +
                             std::to_string(Table->RewardNum.size()) + " RewardNum and " +
                             std::to_string(Table->RewardProbabilityPercent.size()) +
                             " RewardProbabilityPercent entries; a segment without a count pays 0");
    ShowInfos.clear();
    index2RewardInfos.clear();
    ShowInfos.reserve(segments);
    for (std::size_t i = 0; i < segments; ++i)
    {
        RewardInfo info(Table->RewardId[i], tableMgr);
        info.SetCount(i < Table->RewardNum.size() ? Table->RewardNum[i] : 0);
        ShowInfos.push_back(std::move(info));
    }
    // Every segment is in place before the map points at them.
    for (std::size_t i = 0; i < ShowInfos.size(); ++i)
        index2RewardInfos[static_cast<std::int32_t>(i)] = &ShowInfos[i];
    // The draw rolls 1..100 over the weights in hundredths: below 100 some rolls find no segment.
    std::int64_t total = 0;
    // Rounding matters because floats can fall just short: 0.29 times 100 is slightly under 29 and
    // would be cut to 28. Weights of 0.3 and 0.2 add up to 50 and are logged.
    for (const float weight : Table->RewardProbabilityPercent)
        total += std::lround(static_cast<double>(weight) * 100.0);
    if (total < 100)
        engine::Log::Failure("LuckyDrawTable row " + std::to_string(Table->Id) +
                             " RewardProbabilityPercent adds up to " + std::to_string(total) +
                             " hundredths; a spin that finds no segment is refused");
}

// The flag in the record is overwritten with the gate's answer, so a saved value never decides
// whether the wheel is open. A locked wheel starts later, through OnUnLockInfoChange.
void LuckDrawMgr::InitUnlock()
{
    netLuckDrawData->UnLock = m_UnLockGate.Watch(unLockMgr, unLockId, "the wheel's spins",
                                                 m_Lifetime.Bind(this, &LuckDrawMgr::OnUnLockInfoChange));
    if (netLuckDrawData->UnLock) StartAction();
}

void LuckDrawMgr::OnUnLockInfoChange()
{
    if (!netLuckDrawData) return;
    netLuckDrawData->UnLock = true;
    StartAction();
    OnChangeEvent.Invoke();
}

// A negative table value counts as 0, which makes Turn refuse every spin.
std::int32_t LuckDrawMgr::LuckyDrawLimit() const
{
    return Table != nullptr ? std::max(Table->LuckyDrawLimit, 0) : 0;
}

// The table gives minutes: 30 becomes 1800 seconds.
std::int32_t LuckDrawMgr::CooldownSeconds() const
{
    return Table != nullptr ? std::max(Table->LuckyDrawTime, 0) * 60 : 0;
}

// Reads the record without a check, so callers must make sure it is loaded.
std::int32_t LuckDrawMgr::CooldownRemain() const
{
    return static_cast<std::int32_t>(engine::StoredTime::Remain(
        netLuckDrawData->LastTurnTime, CooldownSeconds(), LumoFrameWork::Timer::GetNowUnix()));
}

void LuckDrawMgr::StartAction()
{
    // Both InitUnlock and OnUnLockInfoChange lead here; the flag keeps the day handler from being
    // connected twice.
    if (m_Started) return;
    m_Started = true;
    m_Connections.push_back(LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
        m_Lifetime.Bind(this, &LuckDrawMgr::OnLinePassDay)));
    NetLuckDrawData& record = *netLuckDrawData;
    // With a limit of 3, a stored count of 5 becomes 3. This also covers a table whose limit was
    // lowered after the record was saved.
    if (record.TodayTurnCount < 0 || record.TodayTurnCount > LuckyDrawLimit())
    {
        engine::Log::Failure("NetLuckDrawData.TodayTurnCount " + std::to_string(record.TodayTurnCount) +
                             " is outside 0.." + std::to_string(LuckyDrawLimit()) + "; kept within");
        record.TodayTurnCount = std::clamp(record.TodayTurnCount, 0, LuckyDrawLimit());
    }
    const bool fallback = userMgr != nullptr && userMgr->CurLoginIsPassDay();
    // The day check comes before the cooldown check, because a new day makes a spin available
    // whatever the last spin's time was.
    if (DayReset::TakeNewDay(record.LastResetDate, fallback))
    {
        ResetData();
        return;
    }
    const std::int64_t passed =
        engine::StoredTime::Elapsed(record.LastTurnTime, LumoFrameWork::Timer::GetNowUnix());
    SetCanTurn(record.TodayTurnCount < LuckyDrawLimit() && passed > CooldownSeconds());
    if (!canTurn) StartTick();
}

void LuckDrawMgr::OnLinePassDay()
{
    if (!netLuckDrawData || !netLuckDrawData->UnLock) return;
    // The event alone does not reset the count; the stored date must also be an earlier day's, so
    // a repeated event on one date gives no extra spins.
    if (!DayReset::TakeNewDay(netLuckDrawData->LastResetDate, false)) return;
    ResetData();
}

void LuckDrawMgr::ResetData()
{
    SetCanTurn(true);
    netLuckDrawData->TodayTurnCount = 0;
    NextCanTurnRemainTime = 0;
    // The day's countdown would otherwise keep writing its seconds over the 0 set above.
    m_DayRemain.Disconnect();
    SaveNetData();
    OnChangeEvent.Invoke();
}

// Chooses what the player waits for. While spins are left it is the cooldown, checked by a minute
// task; once they are used up it is the end of the local day, followed through the timer's event.
void LuckDrawMgr::StartTick()
{
    if (netLuckDrawData->TodayTurnCount < LuckyDrawLimit())
    {
        NextCanTurnRemainTime = CooldownRemain();
        if (timer == nullptr)
        {
            engine::Log::Failure("no timer; the wheel's cooldown does not count down");
            return;
        }
        const engine::Action<> tick = m_Lifetime.Bind(this, &LuckDrawMgr::OneMinuteTick);
        // Any earlier minute task is removed first, so that spin after spin does not pile up
        // tasks.
        timer->RemoveAllTask(tick);
        timer->AddTask(MinuteSeconds, true, tick, false, true);
        return;
    }
    NextCanTurnRemainTime = LumoFrameWork::Timer::GetTodayRemainSconds();
    FollowDayRemain();
}

void LuckDrawMgr::FollowDayRemain()
{
    if (timer == nullptr) return;
    m_DayRemain = timer->OnToDayTimeRemainChangeEvent.Connect(
        m_Lifetime.Bind(this, &LuckDrawMgr::OnToDayTimeRemainChange));
}

void LuckDrawMgr::OnToDayTimeRemainChange(int remain)
{
    NextCanTurnRemainTime = remain;
    OnChangeEvent.Invoke();
}

void LuckDrawMgr::RemoveTick()
{
    // The task is looked up by its action, so this must bind the same object and method as
    // StartTick.
    if (timer != nullptr) timer->RemoveAllTask(m_Lifetime.Bind(this, &LuckDrawMgr::OneMinuteTick));
}

void LuckDrawMgr::OneMinuteTick()
{
    if (!netLuckDrawData) return;
    // Worked out again from the stored spin time instead of subtracting 60, so a late tick cannot
    // make the wait drift. With a cooldown of 1800 and a spin 600 seconds ago, it is 1200.
    NextCanTurnRemainTime = CooldownRemain();
    if (NextCanTurnRemainTime <= 0)
    {
        RemoveTick();
        SetCanTurn(true);
    }
    OnChangeEvent.Invoke();
}

void LuckDrawMgr::SetCanTurn(bool value)
{
    // Set before the broadcast, so a red dot listener that asks CanTurn gets the new value.
    canTurn = value;
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(CanTurnRedPointKey, value ? 1 : 0);
}

std::int32_t LuckDrawMgr::Turn()
{
    if (!canTurn || !netLuckDrawData || Table == nullptr) return -1;
    // Checked apart from canTurn, because ResetData sets that flag without looking at the limit; a
    // table allowing 0 spins is stopped here.
    if (netLuckDrawData->TodayTurnCount >= LuckyDrawLimit()) return -1;
    // Drawn before anything is counted: a spin that finds no segment costs nothing.
    const std::int32_t index =
        Tools::GetRandomIndex(std::span<const float>(Table->RewardProbabilityPercent), WeightAccuracy);
    const auto found = index2RewardInfos.find(index);
    if (found == index2RewardInfos.end())
    {
        engine::Log::Failure("LuckyDrawTable row " + std::to_string(Table->Id) +
                             " RewardProbabilityPercent found no segment (" + std::to_string(index) +
                             "); the spin is not counted");
        return -1;
    }
    NetLuckDrawData& record = *netLuckDrawData;
    // Closed as soon as a segment is certain, so a call made while this spin is being handled is
    // refused.
    SetCanTurn(false);
    // A spin while the clock is behind the last one keeps the later time.
    record.LastTurnTime = engine::ToUnix32(engine::StoredTime::Forward(record.LastTurnTime, NowSeconds()));
    record.TodayTurnCount += 1;
    // A copy, so Take can clear it without touching the wheel's segments.
    CurRewardInfo = *found->second;
    // Credited and kept now: the wheel's turn and the reward panel only show it.
    if (userMgr != nullptr) userMgr->AddReward(CurRewardInfo->RewardId, CurRewardInfo->Count, true);
    // The count already includes this spin. With a limit of 3, the second spin starts the cooldown
    // and the third follows the day's countdown.
    if (record.TodayTurnCount < LuckyDrawLimit())
        StartTick();
    else
    {
        record.TodayTurnCount = LuckyDrawLimit();
        // A minute task left running would set canTurn again when the cooldown ended, although no
        // spin is left today.
        RemoveTick();
        FollowDayRemain();
    }
    {
        // The credited reward and the counted spin are saved inside one pass, so they belong
        // together. The braces end the pass before listeners are told.
        const LumoFrameWork::SavePass pass(saveMgr);
        if (userMgr != nullptr) userMgr->SaveNetData();
        SaveNetData();
    }
    OnChangeEvent.Invoke();
    return index;
}

void LuckDrawMgr::Take()
{
    // Only the shown reward is cleared; the count, the cooldown and the player's balance stay as
    // Turn left them.
    CurRewardInfo.reset();
}

void LuckDrawMgr::SaveNetData()
{
    // Nothing is written without a record or before Inited() is true.
    if (!netLuckDrawData || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::LuckDrawMgr, *netLuckDrawData);
}

void LuckDrawMgr::Dispose()
{
    // Must come before m_Lifetime expires, since the task's action is bound through it.
    RemoveTick();
    m_Lifetime.Expire();
    m_Connections.clear();
    m_DayRemain.Disconnect();
    m_UnLockGate.Dispose();
    OnChangeEvent.Clear();
    CurRewardInfo.reset();
    // With the record gone, Turn returns -1, and late ticks, day changes and saves return at their
    // first check.
    netLuckDrawData.reset();
}
