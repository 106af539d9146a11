/*
 * Holds one spending event as plain public fields: what was spent, why, how much, and the balance
 * left. A default-made record has empty texts and zeros, to be assigned afterwards.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// asset_cost (36): gems, ore or keys spent; the amount and the balance after it.
class BuyPointAssetConst : public BuyPointRecord
{
public:
    std::string asset_cost_id;
    std::string asset_cost_name;
    std::string asset_cost_reason;
    std::int32_t asset_cost_amount = 0;
    std::int32_t asset_cost_after = 0;

    BuyPointAssetConst() = default;
    // The amount comes before the balance, and both are int32, so swapped arguments would still
    // compile. Spending 30 of 100 is passed as 30, 70.
    BuyPointAssetConst(std::string assetCostId, std::string assetCostName, std::string assetCostReason,
                       std::int32_t assetCostAmount, std::int32_t assetCostAfter)
        : asset_cost_id(std::move(assetCostId)), asset_cost_name(std::move(assetCostName)),
          asset_cost_reason(std::move(assetCostReason)), asset_cost_amount(assetCostAmount),
          asset_cost_after(assetCostAfter)
    {
    }

    RECORD_FIELDS(BuyPointAssetConst, asset_cost_id, asset_cost_name, asset_cost_reason, asset_cost_amount,
                  asset_cost_after)
};
