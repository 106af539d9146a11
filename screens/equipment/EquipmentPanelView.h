#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include <cstdint>
#include <memory>
#include <vector>

class RedPointItem;

namespace engine
{
class Transform;
}

class CurEquipItem;
class MyText;
class UIButton;

// The equipment screen's template: the grid "Panel/Content/Equipments/EquipViewAdapter", the card
// "Panel/Content/CurEquipItem" with its equip and strengthen buttons, the title, the close,
// strengthen-all ("Panel/Content/StrengthSkillBtn", red dots "RedPoint0"/"RedPoint1") and go-to
// buttons. It shows the models the panel hands it and reports cell taps.
class EquipmentPanelView : public UIViewBase
{
public:
    using Model = BasicSkillItemGridAdapter::MyGridItemModel;
    using ModelPtr = std::shared_ptr<Model>;
    using Holder = BasicSkillItemGridAdapter::MyGridItemViewsHolder;

    // The grid took a new set of models (and the card was filled).
    engine::Signal<EquipmentPanelView> EquipmentAdapterViewInitFinishEvent;
    // The grid initialised after models waited for it.
    engine::Signal<EquipmentPanelView> AdapterViewsInitFinishEvent;
    // A grid cell's dot was given its piece's key (cells are made and reused after the panel's
    // first red-dot pass).
    engine::Signal<EquipmentPanelView, RedPointItem*> OnCellRedPointKeyEvent;
    engine::Signal<EquipmentPanelView, ModelPtr> OnEquipmentClickEvent;

    UIButton* CloseBtn = nullptr;
    UIButton* EquipBtn = nullptr;
    UIButton* StrengthBtn = nullptr;
    UIButton* StrengthAllBtn = nullptr;
    UIButton* ToBtn = nullptr;
    BasicSkillItemGridAdapter::BasicSkillItemGridAdapter* equipViewAdapter = nullptr;
    CurEquipItem* curEquipItem = nullptr;
    MyText* titleTxt = nullptr;
    engine::Transform* redPoint0 = nullptr;
    engine::Transform* redPoint1 = nullptr;

    void Init() override;
    void Dispose() override;

    // The weapons' strengthen-all dot on slot 1, the armour's on slot 0, neither on another.
    void ShowSlot(std::int32_t slotId);
    // Keeps the models and shows them (when the grid has not initialised, once it has); the
    // title follows the slot.
    void RefreshEquipItemInfos(std::vector<ModelPtr> models, bool resetModels, std::int32_t slotId);
    // Hands the models to the grid, fills the card from the selected one, then reports it.
    void EquipmentInitFinish();
    // Fills every visible cell again from its model.
    void RefreshInViews();
    void OnUpdateCellViewsHolder(const ModelPtr& model, Holder* itemViewsHolder);
    // The card from a model.
    void FillCard(const Model& model);
    void OnItemClick(const ModelPtr& model);

    const std::vector<ModelPtr>& Models() const { return models; }

    // "武器" for slot 1, "防具" for any other.
    static const char* TitleOf(std::int32_t slotId);

    static void Register();

private:
    std::vector<ModelPtr> models;
    // The grid's handlers, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // One wait for the grid at a time: models handed over again before it initialised replace
    // the ones waiting, they do not queue another show.
    engine::Connection m_GridInitialized;
};
