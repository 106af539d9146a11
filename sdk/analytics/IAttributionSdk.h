#pragma once

#include <string>

namespace sdk
{

enum class AppStoreType
{
    None,
    GooglePlay,
    AppStore,
};

// One store transaction as the attribution SDK takes it; the transaction id or the signature
// may be empty.
struct AttributionTransaction
{
    std::string productId;
    std::string currencyCode;
    int quantity = 1;
    double unitPrice = 0.0;
    std::string transactionId;
    std::string receipt;
    std::string signature;
};

// The install-attribution SDK, as a real one offers it.
class IAttributionSdk
{
public:
    virtual ~IAttributionSdk() = default;

    // Selects the instance of the account the key names (the stand-in keeps one).
    virtual void GetInstance(const std::string& apiKey) = 0;
    virtual void SetAppStoreType(AppStoreType type) = 0;
    virtual void Connect() = 0;
    virtual void TrackTransaction(const AttributionTransaction& transaction) = 0;
};

} // namespace sdk
