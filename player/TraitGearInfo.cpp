/*
 * Works out a race-set bonus from the number of traits of the gear's race. The constructor only
 * resolves rows and reports tier columns of unequal length; Lv and OwnFactor stay 0 until Update
 * picks a tier. OwnStrFactor then formats whatever factor the last Update left.
 */
#include "player/TraitGearInfo.h"

#include "core/GameMath.h"
#include "engine/core/Log.h"
#include "player/TraitItemInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TraitsGearTable.h"
#include "tables/rows/TraitsRaceTypeTable.h"

#include <algorithm>
#include <string>

TraitGearInfo::TraitGearInfo(TableManager* tableManager, const TraitsGearTable* table,
                             const TraitsRaceTypeTable* raceTypeTable)
    : Table(table), RaceTypeTable(raceTypeTable)
{
    if (Table != nullptr)
    {
        FactorAttType = Table->AttributionType;
        if (Table->NeedTypeNum.size() != Table->EffectNum.size() ||
            Table->NeedTypeNum.size() != Table->EffectValuePercent.size())
            engine::Log::Failure("TraitsGearTable row " + std::to_string(Table->Id) +
                                 ": NeedTypeNum, EffectNum and EffectValuePercent differ in length; only the "
                                 "tiers all three give count");
    }
    if (RaceTypeTable != nullptr && tableManager != nullptr)
        TraitRaceArtTable = tableManager->GetTableById<ArtResourceTable>(RaceTypeTable->ResId);
}

std::string TraitGearInfo::OwnStrFactor() const
{
    // The builder form keeps the detail below 1000 (see SpInfo::StrFactor).
    std::string text;
    return GameMath::GetDoubleString(OwnFactor * 100.0, text, true) + "%";
}

void TraitGearInfo::Update(const std::vector<std::unique_ptr<TraitItemInfo>>& infos)
{
    if (infos.empty() || Table == nullptr) return;
    // Cleared first so that a count below every tier's need ends with no bonus instead of the
    // previous one.
    Lv = 0;
    OwnFactor = 0.0;
    // Each element is dereferenced, so the list must not hold null.
    const auto count = std::count_if(infos.begin(), infos.end(),
                                     [this](const std::unique_ptr<TraitItemInfo>& info)
                                     { return info->RaceId() == Table->TraitsRaceType; });
    // The shortest column sets the limit, which keeps j valid in all three.
    const std::size_t tiers =
        std::min({Table->NeedTypeNum.size(), Table->EffectNum.size(), Table->EffectValuePercent.size()});
    for (std::size_t j = 0; j < tiers; ++j)
    {
        // The loop goes on after a miss and later hits overwrite earlier ones, so the row's tier
        // order matters. With needs of 2, 4 and 6 and five traits, the second tier holds.
        if (count < Table->NeedTypeNum[j]) continue;
        Lv = Table->EffectNum[j];
        OwnFactor = static_cast<double>(Table->EffectValuePercent[j]);
    }
}
