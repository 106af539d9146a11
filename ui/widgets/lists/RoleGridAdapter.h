#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/ListViewsHolder.h"
#include "ui/widgets/lists/GridAdapter.h"
#include "ui/widgets/spine/SpineDressUpData.h"

#include <cstdint>
#include <vector>

namespace engine
{
class Image;
class RectTransform;
} // namespace engine

class CombineItem;
class MyText;
class UIButton;

namespace CustomScrollList
{

// One role: its id, whether it is chosen, and the dress-up parts of its picture.
class MyRoleGridItemModel
{
public:
    MyRoleGridItemModel(std::int32_t id, bool select) : Id(id), Select(select) {}

    std::int32_t Id = 0;
    bool Select = false;
    std::vector<SpineDressUpData> dressDatas;
};

class MyGridItemViewsHolder : public engine::CellViewsHolder
{
public:
    MyText* title = nullptr;
    UIButton* clickBtn = nullptr;
    engine::RectTransform* select = nullptr;
    CombineItem* combineItem = nullptr;
    engine::Image* selectFlag = nullptr;

    void CollectViews() override;
};

// A strip of role cells; whoever holds it fills the cells when they are bound.
class RoleGridAdapter : public GridAdapter<MyRoleGridItemModel, MyGridItemViewsHolder>
{
public:
    engine::Signal<RoleGridAdapter, ModelPtr, MyGridItemViewsHolder*> UpdateCellViewsHolderNotify;
    engine::Signal<RoleGridAdapter, ModelPtr> OnItemClickNotify;

    // Ready at creation, so a holder of the strip can set items before the strip starts.
    void Awake() override;

    void OnItemClick(UIButton* btn);

protected:
    void OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                  engine::CellGroupViewsHolder& cellGroup) override;
    void UpdateCellViewsHolder(engine::CellViewsHolder& holder) override;
};

} // namespace CustomScrollList
