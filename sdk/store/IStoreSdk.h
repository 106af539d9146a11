#pragma once

#include "sdk/store/StoreProduct.h"

#include "engine/core/Signal.h"

#include <string>
#include <vector>

namespace sdk
{

struct StoreProductsResult
{
    StoreStatus status = StoreStatus::Failed;
    std::string message;
    std::vector<StoreProduct> products;
};

struct StorePurchaseResult
{
    StoreStatus status = StoreStatus::Failed;
    std::string message;
    StoreProduct product;
};

// The store-purchase layer and the services layer it needs, as a real one offers them. Every
// callback arrives on the main thread, from the frame loop, never inside the call.
// A paid purchase stays pending until ConfirmPendingPurchase: one not confirmed is delivered
// again through OnPurchaseProcessed at the next start, after Initialize has answered.
class IStoreSdk : public engine::SignalSource<IStoreSdk>
{
public:
    virtual ~IStoreSdk() = default;

    // The services layer, started with the environment name.
    virtual void InitializeServices(const std::string& environment,
                                    engine::Action<StoreStatus, const std::string&> onDone) = 0;
    // The purchase layer: the products of the catalogue among productIds, with their prices.
    virtual void Initialize(const std::vector<std::string>& productIds,
                            engine::Action<const StoreProductsResult&> onDone) = 0;
    virtual bool IsInitialized() const = 0;
    virtual const std::vector<StoreProduct>& Products() const = 0;
    virtual void Purchase(const std::string& productId,
                          engine::Action<const StorePurchaseResult&> onDone) = 0;
    // Answers once with the outcome; restored purchases arrive through OnPurchaseProcessed.
    virtual void RestorePurchases(engine::Action<const StorePurchaseResult&> onDone) = 0;
    // Acknowledges a delivered purchase; true when it was pending and now is not (stored).
    virtual bool ConfirmPendingPurchase(const std::string& transactionId) = 0;
    // Paid purchases not acknowledged yet.
    virtual std::vector<StoreProduct> PendingPurchases() const = 0;

    // Every paid purchase, when it is made and when an unacknowledged one is delivered again.
    engine::Signal<IStoreSdk, const StoreProduct&> OnPurchaseProcessed;
};

} // namespace sdk
