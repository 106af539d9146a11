/*
 * Holds one gain as plain public fields, either passed together to the constructor or assigned to
 * a default-made record.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// asset_get (35): gems or keys gained; the amount and the balance after it.
class BuyPointAssetGet : public BuyPointRecord
{
public:
    std::string asset_get_id;
    std::string asset_get_name;
    std::string asset_get_reason;
    std::int32_t asset_get_amount = 0;
    std::int32_t asset_get_after = 0;

    BuyPointAssetGet() = default;
    // The last two arguments share a type, so their order matters: the amount gained, then the
    // balance that already includes it. Gaining 50 on top of 100 is passed as 50, 150.
    BuyPointAssetGet(std::string assetGetId, std::string assetGetName, std::string assetGetReason,
                     std::int32_t assetGetAmount, std::int32_t assetGetAfter)
        : asset_get_id(std::move(assetGetId)), asset_get_name(std::move(assetGetName)),
          asset_get_reason(std::move(assetGetReason)), asset_get_amount(assetGetAmount),
          asset_get_after(assetGetAfter)
    {
    }

    RECORD_FIELDS(BuyPointAssetGet, asset_get_id, asset_get_name, asset_get_reason, asset_get_amount,
                  asset_get_after)
};
