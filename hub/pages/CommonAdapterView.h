#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "hub/pages/EquipmentSlotItemData.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine
{
class Transform;
}

class EquipBaseInfo;
class EquipmentSlotItem;
class MyText;
class UIButton;
class UIViewBase;
class WillReplaceOtherInfoItem;

// The slots and the item grid of one item kind on the hub: skills over the hero page's skill
// tab, partners over the partner page. It shows what the controller hands it and reports the
// player's presses through its events.
class CommonAdapterView
{
public:
    using Model = BasicSkillItemGridAdapter::MyGridItemModel;
    using ModelPtr = std::shared_ptr<Model>;
    using Holder = BasicSkillItemGridAdapter::MyGridItemViewsHolder;

    // Looks up the parts under root and connects the grid, the slots and the close button.
    CommonAdapterView(engine::Transform* root, UIViewBase* viewBase);
    ~CommonAdapterView();
    CommonAdapterView(const CommonAdapterView&) = delete;
    CommonAdapterView& operator=(const CommonAdapterView&) = delete;

    UIViewBase* viewBase = nullptr;
    BasicSkillItemGridAdapter::BasicSkillItemGridAdapter* commonViewAdapter = nullptr;
    std::vector<EquipmentSlotItem*> commonSlotItems;
    MyText* commonTotalFactorDesTxt = nullptr;
    UIButton* StrengthBtn = nullptr;
    UIButton* ToBtn = nullptr;
    WillReplaceOtherInfoItem* willReplaceOtherCommonItem = nullptr;

    // A filled slot was pressed: (equipInfoId, slotId, the item waiting to replace, or none).
    engine::Signal<CommonAdapterView, std::int32_t, std::int32_t, EquipBaseInfo*> OnCommonSlotItemClick;
    engine::Signal<CommonAdapterView, ModelPtr> OnCommonItemClickEvent;
    engine::Signal<CommonAdapterView, ModelPtr> OnCommonItemUpClickEvent;
    engine::Signal<CommonAdapterView, ModelPtr> OnCommonItemDownClickEvent;

    // The item waiting to replace a slot's item, or none; setting it shows or hides the arrows
    // of the unlocked slots.
    EquipBaseInfo* WillReplaceOtherCommonInfo() const { return willReplaceOtherCommonInfo; }
    void SetWillReplaceOtherCommonInfo(EquipBaseInfo* info);

    void RefreshCommonSlotItem(const std::vector<EquipmentSlotItemData>& slots);
    // The total text, then the models; a grid that has not initialised yet takes the latest
    // models (and runs the latest callback) once it has.
    void RefreshCommonItemInfos(std::vector<ModelPtr> models, double totalAtkFactor,
                                engine::Action<> refreshCbk);
    // Shows the waiting item in place of the grid and the arrows on the slots.
    void ReplaceCommonInfo(EquipBaseInfo* info);
    // Back to the grid, nothing waiting.
    void OnWillReplaceOtherCommonItemCloseBtnClick();
    void OnCommonSlotItem(std::int32_t equipInfoId, std::int32_t slot);
    void OnUpdateCommonCellViewsHolder(ModelPtr model, Holder* itemViewsHolder);
    // Whether the waiting item is shown in place of the grid.
    bool IsReplacing() const { return willReplaceOtherCommonInfo != nullptr; }

private:
    void ApplyItems();
    void ShowGrid(bool show);

    EquipBaseInfo* willReplaceOtherCommonInfo = nullptr;
    std::vector<ModelPtr> m_Models;
    engine::Action<> m_RefreshCbk;
    bool m_WaitingForGrid = false;
    std::vector<engine::Connection> m_Connections;
    engine::Connection m_GridInitialized;
    engine::LifetimeGuard m_Lifetime;
};
