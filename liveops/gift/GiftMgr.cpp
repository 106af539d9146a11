/*
 * Builds the gift packs from the tables and the saved record, resets their purchase counts by day
 * and week, runs the monthly card and grants what is bought. InitNetData loads the record, Init
 * builds the packs, and the timers start once the feature is unlocked. A purchase goes from
 * PayGift to Pay, which books it, and then to Deliver, which hands out the goods, saves and shows
 * them; the monthly card instead pays through TakeTodayMonthGift. The packs point into the
 * record's list, so that list must not grow or move while they live.
 */
#include "liveops/gift/GiftMgr.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/CivilDays.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "platform/BuyPointMgr.h"
#include "platform/PayMgr.h"
#include "player/DayReset.h"
#include "player/UnLockMgr.h"
#include "player/UserMgr.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "tables/TableManager.h"
#include "tables/rows/GiftConfigureTable.h"
#include "tables/rows/GiftTable.h"
#include "tables/rows/PlacementTable.h"
#include "ui/panels/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace
{

using engine::ToUnix32;

std::int32_t DateOf(std::int64_t utcSeconds)
{
    return engine::CivilDays::DateNumber(engine::Clock::ToLocal(utcSeconds));
}

void Tip(std::int32_t textId, const std::string& suffix = {})
{
    LumoFrameWork::EventManager::TipEvent.BroadCastEvent(LocalizationExtensions::GetLocalizedString(textId) +
                                                         suffix);
}

constexpr int Saturday = 6;

} // namespace

GiftMgr::GiftMgr() = default;

GiftMgr::~GiftMgr()
{
    Dispose();
}

// Payment, buy-point reporting and the UI are not among the services InitNetData requires, so
// their uses test for null.
void GiftMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(unLockMgr);
    injector.Member(tableManager);
    injector.Member(userMgr);
    injector.Member(timer);
    injector.Member(payMgr);
    // Made after this manager at load, then handed over (GameLoadState.HandOverBuyPoints).
    if (injector.GetContext().Contains(typeid(BuyPointMgr))) injector.Member(buyPointMgr);
    if (injector.GetContext().Contains(typeid(LumoFrameWork::UIManager))) injector.Member(uiMgr);
}

void GiftMgr::InitNetData(engine::Action<> callBack)
{
    // Cleared ahead of the service check, so an early return leaves no rows from a former load.
    allGiftTables.clear();
    // Without them no pack is built; the loading sequence goes on.
    if (!Injection::HasRequiredServices("GiftMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"UnLockMgr", unLockMgr},
                                         {"TableManager", tableManager},
                                         {"UserMgr", userMgr},
                                         {"Timer", timer}},
                                        callBack))
        return;
    if (const TableRows<GiftTable> rows = tableManager->GetTables<GiftTable>())
        for (const GiftTable* row : *rows)
            allGiftTables.push_back(row);
    LoadNetRecord<NetGiftInfo>(saveMgr, GameEnum::NetType::GiftMgr,
                               [this, callBack](NetGiftInfo& record)
                               {
                                   m_Record = std::move(record);
                                   WhenInited(unLockMgr, [this, callBack] { Init(callBack); });
                               });
}

void GiftMgr::Init(const engine::Action<>& callBack)
{
    // A second run would connect the timers and the goods granter twice. It returns without
    // calling callBack; Dispose clears the flag for a later load.
    if (m_InitRun || !m_Record) return;
    m_InitRun = true;
    // The packs must exist before InitUnlock, because a feature already unlocked starts there at
    // once and its first reset check walks them.
    Build();
    InitUnlock();
    FinishInit(callBack);
    // After the init: a purchase waiting in the gate is granted (and saved) at once.
    if (payMgr != nullptr)
    {
        // The granter can outlast this manager's data. After Dispose the handle tests false, so
        // the granter answers false instead of touching a dead object.
        const engine::Handle<GiftMgr> self = m_Lifetime.Watch(this);
        m_Connections.push_back(payMgr->AddGoodsGranter([self](const std::string& productId)
                                                        { return self && self->GrantPurchase(productId); }));
    }
    else
        engine::Log::Failure("no payment gate; packs delivered again are not granted here");
}

