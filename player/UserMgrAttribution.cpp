// The attribute block of UserMgr: factor sums, factor slots, the attribute models and the
// combat power.
#include "player/UserMgr.h"

#include "engine/core/Log.h"
#include "player/EquipBaseSlotInfo.h"
#include "player/FightAttribution.h"
#include "player/NormalAttribution.h"
#include "player/PartnerInfo.h"
#include "player/records/NetFightAttributionData.h"
#include "player/records/NetNormalAttribution.h"
#include "tables/FixedRows.h"
#include "tables/TableManager.h"
#include "tables/rows/FightAttributionTable.h"
#include "tables/rows/NormalAttributionTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace
{

// These select how GetAllFactors joins the slots with the other sources: 0 multiplies by (1 +
// source), 1 and 2 both add. They are compared with CalculationType from the tables, so the
// numbers cannot be changed here alone.
constexpr std::int32_t Multiplicative = 0;
constexpr std::int32_t Additive = 1;
constexpr std::int32_t AdditivePlusOne = 2;

// A table that yields no rows object becomes an empty list, so callers loop over nothing instead
// of handling an error.
template <class Row> std::vector<const Row*> AllRows(TableManager& tables)
{
    TableRows<Row> rows = tables.GetTables<Row>();
    if (!rows) return {};
    return std::move(rows).value();
}

template <class Row> bool HasRow(const std::vector<const Row*>& rows, std::int32_t id)
{
    return std::any_of(rows.begin(), rows.end(), [id](const Row* row) { return row->Id == id; });
}

// A second record of the same id would make a second model that nothing reads but that is saved
// for ever: the first one stays.
template <class Record, class Key>
void DropRepeatedRecords(std::vector<Record>& records, Key key, const char* listName)
{
    // Holds the ids already met. With records 3, 5, 3 the last one is logged and erased, and the
    // first two keep their order.
    std::vector<std::int32_t> seen;
    std::erase_if(records,
                  [&](const Record& record)
                  {
                      const std::int32_t id = key(record);
                      if (std::find(seen.begin(), seen.end(), id) == seen.end())
                      {
                          seen.push_back(id);
                          return false;
                      }
                      engine::Log::Failure(std::string("the player record's ") + listName + " repeats " +
                                           std::to_string(id) + "; the first record stays");
                      return true;
                  });
}

} // namespace

// Gives the combined factor of one attribute. Passing -1 takes the calculation type from the
// attribute's table row; an attribute without a row still has -1 after the look-up, fails the
// check below and yields 0.
double UserMgr::GetAllFactors(GameEnum::AttType attType, std::int32_t calculateType)
{
    if (calculateType == -1) calculateType = GetCalculateType(attType);
    if (calculateType != Multiplicative && calculateType != Additive && calculateType != AdditivePlusOne)
        return 0.0;
    // In each of these 0 means no bonus: it multiplies the total by 1 or adds nothing, so a source
    // with nothing to give can simply return 0.
    const std::array<double, 8> sources{
        GetEquipmentAllFactors(attType),    GetPartnerAllFactors(attType),
        GetSkillAllFactors(attType),        GetRelicAllFactors(attType),
        GetSkillSpInfosFactors(attType),    GetResearchInfosFactors(attType),
        GetTraitsItemInfosFactors(attType), GetGearTraitsItemInfosFactors(attType)};
    // For type 0 the slots already give the product of (1 + slot); for 2 the sum plus one.
    double total = GetOtherSystemNormalFactors(attType, GameEnum::OtherSystemFactor::None);
    // With one source at 0.5 and the rest at 0: type 0 turns a slot product of 1.2 into 1.2 × 1.5
    // = 1.8, type 1 turns a slot sum of 0.2 into 0.7, and type 2 starts from 1.2 and ends at 1.7.
    for (const double source : sources)
    {
        if (calculateType == Multiplicative)
            total *= 1.0 + source;
        else
            total += source;
    }
    return total;
}

// The strengthened rows are searched first, so their type wins if both tables hold the id. Both
// lists are filled by InitNormalAttributionInfos; before that every attribute gives -1.
std::int32_t UserMgr::GetCalculateType(GameEnum::AttType attType) const
{
    const auto id = static_cast<std::int32_t>(attType);
    for (const FightAttributionTable* row : fightAttributionTables)
        if (row->Id == id) return row->CalculationType;
    for (const NormalAttributionTable* row : normalAttributionTables)
        if (row->Id == id) return row->CalculationType;
    return -1;
}

