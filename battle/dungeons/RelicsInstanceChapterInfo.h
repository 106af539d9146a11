#pragma once

#include "battle/chapters/BattleChapterInfo.h"
#include "engine/core/Connection.h"

#include <cstdint>

class RelicsInstanceTable;

// The relics dungeon (id 130, key SweepVillageKey): MonsterWaveNum waves of the MonsterId list,
// ids above 4000 bosses with the wave's HP, the others plain monsters with a fifth of it.
class RelicsInstanceChapterInfo : public BattleChapterInfo
{
public:
    RelicsInstanceChapterInfo(NetChapterData& netChapterData, TableManager* tableManager, UserMgr* userMgr);
    ~RelicsInstanceChapterInfo() override;

    static constexpr std::int32_t DungeonId = 130;
    static constexpr float RewardScale = 10.0f;
    // 1.1 × 10^10 in single precision: 11 000 000 512.
    static constexpr float HpScale = 1.1e10f;
    // Monster ids above this are bosses.
    static constexpr std::int32_t BossIdFloor = 4000;
    static constexpr float PlainHpFactor = 0.2f;
    static constexpr float PlainAtkFactor = 0.01f;

    void ChangeCurSelectLevelId(std::int32_t selectId) override;
    void SetCurSelectTable(const RelicsInstanceTable* row);
    void ChangeSelectLevelMonsters() override;
    void SetCurWaveMonsters() override;
    void NextWave() override;
    void Start() override {}
    // The base, then FinishSweepVillageChapter1016.
    void SetLevelFinish() override;

    const RelicsInstanceTable* curSelectTable = nullptr;

private:
    engine::Connection m_KeyChange;
};
