#include "engine/graphics/DrawList.h"

#include <algorithm>

namespace engine
{

void DrawList::Clear()
{
    if (m_Building)
    {
        m_Staged.clear();
        m_OwnedCount = 0;
        return;
    }
    m_Published.clear();
    if (m_Items.empty())
        return;
    m_Items.clear();
    ++m_Version;
}

DrawItem& DrawList::Add(DrawItem item)
{
    if (!m_Building)
    {
        m_Items.push_back(std::move(item));
        m_Published.clear();
        ++m_Version;
        return m_Items.back();
    }
    if (m_OwnedCount == m_Owned.size())
        m_Owned.push_back(std::move(item));
    else
        m_Owned[m_OwnedCount] = std::move(item);
    DrawItem& slot = m_Owned[m_OwnedCount++];
    m_Staged.push_back({&slot, 0});
    return slot;
}

std::uint64_t DrawList::NewStamp()
{
    static std::uint64_t stamps = 0;
    return ++stamps;
}

void DrawList::AddShared(const DrawItem& item, std::uint64_t stamp)
{
    if (!m_Building)
    {
        Add(item);
        return;
    }
    m_Staged.push_back({&item, stamp});
}

void DrawList::Sort()
{
    if (m_Building)
        return; // EndBuild orders the build
    // Items are large: order their indices, then move each item once.
    m_Order.resize(m_Items.size());
    for (std::uint32_t i = 0; i < m_Order.size(); ++i)
        m_Order[i] = i;
    std::stable_sort(m_Order.begin(), m_Order.end(), [this](std::uint32_t a, std::uint32_t b) { return m_Items[a].order < m_Items[b].order; });
    bool sorted = true;
    for (std::uint32_t i = 0; i < m_Order.size() && sorted; ++i)
        sorted = m_Order[i] == i;
    if (sorted)
        return;
    std::vector<DrawItem> items;
    items.reserve(m_Items.size());
    for (std::uint32_t index : m_Order)
        items.push_back(std::move(m_Items[index]));
    m_Items = std::move(items);
    m_Published.clear();
    ++m_Version;
}

void DrawList::SwapItems(std::vector<DrawItem>& items)
{
    m_Items.swap(items);
    m_Published.clear();
    ++m_Version;
}

void DrawList::BeginBuild()
{
    m_Building = true;
    m_Staged.clear();
    m_OwnedCount = 0;
}

void DrawList::EndBuild()
{
    m_Building = false;
    std::stable_sort(m_Staged.begin(), m_Staged.end(), [](const Staged& a, const Staged& b) { return a.item->order < b.item->order; });
    bool changed = m_Staged.size() != m_Items.size();
    if (m_Items.size() > m_Staged.size())
        m_Items.erase(m_Items.begin() + static_cast<std::ptrdiff_t>(m_Staged.size()), m_Items.end());
    m_Published.resize(m_Items.size(), Staged{nullptr, 0});
    m_Items.reserve(m_Staged.size());
    for (std::size_t i = 0; i < m_Staged.size(); ++i)
    {
        const Staged& staged = m_Staged[i];
        if (i == m_Items.size())
        {
            m_Items.push_back(*staged.item);
            m_Published.push_back(staged);
            continue;
        }
        if (staged.stamp != 0 && staged == m_Published[i])
            continue; // the same kept item, unchanged by its owner's word
        if (!(m_Items[i] == *staged.item))
        {
            m_Items[i] = *staged.item;
            changed = true;
        }
        m_Published[i] = staged;
    }
    m_Staged.clear();
    m_OwnedCount = 0;
    if (changed)
        ++m_Version;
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