// The research part is supplied through a callback; while none is set it counts as 0, which is
// neutral in GetAllFactors.
double UserMgr::GetResearchInfosFactors(GameEnum::AttType attType)
{
    return OnGetResearchInfosFactors ? OnGetResearchInfosFactors(attType) : 0.0;
}

// Reads the saved record directly, not the model. Without a record the result is 0, and for a
// multiplicative attribute that makes the whole product in GetAllFactors 0.
double UserMgr::GetOtherSystemNormalFactors(GameEnum::AttType attType, GameEnum::OtherSystemFactor sysEnum)
{
    const NetNormalAttribution* record = GetNetNormalAttribution(static_cast<std::int32_t>(attType));
    if (record == nullptr) return 0.0;
    return record->Factor(sysEnum, GetCalculateType(attType));
}

// The write goes through the model, and an attribute without one is skipped silently. A caller
// that sets several factors can pass false for dispatchEvent and call EmitOnFactorsChangedEvent
// once at the end, so listeners such as the combat power are not run by this method for every
// factor.
void UserMgr::SetOtherSystemNormalFactors(GameEnum::OtherSystemFactor systemEnum, GameEnum::AttType attType,
                                          double factor, bool dispatchEvent)
{
    NormalAttribution* model = GetNormalAttribution(attType);
    if (model == nullptr) return;
    model->Change(systemEnum, factor);
    if (dispatchEvent) OnFactorChangeEvent.Invoke();
}

void UserMgr::EmitOnFactorsChangedEvent()
{
    OnFactorChangeEvent.Invoke();
}

NormalAttribution* UserMgr::GetNormalAttribution(GameEnum::AttType attType) const
{
    for (const auto& model : allNormalAttributions)
        if (model->AttType == attType) return model.get();
    return nullptr;
}

NormalAttribution* UserMgr::GetNormalAttribution(std::int32_t attId) const
{
    for (const auto& model : allNormalAttributions)
    {
        // MainTable is consulted only when Table is null; a model whose Table has another id is
        // not matched through MainTable.
        if (model->Table != nullptr)
        {
            if (model->Table->Id == attId) return model.get();
        }
        else if (model->MainTable != nullptr && model->MainTable->Id == attId)
        {
            return model.get();
        }
    }
    return nullptr;
}

// The pointer leads into the saved list itself, so it must not be kept across anything that adds
// or erases records there.
NetNormalAttribution* UserMgr::GetNetNormalAttribution(std::int32_t id)
{
    if (!_netUserInfo) return nullptr;
    for (NetNormalAttribution& record : _netUserInfo->NormalAttributionInfos)
        if (static_cast<std::int32_t>(record.AttType) == id) return &record;
    return nullptr;
}

FightAttribution* UserMgr::GetFightAttribution(GameEnum::AttType attType) const
{
    return GetFightAttribution(static_cast<std::int32_t>(attType));
}

// Models whose Table() is null are passed over, so they cannot be found by id.
FightAttribution* UserMgr::GetFightAttribution(std::int32_t id) const
{
    for (const auto& model : allFightAttributions)
        if (model->Table() != nullptr && model->Table()->Id == id) return model.get();
    return nullptr;
}

const std::vector<std::shared_ptr<FightAttribution>>& UserMgr::AllFightAttributions() const
{
    return allFightAttributions;
}

const std::vector<std::shared_ptr<NormalAttribution>>& UserMgr::AllNormalAttributions() const
{
    return allNormalAttributions;
}

