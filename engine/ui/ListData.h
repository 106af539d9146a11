#pragma once

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/ui/RecyclingListView.h"

#include <string>
#include <utility>
#include <vector>

namespace engine
{

// Whether count items from index all lie in a list of size items. Compared without any sum, so a
// huge count or index cannot overflow into a range that passes.
constexpr bool IsRangeInList(int index, int count, int size)
{
    return index >= 0 && count >= 0 && count <= size && index <= size - count;
}

// The models behind a recycling list (or grid), kept in step with its count: every change of
// the models tells the list. Changes keep the content's start edge still unless asked to keep
// the end edge; the scrolling velocity is kept or stopped as chosen at construction.
template <class T> class ListData
{
public:
    explicit ListData(RecyclingListView* list, bool keepVelocityOnCountChange = true)
        : m_List(list), m_KeepVelocity(keepVelocityOnCountChange)
    {
    }

    int Count() const { return static_cast<int>(m_Items.size()); }
    const std::vector<T>& List() const { return m_Items; }
    // For changes made directly; call NotifyListChangedExternally afterwards.
    std::vector<T>& Mutable() { return m_Items; }
    T& operator[](int index) { return m_Items[static_cast<std::size_t>(index)]; }
    const T& operator[](int index) const { return m_Items[static_cast<std::size_t>(index)]; }
    bool Has(int index) const { return index >= 0 && index < Count(); }

    void ResetItems(std::vector<T> items, bool contentPanelEndEdgeStationary = false)
    {
        m_Items = std::move(items);
        if (RecyclingListView* list = m_List.Get())
            list->ResetItems(Count(), contentPanelEndEdgeStationary, m_KeepVelocity);
    }

    void InsertItems(int index, std::vector<T> items, bool contentPanelEndEdgeStationary = false)
    {
        if (index < 0 || index > Count())
        {
            Log::Error("ListData::InsertItems: index " + std::to_string(index) + " is outside 0.." +
                       std::to_string(Count()));
            return;
        }
        const int added = static_cast<int>(items.size());
        m_Items.insert(m_Items.begin() + index, std::make_move_iterator(items.begin()),
                       std::make_move_iterator(items.end()));
        if (RecyclingListView* list = m_List.Get())
            list->InsertItems(index, added, contentPanelEndEdgeStationary, m_KeepVelocity);
    }
    void InsertItemsAtStart(std::vector<T> items, bool endEdge = false)
    {
        InsertItems(0, std::move(items), endEdge);
    }
    void InsertItemsAtEnd(std::vector<T> items, bool endEdge = false)
    {
        InsertItems(Count(), std::move(items), endEdge);
    }

    void RemoveItems(int index, int count, bool contentPanelEndEdgeStationary = false)
    {
        if (!IsRangeInList(index, count, Count()))
        {
            Log::Error("ListData::RemoveItems: " + std::to_string(count) + " items from " +
                       std::to_string(index) + " are not all in 0.." + std::to_string(Count()));
            return;
        }
        m_Items.erase(m_Items.begin() + index, m_Items.begin() + index + count);
        if (RecyclingListView* list = m_List.Get())
            list->RemoveItems(index, count, contentPanelEndEdgeStationary, m_KeepVelocity);
    }
    void RemoveItemsFromStart(int count, bool endEdge = false) { RemoveItems(0, count, endEdge); }
    // A negative count is refused by RemoveItems (and never subtracted).
    void RemoveItemsFromEnd(int count, bool endEdge = false)
    {
        RemoveItems(count >= 0 ? Count() - count : Count(), count, endEdge);
    }

    // The list was changed through Mutable(): every cell is bound afresh.
    void NotifyListChangedExternally(bool contentPanelEndEdgeStationary = false)
    {
        if (RecyclingListView* list = m_List.Get())
            list->ResetItems(Count(), contentPanelEndEdgeStationary, m_KeepVelocity);
    }

private:
    Handle<RecyclingListView> m_List;
    bool m_KeepVelocity;
    std::vector<T> m_Items;
};

} // namespace engine
