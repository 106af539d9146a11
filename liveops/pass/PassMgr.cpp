/*
 * Runs the pass season: experience raises levels, levels open reward rows on a free and a paid
 * track, and taken rows pay goods or boxes. Build restores the saved state and then starts the
 * season check, the tasks and the purchase hook, in that order. Level gains come back through
 * OnLevelUp, which opens rows before AddExp saves. The one-second tick compares the clock with the
 * stored season end and resets the pass when it has passed. The live state sits in members, and
 * SaveNetData copies it into the record.
 */
#include "liveops/pass/PassMgr.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/StoredTime.h"
#include "liveops/lottery/LotteryMgr.h"
#include "platform/PayMgr.h"
#include "player/UserMgr.h"
#include "screens/rewards/CommonRewardPanel.h"
#include "tables/TableManager.h"
#include "tables/rows/PassesRewardTable.h"
#include "tables/rows/PassesTable.h"
#include "ui/panels/UIManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

namespace
{

using engine::ToUnix32;

void SetDot(const std::string& key, int count)
{
    LumoFrameWork::EventManager::RedPointChangeEvent.BroadCastEvent(key, count);
}

} // namespace

PassMgr::PassMgr() = default;

PassMgr::~PassMgr()
{
    Dispose();
}

void PassMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(userMgr);
    injector.Member(timer);
    injector.Member(payMgr);
    injector.Member(lotteryMgr);
    // The UI manager is asked for only when the context has one. Without it uiMgr stays null, and
    // Show raises its event without opening a panel.
    if (injector.GetContext().Contains(typeid(LumoFrameWork::UIManager))) injector.Member(uiMgr);
    m_Tasks.InjectMembers(injector);
}

std::string PassMgr::FreeRedPointKey(int index)
{
    return "Game.Pass.FreeReward." + std::to_string(index);
}

std::string PassMgr::VipRedPointKey(int index)
{
    return "Game.Pass.VipReward." + std::to_string(index);
}

std::optional<std::int64_t> PassMgr::ParseResetDate(std::int32_t resetDate)
{
    const int year = resetDate / 10000;
    const int month = resetDate / 100 % 100;
    const int day = resetDate % 100;
    // These checks come before the conversion, so FromLocal is not called with a month outside 1
    // to 12 or a day below 1.
    bool valid = resetDate >= 10000101 && resetDate <= 99991231 && month >= 1 && month <= 12 && day >= 1;
    std::int64_t midnight = 0;
    if (valid)
    {
        midnight = engine::Clock::FromLocal(year, month, day);
        // An impossible day (30 February) comes back as another date.
        const engine::LocalTime back = engine::Clock::ToLocal(midnight);
        valid = back.year == year && back.month == month && back.day == day;
    }
    if (!valid)
    {
        engine::Log::Failure("PassesTable row " + std::to_string(passesId) + " ResetDate " +
                             std::to_string(resetDate) + " is not a date yyyymmdd; no season end is kept");
        return std::nullopt;
    }
    return midnight;
}

// Season ends lie on a grid of whole periods counted from the anchor, so they don't drift with the
// time of the check. With a 30-day period and now at day 65, 65 / 30 + 1 gives k = 3 and the end
// is day 90. Exactly at day 60 the result is also day 90. Before the first end, even before the
// anchor, k stays 1.
std::int64_t PassMgr::GetNextPassTime(std::int64_t unixTime, std::int32_t resetTime)
{
    const std::int64_t period = static_cast<std::int64_t>(std::max(resetTime, 1)) * 86400;
    const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
    std::int64_t k = 1;
    // The season that ends now is over: the next end lies after now.
    if (now >= unixTime + period) k = (now - unixTime) / period + 1;
    return unixTime + k * period;
}

