/*
 * Connects the task manager and the screen's grid in both directions. A manager change leads to
 * RefreshView, which copies the tasks into models and hands them to the view. A click in a cell
 * comes back as a task id and leads to a take in the manager, whose change event refreshes the
 * grid before the gems fly. Init has to find the view and the services first, as m_Started gates
 * the refresh and the takes. The ad path differs in that its take waits for an answer that may
 * come long after the click.
 */
#include "liveops/dailytask/DailyTaskPanel.h"

#include "core/GameEnum.h"
#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/helpers/GameHelperFormat.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "liveops/dailytask/DailyTaskInfo.h"
#include "liveops/dailytask/DailyTaskMgr.h"
#include "liveops/dailytask/DailyTaskPanelView.h"
#include "platform/BuyPointMgr.h"
#include "player/RewardInfo.h"
#include "player/UserMgr.h"
#include "tables/rows/DailyTaskTable.h"
#include "tables/rows/MainTaskTypeTable.h"
#include "tables/TableManager.h"
#include "ui/redpoint/RedPointSystemMgr.h"
#include "ui/widgets/buttons/UIButton.h"

#include <algorithm>
#include <string>
#include <vector>

void DailyTaskPanel::InjectMembers(Injection::Injector& injector)
{
    // The base call must stay: timer, _userMgr and redPointSystemMgr are inherited members that
    // this class does not ask for itself.
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(dailyTaskMgr);
    injector.Member(tableManager);
    injector.Member(buyPointMgr);
}

// Gives nullptr both when there is no live view and when it is of another type. It is asked again
// at each use, so a handler that runs without a view does nothing.
DailyTaskPanelView* DailyTaskPanel::TypedView() const
{
    return dynamic_cast<DailyTaskPanelView*>(LiveView());
}

void DailyTaskPanel::Init()
{
    CenterScaleOpenPanel::Init();
    DailyTaskPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("DailyTaskPanel.Init: its view is not a DailyTaskPanelView");
        return;
    }
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    m_Started = Injection::HasRequiredServices(
        "DailyTaskPanel", {{"DailyTaskMgr", dailyTaskMgr}, {"TableManager", tableManager}, {"Timer", timer}});
    if (!m_Started) return;
    // The handlers capture a bare this, so their connections must not outlive the panel.
    std::vector<engine::Connection>& c = m_Connections;
    if (view->CloseBtn != nullptr)
        c.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    c.push_back(view->OnTakeClick.Connect([this](std::int32_t id, engine::Vector3 at) { TakeTask(id, at); }));
    c.push_back(
        view->OnTakeAdClick.Connect([this](std::int32_t id, engine::Vector3 at) { TakeTaskByAd(id, at); }));
    c.push_back(view->OnItemsReady.Connect([this] { InitSkillAd(); }));
    // Also raised during a take, before TakeDailyTaskReward returns, so the grid is already
    // refreshed when AfterTake runs.
    c.push_back(dailyTaskMgr->OnChangeEvent.Connect([this] { RefreshView(); }));
    c.push_back(timer->OnToDayTimeRemainChangeEvent.Connect(
        [this](int seconds)
        {
            if (DailyTaskPanelView* live = TypedView()) live->SetTime(seconds);
        }));
}

void DailyTaskPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

void DailyTaskPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(std::move(param));
    // Fills the grid for the opening itself; the change event alone would leave it empty until
    // some task moved on.
    RefreshView();
}

float DailyTaskPanel::Progress(const DailyTaskInfo& task)
{
    // A row asking for no count would divide by zero; such a task never counts.
    if (task.TotalCount <= 0) return 0.0f;
    // The casts come before the division because 3 / 10 in integers is 0; as floats it gives 0.3.
    // A count over the target, such as 12 of 10, is held at 1.
    return std::clamp(static_cast<float>(task.CurCount()) / static_cast<float>(task.TotalCount), 0.0f, 1.0f);
}

