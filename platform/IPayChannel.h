#pragma once

#include "engine/core/Signal.h"

#include <string>
#include <vector>

// The outcome of one store purchase as the gate sees it. A paid purchase carries the store's
// transaction id; it stays pending at the store until ConfirmPurchase.
struct PayPurchase
{
    bool success = false;
    std::string productId;
    std::string transactionId;
};

// What the payment gate asks of the store-purchase and rewarded-ad services. Every answer comes
// on the main thread, on a later frame than the call.
class IPayChannel : public engine::SignalSource<IPayChannel>
{
public:
    virtual ~IPayChannel() = default;

    // Buys one product; onComplete gets the outcome once the store has answered.
    virtual void BuyProduct(const std::string& productId, engine::Action<const PayPurchase&> onComplete) = 0;
    // Tells the store that the purchase's goods are granted and saved, so it is not delivered again.
    virtual void ConfirmPurchase(const std::string& transactionId) = 0;
    // Shows one rewarded ad; true when the reward was earned.
    virtual void ShowRewardedAd(engine::Action<bool> onComplete) = 0;

    // Purchases delivered again before the gate listened and not acknowledged yet.
    virtual std::vector<PayPurchase> EarlierDeliveries() const { return {}; }

    // Paid purchases the store delivers again: not acknowledged in an earlier run, or paid
    // later (a payment that was pending).
    engine::Signal<IPayChannel, const PayPurchase&> OnPurchaseDelivered;
};
