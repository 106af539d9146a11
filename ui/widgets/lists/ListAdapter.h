/*
 * Keeps the models of a recycling list and hands the list operations to a data list tied to this
 * view. A derived adapter calls CreateData, or a list is given through SetData, before items are
 * set; until then the operations log an error and change nothing. Delayed loading runs as a
 * routine that waits and then appends through OnDataRetrieved, while derived adapters read models
 * back with ModelAt.
 */
#pragma once

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/ui/ListData.h"
#include "engine/ui/RecyclingListView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the game's list adapters share on the recycling list: the models behind Data (nullptr
// for an empty slot) changed through the data list's own operations, which refresh the list.
template <class Model> class ListAdapter : public engine::RecyclingListView
{
public:
    using ModelPtr = std::shared_ptr<Model>;
    using DataList = engine::ListData<ModelPtr>;

    DataList* Data() const { return m_Data.get(); }
    void SetData(std::unique_ptr<DataList> data) { m_Data = std::move(data); }

    void SetItems(std::vector<ModelPtr> items)
    {
        if (HasData("SetItems")) m_Data->ResetItems(std::move(items));
    }
    void AddItemsAt(int index, std::vector<ModelPtr> items)
    {
        if (HasData("AddItemsAt")) m_Data->InsertItems(index, std::move(items));
    }
    void RemoveItemsFrom(int index, int count)
    {
        if (HasData("RemoveItemsFrom")) m_Data->RemoveItems(index, count);
    }
    // Half a second later, count empty slots are appended.
    void RetrieveDataAndUpdate(int count) { StartRoutine(FetchMoreItemsFromDataSourceAndUpdate(count)); }

    engine::Routine FetchMoreItemsFromDataSourceAndUpdate(int count)
    {
        co_await engine::WaitForSeconds{0.5f};
        // Default-made shared pointers are null, so a count of 3 appends three empty slots; a
        // negative count such as -2 becomes 0 and adds none.
        OnDataRetrieved(std::vector<ModelPtr>(static_cast<std::size_t>(count < 0 ? 0 : count)));
    }
    void OnDataRetrieved(std::vector<ModelPtr> newItems)
    {
        if (HasData("OnDataRetrieved")) m_Data->InsertItemsAtEnd(std::move(newItems));
    }

protected:
    void CreateData() { m_Data = std::make_unique<DataList>(this, true); }

    ModelPtr ModelAt(int index) const
    {
        // An index the data list does not have gives nullptr, just as an empty slot does, so
        // callers cannot tell the two apart.
        return m_Data != nullptr && m_Data->Has(index) ? (*m_Data)[index] : nullptr;
    }

private:
    bool HasData(const char* operation) const
    {
        if (m_Data != nullptr) return true;
        engine::Log::Error(DebugName() + "." + operation +
                           ": the list has no data yet (set items once it has started)");
        return false;
    }

    std::unique_ptr<DataList> m_Data;
};
