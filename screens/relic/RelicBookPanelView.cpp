/*
 * Finds the book's list and close button, fills the list's cells and reports taps on titles.
 * RefreshViews passes a map to m_Rows, which feeds the list; the list then asks
 * OnUpdateCellViewsHolder to fill a cell from its model. Taps go the other way, from the list
 * through OnItemClickEvent to the listener.
 */
#include "screens/relic/RelicBookPanelView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"

void RelicBookPanelView::Register()
{
    engine::ComponentRegistry::Register<RelicBookPanelView>(
        "RelicBookPanelView", [](RelicBookPanelView& view, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void RelicBookPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/RelicAdapter", relicAdapter);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    // Done before the null test below: Bind accepts a missing list, and Show then just keeps the
    // map.
    m_Rows.Bind(relicAdapter);
    if (relicAdapter == nullptr) return;
    m_Connections.push_back(relicAdapter->OnUpdateCellViewsHolderNotify.Connect(
        [this](const std::shared_ptr<RelicGridAdapter::RelicBaseModel>& model,
               RelicGridAdapter::BaseVH* holder) { OnUpdateCellViewsHolder(model, holder); }));
    m_Connections.push_back(relicAdapter->OnItemClickNotify.Connect(
        [this](const std::shared_ptr<RelicGridAdapter::RelicBaseModel>& model)
        {
            // Item rows are filtered out, because the listener takes the number for a title's id
            // and a relic's id would be looked up among the groups.
            if (model != nullptr && model->CachedType == typeid(RelicGridAdapter::RelicTitleModel))
                OnItemClickEvent.Invoke(model->id);
        }));
}

void RelicBookPanelView::OnDestroy()
{
    // The list's handlers capture this, so they are cut before the rows and the base are torn
    // down.
    m_Connections.clear();
    m_Rows.Release();
    UIViewBase::OnDestroy();
}

void RelicBookPanelView::RefreshViews(RelicTitleMap models)
{
    m_Rows.Show(std::move(models));
}

void RelicBookPanelView::OnUpdateCellViewsHolder(
    const std::shared_ptr<RelicGridAdapter::RelicBaseModel>& model, RelicGridAdapter::BaseVH* holder)
{
    if (model == nullptr || holder == nullptr) return;
    // The holder's type decides how the cell is filled. If the model is of the other kind, the
    // cell is left as it was.
    if (auto* title = dynamic_cast<RelicGridAdapter::RelicTitleVH*>(holder))
    {
        const auto* data = dynamic_cast<const RelicGridAdapter::RelicTitleModel*>(model.get());
        if (data != nullptr)
            title->SetData(data->IsExpand, data->TileName, GetSprite(data->Icon, GameEnum::AtlasType::Icon));
        return;
    }
    auto* row = dynamic_cast<RelicGridAdapter::RelicTitleItemVH*>(holder);
    const auto* data = dynamic_cast<const RelicGridAdapter::RelicItemModel*>(model.get());
    if (row == nullptr || data == nullptr) return;
    if (row->NameTxt != nullptr) row->NameTxt->SetText(data->Name);
    if (row->DesTxt != nullptr) row->DesTxt->SetText(data->Des);
    if (row->RelicItem != nullptr)
        row->RelicItem->SetData(data->id, data->IsLock, data->IsEquipped, data->IsSelect,
                                GetSprite(data->Icon, GameEnum::AtlasType::Icon));
}
