/*
 * Binds the cells of the roller strip and reports taps, while listeners of
 * UpdateCellViewsHolderNotify decide what a cell shows. They can use the holder's Select and
 * ActiveCount to switch its parts. The data list is made in Awake, before the grid is initialized,
 * so items can be set from then on.
 */
#include "ui/widgets/lists/RollerGirdAdapter.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/lists/ListParts.h"

namespace CustomScrollList
{

void MyRollerGirdItemHolder::CollectViews()
{
    engine::CellViewsHolder::CollectViews();
    ClickBtn = FindView<UIButton>("ClickBtn");
    Icon = FindView<engine::Image>("Icon");
    Count = FindView<MyText>("Count");
    TestIndex = FindView<MyText>("TestIndex");
    bg = FindView<engine::Transform>("Bg");
    selectFrame = FindView<engine::Transform>("SelectFrame");
}

void MyRollerGirdItemHolder::Select(bool select)
{
    // Exactly one of the two is switched on, so the frame takes the place of the background; a
    // part the template lacks is skipped.
    ListParts::Show(bg, !select);
    ListParts::Show(selectFrame, select);
}

void MyRollerGirdItemHolder::ActiveCount(bool active)
{
    ListParts::Show(Count, active);
    ListParts::Show(Icon, active);
}

void RollerGirdAdapter::Awake()
{
    GridAdapter::Awake();
    CreateData();
    // Init is skipped if the base Awake has already initialized the grid.
    if (!IsInitialized()) Init();
}

void RollerGirdAdapter::OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                                 engine::CellGroupViewsHolder& cellGroup)
{
    GridAdapter::OnCellViewsHolderCreated(cellVH, cellGroup);
    auto& holder = static_cast<MyRollerGirdItemHolder&>(cellVH);
    // Wired at creation and not at each bind, so a reused cell sends one notice per tap.
    if (holder.ClickBtn != nullptr)
        holder.ClickBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &RollerGirdAdapter::OnItemClick));
}

void RollerGirdAdapter::UpdateCellViewsHolder(engine::CellViewsHolder& holder)
{
    GridAdapter::UpdateCellViewsHolder(holder);
    UpdateCellViewsHolderNotify.Invoke(ModelAt(holder.ItemIndex()),
                                       static_cast<MyRollerGirdItemHolder*>(&holder));
}

void RollerGirdAdapter::OnItemClick(UIButton* btn)
{
    if (MyRollerGirdItemHolder* holder = FindCell(btn, &MyRollerGirdItemHolder::ClickBtn))
        OnItemClickNotify.Invoke(ModelAt(holder->ItemIndex()));
}

} // namespace CustomScrollList
