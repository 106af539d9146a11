/*
 * Holds two draw counts that the constructor requires together, since no default constructor
 * exists, and names both to RECORD_FIELDS.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// lucky_draw_info (21); not sent.
class BuyPointLuckyDrawInfo : public BuyPointRecord
{
public:
    std::int32_t free_draw_num = 0;
    std::int32_t ads_draw_num = 0;

    BuyPointLuckyDrawInfo(std::int32_t freeDrawNum, std::int32_t adsDrawNum)
        : free_draw_num(freeDrawNum), ads_draw_num(adsDrawNum)
    {
    }

    RECORD_FIELDS(BuyPointLuckyDrawInfo, free_draw_num, ads_draw_num)
};
