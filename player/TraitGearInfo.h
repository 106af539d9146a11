#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ArtResourceTable;
class TableManager;
class TraitItemInfo;
class TraitsGearTable;
class TraitsRaceTypeTable;

// One race-set bonus: the tier reached by the number of traits of its race.
class TraitGearInfo
{
public:
    TraitGearInfo(TableManager* tableManager, const TraitsGearTable* table,
                  const TraitsRaceTypeTable* raceTypeTable);

    // The reached tier's EffectNum, 0 for none.
    std::int32_t Lv = 0;
    const TraitsGearTable* Table = nullptr;
    const TraitsRaceTypeTable* RaceTypeTable = nullptr;
    const ArtResourceTable* TraitRaceArtTable = nullptr;
    // The reached tier's factor.
    double OwnFactor = 0.0;
    std::int32_t FactorAttType = 0;

    // The factor x 100 in the detailed form, then "%".
    std::string OwnStrFactor() const;

    // Counts the traits of the gear's race; the last tier whose need is met holds. Nothing
    // changes without traits or without a row.
    void Update(const std::vector<std::unique_ptr<TraitItemInfo>>& infos);
};
