/*
 * Pairs an item id with an amount. Like BuyponitAssets it stands outside the BuyPointRecord
 * hierarchy, but it carries no name.
 */
#pragma once

#include "core/save/RecordFields.h"

#include <cstdint>
#include <string>
#include <utility>

// One item inside BuyPointDungeonCompleted.
class BuyponitInstanceAssets
{
public:
    std::string item_id;
    std::int32_t change_num = 0;

    BuyponitInstanceAssets() = default;
    BuyponitInstanceAssets(std::string itemId, std::int32_t changeNum)
        : item_id(std::move(itemId)), change_num(changeNum)
    {
    }

    RECORD_FIELDS(BuyponitInstanceAssets, item_id, change_num)
};
