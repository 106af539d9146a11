/*
 * Carries an order's text id, its amount and a flag. Unlike BuyPointOrderFinish it has no
 * pay_method, and it can also be default-constructed.
 */
#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <string>
#include <utility>

// order_init (24); not sent.
class BuyPointOrderInit : public BuyPointRecord
{
public:
    std::string OrderId;
    double pay_amount = 0.0;
    bool is_first_pay = false;

    BuyPointOrderInit() = default;
    BuyPointOrderInit(std::string orderId, double payAmount, bool isFirstPay)
        : OrderId(std::move(orderId)), pay_amount(payAmount), is_first_pay(isFirstPay)
    {
    }

    RECORD_FIELDS(BuyPointOrderInit, OrderId, pay_amount, is_first_pay)
};
