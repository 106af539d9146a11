#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ArtResourceTable;
class RelicsRaceTypeTable;
class RelicsTable;
class TableManager;
class UserMgr;
struct NetRelicItemData;

// One relic: found once in the global find order, then levelled without a cap. Its own factor
// counts once it is found, its equipped factor while it is the equipped relic of its group.
class RelicItemInfo
{
public:
    // The record stays owned by the player record. Without a RelicsTable row the relic stays
    // without Table and is not refreshed (its group leaves it out).
    RelicItemInfo(UserMgr* userMgr, TableManager* tableManager, NetRelicItemData* record);
    virtual ~RelicItemInfo() = default;

    RelicItemInfo(const RelicItemInfo&) = delete;
    RelicItemInfo& operator=(const RelicItemInfo&) = delete;

    // Recomputes the price and the factors from the level and the flags.
    void Refresh();

    void Equip(bool equip);
    // One level up; the caller has paid NextLvCost.
    void LvUp();
    // Found: never locked again.
    void UnLock();
    void Select(bool select);

    std::int32_t Id() const;
    std::int32_t Lv() const;
    bool IsSelect() const;
    bool IsEquipped() const;
    bool IsLock() const;
    const NetRelicItemData& Record() const { return *m_Record; }

    // factor × 100 as detailed big-number text, then "%"
    std::string OwnStrFactor() const;
    std::string WillOwnStrFactor() const;
    virtual std::string WillEquippedStrFactor() const;
    std::string EquippedStrFactor() const;

    const RelicsTable* Table = nullptr;
    // the equipped-effect text with the factor at this level
    std::string Des;
    // relic points for the next level
    double NextLvCost = 0.0;
    std::vector<std::int32_t> FactorAttTypes;
    double OwnFactor = 0.0;
    double WillOwnFactor = 0.0;
    double WillEquippedFactor = 0.0;
    double EquippedFactor = 0.0;
    std::int32_t EquipFactorAttType = 0;
    const RelicsRaceTypeTable* RaceTypeTable = nullptr;
    const ArtResourceTable* RelicItemArtResourceTable = nullptr;

private:
    UserMgr* m_UserMgr = nullptr;
    NetRelicItemData* m_Record = nullptr;
};
