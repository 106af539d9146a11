/*
 * Puts the magic book's tasks, milestones and remaining time on screen and turns clicks into takes
 * on the manager. Init checks the services, connects the view's events, builds the view's buttons
 * and rows, then listens to the manager and the timer. From there a click reaches a handler here,
 * the handler asks the manager for the take, and the manager's events lead back to RefreshTaskInfo
 * and RefreshRewardInfo, which read its state again and push it into the view. The handlers that
 * use the manager test m_Started first, so they do nothing until Init has succeeded.
 */
#include "liveops/diary/MagicBookPanel.h"

#include "core/LocalizationExtensions.h"
#include "core/events/EventManager.h"
#include "core/injection/Injector.h"
#include "core/injection/RequiredServices.h"
#include "core/timer/Timer.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "liveops/diary/DiaryRewardInfo.h"
#include "liveops/diary/DiaryTaskInfo.h"
#include "liveops/diary/MagicBookMgr.h"
#include "liveops/diary/MagicTaskPanelView.h"
#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "platform/buypoints/BuyPointMagicBookAccRewards.h"
#include "platform/buypoints/BuyPointMagicBookReward.h"
#include "platform/buypoints/BuyPointMagicBookTask.h"
#include "platform/buypoints/BuyponitAssets.h"
#include "tables/TableManager.h"
#include "tables/rows/DiaryTable.h"
#include "tables/rows/RewardTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace
{

// One asset line: the reward id, its localised name, the count.
BuyponitAssets AssetLine(TableManager* tables, std::int32_t rewardId, std::int32_t count)
{
    // The table is searched by the absolute id while the asset line keeps the signed one: rewardId
    // -5 looks up row 5 and is reported as "-5". A missing row leaves the name empty and the line
    // is still built.
    const RewardTable* row = tables->GetTableById<RewardTable>(std::abs(rewardId));
    return BuyponitAssets(
        std::to_string(rewardId),
        row != nullptr ? LocalizationExtensions::GetLocalizedString(row->Name) : std::string(), count);
}

BuyponitAssets TaskAsset(TableManager* tables, const DiaryTaskInfo& task)
{
    if (task.Table == nullptr) return {};
    return AssetLine(tables, task.Table->RewardId, task.Table->RewardNum);
}

} // namespace

void MagicBookPanel::InjectMembers(Injection::Injector& injector)
{
    CenterScaleOpenPanel::InjectMembers(injector);
    injector.Member(magicBookMgr);
    injector.Member(tableManager);
    injector.Member(timer);
}

MagicTaskPanelView* MagicBookPanel::TypedView() const
{
    // Null when the live view is absent or of another type, so callers test the result and fetch
    // it anew rather than keep the pointer.
    return dynamic_cast<MagicTaskPanelView*>(LiveView());
}

void MagicBookPanel::Init()
{
    CenterScaleOpenPanel::Init();
    MagicTaskPanelView* view = TypedView();
    if (view == nullptr)
    {
        engine::Log::Error("MagicBookPanel.Init: its view is not a MagicTaskPanelView");
        return;
    }
    // Another Init replaces every handler of the one before.
    m_Connections.clear();
    m_Started = Injection::HasRequiredServices(
        "MagicBookPanel", {{"MagicBookMgr", magicBookMgr}, {"TableManager", tableManager}, {"Timer", timer}});
    if (!m_Started) return;
    if (view->CloseBtn != nullptr)
        m_Connections.push_back(view->CloseBtn->OnClickNotify.Connect([this](UIButton*) { Close(nullptr); }));
    if (view->AllAchieveBtn != nullptr)
        m_Connections.push_back(
            view->AllAchieveBtn->OnClickNotify.Connect([this](UIButton*) { AllAchieveBtnEvent(); }));
    m_Connections.push_back(view->OnTakeBtnClickEvent.Connect(
        [this](engine::Vector3 position, std::int32_t taskId) { OnTakeBtnClick(position, taskId); }));
    m_Connections.push_back(view->OnClickDayEvent.Connect([this](std::int32_t day) { OnClickDay(day); }));
    m_Connections.push_back(
        view->OnClickRewardEvent.Connect([this](std::int32_t index) { OnClickReward(index); }));
    m_Connections.push_back(view->ViewItemsInitFinishEvent.Connect([this] { InitRedPoint(); }));
    view->CreateSliderReward(magicBookMgr->GetRewardInfos());
    // Must come before the RefreshTime at the end: with nextMonthUnix still 0 the time left would
    // come out as 0.
    view->nextMonthUnix = magicBookMgr->GetNextMonthTime();
    // Whole division: if DayPages were 7, 42 tasks would give 6 rows, which the pages then share.
    view->CreateTasks(static_cast<int>(magicBookMgr->AllDiaryTaskInfos.size()) / MagicBookMgr::DayPages);
    m_Connections.push_back(magicBookMgr->OnChangeEvent.Connect([this] { RefreshTaskInfo(); }));
    m_Connections.push_back(magicBookMgr->TakeTopRewardAction.Connect([this] { RefreshRewardInfo(); }));
    // The event's own number is ignored, since the text counts down to nextMonthUnix. The view is
    // looked up on every call rather than captured, so a tick without a live view does nothing.
    m_Connections.push_back(timer->OnToDayTimeRemainChangeEvent.Connect(
        [this](int)
        {
            if (MagicTaskPanelView* live = TypedView()) live->RefreshTime();
        }));
    view->RefreshTime();
}

void MagicBookPanel::Open(Param param, engine::Action<> callBack)
{
    CenterScaleOpenPanel::Open(std::move(param), std::move(callBack));
    // Not started: Init has said why; the screen goes again.
    if (!m_Started) Close(nullptr);
}

