/*
 * Keeps the player's traits and rerolls the unlocked ones by weighted draws. The constructor
 * repairs the saved ids, wraps each record in a TraitItemInfo, loads the tables and lets
 * CheckTables decide whether drawing is allowed. Exchange draws with DrawOne and then writes the
 * results; like Lock, it ends with UpdateGearInfos and OnChangeEvent. Infos[i] points at element i
 * of the record's vector, so both must keep the same order, and the pointers must be renewed when
 * that vector grows.
 */
#include "player/TraitInfo.h"

#include "core/Tools.h"
#include "core/models/ModelMgr.h"
#include "engine/core/Log.h"
#include "player/TraitGearInfo.h"
#include "player/TraitItemInfo.h"
#include "player/records/NetTraitInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/TraitsAttributionTable.h"
#include "tables/rows/TraitsGearTable.h"
#include "tables/rows/TraitsGradeTable.h"
#include "tables/rows/TraitsRaceTypeTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <span>
#include <string>
#include <unordered_set>

namespace
{

constexpr float RowAccuracy = 0.01f;
constexpr float GradeAccuracy = 0.0001f;
constexpr float RaceAccuracy = 0.01f;

// Whether a draw over these weights always lands on an index that ids has.
bool CheckWeights(std::span<const float> weights, std::size_t ids, float accuracy, std::int32_t rowId,
                  const char* member)
{
    const std::vector<std::int32_t> whole = Tools::ToIndexWeights(weights, accuracy);
    const std::int64_t total = std::accumulate(whole.begin(), whole.end(), std::int64_t{0});
    // Rounded because 0.01f is not exactly 0.01, so the quotient is not exactly 100. Weights that
    // convert to 50, 30 and 20 reach the 100 needed; 50, 30 and 19 do not.
    const std::int64_t needed =
        static_cast<std::int64_t>(std::nearbyint(1.0 / static_cast<double>(accuracy)));
    if (total < needed)
    {
        engine::Log::Error("TraitInfo: TraitsAttributionTable row " + std::to_string(rowId) + " " + member +
                           " adds up to " + std::to_string(total) + " of " + std::to_string(needed) +
                           "; a draw could give no index");
        return false;
    }
    // An extra weight could yield an index past the last id. Fewer weights than ids pass, as each
    // index then still has an id.
    if (weights.size() > ids)
    {
        engine::Log::Error("TraitInfo: TraitsAttributionTable row " + std::to_string(rowId) + " " + member +
                           " has " + std::to_string(weights.size()) + " weights for " + std::to_string(ids) +
                           " ids");
        return false;
    }
    return true;
}

bool InRange(std::int32_t index, std::size_t size)
{
    return index >= 0 && static_cast<std::size_t>(index) < size;
}

} // namespace

TraitInfo::TraitInfo(TableManager* tableManager, NetTraitInfo* record)
    : m_Record(record), m_TableManager(tableManager)
{
    // Comes first so that the wrappers are built over records whose UIds are already settled.
    RenumberDuplicateUIds();
    Infos.reserve(m_Record->NetTraitItemInfos.size());
    // Taken by reference because each wrapper keeps the address of the saved element, not of a
    // copy.
    for (NetTraitItemInfo& item : m_Record->NetTraitItemInfos)
        Infos.push_back(std::make_unique<TraitItemInfo>(m_TableManager, &item));
    if (m_TableManager != nullptr)
    {
        if (auto rows = m_TableManager->GetTables<TraitsAttributionTable>()) Tables = *rows;
        if (!Tables.empty())
        {
            // Only the first row sets the reroll price and its currency; the cost fields of later
            // rows are not read.
            m_LockCost = Tables.front()->RefreshCostNum;
            CurExchangeCost = Tables.front()->RefreshCostNum;
            CurExchangeCostTypeId = Tables.front()->RefreshCostId;
        }
        if (auto grades = m_TableManager->GetTables<TraitsGradeTable>()) GradeTables = *grades;
        // One weight per row in the same order, so an index drawn from m_Weights also selects from
        // Tables.
        for (const TraitsAttributionTable* row : Tables)
            m_Weights.push_back(row->ProbabilityPercent);
        if (auto gears = m_TableManager->GetTables<TraitsGearTable>())
            for (const TraitsGearTable* gear : *gears)
                GearInfos.push_back(std::make_unique<TraitGearInfo>(
                    m_TableManager, gear,
                    m_TableManager->GetTableById<TraitsRaceTypeTable>(gear->TraitsRaceType)));
    }
    // Needs Tables and m_Weights filled, and the gear update after it needs both Infos and
    // GearInfos.
    m_TablesValid = CheckTables();
    UpdateGearInfos();
}

TraitInfo::~TraitInfo() = default;

bool TraitInfo::CanExchange() const
{
    // Exchange rerolls Max minus the locked count, so at this point it would have nothing to draw.
    return GetLockCount() != Max;
}

