/*
 * Pairs a day number with a gift text. There is no default constructor, so a record is made with
 * both values; the text is moved in.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <cstdint>
#include <string>
#include <utility>

// daily_sign_up (33): a day of the sign-in calendar signed.
class BuyPointDailySignUp : public BuyPointRecord
{
public:
    std::int32_t day_num = 0;
    std::string day_gift;

    BuyPointDailySignUp(std::int32_t dayNum, std::string dayGift)
        : day_num(dayNum), day_gift(std::move(dayGift))
    {
    }

    RECORD_FIELDS(BuyPointDailySignUp, day_num, day_gift)
};
