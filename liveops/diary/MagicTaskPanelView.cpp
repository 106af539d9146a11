/*
 * Finds the screen's widgets in its template, fills them with tasks and milestones, and turns raw
 * button clicks into signals that carry an index, a day or a task id. Register and Init fill the
 * widget pointers, CreateSliderReward and CreateTasks then build the milestone buttons, rows and
 * day tabs, and the refresh methods only change what those lists hold, so the create calls have to
 * come first. Click connections are kept in three lists, one for each kind of button, because rows
 * are connected again with every page while milestones and tabs are connected when built.
 */
#include "liveops/diary/MagicTaskPanelView.h"

#include "core/GameEnum.h"
#include "core/helpers/GameHelperComponents.h"
#include "core/helpers/ToolsTime.h"
#include "core/timer/Timer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/TemplateRefs.h"
#include "engine/content/TemplateSettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "liveops/diary/DiaryRewardInfo.h"
#include "liveops/diary/DiaryTaskInfo.h"
#include "liveops/diary/MagicBookItem.h"
#include "tables/rows/DiaryTable.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"
#include "ui/widgets/image/ChildImage.h"

#include <algorithm>
#include <string>

void MagicTaskPanelView::Register()
{
    engine::ComponentRegistry::Register<MagicTaskPanelView>(
        "MagicTaskPanelView",
        [](MagicTaskPanelView& view, const engine::TemplateSettings& s, engine::TemplateRefs& refs)
        {
            ApplyViewSettings(view, s);
            view.taskItem = TemplateCopy::FromReference(s, "taskItem");
            refs.BindComponent<MyText>(s, "achieveCountTxt",
                                       [&view](MyText* c) { view.achieveCountTxt = c; });
            refs.BindComponent<UIButton>(s, "AllAchieveBtn",
                                         [&view](UIButton* c) { view.AllAchieveBtn = c; });
            refs.BindObject(s, "lightPage", [&view](engine::GameObject* o) { view.lightPage = o; });
        });
}

void MagicTaskPanelView::Init()
{
    UIViewBase::Init();
    const engine::Transform* root = GetTransform();
    // A path that is absent from the template leaves its member null; the users of these members
    // test for that.
    GameHelper::GetILRComponentAtPath(root, "Panel/BottomBg/Close", CloseBtn);
    GameHelper::GetILRComponentAtPath(root, "Panel/Top/TopTime/RemainTime", remainTimeTxt);
    GameHelper::GetILRComponentAtPath(root, "Panel/Top/TopSlider/Fg", expSlider);
    taskParent = root->Find("Panel/Task/TaskList/Viewport/Content");
}

void MagicTaskPanelView::CreateSliderReward(const std::vector<std::unique_ptr<DiaryRewardInfo>>& rewards)
{
    rewardBtns.clear();
    m_RewardClicks.clear();
    const engine::Transform* root = GetTransform();
    for (std::size_t i = 0; i < rewards.size(); ++i)
    {
        const DiaryRewardInfo& reward = *rewards[i];
        const std::string number = std::to_string(i + 1);
        UIButton* button = nullptr;
        GameHelper::GetILRComponentAtPath(root, "Panel/Top/TopSlider/RewardList/" + number, button);
        if (button == nullptr)
        {
            engine::Log::Error("MagicTaskPanelView.CreateSliderReward: no button for milestone " + number);
            continue;
        }
        // The template's own picture stays when the button has no Image or the icon has no sprite.
        if (auto* image = button->GetGameObject()->GetComponent<engine::Image>())
            if (auto sprite = GetSprite(reward.Icon, GameEnum::AtlasType::Icon))
                image->SetSprite(std::move(sprite));
        // The list index, not the object's name: names "10" and on do not fit one character.
        const auto index = static_cast<std::int32_t>(i);
        m_RewardClicks.push_back(
            button->OnClickNotify.Connect([this, index](UIButton*) { OnClickRewardEvent.Invoke(index); }));
        rewardBtns.push_back(button);
        MyText* count = nullptr;
        GameHelper::GetILRComponentAtPath(root, "Panel/Top/TopSlider/RewardTextList/" + number, count);
        if (count == nullptr || reward.RewardNum.empty()) continue;
        const std::int32_t first = reward.RewardNum.front();
        // Only the first amount decides: 200 is written, 199 hides the text.
        const bool shown = first >= ShownCountFrom;
        count->SetText(shown ? std::to_string(first) : std::string());
        count->SetFontSize(CountFontSize);
        // A small count is not written; its line is hidden instead of shown empty.
        count->GetGameObject()->SetActive(shown);
    }
}

