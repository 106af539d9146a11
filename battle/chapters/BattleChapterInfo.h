#pragma once

#include "battle/maps/MonsterInfo.h"
#include "engine/core/Connection.h"
#include "player/ChapterInfo.h"
#include "tables/BaseTable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ArtResourceTable;
class MapTable;
class RewardTable;

// The battle's dungeon chapter: one dungeon (a MapTable row) for the player, over its saved
// progress. It knows the selected and the highest unlocked level, the waves of the selected
// level, the key balance shown and the day's ad entries, and tops the keys up every day. The
// four kinds derive from it and supply the level rows' formulas; they register by class name in
// ChapterInfoRegistry.
//
// A constructor cannot reach the kind's ChangeCurSelectLevelId, so the default selection only
// stores the level id; UserMgr selects it through the kind once the model is made.
class BattleChapterInfo : public ChapterInfo
{
public:
    BattleChapterInfo(NetChapterData& netChapterData, TableManager* tableManager, UserMgr* userMgr);
    ~BattleChapterInfo() override;

    // ---- through the saved progress ----
    bool UnLock() const;
    std::int32_t TodayAdCount() const;
    std::int32_t LastResetTime() const;
    std::int32_t CurMaxLevelId() const;

    // ---- the dungeon and its levels ----
    // The dungeon's map row; nullptr when it has none.
    const MapTable* Table() const { return m_Table; }
    // The level rows, in table order.
    const std::vector<const BaseTable*>& MonsterTables() const { return m_MonsterTables; }
    // The level row of that id as row type T; nullptr when there is none or it is another type.
    template <class T> const T* GetTable(std::int32_t id) const
    {
        for (const BaseTable* row : m_MonsterTables)
            if (row != nullptr && row->Id == id) return dynamic_cast<const T*>(row);
        return nullptr;
    }

    const std::string& CurSelectLevelName() const { return m_CurSelectLevelName; }
    void SetCurSelectLevelName(std::string value) { m_CurSelectLevelName = std::move(value); }
    double CurSelectLevelRewardCount() const { return m_CurSelectLevelRewardCount; }
    void SetCurSelectLevelRewardCount(double value) { m_CurSelectLevelRewardCount = value; }
    const RewardTable* CurSelectLevelRewardTable() const { return m_CurSelectLevelRewardTable; }
    void SetCurSelectLevelRewardTable(const RewardTable* value) { m_CurSelectLevelRewardTable = value; }
    const ArtResourceTable* ArtCurSelectLevelRewardTable() const { return m_ArtCurSelectLevelRewardTable; }
    void SetArtCurSelectLevelRewardTable(const ArtResourceTable* value)
    {
        m_ArtCurSelectLevelRewardTable = value;
    }
    // Seconds allowed for the selected level.
    float CurTimeLimit() const { return m_CurTimeLimit; }
    void SetCurTimeLimit(float value) { m_CurTimeLimit = value; }
    float BossAtkCD() const { return m_BossAtkCD; }
    void SetBossAtkCD(float value) { m_BossAtkCD = value; }
    // Position of the highest level in MonsterTables, set when it advances.
    std::int32_t CurMaxLevelIndex() const { return m_CurMaxLevelIndex; }
    void SetCurMaxLevelIndex(std::int32_t value) { m_CurMaxLevelIndex = value; }

    // ---- waves of the selected level ----
    std::int32_t MaxWaveIndex() const { return maxWaveIndex; }
    std::int32_t CurWaveIndex() const { return curWaveIndex; }
    // Empties the wave; 0 to MaxWaveIndex moves there and lets the kind build it, any other value
    // leaves the wave empty and the index as it was.
    void SetCurWaveIndex(std::int32_t value);
    double CurWaveMonsterHp() const { return m_CurWaveMonsterHp; }
    void SetCurWaveMonsterHp(double value) { m_CurWaveMonsterHp = value; }
    double CurWaveMonsterAtk() const { return m_CurWaveMonsterAtk; }
    void SetCurWaveMonsterAtk(double value) { m_CurWaveMonsterAtk = value; }
    const std::vector<std::shared_ptr<MonsterInfo>>& CurWaveMonsters() const { return m_CurWaveMonsters; }
    std::vector<std::shared_ptr<MonsterInfo>>& CurWaveMonsters() { return m_CurWaveMonsters; }
    bool IsLevelFinish() const { return m_IsLevelFinish; }
    void SetIsLevelFinish(bool value) { m_IsLevelFinish = value; }
    // Also true past the last wave: a level row of no waves (a last index of -1) ends after wave 0
    // instead of asking for the next wave for ever.
    bool IsLevelMaxWave() const override { return curWaveIndex >= maxWaveIndex; }

