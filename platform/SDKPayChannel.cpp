/*
 * Adapts the store service to the payment gate's channel by reducing each IAPPurchase to a
 * PayPurchase of success flag, product id and transaction id. A purchase started here answers
 * through the callback of BuyProduct, a redelivered one through OnPurchaseDelivered, and those the
 * store already lists come from EarlierDeliveries.
 */
#include "platform/SDKPayChannel.h"

#include "platform/IAPService.h"
#include "platform/SDKService.h"

#include <utility>

namespace
{
PayPurchase ToPayPurchase(const IAPPurchase& purchase)
{
    return PayPurchase{purchase.success, purchase.productId, purchase.transactionId};
}
} // namespace

// m_Store is a reference, so the store has to outlive the channel. The handler captures this, so
// its connection is held as a member.
SDKPayChannel::SDKPayChannel(IAPService& store) : m_Store(store)
{
    m_Redelivered = store.OnPurchaseRedelivered.Connect(
        [this](const IAPPurchase& purchase) { Raise(OnPurchaseDelivered, ToPayPurchase(purchase)); });
}

SDKPayChannel::~SDKPayChannel() = default;

void SDKPayChannel::BuyProduct(const std::string& productId, engine::Action<const PayPurchase&> onComplete)
{
    m_Store.BuyProductToGrant(productId,
                              [onComplete = std::move(onComplete)](const IAPPurchase& purchase)
                              {
                                  // An empty callback is skipped, not called.
                                  if (onComplete) onComplete(ToPayPurchase(purchase));
                              });
}

void SDKPayChannel::ConfirmPurchase(const std::string& transactionId)
{
    m_Store.ConfirmPurchase(transactionId);
}

void SDKPayChannel::ShowRewardedAd(engine::Action<bool> onComplete)
{
    SDKService::ShowRewardedAd(std::move(onComplete));
}

std::vector<PayPurchase> SDKPayChannel::EarlierDeliveries() const
{
    std::vector<PayPurchase> earlier;
    for (const IAPPurchase& purchase : m_Store.RedeliveredPurchases())
        earlier.push_back(ToPayPurchase(purchase));
    return earlier;
}
