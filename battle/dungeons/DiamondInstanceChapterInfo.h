#pragma once

#include "battle/chapters/BattleChapterInfo.h"
#include "engine/core/Connection.h"

#include <cstdint>

class DiamondInstanceTable;

// The diamond dungeon (id 110, key GemsChapterKey): one wave per BossNum entry, each of that many
// bosses of the wave's row, hitting back with a share of their HP.
class DiamondInstanceChapterInfo : public BattleChapterInfo
{
public:
    DiamondInstanceChapterInfo(NetChapterData& netChapterData, TableManager* tableManager, UserMgr* userMgr);
    ~DiamondInstanceChapterInfo() override;

    static constexpr std::int32_t DungeonId = 110;
    static constexpr float HpScale = 20000.0f;

    void ChangeCurSelectLevelId(std::int32_t selectId) override;
    void SetCurSelectTable(const DiamondInstanceTable* row);
    void ChangeSelectLevelMonsters() override;
    void SetCurWaveMonsters() override;
    void NextWave() override;
    void Start() override {}
    // The base, then FinishAnyBossChapter1021 and FinishBossChapter1014.
    void SetLevelFinish() override;

    const DiamondInstanceTable* curSelectTable = nullptr;

private:
    engine::Connection m_KeyChange;
};
