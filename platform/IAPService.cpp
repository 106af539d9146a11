#include "platform/IAPService.h"

#include "platform/StoreProductIds.h"

#include "sdk/SdkRegistry.h"
#include "sdk/SdkSettings.h"
#include "sdk/store/IStoreSdk.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>

namespace
{

// A product as the log shows it: never its receipt nor its transaction.
std::string ProductText(const sdk::StoreProduct& product)
{
    const nlohmann::ordered_json json = {{"definitionId", product.definitionId},
                                         {"name", product.name},
                                         {"localizedPrice", product.localizedPrice},
                                         {"localizedPriceString", product.localizedPriceString},
                                         {"isoCurrencyCode", product.isoCurrencyCode}};
    return json.dump();
}

} // namespace

IAPService::IAPService()
    : IAPService(engine::StoredSettings::Main(), RuntimePlatforms::Current(engine::StoredSettings::Main()))
{
}

IAPService::IAPService(engine::StoredSettings& settings, RuntimePlatform platform)
    : m_Environment(sdk::SdkSettings::Text(settings, sdk::SdkSettings::StoreEnvironment,
                                           sdk::SdkSettings::DefaultStoreEnvironment)),
      m_Platform(platform)
{
}

IAPService::~IAPService() = default;

engine::Task<bool> IAPService::Init()
{
    return Init(StoreProductIds::FromContent());
}

engine::Task<bool> IAPService::Init(std::vector<std::string> productIds)
{
    const engine::Task<bool> services = InitServices();
    if (!co_await services) co_return false;
    const engine::Task<bool> purchasing = InitPurchasing(std::move(productIds));
    co_return co_await purchasing;
}

engine::Task<bool> IAPService::InitServices()
{
    engine::TaskCompletionSource<bool> source;
    try
    {
        sdk::SdkRegistry::Store().InitializeServices(
            m_Environment,
            [source](sdk::StoreStatus status, const std::string& message) mutable
            {
                if (status == sdk::StoreStatus::Success)
                    engine::Log::Info("IAPService: the services layer is initialised");
                else
                    engine::Log::Error("IAPService: the services layer failed to start [" + message + "]");
                source.TrySetResult(status == sdk::StoreStatus::Success);
            });
    }
    catch (...)
    {
        engine::Log::Error("IAPService: the services layer failed to start [" +
                           engine::Exceptions::CurrentText() + "]");
        source.TrySetResult(false);
    }
    return source.Task();
}

