/*
 * Binds the cells of the role strip and reports taps on them, leaving the content of a cell to the
 * listeners of UpdateCellViewsHolderNotify. Awake makes the data list and initializes the grid.
 * Each new cell's button is then wired to OnItemClick, which finds the cell again through FindCell
 * and sends its model.
 */
#include "ui/widgets/lists/RoleGridAdapter.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/cells/CombineItem.h"

namespace CustomScrollList
{

void MyGridItemViewsHolder::CollectViews()
{
    engine::CellViewsHolder::CollectViews();
    title = FindView<MyText>("Title");
    clickBtn = FindView<UIButton>("ClickBtn");
    select = FindView<engine::RectTransform>("Select");
    combineItem = FindView<CombineItem>("CombineItem");
    selectFlag = FindView<engine::Image>("SelectFlag");
}

void RoleGridAdapter::Awake()
{
    GridAdapter::Awake();
    CreateData();
    if (!IsInitialized()) Init();
}

void RoleGridAdapter::OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                               engine::CellGroupViewsHolder& cellGroup)
{
    GridAdapter::OnCellViewsHolderCreated(cellVH, cellGroup);
    // The cast relies on GridAdapter::CreateCellViewsHolder making the Holder type given as its
    // template argument.
    auto& holder = static_cast<MyGridItemViewsHolder&>(cellVH);
    if (holder.clickBtn != nullptr)
        holder.clickBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &RoleGridAdapter::OnItemClick));
}

void RoleGridAdapter::UpdateCellViewsHolder(engine::CellViewsHolder& holder)
{
    GridAdapter::UpdateCellViewsHolder(holder);
    UpdateCellViewsHolderNotify.Invoke(ModelAt(holder.ItemIndex()),
                                       static_cast<MyGridItemViewsHolder*>(&holder));
}

void RoleGridAdapter::OnItemClick(UIButton* btn)
{
    // No visible cell with this button means the tap is dropped.
    if (MyGridItemViewsHolder* holder = FindCell(btn, &MyGridItemViewsHolder::clickBtn))
        OnItemClickNotify.Invoke(ModelAt(holder->ItemIndex()));
}

} // namespace CustomScrollList
