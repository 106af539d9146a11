#pragma once

#include "sdk/store/StoreProduct.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace sdk
{

// The stand-in store's product list: <data>/sdk_store_products.json,
//   {"products": [{"id": "gift_1", "name": "Gift", "price": "4.99", "currency": "USD"}, ...]}
// (price a decimal text or a number). Without the file every product asked for is sold at
// the default price and currency, so the game can be played before a list is written.
class StoreCatalog
{
public:
    static constexpr const char* FileName = "sdk_store_products.json";

    // The products among productIds, in that order; nullopt (logged, with the reason in
    // error) when the file exists but cannot be read or is not such a list. Ids the list does
    // not hold are left out.
    static std::optional<std::vector<StoreProduct>>
    Load(const std::filesystem::path& dataFolder, const std::vector<std::string>& productIds,
         double defaultPrice, const std::string& defaultCurrency, std::string& error);

    // The price as a store shows it: two decimals.
    static std::string PriceText(double price);
};

} // namespace sdk
