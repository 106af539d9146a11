#pragma once

#include "engine/core/Signal.h"

#include <cstdint>
#include <string>
#include <vector>

class ArtResourceTable;
class TableManager;
class TalentTable;
struct NetSpInfo;

// One node of the talent tree over its saved record: its level, the factor it gives and whether
// its prerequisites stand at the levels its row names.
class SpInfo
{
public:
    // Table stays none when the record's id has no row; UserMgr then drops the node (and keeps
    // the record as it is).
    SpInfo(TableManager* tableManager, NetSpInfo* record);
    SpInfo(const SpInfo&) = delete;
    SpInfo& operator=(const SpInfo&) = delete;

    // Raised when the level changes.
    engine::Signal<SpInfo> OnChangedEvent;

    // The three condition node ids, in order (0 for an empty condition).
    std::vector<std::int32_t> ConditionIds;
    const TalentTable* Table = nullptr;
    const ArtResourceTable* ArtTalentTable = nullptr;
    // Every prerequisite is met.
    bool UnLock = false;
    std::int32_t NextLvCost = 0;
    std::int32_t FactorAttType = 0;
    // Factor at the current level, whether or not the node is open.
    double OwnFactor = 0.0;
    // Factor at the next level, capped at the maximum.
    double WillOwnFactor = 0.0;

    std::int32_t Id() const;
    std::int32_t CurCount() const;
    bool IsSelect() const;
    // TalentMaxLv, 9999 for -1.
    std::int32_t MaxCount() const;
    bool IsMaxLv() const;
    bool IsResetRoot() const;
    // 0 not open, 1 open at level 0, 2 levelled below the maximum, 3 at the maximum.
    std::int32_t CurState() const;
    std::string OwnStrFactor() const;
    std::string WillOwnStrFactor() const;
    const std::vector<SpInfo*>& PrerequisiteInfos() const { return m_Prerequisites; }

    // Adds the nodes not yet listed as prerequisites and follows their level changes.
    void InitConditions(const std::vector<SpInfo*>* infos);
    void Refresh();
    // Whether info stands at the level the first condition naming it asks for (exactly that
    // level); a node no condition names passes.
    bool FitCondition(const SpInfo& info) const;
    // One level up; false at the maximum. It does not look at UnLock.
    bool Add();
    void Reset();
    void Select(bool select);

private:
    std::string StrFactor(double factor) const;

    NetSpInfo* m_Record;
    std::vector<SpInfo*> m_Prerequisites;
    std::vector<std::int32_t> m_ConditionLvs;
    std::vector<engine::Connection> m_PrerequisiteConnections;
};