void PassMgr::InitNetData(engine::Action<> callBack)
{
    // Without them no season is built; the loading sequence goes on. The pass tasks are
    // injected from the same context, so these cover theirs too.
    if (!Injection::HasRequiredServices("PassMgr",
                                        {{"SaveMgr", saveMgr},
                                         {"TableManager", tableManager},
                                         {"UserMgr", userMgr},
                                         {"Timer", timer},
                                         {"LotteryMgr", lotteryMgr}},
                                        callBack))
        return;
    LoadNetRecord<NetPassInfos>(saveMgr, GameEnum::NetType::PassTaskMgr,
                                [this, callBack](NetPassInfos& record)
                                {
                                    Build(record);
                                    FinishInit(callBack);
                                });
}

void PassMgr::Build(NetPassInfos& record)
{
    m_Record = std::move(record);
    NetPassInfos& saved = *m_Record;
    Table = tableManager->GetTableById<PassesTable>(passesId);
    if (Table == nullptr) engine::Log::Failure("PassesTable has no row " + std::to_string(passesId));

    // The new object starts with a level cap of 1, so the needs must be set after this assignment.
    passLocalExpInfo = PassLocalExpInfo(saved.netPassExpInfo);
    std::vector<std::int32_t> needs;
    if (const TableRows<PassesRewardTable> rows = tableManager->GetTables<PassesRewardTable>())
        for (const PassesRewardTable* row : *rows)
            needs.push_back(row->ActivityNeed);
    passLocalExpInfo.SetExpList(std::move(needs));
    m_Connections.push_back(passLocalExpInfo.OnLevelUp.Connect(m_Lifetime.Bind(this, &PassMgr::OnLevelUp)));
    // The reward flags live in RewardLoaclInfos from here on. The record's own list stays empty
    // until SaveNetData copies them back.
    RewardLoaclInfos = std::move(saved.rewardNetInfos);
    saved.rewardNetInfos.clear();
    nextMonthUnix = saved.nextMonthUnix;
    lastSeasonEndUnix = saved.lastSeasonEndUnix;

    m_Tasks.SetHost(this);
    PassTaskInfos& tasks = m_Tasks.passTaskInfos;
    tasks.nextDayUnix = saved.nextDayUnix;
    tasks.nextWeekUnix = saved.nextWeekUnix;
    tasks.lastDayResetDate = saved.lastDayResetDate;
    tasks.lastWeekResetDate = saved.lastWeekResetDate;
    m_Tasks.Restore(saved.passNetInfosList);

    // Without a table row or a valid date there is no anchor; UpdateVipTask then returns early and
    // no season ends.
    serverStartTime = Table != nullptr ? ParseResetDate(Table->ResetDate) : std::nullopt;
    if (serverStartTime)
        engine::Log::Info("PassMgr: the season anchor is " + std::to_string(*serverStartTime));
    // This must follow the restore of the saved flags: it only appends locked entries for rows the
    // save did not have.
    InitRewardInfos();
    // UpdateVipTask does nothing until m_Built is set. m_Running is still false here, so a season
    // end found while loading takes the loading branch of EndSeason.
    m_Built = true;
    // The season check first, so the task checks that follow see a season end.
    UpdateVipTask();
    m_Connections.push_back(
        timer->OneSecondTickIgnorePauseListener.Connect(m_Lifetime.Bind(this, &PassMgr::OneSecondTick)));
    m_Running = true;
    m_Tasks.GetTasks();
    if (payMgr != nullptr)
    {
        // The granter holds a watched handle instead of a bare pointer, so it answers false once
        // the manager is gone.
        const engine::Handle<PassMgr> self = m_Lifetime.Watch(this);
        m_Connections.push_back(payMgr->AddGoodsGranter([self](const std::string& productId)
                                                        { return self && self->GrantPurchase(productId); }));
    }
    // The pass tasks subscribed their own tick; the season check runs in ours, before theirs.
    SetUnlockInfo(passLocalExpInfo.vipState);
}