engine::Task<bool> IAPService::InitPurchasing(std::vector<std::string> productIds)
{
    engine::TaskCompletionSource<bool> source;
    try
    {
        sdk::IStoreSdk& store = sdk::SdkRegistry::Store();
        // Before the purchase layer starts: it delivers the purchases kept from earlier runs
        // right after it has answered.
        m_ProcessedConnection =
            store.OnPurchaseProcessed.Connect(m_Lifetime.Bind(this, &IAPService::OnPurchaseProcessed));
        store.Initialize(productIds,
                         [source](const sdk::StoreProductsResult& result) mutable
                         {
                             if (result.status == sdk::StoreStatus::Success)
                             {
                                 engine::Log::Info("IAPService: the purchase layer is initialised");
                                 for (const sdk::StoreProduct& product : result.products)
                                     engine::Log::Info("IAPService: product " + ProductText(product));
                             }
                             else
                                 engine::Log::Error("IAPService: the purchase layer failed to initialise [" +
                                                    result.message + "]");
                             source.TrySetResult(result.status == sdk::StoreStatus::Success);
                         });
    }
    catch (...)
    {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

IAPPurchase IAPService::ToPurchase(const std::string& productId, const sdk::StorePurchaseResult& result)
{
    IAPPurchase purchase;
    purchase.productId = productId;
    // Paid means the store said so and named the transaction; a deferred payment is not paid.
    if (result.status == sdk::StoreStatus::Success && !result.product.transactionId.empty())
    {
        purchase.success = true;
        purchase.transactionId = result.product.transactionId;
    }
    return purchase;
}

void IAPService::RequestPurchase(const std::string& productId, engine::Action<const IAPPurchase&> onPaid)
{
    m_Buying.insert(productId);
    const engine::Handle<IAPService> self = m_Lifetime.Watch(this);
    try
    {
        sdk::SdkRegistry::Store().Purchase(
            productId,
            [self, productId, onPaid](const sdk::StorePurchaseResult& result)
            {
                const IAPPurchase purchase = ToPurchase(productId, result);
                if (IAPService* service = self.Get())
                {
                    if (const auto found = service->m_Buying.find(productId);
                        found != service->m_Buying.end())
                        service->m_Buying.erase(found);
                    if (purchase.success) service->m_KnownTransactions.insert(purchase.transactionId);
                }
                if (purchase.success)
                    engine::Log::Info("IAPService: bought " + result.product.name + " (" + productId +
                                      "), transaction " + purchase.transactionId);
                else if (result.status == sdk::StoreStatus::Pending)
                    engine::Log::Info("IAPService: the payment of " + productId +
                                      " is pending; it is delivered at a later start once paid [" +
                                      result.message + "]");
                else
                    engine::Log::Info("IAPService: the purchase of " + productId + " failed [" +
                                      result.message + "]");
                if (onPaid) onPaid(purchase);
            });
    }
    catch (...)
    {
        if (const auto found = m_Buying.find(productId); found != m_Buying.end()) m_Buying.erase(found);
        throw;
    }
}

void IAPService::BuyProductToGrant(const std::string& productId, engine::Action<const IAPPurchase&> onPaid)
{
    try
    {
        RequestPurchase(productId, onPaid);
    }
    catch (...)
    {
        engine::Log::Error("IAPService: the purchase of " + productId + " could not be asked for [" +
                           engine::Exceptions::CurrentText() + "]");
        if (onPaid) onPaid(IAPPurchase{false, productId, {}, false});
    }
}

bool IAPService::ConfirmPurchase(const std::string& transactionId)
{
    std::erase_if(m_Redelivered,
                  [&](const IAPPurchase& purchase) { return purchase.transactionId == transactionId; });
    const bool confirmed = sdk::SdkRegistry::Store().ConfirmPendingPurchase(transactionId);
    if (confirmed)
        engine::Log::Info("IAPService: confirmed transaction " + transactionId);
    else
        engine::Log::Error("IAPService: transaction " + transactionId +
                           " was not pending or could not be confirmed");
    return confirmed;
}

engine::Task<bool> IAPService::BuyProduct(const std::string& productId)
{
    engine::TaskCompletionSource<bool> source;
    const engine::Handle<IAPService> self = m_Lifetime.Watch(this);
    try
    {
        RequestPurchase(productId,
                        [self, source](const IAPPurchase& purchase) mutable
                        {
                            // This form's caller grants when it resumes; nothing later tells us it has.
                            if (purchase.success)
                                if (IAPService* service = self.Get())
                                    service->ConfirmPurchase(purchase.transactionId);
                            source.TrySetResult(purchase.success);
                        });
    }
    catch (...)
    {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

void IAPService::BuyProduct(const std::string& productId, engine::Action<bool> onComplete)
{
    const engine::Handle<IAPService> self = m_Lifetime.Watch(this);
    BuyProductToGrant(productId,
                      [self, onComplete](const IAPPurchase& purchase)
                      {
                          if (onComplete) onComplete(purchase.success);
                          // The callback has granted the goods by now.
                          if (purchase.success)
                              if (IAPService* service = self.Get())
                                  service->ConfirmPurchase(purchase.transactionId);
                      });
}

void IAPService::OnPurchaseProcessed(const sdk::StoreProduct& product)
{
    if (product.transactionId.empty())
    {
        engine::Log::Error("IAPService: a processed purchase of " + product.definitionId +
                           " has no transaction id");
        return;
    }
    if (!m_KnownTransactions.insert(product.transactionId).second) return;
    // The purchase being bought now: its answer hands it over.
    if (m_Buying.contains(product.definitionId)) return;
    const IAPPurchase purchase{true, product.definitionId, product.transactionId, true};
    m_Redelivered.push_back(purchase);
    engine::Log::Info("IAPService: " + product.definitionId + " delivered again, transaction " +
                      product.transactionId);
    OnPurchaseRedelivered.Invoke(purchase);
}

engine::Task<bool> IAPService::RestorePurchases()
{
    if (m_Platform != RuntimePlatform::IPhonePlayer)
    {
        // The store delivers every purchase not confirmed at start by itself; those still
        // waiting for their grant are what a restore gives here.
        const bool restored = !m_Redelivered.empty();
        engine::Log::Info(restored
                              ? "IAPService: restored " + std::to_string(m_Redelivered.size()) + " purchases"
                              : std::string("IAPService: nothing to restore"));
        return engine::Task<bool>::FromResult(restored);
    }
    engine::TaskCompletionSource<bool> source;
    const engine::Handle<IAPService> self = m_Lifetime.Watch(this);
    try
    {
        sdk::SdkRegistry::Store().RestorePurchases(
            [self, source](const sdk::StorePurchaseResult& result) mutable
            {
                if (source.IsDone()) return;
                const bool restored =
                    result.status == sdk::StoreStatus::Success && !result.product.transactionId.empty();
                if (restored)
                {
                    engine::Log::Info("IAPService: restored " + result.product.name + " (" +
                                      result.product.definitionId + "), transaction " +
                                      result.product.transactionId);
                    // Granted through the same path as any purchase delivered again.
                    if (IAPService* service = self.Get()) service->OnPurchaseProcessed(result.product);
                }
                else if (result.status == sdk::StoreStatus::Success)
                    engine::Log::Info("IAPService: nothing to restore");
                else
                    engine::Log::Info("IAPService: the restore failed [" + result.message + "]");
                source.TrySetResult(restored);
            });
    }
    catch (...)
    {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}
