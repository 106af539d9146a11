/*
 * Turns a list of product ids into priced products. Without a catalogue file each id is sold at
 * the default price under its own name; with one, the file is checked in full and then filtered by
 * the ids. One bad entry refuses the whole file, even if nobody asked for that product.
 */
#include "sdk/store/StoreCatalog.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace sdk
{
namespace
{

std::optional<double> ReadPrice(const nlohmann::json& value)
{
    double price = 0.0;
    if (value.is_number())
        price = value.get<double>();
    else if (value.is_string())
    {
        const std::string& text = value.get_ref<const std::string&>();
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), price);
        // The whole text must be the number: "0.99" passes, while "0.99 USD", " 1" and an empty
        // text do not.
        if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    }
    else
        return std::nullopt;
    // Needed after parsing too, since from_chars accepts "inf" and "nan" as numbers.
    if (!std::isfinite(price) || price < 0.0) return std::nullopt;
    return price;
}

} // namespace

std::optional<std::vector<StoreProduct>>
StoreCatalog::Load(const std::filesystem::path& dataFolder, const std::vector<std::string>& productIds,
                   double defaultPrice, const std::string& defaultCurrency, std::string& error)
{
    const std::filesystem::path file = dataFolder / FileName;
    std::error_code exists;
    if (!std::filesystem::exists(file, exists))
    {
        std::vector<StoreProduct> products;
        for (const std::string& id : productIds)
            products.push_back({id, id, defaultPrice, PriceText(defaultPrice), defaultCurrency});
        return products;
    }

    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    const auto fail = [&](const std::string& why) -> std::optional<std::vector<StoreProduct>>
    {
        error = file.string() + ": " + why;
        engine::Log::Failure(error);
        return std::nullopt;
    };
    // Catches a file that could not be opened. An empty one gets past this and is refused below as
    // no product list.
    if (!in.good() && !in.eof()) return fail("cannot be read");
    if (!json.is_object() || !json.contains("products") || !json["products"].is_array())
        return fail("not a product list (an object with a \"products\" array)");

    std::map<std::string, StoreProduct> listed;
    std::size_t row = 0;
    for (const nlohmann::json& entry : json["products"])
    {
        const std::string where = "products[" + std::to_string(row++) + "]";
        if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_string() ||
            entry["id"].get<std::string>().empty())
            return fail(where + ".id is missing or not a text");
        const std::string id = entry["id"].get<std::string>();
        // Only a missing price takes the default; one that is present but unusable fails the load.
        std::optional<double> price = entry.contains("price") ? ReadPrice(entry["price"]) : defaultPrice;
        if (!price) return fail(where + ".price is not a price");
        std::string currency = defaultCurrency;
        if (entry.contains("currency"))
        {
            if (!entry["currency"].is_string()) return fail(where + ".currency is not a text");
            currency = entry["currency"].get<std::string>();
        }
        std::string name = id;
        // A name that is no text falls back to the id, unlike a wrong price or currency.
        if (entry.contains("name") && entry["name"].is_string()) name = entry["name"].get<std::string>();
        // A later entry with the same id replaces the earlier one.
        listed[id] = {id, name, *price, PriceText(*price), currency};
    }

    std::vector<StoreProduct> products;
    // The result follows the order of productIds. Ids not in the file are left out without an
    // error, so the list may be empty.
    for (const std::string& id : productIds)
    {
        const auto found = listed.find(id);
        if (found != listed.end()) products.push_back(found->second);
    }
    return products;
}

std::string StoreCatalog::PriceText(double price)
{
    char text[32];
    // Always two decimals and no currency: 5 gives "5.00", 1.239 gives "1.24". Longer text is cut
    // at 31 characters.
    std::snprintf(text, sizeof text, "%.2f", price);
    return text;
}

} // namespace sdk