// Runs once in Build and then on the one-second tick. There are three cases: no end stored yet,
// the end still ahead, and the end reached. remainPassDay holds seconds in all of them.
void PassMgr::UpdateVipTask()
{
    if (!m_Built || !serverStartTime) return;
    const std::int64_t now = LumoFrameWork::Timer::GetNowUnix();
    const std::int32_t end = ToUnix32(GetNextPassTime(*serverStartTime, SeasonDays));
    // A new record only takes over the next end from the grid. No season is closed, so progress is
    // left as it is.
    if (nextMonthUnix == 0)
    {
        nextMonthUnix = end;
        remainPassDay =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(nextMonthUnix - now, 0, SeasonSeconds));
        return;
    }
    // A season end after the grid's next one is kept: the clock is behind it (set back), and
    // pulling it back would end the season for real once the clock is set right. The time left
    // shown stays within one season.
    if (now < nextMonthUnix)
    {
        remainPassDay =
            static_cast<std::int32_t>(std::clamp<std::int64_t>(nextMonthUnix - now, 0, SeasonSeconds));
        return;
    }
    // The stored end is closed and the new one is already the first after now, so a long absence
    // closes one season, not several. With 30-day seasons, a stored end at day 30 and now at day
    // 95, the next end is day 120 and EndSeason runs once.
    const std::int32_t closed = nextMonthUnix;
    nextMonthUnix = end;
    remainPassDay =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(nextMonthUnix - now, 0, SeasonSeconds));
    // A season already closed (the clock went back and forth) ends only once.
    if (closed <= lastSeasonEndUnix) return;
    lastSeasonEndUnix = closed;
    EndSeason(m_Running);
}

// Drops the flags, level, boxes and paid track; rewards not taken by now are lost. While running,
// both task sets are refreshed and the result is saved at once. During loading the tasks are not
// fetched yet, so only their reset times are cleared.
void PassMgr::EndSeason(bool whileRunning)
{
    // The list is emptied and refilled with locked default entries before the dots are cleared,
    // because CleanAllRedPoints walks this list and would find nothing in an empty one.
    RewardLoaclInfos.clear();
    InitRewardInfos();
    CleanAllRedPoints();
    passLocalExpInfo.OutTimeVIP();
    if (whileRunning)
    {
        m_Tasks.RefreshWeeklyTaskInfos();
        m_Tasks.RefreshDailyTaskInfos();
        for (const auto& task : m_Tasks.GetAllTasksInfos())
            SetDot(PassTaskMgr::RedPointKey(task->taskId), 0);
        m_Tasks.NotifyTaskChange();
    }
    else
    {
        // The task checks of the load build both sets anew.
        m_Tasks.passTaskInfos.nextDayUnix = 0;
        m_Tasks.passTaskInfos.nextWeekUnix = 0;
    }
    OnSeasonEndEvent.Invoke();
    if (whileRunning) SaveNetData();
}

void PassMgr::OneSecondTick()
{
    UpdateVipTask();
}

// A reset time that has passed gives 0, and a clock set far back gives at most one week, 604800
// seconds.
std::int32_t PassMgr::WeekRemainSeconds() const
{
    const std::int64_t remain =
        static_cast<std::int64_t>(m_Tasks.passTaskInfos.nextWeekUnix) - LumoFrameWork::Timer::GetNowUnix();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(remain, 0, 7 * 86400));
}

// The same table price as GetPrice, as a double; 0 without a table row.
double PassMgr::GetPassInfo() const
{
    return Table != nullptr ? static_cast<double>(Table->Price) : 0.0;
}

float PassMgr::GetPrice() const
{
    return Table != nullptr ? Table->Price : 0.0f;
}

// The pointer leads into RewardLoaclInfos, which EndSeason clears and refills. Fetch it again for
// each use instead of keeping it.
const NetRewardInfo* PassMgr::GetLockInfos(int index) const
{
    if (index < 0 || index >= static_cast<int>(RewardLoaclInfos.size())) return nullptr;
    return &RewardLoaclInfos[static_cast<std::size_t>(index)];
}

