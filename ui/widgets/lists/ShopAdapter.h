#pragma once

#include "engine/core/Signal.h"
#include "engine/ui/ListViewsHolder.h"
#include "ui/widgets/lists/ListAdapter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine
{
class Image;
class Sprite;
} // namespace engine

class MyText;
class UIButton;

namespace Shop::Lists
{

class MyListItemModel
{
public:
    std::int32_t Id = -1;
    std::int32_t ShowId = -1;
    std::shared_ptr<engine::Sprite> Bg;
    std::shared_ptr<engine::Sprite> TtileBg;
    std::string Name;
};

class MyListItemViewsHolder : public engine::ListViewsHolder
{
public:
    engine::Image* Bg = nullptr;
    engine::Image* TitleBg = nullptr;
    // On the same child as Bg.
    UIButton* ItemBtn = nullptr;
    MyText* TitleTxt = nullptr;

    void CollectViews() override;
};

// A one-template list that can tell which item sits in the middle of the shown range.
class ShopAdapter : public ListAdapter<MyListItemModel>
{
public:
    engine::Signal<ShopAdapter, ModelPtr, MyListItemViewsHolder*> OnUpdateCellViewsHolderNotify;
    engine::Signal<ShopAdapter, ModelPtr, MyListItemViewsHolder*> OnItemClickNotify;

    void Start() override;

    void OnItemBtnClick(UIButton* btn);
    std::vector<MyListItemViewsHolder*> GetViewsHolders() const;
    // nullptr while nothing shows.
    MyListItemViewsHolder* GetCurCenterViewHolders() const;
    ModelPtr GetCurCenterViewData() const;

protected:
    std::unique_ptr<engine::ListViewsHolder> CreateViewsHolder(int itemIndex) override;
    void UpdateViewsHolder(engine::ListViewsHolder& holder) override;
};

} // namespace Shop::Lists
