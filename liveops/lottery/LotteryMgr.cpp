/*
 * Runs the random item draws of the pools and keeps their saved record. InitNetData loads the
 * record, and Init builds one LotteryItem over each of its lines and connects the ticks and the
 * day change. Gem and ad draws first check and pay in their own way, then share the void Lottery,
 * which asks the pool for chances, rolls ids through DrawItem, grants them, saves and raises
 * events. The box overload rolls with DrawItem too but hands its lines back. The pools point into
 * netLottery, so that record must stay in place as long as they exist.
 */
#include "liveops/lottery/LotteryMgr.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/ToolsRandom.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/save/SavePass.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "player/DayReset.h"
#include "player/EquipmentInfo.h"
#include "player/PartnerInfo.h"
#include "player/SkillInfo.h"
#include "player/UserMgr.h"
#include "tables/TableManager.h"
#include "tables/rows/LuckyLvTable.h"
#include "tables/rules/GameHelperTables.h"

#include <algorithm>

namespace
{

// The box draw finds its row by table id, which is the level plus this base: level 3 is row 103.
constexpr std::int32_t LuckyLvRowBase = 100;
// Upper end of the search when DrawItem has to move to a higher quality.
constexpr std::int32_t HighestQuality = static_cast<std::int32_t>(GameEnum::QualityType::Red);

// Reduces the three kinds of info list to plain ids, so DrawItem can treat the pools alike. Null
// entries are skipped, so the result can be shorter than the input or empty.
template <class TInfo> std::vector<std::int32_t> Ids(const std::vector<TInfo*>& infos)
{
    std::vector<std::int32_t> ids;
    ids.reserve(infos.size());
    for (const TInfo* info : infos)
        if (info != nullptr) ids.push_back(info->Id);
    return ids;
}

} // namespace

LotteryMgr::LotteryMgr() = default;

LotteryMgr::~LotteryMgr() = default;

void LotteryMgr::InjectMembers(Injection::Injector& injector)
{
    injector.Member(saveMgr);
    injector.Member(tableManager);
    injector.Member(userMgr);
    injector.Member(timer);
}

std::string LotteryMgr::GetTypeStr(std::int32_t type)
{
    switch (type)
    {
    case static_cast<std::int32_t>(LotteryType::Equipment):
        return LocalizationExtensions::GetLocalizedString(10887);
    case static_cast<std::int32_t>(LotteryType::Partner):
        return LocalizationExtensions::GetLocalizedString(10913);
    case static_cast<std::int32_t>(LotteryType::Skill):
        return LocalizationExtensions::GetLocalizedString(10892);
    default:
        return "";
    }
}

void LotteryMgr::InitNetData(engine::Action<> callBack)
{
    m_AllLotteryItems.clear();
    LotteryRewardInfos.clear();
    // Without them no pool is built; the loading sequence goes on.
    if (!Injection::HasRequiredServices(
            "LotteryMgr",
            {{"SaveMgr", saveMgr}, {"TableManager", tableManager}, {"UserMgr", userMgr}, {"Timer", timer}},
            callBack))
        return;
    // The record arrives through the handler; Init takes it over and carries on with the same
    // callBack.
    LoadNetRecord<NetLottery>(saveMgr, GameEnum::NetType::LotteryMgr,
                              [this, callBack](NetLottery& record) { Init(record, callBack); });
}

void LotteryMgr::Init(NetLottery& record, const engine::Action<>& callBack)
{
    // Moved into the member first, because the pools built below keep pointers into this copy.
    // Replacing it or adding lines later would leave them dangling.
    netLottery = std::move(record);
    NetLottery& lottery = *netLottery;
    // An empty record gets one line for each type, 0 to 2. A record that has lines is used as it
    // is, so GetLotteryItem may still find no pool for a type.
    if (lottery.LotteryItems.empty())
        for (int type = 0; type < PoolCount; ++type)
            lottery.LotteryItems.emplace_back(type);
    // The pools point into the lines: every line is in place before the first pool.
    for (NetLotteryItem& line : lottery.LotteryItems)
        m_AllLotteryItems.push_back(std::make_unique<LotteryItem>(tableManager, &line));
    for (const auto& pool : m_AllLotteryItems)
    {
        // The handler holds a bare pool pointer, so it has to be disconnected before the pool is
        // destroyed; Dispose keeps that order.
        m_Connections.push_back(
            timer->OneSecondTickIgnorePauseListener.Connect([item = pool.get()] { item->Tick(); }));
        m_Connections.push_back(pool->OnAdTimeChangeEvent.Connect([this] { OnAdTimeChangeEvent.Invoke(); }));
    }
    ProbablyViewItem = m_AllLotteryItems.empty() ? nullptr : m_AllLotteryItems.front().get();
    // The preview level starts at 0, and stepping back gives max(0 - 1, 1) = 1, so this call opens
    // the preview at level 1 and fills its percentages.
    PreProbably();
    m_Connections.push_back(LumoFrameWork::EventManager::OnLinePassDayEvent.Connect(
        m_Lifetime.Bind(this, &LotteryMgr::OnLinePassDay)));
    // Called once directly, for a day that changed before the handler was connected. It needs the
    // record and the pools, so it comes after both.
    OnLinePassDay();
    // The traits dungeon's result draws its boxes here.
    IChapterLottery::Install(this);
    FinishInit(callBack);
}

