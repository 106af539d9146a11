#pragma once

#include "platform/IPayChannel.h"

#include "engine/core/Connection.h"

class IAPService;

// The payment gate's services in the game: purchases through the store-purchase service with
// their transaction ids, acknowledged only when the gate says so; ads through SDKService.
class SDKPayChannel final : public IPayChannel
{
public:
    explicit SDKPayChannel(IAPService& store);
    ~SDKPayChannel() override;
    SDKPayChannel(const SDKPayChannel&) = delete;
    SDKPayChannel& operator=(const SDKPayChannel&) = delete;

    void BuyProduct(const std::string& productId, engine::Action<const PayPurchase&> onComplete) override;
    void ConfirmPurchase(const std::string& transactionId) override;
    void ShowRewardedAd(engine::Action<bool> onComplete) override;
    std::vector<PayPurchase> EarlierDeliveries() const override;

private:
    IAPService& m_Store;
    engine::Connection m_Redelivered;
};
