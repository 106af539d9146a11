/*
 * Builds the talent nodes over the stored talent records, links each to its prerequisites and
 * handles selecting, levelling, resetting and summing them. InitSpInfos has to run first and
 * leaves the first node selected. The nodes work on the records inside _netUserInfo, so that list
 * must stay in place while they exist. A reset pays the spent cost back through AddReward before
 * it clears a node.
 */
#include "player/UserMgr.h"

#include "engine/core/Log.h"
#include "player/SpInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/TalentTable.h"

#include <algorithm>
#include <string>

void UserMgr::InitSpInfos()
{
    if (!_netUserInfo) return;
    std::vector<NetSpInfo>& records = _netUserInfo->SpInfos;
    m_AllSpInfos.clear();
    m_CurSelectedSpInfo = nullptr;
    if (records.empty())
    {
        // The whole list first: the nodes keep pointers into it.
        if (auto rows = _tableManager->GetTables<TalentTable>())
            for (const TalentTable* row : *rows)
                records.emplace_back(row->Id);
    }
    // Rows added to the table after the first run get no node.
    for (NetSpInfo& record : records)
        AddSpInfo(&record);

    // A second pass, because a prerequisite may stand later in the list than the node that needs
    // it. Ids without a node are skipped and repeats count once: 3, 3, 5 gives the nodes 3 and 5.
    for (const std::unique_ptr<SpInfo>& info : m_AllSpInfos)
    {
        std::vector<SpInfo*> prerequisites;
        for (const std::int32_t conditionId : info->ConditionIds)
        {
            SpInfo* prerequisite = GetSpInfo(conditionId);
            if (prerequisite == nullptr) continue;
            if (std::find(prerequisites.begin(), prerequisites.end(), prerequisite) != prerequisites.end())
                continue;
            prerequisites.push_back(prerequisite);
        }
        info->InitConditions(&prerequisites);
    }
    if (!m_AllSpInfos.empty()) SelectSpInfo(m_AllSpInfos.front()->Id());
}

SpInfo* UserMgr::AddSpInfo(NetSpInfo* record)
{
    if (record == nullptr) return nullptr;
    auto info = std::make_unique<SpInfo>(_tableManager, record);
    // Keeps nodes without a row out of the list, which is why ResetSpInfos can use Table without a
    // check.
    if (info->Table == nullptr)
    {
        // Kept in the record as it is, so a later table that has the row finds it again.
        engine::Log::Failure("TalentTable has no row " + std::to_string(record->Id) +
                             "; the saved talent (level " + std::to_string(record->CurCount) +
                             ") is kept but gets no node");
        return nullptr;
    }
    m_AllSpInfos.push_back(std::move(info));
    return m_AllSpInfos.back().get();
}

SpInfo* UserMgr::GetSpInfo(std::int32_t id) const
{
    for (const std::unique_ptr<SpInfo>& info : m_AllSpInfos)
        if (info->Id() == id) return info.get();
    return nullptr;
}

void UserMgr::SelectSpInfo(std::int32_t id)
{
    if (!_netUserInfo) return;
    for (const std::unique_ptr<SpInfo>& info : m_AllSpInfos)
    {
        const bool selected = info->Id() == id;
        info->Select(selected);
        if (selected) m_CurSelectedSpInfo = info.get();
    }
    OnSpInfosChangeEvent.Invoke();
}

void UserMgr::LvUpSpInfo(std::int32_t id, bool dispatch)
{
    if (!_netUserInfo) return;
    SpInfo* info = GetSpInfo(id);
    // A level that Add refuses raises no event.
    if (info == nullptr || !info->Add()) return;
    OnSpInfosChangeEvent.Invoke();
    if (dispatch) OnFactorChangeEvent.Invoke();
}

// Walks from the end of the list back to the nearest reset root at its maximum level, so the order
// of the list decides what can be reset. With A, maxed root R, B at level 2 and C at level 1, the
// result is C, B; A lies before the root and is kept. A root below its maximum is passed over
// without being collected.
std::vector<SpInfo*> UserMgr::GetCanResetSpInfos() const
{
    std::vector<SpInfo*> infos;
    for (auto it = m_AllSpInfos.rbegin(); it != m_AllSpInfos.rend(); ++it)
    {
        SpInfo* info = it->get();
        if (info->IsResetRoot() && info->IsMaxLv()) break;
        if (info->UnLock && info->CurCount() > 0 && !info->IsResetRoot()) infos.push_back(info);
    }
    return infos;
}

void UserMgr::ResetSpInfos()
{
    if (!_netUserInfo) return;
    const std::vector<SpInfo*> infos = GetCanResetSpInfos();
    for (SpInfo* info : infos)
    {
        // The refund needs the level, so it comes before Reset. Each level counts the same price:
        // level 3 at 5 per level returns 15.
        AddReward(info->Table->LvUpCostId,
                  static_cast<double>(info->CurCount()) * static_cast<double>(info->Table->LvUpCostNum),
                  true);
        info->Reset();
    }
    if (infos.empty()) return;
    OnSpInfosChangeEvent.Invoke();
    OnFactorChangeEvent.Invoke();
}

double UserMgr::GetSkillSpInfosFactors(GameEnum::AttType attType)
{
    double factor = 0.0;
    for (const std::unique_ptr<SpInfo>& info : m_AllSpInfos)
        if (info->FactorAttType == static_cast<std::int32_t>(attType)) factor += info->OwnFactor;
    return factor;
}

void UserMgr::DisposeSpInfos()
{
    // Points into the list cleared next, so it must not be left behind.
    m_CurSelectedSpInfo = nullptr;
    m_AllSpInfos.clear();
}
