#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <string>
#include <utility>

// ads_play_info (40); not sent. Its ads_status is a text, unlike BuyPointOtherAdsInfo's.
class BuyPointAdsPlayInfo : public BuyPointRecord
{
public:
    std::string ads_page;
    std::string ads_status;

    BuyPointAdsPlayInfo(std::string adsPage, std::string adsStatus)
        : ads_page(std::move(adsPage)), ads_status(std::move(adsStatus))
    {
    }

    RECORD_FIELDS(BuyPointAdsPlayInfo, ads_page, ads_status)
};