void MagicTaskPanelView::CreateTasks(int count)
{
    taskItems.clear();
    if (taskParent != nullptr && taskItem.IsSet())
    {
        for (int i = 0; i < count; ++i)
        {
            engine::GameObject* copy = taskItem.Instantiate(taskParent->GetGameObject());
            MagicBookItem* row = copy != nullptr ? copy->GetComponent<MagicBookItem>() : nullptr;
            if (row == nullptr) continue;
            copy->SetActive(true);
            row->SetCollect(false);
            // A blank state until RefreshTaskInfos fills the row: no text and 0 of 1 done.
            row->SetData("", 0, 1, false);
            row->SetFinish(false);
            taskItems.push_back(row);
        }
    }
    dayBtns.clear();
    dayMasks.clear();
    m_DayClicks.clear();
    const engine::Transform* root = GetTransform();
    for (std::int32_t day = 1; day <= DayTabs; ++day)
    {
        const std::string path = "Panel/DateBg/Day" + std::to_string(day);
        UIButton* tab = nullptr;
        GameHelper::GetILRComponentAtPath(root, path, tab);
        if (tab != nullptr)
        {
            m_DayClicks.push_back(
                tab->OnClickNotify.Connect([this, day](UIButton*) { OnClickDayEvent.Invoke(day); }));
            dayBtns.push_back(tab);
        }
        const engine::Transform* mask = root->Find(path + "/DayMask");
        // A missing mask is stored as null rather than skipped, so that entry k belongs to day k +
        // 1, which ShowDay relies on.
        dayMasks.push_back(mask != nullptr ? mask->GetGameObject() : nullptr);
    }
}

void MagicTaskPanelView::RefreshTaskInfos(const std::vector<DiaryTaskInfo*>& tasks)
{
    // Rows are reused from page to page. Without this a take click would also raise the id of the
    // task the row showed before.
    m_RowClicks.clear();
    for (std::size_t i = 0; i < taskItems.size(); ++i)
    {
        MagicBookItem* row = taskItems[i];
        // A page holds at most one task per row; a row without a task stays out of sight.
        const bool shown = i < tasks.size() && tasks[i] != nullptr;
        row->GetGameObject()->SetActive(shown);
        if (!shown) continue;
        const DiaryTaskInfo& task = *tasks[i];
        row->taskId = task.Id();
        row->SetCollect(task.Taked());
        row->SetFinish(task.Finish());
        row->SetRedPoint(task.Id());
        row->SetLock(task.isLock);
        row->SetData(task.description, task.CurCount(), task.TotalCount, task.IsSpecial);
        if (row->takedBtn != nullptr)
        {
            const std::int32_t id = task.Id();
            // The handle gives null once the row is gone, and the click then raises nothing. The
            // id is copied, so the handler does not hold on to the task.
            const engine::Handle<MagicBookItem> live(row);
            m_RowClicks.push_back(row->takedBtn->OnClickNotify.Connect(
                [this, id, live](UIButton*)
                {
                    // The position is read at the click, because the list may have scrolled since
                    // the page was filled.
                    if (MagicBookItem* item = live.Get())
                        OnTakeBtnClickEvent.Invoke(item->GetTransform()->Position(), id);
                }));
        }
        const std::int32_t count = task.Table != nullptr ? task.Table->RewardNum : 0;
        // An empty artId skips the sprite lookup and passes a null icon; a task without a table
        // row shows the count 0.
        row->SetIcon(task.artId.empty() ? nullptr : GetSprite(task.artId, GameEnum::AtlasType::Icon),
                     std::to_string(count));
    }
    // Raised after the last row is set, and also for an empty page; the panel answers with
    // InitRedPoint.
    ViewItemsInitFinishEvent.Invoke();
}

void MagicTaskPanelView::ShowDay(std::int32_t day)
{
    // Day 3 shows the mask at index 2; a day outside 1 to 7 hides them all.
    for (std::size_t k = 0; k < dayMasks.size(); ++k)
        if (dayMasks[k] != nullptr) dayMasks[k]->SetActive(static_cast<std::int32_t>(k) + 1 == day);
}

void MagicTaskPanelView::RefreshLights(std::int32_t curAchieveTask,
                                       const std::vector<std::unique_ptr<DiaryRewardInfo>>& rewards)
{
    if (lightPage == nullptr) return;
    const auto& lights = lightPage->Children();
    // A negative count is treated as 0. With 37 achieved, 3 are open; if the second of them is
    // taken, lights 0 and 2 are on and the other milestones' lights off.
    const std::int32_t opened = std::max(curAchieveTask, 0) / 10;
    for (std::size_t i = 0; i < rewardBtns.size() && i < lights.size(); ++i)
    {
        const bool taken = i < rewards.size() && rewards[i]->isTaken();
        lights[i]->SetActive(static_cast<std::int32_t>(i) + 1 <= opened && !taken);
    }
}

std::int32_t MagicTaskPanelView::RemainSeconds() const
{
    // Widening first makes the subtraction 64-bit, so it cannot overflow, and the clamp makes the
    // cast back lossless. An end at 1000 gives 60 at 940 and 0 at 1100.
    const std::int64_t left = static_cast<std::int64_t>(nextMonthUnix) - LumoFrameWork::Timer::GetNowUnix();
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(left, 0, INT32_MAX));
}

void MagicTaskPanelView::RefreshTime()
{
    if (remainTimeTxt != nullptr) remainTimeTxt->SetText(Tools::GetTimeDayHour(RemainSeconds()));
}

void MagicTaskPanelView::Dispose()
{
    OnTakeBtnClickEvent.Clear();
    // These handlers capture this, so they are disconnected before the base class tears the view
    // down.
    m_RewardClicks.clear();
    m_DayClicks.clear();
    m_RowClicks.clear();
    UIViewBase::Dispose();
}