void LotteryMgr::SaveNetData()
{
    // There is no record before Init or after Dispose, and then nothing is written.
    if (!netLottery) return;
    SaveNetRecord(saveMgr, GameEnum::NetType::LotteryMgr, *netLottery);
}

void LotteryMgr::SaveEarned()
{
    // The pass lives to the end of the function and so spans both writes: the items in the player
    // record, the luck and ad counts in this one.
    const LumoFrameWork::SavePass pass(saveMgr);
    userMgr->SaveNetData();
    SaveNetData();
}

LotteryItem* LotteryMgr::GetLotteryItem(std::int32_t lotteryType) const
{
    for (const auto& pool : m_AllLotteryItems)
        if (pool->LotteryType() == lotteryType) return pool.get();
    return nullptr;
}

// Quality counts from 1 here. A type other than Partner or Skill reads the equipment list, and
// Grant has the same default; the two must stay in step, or an id from one list would be granted
// as another kind.
std::vector<std::int32_t> LotteryMgr::Candidates(LotteryType type, std::int32_t quality) const
{
    switch (type)
    {
    case LotteryType::Partner:
        return Ids(userMgr->GetQualityPartnerInfos(quality));
    case LotteryType::Skill:
        return Ids(userMgr->GetQualitySkillInfos(quality));
    default:
        return Ids(userMgr->GetQualityEquipmentInfos(quality));
    }
}

std::int32_t LotteryMgr::DrawItem(LotteryType type, const std::vector<float>& chances) const
{
    std::int32_t index = Tools::GetRandomIndex(std::span<const float>(chances), ChanceAccuracy);
    if (index < 0)
    {
        // The chances add up to less than one: the roll passed them all. The highest quality
        // with a chance takes the rest rather than indexing with a negative number.
        index = -1;
        // Each hit overwrites the last, so the highest index with a chance remains: 0.5, 0.3, 0
        // ends at index 1, quality 2. If no chance is above 0, index stays -1 and the draw gives
        // 0.
        for (std::size_t k = 0; k < chances.size(); ++k)
            if (chances[k] > 0.0f) index = static_cast<std::int32_t>(k);
        engine::Log::Failure("LuckyLvTable chances of pool " + std::to_string(static_cast<int>(type)) +
                             " add up to less than 1; quality " + std::to_string(index + 1) + " is taken");
        if (index < 0) return 0;
    }
    // The chances are indexed from 0 and the qualities from 1, so index 0 means quality 1.
    const std::int32_t quality = index + 1;
    // For an empty quality 4 the loops below try 3, 2 and 1, then 5 and upwards, and stop at the
    // first list with an item.
    std::vector<std::int32_t> candidates = Candidates(type, quality);
    // A quality without items falls back to the nearest lower one, then to a higher one.
    for (std::int32_t q = quality - 1; candidates.empty() && q >= 1; --q)
        candidates = Candidates(type, q);
    for (std::int32_t q = quality + 1; candidates.empty() && q <= HighestQuality; ++q)
        candidates = Candidates(type, q);
    if (candidates.empty())
    {
        engine::Log::Failure("pool " + std::to_string(static_cast<int>(type)) + " has no item to draw");
        return 0;
    }
    // Asked again because the search has overwritten candidates by now; the answer decides only
    // whether the substitution is logged.
    if (Candidates(type, quality).empty())
        engine::Log::Failure("pool " + std::to_string(static_cast<int>(type)) + " has no item of quality " +
                             std::to_string(quality) + "; a neighbouring quality is drawn");
    // Each candidate of the quality is meant to be equally likely, so the quality chances alone do
    // the weighting. The clamp on the result keeps the index valid: with 5 candidates, a 5 would
    // become 4.
    const std::int32_t at = Tools::RandomInt(0, static_cast<std::int32_t>(candidates.size()), false);
    return candidates[static_cast<std::size_t>(
        std::clamp<std::int32_t>(at, 0, static_cast<std::int32_t>(candidates.size()) - 1))];
}

