/*
 * Lets a test play the store and the ad service by hand. Requests wait in two queues, one for
 * purchases and one for ads, until the test answers the oldest of that kind. Deliveries bypass the
 * queues and go straight out through the signal.
 */
#pragma once

#include "platform/IPayChannel.h"
#include "support/SignalTestPeer.h"

#include <string>
#include <vector>

namespace platform_test
{

// Store and ad services that answer when the test says so, and note what they were asked.
class FakePayChannel final : public IPayChannel
{
public:
    void BuyProduct(const std::string& productId, engine::Action<const PayPurchase&> onComplete) override
    {
        Bought.push_back(productId);
        m_Purchases.push_back({productId, std::move(onComplete)});
    }
    void ConfirmPurchase(const std::string& transactionId) override { Confirmed.push_back(transactionId); }
    void ShowRewardedAd(engine::Action<bool> onComplete) override
    {
        ++AdsShown;
        m_Ads.push_back(std::move(onComplete));
    }

    // Answers the oldest purchase asked for; a paid one gets transactionId.
    void AnswerPurchase(bool success, const std::string& transactionId = "tx-1")
    {
        // With nothing waiting, an answer is silently dropped.
        if (m_Purchases.empty()) return;
        Pending pending = std::move(m_Purchases.front());
        // The request leaves the queue before its callback runs, so a callback that buys again can
        // append without disturbing this one.
        m_Purchases.erase(m_Purchases.begin());
        // A failed purchase carries its product id but an empty transaction id.
        PayPurchase purchase{success, pending.productId, success ? transactionId : std::string()};
        pending.onComplete(purchase);
    }
    void AnswerAd(bool success)
    {
        if (m_Ads.empty()) return;
        engine::Action<bool> onComplete = std::move(m_Ads.front());
        m_Ads.erase(m_Ads.begin());
        onComplete(success);
    }
    void Deliver(const std::string& productId, const std::string& transactionId)
    {
        // No request is needed first, as with a purchase left from an earlier run.
        Raise(OnPurchaseDelivered, PayPurchase{true, productId, transactionId});
    }
    std::size_t Waiting() const { return m_Purchases.size() + m_Ads.size(); }

    std::vector<std::string> Bought;
    std::vector<std::string> Confirmed;
    int AdsShown = 0;

private:
    struct Pending
    {
        std::string productId;
        engine::Action<const PayPurchase&> onComplete;
    };
    std::vector<Pending> m_Purchases;
    std::vector<engine::Action<bool>> m_Ads;
};

} // namespace platform_test
