/*
 * Carries four int32 counters that start at 0; there is no constructor taking values, so a caller
 * assigns the fields after making the record.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// bless_use_info (20); not sent.
class BuyPointBlessUseInfo : public BuyPointRecord
{
public:
    std::int32_t gold_bless_num = 0;
    std::int32_t atk_bless_num = 0;
    std::int32_t cd_bless_num = 0;
    std::int32_t bless_ads = 0;

    BuyPointBlessUseInfo() = default;

    RECORD_FIELDS(BuyPointBlessUseInfo, gold_bless_num, atk_bless_num, cd_bless_num, bless_ads)
};