// Adds one piece of the item to the player data and does not save. The callers pass dispatchEvent
// as true for the last item of a batch only, so eleven items do not ask for eleven events.
void LotteryMgr::Grant(LotteryType type, std::int32_t id, bool dispatchEvent) const
{
    switch (type)
    {
    case LotteryType::Partner:
        userMgr->AddPartner(id, 1, dispatchEvent);
        break;
    case LotteryType::Skill:
        userMgr->AddSkill(id, 1, dispatchEvent);
        break;
    default:
        userMgr->AddEquipment(id, 1, dispatchEvent);
        break;
    }
}

double LotteryMgr::GemLotteryCost(std::int32_t count)
{
    return count == SmallCount ? SmallCost : LargeCost;
}

LotteryMgr::GemLotteryResult LotteryMgr::LotteryByGems(std::int32_t lotteryType, std::int32_t count)
{
    // Tested before any gems are taken, because Lottery returns silently when the pool is missing
    // and the price would be gone.
    if (GetLotteryItem(lotteryType) == nullptr)
    {
        engine::Log::Failure("LotteryMgr.LotteryByGems: no draw pool " + std::to_string(lotteryType) +
                             "; nothing spent or drawn");
        return GemLotteryResult::NoPool;
    }
    const double cost = GemLotteryCost(count);
    if (!userMgr->CanCost(GemsId, cost)) return GemLotteryResult::NoGems;
    userMgr->Cost(GemsId, cost);
    // The draw credits and saves the items together with the gems they cost.
    Lottery(lotteryType, count);
    return GemLotteryResult::Drawn;
}

void LotteryMgr::Lottery(std::int32_t lotteryType, std::int32_t count)
{
    // Type and list are set before the pool is looked up, so an unknown type leaves an empty
    // result and not that of the draw before.
    CurLotteryType = lotteryType;
    LotteryRewardInfos.clear();
    LotteryItem* pool = GetLotteryItem(lotteryType);
    if (pool == nullptr) return;
    // A negative count must become 0 here, since the cast to size_t below would turn it into an
    // enormous reserve.
    count = std::max(count, 0);
    // Asked once for the whole batch: all items roll with the same chances, even when this very
    // draw lifts the level.
    const std::vector<float> chances = pool->Lottery(count);
    const auto type = static_cast<LotteryType>(lotteryType);
    std::vector<std::int32_t> drawn;
    drawn.reserve(static_cast<std::size_t>(count));
    // All ids are rolled before the first is granted, so the loop below knows which one is last.
    // An id of 0 means nothing could be drawn and is left out.
    for (std::int32_t i = 0; i < count; ++i)
        if (const std::int32_t id = DrawItem(type, chances); id != 0) drawn.push_back(id);
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        Grant(type, drawn[i], i + 1 == drawn.size());
        RewardInfo line(drawn[i], tableManager);
        line.SetCount(1.0);
        LotteryRewardInfos.push_back(std::move(line));
    }
    // Saved before the events go out, so their handlers run when the items, the price and the new
    // counts have already been handed to the save.
    SaveEarned();
    const GameEnum::TaskType kind = type == LotteryType::Partner ? GameEnum::TaskType::GeneratePartner1013
                                    : type == LotteryType::Skill ? GameEnum::TaskType::GenerateSkill1012
                                                                 : GameEnum::TaskType::GenerateEquipment1011;
    // The task progress is the requested count, not the number of ids that came out; the two
    // differ when DrawItem returned 0.
    userMgr->DispatchTaskEvent(kind, count);
    OnChangedEvent.Invoke();
    // Sent for draws of any pool, in addition to the event of the particular kind above.
    userMgr->DispatchTaskEvent(GameEnum::TaskType::GenerateCount1023, count);
}

