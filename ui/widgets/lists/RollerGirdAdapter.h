#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/ListViewsHolder.h"
#include "ui/widgets/lists/GridAdapter.h"

#include <cstdint>
#include <memory>

namespace engine
{
class Image;
class Sprite;
class Transform;
} // namespace engine

class AssociationGridAdaptor;
class MyText;
class UIButton;

namespace CustomScrollList
{

// One roller cell: an icon with a count; a cell without a count is empty.
class MyRollerGirdItemModel
{
public:
    MyRollerGirdItemModel() = default;
    MyRollerGirdItemModel(std::int32_t id, std::shared_ptr<engine::Sprite> icon)
        : Id(id), Icon(std::move(icon)), count(1), Empty(false)
    {
    }
    explicit MyRollerGirdItemModel(std::int32_t index) : TestIndex(index) {}

    std::int32_t Count() const { return count; }
    void SetCount(std::int32_t value)
    {
        count = value;
        Empty = value <= 0;
    }
    // Count, Star and TestIndex are left as they are.
    void Reset()
    {
        Id = 0;
        Icon.reset();
        Select = false;
        Empty = true;
    }

    std::int32_t TestIndex = 0;
    std::int32_t Id = 0;
    std::shared_ptr<engine::Sprite> Icon;
    std::int32_t count = 0;
    std::int32_t Star = 0;
    bool Select = false;
    bool Empty = true;
};

class MyRollerGirdItemHolder : public engine::CellViewsHolder
{
public:
    UIButton* ClickBtn = nullptr;
    engine::Image* Icon = nullptr;
    MyText* Count = nullptr;
    MyText* TestIndex = nullptr;
    engine::Transform* bg = nullptr;
    engine::Transform* selectFrame = nullptr;

    void CollectViews() override;
    void Select(bool select);
    // The count and the icon show and hide together.
    void ActiveCount(bool active);
};

class RollerGirdAdapter : public GridAdapter<MyRollerGirdItemModel, MyRollerGirdItemHolder>
{
public:
    engine::Signal<RollerGirdAdapter, ModelPtr, MyRollerGirdItemHolder*> UpdateCellViewsHolderNotify;
    engine::Signal<RollerGirdAdapter, ModelPtr> OnItemClickNotify;
    // The strip moved.
    engine::Signal<::AssociationGridAdaptor> OnMovementNotify;

    // Ready at creation, so a holder of the strip can set items before the strip starts.
    void Awake() override;

    void OnItemClick(UIButton* btn);

protected:
    void OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                  engine::CellGroupViewsHolder& cellGroup) override;
    void UpdateCellViewsHolder(engine::CellViewsHolder& holder) override;
};

} // namespace CustomScrollList