// Reads both tables, brings the saved records into line with them and makes one model per record.
// It needs _netUserInfo to be set, and it must run before InitFightAttributionInfos, which uses
// the fightAttributionTables list loaded here.
void UserMgr::InitNormalAttributionInfos()
{
    normalAttributionTables = AllRows<NormalAttributionTable>(*_tableManager);
    fightAttributionTables = AllRows<FightAttributionTable>(*_tableManager);
    std::vector<NetNormalAttribution>& records = _netUserInfo->NormalAttributionInfos;
    const auto zeroed = [](std::int32_t id) {
        return NetNormalAttribution(GameEnum::OtherSystemFactor::None, static_cast<GameEnum::AttType>(id),
                                    0.0);
    };
    if (records.empty())
    {
        for (const NormalAttributionTable* row : normalAttributionTables)
            records.push_back(zeroed(row->Id));
        for (const FightAttributionTable* row : fightAttributionTables)
            records.push_back(zeroed(row->Id));
    }
    else
    {
        // One record list serves both tables, so a record is dropped only when neither of them has
        // its id.
        std::erase_if(records,
                      [this](const NetNormalAttribution& record)
                      {
                          const auto id = static_cast<std::int32_t>(record.AttType);
                          return !HasRow(normalAttributionTables, id) && !HasRow(fightAttributionTables, id);
                      });
        DropRepeatedRecords(
            records,
            [](const NetNormalAttribution& record) { return static_cast<std::int32_t>(record.AttType); },
            "NormalAttributionInfos");
        // Looks at the list as it stands at the time of the call, so records appended by the first
        // loop below are seen by the second, and an id present in both tables is added once.
        const auto missing = [&records](std::int32_t id)
        {
            return std::none_of(records.begin(), records.end(),
                                [id](const NetNormalAttribution& record)
                                { return static_cast<std::int32_t>(record.AttType) == id; });
        };
        for (const NormalAttributionTable* row : normalAttributionTables)
            if (missing(row->Id)) records.push_back(zeroed(row->Id));
        // A strengthened row without slots would multiply its value by 0 (no slot product), so
        // one added to the table since the record was made gets its slots here too.
        for (const FightAttributionTable* row : fightAttributionTables)
            if (missing(row->Id)) records.push_back(zeroed(row->Id));
    }
    // The models keep pointers into the list: it is complete before the first is made.
    for (NetNormalAttribution& record : records)
        AddNormalAttribution(record);
}

// The model works on the caller's record by reference, so the record must be an element of the
// saved list and not a temporary copy.
void UserMgr::AddNormalAttribution(NetNormalAttribution& record)
{
    auto model = std::make_shared<NormalAttribution>(*this, *_tableManager, record);
    // Bound to the manager's lifetime: a model kept elsewhere past Dispose reaches nothing.
    model->OnChangedEvent.Add(m_Lifetime.Bind(this, &UserMgr::OnNormalAttributionChange));
    allNormalAttributions.push_back(std::move(model));
}

// Makes the models of the strengthened attributes in three passes: complete the records, create
// the models, then link the unlock dependencies. Records whose id has no table row are not removed
// here, and they get a model too.
void UserMgr::InitFightAttributionInfos()
{
    std::vector<NetFightAttributionData>& records = _netUserInfo->FightAttributions;
    DropRepeatedRecords(
        records, [](const NetFightAttributionData& record) { return record.Id; }, "FightAttributions");
    const auto missing = [&records](std::int32_t id)
    {
        return std::none_of(records.begin(), records.end(),
                            [id](const NetFightAttributionData& record) { return record.Id == id; });
    };
    // Rows without a record (all of them on a first run, a row added since otherwise) start at
    // level 1; the list is complete before the first model keeps a pointer into it.
    for (const FightAttributionTable* row : fightAttributionTables)
        if (missing(row->Id)) records.emplace_back(row->Id);
    for (NetFightAttributionData& record : records)
        AddFightAttribution(record);
    // Linking waits until every model exists, because a row may depend on one that comes later in
    // the list.
    for (const auto& model : allFightAttributions)
    {
        if (!model->SelfUnLockCondition) continue;
        FightAttribution* depend = GetFightAttribution(model->SelfUnLockCondition->Id);
        if (depend == nullptr)
        {
            engine::Log::Failure("FightAttributionTable row " + std::to_string(model->Id()) +
                                 ": UnlockingCondition names no strengthened attribute " +
                                 std::to_string(model->SelfUnLockCondition->Id) + "; it stays unlocked");
            continue;
        }
        model->InitUnLockDependFightAttribution(depend);
    }
    // The fixed ids are only checked and reported here; loading goes on, and RefreshCombatValue
    // uses 0 for an attribute it cannot find.
    for (const std::int32_t id : FixedRows::StrengthenedAttributes)
    {
        if (GetFightAttribution(id) == nullptr)
            engine::Log::Failure("FightAttributionTable has no row " + std::to_string(id) +
                                 "; the combat power counts it as 0");
    }
}

void UserMgr::AddFightAttribution(NetFightAttributionData& record)
{
    auto model = std::make_shared<FightAttribution>(*this, *_tableManager, record);
    model->OnChangedEvent.Add(m_Lifetime.Bind(this, &UserMgr::OnFightAttributionChange));
    model->OnCanCostChangeEvent.Add(m_Lifetime.Bind(this, &UserMgr::OnCanCostChange));
    allFightAttributions.push_back(std::move(model));
}

