#include "engine/graphics/DrawList.h"

#include <algorithm>

namespace engine
{

DrawItem& DrawList::Add(DrawItem item)
{
    m_Items.push_back(std::move(item));
    return m_Items.back();
}

void DrawList::Sort()
{
    // Items are large: order their indices, then move each item once.
    std::vector<std::uint32_t> order(m_Items.size());
    for (std::uint32_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) { return m_Items[a].order < m_Items[b].order; });
    bool sorted = true;
    for (std::uint32_t i = 0; i < order.size() && sorted; ++i)
        sorted = order[i] == i;
    if (sorted)
        return;
    std::vector<DrawItem> items;
    items.reserve(m_Items.size());
    for (std::uint32_t index : order)
        items.push_back(std::move(m_Items[index]));
    m_Items = std::move(items);
}

const DrawItem* DrawList::FindByObjectName(std::string_view name) const
{
    for (const DrawItem& item : m_Items)
        if (item.objectName == name)
            return &item;
    return nullptr;
}

std::vector<const DrawItem*> DrawList::FindAllByObjectName(std::string_view name) const
{
    std::vector<const DrawItem*> out;
    for (const DrawItem& item : m_Items)
        if (item.objectName == name)
            out.push_back(&item);
    return out;
}

DrawList& DrawList::Mutable()
{
    static DrawList list;
    return list;
}

const DrawList& DrawList::Current()
{
    return Mutable();
}

HandlerList<DrawList&>& DrawList::Contributors()
{
    static HandlerList<DrawList&> handlers;
    return handlers;
}

} // namespace engine
