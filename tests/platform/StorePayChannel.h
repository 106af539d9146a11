/*
 * Adapts a store SDK to the pay channel interface for tests, with no backend in between.
 * BuyProduct notes a product as being bought until the SDK answers; the subscription made in the
 * constructor reads that same list to decide whether a processed notice is passed on through
 * OnPurchaseDelivered.
 */
#pragma once

#include "platform/IPayChannel.h"
#include "sdk/store/IStoreSdk.h"

#include "engine/core/Connection.h"

#include <algorithm>
#include <string>
#include <vector>

namespace platform_test
{

// The gate's store side straight on a store SDK: a processed notice for a product being
// bought is that purchase's answer; any other is a delivery again. Ads are never shown.
class StorePayChannel final : public IPayChannel
{
public:
    explicit StorePayChannel(sdk::IStoreSdk& store) : m_Store(store)
    {
        m_Processed = store.OnPurchaseProcessed.Connect(
            [this](const sdk::StoreProduct& product)
            {
                const auto buying = std::find(m_Buying.begin(), m_Buying.end(), product.definitionId);
                if (buying != m_Buying.end()) return;
                OnPurchaseDelivered.Invoke(PayPurchase{true, product.definitionId, product.transactionId});
            });
    }

    void BuyProduct(const std::string& productId, engine::Action<const PayPurchase&> onComplete) override
    {
        // Noted before Purchase, so a notice raised from inside that call already finds the id and
        // is not reported as a second delivery.
        m_Buying.push_back(productId);
        m_Store.Purchase(productId,
                         [this, productId, onComplete](const sdk::StorePurchaseResult& result)
                         {
                             const auto buying = std::find(m_Buying.begin(), m_Buying.end(), productId);
                             // Erases a single entry, so another purchase of the same product
                             // still open keeps its own.
                             if (buying != m_Buying.end()) m_Buying.erase(buying);
                             const bool paid = result.status == sdk::StoreStatus::Success;
                             onComplete(PayPurchase{paid, productId, paid ? result.product.transactionId : ""});
                         });
    }
    void ConfirmPurchase(const std::string& transactionId) override
    {
        if (BeforeConfirm) BeforeConfirm();
        m_Store.ConfirmPendingPurchase(transactionId);
    }
    void ShowRewardedAd(engine::Action<bool> onComplete) override { onComplete(false); }

    // Optional hook, run just before the store is told to confirm.
    std::function<void()> BeforeConfirm;

private:
    sdk::IStoreSdk& m_Store;
    std::vector<std::string> m_Buying;
    engine::Connection m_Processed;
};

} // namespace platform_test
