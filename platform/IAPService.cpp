/*
 * Runs store purchases from the request to the confirmation, so that goods are granted and on disk
 * before the store is told. Two routes bring a paid transaction in: the answer to a request made
 * here, and the store's processed notice, which also carries purchases left from earlier runs. The
 * set of known transactions and the list of products being bought keep one payment from being
 * handled by both. The plain purchase forms add a stored ledger of granted ids, written together
 * with the grant, which a later run reads to tell a granted purchase from one still owed.
 */
#include "platform/IAPService.h"

#include "platform/StoreProductIds.h"

#include "core/events/EventManager.h"

#include "sdk/SdkRegistry.h"
#include "sdk/SdkSettings.h"
#include "sdk/store/IStoreSdk.h"

#include "engine/core/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <exception>
#include <memory>

namespace
{

// A product as the log shows it: never its receipt nor its transaction.
std::string ProductText(const sdk::StoreProduct& product)
{
    // An ordered object, so the fields appear in the log in the order written here and not sorted
    // by key.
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

// The environment name is read once, here; changing the setting later has no effect on this
// object. The settings are kept by pointer and must outlive the service.
IAPService::IAPService(engine::StoredSettings& settings, RuntimePlatform platform)
    : m_Settings(&settings),
      m_Environment(sdk::SdkSettings::Text(settings, sdk::SdkSettings::StoreEnvironment,
                                           sdk::SdkSettings::DefaultStoreEnvironment)),
      m_Platform(platform)
{
}

IAPService::~IAPService() = default;

engine::Task<bool> IAPService::Init()
{
    return Init(StoreProductIds::FromContent());
}

// The list is taken by value because the coroutine suspends before using it; a reference could
// dangle by then. When the services layer fails, the answer is false and the purchase layer is
// never started.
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
        // The lambda holds its own copy of the source, which shares its state with the task
        // returned below, so the answer may come after this method has returned.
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
        // A throw becomes a plain false here, unlike in InitPurchasing, where it faults the task.
        // TrySetResult does no harm if the callback had already answered before the throw.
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
                                 // Each product is logged as the store returned it, which shows a
                                 // missing or wrongly priced id at start.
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

// Reduces the store's answer to paid or not paid. Success without a transaction id counts as not
// paid, since there would be nothing to confirm later. A pending payment that already has an id
// also gives success false and leaves transactionId empty, so a caller cannot grant on it by
// mistake.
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

// Shared by all the buying forms. The product is marked as being bought before the store is asked,
// because the processed notice may arrive ahead of the answer and OnPurchaseProcessed must then
// leave it alone.
void IAPService::RequestPurchase(const std::string& productId, engine::Action<const IAPPurchase&> onPaid)
{
    m_Buying.insert(productId);
    // The store may answer after the service is gone, so the callback holds a handle and looks the
    // service up again instead of capturing this.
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
                    // Erases a single entry by iterator. With two requests open for the same
                    // product the set holds it twice, and erasing by key would drop the mark of
                    // the request still waiting.
                    if (const auto found = service->m_Buying.find(productId);
                        found != service->m_Buying.end())
                        service->m_Buying.erase(found);
                    // Recorded before onPaid runs, so a processed notice that comes after the
                    // answer is recognised and not delivered as an old purchase.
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
                // Called for failed and pending outcomes too, and even when the service no longer
                // exists; the receiver has to look at success.
                if (onPaid) onPaid(purchase);
            });
    }
    catch (...)
    {
        // No answer will come for a request that threw, so its mark is taken back; left in place,
        // it would make later notices of this product look like fresh purchases.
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
        // The caller gets an answer in this case as well, with an empty transaction id, so it can
        // end its waiting state.
        if (onPaid) onPaid(IAPPurchase{false, productId, {}, false});
    }
}

// The return value is the store's own answer; false covers both a transaction that was not pending
// and a confirmation that failed.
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

