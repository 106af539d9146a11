/*
 * Runs a grid of task cells whose two take buttons report clicks together with the task they
 * belong to. Each cell collects its child views by path, and its buttons are wired once when the
 * cell is created. Updates and clicks then leave through the three signals as a model and its
 * holder, so listeners do the screen-specific work. SetData sets a cell's finished, taken and ad
 * states.
 */
#include "ui/widgets/lists/TaskGridAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"
#include "ui/widgets/lists/ListParts.h"

namespace TaskGridAdapter
{

void MyGridItemViewsHolder::CollectViews()
{
    engine::CellViewsHolder::CollectViews();
    TakeBtn = FindView<UIButton>("TakeBtn");
    TakeAdBtn = FindView<UIButton>("TakeAdBtn");
    TaskProgressFg = FindView<ChildImage>("TaskProgress/Fg");
    rewardIcon = FindView<engine::Image>("Reward/Icon");
    NeedCountTxt = FindView<MyText>("TaskProgress/NeedCountTxt");
    FinishTxt = FindView<MyText>("TaskProgress/FinishTxt");
    RewardCountTxt = FindView<MyText>("Reward/RewardCountTxt");
    RedPpointItem = FindView<RedPointItem>("hongdian");
    TakedTrans = FindView<engine::Transform>("Taked");
}

// A taken reward hides both buttons; otherwise showAdBtn picks exactly one. With finish true,
// taked false and showAdBtn true, only TakeAdBtn shows, green and clickable. Both buttons get the
// colour and the interactable state, hidden or not.
void MyGridItemViewsHolder::SetData(bool finish, bool taked, bool showAdBtn)
{
    ListParts::Show(TakedTrans, taked);
    ListParts::Show(FinishTxt, finish);
    ListParts::Show(TakeBtn, !taked && !showAdBtn);
    ListParts::Show(TakeAdBtn, !taked && showAdBtn);
    const engine::Color colour =
        finish ? engine::Color{0.0f, 1.0f, 0.0f, 1.0f} : engine::Color{0.5f, 0.5f, 0.5f, 1.0f};
    for (UIButton* button : {TakeBtn, TakeAdBtn})
    {
        if (button == nullptr) continue;
        button->SetInteractable(finish);
        if (engine::Image* image = button->GetImage()) image->SetColor(colour);
    }
}

void TaskGridAdapter::Start()
{
    CreateData();
    GridAdapter::Start();
}

void TaskGridAdapter::OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                               engine::CellGroupViewsHolder& cellGroup)
{
    GridAdapter::OnCellViewsHolderCreated(cellVH, cellGroup);
    auto& holder = static_cast<MyGridItemViewsHolder&>(cellVH);
    // Wired at creation rather than in UpdateCellViewsHolder, which would add the handler again
    // with each update.
    if (holder.TakeBtn != nullptr)
        holder.TakeBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &TaskGridAdapter::OnTakeBtnClick));
    if (holder.TakeAdBtn != nullptr)
        holder.TakeAdBtn->OnClickNotify.Add(
            engine::Action<UIButton*>(this, &TaskGridAdapter::OnTakeAdBtnClick));
}

void TaskGridAdapter::UpdateCellViewsHolder(engine::CellViewsHolder& holder)
{
    GridAdapter::UpdateCellViewsHolder(holder);
    OnUpdateCellViewsHolderNotify.Invoke(ModelAt(holder.ItemIndex()),
                                         static_cast<MyGridItemViewsHolder*>(&holder));
}

// The model is looked up from the cell's item index at the time of the click, so the handler needs
// no item stored when it was wired. A button found in no cell is ignored.
void TaskGridAdapter::OnTakeBtnClick(UIButton* btn)
{
    if (MyGridItemViewsHolder* holder = FindCell(btn, &MyGridItemViewsHolder::TakeBtn))
        OnTakeBtnClickNotify.Invoke(ModelAt(holder->ItemIndex()), holder);
}

void TaskGridAdapter::OnTakeAdBtnClick(UIButton* btn)
{
    if (MyGridItemViewsHolder* holder = FindCell(btn, &MyGridItemViewsHolder::TakeAdBtn))
        OnTakeAdBtnClickNotify.Invoke(ModelAt(holder->ItemIndex()), holder);
}

} // namespace TaskGridAdapter
