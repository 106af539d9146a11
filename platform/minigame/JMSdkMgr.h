#pragma once

#include <cstdint>

// Kept for the publishing platform; nothing uses it.
class JMSdkMgr
{
public:
    enum class PayKey : std::int32_t
    {
        NewComerPack = 0,
        FirstPurchase = 1,
        MonthlySubscription = 2,
        HuntingFund = 3,
    };
};
