/*
 * Wraps another pay channel so that a test can act at the moment just before a purchase is
 * acknowledged. Calls go inward to the wrapped channel, while its deliveries are raised again on
 * this object's own signal.
 */
#pragma once

#include "platform/IPayChannel.h"
#include "support/SignalTestPeer.h"

#include "engine/core/Connection.h"

#include <functional>
#include <string>
#include <vector>

namespace platform_test
{

// Passes everything on to another channel, with a hook before each acknowledgement.
class HookedPayChannel final : public IPayChannel
{
public:
    explicit HookedPayChannel(IPayChannel& inner) : m_Inner(inner)
    {
        // Listeners connect to the wrapper, so without this relay they would miss what the inner
        // channel delivers.
        m_Delivered = inner.OnPurchaseDelivered.Connect(
            [this](const PayPurchase& purchase)
            { engine::SignalTestPeer::Raise(OnPurchaseDelivered, purchase); });
    }

    void BuyProduct(const std::string& productId, engine::Action<const PayPurchase&> onComplete) override
    {
        m_Inner.BuyProduct(productId, std::move(onComplete));
    }
    void ConfirmPurchase(const std::string& transactionId) override
    {
        // An unset hook is skipped; std::function would throw if called empty.
        if (BeforeConfirm) BeforeConfirm();
        m_Inner.ConfirmPurchase(transactionId);
    }
    void ShowRewardedAd(engine::Action<bool> onComplete) override
    {
        m_Inner.ShowRewardedAd(std::move(onComplete));
    }
    std::vector<PayPurchase> EarlierDeliveries() const override { return m_Inner.EarlierDeliveries(); }

    std::function<void()> BeforeConfirm;

private:
    // Held by reference, so the inner channel must outlive the wrapper.
    IPayChannel& m_Inner;
    engine::Connection m_Delivered;
};

} // namespace platform_test