// Rebuilds the display lists from the table. A negative reward id marks a box whose number is its
// count of draws; the display uses the id without its sign, while rewardBoxes keeps the negative
// one as key.
void PassMgr::InitRewardInfos()
{
    rewardBoxes.clear();
    freeShowInfos.clear();
    vipShowInfos.clear();
    const TableRows<PassesRewardTable> rows = tableManager->GetTables<PassesRewardTable>();
    if (!rows) return;
    for (const PassesRewardTable* row : *rows)
    {
        RewardInfo free(std::abs(row->RewardId), tableManager);
        free.SetCount(row->RewardNum);
        freeShowInfos.push_back(std::move(free));
        RewardInfo vip(std::abs(row->VipRewardId), tableManager);
        vip.SetCount(row->VipRewardNum);
        vipShowInfos.push_back(std::move(vip));
        // emplace keeps the first entry for an id. If box -5 appears with 3 and later with 8, both
        // rows open with 3 draws.
        if (row->RewardId < 0) rewardBoxes.emplace(row->RewardId, row->RewardNum);
        if (row->VipRewardId < 0) rewardBoxes.emplace(row->VipRewardId, row->VipRewardNum);
    }
    // Entries are added but not removed, so a save can hold more entries than the table has rows.
    // TakeReward therefore checks its index against both sizes.
    while (RewardLoaclInfos.size() < rows->size())
        RewardLoaclInfos.emplace_back();
}

void PassMgr::OnLevelUp(std::int32_t, std::int32_t vipState)
{
    SetUnlockInfo(vipState);
}

// Opens the rows below the current level that are still locked. It starts from the first row each
// time, so buying the paid track late also opens the paid rows of levels already passed. Taken
// rows stay closed.
void PassMgr::SetUnlockInfo(std::int32_t vipState)
{
    // Row i opens at level i + 2: level 1 gives -1 and opens nothing, level 2 opens row 0, and
    // level 31 opens rows up to 29 if the list is that long.
    const int last = std::min(passLocalExpInfo.curLevel - 2, static_cast<int>(RewardLoaclInfos.size()) - 1);
    for (int i = 0; i <= last; ++i)
    {
        NetRewardInfo& entry = RewardLoaclInfos[static_cast<std::size_t>(i)];
        if (!entry.isFreeTaken && entry.isFreeLock)
        {
            entry.isFreeLock = false;
            SetDot(FreeRedPointKey(i), 1);
        }
        if (vipState == 1 && !entry.isVipTaken && entry.isVipLock)
        {
            entry.isVipLock = false;
            SetDot(VipRedPointKey(i), 1);
        }
    }
}

void PassMgr::CleanAllRedPoints()
{
    for (std::size_t i = 0; i < RewardLoaclInfos.size(); ++i)
    {
        SetDot(FreeRedPointKey(static_cast<int>(i)), 0);
        SetDot(VipRedPointKey(static_cast<int>(i)), 0);
    }
}

// Rounds the draws up, so 2.5 becomes 3, spreads them at random over the lottery pools and
// collects the lines from all pools. A size that is zero, negative or not finite gives no lines.
std::vector<RewardInfo> PassMgr::OpenBox(double draws)
{
    std::vector<RewardInfo> lines;
    if (!std::isfinite(draws) || draws <= 0.0) return lines;
    const double rounded = std::ceil(draws);
    // The limit is applied before the cast, because converting a double beyond the int32 range is
    // undefined.
    std::int32_t total = rounded > MaxBoxDraws ? MaxBoxDraws : static_cast<std::int32_t>(rounded);
    if (rounded > MaxBoxDraws)
        engine::Log::Failure("a pass box of " + std::to_string(draws) + " draws is cut to " +
                             std::to_string(MaxBoxDraws));
    std::int32_t perPool[LotteryMgr::PoolCount] = {0, 0, 0};
    for (std::int32_t i = 0; i < total; ++i)
    {
        const std::int32_t pool = Tools::RandomInt(0, LotteryMgr::PoolCount, false);
        // The clamp keeps the index inside perPool whatever value the random call returns.
        ++perPool[std::clamp(pool, 0, LotteryMgr::PoolCount - 1)];
    }
    for (std::int32_t pool = 0; pool < LotteryMgr::PoolCount; ++pool)
        for (RewardInfo& line : lotteryMgr->Lottery(pool, perPool[pool], -1, true))
            lines.push_back(std::move(line));
    return lines;
}

