#pragma once

#include "battle/chapters/BattleChapterInfo.h"
#include "engine/core/Connection.h"

#include <cstdint>

class GoldInstanceTable;

// The gold dungeon (id 120, key CoinChapterKey): one wave of one boss that runs away and does not
// hit back; the level's reward and HP grow by a power of the level.
class GoldInstanceChapterInfo : public BattleChapterInfo
{
public:
    GoldInstanceChapterInfo(NetChapterData& netChapterData, TableManager* tableManager, UserMgr* userMgr);
    ~GoldInstanceChapterInfo() override;

    static constexpr std::int32_t DungeonId = 120;
    static constexpr float RewardScale = 20000.0f;
    static constexpr float HpScale = 100000.0f;

    void ChangeCurSelectLevelId(std::int32_t selectId) override;
    // Reward, reward rows, name and the selected row; nothing for no row.
    void SetCurSelectTable(const GoldInstanceTable* row);
    void ChangeSelectLevelMonsters() override;
    void SetCurWaveMonsters() override;
    void NextWave() override;
    void Start() override {}
    // The base, then FinishAnyCoinChapter1022 and FinishCoinChapter1015.
    void SetLevelFinish() override;

    // The selected level's row; nullptr before one is selected.
    const GoldInstanceTable* curSelectTable = nullptr;

private:
    engine::Connection m_KeyChange;
};
