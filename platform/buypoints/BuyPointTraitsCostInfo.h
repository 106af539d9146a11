/*
 * Carries the gained and the spent amount for traits as doubles, in the same shape as
 * BuyPointTalentCostInfo, with both required.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

// traits_cost_info (12); not sent.
class BuyPointTraitsCostInfo : public BuyPointRecord
{
public:
    double traits_get_num = 0.0;
    double traits_cost_num = 0.0;

    BuyPointTraitsCostInfo(double traitsGetNum, double traitsCostNum)
        : traits_get_num(traitsGetNum), traits_cost_num(traitsCostNum)
    {
    }

    RECORD_FIELDS(BuyPointTraitsCostInfo, traits_get_num, traits_cost_num)
};