// A taken reward changes both records: the pass keeps the flag and the user keeps the goods. Both
// are saved together, with the SavePass object alive across the two calls, so neither change is
// left for a later save.
void PassMgr::SaveEarned()
{
    const LumoFrameWork::SavePass pass(saveMgr);
    SaveNetData();
    userMgr->SaveNetData();
}

void PassMgr::Show(const std::vector<RewardInfo>& lines)
{
    if (lines.empty()) return;
    OnShowRewardsEvent.Invoke(lines);
    if (uiMgr != nullptr) CommonRewardPanel::Show(uiMgr, lines, {});
}

// The id and count passed in are ignored; TakeReward reads both from the table row at the index.
bool PassMgr::TestAddReward(std::int32_t, double, int index, std::int32_t vipState)
{
    return TakeReward(index, vipState != 0);
}

// Pays one row of one track. It returns false without changing anything when the index is out of
// range, the row is locked or taken, or the paid track is not bought.
bool PassMgr::TakeReward(int index, bool vip)
{
    if (!m_Built || index < 0 || index >= static_cast<int>(RewardLoaclInfos.size())) return false;
    const TableRows<PassesRewardTable> rows = tableManager->GetTables<PassesRewardTable>();
    if (!rows || index >= static_cast<int>(rows->size())) return false;
    NetRewardInfo& entry = RewardLoaclInfos[static_cast<std::size_t>(index)];
    // Each reward is paid once, and only once its level (and the paid track) opened it.
    if (vip ? (entry.isVipLock || entry.isVipTaken || !IsVipBought())
            : (entry.isFreeLock || entry.isFreeTaken))
        return false;
    const PassesRewardTable& row = *(*rows)[static_cast<std::size_t>(index)];
    const std::int32_t rewardId = vip ? row.VipRewardId : row.RewardId;
    const double count = vip ? row.VipRewardNum : row.RewardNum;
    // The row is marked before anything is granted, so a nested call for the same reward would be
    // refused. Locking it again does not let SetUnlockInfo reopen it, since that skips taken rows.
    if (vip)
    {
        entry.isVipTaken = true;
        entry.isVipLock = true;
        SetDot(VipRedPointKey(index), 0);
    }
    else
    {
        entry.isFreeTaken = true;
        entry.isFreeLock = true;
        SetDot(FreeRedPointKey(index), 0);
    }
    std::vector<RewardInfo> lines;
    if (rewardId < 0)
    {
        // The size comes from rewardBoxes; the row's own count is only the fallback when the id is
        // not there.
        const auto box = rewardBoxes.find(rewardId);
        lines = OpenBox(box != rewardBoxes.end() ? box->second : count);
    }
    else
    {
        userMgr->AddReward(rewardId, count, true);
        RewardInfo line(rewardId, tableManager);
        line.SetCount(count);
        lines.push_back(std::move(line));
    }
    // The save comes before the display, so the reward is already stored when listeners or the
    // panel react.
    SaveEarned();
    Show(lines);
    return true;
}

bool PassMgr::AddCircleReward()
{
    if (!m_Built) return false;
    const auto box = rewardBoxes.find(CircleBoxId);
    // The box size is checked before TakeBoxReward so that a held box is not spent on an empty
    // result. The negated comparison also refuses a size that is not a number.
    if (box == rewardBoxes.end() || !(box->second > 0.0))
    {
        engine::Log::Failure("PassesRewardTable names no overflow box " + std::to_string(CircleBoxId) +
                             " with a size; no box is taken");
        return false;
    }
    if (!passLocalExpInfo.TakeBoxReward()) return false;
    const std::vector<RewardInfo> lines = OpenBox(box->second);
    SaveEarned();
    Show(lines);
    return true;
}

// Levels gained here open their rows through OnLevelUp before the save, so the record holds the
// new level and the opened rows together.
void PassMgr::AddExp(std::int32_t exp)
{
    if (!m_Built) return;
    passLocalExpInfo.AddExp(exp);
    SaveNetData();
}

