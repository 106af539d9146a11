/*
 * Finds the screen's child widgets and passes data between the panel and the task grid. Models
 * come in through SetItems, wait there if the grid is not initialised yet, and reach the cells
 * through the grid's update event and UpdateCell. Clicks go the other way: the grid reports a
 * model and its holder, and the view passes on the task id and the icon's position. Init must run
 * before SetItems, as it sets the grid pointer and the subscriptions.
 */
#include "liveops/dailytask/DailyTaskPanelView.h"

#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/ToolsTime.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "ui/redpoint/RedPointItem.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <utility>

void DailyTaskPanelView::Register()
{
    // The template refs go unused because Init finds the children by path.
    engine::ComponentRegistry::Register<DailyTaskPanelView>(
        "DailyTaskPanelView", [](DailyTaskPanelView& view, const engine::TemplateSettings& s,
                                 engine::TemplateRefs&) { ApplyViewSettings(view, s); });
}

void DailyTaskPanelView::Init()
{
    UIViewBase::Init();
    GameHelper::GetILRComponentAtPath<UIButton>(GetTransform(), "Panel/CloseBtn", CloseBtn);
    GameHelper::GetILRComponentAtPath<MyText>(GetTransform(), "Panel/TimeTxt", TimeTxt);
    GameHelper::GetILRComponentAtPath<TaskGridAdapter::TaskGridAdapter>(
        GetTransform(), "Panel/Task/TaskViewAdapter", TaskViewAdapter);
    // Without a grid nothing is subscribed; SetItems then keeps the models but shows nothing.
    if (TaskViewAdapter == nullptr) return;
    using Holder = TaskGridAdapter::MyGridItemViewsHolder;
    m_CellUpdate = TaskViewAdapter->OnUpdateCellViewsHolderNotify.Connect(
        [this](const ModelPtr& model, Holder* holder) { UpdateCell(model, holder); });
    m_Take = TaskViewAdapter->OnTakeBtnClickNotify.Connect(
        [this](const ModelPtr& model, Holder* holder)
        {
            // The id is passed on and not the model, which the panel may refill for another task.
            if (model) OnTakeClick.Invoke(model->Id, IconPosition(holder));
        });
    m_TakeAd = TaskViewAdapter->OnTakeAdBtnClickNotify.Connect(
        [this](const ModelPtr& model, Holder* holder)
        {
            if (model) OnTakeAdClick.Invoke(model->Id, IconPosition(holder));
        });
    m_GridInitialized = TaskViewAdapter->Initialized().Connect(
        [this]
        {
            if (m_ItemsPending) ShowItems();
        });
}

void DailyTaskPanelView::SetItems(std::vector<ModelPtr> models)
{
    // Stored before the checks, so when this is called twice before the grid is ready, the later
    // list is the one shown.
    m_Models = std::move(models);
    if (TaskViewAdapter == nullptr) return;
    if (!TaskViewAdapter->IsInitialized())
    {
        m_ItemsPending = true;
        return;
    }
    ShowItems();
}

void DailyTaskPanelView::ShowItems()
{
    m_ItemsPending = false;
    TaskViewAdapter->SetItems(m_Models);
    OnItemsReady.Invoke();
}

void DailyTaskPanelView::SetTime(std::int32_t seconds)
{
    if (TimeTxt != nullptr) TimeTxt->SetText(Tools::GetTimeHour(seconds));
}

void DailyTaskPanelView::UpdateCell(const ModelPtr& model, TaskGridAdapter::MyGridItemViewsHolder* holder)
{
    if (!model || holder == nullptr) return;
    // Finish is true for states 1 and 2 alike, so the second flag tells them apart: state 0 gives
    // false, false; state 1 true, false; state 2 true, true.
    holder->SetData(model->Finish, model->TakeState == 2, model->ReceiveType == 1);
    if (holder->RewardCountTxt != nullptr) holder->RewardCountTxt->SetText(model->RewardCountTxt);
    // An empty icon name leaves the cell's sprite as it was.
    if (holder->rewardIcon != nullptr && !model->RewardIcon.empty())
        holder->rewardIcon->SetSprite(GetSprite(model->RewardIcon, GameEnum::AtlasType::Icon));
    if (holder->NeedCountTxt != nullptr) holder->NeedCountTxt->SetText(model->NeedCountTxt);
    if (holder->TaskProgressFg != nullptr) holder->TaskProgressFg->SetfillAmount(model->TaskProgress);
    if (holder->RedPpointItem != nullptr) holder->RedPpointItem->Refresh(model->ShowRedPoint);
}

engine::Vector3 DailyTaskPanelView::IconPosition(const TaskGridAdapter::MyGridItemViewsHolder* holder)
{
    // Without an icon the click still goes out, with a default position, so the task can be taken.
    if (holder == nullptr || holder->rewardIcon == nullptr) return {};
    return holder->rewardIcon->GetTransform()->Position();
}

void DailyTaskPanelView::Dispose()
{
    // Cut before the grid pointer is dropped, because ShowItems calls through TaskViewAdapter
    // without a check.
    m_GridInitialized.Disconnect();
    m_CellUpdate.Disconnect();
    m_Take.Disconnect();
    m_TakeAd.Disconnect();
    m_Models.clear();
    m_ItemsPending = false;
    TaskViewAdapter = nullptr;
    OnTakeClick.Clear();
    OnTakeAdClick.Clear();
    UIViewBase::Dispose();
}
