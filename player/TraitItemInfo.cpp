/*
 * Joins one saved trait record to its table rows and works out the factor its grade gives. The
 * constructor does the lookups once, while the accessors and Lock go straight to the record and
 * need one to be bound. Rebind swaps only the record pointer, so the new record must hold the same
 * trait.
 */
#include "player/TraitItemInfo.h"

#include "core/GameMath.h"
#include "engine/core/Log.h"
#include "player/records/NetTraitItemInfo.h"
#include "tables/TableManager.h"
#include "tables/rows/ArtResourceTable.h"
#include "tables/rows/TraitsAttributionTable.h"
#include "tables/rows/TraitsGradeTable.h"
#include "tables/rows/TraitsRaceTypeTable.h"

#include <string>

TraitItemInfo::TraitItemInfo(TableManager* tableManager, NetTraitItemInfo* record)
    : tableManager(tableManager), m_Record(record)
{
    if (tableManager == nullptr || m_Record == nullptr) return;
    Table = tableManager->GetTableById<TraitsAttributionTable>(m_Record->Id);
    RaceTypeTable = tableManager->GetTableById<TraitsRaceTypeTable>(m_Record->RaceId);
    GradeTable = tableManager->GetTableById<TraitsGradeTable>(m_Record->QualityId);
    if (RaceTypeTable != nullptr)
        RaceArtResourceTable = tableManager->GetTableById<ArtResourceTable>(RaceTypeTable->ResId);
    if (GradeTable != nullptr)
        GradeArtResourceTable = tableManager->GetTableById<ArtResourceTable>(GradeTable->ResId);
    // The race and grade art are looked up before this return, so a trait without its row can
    // still show them.
    if (Table == nullptr)
    {
        engine::Log::Failure("trait " + std::to_string(m_Record->UId) +
                             ": TraitsAttributionTable has no row " + std::to_string(m_Record->Id) +
                             "; it gives no factor");
        return;
    }
    // Set before the grade check, so a trait whose grade row is missing keeps its attribute type
    // with a factor of 0.
    FactorAttType = Table->AttributionType;
    if (GradeTable == nullptr)
    {
        engine::Log::Failure("trait " + std::to_string(m_Record->UId) + ": TraitsGradeTable has no row " +
                             std::to_string(m_Record->QualityId) + "; it gives no factor");
        return;
    }
    // Grade and AttributionValuePercent run in parallel. With Grade {1, 2, 3} and a trait of grade
    // 2, i stops at 1 and the second value is taken. The first match wins; no match leaves the
    // factor at 0.
    for (std::size_t i = 0; i < Table->Grade.size(); ++i)
    {
        if (Table->Grade[i] != GradeTable->Id) continue;
        if (i < Table->AttributionValuePercent.size())
            OwnFactor = static_cast<double>(Table->AttributionValuePercent[i]);
        else
            engine::Log::Failure("TraitsAttributionTable row " + std::to_string(Table->Id) +
                                 " AttributionValuePercent has no value for grade index " +
                                 std::to_string(i));
        break;
    }
}

std::int32_t TraitItemInfo::Id() const
{
    return m_Record->Id;
}

std::int32_t TraitItemInfo::UId() const
{
    return m_Record->UId;
}

std::int32_t TraitItemInfo::RaceId() const
{
    return m_Record->RaceId;
}

std::int32_t TraitItemInfo::QualityId() const
{
    return m_Record->QualityId;
}

bool TraitItemInfo::IsLock() const
{
    return m_Record->IsLock;
}

std::string TraitItemInfo::OwnStrFactor() const
{
    // The builder form keeps the detail below 1000 (see SpInfo::StrFactor).
    std::string text;
    // A factor of 0.25 is shown as 25.
    return GameMath::GetDoubleString(OwnFactor * 100.0, text, true);
}

void TraitItemInfo::Lock(bool isLock)
{
    m_Record->IsLock = isLock;
}
