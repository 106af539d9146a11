#pragma once

#include "core/models/DataBase.h"
#include "engine/core/Signal.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class ArtResourceTable;
class HeroTable;
class SkillInfo;
class TableManager;
class UserMgr;
struct NetHero;
struct NetSkillData;

// One hero of the roster, owned or not: experience, levels with their reward, own-factor lines
// unlocked by level and the exclusive skill that joins the battle from a set level.
class HeroInfo : public LumoFrameWork::DataBase
{
public:
    // One display line per own-factor line of the row.
    struct HeroOwnFactorInfo
    {
        // index of the line
        std::int32_t Id = 0;
        std::int32_t AttId = 0;
        // localised attribute name
        std::string Des;
        std::string FactorStr;
        std::int32_t UnLockLv = 0;
        // the hero's level has reached UnLockLv
        bool Unlock = false;
        // icon id as text
        std::string Icon;
        bool Select = false;
    };

    // The record stays owned by the player record. Without a HeroTable row the hero stays
    // without Table and nothing is computed.
    HeroInfo(UserMgr* userMgr, TableManager* tableManager, NetHero* record);
    ~HeroInfo() override;

    HeroInfo(const HeroInfo&) = delete;
    HeroInfo& operator=(const HeroInfo&) = delete;

    // Raised after a refresh, a selection or a battle change.
    engine::Signal<HeroInfo, HeroInfo*> OnChangedEvent;

    // Adds experience (saturating) and levels up as far as it reaches.
    void AddExp(std::int32_t exp);
    void Refresh();
    // Spends experience on levels; true when a level was gained.
    bool LvUp();
    void RefreshNexLvNeedExp();
    void InitShowFactorInfos();
    void RefreshShowFactorInfos();
    // Toggles the line at that index and clears the others; −1 clears all.
    void SelectOwnFactorInfo(std::int32_t index);
    void UnSelectALlOwnFactorInfo();
    void Select(bool select, bool disPatchEvent);
    void ToBattle(bool battle, bool disPatchEvent);
    // Owned from now on (never undone).
    void UnLock();

    std::int32_t Lv() const;
    std::int32_t CurExp() const;
    void SetCurExp(std::int32_t value);
    bool IsBattle() const;
    bool IsUnLock() const;
    const NetHero& Record() const { return *m_Record; }
    // The localised name.
    std::string Name() const;

    const HeroTable* Table = nullptr;
    const ArtResourceTable* ArtHeroTable = nullptr;
    const ArtResourceTable* ArtHeroNormalAtkTable = nullptr;
    const ArtResourceTable* ArtHeroGradeTable = nullptr;
    std::string GradeDes;
    // selected in the hero screen (not saved)
    bool IsSelect = false;
    bool IsLvMax = false;
    std::int32_t NextLvNeedExp = 0;
    // The exclusive skill: in no skill list and not saved.
    std::unique_ptr<SkillInfo> SelfSkillInfo;
    // The hero's own factors at its level, by attribute id.
    std::map<std::int32_t, double> HeroFactors;
    std::vector<HeroOwnFactorInfo> ShowHeroFactorInfos;

private:
    NetHero* m_Record = nullptr;
    std::unique_ptr<NetSkillData> m_SelfSkillRecord;
};
