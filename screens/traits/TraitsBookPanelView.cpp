/*
 * Connects the trait book's list to its models and paints the cells. Init finds the adapter and
 * the close button, binds the adapter to m_Rows and subscribes to its row updates. RefreshViews
 * hands a set of models to m_Rows, and each update the adapter reports comes back through
 * OnUpdateCellViewsHolder, which fills the cell from its model. OnDestroy takes the hookup apart
 * before the base class is torn down.
 */
#include "screens/traits/TraitsBookPanelView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/RelicItem.h"

#include <algorithm>
#include <cctype>

void TraitsBookPanelView::Register()
{
    engine::ComponentRegistry::Register<TraitsBookPanelView>(
        "TraitsBookPanelView", [](TraitsBookPanelView& view, const engine::TemplateSettings& s,
                                  engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void TraitsBookPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    GameHelper::GetILRComponentAtPath(root, "Panel/TraitsAdapter", traitsAdapter);
    GameHelper::GetILRComponentAtPath(root, "Panel/CloseBtn", CloseBtn);
    m_Rows.Bind(traitsAdapter);
    // The lambda captures this, so the connection is kept in m_RowUpdates and cut in OnDestroy. A
    // template without the adapter gets no row updates.
    if (traitsAdapter != nullptr)
        m_RowUpdates = traitsAdapter->OnUpdateCellViewsHolderNotify.Connect(
            [this](const std::shared_ptr<RelicGridAdapter::RelicBaseModel>& model,
                   RelicGridAdapter::BaseVH* holder) { OnUpdateCellViewsHolder(model, holder); });
}

void TraitsBookPanelView::OnDestroy()
{
    // Cut first, so that no row update can reach this view while its rows are being released.
    m_RowUpdates.Disconnect();
    m_Rows.Release();
    UIViewBase::OnDestroy();
}

void TraitsBookPanelView::RefreshViews(RelicTitleMap models)
{
    m_Rows.Show(std::move(models));
}

void TraitsBookPanelView::OnUpdateCellViewsHolder(
    const std::shared_ptr<RelicGridAdapter::RelicBaseModel>& model, RelicGridAdapter::BaseVH* holder)
{
    if (model == nullptr || holder == nullptr) return;
    // The holder's type picks the branch. A title holder returns here even when its model is no
    // title, so it never reaches the item code below.
    if (auto* title = dynamic_cast<RelicGridAdapter::RelicTitleVH*>(holder))
    {
        const auto* data = dynamic_cast<const RelicGridAdapter::RelicTitleModel*>(model.get());
        if (data != nullptr) title->SetData(data->IsExpand, data->TileName, nullptr);
        return;
    }
    auto* row = dynamic_cast<RelicGridAdapter::RelicTitleItemVH*>(holder);
    const auto* data = dynamic_cast<const RelicGridAdapter::RelicItemModel*>(model.get());
    if (row == nullptr || data == nullptr) return;
    // An item's Name carries its grade's art id.
    if (row->DesIcon != nullptr)
    {
        // Works on a lowercased copy, so an art id "Icon_A" is looked up as "icon_a" while the
        // model keeps its own text. The lambda takes unsigned char because std::tolower is
        // undefined for the negative values a signed char can hold.
        std::string sprite = data->Name;
        std::transform(sprite.begin(), sprite.end(), sprite.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (auto found = GetSprite(sprite, GameEnum::AtlasType::Icon))
        {
            row->DesIcon->SetSprite(std::move(found));
            row->DesIcon->SetNativeSize();
        }
    }
    if (row->DesTxt != nullptr) row->DesTxt->SetText(data->Des);
    // The trait book's rows have no name (their Name is the grade's art id): the line stays hidden.
    if (row->NameTxt != nullptr) row->NameTxt->GetGameObject()->SetActive(false);
    if (row->RelicItem != nullptr) row->RelicItem->SetData(data->id, false, false, false, nullptr);
}