// Missing rows give empty texts and a receive type of 0 instead of stopping the refresh, so the
// cell still shows the task's state.
void DailyTaskPanel::FillModel(TaskGridAdapter::MyGridItemModel& model, const DailyTaskInfo& task) const
{
    model.Id = task.Id();
    model.Finish = task.Finish();
    model.TakeState = task.TaskState();
    model.TaskProgress = Progress(task);
    model.ReceiveType = task.Table != nullptr ? task.Table->ReceiveType : 0;
    const std::int32_t required = task.Table != nullptr ? task.Table->RequiredQuantity : task.TotalCount;
    // The values go in as current count, then required count: 3 and 10 for a task at 3 of 10.
    model.NeedCountTxt =
        task.TypeTable != nullptr
            ? LocalizationExtensions::FillPlaceholders(
                  LocalizationExtensions::GetLocalizedString(task.TypeTable->Description),
                  {GameHelper::ToIntString(task.CurCount()), GameHelper::ToIntString(required)})
            : std::string();
    model.RewardCountTxt =
        task.Table != nullptr ? GameHelper::ToIntString(task.Table->RewardNum) : std::string();
    model.RewardIcon =
        task.Table != nullptr ? RewardInfo(task.Table->RewardId, tableManager).Icon : std::string();
    // Without a red-point system the dot stays off. The key must be built by the manager's
    // function, as its broadcasts use the same one.
    model.ShowRedPoint = redPointSystemMgr != nullptr &&
                         redPointSystemMgr->GeRedPointActive(DailyTaskMgr::RedPointKey(task.Id()));
}

void DailyTaskPanel::RefreshView()
{
    DailyTaskPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    const auto& tasks = dailyTaskMgr->AllDailyTaskInfos();
    // One model per task, made once and refilled afterwards.
    while (m_Models.size() < tasks.size())
        m_Models.push_back(std::make_shared<TaskGridAdapter::MyGridItemModel>());
    // A refresh can grow m_Models but does not shrink it: with 5 models and 3 tasks the first 3
    // are shown and 2 wait for reuse.
    std::vector<std::shared_ptr<TaskGridAdapter::MyGridItemModel>> shown;
    shown.reserve(tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i)
    {
        // A model belongs to a position, not to a task. After a reorder the same object carries
        // another task's id, so code that outlives a refresh must keep the id and not the model.
        FillModel(*m_Models[i], *tasks[i]);
        shown.push_back(m_Models[i]);
    }
    view->SetItems(std::move(shown));
}

void DailyTaskPanel::TakeTask(std::int32_t id, engine::Vector3 position)
{
    // A second click on a taken task gets false here, so tracking and gems happen once per take.
    if (!m_Started || !dailyTaskMgr->TakeDailyTaskReward(id)) return;
    const DailyTaskInfo* task = dailyTaskMgr->GetDailyTaskInfo(id);
    if (task == nullptr) return;
    if (buyPointMgr != nullptr && task->Table != nullptr)
    {
        RewardInfo reward(task->Table->RewardId, tableManager);
        reward.SetCount(task->Table->RewardNum);
        buyPointMgr->TaskFinish(std::to_string(id), std::string(GameEnum::ToString(task->TaskType)),
                                std::vector<RewardInfo>{reward});
    }
    AfterTake(*task, position);
}

void DailyTaskPanel::TakeTaskByAd(std::int32_t id, engine::Vector3 position)
{
    // The callback keeps the id and not a task pointer, because a day change while the ad runs
    // destroys the task and may build another under the same id.
    PlayRewardAd(AdPage, AdTag,
                 [self = m_Lifetime.Watch(this), id, position](bool watched)
                 {
                     // self is empty once Dispose has expired m_Lifetime, so it is tested before a
                     // member is read through it.
                     if (!watched || !self || !self->m_Started) return;
                     const DailyTaskInfo* task = self->dailyTaskMgr->GetDailyTaskInfo(id);
                     // A task that was taken by other means during the ad ends here. The pointer
                     // stays good through the take below, which moves list entries and not the
                     // tasks.
                     if (task == nullptr || task->TaskState() != 1) return;
                     if (!self->dailyTaskMgr->TakeDailyTaskReward(id)) return;
                     self->AfterTake(*task, position);
                 });
}

void DailyTaskPanel::AfterTake(const DailyTaskInfo& task, engine::Vector3 position)
{
    // The reward is credited already; the hub's gem fly-up only shows it.
    LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(FlyGems, position, true);
    // From here on it is tracking alone, so a missing service or row ends the method with the
    // fly-up already sent.
    if (buyPointMgr == nullptr || _userMgr == nullptr || task.Table == nullptr) return;
    const std::int32_t rewardId = task.Table->RewardId;
    if (_userMgr->GetRewardType(rewardId) == static_cast<std::int32_t>(GameEnum::RewardType::Gems))
        buyPointMgr->AssetGet(AssetReason, GemsName, rewardId, task.Table->RewardNum);
}

void DailyTaskPanel::Dispose()
{
    // Expiring first makes a late ad answer find nothing. The connections go before the models, so
    // that no manager change refills them.
    m_Lifetime.Expire();
    m_Connections.clear();
    m_Models.clear();
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
