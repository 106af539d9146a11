#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/ListViewsHolder.h"
#include "ui/widgets/lists/GridAdapter.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine
{
class Image;
class Transform;
} // namespace engine

class ChildImage;
class MyText;
class RedPointItem;
class UIButton;

// The daily-task grid: one cell per task, with its progress, its reward and the take buttons.
namespace TaskGridAdapter
{

// One daily task, as the daily-task screen fills it.
class MyGridItemModel
{
public:
    std::int32_t Id = 0;
    std::string NeedCountTxt;
    bool Finish = false;
    std::string RewardCountTxt;
    // The reward's sprite in the icon atlas ("" keeps the cell's icon).
    std::string RewardIcon;
    // 2: the reward is taken already.
    std::int32_t TakeState = 0;
    float TaskProgress = 0.0f;
    // 1: the reward is taken by watching an ad.
    std::int32_t ReceiveType = 0;
    bool ShowRedPoint = false;
};

class MyGridItemViewsHolder : public engine::CellViewsHolder
{
public:
    UIButton* TakeBtn = nullptr;
    UIButton* TakeAdBtn = nullptr;
    ChildImage* TaskProgressFg = nullptr;
    engine::Image* rewardIcon = nullptr;
    MyText* NeedCountTxt = nullptr;
    MyText* FinishTxt = nullptr;
    MyText* RewardCountTxt = nullptr;
    RedPointItem* RedPpointItem = nullptr;
    engine::Transform* TakedTrans = nullptr;

    void CollectViews() override;
    // The take buttons work (and turn green) only once the task is finished.
    void SetData(bool finish, bool taked, bool showAdBtn);
};

class TaskGridAdapter : public GridAdapter<MyGridItemModel, MyGridItemViewsHolder>
{
public:
    using Notify = engine::Signal<TaskGridAdapter, ModelPtr, MyGridItemViewsHolder*>;

    Notify OnUpdateCellViewsHolderNotify;
    Notify OnTakeBtnClickNotify;
    Notify OnTakeAdBtnClickNotify;

    void Start() override;

    void OnTakeBtnClick(UIButton* btn);
    void OnTakeAdBtnClick(UIButton* btn);

protected:
    void OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                  engine::CellGroupViewsHolder& cellGroup) override;
    void UpdateCellViewsHolder(engine::CellViewsHolder& holder) override;
};

} // namespace TaskGridAdapter