void GiftMgr::Build()
{
    NetGiftInfo& record = *m_Record;
    giftConfigureTables.clear();
    if (const TableRows<GiftConfigureTable> rows = tableManager->GetTables<GiftConfigureTable>())
        for (const GiftConfigureTable* row : *rows)
            giftConfigureTables.push_back(row);
    const auto tableOf = [this](std::int32_t id) -> const GiftTable*
    {
        for (const GiftTable* row : allGiftTables)
            if (row->Id == id) return row;
        return nullptr;
    };
    // Lines of packs that left the table go, repeated lines too; then every configured pack gets
    // one. The list is complete before any pack points into it.
    std::vector<NetGiftItemInfo> kept;
    for (const NetGiftItemInfo& line : record.GiftInfos)
    {
        const bool repeated = std::any_of(
            kept.begin(), kept.end(), [&line](const NetGiftItemInfo& other) { return other.Id == line.Id; });
        if (tableOf(line.Id) == nullptr || repeated)
        {
            engine::Log::Failure("NetGiftInfo line " + std::to_string(line.Id) +
                                 (repeated ? " is repeated; dropped" : " has no GiftTable row; dropped"));
            continue;
        }
        kept.push_back(line);
    }
    for (const GiftConfigureTable* page : giftConfigureTables)
        for (std::int32_t id : page->GiftId)
        {
            if (tableOf(id) == nullptr) continue;
            // Two pages may name one pack. The test against kept gives them a single line, so they
            // share one purchase count.
            if (std::none_of(kept.begin(), kept.end(),
                             [id](const NetGiftItemInfo& line) { return line.Id == id; }))
                kept.emplace_back(id);
        }
    record.GiftInfos = std::move(kept);
    // A negative count would grant extra purchases: with a limit of 1, a stored -2 would allow
    // three before the pack sold out.
    for (NetGiftItemInfo& line : record.GiftInfos)
        line.HadBuyCount = std::max(line.HadBuyCount, 0);

    allGiftItemInfos.clear();
    for (const GiftConfigureTable* page : giftConfigureTables)
        for (std::int32_t id : page->GiftId)
        {
            const GiftTable* row = tableOf(id);
            if (row == nullptr)
            {
                engine::Log::Failure("GiftConfigureTable row " + std::to_string(page->Id) + " GiftId " +
                                     std::to_string(id) + " has no GiftTable row; not shown");
                continue;
            }
            // The search succeeds here, because the loop above added a line for every configured
            // id that has a table row.
            NetGiftItemInfo* line = nullptr;
            for (NetGiftItemInfo& candidate : record.GiftInfos)
                if (candidate.Id == id) line = &candidate;
            auto info = std::make_unique<GiftItemInfo>(userMgr, tableManager, row, line);
            // Each pack's change is passed on as the manager's own, so resetting five packs raises
            // OnChangeEvent five times, before the one OneSecondTick adds.
            m_Connections.push_back(info->OnChangEvent.Connect([this] { OnChangeEvent.Invoke(); }));
            allGiftItemInfos.push_back(std::move(info));
        }
    // Both maps hold plain pointers to objects owned by allGiftItemInfos. Growing that vector does
    // not move the packs, but the maps must be emptied whenever it is.
    durationType2InfoDic.clear();
    for (const auto& info : allGiftItemInfos)
        durationType2InfoDic[info->GetGiftDurationType()].push_back(info.get());
    pageType2InfoDic.clear();
    for (const GiftConfigureTable* page : giftConfigureTables)
        for (std::int32_t id : page->GiftId)
            if (GiftItemInfo* info = GetGiftItemInfo(id))
                pageType2InfoDic[static_cast<GameEnum::GiftPageType>(page->GiftType)].push_back(info);
    // Known from the start, so a card bought while the feature is locked is still a card.
    MonthGiftItemInfo = GetGiftItemInfo(mothlyId);
    if (GetGiftItemInfo(FreeGiftId) == nullptr)
        engine::Log::Failure("GiftConfigureTable places no pack " + std::to_string(FreeGiftId) +
                             "; no free gift");
}

