/*
 * Carries the gained and the spent amount as two doubles, so fractional values fit, and both are
 * required at construction.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

// talent_cost_info (11); not sent.
class BuyPointTalentCostInfo : public BuyPointRecord
{
public:
    double talent_get_num = 0.0;
    double talent_cost_num = 0.0;

    BuyPointTalentCostInfo(double talentGetNum, double talentCostNum)
        : talent_get_num(talentGetNum), talent_cost_num(talentCostNum)
    {
    }

    RECORD_FIELDS(BuyPointTalentCostInfo, talent_get_num, talent_cost_num)
};
