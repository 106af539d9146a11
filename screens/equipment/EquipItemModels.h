#pragma once

#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include <cstdint>
#include <memory>
#include <string>

class EquipBaseInfo;
class EquipmentInfo;
class RedPointSystemMgr;

// What the equipment screen and the item info screen show of an owned item, in one place.
class EquipItemModels
{
public:
    using Model = BasicSkillItemGridAdapter::MyGridItemModel;

    // The bar of copies against the next level's need, 0..1; full when the need is 0 or less
    // (a maxed item, a bad row), never a division by it.
    static float ProgressFill(std::int32_t curCount, std::int32_t needCount);
    // "Lv" directly followed by the level.
    static std::string LvText(std::int32_t lv);
    // Copies "/" need.
    static std::string CountText(std::int32_t curCount, std::int32_t needCount);
    // The art row's IconId as decimal text; empty without an art row.
    static std::string IconName(const EquipBaseInfo& info);
    // The quality background of an item id in the equipment grid and card: its quality name
    // followed by "2".
    static std::string EquipmentBgName(std::int32_t id);
    // The localised name of the item's grade row; empty without one.
    static std::string GradeDes(const EquipBaseInfo& info);

    // One grid cell's data for a piece of equipment; redPoints may be absent (no dot then).
    static std::shared_ptr<Model> MakeEquipmentModel(const EquipmentInfo& info,
                                                     const RedPointSystemMgr* redPoints);
};
