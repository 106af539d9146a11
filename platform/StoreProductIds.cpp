/*
 * Builds the list of store product ids by parsing three JSON tables directly. FromContent loads
 * each table's text and passes it to Collect, which appends the order ids it finds to one shared
 * list. Duplicates are checked against that list, so an id found in two tables keeps its first
 * place. A table or row that cannot be read is logged and skipped, and the rest still count.
 */
#include "platform/StoreProductIds.h"

#include "tables/TableReader.h"

#include "engine/content/ContentSystem.h"
#include "engine/content/TextAsset.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>

std::vector<std::string> StoreProductIds::FromContent()
{
    std::vector<std::string> ids;
    if (!engine::ContentSystem::IsInitialized())
    {
        engine::Log::Failure("no content: the store is started without products");
        return ids;
    }
    // Each pair is a file name and the key of its row array: the first reads GiftArray from
    // Jsons/GiftTable.json.
    static constexpr const char* Tables[][2] = {
        {"GiftTable", "GiftArray"}, {"DiamondTable", "DiamondArray"}, {"PassesTable", "PassesArray"}};
    for (const auto& [tableName, arrayName] : Tables)
    {
        const std::string address = std::string("Jsons/") + tableName + ".json";
        const auto handle = engine::ContentSystem::LoadSync<engine::TextAsset>(address);
        const auto asset = handle.Result();
        if (!asset)
            engine::Log::Failure(address + " could not be loaded");
        else
            Collect(asset->Text(), tableName, arrayName, ids);
        // Released only after Collect has read the text, and also when the load gave no asset.
        handle.Release();
    }
    return ids;
}

void StoreProductIds::Collect(const std::string& text, const std::string& tableName,
                              const std::string& arrayName, std::vector<std::string>& ids)
{
    // The false turns exceptions off: malformed text gives a discarded value, which is not an
    // object and so ends in the failure branch below.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    const auto rows = root.is_object() ? root.find(arrayName) : root.end();
    if (!root.is_object() || rows == root.end() || !rows->is_array())
    {
        engine::Log::Failure(tableName + " has no " + arrayName + " list");
        return;
    }
    for (std::size_t index = 0; index < rows->size(); ++index)
    {
        const nlohmann::json& row = (*rows)[index];
        // Names the row for the log by its Id, or by its zero-based index without one, so the
        // third row is "row 2".
        const std::string place =
            row.is_object() && row.contains("Id") ? "Id " + row["Id"].dump() : "row " + std::to_string(index);
        // A row without an order id is not sold in the store (a free or a gem-paid gift).
        if (row.is_object() && !row.contains("OrderId")) continue;
        std::string orderId;
        // A row that is not an object gets past the check above, so it is caught here before
        // OrderId is looked up in it.
        if (!row.is_object() || !TableReader::ReadValue(row["OrderId"], orderId))
        {
            engine::Log::Failure(tableName + " " + place + " OrderId is not a text");
            continue;
        }
        // Rows with "a", "", "a" and "b" add just "a" and "b".
        if (orderId.empty() || std::find(ids.begin(), ids.end(), orderId) != ids.end()) continue;
        ids.push_back(std::move(orderId));
    }
}