void GiftMgr::InitUnlock()
{
    // The result says whether the feature is open already. If it is not, the start is left to
    // OnUnLockInfoChange.
    m_Record->UnLock = m_UnLockGate.Watch(unLockMgr, unLockId, "the gift packs",
                                          m_Lifetime.Bind(this, &GiftMgr::OnUnLockInfoChange));
    if (m_Record->UnLock) StartAction();
}

void GiftMgr::OnUnLockInfoChange()
{
    if (!m_Record) return;
    m_Record->UnLock = true;
    StartAction();
    OnChangeEvent.Invoke();
}

void GiftMgr::StartAction()
{
    if (!m_Record) return;
    // OneSecondTick does nothing until this is set, so no reset runs while the feature is still
    // locked.
    m_Started = true;
    InitDailyAndWeekTimer();
    InitMonthly();
}

std::int64_t GiftMgr::GetNextResetTime(GameEnum::GiftDurationType durationType) const
{
    switch (durationType)
    {
    case GameEnum::GiftDurationType::Daily:
        return LumoFrameWork::Timer::GetTomorrowZeroUnix();
    case GameEnum::GiftDurationType::Weekendly:
        return LumoFrameWork::Timer::GetWeekDayUnix(Saturday);
    case GameEnum::GiftDurationType::Monthly:
    {
        // The hours are widened before the multiplication, since 32 bits would overflow above
        // 596523 hours. A ResetTime of 720 adds 2592000 seconds; a negative one adds nothing.
        const std::int32_t hours = MonthGiftItemInfo != nullptr && MonthGiftItemInfo->Table != nullptr
                                       ? std::max(MonthGiftItemInfo->Table->ResetTime, 0)
                                       : 0;
        return LumoFrameWork::Timer::GetTodayRemainUnix() + static_cast<std::int64_t>(hours) * 3600;
    }
    default:
        return 0;
    }
}

std::int32_t GiftMgr::WeekStartDate()
{
    const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
    const int weekDay = engine::Clock::ToLocal(now).weekDay;
    // Days since the last Saturday, which is day 6: Saturday gives 0, day 0 gives 1 and day 5
    // gives 6. Adding 7 keeps the value from going negative before the remainder is taken.
    const int back = (weekDay - Saturday + 7) % 7;
    return DateOf(engine::Clock::LocalMidnight(now, -back));
}

bool GiftMgr::IsMonthly(const GiftItemInfo* info) const
{
    // A pack placed on two pages is two objects of one id.
    return info != nullptr && MonthGiftItemInfo != nullptr && info->Id() == mothlyId;
}

void GiftMgr::ResetPacks(GameEnum::GiftDurationType durationType)
{
    // No pack of the class is no error: there is nothing to reset.
    if (const std::vector<GiftItemInfo*>* packs = GetGiftItemInfosByType(durationType))
        for (GiftItemInfo* info : *packs)
            info->Reset();
}

// Gives true when a class of packs was reset. It runs at the start and on every tick, so each
// reset is guarded by a date stamp in the record, and both next times are rewritten on every call.
bool GiftMgr::CheckResets()
{
    NetGiftInfo& record = *m_Record;
    const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
    bool reset = false;

    // Once per later local date; a record without its date falls back on its next reset time.
    const std::int64_t nextDay = GetNextResetTime(GameEnum::GiftDurationType::Daily);
    // Must be read before the stored time is overwritten below; afterwards it points at the coming
    // midnight and the day would no longer look due.
    const bool dayDue = record.NextDailyResetTimeUnix == 0 || now >= record.NextDailyResetTimeUnix;
    if (DayReset::TakeNewDay(record.LastDailyResetDate, dayDue))
    {
        ResetPacks(GameEnum::GiftDurationType::Daily);
        // Comes after the reset because the red point depends on the free pack's SoldOut flag.
        InitFreeGiftRedPoint();
        reset = true;
    }
    if (record.NextDailyResetTimeUnix > nextDay)
        engine::Log::Failure("NetGiftInfo NextDailyResetTimeUnix " +
                             std::to_string(record.NextDailyResetTimeUnix) +
                             " lies beyond the next midnight " + std::to_string(nextDay) + "; pulled back");
    record.NextDailyResetTimeUnix = ToUnix32(nextDay);

    const std::int64_t nextWeek = GetNextResetTime(GameEnum::GiftDurationType::Weekendly);
    const std::int32_t weekStart = WeekStartDate();
    bool weekDue = false;
    // Without a week stamp the stored time decides. With one, the week's start date does: stamped
    // for Saturday the 6th, Friday the 12th still gives the 6th and is not due, while Saturday the
    // 13th is.
    if (record.LastWeekResetDate == 0)
        weekDue = record.NextWeekResetTimeUnix == 0 || now >= record.NextWeekResetTimeUnix;
    else
        weekDue = weekStart > record.LastWeekResetDate;
    // A clock set back keeps the later stamp: that week was reset already.
    if (record.LastWeekResetDate == 0 || weekDue) record.LastWeekResetDate = weekStart;
    // A record with no stamp but a reset time still ahead gets its stamp above without losing this
    // week's counts.
    if (weekDue)
    {
        ResetPacks(GameEnum::GiftDurationType::Weekendly);
        reset = true;
    }
    if (record.NextWeekResetTimeUnix > nextWeek)
        engine::Log::Failure("NetGiftInfo NextWeekResetTimeUnix " +
                             std::to_string(record.NextWeekResetTimeUnix) +
                             " lies beyond the next Saturday " + std::to_string(nextWeek) + "; pulled back");
    record.NextWeekResetTimeUnix = ToUnix32(nextWeek);
    return reset;
}

