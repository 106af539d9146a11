#include "liveops/TaskFixture.h"

#include "support/TrackedScreenFixture.h"

#include "core/injection/Injector.h"
#include "engine/content/ContentSystem.h"
#include "engine/content/TemplateAsset.h"
#include "engine/content/TemplateInstantiator.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIContent.h"
#include "liveops/dailytask/DailyTaskPanel.h"
#include "liveops/dailytask/DailyTaskPanelParam.h"
#include "liveops/dailytask/DailyTaskPanelView.h"
#include "platform/BuyPointMgr.h"
#include "platform/BuyPointType.h"
#include "platform/PlatformPanelHook.h"
#include "platform/buypoints/BuyPointRecord.h"
#include "tables/rows/DailyTaskTable.h"
#include "ui/guide/PanelGuideRedPointHook.h"
#include "ui/panels/AdGates.h"
#include "ui/panels/IPanelAdGate.h"
#include "ui/panels/TemplateScreen.h"
#include "ui/redpoint/RedPointSystemMgr.h"
#include "ui/startup/UIComponentTypes.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace liveops_test
{
namespace
{

using TaskType = GameEnum::TaskType;
using Holder = TaskGridAdapter::MyGridItemViewsHolder;

// The daily-task screen from its template over the real managers (red points, daily tasks,
// tracking), opened as the panel manager opens a screen and tapped through the event system.
class DailyTaskPanelTest
    : public testing_support::TrackedScreenFixture<TaskFixture, DailyTaskPanel, DailyTaskPanelView,
                                                   DailyTaskPanelParam>
{
protected:
    // The panel hooks the game installs: red points and the player data reach the panel.
    DailyTaskPanelTest()
    {
        m_Hooks = {std::make_shared<PanelGuideRedPointHook>(), std::make_shared<PlatformPanelHook>()};
    }

    std::vector<player_test::PlayerExtraManager> ScreenManagers() const override
    {
        std::vector<player_test::PlayerExtraManager> list = {
            {5,
             "RedPointSystemMgr",
             [](player_test::PlayerFixture&) { return std::make_shared<RedPointSystemMgr>(); },
             {}}};
        for (const auto& manager : TaskFixture::TaskManagers())
            list.push_back(manager);
        return list;
    }
    void RegisterScreen() override { DailyTaskPanelView::Register(); }

    // The start event and the first levels passed, as the stage and the map manager send them.
    void OpenDaily()
    {
        Dispatch(TaskType::None, 0);
        for (int level = 101; level <= 102; ++level)
            PassMap(level);
        ASSERT_TRUE(Daily().IsUnLock());
    }

    void OpenScreen()
    {
        TrackedScreenFixture::OpenScreen("DailyTaskPanel",
                                         [this](DailyTaskPanel& panel) { panel.adGate = &m_Gate; });
    }

    // The grid cell that shows the task, or nullptr.
    Holder* CellOf(std::int32_t id)
    {
        for (int i = 0; i < static_cast<int>(m_View->Models().size()); ++i)
            if (m_View->Models()[static_cast<std::size_t>(i)]->Id == id)
                return dynamic_cast<Holder*>(m_View->TaskViewAdapter->GetCellViewsHolder(i));
        return nullptr;
    }

    std::vector<std::int32_t> ShownIds() const
    {
        std::vector<std::int32_t> ids;
        for (const auto& model : m_View->Models())
            ids.push_back(model->Id);
        return ids;
    }

    const DailyTaskTable& Row(std::int32_t id) { return *Daily().GetDailyTaskInfo(id)->Table; }

    // Finishes the task by sending its type's events.
    void Finish(std::int32_t id)
    {
        const DailyTaskInfo& task = *Daily().GetDailyTaskInfo(id);
        while (!task.Finish())
            Dispatch(task.TaskType, task.TotalCount);
    }

    // A task of the table taken plainly (ad false) or after an ad (ad true).
    std::int32_t TaskWith(bool ad)
    {
        for (const DailyTaskTable* row : *Tables().GetTables<DailyTaskTable>())
            if ((row->ReceiveType == 1) == ad && row->RequiredQuantity > 0) return row->Id;
        return 0;
    }

    panels_test::AnsweringAdGate m_Gate;
};

TEST_F(DailyTaskPanelTest, CellsShowTheTasksAndATakePaysOnceAndMovesTheTaskDown)
{
    OpenDaily();
    OpenScreen();
    ASSERT_NE(m_View->TaskViewAdapter, nullptr);
    const std::int32_t id = TaskWith(false);
    ASSERT_NE(id, 0);
    ASSERT_EQ(ShownIds().size(), Daily().AllDailyTaskInfos().size());

    Holder* cell = CellOf(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->RewardCountTxt->Text(), std::to_string(Row(id).RewardNum));
    EXPECT_FALSE(cell->TakeBtn->IsInteractable());
    const double start = User().GetRewardCount(Row(id).RewardId);
    TapOn(cell->TakeBtn); // not finished: nothing
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), start);
    EXPECT_TRUE(m_GemFlights.empty());

    // Finishing moves the task to the top with its dot lit, and the open screen follows.
    Finish(id);
    EXPECT_EQ(ShownIds().front(), id);
    cell = CellOf(id);
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(m_View->Models().front()->ShowRedPoint);
    EXPECT_FLOAT_EQ(m_View->Models().front()->TaskProgress, 1.0f);
    EXPECT_TRUE(cell->TakeBtn->IsInteractable());

    const double before = User().GetRewardCount(Row(id).RewardId);
    TapOn(cell->TakeBtn);
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before + Row(id).RewardNum);
    EXPECT_EQ(ShownIds().back(), id);
    EXPECT_EQ(m_View->Models().back()->TakeState, 2);
    EXPECT_FALSE(m_View->Models().back()->ShowRedPoint);
    EXPECT_EQ(m_GemFlights, std::vector<int>{DailyTaskPanel::FlyGems});
    ASSERT_FALSE(m_Points.empty());
    EXPECT_EQ(m_Points.front(), static_cast<int>(BuyPointType::task_finish));
    const bool gems =
        User().GetRewardType(Row(id).RewardId) == static_cast<std::int32_t>(GameEnum::RewardType::Gems);
    EXPECT_EQ(m_Points.size(), gems ? 2u : 1u);

    // A second take of the taken task (its cell scrolled out of the view) pays nothing more.
    m_Panel->TakeTask(id, {});
    m_Panel->TakeTaskByAd(id, {});
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before + Row(id).RewardNum);
    EXPECT_EQ(m_GemFlights.size(), 1u);

    // Past midnight the open screen shows the new day's list, all open, in table order.
    const std::int64_t midnight = engine::Clock::LocalMidnight(engine::Clock::UtcSeconds(), 1);
    App().Clock().SetUtcSeconds(midnight + 60);
    RunFrames(90);
    std::vector<std::int32_t> tableOrder;
    for (const DailyTaskTable* row : *Tables().GetTables<DailyTaskTable>())
        tableOrder.push_back(row->Id);
    EXPECT_EQ(ShownIds(), tableOrder);
    for (const auto& model : m_View->Models())
        EXPECT_EQ(model->TakeState, 0) << model->Id;
}

