#pragma once

#include "core/GameEnum.h"
#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "player/records/NetResearch.h"
#include "tables/FixedRows.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class ResearchInfo;
class TableManager;
class UnLockMgr;
class UserMgr;

// The research tree (record kind 21): one research runs at a time for real time, ads shorten it
// (a daily number of them), gems finish it at once, and finished levels answer the player's
// factor sums through UserMgr's research hook. The screen checks unlock, level and price and
// pays before it starts a research.
class ResearchMgr : public LumoFrameWork::INetHandler,
                    public LumoFrameWork::IDispose,
                    public Injection::IInjectable
{
public:
    // The talents' unlock; research opens with them.
    static constexpr std::int32_t ResearchUnlcokId = FixedRows::TalentUnlock;

    ResearchMgr();
    ~ResearchMgr() override;
    ResearchMgr(const ResearchMgr&) = delete;
    ResearchMgr& operator=(const ResearchMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;

    // Loads the record, waits for the unlock manager, builds the nodes and becomes ready.
    void InitNetData(engine::Action<> callBack) override;
    void SaveNetData() override;
    // Removes the tick, the factor hook and the currency subscriptions and drops the nodes.
    void Dispose() override;
    void Logout();

    ResearchInfo* GetResearchInfo(std::int32_t id) const;
    const std::vector<std::unique_ptr<ResearchInfo>>& AllResearchInfos() const { return m_AllResearchInfos; }
    ResearchInfo* CurSelectedResearchInfo() const { return m_CurSelectedResearchInfo; }
    // The node being researched, or none.
    ResearchInfo* CurrentResearching() const;
    std::int32_t ResearchingId() const;
    bool Researching() const;
    // Ads still usable today.
    std::int32_t AdsLimit() const;
    // The running node's daily ads, 0 when none runs.
    std::int32_t TotalAdsLimit() const;
    // Seconds until the running research completes, at most its duration (a clock set back
    // moves nothing stored); negative once overdue.
    std::int64_t RemainingTime() const;

    void SelectResearchInfo(std::int32_t id);
    // Whether the player can pay the node's start price; false for an unknown id.
    bool CheckCanCost(std::int32_t id) const;
    bool CanCost(std::int32_t rewardId, double cost) const;
    void Cost(std::int32_t rewardId, double cost);

    // Starts a research of the node; false while one runs or for an unknown id.
    bool StartResearch(std::int32_t id);
    bool StartLvUpResearch(std::int32_t id) { return StartResearch(id); }

    // The instant-finish price: the per-minute price times the whole minutes left, never below 0.
    double ImmediateCostCount() const;
    bool CanImmediateCost() const;
    // One ad's time cut; false (and nothing changes) when no research runs or no ad is left today.
    bool GetAdsReward();
    // Finishes the running research at once (the caller has paid); false when none runs.
    bool GetGemReward();

    // The tree's own AddResearchTime factor.
    double ResearchTimeFactor() const;
    // The sum of the finished levels' factors on the attribute, 0 when no node raises it.
    double GetResearchInfosFactors(GameEnum::AttType attType) const;

    // The pause-ignoring one-second tick.
    void Update();

    // Raised when anything the screen shows changed.
    engine::Signal<ResearchMgr> OnChangedEvent;

    // Required: InitNetData checks them once and builds nothing without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableMgr = nullptr;
    UnLockMgr* unLockMgr = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

    // The record; none until loaded.
    std::optional<NetResearch> netResearch;

    // The research time of a node with the tree's current AddResearchTime factor, never below 0.
    std::int64_t ResearchDuration(const ResearchInfo& info) const;

private:
    void OnUnLockReady(engine::Action<> callBack);
    void BuildInfos();
    // Keeps the ad refill's boundary within the next midnight after the clock moved.
    void ClampTimes();
    void RefreshAdsLimit();
    void Finish();
    void ClearResearching();
    void RaiseChanged();

    std::vector<std::unique_ptr<ResearchInfo>> m_AllResearchInfos;
    ResearchInfo* m_CurSelectedResearchInfo = nullptr;
    bool m_Built = false;

    // Every handler the build connects; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
    engine::LifetimeGuard m_Lifetime;
};