// Turns the stored reset times into seconds left. CheckResets has to run first, as it moves a time
// that has passed on to the next one; otherwise the countdown would go below zero.
void GiftMgr::UpdateCountdowns()
{
    const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
    DailyGiftRemainResetTime = ToUnix32(static_cast<std::int64_t>(m_Record->NextDailyResetTimeUnix) - now);
    WeekGiftRemainResetTime = ToUnix32(static_cast<std::int64_t>(m_Record->NextWeekResetTimeUnix) - now);
}

void GiftMgr::InitDailyAndWeekTimer()
{
    CheckResets();
    // Repeated here because CheckResets announces the red point only on a new day, and a start on
    // the same day needs it as well.
    InitFreeGiftRedPoint();
    UpdateCountdowns();
    m_Connections.push_back(
        timer->OneSecondTickIgnorePauseListener.Connect(m_Lifetime.Bind(this, &GiftMgr::OneSecondTick)));
}

void GiftMgr::OneSecondTick()
{
    if (!m_Record || !m_Started) return;
    // Listeners to a reset are called before the countdowns are updated; OnTimeChangeEvent follows
    // the update and is the one to read them on.
    if (CheckResets()) OnChangeEvent.Invoke();
    UpdateCountdowns();
    OnTimeChangeEvent.Invoke();
}

void GiftMgr::InitMonthly()
{
    MonthGiftItemInfo = GetGiftItemInfo(mothlyId);
    // With no monthly pack configured the stored card is switched off, and the return below leaves
    // the countdown and day event alone.
    if (MonthGiftItemInfo == nullptr) m_Record->MonthlyIsEffecting = false;
    if (!m_Record->MonthlyIsEffecting) return;
    SetMonthlyRemainTime(static_cast<std::int64_t>(m_Record->MonthEndTimeUnix) -
                         LumoFrameWork::Timer::GetNowUnix());
    // Pay may have connected the day event already, when a card was bought before the unlock. A
    // second connection would handle each day twice.
    if (monthlyRemainTime > 0 && !m_PassDay.Connected())
        m_PassDay = LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
            m_Lifetime.Bind(this, &GiftMgr::OnLinePassDay));
    RefreshMonthTaked();
}

void GiftMgr::OnLinePassDay()
{
    if (!m_Record) return;
    RefreshMonthTaked();
    SetMonthlyRemainTime(static_cast<std::int64_t>(m_Record->MonthEndTimeUnix) -
                         LumoFrameWork::Timer::GetNowUnix());
    OnMonthlyChangeEvent.Invoke();
}

// Keeps the seconds left and the active flag in step. Less than 2 seconds counts as ended: 1
// becomes 0 and inactive, 2 stays 2 and active.
void GiftMgr::SetMonthlyRemainTime(std::int64_t remain)
{
    monthlyRemainTime = remain < 2 ? 0 : ToUnix32(remain);
    m_Record->MonthlyIsEffecting = monthlyRemainTime > 1;
}

