#pragma once

#include "sdk/SdkCallbackQueue.h"
#include "sdk/store/IStoreSdk.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine
{
class StoredSettings;
}

namespace sdk
{

// The store on this machine. It sells the products of StoreCatalog; sdk.store.outcome makes a
// purchase succeed ("success", the default), be cancelled ("cancel"), be declined ("fail") or
// stay pending ("pending": kept under sdk.store.deferred and settled by the outcome set at a
// later start, when a paid one is delivered like any unacknowledged purchase). Every paid purchase carries a
// transaction id of 32 hex digits from the system's cryptographic generator and is kept under
// sdk.store.unacknowledged, committed before anyone hears of it, until ConfirmPendingPurchase; a new store on
// the same settings delivers the kept ones again once Initialize has answered.
class StandInStore final : public IStoreSdk
{
public:
    StandInStore(const std::filesystem::path& dataFolder, engine::StoredSettings& settings);
    ~StandInStore() override;

    void InitializeServices(const std::string& environment,
                            engine::Action<StoreStatus, const std::string&> onDone) override;
    void Initialize(const std::vector<std::string>& productIds,
                    engine::Action<const StoreProductsResult&> onDone) override;
    bool IsInitialized() const override { return m_Initialized; }
    const std::vector<StoreProduct>& Products() const override { return m_Products; }
    void Purchase(const std::string& productId, engine::Action<const StorePurchaseResult&> onDone) override;
    void RestorePurchases(engine::Action<const StorePurchaseResult&> onDone) override;
    bool ConfirmPendingPurchase(const std::string& transactionId) override;
    std::vector<StoreProduct> PendingPurchases() const override { return m_Unacknowledged; }

    // 32 lower-case hex digits from the cryptographic generator; empty (logged) when it fails.
    static std::string NewTransactionId();

private:
    StorePurchaseResult Buy(const std::string& productId);
    // The receipt of a bought product, as the attribution reads it.
    static std::string MakeReceipt(const StoreProduct& product);
    // Appends the purchases kept under key; false when they are there but cannot be read.
    bool ReadList(const char* key, std::vector<StoreProduct>& list);
    // Commits the list under key; false (logged) when it could not be stored.
    bool WriteList(const char* key, const std::vector<StoreProduct>& list);
    bool StoreUnacknowledged(const std::vector<StoreProduct>& purchases);
    // Deferred payments settle by the outcome now set: "success" pays them (to be delivered),
    // "cancel" and "fail" drop them, "pending" keeps them waiting.
    void SettleDeferred();
    static bool HasTransaction(const std::vector<StoreProduct>& list, const std::string& transactionId);
    void DeliverUnacknowledged();

    std::filesystem::path m_DataFolder;
    engine::StoredSettings& m_Settings;
    bool m_ServicesStarted = false;
    bool m_Initialized = false;
    // False when the kept purchases could not be read: nothing is written over them then.
    bool m_LedgerReadable = true;
    bool m_Redelivered = false;
    std::vector<StoreProduct> m_Products;
    std::vector<StoreProduct> m_Unacknowledged;
    std::vector<StoreProduct> m_Deferred;
    SdkCallbackQueue m_Callbacks;
};

} // namespace sdk