// Applies the paid track once per season; a second call returns false. The state is set first and
// SetUnlockInfo then opens the paid rows of levels already reached. An OtherRewardId of 0 means
// there is no extra reward.
bool PassMgr::PurchaseVip()
{
    if (!m_Built || IsVipBought()) return false;
    passLocalExpInfo.PurchaseVIP();
    SetUnlockInfo(1);
    m_Tasks.UnlockWeeklyTasks();
    std::vector<RewardInfo> lines;
    if (Table != nullptr && Table->OtherRewardId != 0)
    {
        userMgr->AddReward(Table->OtherRewardId, Table->OtherRewardNum, true);
        RewardInfo line(Table->OtherRewardId, tableManager);
        line.SetCount(Table->OtherRewardNum);
        lines.push_back(std::move(line));
    }
    // This comes after the paid state is set, so the levels gained here report vipState 1 and open
    // their paid rows too.
    passLocalExpInfo.AddExp(PurchaseExp);
    SaveEarned();
    OnChangeUnlockVip.Invoke(passLocalExpInfo.curLevel, passLocalExpInfo.vipState);
    Show(lines);
    return true;
}

// Refuses with a tip when the row has no price or order id, and without a tip when the track is
// already bought or there is no payment gate. The answer wrapper lets callers pass an empty
// action.
void PassMgr::BuyVip(engine::Action<bool> done)
{
    const auto answer = [done](bool applied)
    {
        if (done) done(applied);
    };
    if (Table == nullptr || Table->Price <= 0.0f || Table->OrderId.empty())
    {
        LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
            LocalizationExtensions::GetLocalizedString(11041));
        answer(false);
        return;
    }
    if (IsVipBought() || payMgr == nullptr)
    {
        if (payMgr == nullptr) engine::Log::Failure("no payment gate; the paid track cannot be bought");
        answer(false);
        return;
    }
    // The payment answer may come after the manager is gone. The handle is tested before use, and
    // the caller then still gets false.
    const engine::Handle<PassMgr> self = m_Lifetime.Watch(this);
    payMgr->Pay(Table->OrderId,
                [self, answer](bool paid)
                {
                    const bool applied = paid && self && self->PurchaseVip();
                    if (applied)
                        LumoFrameWork::EventManager::TipEvent.BroadCastEvent(
                            LocalizationExtensions::GetLocalizedString(11042));
                    answer(applied);
                });
}

// The result tells whether the product belongs to this pass, not whether anything changed.
bool PassMgr::GrantPurchase(const std::string& productId)
{
    if (Table == nullptr || productId != Table->OrderId) return false;
    // Bought this season already: the goods are there.
    PurchaseVip();
    return true;
}

// Does nothing before Build has finished or after Dispose, so a half-restored state cannot
// overwrite the saved one. The flags are copied, not moved, because the live list stays in use.
void PassMgr::SaveNetData()
{
    if (!m_Built || !m_Record) return;
    NetPassInfos& record = *m_Record;
    record.nextMonthUnix = nextMonthUnix;
    record.nextDayUnix = m_Tasks.passTaskInfos.nextDayUnix;
    record.nextWeekUnix = m_Tasks.passTaskInfos.nextWeekUnix;
    record.passNetInfosList = m_Tasks.SaveTasks();
    record.rewardNetInfos = RewardLoaclInfos;
    record.netPassExpInfo = passLocalExpInfo.ToNet();
    record.lastDayResetDate = m_Tasks.passTaskInfos.lastDayResetDate;
    record.lastWeekResetDate = m_Tasks.passTaskInfos.lastWeekResetDate;
    record.lastSeasonEndUnix = lastSeasonEndUnix;
    SaveNetRecord(saveMgr, GameEnum::NetType::PassTaskMgr, record);
}

// Also runs from the destructor, so it must bear a second call. It does not save: changes since
// the last save are dropped with the record. With m_Built false, later calls to AddExp, TakeReward
// or PurchaseVip return without effect.
void PassMgr::Dispose()
{
    // The lifetime ends first, so watched handles already fail while the connections and tasks are
    // taken down.
    m_Lifetime.Expire();
    m_Connections.clear();
    m_Running = false;
    m_Tasks.Dispose();
    m_Built = false;
    m_Record.reset();
}