void MagicBookPanel::OpenFinish(Param param)
{
    CenterScaleOpenPanel::OpenFinish(std::move(param));
    RefreshTaskInfo();
    RefreshRewardInfo();
    if (MagicTaskPanelView* view = TypedView()) view->RefreshTime();
}

void MagicBookPanel::ShowPage(const std::vector<DiaryTaskInfo*>& tasks)
{
    if (MagicTaskPanelView* view = TypedView()) view->RefreshTaskInfos(tasks);
}

void MagicBookPanel::RefreshTaskInfo()
{
    MagicTaskPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->ShowDay(magicBookMgr->recordDay);
    ShowPage(magicBookMgr->GetDayData(magicBookMgr->recordDay));
    if (view->achieveCountTxt != nullptr)
        view->achieveCountTxt->SetText(magicBookMgr->GetCurAchieveTaskCount());
    if (view->expSlider != nullptr) view->expSlider->SetfillAmount(magicBookMgr->GetproportionCount());
}

void MagicBookPanel::RefreshRewardInfo()
{
    MagicTaskPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->RefreshLights(magicBookMgr->curAchieveTask(), magicBookMgr->GetRewardInfos());
}

void MagicBookPanel::OnClickDay(std::int32_t day)
{
    MagicTaskPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    view->ShowDay(day);
    ShowPage(magicBookMgr->GetDayData(day));
}

void MagicBookPanel::OnTakeBtnClick(engine::Vector3 position, std::int32_t taskId)
{
    // A day later than recordDirayDay cannot be taken from: recordDay 5 with recordDirayDay 3
    // stops here, 3 with 3 goes on. m_Started is tested first so that a null manager is not read.
    if (!m_Started || magicBookMgr->recordDay > magicBookMgr->recordDirayDay) return;
    DiaryTaskInfo* task = magicBookMgr->GetDiaryTaskInfo(taskId);
    // The manager credits and saves the take; the screen tracks and flies what is already held.
    if (task == nullptr || !magicBookMgr->TakeDiaryTaskReward(taskId)) return;
    // Reached only after a successful take, so curAchieveTask is read after it. The division drops
    // the last three digits of the id: 3012 gives 3.
    BuyPointMgr::Track(BuyPointType::receive_day_award,
                       BuyPointMagicBookTask(std::to_string(taskId), task->description, taskId / 1000,
                                             magicBookMgr->curAchieveTask(),
                                             {TaskAsset(tableManager, *task)}));
    LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(GemFlights, position, true);
}

void MagicBookPanel::AllAchieveBtnEvent()
{
    if (!m_Started || magicBookMgr->recordDay > magicBookMgr->recordDirayDay) return;
    std::string ids;
    std::string names;
    std::vector<BuyponitAssets> assets;
    // AllAchieveTask is called once, for the range; the loop only reports and animates its result.
    // Each entry adds its id and a comma, so ids 1001 and 1002 give "1001,1002,".
    for (const DiaryTaskInfo* task : magicBookMgr->AllAchieveTask())
    {
        ids += std::to_string(task->Id()) + ",";
        names += task->description + ",";
        assets.push_back(TaskAsset(tableManager, *task));
        LumoFrameWork::EventManager::AddGemsEvent.BroadCastEvent(GemFlights,
                                                                 engine::Vector3{0.0f, 0.0f, 0.0f}, true);
    }
    BuyPointMgr::Track(BuyPointType::receive_all_awards,
                       BuyPointMagicBookAccRewards(ids, names, magicBookMgr->recordDirayDay,
                                                   magicBookMgr->curAchieveTask(), std::move(assets)));
}

void MagicBookPanel::OnClickReward(std::int32_t index)
{
    MagicTaskPanelView* view = TypedView();
    if (view == nullptr || !m_Started) return;
    const auto& rewards = magicBookMgr->GetRewardInfos();
    if (index < 0 || static_cast<std::size_t>(index) >= rewards.size()) return;
    DiaryRewardInfo& milestone = *rewards[static_cast<std::size_t>(index)];
    // Whole milestones count: if TasksPerMilestone were 10, 25 tasks would give 2, so indexes 0
    // and 1 are open and index 2 is not. A closed or already taken milestone falls through to the
    // tip below.
    if (magicBookMgr->curAchieveTask() / MagicBookMgr::TasksPerMilestone >= index + 1 && !milestone.isTaken())
    {
        std::vector<BuyponitAssets> lines;
        // RewardId sets the number of lines; an id without a matching RewardNum is reported with
        // count 0.
        for (std::size_t i = 0; i < milestone.RewardId.size(); ++i)
            lines.push_back(AssetLine(tableManager, milestone.RewardId[i],
                                      i < milestone.RewardNum.size() ? milestone.RewardNum[i] : 0));
        BuyPointMgr::Track(BuyPointType::receive_activity_awards,
                           BuyPointMagicBookReward(index + 1, std::move(lines)));
        magicBookMgr->TakeTopReward(index);
        return;
    }
    engine::Vector3 at{0.0f, 0.0f, 0.0f};
    if (static_cast<std::size_t>(index) < view->rewardBtns.size())
        at = view->rewardBtns[static_cast<std::size_t>(index)]->GetTransform()->Position();
    // A pointer is passed, not a copy: the reward belongs to the manager's list and must stay
    // alive while receivers use it.
    LumoFrameWork::EventManager::RewardTipEvent.BroadCastEvent(engine::Vector2{at.x, at.y},
                                                               &milestone.rewardInfo);
}

void MagicBookPanel::Dispose()
{
    // The manager and the timer outlive the screen: nothing of it may stay on their lists.
    m_Connections.clear();
    // Makes later refreshes and clicks return early instead of reading the manager; Open would
    // close the screen again until Init succeeds once more.
    m_Started = false;
    CenterScaleOpenPanel::Dispose();
}
