/*
 * Pairs a page text with an integer status. Both must be given at construction, because the
 * declared constructor suppresses the default one.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// other_ads_info (23); not sent. Its ads_status is an int, unlike BuyPointAdsPlayInfo's.
class BuyPointOtherAdsInfo : public BuyPointRecord
{
public:
    std::string ads_page;
    std::int32_t ads_status = 0;

    BuyPointOtherAdsInfo(std::string adsPage, std::int32_t adsStatus)
        : ads_page(std::move(adsPage)), ads_status(adsStatus)
    {
    }

    RECORD_FIELDS(BuyPointOtherAdsInfo, ads_page, ads_status)
};
