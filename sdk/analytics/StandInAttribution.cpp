#include "sdk/analytics/StandInAttribution.h"

#include "sdk/SdkEventLog.h"
#include "sdk/SdkSettings.h"

#include "engine/core/Log.h"
#include "engine/net/Crypto.h"

namespace sdk
{
namespace
{

const char* StoreName(AppStoreType type)
{
    switch (type)
    {
    case AppStoreType::GooglePlay:
        return "google_play";
    case AppStoreType::AppStore:
        return "app_store";
    case AppStoreType::None:
        break;
    }
    return "none";
}

// A receipt or signature as the file keeps it: its SHA-256 digest, which matches a purchase to
// its line without the file holding what proves the purchase. Empty stays empty.
std::string Digest(const std::string& secret)
{
    return secret.empty() ? std::string() : engine::Crypto::Sha256Hex(engine::Crypto::ToBytes(secret));
}

} // namespace

void StandInAttribution::Connect()
{
    ++m_Connects;
    if (m_ApiKey.empty()) engine::Log::Failure("connecting without an api key");
    m_Log.Append(Source, "connect",
                 {{"api_key", SdkSettings::Masked(m_ApiKey)}, {"store", StoreName(m_StoreType)}});
}

void StandInAttribution::TrackTransaction(const AttributionTransaction& transaction)
{
    m_Log.Append(Source, "transaction",
                 {{"product_id", transaction.productId},
                  {"currency", transaction.currencyCode},
                  {"quantity", transaction.quantity},
                  {"unit_price", transaction.unitPrice},
                  {"transaction_id", transaction.transactionId},
                  {"receipt_sha256", Digest(transaction.receipt)},
                  {"signature_sha256", Digest(transaction.signature)}});
}

} // namespace sdk
