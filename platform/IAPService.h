#pragma once

#include "platform/RuntimePlatform.h"

#include "engine/core/Signal.h"
#include "engine/core/Connection.h"
#include "engine/core/LifetimeGuard.h"
#include "engine/routine/Task.h"
#include "engine/storage/StoredSettings.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace sdk
{
class IStoreSdk;
struct StoreProduct;
struct StorePurchaseResult;
} // namespace sdk

// One purchase as the store answered it. Receipts are never copied here nor logged: without a
// server of our own a receipt cannot be checked, so the store's paid status is all we go by.
struct IAPPurchase
{
    // Paid: the store answered success and named the transaction.
    bool success = false;
    std::string productId;
    std::string transactionId;
    // Delivered again: paid in an earlier run (or restored) and not confirmed yet.
    bool redelivered = false;
};

// Store purchases through the store SDK (sdk::SdkRegistry::Store()) and the services layer it
// needs. Owned by SDKService; every store callback arrives on the main thread.
//
// A paid purchase stays pending in the store until ConfirmPurchase(transactionId): the caller
// grants the goods, saves them (on disk), then confirms. A pending purchase is delivered again at
// the next start (and by a restore) through OnPurchaseRedelivered, with its transaction id, so the
// caller grants it through the same path, once per transaction id (it keeps the granted ids).
class IAPService
{
public:
    // Fills the environment name from the main stored settings and the platform they name.
    IAPService();
    IAPService(engine::StoredSettings& settings, RuntimePlatform platform);
    ~IAPService();
    IAPService(const IAPService&) = delete;
    IAPService& operator=(const IAPService&) = delete;

    // Starts the services layer, then the purchase layer with productIds; true when both
    // succeed. Faulted when starting the purchase layer throws.
    engine::Task<bool> Init(std::vector<std::string> productIds);
    // The same with the order ids of the gift, gem-shop and pass tables (StoreProductIds).
    engine::Task<bool> Init();

    // Buys productId; onPaid gets the outcome with the transaction id, and the purchase stays
    // pending until ConfirmPurchase. A throw while asking answers not paid.
    void BuyProductToGrant(const std::string& productId, engine::Action<const IAPPurchase&> onPaid);
    // Acknowledges a granted and saved purchase to the store; true when it was pending.
    bool ConfirmPurchase(const std::string& transactionId);

    // The plain forms, for callers that keep no ledger of transactions: true only when paid. The
    // caller grants the goods where it is answered: in onComplete, or in the step its awaiter
    // resumes in (it awaits the task at once). What that grant saves, the purchase's mark in
    // this service's ledger (GrantedKey) and a save of everything (the game-exit event) are held
    // in one batch of the stored settings, so they reach the disk together; only once that is
    // committed is the purchase confirmed to the store. Killed before the commit, the purchase
    // is delivered again and nothing of it was kept; killed after it, the ledger says it was
    // granted and the next start only confirms it.
    engine::Task<bool> BuyProduct(const std::string& productId);
    void BuyProduct(const std::string& productId, engine::Action<bool> onComplete);

    // Stored setting: the transaction ids the plain forms granted and the store has not yet
    // confirmed (a JSON list).
    static constexpr const char* GrantedKey = "iap.granted_transactions";

    // Asks the store to deliver earlier purchases again (iPhone); elsewhere the store delivers
    // them at start by itself. True only when something was restored: a purchase still pending.
    engine::Task<bool> RestorePurchases();

    // Purchases delivered again and not confirmed yet, in the order they came.
    const std::vector<IAPPurchase>& RedeliveredPurchases() const { return m_Redelivered; }
    // Each purchase delivered again, once per transaction id in a run.
    engine::Signal<IAPService, const IAPPurchase&> OnPurchaseRedelivered;

    const std::string& Environment() const { return m_Environment; }

private:
    engine::Task<bool> InitServices();
    engine::Task<bool> InitPurchasing(std::vector<std::string> productIds);
    // Asks the store; throws what asking throws.
    void RequestPurchase(const std::string& productId, engine::Action<const IAPPurchase&> onPaid);
    void OnPurchaseProcessed(const sdk::StoreProduct& product);
    // After the grant held by batch: marks the transaction, saves everything, commits the batch
    // and confirms once no write of it failed.
    void FinishPlainGrant(const std::string& transactionId, std::uint64_t failedBefore,
                          engine::StoredSettings::Batch& batch);
    // The ledger of GrantedKey; none (logged) when what is stored cannot be read.
    std::optional<std::vector<std::string>> ReadGranted() const;
    void WriteGranted(const std::vector<std::string>& granted);
    static IAPPurchase ToPurchase(const std::string& productId, const sdk::StorePurchaseResult& result);

    engine::StoredSettings* m_Settings;
    std::string m_Environment;
    RuntimePlatform m_Platform = RuntimePlatform::Android;
    // Products asked for and not answered yet: their processed notice is a fresh purchase.
    std::multiset<std::string> m_Buying;
    std::set<std::string> m_KnownTransactions;
    std::vector<IAPPurchase> m_Redelivered;
    engine::Connection m_ProcessedConnection;
    engine::LifetimeGuard m_Lifetime;
};
