/*
 * Runs one talent node on top of a saved record that it points to but does not own. Level and
 * selection are read from and written to that record, while cost, factors and UnLock are derived
 * by Refresh. Add and Reset change the level, refresh this node and then raise OnChangedEvent, on
 * which the nodes that list it as a prerequisite refresh themselves. InitConditions has to follow
 * construction, since a node with a row counts as open until its prerequisites are linked.
 */
#include "player/SpInfo.h"

#include "core/GameMath.h"
#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "player/records/NetSpInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TalentTable.h"

#include <algorithm>
#include <string>

namespace
{

constexpr std::int32_t UnlimitedMaxLv = 9999;

} // namespace

SpInfo::SpInfo(TableManager* tableManager, NetSpInfo* record) : m_Record(record)
{
    if (tableManager == nullptr || m_Record == nullptr) return;
    Table = tableManager->GetTableById<TalentTable>(m_Record->Id);
    if (Table == nullptr) return;
    const std::vector<std::int32_t>* conditions[] = {&Table->UnlockCondition1, &Table->UnlockCondition2,
                                                     &Table->UnlockCondition3};
    int member = 1;
    for (const std::vector<std::int32_t>* condition : conditions)
    {
        // A condition is [node id, level]; anything else is read as no condition.
        if (condition->size() == 2)
        {
            ConditionIds.push_back((*condition)[0]);
            m_ConditionLvs.push_back((*condition)[1]);
        }
        else
        {
            engine::Log::Failure("TalentTable row " + std::to_string(Table->Id) + " UnlockCondition" +
                                 std::to_string(member) + " holds " + std::to_string(condition->size()) +
                                 " values, not [id, level]; read as none");
            // The zeros keep ConditionIds and m_ConditionLvs the same length and in condition
            // order, as FitCondition uses an index from one in the other.
            ConditionIds.push_back(0);
            m_ConditionLvs.push_back(0);
        }
        ++member;
    }
    FactorAttType = Table->AttributionId;
    ArtTalentTable = tableManager->GetTableById<ArtResourceTable>(Table->ResId);
    Refresh();
}

std::int32_t SpInfo::Id() const
{
    // Needs a non-null record, as do the other members that read or write the level or the
    // selection.
    return m_Record->Id;
}

std::int32_t SpInfo::CurCount() const
{
    return m_Record->CurCount;
}

bool SpInfo::IsSelect() const
{
    return m_Record->Select;
}

std::int32_t SpInfo::MaxCount() const
{
    if (Table == nullptr) return 0;
    return Table->TalentMaxLv == -1 ? UnlimitedMaxLv : Table->TalentMaxLv;
}

bool SpInfo::IsMaxLv() const
{
    return CurCount() == MaxCount();
}

bool SpInfo::IsResetRoot() const
{
    return Table != nullptr && Table->Reset;
}

std::int32_t SpInfo::CurState() const
{
    // The closed state comes first, whatever the level. For an open node with a maximum of 5,
    // level 0 gives 1, level 3 gives 2 and level 5 gives 3.
    if (!UnLock) return 0;
    if (CurCount() >= MaxCount()) return 3;
    return CurCount() == 0 ? 1 : 2;
}

std::string SpInfo::StrFactor(double factor) const
{
    if (Table == nullptr) return {};
    // The builder form: the two-argument one drops the detail below 1000, and 0.02f x 100 is
    // 1.99999995, which would read 1.
    std::string value;
    GameMath::GetDoubleString(factor * 100.0, value, true);
    return LocalizationExtensions::FillPlaceholders(
        LocalizationExtensions::GetLocalizedString(Table->Description), {value});
}

std::string SpInfo::OwnStrFactor() const
{
    return StrFactor(OwnFactor);
}

std::string SpInfo::WillOwnStrFactor() const
{
    return StrFactor(WillOwnFactor);
}

void SpInfo::InitConditions(const std::vector<SpInfo*>* infos)
{
    // A null list changes nothing, while an empty one still refreshes.
    if (infos == nullptr) return;
    for (SpInfo* info : *infos)
    {
        if (info == nullptr || info == this) continue;
        // Skipping listed nodes lets this be called again without a second subscription to the
        // same node.
        if (std::find(m_Prerequisites.begin(), m_Prerequisites.end(), info) != m_Prerequisites.end())
            continue;
        // Refresh reads the listed nodes through these raw pointers, so they must outlive their
        // use here.
        m_Prerequisites.push_back(info);
        m_PrerequisiteConnections.push_back(info->OnChangedEvent.Connect([this] { Refresh(); }));
    }
    Refresh();
}

void SpInfo::Refresh()
{
    if (Table == nullptr) return;
    NextLvCost = Table->LvUpCostNum;
    const double step = static_cast<double>(Table->IncrementValuePercent);
    // With a step of 0.02 and a maximum of 5, level 4 gives 0.08 now and 0.10 next; at level 5
    // both are 0.10.
    WillOwnFactor = step * static_cast<double>(std::min(MaxCount(), CurCount() + 1));
    OwnFactor = step * static_cast<double>(CurCount());
    // With no prerequisites the result is true. Refresh raises no event, so a level change reaches
    // the directly linked nodes and does not run on down the tree.
    UnLock = std::all_of(m_Prerequisites.begin(), m_Prerequisites.end(),
                         [this](const SpInfo* info) { return FitCondition(*info); });
}

bool SpInfo::FitCondition(const SpInfo& info) const
{
    const auto at = std::find(ConditionIds.begin(), ConditionIds.end(), info.Id());
    if (at == ConditionIds.end()) return true;
    return info.CurCount() == m_ConditionLvs[static_cast<std::size_t>(at - ConditionIds.begin())];
}

bool SpInfo::Add()
{
    if (CurCount() >= MaxCount()) return false;
    ++m_Record->CurCount;
    // Refreshing before the event lets listeners read factors that match the new level.
    Refresh();
    OnChangedEvent.Invoke();
    return true;
}

void SpInfo::Reset()
{
    // The event is raised even if the level was already 0.
    m_Record->CurCount = 0;
    Refresh();
    OnChangedEvent.Invoke();
}

void SpInfo::Select(bool select)
{
    // Selection affects no derived value, so there is no refresh and no event.
    m_Record->Select = select;
}