TEST_F(DailyTaskPanelTest, AnAdTakePaysOnlyAfterAWatchedAdAndTracksNoTaskFinish)
{
    OpenDaily();
    const std::int32_t id = TaskWith(true);
    if (id == 0) GTEST_SKIP() << "the content has no ad-taken daily task";
    OpenScreen();
    Finish(id);
    Holder* cell = CellOf(id);
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->TakeAdBtn->GetGameObject()->ActiveSelf());
    const double before = User().GetRewardCount(Row(id).RewardId);

    m_Gate.answer = false;
    TapOn(cell->TakeAdBtn);
    EXPECT_EQ(m_Gate.asked,
              std::vector<std::string>{std::string(DailyTaskPanel::AdPage) + "/" + DailyTaskPanel::AdTag});
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before);
    EXPECT_EQ(Daily().GetDailyTaskInfo(id)->TaskState(), 1);

    m_Gate.answer = true;
    TapOn(CellOf(id)->TakeAdBtn);
    EXPECT_EQ(User().GetRewardCount(Row(id).RewardId), before + Row(id).RewardNum);
    EXPECT_EQ(Daily().GetDailyTaskInfo(id)->TaskState(), 2);
    EXPECT_EQ(m_GemFlights.size(), 1u);
    for (int point : m_Points)
        EXPECT_NE(point, static_cast<int>(BuyPointType::task_finish));
}

TEST_F(DailyTaskPanelTest, TheTimeLeftInTheDayAndTheCloseButton)
{
    OpenDaily();
    OpenScreen();
    GameTimer().OnToDayTimeRemainChangeEvent.Invoke(3725);
    EXPECT_EQ(m_View->TimeTxt->Text(), "01:02:05");
    TapOn(m_View->CloseBtn);
    RunFrames(20);
    EXPECT_FALSE(m_Panel->IsClosing());
    EXPECT_LT(m_View->GetGameObject()->Find("Panel")->GetTransform()->LocalScale().x, 0.01f);
}

TEST(DailyTaskPanelProgress, AZeroCountToReachShowsNoProgressInsteadOfDividing)
{
    NetDailyTaskInfo line(101);
    line.CurCount = 3;
    DailyTaskTable row;
    struct Case
    {
        std::int32_t required;
        std::int32_t count;
        float progress;
    };
    for (const Case& c : {Case{0, 3, 0.0f}, Case{6, 3, 0.5f}, Case{6, 6, 1.0f}, Case{-2, 3, 0.0f}})
    {
        row.RequiredQuantity = c.required;
        line.CurCount = c.count;
        const DailyTaskInfo task(&row, nullptr, &line);
        EXPECT_FLOAT_EQ(DailyTaskPanel::Progress(task), c.progress) << c.required;
    }
}

} // namespace
} // namespace liveops_test