void GiftMgr::RefreshMonthTaked()
{
    // Taken on this date or, after a clock set back, on a later one.
    m_Record->MonthTodayTaked =
        m_Record->MonthTakedDate != 0 && DayReset::Today() <= m_Record->MonthTakedDate;
}

bool GiftMgr::TakeTodayMonthGift()
{
    if (!m_Record || MonthGiftItemInfo == nullptr || !m_Record->UnLock) return false;
    // The flags in the record may date from an earlier moment, so both are worked out again before
    // they decide. A card that ran out since the last day change is refused here.
    SetMonthlyRemainTime(static_cast<std::int64_t>(m_Record->MonthEndTimeUnix) -
                         LumoFrameWork::Timer::GetNowUnix());
    RefreshMonthTaked();
    if (!m_Record->MonthlyIsEffecting || m_Record->MonthTodayTaked) return false;
    // The day is stamped before the reward and the events, so a listener that calls back into this
    // method gets false and not a second reward.
    m_Record->MonthTakedDate = DayReset::Today();
    m_Record->MonthTodayTaked = true;
    userMgr->AddReward(&MonthGiftItemInfo->RewardInfos);
    SaveEarned();
    OnMonthlyChangeEvent.Invoke();
    ShowRewards(MonthGiftItemInfo->RewardInfos);
    return true;
}

void GiftMgr::InitFreeGiftRedPoint()
{
    const GiftItemInfo* info = GetGiftItemInfo(FreeGiftId);
    // When the user may not take the free gift yet, nothing is broadcast, not even a 0.
    if (info == nullptr || !info->FitFree) return;
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(FreeRedPoint, info->SoldOut ? 0 : 1);
}

// With an id placed on two pages this is the object built first. Null means that no page places
// the pack or that it has no table row.
GiftItemInfo* GiftMgr::GetGiftItemInfo(std::int32_t giftId) const
{
    for (const auto& info : allGiftItemInfos)
        if (info->Id() == giftId) return info.get();
    return nullptr;
}

const std::vector<GiftItemInfo*>* GiftMgr::GetGiftItemInfosByPageType(GameEnum::GiftPageType pageType) const
{
    const auto found = pageType2InfoDic.find(pageType);
    // A page type without packs gives null, not an empty list, so callers must test the pointer.
    return found != pageType2InfoDic.end() ? &found->second : nullptr;
}

const std::vector<GiftItemInfo*>*
GiftMgr::GetGiftItemInfosByType(GameEnum::GiftDurationType durationType) const
{
    const auto found = durationType2InfoDic.find(durationType);
    return found != durationType2InfoDic.end() ? &found->second : nullptr;
}

GiftItemInfo* GiftMgr::GetGiftIteminfoByTypeById(GameEnum::GiftPageType pageType, std::int32_t giftId) const
{
    if (const std::vector<GiftItemInfo*>* packs = GetGiftItemInfosByPageType(pageType))
        for (GiftItemInfo* info : *packs)
            if (info->Id() == giftId) return info;
    return nullptr;
}

