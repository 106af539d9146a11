#pragma once

#include "engine/core/Signal.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TableManager;
class TraitGearInfo;
class TraitItemInfo;
class TraitsAttributionTable;
class TraitsGradeTable;
struct NetTraitInfo;
struct NetTraitItemInfo;

// The player's five rerollable traits and the race-set bonuses they reach.
//
// Trait UIds stay unique across runs: the guid counter starts again every run, so a new trait's
// UId is lifted past the largest one the record holds (and duplicates found in an old record
// are renumbered at load). A reroll draws every new trait before it changes anything, so a table
// whose draw can give no index (weights short of 1, a grade or race list shorter than its
// weights, a grade or race without a row) changes nothing; such tables are logged once, when
// the traits are built.
class TraitInfo
{
public:
    static constexpr std::int32_t Max = 5;

    TraitInfo(TableManager* tableManager, NetTraitInfo* record);
    ~TraitInfo();
    TraitInfo(const TraitInfo&) = delete;
    TraitInfo& operator=(const TraitInfo&) = delete;

    // Raised after a reroll or a lock change.
    engine::Signal<TraitInfo> OnChangeEvent;

    // The traits, in slot order.
    std::vector<std::unique_ptr<TraitItemInfo>> Infos;
    // One per TraitsGearTable row, in table order.
    std::vector<std::unique_ptr<TraitGearInfo>> GearInfos;
    std::vector<const TraitsGradeTable*> GradeTables;
    // Price of the next reroll: one lock's price for each locked trait and one more.
    std::int32_t CurExchangeCost = 0;
    std::int32_t CurExchangeCostTypeId = 0;
    std::vector<const TraitsAttributionTable*> Tables;

    // A reroll is possible unless every slot is locked.
    bool CanExchange() const;
    std::int32_t GetLockCount() const;
    // Toggles the lock of the trait with that UId (the last one when several match).
    void Lock(std::int32_t uid);
    // Redraws every unlocked trait and fills the empty slots; the price is the caller's.
    void Exchange();
    void UpdateGearInfos();

    const NetTraitInfo& Record() const { return *m_Record; }

private:
    struct Draw
    {
        std::int32_t Id = 0;
        std::int32_t RaceId = 0;
        std::int32_t QualityId = 0;
    };

    bool CheckTables() const;
    std::optional<Draw> DrawOne() const;
    // The first UId no trait of the record has reached.
    std::int64_t NextUIdFloor() const;
    void RenumberDuplicateUIds();
    void RebindAll();

    NetTraitInfo* m_Record;
    TableManager* m_TableManager;
    std::int32_t m_LockCost = 0;
    std::vector<float> m_Weights;
    bool m_TablesValid = false;
};