// Task form of the plain purchase. A failed purchase gives false and a throw while asking faults
// the task.
engine::Task<bool> IAPService::BuyProduct(const std::string& productId)
{
    engine::TaskCompletionSource<bool> source;
    const engine::Handle<IAPService> self = m_Lifetime.Watch(this);
    try
    {
        RequestPurchase(productId,
                        [self, source](const IAPPurchase& purchase) mutable
                        {
                            IAPService* service = self.Get();
                            if (!purchase.success || service == nullptr)
                            {
                                // With the service gone there is no ledger to mark and nobody to
                                // confirm, so only the outcome is passed on and a paid transaction
                                // stays pending in the store.
                                source.TrySetResult(purchase.success);
                                return;
                            }
                            // The awaiter resumes in a step the scheduler runs before the one posted
                            // after it: the batch holds what its grant saves until then.
                            const std::uint64_t failedBefore = service->m_Settings->FailedWrites();
                            // Shared, because it must outlive this callback and stay open until
                            // the continuation below has run; a local batch would end before the
                            // awaiter had granted anything.
                            auto batch =
                                std::make_shared<engine::StoredSettings::Batch>(*service->m_Settings);
                            source.TrySetResult(true);
                            // Registered after the result is set, so it lines up behind an awaiter
                            // that was already waiting. A caller that awaits the task only later
                            // would grant outside the batch.
                            source.Task().OnCompleted(
                                [self, batch, failedBefore, transactionId = purchase.transactionId]
                                {
                                    if (IAPService* owner = self.Get())
                                        owner->FinishPlainGrant(transactionId, failedBefore, *batch);
                                });
                        });
    }
    catch (...)
    {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}

// Callback form: the grant happens inside onComplete, so a batch on the stack is enough to hold
// its writes.
void IAPService::BuyProduct(const std::string& productId, engine::Action<bool> onComplete)
{
    const engine::Handle<IAPService> self = m_Lifetime.Watch(this);
    BuyProductToGrant(productId,
                      [self, onComplete](const IAPPurchase& purchase)
                      {
                          IAPService* service = self.Get();
                          if (!purchase.success || service == nullptr)
                          {
                              if (onComplete) onComplete(purchase.success);
                              return;
                          }
                          // Taken before onComplete runs, as the callback may destroy the service;
                          // the settings do not belong to it. For the same reason the handle is
                          // asked again afterwards.
                          engine::StoredSettings& settings = *service->m_Settings;
                          const std::uint64_t failedBefore = settings.FailedWrites();
                          engine::StoredSettings::Batch batch(settings);
                          if (onComplete) onComplete(true);
                          if (IAPService* owner = self.Get())
                              owner->FinishPlainGrant(purchase.transactionId, failedBefore, batch);
                      });
}

// The order matters: ledger mark, save of everything, commit, check, confirm, unmark. Confirming
// before the commit could lose paid goods if the game were killed in between.
void IAPService::FinishPlainGrant(const std::string& transactionId, std::uint64_t failedBefore,
                                  engine::StoredSettings::Batch& batch)
{
    std::optional<std::vector<std::string>> granted = ReadGranted();
    // When the ledger cannot be read it is left untouched, and the purchase is still saved and
    // confirmed, only without a mark.
    if (granted)
    {
        granted->push_back(transactionId);
        WriteGranted(*granted);
    }
    LumoFrameWork::EventManager::GameExitEvent.BroadCastEvent();
    // Ending the batch lets the held writes go; the wait that follows makes the failure count
    // below final for them.
    batch.End();
    engine::StoredSettings& settings = *m_Settings;
    settings.WaitCommitted();
    // Compares with the count taken before the grant: 3 before and 4 now means a write failed in
    // between, so the store keeps the purchase pending.
    if (!settings.IsOpen() || settings.FailedWrites() != failedBefore)
    {
        engine::Log::Error("IAPService: the grant of transaction " + transactionId +
                           " did not reach the disk; it is not confirmed and comes again at the next start");
        return;
    }
    // If the store does not confirm, the id stays in the ledger, and the next delivery is
    // confirmed without granting again.
    if (!ConfirmPurchase(transactionId) || !granted) return;
    std::erase(*granted, transactionId);
    WriteGranted(*granted);
}

// A missing setting is an empty ledger, while a failed read gives none. Callers must keep the two
// apart: writing a new list after a failed read would wipe ids still needed.
std::optional<std::vector<std::string>> IAPService::ReadGranted() const
{
    std::string text;
    switch (m_Settings->ReadString(GrantedKey, text))
    {
    case engine::StoredSettings::ReadStatus::Missing:
        return std::vector<std::string>{};
    case engine::StoredSettings::ReadStatus::Failed:
        return std::nullopt;
    case engine::StoredSettings::ReadStatus::Found:
        break;
    }
    // With exceptions turned off, broken text gives a discarded value, which is not an array and
    // falls into the error branch below.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> granted;
    if (json.is_array())
        for (const nlohmann::json& id : json)
            if (id.is_string()) granted.push_back(id.get<std::string>());
    // All or nothing: for ["a", 5] one id is collected out of two entries, so the whole list is
    // refused; writing back only the readable part would drop an entry.
    if (!json.is_array() || granted.size() != json.size())
    {
        engine::Log::Error(std::string("IAPService: the stored setting ") + GrantedKey +
                           " is not a list of transaction ids; it is left as it is");
        return std::nullopt;
    }
    return granted;
}

// Replaces the whole stored list, so callers read it first and pass it back complete. Within an
// open batch the write is held with the others.
void IAPService::WriteGranted(const std::vector<std::string>& granted)
{
    if (!m_Settings->QueueString(GrantedKey, nlohmann::json(granted).dump()))
        engine::Log::Error(std::string("IAPService: the stored setting ") + GrantedKey +
                           " could not be written");
}

// Sorts a processed notice into one of four cases: no id, already seen, being bought now, or left
// from earlier. Only the last can reach the listeners.
void IAPService::OnPurchaseProcessed(const sdk::StoreProduct& product)
{
    if (product.transactionId.empty())
    {
        engine::Log::Error("IAPService: a processed purchase of " + product.definitionId +
                           " has no transaction id");
        return;
    }
    // insert reports false for an id seen before in this run, so a restore that brings T1 a second
    // time ends here.
    if (!m_KnownTransactions.insert(product.transactionId).second) return;
    // The purchase being bought now: its answer hands it over.
    if (m_Buying.contains(product.definitionId)) return;
    // Granted by a plain form in a run that ended before the store was told: only told now.
    if (std::optional<std::vector<std::string>> granted = ReadGranted();
        granted && std::find(granted->begin(), granted->end(), product.transactionId) != granted->end())
    {
        engine::Log::Info("IAPService: transaction " + product.transactionId + " of " + product.definitionId +
                          " was granted before; confirmed now");
        // On failure the ledger entry is kept, so a later run finds the id again and retries the
        // confirmation instead of granting twice.
        if (!ConfirmPurchase(product.transactionId)) return;
        std::erase(*granted, product.transactionId);
        WriteGranted(*granted);
        return;
    }
    const IAPPurchase purchase{true, product.definitionId, product.transactionId, true};
    // Listed before the listeners are called, so one that grants and confirms at once finds its
    // entry to remove. They get the local copy, which stays valid when the list changes.
    m_Redelivered.push_back(purchase);
    engine::Log::Info("IAPService: " + product.definitionId + " delivered again, transaction " +
                      product.transactionId);
    OnPurchaseRedelivered.Invoke(purchase);
}

// Off the iPhone the store is not asked and the signal is not raised again; the result only says
// whether redelivered purchases are still listed.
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
                // Same test as for a purchase: success without a transaction id means the store
                // had nothing to bring back.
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
                // Set after the delivery above, so the listeners have already been called when the
                // awaiter resumes.
                source.TrySetResult(restored);
            });
    }
    catch (...)
    {
        source.TrySetException(std::current_exception());
    }
    return source.Task();
}
