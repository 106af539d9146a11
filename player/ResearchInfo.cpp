/*
 * Combines a research node's saved level with its table row to derive its factors, texts and
 * unlock state. LinkConditions turns the row's prerequisite ids into nodes and listens to their
 * change signals, so it must run once all nodes exist; until then the derived fields keep their
 * defaults. Add and Reset write the level, refresh the node and raise its signal, upon which the
 * nodes that depend on it refresh too. Refresh raises nothing itself, so a change travels one
 * step, which is enough because unlocking looks at the levels of prerequisites and not at their
 * own unlock state.
 */
#include "player/ResearchInfo.h"

#include "core/LocalizationExtensions.h"
#include "engine/core/Log.h"
#include "player/records/NetResearchInfo.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TechTreeTable.h"
#include "tables/rules/GameHelperFormulas.h"

#include <algorithm>
#include <utility>
#include <string>
#include <string_view>

ResearchInfo::ResearchInfo(NetResearchInfo& entry, const TechTreeTable& table,
                           const ArtResourceTable* artTable)
    : Entry(&entry), Table(&table), ArtResearchTable(artTable),
      FactorAttType(static_cast<GameEnum::AttType>(table.AttributionId))
{
    // Each condition is an id followed by a level: {12, 5} asks for node 12 at level 5. A skipped
    // condition adds to neither list, so an index always means the same pair in both.
    const std::vector<std::int32_t>* conditions[] = {&table.UnlockCondition1, &table.UnlockCondition2,
                                                     &table.UnlockCondition3};
    for (int i = 0; i < 3; ++i)
    {
        const std::vector<std::int32_t>& condition = *conditions[i];
        if (condition.empty() || condition[0] == 0) continue;
        if (condition.size() < 2)
        {
            engine::Log::Failure("TechTreeTable row " + std::to_string(table.Id) + " UnlockCondition" +
                                 std::to_string(i + 1) + ": a prerequisite without its level is ignored");
            continue;
        }
        ConditionIdList.push_back(condition[0]);
        ConditionLvList.push_back(condition[1]);
    }
    // Times, ads and prices below 0 are read as 0 (a negative price would pay the player).
    const std::pair<const char*, std::int32_t> counts[] = {{"NeedTime", table.NeedTime},
                                                           {"AdsLimit", table.AdsLimit},
                                                           {"AdsTransformTime", table.AdsTransformTime},
                                                           {"PerMinCostNum", table.PerMinCostNum}};
    // This loop only reports; the row stays as it is and the getters raise the value to 0 on each
    // read.
    for (const auto& [member, value] : counts)
        if (value < 0)
            engine::Log::Failure("TechTreeTable row " + std::to_string(table.Id) + " " + member + ": " +
                                 std::to_string(value) + " is below 0; read as 0");
}

ResearchInfo::~ResearchInfo() = default;

std::int32_t ResearchInfo::CurState() const
{
    // The lock is tested first, so a node that already has levels still reports 0 while a
    // prerequisite is off its named level.
    if (!UnLock) return 0;
    if (CurCount() == 0) return 1;
    return CurCount() < MaxCount() ? 2 : 3;
}

std::int32_t ResearchInfo::CurCount() const
{
    return Entry->CurCount;
}

std::int32_t ResearchInfo::MaxCount() const
{
    return Table->TalentMaxLv == -1 ? UnlimitedMaxCount : Table->TalentMaxLv;
}

std::int32_t ResearchInfo::Id() const
{
    return Entry->Id;
}

bool ResearchInfo::IsSelect() const
{
    return Entry->Select;
}

bool ResearchInfo::IsMaxLv() const
{
    return CurCount() == MaxCount();
}

std::int64_t ResearchInfo::NeedTime() const
{
    // The row counts minutes. Widening before the multiplication keeps large values from
    // overflowing 32 bits; 90 becomes 5400 seconds.
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(Table->NeedTime) * 60);
}

