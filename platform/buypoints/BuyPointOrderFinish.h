#pragma once

#include "core/save/RecordFields.h"
#include "platform/buypoints/BuyPointRecord.h"

#include <string>
#include <utility>

// order_finish (25): a store purchase completed.
class BuyPointOrderFinish : public BuyPointRecord
{
public:
    // the store product id
    std::string OrderId;
    // the gate passes 1
    double pay_amount = 0.0;
    // the player's has-paid flag when the record is built; the purchase has already set it
    bool is_first_pay = false;
    std::string pay_method;

    BuyPointOrderFinish(std::string orderId, double payAmount, bool isFirstPay)
        : OrderId(std::move(orderId)), pay_amount(payAmount), is_first_pay(isFirstPay), pay_method("微信")
    {
    }

    RECORD_FIELDS(BuyPointOrderFinish, OrderId, pay_amount, is_first_pay, pay_method)
};