std::int32_t TraitInfo::GetLockCount() const
{
    return static_cast<std::int32_t>(std::count_if(Infos.begin(), Infos.end(),
                                                   [](const std::unique_ptr<TraitItemInfo>& info)
                                                   { return info->IsLock(); }));
}

// Toggles the lock of the trait with this UId, searching from the end. An unknown UId changes
// nothing and raises no event.
void TraitInfo::Lock(std::int32_t uid)
{
    for (auto it = Infos.rbegin(); it != Infos.rend(); ++it)
    {
        if ((*it)->UId() != uid) continue;
        (*it)->Lock(!(*it)->IsLock());
        // The lock count is part of the reroll price, which is recomputed in here.
        UpdateGearInfos();
        OnChangeEvent.Invoke();
        return;
    }
}

void TraitInfo::Exchange()
{
    std::vector<std::size_t> open;
    // Testing before the decrement lets the unsigned index stop after 0 without wrapping. Open
    // slots are listed from last to first, so the first draw goes into the last open slot.
    for (std::size_t i = Infos.size(); i-- > 0;)
        if (!Infos[i]->IsLock()) open.push_back(i);
    // This equals Max minus the locked traits. With a Max of 6 and four traits, one of them
    // locked, it is 3 + 6 - 4 = 5: three traits are replaced and two are added.
    const std::int64_t n =
        static_cast<std::int64_t>(open.size()) + Max - static_cast<std::int64_t>(Infos.size());
    if (n <= 0) return;
    if (!m_TablesValid)
    {
        engine::Log::Failure(
            "the trait tables cannot be drawn from (see the errors at load); nothing is rerolled");
        return;
    }

    // Every trait is drawn before any slot changes, so a failed draw leaves the traits as they were.
    std::vector<NetTraitItemInfo> drawn;
    // Held in 64 bits so that one above the largest 32-bit UId can still be represented and
    // tested.
    std::int64_t floor = NextUIdFloor();
    for (std::int64_t k = 0; k < n; ++k)
    {
        const std::optional<Draw> draw = DrawOne();
        if (!draw) return;
        NetTraitItemInfo item;
        item.Id = draw->Id;
        item.UId = LumoFrameWork::ModelMgr::GetGuid();
        item.RaceId = draw->RaceId;
        item.QualityId = draw->QualityId;
        // Raises a UId that is too low, so new ones are unique and rising. With 41 as the highest
        // in use the floor is 42: a generated 17 becomes 42, then a generated 90 is kept and the
        // floor moves to 91.
        if (item.UId < floor)
        {
            if (floor > std::numeric_limits<std::int32_t>::max())
            {
                engine::Log::Failure("no trait UId is left above " + std::to_string(floor - 1) +
                                     "; nothing is rerolled");
                return;
            }
            item.UId = static_cast<std::int32_t>(floor);
        }
        floor = static_cast<std::int64_t>(item.UId) + 1;
        drawn.push_back(item);
    }

    std::vector<NetTraitItemInfo>& records = m_Record->NetTraitItemInfos;
    std::size_t next = 0;
    for (NetTraitItemInfo& item : drawn)
    {
        if (next < open.size())
        {
            const std::size_t k = open[next++];
            // Overwriting in place moves no element, so the other wrappers stay valid. The old
            // wrapper of this slot is destroyed, and pointers to it must not be kept across an
            // exchange.
            records[k] = item;
            Infos[k] = std::make_unique<TraitItemInfo>(m_TableManager, &records[k]);
        }
        else
        {
            records.push_back(item);
            // The push_back may have moved the whole vector, leaving the existing wrappers with
            // old addresses. Infos is still one shorter than the records here, and the new wrapper
            // is built afterwards from the final address.
            RebindAll();
            Infos.push_back(std::make_unique<TraitItemInfo>(m_TableManager, &records.back()));
        }
    }
    // Bonuses and price are brought up to date before listeners are told.
    UpdateGearInfos();
    OnChangeEvent.Invoke();
}

void TraitInfo::UpdateGearInfos()
{
    for (const std::unique_ptr<TraitGearInfo>& gear : GearInfos)
        gear->Update(Infos);
    // The price grows by one base cost per locked trait: a base of 100 costs 100 with none locked
    // and 300 with two.
    CurExchangeCost = m_LockCost * (GetLockCount() + 1);
}

