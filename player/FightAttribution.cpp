/*
 * Computes a strengthened attribute's value, next price and affordability from its saved level,
 * its table row and the owner's factors. Factor and slot events lead to a full Refresh, while a
 * coin event only tests the price again. Refresh raises OnChangedEvent when something moved
 * enough, and an attribute waiting on this one listens to that event to decide its own unlock. The
 * waiting link is made after construction through InitUnLockDependFightAttribution.
 */
#include "player/FightAttribution.h"

#include "core/LocalizationExtensions.h"
#include "core/helpers/GameMathFormat.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "player/records/NetFightAttributionData.h"
#include "tables/FixedRows.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/FightAttributionTable.h"
#include "tables/rules/GameHelperFormulas.h"

#include <limits>
#include <string>

namespace
{

// A change smaller than this (single precision) does not count as a change.
constexpr double ChangeThreshold = static_cast<double>(1e-4f);

} // namespace

FightAttribution::FightAttribution(UserMgr& owner, TableManager& tableManager,
                                   NetFightAttributionData& record)
    : _netFightAttributionData(&record), userMgr(&owner)
{
    if (record.Level < 1)
    {
        engine::Log::Failure("the record of strengthened attribute " + std::to_string(record.Id) +
                             " has level " + std::to_string(record.Level) + "; it starts again at 1");
        // Written to the saved record, so the correction is kept.
        record.Level = 1;
    }
    fightAttributionTable = tableManager.GetTableById<FightAttributionTable>(record.Id);
    if (fightAttributionTable != nullptr)
    {
        AttType = static_cast<GameEnum::AttType>(fightAttributionTable->AttributionType);
        // No limit becomes the largest int, so the level tests need no special case.
        MaxLv = fightAttributionTable->MaxLv == -1 ? std::numeric_limits<std::int32_t>::max()
                                                   : fightAttributionTable->MaxLv;
        IsMax = record.Level >= MaxLv;
        FightAttributionArtResourceTable =
            tableManager.GetTableById<ArtResourceTable>(fightAttributionTable->ResId);
    }
    else
    {
        engine::Log::Failure("FightAttributionTable has no row " + std::to_string(record.Id) +
                             "; the attribute keeps its values at 0");
    }
    m_FactorChangeConnection = owner.OnFactorChangeEvent.Connect([this] { OnFactorChange(); });
    m_NormalAttributionChangeConnection = owner.OnNormalAttributionChangeEvent.Connect(
        [this](GameEnum::AttType attType) { OnNormalAttributionChange(attType); });
    // Starts unlocked; only a link to another attribute whose level is too low locks it.
    unlock = true;
    SameLvRefresh = false;
    Refresh(record.Level);
    // Connected after the first Refresh, which sets the price that RefreshCanCost tests.
    m_CoinChangeConnection = owner.OnCoinChangeEvent.Connect([this](double coin) { RefreshCanCost(coin); });
}

std::int32_t FightAttribution::Lv() const
{
    return _netFightAttributionData->Level;
}

std::int32_t FightAttribution::Id() const
{
    return _netFightAttributionData->Id;
}

void FightAttribution::SetUnLock(bool value)
{
    if (unlock == value) return;
    unlock = value;
    OnChangedEvent.Invoke(this);
}

std::string FightAttribution::Name() const
{
    if (fightAttributionTable == nullptr) return {};
    return LocalizationExtensions::GetLocalizedString(fightAttributionTable->Name);
}

double FightAttribution::NowFactor() const
{
    return NowValue;
}

std::string FightAttribution::NowFactorStr() const
{
    return NowStrValue;
}

std::string FightAttribution::ShowNowFactorStr() const
{
    return NowStrValue;
}

