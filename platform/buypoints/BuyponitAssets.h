/*
 * Small value type giving an item's id, name and amount. It doesn't derive from BuyPointRecord, so
 * it travels inside a record's vector, not as an event itself.
 */
#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>
#include <string>
#include <utility>

// One item inside the task and diary records.
class BuyponitAssets
{
public:
    std::string asset_id;
    std::string asset_name;
    std::int32_t change_amount = 0;

    BuyponitAssets() = default;
    BuyponitAssets(std::string assetId, std::string assetName, std::int32_t changeAmount)
        : asset_id(std::move(assetId)), asset_name(std::move(assetName)), change_amount(changeAmount)
    {
    }

    RECORD_FIELDS(BuyponitAssets, asset_id, asset_name, change_amount)
};
