#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class ArtResourceTable;
class RelicItemInfo;
class RelicsRaceTypeTable;
class TableManager;
class UserMgr;
struct NetRelicData;

// One relic race group: its relics in record order, at most one of them equipped.
class RelicInfo
{
public:
    // Relic records without a RelicsTable row are left out with a logged error; they stay in
    // the record as they are.
    RelicInfo(UserMgr* userMgr, TableManager* tableManager, NetRelicData* record);
    ~RelicInfo();

    RelicInfo(const RelicInfo&) = delete;
    RelicInfo& operator=(const RelicInfo&) = delete;

    // The record's Id: the group's index in the race table when it was made.
    std::int32_t Id() const;

    // Finds IsLock and the equipped relic again.
    void Refresh();

    RelicItemInfo* GetItemInfo(std::int32_t id) const;
    // The first relic of that find order, found or not.
    RelicItemInfo* GetOrderItemInfo(std::int32_t order) const;
    // The still-locked relic of that order, or none; sets AllUnLock once nothing is locked.
    RelicItemInfo* RandomUnLockInfo(std::int32_t curOrder);

    void Select(std::int32_t id);
    // Equips that relic and unequips the others of the group.
    void Equip(std::int32_t id);
    void LvUp(std::int32_t id);
    void UnLock(std::int32_t id);

    std::vector<std::unique_ptr<RelicItemInfo>> RelicItemInfos;
    // no relic of the group found yet
    bool IsLock = true;
    RelicItemInfo* CurEquipRelicItemInfo = nullptr;
    // the relic shown in the relic screen
    RelicItemInfo* CurSelectItemInfo = nullptr;
    // every relic of the group found (kept current by the find step)
    bool AllUnLock = false;
    std::int32_t RaceTypeId = 0;
    const RelicsRaceTypeTable* RaceTypeTable = nullptr;
    const ArtResourceTable* RelicsRaceArtResourceTable = nullptr;

private:
    UserMgr* m_UserMgr = nullptr;
    NetRelicData* m_Record = nullptr;
};
