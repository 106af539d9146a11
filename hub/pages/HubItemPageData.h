#pragma once

#include "hub/pages/EquipmentSlotItemData.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include <cstdint>
#include <memory>
#include <vector>

class AttributionBase;
class EquipBaseInfo;
class EquipBaseSlotInfo;
class EquipmentSlotInfo;
class EquipmentSlotItem;
class UIViewBase;
class UserMgr;

// The data the hero, skill and partner pages hand to their widgets, built from the player model.
class HubItemPageData
{
public:
    using GridModel = BasicSkillItemGridAdapter::MyGridItemModel;
    using GridModels = std::vector<std::shared_ptr<GridModel>>;

    // The attribute bonuses of the factor list: the shown strengthened attributes, then the shown
    // factor attributes, each only when its value is off 0 by more than 0.001.
    static std::vector<AttributionBase*> GetPlayerFactors(const UserMgr& userMgr);

    // One entry per equipment slot, in slot order.
    static std::vector<EquipmentSlotItemData>
    GetEquipmentSlotItemDatas(const std::vector<std::shared_ptr<EquipmentSlotInfo>>& slotInfos);
    // One entry per skill or partner slot; skill slots show quality frames, partner slots none.
    static std::vector<EquipmentSlotItemData>
    GetEquipmentSlotItemDataBySlotInfos(const std::vector<std::shared_ptr<EquipBaseSlotInfo>>& slotInfos,
                                        bool isSkill);
    // One grid model per item, in the model's order.
    static GridModels GetMyGridItemModelsByInfos(const std::vector<std::shared_ptr<EquipBaseInfo>>& infos);

    // Each slot widget takes the entry of its SlotId (a widget without one is left alone), the
    // sprites from the view's icon atlas.
    static void ApplySlotDatas(const std::vector<EquipmentSlotItem*>& slotItems,
                               const std::vector<EquipmentSlotItemData>& datas, const UIViewBase* view);

    // " LV" followed by the level.
    static std::string SlotLvText(std::int32_t lv);
    // The fill of a copies bar; a need of 0 or less (a maxed item, a bad row) fills it.
    static float ProgressFill(std::int32_t curCount, std::int32_t needCount);
    // The icon sprite name of an item: its art row's IconId as text; empty without the row.
    static std::string IconName(const EquipBaseInfo& info);
};
