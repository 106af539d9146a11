#pragma once

#include "engine/core/Connection.h"
#include "engine/routine/Task.h"

#include <string>

namespace sdk
{
class IAttributionSdk;
struct StoreProduct;
} // namespace sdk

// Install attribution: connects the attribution SDK at start-up and again at every resume, and
// reports every purchase the store processes as one transaction with its receipt and signature.
class AttributionService
{
public:
    // Reads the API key from the settings (sdk.attribution.api_key).
    AttributionService();

    // Connects and listens to the store's processed purchases; true, or faulted when the SDK
    // threw.
    engine::Task<bool> Init();
    // Takes the SDK instance of the key, sets the store type to Google Play and connects.
    void Connect();
    // Reconnects on resume (false); a pause does nothing.
    void OnPause(bool pause);
    // Reports a processed purchase whose receipt carries a payload with "json" and "signature";
    // any other receipt is left unreported.
    void OnProcessPurchase(const sdk::StoreProduct& product);
    void CompletedAndroidPurchase(const std::string& ProductId, const std::string& CurrencyCode, int Quantity,
                                  double UnitPrice, const std::string& Receipt, const std::string& Signature);
    void CompletedIosPurchase(const std::string& ProductId, const std::string& CurrencyCode, int Quantity,
                              double UnitPrice, const std::string& TransactionId, const std::string& Receipt);

    const std::string& APIKey() const { return m_APIKey; }

private:
    std::string m_APIKey;
    // The SDK of the last connect.
    sdk::IAttributionSdk* m_Instance = nullptr;
    // The store's processed-purchase notice, kept from Init on.
    engine::Connection m_ProcessPurchase;
};