void FightAttribution::Refresh(std::int32_t lv)
{
    const FightAttributionTable* row = fightAttributionTable;
    // Without a row every value keeps its initial 0 and no event is raised.
    if (row == nullptr) return;
    const double base = GameHelper::GetFightAttribution(row->InitialValue, row->Increment, lv);
    const double factor = userMgr->GetAllFactors(AttType, row->CalculationType);
    // Type 0 multiplies: base 100 with factor 1.5 gives 150. Other types add: base 0.05 with
    // factor 0.02 gives 0.07.
    NowValue = row->CalculationType == 0 ? base * factor : base + factor;
    NowStrValue = GameHelper::GetShowStrByType(row->ShowDataType, NowValue);
    NextCostValue = GameHelper::GetFightAttributionCost(row->InitialCost, row->CostIncrement, lv);
    NextCostStrValue = GameMath::GetDoubleString(NextCostValue, false);
    // Needs the new NextCostValue, and has to run before IsCanCost is compared below.
    RefreshCanCost();
    const std::vector<std::int32_t>& condition = row->UnlockingCondition;
    // Read from the row once; later calls skip this because the condition is already held.
    if (!condition.empty() && condition[0] != 0 && !SelfUnLockCondition)
    {
        if (condition.size() >= 2)
            SelfUnLockCondition = UnLockCondition{condition[0], condition[1]};
        else
            engine::Log::Failure("FightAttributionTable row " + std::to_string(row->Id) +
                                 ": UnlockingCondition names attribute " + std::to_string(condition[0]) +
                                 " without a level; the attribute stays unlocked");
    }
    // Only rises count: a value that falls alone raises nothing (the combat power hears the
    // factor events themselves).
    if (NowValue - lastNowValue >= ChangeThreshold || NextCostValue - lastNextCostValue >= ChangeThreshold ||
        IsCanCost != lastIsCanCost)
    {
        OnChangedEvent.Invoke(this);
        // The last values move only when the event is raised, so small rises add up: three steps
        // of 0.00004 reach 0.00012, and the third one raises it. Storing them after the event lets
        // listeners still compare old with new.
        lastNowValue = NowValue;
        lastNextCostValue = NextCostValue;
        lastIsCanCost = IsCanCost;
    }
}

void FightAttribution::RefreshCanCost(double /*coin*/)
{
    if (fightAttributionTable == nullptr) return;
    const bool affordable = userMgr->CanCost(fightAttributionTable->CostId, NextCostValue);
    // Coins change often, so only a flip goes further. A flip caused by coins raises
    // OnCanCostChangeEvent alone; OnChangedEvent is left to Refresh and SetUnLock.
    if (affordable == IsCanCost) return;
    SameLvRefresh = true;
    // Set before the event, so listeners read the new answer.
    IsCanCost = affordable;
    OnCanCostChangeEvent.Invoke();
}

void FightAttribution::LevelUp()
{
    // Cleared before Refresh, which sets it again if the new price flips affordability.
    SameLvRefresh = false;
    std::int32_t& level = _netFightAttributionData->Level;
    // A level above MaxLv (the table lowered since) is kept, never lowered.
    if (level < MaxLv) ++level;
    // Without a row MaxLv is 0, so the level stays as it is and IsMax becomes true.
    IsMax = level >= MaxLv;
    Refresh(level);
    if (fightAttributionTable != nullptr)
        userMgr->DispatchTaskEvent(static_cast<GameEnum::TaskType>(fightAttributionTable->TaskType), 1);
}

// The caller has to pass the attribute named by SelfUnLockCondition->Id, since the id is not
// compared here. An attribute without a condition ignores the call and stays unlocked.
void FightAttribution::InitUnLockDependFightAttribution(FightAttribution* model)
{
    if (model == nullptr || !SelfUnLockCondition) return;
    unLockDependFightAttribution = model;
    m_DependConnection = model->OnChangedEvent.Connect([this](FightAttribution* changed)
                                                       { OnDependFightAttributionChange(changed); });
    // The event reports later changes only, so the present level is judged at once.
    OnDependFightAttributionChange(model);
}

void FightAttribution::OnFactorChange()
{
    Refresh(Lv());
}

void FightAttribution::OnNormalAttributionChange(GameEnum::AttType attType)
{
    // Other attributes' changes do not enter this value, so they are skipped.
    if (attType == AttType) Refresh(Lv());
}

void FightAttribution::OnDependFightAttributionChange(FightAttribution* model)
{
    if (model == nullptr || !SelfUnLockCondition) return;
    const std::int32_t needLevel = SelfUnLockCondition->NeedLevel;
    // Built before SetUnLock, whose event may make listeners read this text.
    UnLockInfo =
        model->Name() + LocalizationExtensions::FillPlaceholders(
                            LocalizationExtensions::GetLocalizedString(FixedRows::FightAttributionUnLockText),
                            {std::to_string(needLevel)});
    // With a needed level of 50, level 49 locks and 50 unlocks. The model's event also comes for
    // price or value changes, but SetUnLock stays silent unless the answer differs.
    SetUnLock(model->Lv() >= needLevel);
}
