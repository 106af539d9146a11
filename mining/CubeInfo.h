#pragma once

#include "engine/core/Signal.h"
#include "mining/CubeType.h"
#include "mining/records/NetCubeInfo.h"

#include <cstdint>
#include <functional>
#include <vector>

class MineRefreshTable;
class MineRewardTable;
class DiggerMgr;
class TableManager;

// One mining cell: its MineRewardTable row, its rolled rewards and its saved state. The state
// lives in the cell's own NetCubeInfo, so the record always mirrors the cell.
class CubeInfo
{
public:
    static constexpr std::int32_t BlankId = 1001;

    // A new cell of MineRewardTable row cubeId, locked, with its rewards rolled once.
    CubeInfo(TableManager* tableManager, const std::vector<const MineRefreshTable*>& mineRefreshTables,
             std::int32_t cubeId);
    // A cell rebuilt around a saved record, kept as it is (no new roll).
    CubeInfo(TableManager* tableManager, const std::vector<const MineRefreshTable*>& mineRefreshTables,
             NetCubeInfo netCubeInfo);
    CubeInfo(const CubeInfo&) = delete;
    CubeInfo& operator=(const CubeInfo&) = delete;

    // One hit; isProp is true for the drill and the bomb, false for the hoe.
    void Dig(bool isProp);
    // A tool's hit: hits while the cell is live; a special cell is hit once.
    void SpecialDig();
    // Rolls rewardCount reward indexes when the cell carries rewards.
    void CreateReward();
    void InitPrePb();
    void InitIcon();
    // A uniform draw in [1, total] against prePb: the first index reaching it, −1 when none.
    std::int32_t PickIndex() const;
    // Lower bound of x in prePb (the last index when none reaches it).
    std::int32_t BinarySearch(float x) const;

    std::int32_t id() const { return netCubeInfo.id; }
    void setId(std::int32_t value) { netCubeInfo.id = value; }
    CubeType type() const { return static_cast<CubeType>(netCubeInfo.type); }
    std::int32_t curLife() const { return netCubeInfo.curLife; }
    void setCurLife(std::int32_t value) { netCubeInfo.curLife = value; }
    bool isLive() const { return netCubeInfo.isLive; }
    void setIsLive(bool value) { netCubeInfo.isLive = value; }
    bool isVisit() const { return netCubeInfo.isVisit; }
    void setIsVisit(bool value) { netCubeInfo.isVisit = value; }
    bool isTaked() const { return netCubeInfo.isTaked; }
    bool isLock() const { return netCubeInfo.isLocked; }
    void setIsLock(bool value) { netCubeInfo.isLocked = value; }
    std::vector<std::int32_t>& curRewardsIndex() { return netCubeInfo.curRewardIndex; }
    const std::vector<std::int32_t>& curRewardsIndex() const { return netCubeInfo.curRewardIndex; }
    std::int32_t x() const { return netCubeInfo.x; }
    void setX(std::int32_t value) { netCubeInfo.x = value; }
    std::int32_t y() const { return netCubeInfo.y; }
    void setY(std::int32_t value) { netCubeInfo.y = value; }
    std::int32_t indexOfSpecial() const { return netCubeInfo.indexOfSpecial; }
    void setIndexOfSpecial(std::int32_t value) { netCubeInfo.indexOfSpecial = value; }
    std::int32_t oneDindex() const { return netCubeInfo.y + 7 * netCubeInfo.x; }
    bool IsBlank() const { return type() == CubeType::blank; }

    // Full life, shown by the life bar.
    std::int32_t life = 0;
    // Icon number of the kind; −1 for a blank cell.
    std::int32_t cubeIconId = 0;
    bool isVisitConnectivity = false;
    bool isVisitDeep = false;
    bool isSpecial = false;
    bool canReward = false;
    std::int32_t rewardCount = 0;
    std::vector<float> rewarPb;
    // The MineRefreshTable row of the kind; none for blank.
    const MineRefreshTable* mineRefreshTable = nullptr;
    std::vector<float> prePb;
    std::int32_t total = 0;
    // None when the id has no row (logged; the cell is then an inert blank).
    const MineRewardTable* mineRewardTable = nullptr;

    // The manager owns the cells, so its handlers here live exactly as long as they do.
    engine::Signal<CubeInfo, CubeInfo&> OnCubeChange;
    engine::Signal<CubeInfo, CubeInfo&> OnSpecialCubeChange;
    engine::Signal<CubeInfo, CubeInfo&> OnAddReward;
    engine::Signal<DiggerMgr, CubeInfo&> OnLastLineCubeChange;
    engine::Signal<CubeInfo> OnCheckLastLineCubeEvent;
    std::function<bool(CubeInfo&)> OnCheckLastLineCubeEvent2;

    NetCubeInfo netCubeInfo;

private:
    void ReadRow(TableManager* tableManager);
    void ReadRefreshRow(const std::vector<const MineRefreshTable*>& mineRefreshTables);
};
