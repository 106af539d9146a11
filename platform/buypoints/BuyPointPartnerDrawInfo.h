/*
 * Snapshot of four draw numbers for partners, with the same shape as BuyPointSkillDrawInfo but its
 * own member names.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// partner_draw_info (9): a gem draw of partners, with the draw counters after it.
class BuyPointPartnerDrawInfo : public BuyPointRecord
{
public:
    std::int32_t partner_lucky_lv = 0;
    std::int32_t partner_draw_500 = 0;
    std::int32_t partner_draw_1500 = 0;
    std::int32_t partner_draw_ads = 0;

    // Four arguments of one type, so the compiler can't catch a wrong order: lucky level, 500,
    // 1500, then ads.
    BuyPointPartnerDrawInfo(std::int32_t partnerLuckyLv, std::int32_t partnerDraw500,
                            std::int32_t partnerDraw1500, std::int32_t partnerDrawAds)
        : partner_lucky_lv(partnerLuckyLv), partner_draw_500(partnerDraw500),
          partner_draw_1500(partnerDraw1500), partner_draw_ads(partnerDrawAds)
    {
    }

    RECORD_FIELDS(BuyPointPartnerDrawInfo, partner_lucky_lv, partner_draw_500, partner_draw_1500,
                  partner_draw_ads)
};
