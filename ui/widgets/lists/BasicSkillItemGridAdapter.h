/*
 * Declares a grid of cards in three parts: a plain model per card, a holder with the views of one
 * cell, and the adapter that joins them. The adapter does not fill the cells itself: it raises a
 * signal with the model and the holder, and the listener does the drawing, for which SetData
 * covers the state markers and buttons. Presses come back as signals that carry the model alone,
 * so listeners need not know about cells.
 */
#pragma once

#include "engine/core/Signal.h"
#include "engine/core/Math.h"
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

// The grid of equipment, skill and partner cards.
namespace BasicSkillItemGridAdapter
{

// Plain values with no link to a cell: changing one does not redraw anything by itself.
class MyGridItemModel
{
public:
    std::int32_t lv = 0;
    // Sprite name in the icon atlas.
    std::string icon;
    std::int32_t id = 0;
    // Copies owned, and copies needed for the next level.
    std::int32_t curCount = 0;
    std::int32_t totalCount = 0;
    bool isLock = false;
    bool isEquipped = false;
    bool isSelect = false;
    std::string ownerFactor;
    std::string equipFactor;
    std::string des;
    std::string name;
    // Attribute id.
    std::int32_t attType = 0;
    std::string gradeDes;
    engine::Color gradeColor;
    bool canLevelUp = false;
    bool activeRedPoind = false;
};

// Pointers into one cell's objects, null until CollectViews has run. They are not owned here, and
// a cell may show different models over time, so no model state should be kept in it.
class MyGridItemViewsHolder : public engine::CellViewsHolder
{
public:
    UIButton* clickBtn = nullptr;
    MyText* lvTxt = nullptr;
    engine::Image* icon = nullptr;
    engine::Transform* equippedTran = nullptr;
    engine::Transform* unLock_LockTran = nullptr;
    MyText* needCountTxt = nullptr;
    ChildImage* expFg = nullptr;
    engine::Image* bg = nullptr;
    // The same child as equippedTran.
    engine::Transform* equipped = nullptr;
    engine::Transform* canLvUp = nullptr;
    engine::Transform* select = nullptr;
    RedPointItem* redPointItem = nullptr;
    UIButton* upBtn = nullptr;
    UIButton* downBtn = nullptr;

    void CollectViews() override;
    // style 0 hides the equip and unequip buttons (the equipment screen's cards).
    void SetData(bool isEquip, bool isLock, bool isSelect, int style);
};

class BasicSkillItemGridAdapter : public GridAdapter<MyGridItemModel, MyGridItemViewsHolder>
{
public:
    // Raised at each refresh of a cell, after the base grid's own update. The holder belongs to
    // the model only until the cell is reused, so listeners should not keep the pointer.
    engine::Signal<BasicSkillItemGridAdapter, ModelPtr, MyGridItemViewsHolder*> OnUpdateCellViewsHolderNotify;
    engine::Signal<BasicSkillItemGridAdapter, ModelPtr> OnItemClickNotify;
    engine::Signal<BasicSkillItemGridAdapter, ModelPtr> OnUpBtnClickNotify;
    engine::Signal<BasicSkillItemGridAdapter, ModelPtr> OnDownBtnClickNotify;

    void Start() override;

    void OnItemClick(UIButton* btn);
    void OnUpBtnClick(UIButton* btn);
    void OnDownBtnClick(UIButton* btn);

protected:
    void OnCellViewsHolderCreated(engine::CellViewsHolder& cellVH,
                                  engine::CellGroupViewsHolder& cellGroup) override;
    void UpdateCellViewsHolder(engine::CellViewsHolder& holder) override;

private:
    // Shared path of the three button handlers; part selects the button and notify the signal to
    // raise.
    void Route(UIButton* btn, UIButton* MyGridItemViewsHolder::*part,
               const engine::Signal<BasicSkillItemGridAdapter, ModelPtr>& notify);
};

} // namespace BasicSkillItemGridAdapter
