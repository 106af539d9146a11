/*
 * Runs a list with a single row template: rows are made and wired to a click handler, then given
 * to listeners to fill at each bind. Taps and the centre queries both work on the rows that
 * GetViewsHolders collects from the visible ones, and turn a row into its model by its current
 * index.
 */
#include "ui/widgets/lists/ShopAdapter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "ui/text/MyText.h"
#include "ui/widgets/buttons/UIButton.h"

namespace Shop::Lists
{

void MyListItemViewsHolder::CollectViews()
{
    engine::ListViewsHolder::CollectViews();
    Bg = Find<engine::Image>("Views/Bg");
    TitleBg = Find<engine::Image>("Views/TitleBg");
    // The same object as Bg above: its image is the background and its button makes the whole
    // background tappable.
    ItemBtn = Find<UIButton>("Views/Bg");
    TitleTxt = Find<MyText>("Views/TitleTxt");
}

void ShopAdapter::Start()
{
    CreateData();
    ListAdapter::Start();
}

std::unique_ptr<engine::ListViewsHolder> ShopAdapter::CreateViewsHolder(int)
{
    engine::GameObject* root = InstantiateTemplate(0);
    if (root == nullptr) return nullptr;
    auto holder = std::make_unique<MyListItemViewsHolder>();
    AttachRoot(*holder, root, 0);
    if (holder->ItemBtn != nullptr)
        holder->ItemBtn->OnClickNotify.Add(engine::Action<UIButton*>(this, &ShopAdapter::OnItemBtnClick));
    return holder;
}

void ShopAdapter::UpdateViewsHolder(engine::ListViewsHolder& holder)
{
    ListAdapter::UpdateViewsHolder(holder);
    OnUpdateCellViewsHolderNotify.Invoke(ModelAt(holder.ItemIndex()),
                                         dynamic_cast<MyListItemViewsHolder*>(&holder));
}

void ShopAdapter::OnItemBtnClick(UIButton* btn)
{
    if (btn == nullptr) return;
    for (MyListItemViewsHolder* holder : GetViewsHolders())
    {
        if (holder->ItemBtn != btn) continue;
        OnItemClickNotify.Invoke(ModelAt(holder->ItemIndex()), holder);
        return;
    }
}

std::vector<MyListItemViewsHolder*> ShopAdapter::GetViewsHolders() const
{
    std::vector<MyListItemViewsHolder*> holders;
    // A fresh list of pointers the caller does not own, in the order VisibleHolders gives.
    for (engine::ListViewsHolder* shown : VisibleHolders())
        if (auto* holder = dynamic_cast<MyListItemViewsHolder*>(shown)) holders.push_back(holder);
    return holders;
}

MyListItemViewsHolder* ShopAdapter::GetCurCenterViewHolders() const
{
    const std::vector<MyListItemViewsHolder*> holders = GetViewsHolders();
    if (holders.empty()) return nullptr;
    // The middle is taken by count, not by position on screen: 5 rows give index 2, and 4 rows
    // also give index 2, the later of the middle pair.
    return holders[holders.size() / 2];
}

ShopAdapter::ModelPtr ShopAdapter::GetCurCenterViewData() const
{
    const MyListItemViewsHolder* holder = GetCurCenterViewHolders();
    return holder != nullptr ? ModelAt(holder->ItemIndex()) : nullptr;
}

} // namespace Shop::Lists