std::int64_t ResearchInfo::AdsTransformTime() const
{
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(Table->AdsTransformTime) * 60);
}

std::int32_t ResearchInfo::TotalAdsLimit() const
{
    return std::max(0, Table->AdsLimit);
}

std::int32_t ResearchInfo::PerMinCostId() const
{
    return Table->PerMinCostId;
}

std::int32_t ResearchInfo::PerMinCostNum() const
{
    return std::max(0, Table->PerMinCostNum);
}

std::string ResearchInfo::FactorText(double factor) const
{
    const std::string format = LocalizationExtensions::GetLocalizedString(Table->Description);
    // The row's ShowDataType decides how the number is written before it goes into the
    // description.
    const std::string value = GameHelper::GetShowStrByType(Table->ShowDataType, factor);
    return LocalizationExtensions::FillPlaceholders(format, {std::string_view(value)});
}

std::string ResearchInfo::OwnStrFactor() const
{
    return FactorText(OwnFactor);
}

std::string ResearchInfo::WillOwnStrFactor() const
{
    return FactorText(WillOwnFactor);
}

bool ResearchInfo::Add()
{
    // Tested with >= so that a saved level above the row's maximum does not climb further.
    if (CurCount() >= MaxCount()) return false;
    ++Entry->CurCount;
    // Refreshed before the signal, so listeners already read the new factors.
    Refresh();
    OnChangedEvent.Invoke();
    return true;
}

void ResearchInfo::Reset()
{
    Entry->CurCount = 0;
    Refresh();
    OnChangedEvent.Invoke();
}

void ResearchInfo::Select(bool select)
{
    // No refresh or signal is needed here, as no derived value depends on the selection.
    Entry->Select = select;
}

void ResearchInfo::LinkConditions(const std::vector<std::unique_ptr<ResearchInfo>>& allInfos)
{
    // Emptied first so that linking again replaces the old links instead of adding to them.
    ConditionResearchInfos.clear();
    m_ConditionConnections.clear();
    for (const std::int32_t conditionId : ConditionIdList)
    {
        const auto found =
            std::find_if(allInfos.begin(), allInfos.end(),
                         [conditionId](const auto& info) { return info->Id() == conditionId; });
        // Refresh tests only nodes that were linked, so an id without a node cannot hold this one
        // locked.
        if (found == allInfos.end()) continue;
        ResearchInfo* condition = found->get();
        // A node named twice is linked once, otherwise each of its changes would refresh this node
        // twice. A node naming itself is not linked and so does not wait for its own level.
        if (condition == this || std::find(ConditionResearchInfos.begin(), ConditionResearchInfos.end(),
                                           condition) != ConditionResearchInfos.end())
            continue;
        ConditionResearchInfos.push_back(condition);
        m_ConditionConnections.push_back(
            condition->OnChangedEvent.Connect(engine::Action<>([this] { Refresh(); })));
    }
    Refresh();
}

void ResearchInfo::Refresh()
{
    NextLvCost = Table->InitialCostNum;
    const double increment = static_cast<double>(Table->IncrementValuePercent);
    OwnFactor = increment * CurCount();
    // Capped at the maximum: with 0.02 a level and a maximum of 5, level 4 gives 0.08 now and 0.10
    // next, and level 5 gives 0.10 for both.
    WillOwnFactor = increment * std::min(MaxCount(), CurCount() + 1);
    bool unlock = true;
    // Starts from unlocked, so a node without prerequisites is open at once. With ids {12, 15} and
    // levels {5, 2}, node 12 at 5 and node 15 at 1 leave it locked.
    for (std::size_t i = 0; i < ConditionIdList.size() && unlock; ++i)
    {
        for (const ResearchInfo* condition : ConditionResearchInfos)
        {
            // The condition holds at the named level exactly.
            if (condition->Id() == ConditionIdList[i] && condition->CurCount() != ConditionLvList[i])
            {
                unlock = false;
                break;
            }
        }
    }
    UnLock = unlock;
}
