#pragma once

#include "core/GameEnum.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ArtResourceTable;
class TechTreeTable;
struct NetResearchInfo;

// One node of the research tree: its saved entry, its row and the values derived from its level.
// A node unlocks when each of its prerequisites stands exactly at the level its row names.
class ResearchInfo
{
public:
    // The entry and the row must outlive the node; the art row may be none.
    ResearchInfo(NetResearchInfo& entry, const TechTreeTable& table, const ArtResourceTable* artTable);
    ~ResearchInfo();
    ResearchInfo(const ResearchInfo&) = delete;
    ResearchInfo& operator=(const ResearchInfo&) = delete;

    static constexpr std::int32_t UnlimitedMaxCount = 9999;

    NetResearchInfo* Entry = nullptr;
    const TechTreeTable* Table = nullptr;
    const ArtResourceTable* ArtResearchTable = nullptr;
    GameEnum::AttType FactorAttType = GameEnum::AttType{};
    // The prerequisites as the row names them (id 0 and malformed pairs left out), and the
    // distinct nodes among them that exist.
    std::vector<std::int32_t> ConditionIdList;
    std::vector<std::int32_t> ConditionLvList;
    std::vector<ResearchInfo*> ConditionResearchInfos;

    bool UnLock = false;
    // The start price of the next level (the same at every level).
    std::int32_t NextLvCost = 0;
    double OwnFactor = 0.0;
    double WillOwnFactor = 0.0;

    // Raised when the level changed.
    engine::Signal<ResearchInfo> OnChangedEvent;

    // 0 locked, 1 unlocked at level 0, 2 levelled below the maximum, 3 at or above the maximum.
    std::int32_t CurState() const;
    std::int32_t CurCount() const;
    // The row's maximum; -1 means 9999.
    std::int32_t MaxCount() const;
    std::int32_t Id() const;
    bool IsSelect() const;
    bool IsMaxLv() const;
    // The row's research time in seconds, never below 0.
    std::int64_t NeedTime() const;
    // Seconds one ad takes off, never below 0.
    std::int64_t AdsTransformTime() const;
    // Ads a day, never below 0.
    std::int32_t TotalAdsLimit() const;
    std::int32_t PerMinCostId() const;
    // Never below 0.
    std::int32_t PerMinCostNum() const;
    const std::vector<std::int32_t>& ConditionIds() const { return ConditionIdList; }

    // The localised description filled with the factor as the row shows it.
    std::string OwnStrFactor() const;
    std::string WillOwnStrFactor() const;

    // One level up unless at the maximum; true when the level rose.
    bool Add();
    // Back to level 0.
    void Reset();
    void Select(bool select);

    // Finds the prerequisite nodes among all nodes and refreshes whenever one of them changes.
    void LinkConditions(const std::vector<std::unique_ptr<ResearchInfo>>& allInfos);
    void Refresh();

private:
    std::string FactorText(double factor) const;

    std::vector<engine::Connection> m_ConditionConnections;
};
