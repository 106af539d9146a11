/*
 * Builds a dungeon's model from its map row and saved record, then moves the selected and highest
 * levels along the ordered level rows. Level ids live in the record, while rows, art ids and waves
 * live in the object. A later selection goes through ChangeCurSelectLevelId, which stores the id
 * and lets the derived kind rebuild its data; the default one writes the record directly.
 * SetCurWaveIndex empties the wave before the kind fills it. The daily reset runs from the
 * constructor when a day has passed, and after that from the pass-day event.
 */
#include "battle/chapters/BattleChapterInfo.h"

#include "core/GameMath.h"
#include "core/events/EventManager.h"
#include "core/injection/RequiredServices.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "player/records/NetChapterData.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/MapTable.h"
#include "tables/rows/RewardTable.h"

#include <string>

namespace
{

const ArtResourceTable* ArtRow(TableManager& tables, std::int32_t id)
{
    return tables.GetTableById<ArtResourceTable>(id);
}

std::int32_t IconOf(TableManager& tables, std::int32_t artId)
{
    const ArtResourceTable* art = ArtRow(tables, artId);
    return art != nullptr ? art->IconId : 0;
}

} // namespace

BattleChapterInfo::BattleChapterInfo(NetChapterData& netChapterData, TableManager* tableManager,
                                     UserMgr* userMgr)
    : ChapterInfo(netChapterData, tableManager, userMgr)
{
    // Without them the dungeon has no row, levels or keys: it stays empty and hears nothing.
    m_Started = Injection::HasRequiredServices("BattleChapterInfo " + std::to_string(netChapterData.Id),
                                               {{"TableManager", tableManager}, {"UserMgr", userMgr}});
    // m_Table stays null on this path, and the methods that use m_UserMgr test m_Table first.
    if (!m_Started) return;
    TableManager& tables = *tableManager;
    m_Table = tables.GetTableById<MapTable>(netChapterData.Id);
    if (m_Table == nullptr)
        engine::Log::Failure("chapter " + std::to_string(netChapterData.Id) +
                             " has no MapTable row; it has no levels, keys or art");
    if (m_Table != nullptr)
    {
        m_IconResId = IconOf(tables, m_Table->IconResId);
        m_BgResId = IconOf(tables, m_Table->BgResId);
        m_SelectionBg = IconOf(tables, m_Table->SelectionBg);
        m_SelectionMonsterBg = IconOf(tables, m_Table->SelectionMonsterBg);
        const ArtResourceTable* scene = ArtRow(tables, m_Table->SceneResId);
        m_ScenePrefabResId = scene != nullptr ? scene->ResourceId : 0;
        // The key's art takes two steps: EnterCostId names a reward row, whose ResId names the art
        // row.
        const RewardTable* key = tables.GetTableById<RewardTable>(m_Table->EnterCostId);
        m_ArtCostTable = key != nullptr ? ArtRow(tables, key->ResId) : nullptr;

        const TableRows<BaseTable> levels = tables.GetTables(m_Table->TableName);
        if (levels)
        {
            // Null rows are dropped here, so IndexOfLevel and the stepping methods can dereference
            // entries unchecked.
            for (const BaseTable* row : *levels)
                if (row != nullptr) m_MonsterTables.push_back(row);
            InitDefaultSelectLevel();
        }
        else
        {
            engine::Log::Failure("MapTable row " + std::to_string(m_Table->Id) + " TableName \"" +
                                 m_Table->TableName + "\" names no level table; the chapter has no levels");
        }
        ChangeCurHaveCostCount(userMgr->GetRewardCount(m_Table->EnterCostId));
    }
    // Inside a constructor this virtual call runs this class's ResetData; the event, once
    // construction is over, reaches a kind's override.
    if (userMgr->CurLoginIsPassDay()) ResetData();
    m_PassDayConnection = LumoFrameWork::EventManager::OnLinePassDayEvent.Connect([this] { ResetData(); });
}

BattleChapterInfo::~BattleChapterInfo() = default;

void BattleChapterInfo::InitDefaultSelectLevel()
{
    // Id 0 counts as nothing selected yet; any other value is saved progress and is kept.
    if (Record().CurSelectLevelId != 0) return;
    if (m_MonsterTables.empty())
    {
        engine::Log::Failure(m_Table->TableName + "Table has no rows; chapter " + std::to_string(Id()) +
                             " has no level to select");
        return;
    }
    const std::int32_t first = m_MonsterTables.front()->Id;
    // Both ids start equal, which ChangeCurMaxLevelId requires before it advances.
    Record().CurSelectLevelId = first;
    Record().CurMaxLevelId = first;
}

bool BattleChapterInfo::UnLock() const
{
    return Record().UnLock;
}

std::int32_t BattleChapterInfo::TodayAdCount() const
{
    return Record().TodayAdCount;
}

std::int32_t BattleChapterInfo::LastResetTime() const
{
    return Record().LastResetTime;
}

std::int32_t BattleChapterInfo::CurMaxLevelId() const
{
    return Record().CurMaxLevelId;
}

