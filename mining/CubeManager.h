#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class BombProp;
class CubeInfo;
class DrillProp;
class HoeProp;
class MineRefreshTable;
class TableManager;
class UserMgr;
struct NetCubeMapMgr;

// The board, the stone and the three tools, with the tables that pick the kind of a new cell.
class CubeManager
{
public:
    using Row = std::vector<std::shared_ptr<CubeInfo>>;

    // Builds the kind-picking tables from MineRefreshTable; the record is kept by the caller.
    // Made by the mining manager once its services are checked, so all three are there.
    CubeManager(TableManager& tableManager, NetCubeMapMgr& netCubeMapMgr, UserMgr& userMgr);
    ~CubeManager();
    CubeManager(const CubeManager&) = delete;
    CubeManager& operator=(const CubeManager&) = delete;

    // A kind for a new cell: 0..5, or −1 when the tables give none.
    std::int32_t CreateCube() const;
    // A uniform draw in [1, allTotal] looked up in prePb.
    static std::int32_t PickIndex(std::int32_t allTotal, const std::vector<float>& prePb);
    // The lowest index whose entry reaches x; the last index when none does.
    static std::int32_t BinarySearch(float x, const std::vector<float>& prePb);
    static std::int32_t ConvertToCubeType(std::int32_t index);
    void InitPbData();
    void InitPrePb();
    void InitPreDetailPb();

    // Stone (reward type 18 only).
    double mine() const;
    double minePower() const;
    void UpdateMinePower(double power);
    bool canUse() const { return mine() > 0.0; }
    bool CanUse(std::int32_t type, double amount) const;
    bool Use(std::int32_t type, double amount);
    void Add(std::int32_t type, double amount);
    void Produce(std::int32_t type, double amount);
    double GetProduce(std::int32_t type, double amount) const;
    std::int32_t moveCount() const;

    // Never null: set from the constructor's references (the owner may point it at a reloaded
    // record).
    NetCubeMapMgr* netCubeMapMgr = nullptr;
    TableManager* tableManager = nullptr;
    UserMgr* userMgr = nullptr;
    std::vector<const MineRefreshTable*> mineRefreshTables;
    std::vector<float> prePb;
    std::int32_t total = 0;
    std::vector<float> preDetailPb;
    std::int32_t detailTotal = 0;
    std::vector<float> pb;
    std::vector<std::vector<float>> detailPb;
    std::vector<Row> mapCube;
    std::unique_ptr<HoeProp> hoe;
    std::unique_ptr<DrillProp> drill;
    std::unique_ptr<BombProp> bomb;
};