// Recomputes the combat power from the NowValue of the strengthened attributes and the partners in
// the slots. It does nothing until SetCanRefreshCombat(true), so changes made before that cost no
// recalculation.
void UserMgr::RefreshCombatValue()
{
    if (!canRefreshCombatValue) return;
    const auto value = [this](GameEnum::AttType attType)
    {
        const FightAttribution* model = GetFightAttribution(attType);
        return model != nullptr ? model->NowValue : 0.0;
    };
    using Att = GameEnum::AttType;
    const double life = value(Att::Life);
    const double atk = value(Att::Atk);
    const double crit = value(Att::Crit);
    const double critHurt = value(Att::CritHurt);
    const double recover = value(Att::RecoverHp);
    const double atkSpeed = value(Att::AtkSpeed);
    const double doubleAtk = value(Att::DoubleAtk);
    const double tripleAtk = value(Att::TripleAtk);
    // A plain hit counts 1, a double 2, a triple 6 (2 × 3).
    const double hits =
        (1.0 - doubleAtk) * (1.0 - tripleAtk) + 2.0 * doubleAtk * (1.0 - tripleAtk) + 6.0 * tripleAtk;
    // critHurt is the full multiplier of a critical hit, not the extra on top: crit 0.2 with
    // critHurt 1.5 gives 0.8 + 0.3 = 1.1. A crit of 0 gives 1.
    const double critScale = 1.0 - crit + crit * critHurt;
    const double partners = GetPartnerSlotsCombatValue();
    // The partners share the critical scale but not the hit count. For atk 100, atkSpeed 2, hits
    // 1.5, critScale 1.1, partners 40, life 500 and recover 10 the sum is 330 + 44 + 500 + 50 =
    // 924.
    SetCombatPower(atk * atkSpeed * hits * critScale + partners * critScale + life + 5.0 * recover);
}

// Switching this on does not recompute anything by itself; the power follows at the next change
// event or direct call of RefreshCombatValue.
void UserMgr::SetCanRefreshCombat(bool value)
{
    canRefreshCombatValue = value;
}

void UserMgr::SetCombatPower(double value)
{
    if (!_netUserInfo) return;
    const double old = _netUserInfo->CombatPower;
    _netUserInfo->CombatPower = value;
    // The new value is stored in any case, but listeners hear only of steps of at least 1 in
    // either direction: 100 to 100.6 is silent, 100 to 101 is announced.
    if (std::abs(value - old) >= 1.0) OnBattleChangeEvent.Invoke(value);
}

// Ties the combat power to the three change events. The id or type they carry is ignored, because
// any change recalculates the whole sum.
void UserMgr::AddCombatValueHandlers()
{
    OnFactorChangeEvent.Add(engine::Action<>(this, &UserMgr::RefreshCombatValue));
    OnFightAttributionChangeEvent.Add([this](std::int32_t) { RefreshCombatValue(); });
    OnNormalAttributionChangeEvent.Add([this](GameEnum::AttType) { RefreshCombatValue(); });
}

// Releases the manager's share of the models; one that is also held elsewhere lives on, with its
// handlers bound to m_Lifetime.
void UserMgr::DisposeAttributions()
{
    allFightAttributions.clear();
    allNormalAttributions.clear();
}

// Passes a single model's change on as a manager event, so listeners need not subscribe to each
// model. The combat power is refreshed along this path once AddCombatValueHandlers has run.
void UserMgr::OnNormalAttributionChange(NormalAttribution* model)
{
    OnNormalAttributionChangeEvent.Invoke(model->AttType);
}

void UserMgr::OnFightAttributionChange(FightAttribution* model)
{
    OnFightAttributionChangeEvent.Invoke(model->Id());
}

// AddCombatValueHandlers does not listen to this event, so a change in what can be paid for leaves
// the combat power alone.
void UserMgr::OnCanCostChange()
{
    OnFightAttributionCanCostEvent.Invoke();
}

double UserMgr::GetPartnerSlotsCombatValue()
{
    double total = 0.0;
    for (const auto& slot : AllPartnerSlotInfos)
    {
        // The cast gives null for an empty slot as well as for an item that is not a partner, and
        // both add nothing. Two partners with factor 0.5 at speed 2 and factor 1.5 at speed 1 give
        // 1 + 1.5 = 2.5.
        const auto* partner = dynamic_cast<const PartnerInfo*>(slot->EquipBaseInfo);
        if (partner != nullptr) total += partner->EquippedFactor() * static_cast<double>(partner->AtkSpeed());
    }
    return total;
}