    // ---- keys, ads and art ----
    // The key balance in the short big-number form.
    const std::string& CurHaveCostCount() const { return m_CurHaveCostCount; }
    const ArtResourceTable* ArtCostTable() const { return m_ArtCostTable; }
    std::int32_t IconResId() const { return m_IconResId; }
    std::int32_t BgResId() const { return m_BgResId; }
    std::int32_t SelectionBg() const { return m_SelectionBg; }
    std::int32_t SelectionMonsterBg() const { return m_SelectionMonsterBg; }
    std::int32_t ScenePrefabResId() const { return m_ScenePrefabResId; }
    // No key to pay and ad entries left today.
    bool CanToChapterByAd() const;

    void BackKey() override;
    // One more ad entry today, up to DayAdsNum.
    void UpdateChapterAdCount();
    // Shows the key balance; each kind subscribes it to its key's change event.
    void ChangeCurHaveCostCount(double v);
    void ChangeTodayAdCount(std::int32_t adCount);
    void ChangeLastResetTime(std::int32_t time);

    // ---- the operations the kinds refine ----
    // The daily reset: today's ad entries back to 0, the keys topped up to DayRefreshNum.
    virtual void ResetData();
    void AutoChangeCurMaxLevelId() override;
    // After a won level: the next level opens and is selected when the highest one was played.
    virtual void ChangeCurMaxLevelId();
    // Stores the selection, then ChangeSelectLevelMonsters.
    void ChangeCurSelectLevelId(std::int32_t selectId) override;
    void PreChangeCurSelectLevelId() override;
    void NextChangeCurSelectLevelId() override;
    // Waves, base HP, time limit and cooldown of the selected level.
    virtual void ChangeSelectLevelMonsters() = 0;
    // Builds CurWaveMonsters for CurWaveIndex.
    virtual void SetCurWaveMonsters() = 0;
    // A run begins.
    virtual void Start() = 0;
    void SetLevelFinish() override;
    void SetLevelCurWaveFinish() override;
    void ResetAllWave() override;

protected:
    // The tables and the player were there when the dungeon was made; a row (Table()) is had
    // only then.
    bool Started() const { return m_Started; }
    // Position of a level id in MonsterTables; -1 when absent.
    std::int32_t IndexOfLevel(std::int32_t levelId) const;

    std::int32_t maxWaveIndex = 0;
    std::int32_t curWaveIndex = 0;
    // Base HP of the selected level.
    double firstMonsterHp = 0.0;

private:
    void InitDefaultSelectLevel();

    bool m_Started = false;
    const MapTable* m_Table = nullptr;
    std::vector<const BaseTable*> m_MonsterTables;
    std::string m_CurSelectLevelName;
    double m_CurSelectLevelRewardCount = 0.0;
    const RewardTable* m_CurSelectLevelRewardTable = nullptr;
    const ArtResourceTable* m_ArtCurSelectLevelRewardTable = nullptr;
    float m_CurTimeLimit = 0.0f;
    float m_BossAtkCD = 0.0f;
    std::int32_t m_CurMaxLevelIndex = 0;
    double m_CurWaveMonsterHp = 0.0;
    double m_CurWaveMonsterAtk = 0.0;
    std::vector<std::shared_ptr<MonsterInfo>> m_CurWaveMonsters;
    bool m_IsLevelFinish = false;
    std::string m_CurHaveCostCount;
    const ArtResourceTable* m_ArtCostTable = nullptr;
    std::int32_t m_IconResId = 0;
    std::int32_t m_BgResId = 0;
    std::int32_t m_SelectionBg = 0;
    std::int32_t m_SelectionMonsterBg = 0;
    std::int32_t m_ScenePrefabResId = 0;
    engine::Connection m_PassDayConnection;
};
