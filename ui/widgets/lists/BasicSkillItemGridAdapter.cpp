/*
 * Connects the card grid's recycled cells to the screens that use it. Start creates the data
 * before the base grid starts. Each new cell has its buttons hooked up once, each refresh hands
 * the model and its cell to OnUpdateCellViewsHolderNotify, and a button press goes through Route,
 * which finds the cell and sends its model to the matching signal.
 */
#include "ui/widgets/lists/BasicSkillItemGridAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/lists/ListParts.h"

namespace BasicSkillItemGridAdapter
{

// The paths must match the cell's object hierarchy; a renamed child breaks its lookup here, not at
// compile time.
void MyGridItemViewsHolder::CollectViews()
{
    engine::CellViewsHolder::CollectViews();
    clickBtn = FindView<UIButton>("UnLock/ClickBtn");
    lvTxt = FindView<MyText>("UnLock/LvTxt");
    icon = FindView<engine::Image>("UnLock/Icon");
    equippedTran = FindView<engine::Transform>("UnLock/Equipped");
    unLock_LockTran = FindView<engine::Transform>("UnLock/Lock");
    needCountTxt = FindView<MyText>("UnLock/ExpProgress/NeedCountTxt");
    expFg = FindView<ChildImage>("UnLock/ExpProgress/Fg");
    bg = FindView<engine::Image>("UnLock/Bg");
    equipped = FindView<engine::Transform>("UnLock/Equipped");
    canLvUp = FindView<engine::Transform>("UnLock/CanLvUp");
    select = FindView<engine::Transform>("UnLock/Select");
    redPointItem = FindView<RedPointItem>("UnLock/hongdian");
    upBtn = FindView<UIButton>("UnLock/Up");
    downBtn = FindView<UIButton>("UnLock/Down");
}

// With a style other than 0, an unlocked card shows exactly one of the two buttons: downBtn if
// equipped, upBtn if not. A locked card shows neither.
void MyGridItemViewsHolder::SetData(bool isEquip, bool isLock, bool isSelect, int style)
{
    ListParts::Show(equipped, isEquip);
    ListParts::Show(upBtn, style != 0 && !isLock && !isEquip);
    ListParts::Show(downBtn, style != 0 && !isLock && isEquip);
    ListParts::Show(unLock_LockTran, isLock);
    // Switched only on a real change; the null test has to come before Shown.
    if (select != nullptr && ListParts::Shown(select) != isSelect) ListParts::Show(select, isSelect);
}

void BasicSkillItemGridAdapter::Start()
{
    CreateData();
    GridAdapter::Start();
}

void BasicSkillItemGridAdapter::OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                                         engine::CellGroupViewsHolder& cellGroup)
{
    GridAdapter::OnCellViewsHolderCreated(cellVH, cellGroup);
    // The cast relies on the grid making its cells as MyGridItemViewsHolder, the holder type given
    // to the GridAdapter template.
    auto& holder = static_cast<MyGridItemViewsHolder&>(cellVH);
    // Hooked up at creation rather than on refresh, where the listeners would pile up with each
    // update.
    if (holder.clickBtn != nullptr)
        holder.clickBtn->OnClickNotify.Add(
            engine::Action<UIButton*>(this, &BasicSkillItemGridAdapter::OnItemClick));
    if (holder.upBtn != nullptr)
        holder.upBtn->OnClickNotify.Add(
            engine::Action<UIButton*>(this, &BasicSkillItemGridAdapter::OnUpBtnClick));
    if (holder.downBtn != nullptr)
        holder.downBtn->OnClickNotify.Add(
            engine::Action<UIButton*>(this, &BasicSkillItemGridAdapter::OnDownBtnClick));
}

void BasicSkillItemGridAdapter::UpdateCellViewsHolder(engine::CellViewsHolder& holder)
{
    GridAdapter::UpdateCellViewsHolder(holder);
    OnUpdateCellViewsHolderNotify.Invoke(ModelAt(holder.ItemIndex()),
                                         static_cast<MyGridItemViewsHolder*>(&holder));
}

// The member pointer tells FindCell which button of a holder to compare with the pressed one. The
// index is read at the moment of the press, so a reused cell reports the model it shows now. If no
// cell matches, nothing is sent.
void BasicSkillItemGridAdapter::Route(UIButton* btn, UIButton* MyGridItemViewsHolder::*part,
                                      const engine::Signal<BasicSkillItemGridAdapter, ModelPtr>& notify)
{
    if (MyGridItemViewsHolder* holder = FindCell(btn, part)) notify.Invoke(ModelAt(holder->ItemIndex()));
}

void BasicSkillItemGridAdapter::OnItemClick(UIButton* btn)
{
    Route(btn, &MyGridItemViewsHolder::clickBtn, OnItemClickNotify);
}

void BasicSkillItemGridAdapter::OnUpBtnClick(UIButton* btn)
{
    Route(btn, &MyGridItemViewsHolder::upBtn, OnUpBtnClickNotify);
}

void BasicSkillItemGridAdapter::OnDownBtnClick(UIButton* btn)
{
    Route(btn, &MyGridItemViewsHolder::downBtn, OnDownBtnClickNotify);
}

} // namespace BasicSkillItemGridAdapter
