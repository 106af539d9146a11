#pragma once

#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/core/Math.h"
#include "ui/panels/CenterScaleOpenPanel.h"
#include "ui/widgets/lists/TaskGridAdapter.h"

#include <cstdint>
#include <memory>
#include <vector>

class BuyPointMgr;
class DailyTaskInfo;
class DailyTaskMgr;
class DailyTaskPanelView;
class TableManager;

// The daily-task screen: one grid cell per task in the manager's order. It follows the manager
// for its whole life (panels are cached, so a hidden screen keeps itself up to date). Rewards
// are credited by the manager when a task is taken; the screen only shows and tracks.
class DailyTaskPanel : public CenterScaleOpenPanel
{
public:
    // Tracking texts of the screen.
    static constexpr const char* AdPage = "每日任务";
    static constexpr const char* AdTag = "钻石";
    static constexpr const char* GemsName = "钻石";
    static constexpr const char* AssetReason = "每日任务";
    // Gems flown up to the hub for any take.
    static constexpr int FlyGems = 8;

    explicit DailyTaskPanel(Param param) : CenterScaleOpenPanel(std::move(param)) {}

    void InjectMembers(Injection::Injector& injector) override;
    void Init() override;
    void Open(Param param, engine::Action<> callBack) override;
    void OpenFinish(Param param) override;
    void Dispose() override;

    DailyTaskPanelView* TypedView() const;
    // Fills one model per task and hands them to the grid.
    void RefreshView();
    // A cell's take button: takes the task and, when it was taken now, tracks it and flies gems.
    void TakeTask(std::int32_t id, engine::Vector3 position);
    // A cell's ad-take button: the task is taken only after a watched ad.
    void TakeTaskByAd(std::int32_t id, engine::Vector3 position);

    // The progress of a task on its bar, 0..1 (0 for a task without a count to reach).
    static float Progress(const DailyTaskInfo& task);

    // Required with the timer: without them Init logs the miss, nothing is wired and each open
    // closes the screen again.
    DailyTaskMgr* dailyTaskMgr = nullptr;
    TableManager* tableManager = nullptr;
    // Optional: the tracking of taken tasks (with the player data from the panel hook).
    BuyPointMgr* buyPointMgr = nullptr;

private:
    void FillModel(TaskGridAdapter::MyGridItemModel& model, const DailyTaskInfo& task) const;
    // The gem fly-up and, for a gem reward, the asset_get point.
    void AfterTake(const DailyTaskInfo& task, engine::Vector3 position);

    std::vector<std::shared_ptr<TaskGridAdapter::MyGridItemModel>> m_Models;
    // Set by Init once the view and the required services are there.
    bool m_Started = false;
    // Every handler of the panel's life, cleared in one call.
    std::vector<engine::Connection> m_Connections;
    // An ad answered after the screen is gone reaches nothing.
    engine::LifetimeGuard m_Lifetime;
};