void BattleChapterInfo::SetCurWaveIndex(std::int32_t value)
{
    m_CurWaveMonsters.clear();
    // With maxWaveIndex 2, values 0 to 2 pass, while -1 and 3 stop here with the list already
    // cleared.
    if (value < 0 || value > maxWaveIndex) return;
    curWaveIndex = value;
    SetCurWaveMonsters();
}

bool BattleChapterInfo::CanToChapterByAd() const
{
    if (m_Table == nullptr) return false;
    return !m_UserMgr->CanCost(m_Table->EnterCostId, 1) && TodayAdCount() < m_Table->DayAdsNum;
}

void BattleChapterInfo::BackKey()
{
    if (m_Table != nullptr) m_UserMgr->AddReward(m_Table->EnterCostId, 1, true);
}

void BattleChapterInfo::UpdateChapterAdCount()
{
    if (m_Table != nullptr && Record().TodayAdCount < m_Table->DayAdsNum) Record().TodayAdCount += 1;
}

void BattleChapterInfo::ChangeCurHaveCostCount(double v)
{
    m_CurHaveCostCount = GameMath::GetDoubleString(v, true);
}

void BattleChapterInfo::ChangeTodayAdCount(std::int32_t adCount)
{
    Record().TodayAdCount = adCount;
}

void BattleChapterInfo::ChangeLastResetTime(std::int32_t time)
{
    Record().LastResetTime = time;
}

// Tops the keys up instead of adding a day's worth: with DayRefreshNum 2 and a balance of 1 it
// adds -1, then 2, to end at 2, and a balance of 2 or more is left alone. The ad count is cleared
// before the row test, so it resets even without a map row. OnResetAllKeys is raised only after a
// top-up.
void BattleChapterInfo::ResetData()
{
    Record().TodayAdCount = 0;
    if (m_Table == nullptr) return;
    const double balance = m_UserMgr->GetRewardCount(m_Table->EnterCostId);
    if (balance >= m_Table->DayRefreshNum) return;
    m_UserMgr->AddReward(m_Table->EnterCostId, -balance, true);
    m_UserMgr->AddReward(m_Table->EnterCostId, m_Table->DayRefreshNum, true);
    m_UserMgr->OnResetAllKeys.Invoke(m_Table);
}

void BattleChapterInfo::AutoChangeCurMaxLevelId()
{
    ChangeCurMaxLevelId();
}

// With rows 101, 102 and 103 and both ids at 102, both become 103 and the index becomes 2. Nothing
// changes when a lower level was played or the highest is already the last row.
void BattleChapterInfo::ChangeCurMaxLevelId()
{
    if (Record().CurMaxLevelId != Record().CurSelectLevelId) return;
    const std::int32_t p = IndexOfLevel(Record().CurMaxLevelId);
    // The sign is tested before the cast: -1 as size_t plus 1 wraps to 0, and the first row would
    // pass for the next level.
    if (p < 0 || static_cast<std::size_t>(p) + 1 >= m_MonsterTables.size()) return;
    const std::int32_t next = m_MonsterTables[static_cast<std::size_t>(p) + 1]->Id;
    // The maximum is stored before the selection, so the kind's rebuild sees the new value.
    Record().CurMaxLevelId = next;
    m_CurMaxLevelIndex = p + 1;
    ChangeCurSelectLevelId(next);
}

void BattleChapterInfo::ChangeCurSelectLevelId(std::int32_t selectId)
{
    Record().CurSelectLevelId = selectId;
    ChangeSelectLevelMonsters();
}

void BattleChapterInfo::PreChangeCurSelectLevelId()
{
    const std::int32_t p = IndexOfLevel(Record().CurSelectLevelId);
    // Position 0 has no level before it and -1 means the id has no row; both leave the selection
    // as it is.
    if (p > 0) ChangeCurSelectLevelId(m_MonsterTables[static_cast<std::size_t>(p) - 1]->Id);
}

void BattleChapterInfo::NextChangeCurSelectLevelId()
{
    const std::int32_t selected = Record().CurSelectLevelId;
    // This compares ids, not positions, so it relies on level ids rising in table order.
    if (selected >= Record().CurMaxLevelId) return;
    const std::int32_t p = IndexOfLevel(selected);
    if (p < 0 || static_cast<std::size_t>(p) + 1 >= m_MonsterTables.size()) return;
    ChangeCurSelectLevelId(m_MonsterTables[static_cast<std::size_t>(p) + 1]->Id);
}

void BattleChapterInfo::SetLevelFinish()
{
    m_IsLevelFinish = true;
}

void BattleChapterInfo::SetLevelCurWaveFinish() {}

void BattleChapterInfo::ResetAllWave()
{
    SetCurWaveIndex(0);
    m_IsLevelFinish = false;
}

std::int32_t BattleChapterInfo::IndexOfLevel(std::int32_t levelId) const
{
    for (std::size_t i = 0; i < m_MonsterTables.size(); ++i)
        if (m_MonsterTables[i]->Id == levelId) return static_cast<std::int32_t>(i);
    return -1;
}
