#pragma once

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/ListData.h"
#include "engine/ui/RecyclingGridView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class UIButton;

// What the game's grid adapters share on the recycling grid: the models behind Data (a model
// per cell, nullptr for an empty slot), the list operations, and finding the cell of a tapped
// button. Holder is the adapter's cell views holder.
template <class Model, class Holder> class GridAdapter : public engine::RecyclingGridView
{
public:
    using ModelPtr = std::shared_ptr<Model>;
    using DataList = engine::ListData<ModelPtr>;

    DataList* Data() const { return m_Data.get(); }
    void SetData(std::unique_ptr<DataList> data) { m_Data = std::move(data); }

    // Replaces every model and refreshes the grid.
    void SetItems(std::vector<ModelPtr> items)
    {
        if (!HasData("SetItems")) return;
        m_Data->ResetItems(std::move(items));
    }

    void AddItemsAt(int index, std::vector<ModelPtr> items)
    {
        if (!HasData("AddItemsAt")) return;
        std::vector<ModelPtr>& list = m_Data->Mutable();
        if (index < 0 || index > static_cast<int>(list.size()))
        {
            engine::Log::Error(DebugName() + ".AddItemsAt: index " + std::to_string(index) +
                               " is outside 0.." + std::to_string(list.size()));
            return;
        }
        list.insert(list.begin() + index, std::make_move_iterator(items.begin()),
                    std::make_move_iterator(items.end()));
        m_Data->NotifyListChangedExternally();
    }

    void RemoveItemsFrom(int index, int count)
    {
        if (!HasData("RemoveItemsFrom")) return;
        std::vector<ModelPtr>& list = m_Data->Mutable();
        if (!engine::IsRangeInList(index, count, static_cast<int>(list.size())))
        {
            engine::Log::Error(DebugName() + ".RemoveItemsFrom: " + std::to_string(count) + " items from " +
                               std::to_string(index) + " are not all in 0.." + std::to_string(list.size()));
            return;
        }
        list.erase(list.begin() + index, list.begin() + index + count);
        m_Data->NotifyListChangedExternally();
    }

    // Half a second later, count empty slots are appended.
    void RetrieveDataAndUpdate(int count) { StartRoutine(FetchMoreItemsFromDataSourceAndUpdate(count)); }

    engine::Routine FetchMoreItemsFromDataSourceAndUpdate(int count)
    {
        co_await engine::WaitForSeconds{0.5f};
        OnDataRetrieved(std::vector<ModelPtr>(static_cast<std::size_t>(count < 0 ? 0 : count)));
    }

    void OnDataRetrieved(std::vector<ModelPtr> newItems)
    {
        if (!HasData("OnDataRetrieved")) return;
        std::vector<ModelPtr>& list = m_Data->Mutable();
        list.insert(list.end(), std::make_move_iterator(newItems.begin()),
                    std::make_move_iterator(newItems.end()));
        m_Data->NotifyListChangedExternally();
    }

protected:
    // The data list keeps the scrolling velocity when the count changes.
    void CreateData() { m_Data = std::make_unique<DataList>(this, true); }

    // nullptr for an empty slot, or a cell past the models.
    ModelPtr ModelAt(int index) const
    {
        return m_Data != nullptr && m_Data->Has(index) ? (*m_Data)[index] : nullptr;
    }

    std::unique_ptr<engine::CellViewsHolder> CreateCellViewsHolder(int /*cellIndex*/) override
    {
        return std::make_unique<Holder>();
    }

    // The first visible cell whose button of that kind is the tapped one; nullptr when none.
    Holder* FindCell(const UIButton* btn, UIButton* Holder::*part) const
    {
        if (btn == nullptr) return nullptr;
        for (int i = 0; i < GetNumVisibleCells(); ++i)
        {
            auto* holder = dynamic_cast<Holder*>(GetCellViewsHolder(i));
            if (holder != nullptr && holder->*part == btn) return holder;
        }
        return nullptr;
    }

private:
    bool HasData(const char* operation) const
    {
        if (m_Data != nullptr) return true;
        engine::Log::Error(DebugName() + "." + operation +
                           ": the grid has no data yet (set items once it has started)");
        return false;
    }

    std::unique_ptr<DataList> m_Data;
};
