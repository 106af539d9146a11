#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/Math.h"
#include "ui/panels/UIViewBase.h"
#include "ui/widgets/lists/TaskGridAdapter.h"

#include <cstdint>
#include <memory>
#include <vector>

class MyText;
class UIButton;

// The daily-task screen's template: "Panel/CloseBtn", "Panel/TimeTxt" and the task grid
// "Panel/Task/TaskViewAdapter".
class DailyTaskPanelView : public UIViewBase
{
public:
    using ModelPtr = std::shared_ptr<TaskGridAdapter::MyGridItemModel>;

    UIButton* CloseBtn = nullptr;
    MyText* TimeTxt = nullptr;
    TaskGridAdapter::TaskGridAdapter* TaskViewAdapter = nullptr;

    // A take (ad-take) button of a cell: (task id, world position of the cell's reward icon).
    engine::Signal<DailyTaskPanelView, std::int32_t, engine::Vector3> OnTakeClick;
    engine::Signal<DailyTaskPanelView, std::int32_t, engine::Vector3> OnTakeAdClick;
    // The grid shows the models last handed over.
    engine::Signal<DailyTaskPanelView> OnItemsReady;

    void Init() override;
    void Dispose() override;

    // Hands the models to the grid: at once when it is initialised, else when it reports so.
    void SetItems(std::vector<ModelPtr> models);
    // Seconds left in the day, as "hh:mm:ss".
    void SetTime(std::int32_t seconds);
    const std::vector<ModelPtr>& Models() const { return m_Models; }

    static void Register();

private:
    void ShowItems();
    void UpdateCell(const ModelPtr& model, TaskGridAdapter::MyGridItemViewsHolder* holder);
    static engine::Vector3 IconPosition(const TaskGridAdapter::MyGridItemViewsHolder* holder);

    std::vector<ModelPtr> m_Models;
    bool m_ItemsPending = false;
    engine::Connection m_GridInitialized;
    engine::Connection m_CellUpdate;
    engine::Connection m_Take;
    engine::Connection m_TakeAd;
};
