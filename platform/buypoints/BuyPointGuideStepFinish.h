/*
 * Pairs a guide's name with two step numbers, set together by the constructor and listed for
 * RECORD_FIELDS in declaration order.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// guide_step_finish (34): a guide step shown.
class BuyPointGuideStepFinish : public BuyPointRecord
{
public:
    std::string guide_name;
    std::int32_t guide_steps = 0;
    std::int32_t total_guide_steps = 0;

    // The name comes by value and is moved in, so a temporary costs no copy.
    BuyPointGuideStepFinish(std::string guideName, std::int32_t guideSteps, std::int32_t totalGuideSteps)
        : guide_name(std::move(guideName)), guide_steps(guideSteps), total_guide_steps(totalGuideSteps)
    {
    }

    RECORD_FIELDS(BuyPointGuideStepFinish, guide_name, guide_steps, total_guide_steps)
};