// Books a purchase without handing out goods; that is left to Deliver. False means nothing was
// booked. The monthly card moves its end time instead of using a purchase count, so its SoldOut
// flag plays no part.
bool GiftMgr::Pay(GiftItemInfo* info)
{
    if (!m_Record || info == nullptr) return false;
    if (IsMonthly(info))
    {
        const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
        const std::int64_t hours = info->Table != nullptr ? info->Table->ResetTime : 0;
        if (hours <= 0)
            engine::Log::Failure("GiftTable row " + std::to_string(mothlyId) + " ResetTime " +
                                 std::to_string(hours) + " gives the monthly card no period");
        const std::int64_t period = std::max<std::int64_t>(hours, 0) * 3600;
        // Brings the active flag up to now, since it chooses between lengthening the running card
        // and starting a new one.
        SetMonthlyRemainTime(static_cast<std::int64_t>(m_Record->MonthEndTimeUnix) - now);
        if (m_Record->MonthlyIsEffecting)
        {
            // A card bought while one runs adds its period to the days left.
            m_Record->MonthEndTimeUnix =
                ToUnix32(static_cast<std::int64_t>(m_Record->MonthEndTimeUnix) + period);
        }
        else
        {
            m_Record->MonthEndTimeUnix = ToUnix32(LumoFrameWork::Timer::GetTodayRemainUnix() + period);
            // A new card pays today too, unless today was paid by the card before it.
            RefreshMonthTaked();
        }
        // The end time has just changed, so the seconds left and the active flag are worked out
        // again before listeners hear of it.
        SetMonthlyRemainTime(static_cast<std::int64_t>(m_Record->MonthEndTimeUnix) - now);
        if (!m_PassDay.Connected())
            m_PassDay = LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
                m_Lifetime.Bind(this, &GiftMgr::OnLinePassDay));
        OnMonthlyChangeEvent.Invoke();
        return true;
    }
    if (info->SoldOut) return false;
    // A priced pack skips the FitFree test, which guards free packs alone.
    if (!info->IsFree) return info->BuyGift();
    if (!info->FitFree) return false;
    const bool bought = info->BuyGift();
    // Has to follow BuyGift, which updates the SoldOut flag the red point is taken from.
    InitFreeGiftRedPoint();
    return bought;
}

void GiftMgr::TakeGift(GiftItemInfo* info)
{
    if (info == nullptr) return;
    // The reward is added while the lines still hold their real counts; the next call puts the
    // half-day coin line back to 1.
    userMgr->AddReward(&info->RewardInfos);
    RefreshHalfDayCoin(info, false);
    OnChangeEvent.Invoke();
}

double GiftMgr::HalfDayCoinAmount() const
{
    const PlacementTable* row = tableManager->GetTableById<PlacementTable>(extraId);
    if (row == nullptr)
        engine::Log::Failure("PlacementTable has no row " + std::to_string(extraId) + "; no half-day coins");
    const double rate =
        row != nullptr && std::isfinite(row->OutputFrequencyPercent) ? row->OutputFrequencyPercent : 0.0;
    const double drops = currentWaveDropCount ? currentWaveDropCount() : 0.0;
    // With 10 drops and a rate of 0.5 the result is 5 times HalfDayMinutes. A missing row, a
    // missing drop source or a value that is not finite counts as 0, and a negative product is
    // raised to 0.
    return std::max(0.0, (std::isfinite(drops) ? drops : 0.0) * HalfDayMinutes * rate);
}

void GiftMgr::RefreshHalfDayCoin(GiftItemInfo* info, bool isReal)
{
    if (info == nullptr) return;
    const double amount = isReal ? HalfDayCoinAmount() : 1.0;
    for (RewardInfo& line : info->RewardInfos)
    {
        // Matches by reward id, unlike the overload taking a gift id, which looks for the reward
        // type.
        if (line.RewardId != HalfDayCoinId) continue;
        line.SetCount(amount);
        if (!isReal) return;
    }
}

void GiftMgr::RefreshHalfDayCoin(std::int32_t giftId, bool isReal)
{
    GiftItemInfo* info = GetGiftItemInfo(giftId);
    if (info == nullptr) return;
    for (RewardInfo& line : info->RewardInfos)
    {
        // Goes by type, so a coin line with another reward id qualifies too; the first one found
        // is changed and the search ends.
        if (userMgr->GetRewardType(line.RewardId) != static_cast<std::int32_t>(GameEnum::RewardType::Coin))
            continue;
        line.SetCount(isReal ? HalfDayCoinAmount() : 1.0);
        return;
    }
}

bool GiftMgr::PayGift(std::int32_t giftId)
{
    GiftItemInfo* info = GetGiftItemInfo(giftId);
    if (info == nullptr)
    {
        Tip(NoGiftTip, std::to_string(giftId));
        return false;
    }
    return PayGift(info);
}

