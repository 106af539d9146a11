/*
 * Snapshot of four draw numbers for skills, the counterpart of BuyPointPartnerDrawInfo.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>

// skill_draw_info (4): a gem draw of skills, with the draw counters after it.
class BuyPointSkillDrawInfo : public BuyPointRecord
{
public:
    std::int32_t skill_lucky_lv = 0;
    std::int32_t skill_draw_500 = 0;
    std::int32_t skill_draw_1500 = 0;
    std::int32_t skill_draw_ads = 0;

    // Arguments follow declaration order: lucky level, 500, 1500, then ads. They share one type,
    // so a swapped pair would still compile.
    BuyPointSkillDrawInfo(std::int32_t skillLuckyLv, std::int32_t skillDraw500, std::int32_t skillDraw1500,
                          std::int32_t skillDrawAds)
        : skill_lucky_lv(skillLuckyLv), skill_draw_500(skillDraw500), skill_draw_1500(skillDraw1500),
          skill_draw_ads(skillDrawAds)
    {
    }

    RECORD_FIELDS(BuyPointSkillDrawInfo, skill_lucky_lv, skill_draw_500, skill_draw_1500, skill_draw_ads)
};
