#pragma once

#include "player/EquipBaseInfo.h"

class EquipmentTable;

// One equipment row as an owned item: an own factor while owned and an equipped factor while in
// a slot, both to the row's attribute (102 weapons, 101 armour).
class EquipmentInfo final : public EquipBaseInfo
{
public:
    EquipmentInfo(UserMgr& userMgr, TableManager& tableManager, RecordAccess record);

    const EquipmentTable* Table = nullptr;
    const ::GradeTable* EquipmentGradeTable = nullptr;
    const ArtResourceTable* EquipmentArtResourceTable = nullptr;

    void Refresh() override;
};