// For a free pack, true means the goods were delivered. For a priced one it means that the order
// was passed to the payment gate, and the goods follow in the callback. The half-day coins are not
// computed here: the counts in RewardInfos at delivery are the ones granted.
bool GiftMgr::PayGift(GiftItemInfo* info)
{
    if (!m_Record || !Inited() || info == nullptr) return false;
    const bool monthly = IsMonthly(info);
    // The monthly card is exempt, because buying it again lengthens it.
    if (!monthly && info->SoldOut)
    {
        Tip(SoldOutTip);
        return false;
    }
    if (info->IsFree)
    {
        if (!Pay(info)) return false;
        Deliver(info);
        return true;
    }
    if (payMgr == nullptr || info->Table == nullptr || info->Table->OrderId.empty())
    {
        engine::Log::Failure("gift " + std::to_string(info->Id()) +
                             (payMgr == nullptr ? ": no payment gate" : ": no OrderId") + "; not bought");
        return false;
    }
    const engine::Handle<GiftMgr> self = m_Lifetime.Watch(this);
    const std::int32_t giftId = info->Id();
    // The pack is found again by id: the manager may have been rebuilt while the store worked.
    payMgr->Pay(info->Table->OrderId,
                [self, giftId](bool paid)
                {
                    if (!paid || !self) return;
                    if (GiftItemInfo* bought = self->GetGiftItemInfo(giftId)) self->GrantPaid(bought);
                });
    return true;
}

// The answer tells the gate whether a pack took the product. Free packs are passed over even if
// they carry an OrderId, and the first match ends the search, so one purchase grants one pack.
bool GiftMgr::GrantPurchase(const std::string& productId)
{
    if (!m_Record || productId.empty()) return false;
    for (const auto& info : allGiftItemInfos)
        if (!info->IsFree && info->Table != nullptr && info->Table->OrderId == productId)
        {
            // Delivered again without its buyer: the half-day coins of now.
            RefreshHalfDayCoin(info.get(), true);
            GrantPaid(info.get());
            return true;
        }
    return false;
}

void GiftMgr::GrantPaid(GiftItemInfo* info)
{
    // The money is already taken at this point, so a refusal by Pay is logged but does not stop
    // the delivery.
    if (!Pay(info))
        engine::Log::Failure("gift " + std::to_string(info->Id()) + " was charged past its limit of " +
                             std::to_string(info->Table != nullptr ? info->Table->BuyLimit : 0) +
                             "; granted all the same");
    if (IsMonthly(info))
    {
        // The card pays day by day.
        SaveEarned();
        Tip(MonthlyBoughtTip);
        return;
    }
    Deliver(info);
}

void GiftMgr::Deliver(GiftItemInfo* info)
{
    // Copied before TakeGift sets the half-day coins back to 1, so the report and the reward panel
    // show the amounts really given.
    const std::vector<RewardInfo> shown = info->RewardInfos;
    TakeGift(info);
    SaveEarned();
    if (buyPointMgr != nullptr) buyPointMgr->AssetGet(AssetGetReason, shown);
    ShowRewards(shown);
}

void GiftMgr::ShowRewards(const std::vector<RewardInfo>& lines)
{
    OnShowRewardsEvent.Invoke(lines);
    if (uiMgr != nullptr) CommonRewardPanel::Show(uiMgr, lines, {});
}

void GiftMgr::SaveEarned()
{
    // One pass (the payment gate's, when it grants a purchase): the pack and the goods together.
    const LumoFrameWork::SavePass pass(saveMgr);
    SaveNetData();
    userMgr->SaveNetData();
}

void GiftMgr::SaveNetData()
{
    // Nothing is written before the init is finished, so a half-built record cannot replace the
    // stored one.
    if (!m_Record || !Inited()) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::GiftMgr, *m_Record);
}

void GiftMgr::Dispose()
{
    // Expired first, so callbacks still held elsewhere find no manager while the rest is taken
    // down.
    m_Lifetime.Expire();
    m_Connections.clear();
    m_PassDay.Disconnect();
    m_UnLockGate.Dispose();
    MonthGiftItemInfo = nullptr;
    // The packs go before the record because they point into its lines. The maps emptied below
    // hold pointers to these packs and must not be read in between.
    allGiftItemInfos.clear();
    allGiftTables.clear();
    giftConfigureTables.clear();
    durationType2InfoDic.clear();
    pageType2InfoDic.clear();
    m_Record.reset();
    // Lets a later InitNetData run Init again on a fresh record.
    m_InitRun = false;
    m_Started = false;
}