bool TraitInfo::CheckTables() const
{
    // This also covers a null table manager, which leaves Tables empty, so the lookups below are
    // not reached without one.
    if (Tables.empty())
    {
        engine::Log::Error("TraitInfo: TraitsAttributionTable has no rows");
        return false;
    }
    // Checking goes on after a failure so that one load logs the problems of all rows.
    bool valid = true;
    const std::vector<std::int32_t> whole = Tools::ToIndexWeights(m_Weights, RowAccuracy);
    if (std::accumulate(whole.begin(), whole.end(), std::int64_t{0}) < 100)
    {
        engine::Log::Error(
            "TraitInfo: TraitsAttributionTable ProbabilityPercent adds up to less than 1; a draw "
            "could give no row");
        valid = false;
    }
    for (const TraitsAttributionTable* row : Tables)
    {
        // The call stands before the && so that it runs, and logs, even when valid is already
        // false.
        valid = CheckWeights(row->GradeProbabilityPercent, row->Grade.size(), GradeAccuracy, row->Id,
                             "GradeProbabilityPercent") &&
                valid;
        valid = CheckWeights(row->RaceTypeProbabilityPercent, row->RaceType.size(), RaceAccuracy, row->Id,
                             "RaceTypeProbabilityPercent") &&
                valid;
        // A drawn id is stored in the player's record, so each grade and race a row offers must
        // have a row of its own.
        for (const std::int32_t grade : row->Grade)
            if (m_TableManager->GetTableById<TraitsGradeTable>(grade) == nullptr)
            {
                engine::Log::Error("TraitInfo: TraitsAttributionTable row " + std::to_string(row->Id) +
                                   " Grade names " + std::to_string(grade) +
                                   ", which TraitsGradeTable lacks");
                valid = false;
            }
        for (const std::int32_t race : row->RaceType)
            if (m_TableManager->GetTableById<TraitsRaceTypeTable>(race) == nullptr)
            {
                engine::Log::Error("TraitInfo: TraitsAttributionTable row " + std::to_string(row->Id) +
                                   " RaceType names " + std::to_string(race) +
                                   ", which TraitsRaceTypeTable lacks");
                valid = false;
            }
    }
    return valid;
}

// Draws a row by its weight, then a grade and a race independently from that row's own lists. It
// changes no trait, so Exchange can give up on an empty result.
std::optional<TraitInfo::Draw> TraitInfo::DrawOne() const
{
    // Checked tables always give an index; the checks below keep -2 (and anything else out of
    // range) from ever being used as one.
    const std::int32_t rowIndex = Tools::GetRandomIndex(std::span<const float>(m_Weights), RowAccuracy);
    if (!InRange(rowIndex, Tables.size()))
    {
        engine::Log::Failure("TraitsAttributionTable ProbabilityPercent gave no row (" +
                             std::to_string(rowIndex) + "); nothing is rerolled");
        return std::nullopt;
    }
    const TraitsAttributionTable* row = Tables[static_cast<std::size_t>(rowIndex)];
    const std::int32_t gradeIndex =
        Tools::GetRandomIndex(std::span<const float>(row->GradeProbabilityPercent), GradeAccuracy);
    if (!InRange(gradeIndex, row->Grade.size()))
    {
        engine::Log::Failure("TraitsAttributionTable row " + std::to_string(row->Id) +
                             " GradeProbabilityPercent gave no grade (" + std::to_string(gradeIndex) +
                             "); nothing is rerolled");
        return std::nullopt;
    }
    const std::int32_t raceIndex =
        Tools::GetRandomIndex(std::span<const float>(row->RaceTypeProbabilityPercent), RaceAccuracy);
    if (!InRange(raceIndex, row->RaceType.size()))
    {
        engine::Log::Failure("TraitsAttributionTable row " + std::to_string(row->Id) +
                             " RaceTypeProbabilityPercent gave no race (" + std::to_string(raceIndex) +
                             "); nothing is rerolled");
        return std::nullopt;
    }
    // Filled by position: row id, race, then grade, although the grade is drawn before the race.
    return Draw{row->Id, row->RaceType[static_cast<std::size_t>(raceIndex)],
                row->Grade[static_cast<std::size_t>(gradeIndex)]};
}

// One above the highest UId in the record, and never below 0. An empty record gives 0.
std::int64_t TraitInfo::NextUIdFloor() const
{
    std::int64_t floor = 0;
    for (const NetTraitItemInfo& item : m_Record->NetTraitItemInfos)
        floor = std::max(floor, static_cast<std::int64_t>(item.UId) + 1);
    return floor;
}

// Lock stops at the first UId match, so a shared UId would leave one trait out of reach. The first
// holder keeps its number and later ones get new ones above the highest: 4, 7, 4 becomes 4, 7, 8.
void TraitInfo::RenumberDuplicateUIds()
{
    std::unordered_set<std::int32_t> seen;
    std::int64_t floor = NextUIdFloor();
    for (NetTraitItemInfo& item : m_Record->NetTraitItemInfos)
    {
        if (seen.insert(item.UId).second) continue;
        // Stops when the next number no longer fits in 32 bits; the remaining entries keep their
        // UIds.
        if (floor > std::numeric_limits<std::int32_t>::max()) break;
        engine::Log::Failure("trait UId " + std::to_string(item.UId) +
                             " is held twice; the later one becomes " + std::to_string(floor));
        item.UId = static_cast<std::int32_t>(floor++);
        seen.insert(item.UId);
    }
}

// Pairs wrappers and records by index, so the record must hold at least as many entries as Infos,
// in the same order.
void TraitInfo::RebindAll()
{
    for (std::size_t i = 0; i < Infos.size(); ++i)
        Infos[i]->Rebind(&m_Record->NetTraitItemInfos[i]);
}
