/*
 * Turns a row of the diamond dungeon's level table into rewards, waves and bosses.
 * ChangeCurSelectLevelId finds the row and keeps it in curSelectTable, ChangeSelectLevelMonsters
 * takes the wave range, base HP and time limit from it, and SetCurWaveMonsters builds the bosses
 * for the current wave index. They must run in that order: without a row the later two do nothing,
 * and the boss HP rests on the firstMonsterHp set by the second. NextWave only moves the index;
 * the new wave's monsters need another SetCurWaveMonsters.
 */
#include "battle/dungeons/DiamondInstanceChapterInfo.h"

#include "battle/dungeons/DungeonLevels.h"
#include "battle/maps/MonsterInfo.h"
#include "core/GameEnum.h"
#include "engine/core/Log.h"
#include "player/UserMgr.h"
#include "tables/rows/DiamondInstanceTable.h"

#include <cstddef>
#include <memory>
#include <string>

DiamondInstanceChapterInfo::DiamondInstanceChapterInfo(NetChapterData& netChapterData,
                                                       TableManager* tableManager, UserMgr* userMgr)
    : BattleChapterInfo(netChapterData, tableManager, userMgr)
{
    // A chapter that has not started neither listens for key changes nor sets a count. For a
    // started one the event brings later changes, and the direct call below sets the present count
    // without waiting for one.
    if (!Started()) return;
    m_KeyChange = m_UserMgr->OnGemsChapterKeyChangeEvent.Connect(engine::Action<double>(
        static_cast<BattleChapterInfo*>(this), &BattleChapterInfo::ChangeCurHaveCostCount));
    ChangeCurHaveCostCount(m_UserMgr->GemsChapterKey());
}

DiamondInstanceChapterInfo::~DiamondInstanceChapterInfo() = default;

void DiamondInstanceChapterInfo::ChangeCurSelectLevelId(std::int32_t selectId)
{
    const DiamondInstanceTable* row = GetTable<DiamondInstanceTable>(selectId);
    if (row == nullptr)
        engine::Log::Error(
            "DiamondInstanceChapterInfo.ChangeCurSelectLevelId: DiamondInstanceTable has no row " +
            std::to_string(selectId) + "; the level data stays as it was");
    // A null row is ignored there, so after an unknown id the reward, name and row are still the
    // earlier ones, while the base is given the new id either way.
    SetCurSelectTable(row);
    BattleChapterInfo::ChangeCurSelectLevelId(selectId);
}

void DiamondInstanceChapterInfo::SetCurSelectTable(const DiamondInstanceTable* row)
{
    if (row == nullptr) return;
    SetCurSelectLevelRewardCount(static_cast<double>(row->RewardNum));
    DungeonLevels::SetRewardRows(*this, *m_TableManager, row->RewardId, "DiamondInstanceTable", row->Id);
    SetCurSelectLevelName(std::to_string(row->Lv));
    curSelectTable = row;
}

void DiamondInstanceChapterInfo::ChangeSelectLevelMonsters()
{
    if (curSelectTable == nullptr) return;
    if (curSelectTable->BossNum.empty())
        engine::Log::Error("DiamondInstanceChapterInfo.ChangeSelectLevelMonsters: DiamondInstanceTable row " +
                           std::to_string(curSelectTable->Id) + ": BossNum is empty; the level has no wave");
    // An index, not a count: three BossNum entries give 2, and an empty list gives -1.
    maxWaveIndex = static_cast<std::int32_t>(curSelectTable->BossNum.size()) - 1;
    // BossHp is the base of a power here. Level 1 has exponent 0 and so HpScale itself, 20000; a
    // base of 1.5 at level 3 gives 2.25 × 20000 = 45000.
    firstMonsterHp = DungeonLevels::LevelPower(curSelectTable->BossHp, curSelectTable->Lv, HpScale);
    SetCurWaveIndex(0);
    SetCurTimeLimit(static_cast<float>(curSelectTable->TimeLimit));
    // Stored as the dungeon's cooldown; the bosses themselves are made with 1 (nothing reads it).
    SetBossAtkCD(curSelectTable->BossAttackCD);
}

void DiamondInstanceChapterInfo::SetCurWaveMonsters()
{
    if (curSelectTable == nullptr) return;
    const std::int32_t wave = CurWaveIndex();
    // Each wave adds a tenth of the base HP, and BossAddHp comes on top unscaled. With a base of
    // 20000 and BossAddHp 500, wave 0 has 20500 and wave 2 about 20000 × 1.2 + 500 = 24500.
    const float factor = 0.1f * static_cast<float>(wave) + 1.0f;
    const double hp =
        firstMonsterHp * static_cast<double>(factor) + static_cast<double>(curSelectTable->BossAddHp);
    // BossAtkPercent is a plain factor, not divided by 100: 0.05 of 20500 HP is an attack of 1025.
    // It applies to the HP after BossAddHp.
    const double atk = hp * static_cast<double>(curSelectTable->BossAtkPercent);
    // Set before the checks below, so a wave that ends up empty still has its HP and attack
    // values.
    SetCurWaveMonsterHp(hp);
    SetCurWaveMonsterAtk(atk);
    const auto index = static_cast<std::size_t>(wave);
    if (wave < 0 || index >= curSelectTable->BossNum.size()) return;
    // BossNum and BossId are read side by side by wave index. A count below 1 is a silent empty
    // wave, while a wave with a count but no id is logged.
    const std::int32_t count = curSelectTable->BossNum[index];
    if (count < 1) return;
    if (index >= curSelectTable->BossId.size())
    {
        engine::Log::Error("DiamondInstanceChapterInfo.SetCurWaveMonsters: DiamondInstanceTable row " +
                           std::to_string(curSelectTable->Id) + ": BossId has no entry for wave " +
                           std::to_string(wave) + " (BossNum has " +
                           std::to_string(curSelectTable->BossNum.size()) + "); the wave is empty");
        return;
    }
    const std::int32_t bossId = curSelectTable->BossId[index];
    // Each boss gets the full hp and atk; they are not divided by the count.
    for (std::int32_t i = 0; i < count; ++i)
        CurWaveMonsters().push_back(
            std::make_shared<MonsterInfo>(m_TableManager, bossId, true, hp, atk, 0, 0.0, 1.0f));
}

void DiamondInstanceChapterInfo::NextWave()
{
    // At the last wave the index stays where it is.
    if (!IsLevelMaxWave()) SetCurWaveIndex(CurWaveIndex() + 1);
}

void DiamondInstanceChapterInfo::SetLevelFinish()
{
    BattleChapterInfo::SetLevelFinish();
    if (!Started()) return;
    m_UserMgr->DispatchTaskEvent(GameEnum::TaskType::FinishAnyBossChapter1021, 1);
    // This task gets the row's Id rather than a count of 1, so it needs a selected level.
    if (curSelectTable != nullptr)
        m_UserMgr->DispatchTaskEvent(GameEnum::TaskType::FinishBossChapter1014, curSelectTable->Id);
}
