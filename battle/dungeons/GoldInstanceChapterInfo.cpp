/*
 * Turns a row of the gold dungeon's level table into a reward and a single boss. Selecting a level
 * stores the row and its reward, ChangeSelectLevelMonsters derives the base HP and resets the wave
 * index, and SetCurWaveMonsters adds the boss. Each of the later steps returns early while
 * curSelectTable is null, and the boss needs the base HP worked out before it.
 */
#include "battle/dungeons/GoldInstanceChapterInfo.h"

#include "battle/dungeons/DungeonLevels.h"
#include "battle/maps/MonsterInfo.h"
#include "core/GameEnum.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "tables/rows/GoldInstanceTable.h"

#include <memory>
#include <string>

GoldInstanceChapterInfo::GoldInstanceChapterInfo(NetChapterData& netChapterData, TableManager* tableManager,
                                                 UserMgr* userMgr)
    : BattleChapterInfo(netChapterData, tableManager, userMgr)
{
    // Key changes matter only to a started chapter; it connects first and then reads the present
    // count, so it has a value before the first change.
    if (!Started()) return;
    m_KeyChange = m_UserMgr->OnCoinChapterKeyChangeEvent.Connect(engine::Action<double>(
        static_cast<BattleChapterInfo*>(this), &BattleChapterInfo::ChangeCurHaveCostCount));
    ChangeCurHaveCostCount(m_UserMgr->CoinChapterKey());
}

GoldInstanceChapterInfo::~GoldInstanceChapterInfo() = default;

void GoldInstanceChapterInfo::ChangeCurSelectLevelId(std::int32_t selectId)
{
    const GoldInstanceTable* row = GetTable<GoldInstanceTable>(selectId);
    if (row == nullptr)
        engine::Log::Error("GoldInstanceChapterInfo.ChangeCurSelectLevelId: GoldInstanceTable has no row " +
                           std::to_string(selectId) + "; the level data stays as it was");
    // Called with null too, which leaves the row and reward of the level before; the base still
    // receives selectId.
    SetCurSelectTable(row);
    BattleChapterInfo::ChangeCurSelectLevelId(selectId);
}

void GoldInstanceChapterInfo::SetCurSelectTable(const GoldInstanceTable* row)
{
    if (row == nullptr) return;
    // RewardNum is the base of a power, not an amount: at 1.1, level 1 pays 20000 and level 2
    // about 22000.
    SetCurSelectLevelRewardCount(DungeonLevels::LevelPower(row->RewardNum, row->Lv, RewardScale));
    DungeonLevels::SetRewardRows(*this, *m_TableManager, row->RewardId, "GoldInstanceTable", row->Id);
    SetCurSelectLevelName(std::to_string(row->Lv));
    curSelectTable = row;
}

void GoldInstanceChapterInfo::ChangeSelectLevelMonsters()
{
    if (curSelectTable == nullptr) return;
    // The last wave index, so 0 means exactly one wave.
    maxWaveIndex = 0;
    firstMonsterHp = DungeonLevels::LevelPower(curSelectTable->BossHp, curSelectTable->Lv, HpScale);
    SetCurWaveIndex(0);
    SetCurTimeLimit(curSelectTable->TimeLimit);
    SetBossAtkCD(1.0f);
}

void GoldInstanceChapterInfo::SetCurWaveMonsters()
{
    if (curSelectTable == nullptr) return;
    // BossAddHp is added after the power, so the level does not multiply it. A BossHp of 2 at
    // level 3 gives 4 × 100000 = 400000, and a BossAddHp of 5000 makes that 405000.
    const double hp = firstMonsterHp + static_cast<double>(curSelectTable->BossAddHp);
    SetCurWaveMonsterHp(hp);
    // The boss runs away; it never hits back.
    SetCurWaveMonsterAtk(0.0);
    CurWaveMonsters().push_back(
        std::make_shared<MonsterInfo>(m_TableManager, curSelectTable->BossId, true, hp, 0.0, 0, 0.0, 1.0f));
}

void GoldInstanceChapterInfo::NextWave()
{
    if (!IsLevelMaxWave()) SetCurWaveIndex(CurWaveIndex() + 1);
}

void GoldInstanceChapterInfo::SetLevelFinish()
{
    BattleChapterInfo::SetLevelFinish();
    if (!Started()) return;
    m_UserMgr->DispatchTaskEvent(GameEnum::TaskType::FinishAnyCoinChapter1022, 1);
    // The first task counts one finish of whatever level; this one names the level by its row Id
    // and is left out when none was selected.
    if (curSelectTable != nullptr)
        m_UserMgr->DispatchTaskEvent(GameEnum::TaskType::FinishCoinChapter1015, curSelectTable->Id);
}
