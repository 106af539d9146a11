/*
 * Declares the models, row holders and adapter of a list with two kinds of rows. Each model
 * records its class in CachedType when it is built, and the adapter compares that value to choose
 * a template, make the matching holder and decide on reuse. Code outside fills the rows and learns
 * of taps through the adapter's two signals. A further row kind needs a model class, a holder, a
 * template index, and a branch in both TemplateIndexFor and CreateViewsHolder.
 */
#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/ListViewsHolder.h"
#include "ui/widgets/lists/ListAdapter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

namespace engine
{
class Image;
class Sprite;
class Transform;
} // namespace engine

class MyText;
class RelicItem;
class UIButton;

// The relic and trait books: title rows (a group that folds) and item rows of another height
// in one recycled list.
namespace RelicGridAdapter
{

class RelicBaseModel
{
public:
    virtual ~RelicBaseModel() = default;

    std::int32_t id = 0;
    // The model's own class: decides the row kind.
    std::type_index CachedType;

protected:
    // There is no default type, so a model cannot be built without naming its class. A class
    // derived from RelicTitleModel would still carry RelicTitleModel here and be shown as a title
    // row.
    explicit RelicBaseModel(std::type_index type) : CachedType(type) {}
};

class RelicTitleModel : public RelicBaseModel
{
public:
    RelicTitleModel() : RelicBaseModel(typeid(RelicTitleModel)) {}

    std::string TileName;
    // Changing this does not redraw the row: the arrow turns only when RelicTitleVH::SetData is
    // called with the new value.
    bool IsExpand = false;
    // Sprite name.
    std::string Icon;
};

class RelicItemModel : public RelicBaseModel
{
public:
    RelicItemModel() : RelicBaseModel(typeid(RelicItemModel)) {}

    std::string Name;
    std::string Des;
    // Neither the adapter nor the holders read these flags, so whoever fills the row has to apply
    // them.
    bool IsSelect = false;
    bool IsLock = false;
    bool IsEquipped = false;
    // Sprite name.
    std::string Icon;
};

class BaseVH : public engine::ListViewsHolder
{
public:
    // Null until CollectViews has run, and checked for null afterwards as well. The holder does
    // not own it.
    UIButton* ClickBtn = nullptr;

    void CollectViews() override;
    virtual bool CanPresentModelType(std::type_index modelType) const = 0;
    // The full update, made when the row is bound; UpdateTitleOnly is for a row whose index alone
    // has shifted. Both can be given a null model.
    virtual void UpdateViews(const std::shared_ptr<RelicBaseModel>& model) = 0;
    virtual void UpdateTitleOnly(const std::shared_ptr<RelicBaseModel>& model) = 0;
};

class RelicTitleVH : public BaseVH
{
public:
    engine::Image* Icon = nullptr;
    MyText* TitleName = nullptr;
    engine::Transform* arrow = nullptr;

    void CollectViews() override;
    bool CanPresentModelType(std::type_index modelType) const override;
    void UpdateViews(const std::shared_ptr<RelicBaseModel>& model) override;
    void UpdateTitleOnly(const std::shared_ptr<RelicBaseModel>& model) override;
    // The arrow points down when the group is open.
    void SetData(bool expend, const std::string& name, std::shared_ptr<engine::Sprite> icon);
};

class RelicTitleItemVH : public BaseVH
{
public:
    // Not bound: the row shows its icon through RelicItem.
    engine::Image* Icon = nullptr;
    engine::Image* DesIcon = nullptr;
    MyText* NameTxt = nullptr;
    MyText* DesTxt = nullptr;
    ::RelicItem* RelicItem = nullptr;

    void CollectViews() override;
    bool CanPresentModelType(std::type_index modelType) const override;
    void UpdateViews(const std::shared_ptr<RelicBaseModel>& model) override;
    void UpdateTitleOnly(const std::shared_ptr<RelicBaseModel>& model) override;
};

// Templates: 0 (Prefab01) for title rows, 1 (Prefab02) for item rows.
class RelicGridAdapter : public ListAdapter<RelicBaseModel>
{
public:
    static constexpr int Prefab01 = 0;
    static constexpr int Prefab02 = 1;

    // Sent at each bind. Rows are reused, so a listener has to set every part it manages,
    // including those the previous model left shown.
    engine::Signal<RelicGridAdapter, ModelPtr, BaseVH*> OnUpdateCellViewsHolderNotify;
    // A tap on a title row.
    engine::Signal<RelicGridAdapter, ModelPtr> OnItemClickNotify;

    void Start() override;

    void ChangeItemsCount(ItemCountChangeMode changeMode, int itemsCount, int indexIfInsertingOrRemoving = -1,
                          bool contentPanelEndEdgeStationary = false, bool keepVelocity = false) override;
    void OnItemClick(UIButton* btn);

protected:
    int TemplateIndexFor(int itemIndex) const override;
    std::unique_ptr<engine::ListViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(engine::ListViewsHolder& holder) override;
    void OnItemIndexChangedDueInsertOrRemove(engine::ListViewsHolder& holder, int oldIndex, bool wasInsert,
                                             int removeOrInsertIndex) override;
    bool IsRecyclable(const engine::ListViewsHolder& holder, int indexOfItemThatWillBecomeVisible,
                      float size) const override;
};

} // namespace RelicGridAdapter
