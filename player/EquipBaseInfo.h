#pragma once

#include "engine/core/Connection.h"

#include <cstdint>
#include <functional>
#include <string>

class ArtResourceTable;
class GradeTable;
class TableManager;
class UserMgr;
struct NetBaseEquipData;

// The base of every owned equipment, skill and partner item: one per table row of its kind for
// the whole run, owned or not. Owning means holding a copy; levelling spends copies of the same
// item. The kind's Refresh works out the level cost and the factors from the record and the row.
class EquipBaseInfo
{
public:
    // Reaches the item's saved record. The records sit in lists of the player record that grow
    // while the game runs, so an item finds its record by its place, never by a kept address.
    using RecordAccess = std::function<NetBaseEquipData&()>;

    // Binds the record and recomputes the item whenever a strengthened attribute changes.
    EquipBaseInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record);
    virtual ~EquipBaseInfo();
    EquipBaseInfo(const EquipBaseInfo&) = delete;
    EquipBaseInfo& operator=(const EquipBaseInfo&) = delete;

    const ArtResourceTable* ArtTable = nullptr;
    const ::GradeTable* GradeTable = nullptr;
    std::int32_t Id = 0;
    // GameHelper::GetQuality of the id.
    std::int32_t QualityType = 0;
    std::string Name;
    // Copies needed for the next level.
    std::int32_t NextLvCost = 0;
    // Attribute (GameEnum::AttType) of the item's own factor.
    std::int32_t FactorAttType = 0;
    // Counted into the attribute sums; 0 while not owned.
    double OwnFactor = 0.0;
    // Own factor at the current level, owned or not.
    double WillOwnFactor = 0.0;
    // Equipped factor at the current level, in a slot or not.
    double WillEquippedFactor = 0.0;
    // Picked in a screen; not saved.
    bool IsSelect = false;

    NetBaseEquipData& Record() const;
    std::int32_t Lv() const;
    std::int32_t CurCount() const;
    bool IsEquiped() const;
    bool Unlock() const;
    std::int32_t EquipSlotSlotId() const;
    // Enough copies for the next level. An item whose level costs nothing (no row, or a row
    // with no cost) never levels: the strengthen loops would not end.
    bool CanLevelUp() const;

    // Factor × 100 with the detailed number text, then "%".
    std::string OwnStrFactor() const;
    std::string WillOwnStrFactor() const;
    virtual std::string WillEquippedStrFactor() const;
    std::string EquippedStrFactor() const;

    // 0 while not in a slot.
    virtual double EquippedFactor() const;
    virtual void SetEquippedFactor(double value);
    // Recompute NextLvCost and the four factors from the record and the row.
    virtual void Refresh() = 0;

    // Copies of this item (another id changes nothing); the first makes it owned.
    void Add(std::int32_t id, std::int32_t count);
    void LevelUp();
    // As many levels as the copies pay for.
    void LevelUpMax();
    void EquipSlot(std::int32_t slotId, bool equip);
    void UnLock();
    void Select(bool select);

protected:
    // Factor × 100 in the item texts' form.
    static std::string PercentText(double factor);

    UserMgr& m_UserMgr;
    TableManager& m_TableManager;

private:
    void RefreshOnAttribution(int);

    RecordAccess m_Record;
    double m_EquippedFactor = 0.0;
    engine::Connection m_FightAttributionChange;
};