std::vector<RewardInfo> LotteryMgr::Lottery(std::int32_t lotteryType, std::int32_t count, std::int32_t lv,
                                            bool autoReward)
{
    // Not started (a service was missing) or disposed: there is nothing to draw from.
    if (!netLottery) return {};
    // Needed because Candidates and Grant would treat an unknown type as equipment and open a box
    // nobody asked for.
    if (lotteryType < 0 || lotteryType >= PoolCount)
    {
        engine::Log::Failure("no draw pool " + std::to_string(lotteryType) + "; no box opened");
        return {};
    }
    if (lv == -1)
    {
        const LotteryItem* pool = GetLotteryItem(lotteryType);
        // If the record has no pool of this type, the box opens at level 1.
        lv = pool != nullptr ? pool->Lv() : 1;
    }
    const LuckyLvTable* row = tableManager->GetTableById<LuckyLvTable>(lv + LuckyLvRowBase);
    if (row == nullptr)
    {
        engine::Log::Failure("LuckyLvTable has no row " + std::to_string(lv + LuckyLvRowBase) +
                             "; no box opened");
        return {};
    }
    const auto type = static_cast<LotteryType>(lotteryType);
    std::vector<std::int32_t> drawn;
    // A count of 0 or less skips the loop, and the result is an empty list.
    for (std::int32_t i = 0; i < count; ++i)
        if (const std::int32_t id = DrawItem(type, row->ProbabilityPercent); id != 0) drawn.push_back(id);
    std::vector<RewardInfo> lines;
    lines.reserve(drawn.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
    {
        // Without autoReward the items are merely listed, and handing them out is up to the
        // caller.
        if (autoReward) Grant(type, drawn[i], i + 1 == drawn.size());
        RewardInfo line(drawn[i], tableManager);
        line.SetCount(1.0);
        lines.push_back(std::move(line));
    }
    // Only the player record is written: the pools and their record are untouched by a box draw.
    // With nothing drawn there is nothing to save.
    if (autoReward && !drawn.empty()) userMgr->SaveNetData();
    return GameHelper::HandleRewardListNoRepeat(lines);
}

bool LotteryMgr::LotteryByAd(std::int32_t lotteryType)
{
    LotteryItem* pool = GetLotteryItem(lotteryType);
    if (pool == nullptr) return false;
    // Read before AdLottery, which raises it: a pool at 11 gives 11 items now and stands at 12 for
    // the next ad.
    const std::int32_t count = pool->AdRewardCount();
    if (!pool->AdLottery()) return false;
    // This also saves the new ad count and time, as Lottery writes this record along with the
    // player's.
    Lottery(lotteryType, count);
    return true;
}

void LotteryMgr::OnLinePassDay()
{
    if (!netLottery) return;
    const bool fallback = userMgr->CurLoginIsPassDay();
    // A call without a new day ends here, so calling this repeatedly neither resets the pools nor
    // drops the last result.
    if (!DayReset::TakeNewDay(netLottery->LastResetDate, fallback)) return;
    for (const auto& pool : m_AllLotteryItems)
        pool->ResetAdData();
    // Yesterday's result must not come up again with the refreshed pools.
    LotteryRewardInfos.clear();
    SaveNetData();
    OnChangedEvent.Invoke();
}

// Derives the percentages and the top-level flag from CurPreViewProbablyLv. ProbablyViewItem is
// used unchecked, so callers test it first, as PreProbably and NextProbably do.
void LotteryMgr::SetProbablyPercents()
{
    CurPreViewProbablyLvIsMax = CurPreViewProbablyLv == LotteryItem::LvMax;
    if (const LuckyLvTable* row = ProbablyViewItem->GetLuckyLvTable(CurPreViewProbablyLv))
        ProbablyPercents = row->ProbabilityPercent;
}

void LotteryMgr::PreProbably()
{
    if (ProbablyViewItem == nullptr) return;
    // At level 1 the preview stays where it is, but the event is still raised.
    CurPreViewProbablyLv = std::max(CurPreViewProbablyLv - 1, 1);
    SetProbablyPercents();
    OnProbablyViewChangeEvent.Invoke();
}

void LotteryMgr::NextProbably()
{
    if (ProbablyViewItem == nullptr) return;
    // Stops at LvMax: 9 becomes 10, and 10 stays 10 with the flag set.
    CurPreViewProbablyLv = std::min(CurPreViewProbablyLv + 1, LotteryItem::LvMax);
    SetProbablyPercents();
    OnProbablyViewChangeEvent.Invoke();
}

// Takes things down in the reverse order of their dependence: first the handlers, which hold pool
// pointers, then the pools, which point into the record, and the record last. Afterwards the empty
// netLottery makes SaveNetData, OnLinePassDay and the box draw return at once.
void LotteryMgr::Dispose()
{
    m_Lifetime.Expire();
    IChapterLottery::Uninstall(this);
    m_Connections.clear();
    ProbablyViewItem = nullptr;
    m_AllLotteryItems.clear();
    LotteryRewardInfos.clear();
    netLottery.reset();
}
