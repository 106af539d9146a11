#pragma once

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

// The daily-task screen from its template over the real managers (red points, daily tasks,
// tracking), opened as the panel manager opens a screen and tapped through the event system.
class DailyTaskScreenFixture
    : public testing_support::TrackedScreenFixture<TaskFixture, DailyTaskPanel, DailyTaskPanelView,
                                                   DailyTaskPanelParam>
{
protected:
    using TaskType = GameEnum::TaskType;
    using Holder = TaskGridAdapter::MyGridItemViewsHolder;

    // The panel hooks the game installs: red points and the player data reach the panel.
    DailyTaskScreenFixture()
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

} // namespace liveops_test
