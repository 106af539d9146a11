/*
 * Turns a row of the relics dungeon's level table into a reward and waves that mix bosses with
 * plain monsters. Selecting a level stores the row, ChangeSelectLevelMonsters sets the wave range
 * and base HP, and SetCurWaveMonsters makes one monster per MonsterId entry, scaled by the wave
 * index. The same id list serves each wave, so waves differ only in strength. As the HP is built
 * on firstMonsterHp, the monsters of a level must be set up before those of a wave.
 */
#include "battle/dungeons/RelicsInstanceChapterInfo.h"

#include "battle/dungeons/DungeonLevels.h"
#include "battle/maps/MonsterInfo.h"
#include "core/GameEnum.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "tables/rows/RelicsInstanceTable.h"

#include <memory>
#include <string>

RelicsInstanceChapterInfo::RelicsInstanceChapterInfo(NetChapterData& netChapterData,
                                                     TableManager* tableManager, UserMgr* userMgr)
    : BattleChapterInfo(netChapterData, tableManager, userMgr)
{
    // Without a start there is no key count to follow. Otherwise the chapter subscribes and then
    // takes the present count itself, as the event only reports changes.
    if (!Started()) return;
    m_KeyChange = m_UserMgr->OnSweepVillageKeyChangeEvent.Connect(engine::Action<double>(
        static_cast<BattleChapterInfo*>(this), &BattleChapterInfo::ChangeCurHaveCostCount));
    ChangeCurHaveCostCount(m_UserMgr->SweepVillageKey());
}

RelicsInstanceChapterInfo::~RelicsInstanceChapterInfo() = default;

void RelicsInstanceChapterInfo::ChangeCurSelectLevelId(std::int32_t selectId)
{
    const RelicsInstanceTable* row = GetTable<RelicsInstanceTable>(selectId);
    if (row == nullptr)
        engine::Log::Error(
            "RelicsInstanceChapterInfo.ChangeCurSelectLevelId: RelicsInstanceTable has no row " +
            std::to_string(selectId) + "; the level data stays as it was");
    // A null row changes nothing there, so the earlier level's row and reward remain, though the
    // base is still told the new id.
    SetCurSelectTable(row);
    BattleChapterInfo::ChangeCurSelectLevelId(selectId);
}

void RelicsInstanceChapterInfo::SetCurSelectTable(const RelicsInstanceTable* row)
{
    if (row == nullptr) return;
    // RewardNum is raised to the level minus one and then scaled, so level 1 pays RewardScale
    // itself whatever RewardNum is, unless the row is missing.
    SetCurSelectLevelRewardCount(DungeonLevels::LevelPower(row->RewardNum, row->Lv, RewardScale));
    DungeonLevels::SetRewardRows(*this, *m_TableManager, row->RewardId, "RelicsInstanceTable", row->Id);
    SetCurSelectLevelName(std::to_string(row->Lv));
    curSelectTable = row;
}

void RelicsInstanceChapterInfo::ChangeSelectLevelMonsters()
{
    if (curSelectTable == nullptr) return;
    if (curSelectTable->MonsterWaveNum < 1)
        engine::Log::Error("RelicsInstanceChapterInfo.ChangeSelectLevelMonsters: RelicsInstanceTable row " +
                           std::to_string(curSelectTable->Id) + ": MonsterWaveNum " +
                           std::to_string(curSelectTable->MonsterWaveNum) +
                           " is below 1; the level has no wave");
    // The error above does not stop the setup: a MonsterWaveNum of 0 gives a last index of -1, and
    // 4 gives 3.
    maxWaveIndex = curSelectTable->MonsterWaveNum - 1;
    firstMonsterHp = DungeonLevels::LevelPower(curSelectTable->BossHp, curSelectTable->Lv, HpScale);
    SetCurWaveIndex(0);
    SetCurTimeLimit(curSelectTable->TimeLimit);
    SetBossAtkCD(1.0f);
}

void RelicsInstanceChapterInfo::SetCurWaveMonsters()
{
    if (curSelectTable == nullptr) return;
    // The exponent is w − 1: wave 0 has a little less than the level's base HP, wave 1 all of it.
    const float growth =
        DungeonLevels::Power(1.0f + curSelectTable->BossHpIncrementalPercent, CurWaveIndex() - 1);
    // With a base HP of 1000 and BossHpIncrementalPercent 0.25, wave 0 has 1000 / 1.25 = 800, wave
    // 1 has 1000 and wave 2 has 1250. The growth compounds from wave to wave.
    const double hp = firstMonsterHp * static_cast<double>(growth);
    SetCurWaveMonsterHp(hp);
    // The wave's stored HP and attack are those of a boss, which does not hit back; plain monsters
    // get their own values below.
    SetCurWaveMonsterAtk(0.0);
    for (const std::int32_t id : curSelectTable->MonsterId)
    {
        // The test is strict, so an id equal to BossIdFloor is still a plain monster. A boss takes
        // the wave's full HP and no attack, while a plain monster takes a share of that HP as its
        // health and another as its attack.
        if (id > BossIdFloor)
            CurWaveMonsters().push_back(
                std::make_shared<MonsterInfo>(m_TableManager, id, true, hp, 0.0, 0, 0.0, 1.0f));
        else
            CurWaveMonsters().push_back(std::make_shared<MonsterInfo>(
                m_TableManager, id, false, hp * static_cast<double>(PlainHpFactor),
                hp * static_cast<double>(PlainAtkFactor), 0, 0.0, 1.0f));
    }
}

void RelicsInstanceChapterInfo::NextWave()
{
    // The index stops at the last wave, so further calls do not raise the HP growth.
    if (!IsLevelMaxWave()) SetCurWaveIndex(CurWaveIndex() + 1);
}

void RelicsInstanceChapterInfo::SetLevelFinish()
{
    BattleChapterInfo::SetLevelFinish();
    // The task carries the row's Id, so it is sent only for a started chapter with a selected
    // level; the base's own finish has run by then in either case.
    if (Started() && curSelectTable != nullptr)
        m_UserMgr->DispatchTaskEvent(GameEnum::TaskType::FinishSweepVillageChapter1016, curSelectTable->Id);
}
