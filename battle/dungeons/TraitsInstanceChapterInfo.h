#pragma once

#include "battle/chapters/BattleChapterInfo.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "player/RewardInfo.h"

#include <cstdint>
#include <map>
#include <memory>

class GameModel;
class TraitsInstanceTable;

namespace LumoFrameWork
{
class ModelBase;
}

// The traits dungeon (key ZhuRuKingKey): one boss that cannot die, its HP stacked in floors (one
// per level row), scored by the damage dealt before the time runs out. The floor reached picks
// the level, and so the reward, of the next run.
class TraitsInstanceChapterInfo : public BattleChapterInfo
{
public:
    TraitsInstanceChapterInfo(NetChapterData& netChapterData, TableManager* tableManager, UserMgr* userMgr);
    ~TraitsInstanceChapterInfo() override;

    // 1.1499999 × 10^12 in single precision: 1 149 999 906 816.
    static constexpr float HpScale = 1.1499999e12f;

    // The traits values changed; the hub's traits header listens.
    engine::Signal<TraitsInstanceChapterInfo> OnInfoChangeEvent;
    // Every floor is broken: the boss stays at 0 HP and the run is over, scored as the last floor
    // cleared. The stage ends the run as a time-out does.
    engine::Signal<TraitsInstanceChapterInfo> OnAllFloorClearedEvent;

    void ChangeCurSelectLevelId(std::int32_t selectId) override;
    // Reward rows, the selected row and the run's fixed reward.
    void SetCurSelectTable(const TraitsInstanceTable* row);
    void ChangeSelectLevelMonsters() override;
    void SetCurWaveMonsters() override;
    void NextWave() override;
    // The run begins: floor 0, no damage yet.
    void Start() override;
    // The run ended: the level of the floor reached (the floor before it, at least the first)
    // becomes the highest and the selected one.
    void ChangeCurMaxLevelId() override;

    // The boss's HP of a level row: BossHp^(Lv − 1) × HpScale, in single precision.
    static double GetHp(const TraitsInstanceTable& row);

    // The boss's fight model was made.
    void OnModelInit(LumoFrameWork::ModelBase* model);
    // Hurt shares, maximum HP, cooldown and HP of the boss from the current floor.
    void SetModelData(GameModel* model);
    // A hit on the boss took hurt HP.
    void OnModelHurt(double hurt);
    void OnModelChange(GameModel* model);
    // The boss's HP reached hp ≤ 0: below 0 a floor (or more) broke.
    void HandleModelChange(GameModel* model, double hp);

    // The saved best damage.
    double MaxAtk() const;
    // First and second number of the selected row's OtherReward (0 when absent).
    std::int32_t OtherRewardLv() const;
    std::int32_t OtherRewardCount() const;
    // Every floor of this run is broken.
    bool AllFloorCleared() const { return m_AllFloorCleared; }

    const TraitsInstanceTable* curSelectTable = nullptr;
    // The run's fixed reward; none before a level is selected.
    std::unique_ptr<::RewardInfo> RewardInfo;
    // Floor index (table order) → HP of all floors up to and including it. Filled once.
    std::map<std::int32_t, double> hpDics;
    std::int32_t CurHpFloor = 0;
    std::int32_t MaxHpFloor = 0;
    double CurHp = 0.0;
    double CurMaxHp = 0.0;
    double CurFloorMaxHp = 0.0;
    // Damage dealt in the current run.
    double CurMaxAtk = 0.0;

private:
    void FillHpDics();

    engine::Connection m_KeyChange;
    // The boss record's model-init event.
    engine::Connection m_ModelInit;
    // The boss's model events: hits, changes and the floors.
    engine::Connection m_ModelHpZero;
    engine::Connection m_ModelChange;
    engine::Connection m_ModelHurt;
    bool m_AllFloorCleared = false;
};
