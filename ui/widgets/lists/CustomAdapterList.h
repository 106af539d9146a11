#pragma once

#include "engine/ui/ListViewsHolder.h"

// An empty item model and a row holder with no parts of its own, for lists whose rows the
// holder of the list fills itself.
namespace CustomAdapterList
{

class MyListItemModel
{
};

class MyListItemViewsHolder : public engine::ListViewsHolder
{
public:
    void CollectViews() override { engine::ListViewsHolder::CollectViews(); }
};

} // namespace CustomAdapterList
