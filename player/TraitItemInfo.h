#pragma once

#include <cstdint>
#include <string>

class ArtResourceTable;
class TableManager;
class TraitsAttributionTable;
class TraitsGradeTable;
class TraitsRaceTypeTable;
struct NetTraitItemInfo;

// One rolled trait over its saved record: its row, race, grade and the factor its grade gives.
class TraitItemInfo
{
public:
    TraitItemInfo(TableManager* tableManager, NetTraitItemInfo* record);
    TraitItemInfo(const TraitItemInfo&) = delete;
    TraitItemInfo& operator=(const TraitItemInfo&) = delete;

    TableManager* tableManager = nullptr;
    const TraitsAttributionTable* Table = nullptr;
    const TraitsRaceTypeTable* RaceTypeTable = nullptr;
    const TraitsGradeTable* GradeTable = nullptr;
    const ArtResourceTable* RaceArtResourceTable = nullptr;
    const ArtResourceTable* GradeArtResourceTable = nullptr;
    std::int32_t FactorAttType = 0;
    // The AttributionValuePercent of the trait's grade; 0 when the row has no such grade.
    double OwnFactor = 0.0;

    std::int32_t Id() const;
    std::int32_t UId() const;
    std::int32_t RaceId() const;
    std::int32_t QualityId() const;
    bool IsLock() const;
    // The factor x 100 in the detailed form, without "%".
    std::string OwnStrFactor() const;

    void Lock(bool isLock);

    const NetTraitItemInfo& Record() const { return *m_Record; }
    // The record moved (its list grew); the trait follows it.
    void Rebind(NetTraitItemInfo* record) { m_Record = record; }

private:
    NetTraitItemInfo* m_Record;
};
