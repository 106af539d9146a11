#pragma once

#include "core/injection/IInjectable.h"
#include "core/save/INetHandler.h"
#include "core/world/IDispose.h"
#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "mining/CubeType.h"
#include "mining/records/NetCubeMapMgr.h"
#include "player/IDiggerMgr.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace LumoFrameWork
{
class SaveMgr;
class Timer;
} // namespace LumoFrameWork

class CubeInfo;
class CubeManager;
class DiggerBasePropInfo;
class MineRefreshTable;
class MineTable;
class RandomRewardTable;
class RewardTable;
class TableManager;
class UserMgr;

// The mining mode (record kind 20): the board of 21 rows of 6 cells, the three tools and the
// stone. It builds or restores the board, digs it, scrolls and refills it, credits and saves what
// an opened cell gives at the dig (the reward event only drives the screen's fly-in), and answers
// UserMgr for the mining balances once it has loaded.
class DiggerMgr : public LumoFrameWork::INetHandler,
                  public LumoFrameWork::IDispose,
                  public Injection::IInjectable,
                  public IDiggerMgr
{
public:
    static constexpr std::int32_t Columns = 6;
    static constexpr std::int32_t BatchRows = 7;
    static constexpr std::int32_t BoardRows = 21;
    static constexpr std::int32_t VisibleRows = 7;
    static constexpr std::int32_t TipNoHoe = 11043;
    static constexpr std::int32_t TipNoDrill = 11044;
    static constexpr std::int32_t TipNoBomb = 11045;
    static constexpr std::int32_t TextLoadMap = 11074;
    static constexpr std::int32_t TextCreateMap = 11075;
    // Neighbour steps (row, column): left, down, right, up.
    static constexpr std::array<std::int32_t, 4> dx = {0, 1, 0, -1};
    static constexpr std::array<std::int32_t, 4> dy = {-1, 0, 1, 0};

    DiggerMgr();
    ~DiggerMgr() override;
    DiggerMgr(const DiggerMgr&) = delete;
    DiggerMgr& operator=(const DiggerMgr&) = delete;

    void InjectMembers(Injection::Injector& injector) override;
    // Loads the record and builds the mode; only callBack reports readiness.
    void InitNetData(engine::Action<> callBack) override;
    // Writes the record on every call.
    void SaveNetData() override;
    void Dispose() override;
    void Logout() { SaveNetData(); }

    // IDiggerMgr
    double stone() const override;
    double hoe() const override;
    double drill() const override;
    double bomb() const override;
    void AddReward(DiggerPropType type, double amount) override;
    bool CanCost(std::int32_t rewardId, std::int32_t cost) const override;

    // ---- board ----
    void Init(NetCubeMapMgr& record);
    void InitMap(NetCubeMapMgr& record);
    bool InitNetMap();
    // Appends one generated batch of 7 rows.
    void CreateMap();
    // Appends one row per inner list with the kinds given, then stamps a block as CreateMap does.
    void CreatePlanData(const std::vector<std::vector<std::int32_t>>& planData);
    void CreateSpecialMap(const std::array<std::int32_t, 6>& cubeBunk);
    void CreateSpecialCubes(std::int32_t cubeType);
    void CreateSpecialOne();
    void CreateSpecialTwo();
    void CreateSpecialThree();
    void ConnectivityColor();
    void ConnectivityCurCubeColor(CubeInfo& cube);
    void CheckConnectivity(CubeInfo& cube);
    bool GetCubeLockInfo(std::int32_t id, std::int32_t x, std::int32_t y) const;
    void UnlockBlankCube(CubeInfo& cube);
    std::shared_ptr<CubeInfo> CreateCube(std::int32_t id, std::int32_t x, std::int32_t y);
    std::shared_ptr<CubeInfo> CreateCube(NetCubeInfo netCubeInfo);

    const std::vector<std::vector<std::shared_ptr<CubeInfo>>>& GetMapInfo() const;
    std::int32_t GetDeepMap() const;
    // The cell at row x, column y; nullptr off the board.
    CubeInfo* GetCubeInfoByAxis(std::int32_t x, std::int32_t y) const;
    double GetBuffInfo(std::int32_t rewardId) const;
    // A draw from the first RandomRewardTable row of the type; false (outputs kept) when none.
    bool GetRandomReward(std::int32_t rewardType, std::int32_t& rewardId, std::int32_t& rewardNum) const;
    std::int32_t GetPropsType(std::int32_t id) const;
    std::int32_t GetRewardType(std::int32_t rewardId) const;
    static bool isDiggerPropType(std::int32_t id) { return id >= 18 && id <= 21; }

    // ---- tools and stone ----
    void InitProp(NetCubeMapMgr& record);
    void AddReward(std::int32_t type, double amount);
    void Produce(std::int32_t type, double amount);
    void CostReward(std::int32_t type, double amount);
    double GetProduceCount(std::int32_t type, double amount) const;
    bool Cost(std::int32_t rewardId, double cost);
    bool CanCostReward(std::int32_t type, double amount) const;
    double GetPropCount(std::int32_t type) const;
    bool GetPropsStatus(std::int32_t type) const;
    double GetHoeMaxCount() const;
    bool GetAdsStatus(std::int32_t type) const;
    std::int32_t GetAdCount(std::int32_t type) const;
    std::int32_t GetAdTotalCount(std::int32_t type) const;
    std::int32_t GetRewardAdNum(std::int32_t type) const;
    void DiggerUseTodayAd(std::int32_t type);
    // Today's ad counts of the tools that restart each day.
    void ResetData();
    // The hoe's catch-up; the screen calls it each time it opens.
    void OnBalance();
    void OnFactorChangeEvent();
    DiggerBasePropInfo* GetProp(std::int32_t type) const;

    // ---- digs and scrolls ----
    bool CheckDigItem(std::int32_t type, std::int32_t id, std::int32_t x, std::int32_t y);
    bool MineClickDigItem(std::int32_t type, std::int32_t id, std::int32_t x, std::int32_t y);
    bool CheckHoeDigItem(std::int32_t id, std::int32_t x, std::int32_t y);
    bool CheckDrillDigItem(std::int32_t id, std::int32_t x, std::int32_t y);
    bool CheckBombDigItem(std::int32_t id, std::int32_t x, std::int32_t y);
    bool DigCubeItem(std::int32_t id, std::int32_t x, std::int32_t y);
    bool DrillCubeItem(std::int32_t id, std::int32_t x, std::int32_t y);
    bool BombCubeItem(std::int32_t id, std::int32_t x, std::int32_t y);
    std::vector<CubeInfo*> GetDrillCubeItem(std::int32_t x, std::int32_t y) const;
    void RefreshMoveMapDataByMoveCount(std::int32_t moveCount);
    void RefreshMoveMapData();
    void RefreshMap();
    void CreateBombFormat();
    void OnCubeChange(CubeInfo& cube);
    void ClearAllSpecialCube(CubeInfo& cube);
    void MoveAllMap(CubeInfo& cube);
    void CheckLastLine();
    bool CheckLastLine2(CubeInfo& cube);
    void PropCheckLastLine(const std::vector<CubeInfo*>& cubes);
    CubeInfo* CheckBlank(CubeInfo& cube);
    bool CheckSpecialCube(std::int32_t x, std::int32_t moveCount) const;
    static std::int32_t CalculateCount(CubeType type);

    // Debug dumps to the information log: one line per row with its kinds; one line per tool
    // with id, count, whether an ad is left today, the daily limit and the maximum.
    void DebugeMapInfos() const;
    void DebugePropInfos() const;
    void DebugeNetMapInfos() const {}

    // Credits and saves a cell's rolled rewards, then raises OnAddRewardEvent for each (a random
    // box as the item drawn from it).
    void AddReward(CubeInfo& cube);

    // Required: InitNetData checks them once and does not load without them.
    LumoFrameWork::SaveMgr* saveMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* userMgr = nullptr;
    LumoFrameWork::Timer* timer = nullptr;

    std::vector<const RandomRewardTable*> randomRewardTables;
    std::unique_ptr<CubeManager> cubeManager;
    std::vector<std::pair<std::int32_t, std::int32_t>> bombFormat;
    std::vector<const MineRefreshTable*> mineRefreshTable;
    std::vector<const MineTable*> mineTable;
    std::vector<const RewardTable*> allRewardTables;
    std::shared_ptr<CubeInfo> emptyCubeInfo;
    // The record; none until loaded.
    std::optional<NetCubeMapMgr> netCubeMapMgr;

    engine::Signal<DiggerMgr> RefreshAllMapEvent;
    engine::Signal<DiggerMgr, CubeInfo&> RefreshCubeDataEvent;
    engine::Signal<DiggerMgr> OnChangeMineUI;
    engine::Signal<DiggerMgr> OnChangeHoeUI;
    engine::Signal<DiggerMgr, std::int32_t> OnChangeHoeCDUI;
    engine::Signal<DiggerMgr> OnChangeDrillUI;
    engine::Signal<DiggerMgr> OnChangeAdDrillUI;
    engine::Signal<DiggerMgr> OnchangeBombUI;
    engine::Signal<DiggerMgr> OnchangeAdBombUI;
    engine::Signal<DiggerMgr> OnchangeAdHoeUI;
    // x, y, reward id, reward count, isTop (always true)
    engine::Signal<DiggerMgr, std::int32_t, std::int32_t, std::int32_t, std::int32_t, bool> OnAddRewardEvent;
    engine::Signal<DiggerMgr, double> OnMineStoneChangeEvent;
    engine::Signal<DiggerMgr, double> OnMineHoeChangeEvent;
    engine::Signal<DiggerMgr, double> OnMineDrillChangeEvent;
    engine::Signal<DiggerMgr, double> OnMineBombChangeEvent;
    engine::Signal<DiggerMgr, std::int32_t> MoveAnimAction;

private:
    void OnLoaded(NetCubeMapMgr& record, engine::Action<> callBack);
    // Subscribes the board's handlers to a cell's events.
    void Wire(CubeInfo& cell);
    void OnLinePassDay();
    void RaiseChanged(std::int32_t type);
    // Scroll requests of one dig are gathered and raised once at its end.
    void RequestScroll(std::int32_t rows);
    void BeginDig();
    void EndDig();
    void ClearDeepMarks(std::int32_t fromRow);
    std::int32_t RowCount() const;

    bool m_InDig = false;
    std::int32_t m_PendingScroll = 0;
    // Every handler a load connects; Dispose clears them in one call.
    std::vector<engine::Connection> m_Connections;
};
