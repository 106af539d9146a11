/*
 * Reports store purchases to the attribution SDK. Init connects the SDK first and subscribes to
 * the store second, so a purchase notice normally finds m_Instance already set. Each notice passes
 * through OnProcessPurchase, which unpacks the receipt in two parsing steps and hands the parts to
 * CompletedAndroidPurchase. Connect runs again on every resume and refreshes m_Instance, the
 * pointer both reporting methods depend on.
 */
#include "platform/AttributionService.h"

#include "sdk/SdkRegistry.h"
#include "sdk/SdkSettings.h"
#include "sdk/analytics/IAttributionSdk.h"
#include "sdk/store/IStoreSdk.h"

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <exception>

AttributionService::AttributionService()
    : m_APIKey(sdk::SdkSettings::Text(engine::StoredSettings::Main(), sdk::SdkSettings::AttributionApiKey,
                                      sdk::SdkSettings::DefaultAttributionApiKey))
{
}

engine::Task<bool> AttributionService::Init()
{
    engine::TaskCompletionSource<bool> source;
    try
    {
        // Comes before the subscription: if connecting throws, the store is never listened to and
        // the task faults.
        Connect();
        m_ProcessPurchase = sdk::SdkRegistry::Store().OnPurchaseProcessed.Connect(
            [this](const sdk::StoreProduct& product) { OnProcessPurchase(product); });
        source.SetResult(true);
    }
    catch (...)
    {
        // Whatever was thrown travels inside the task, so the caller meets it there and not as an
        // exception out of Init.
        source.SetException(std::current_exception());
    }
    return source.Task();
}

void AttributionService::Connect()
{
    // Holds the registry's object by address without owning it; taking it anew on each connect
    // keeps the pointer in step with the registry.
    m_Instance = &sdk::SdkRegistry::Attribution();
    m_Instance->GetInstance(m_APIKey);
    m_Instance->SetAppStoreType(sdk::AppStoreType::GooglePlay);
    m_Instance->Connect();
}

void AttributionService::OnPause(bool pause)
{
    if (!pause) Connect();
}

void AttributionService::OnProcessPurchase(const sdk::StoreProduct& product)
{
    // The receipt is outside input: anything but {"Payload": "{\"json\", \"signature\"}"} is
    // left unreported, quietly, and never logged.
    const nlohmann::json receipt = nlohmann::json::parse(product.receipt, nullptr, false);
    // Parsing runs with exceptions off, so broken text gives a discarded value, which is no object
    // and leaves here too.
    if (!receipt.is_object()) return;
    const auto payloadText = receipt.find("Payload");
    if (payloadText == receipt.end() || !payloadText->is_string()) return;
    // Payload is a string that itself contains JSON, hence the second parse before "json" and
    // "signature" can be looked up.
    const nlohmann::json payload = nlohmann::json::parse(payloadText->get<std::string>(), nullptr, false);
    if (!payload.is_object()) return;
    const auto json = payload.find("json");
    const auto signature = payload.find("signature");
    if (json == payload.end() || !json->is_string() || signature == payload.end() || !signature->is_string())
        return;
    CompletedAndroidPurchase(product.definitionId, product.isoCurrencyCode, 1, product.localizedPrice,
                             json->get<std::string>(), signature->get<std::string>());
}

void AttributionService::CompletedAndroidPurchase(const std::string& ProductId,
                                                  const std::string& CurrencyCode, int Quantity,
                                                  double UnitPrice, const std::string& Receipt,
                                                  const std::string& Signature)
{
    // A purchase reported before the first Connect is dropped after the log entry; nothing queues
    // it for later.
    if (m_Instance == nullptr)
    {
        engine::Log::Failure("not connected yet, the purchase of " + ProductId + " is not reported");
        return;
    }
    // The fields go by position: the empty fifth one is the transaction id, which this path does
    // not have.
    m_Instance->TrackTransaction({ProductId, CurrencyCode, Quantity, UnitPrice, "", Receipt, Signature});
}

void AttributionService::CompletedIosPurchase(const std::string& ProductId, const std::string& CurrencyCode,
                                              int Quantity, double UnitPrice,
                                              const std::string& TransactionId, const std::string& Receipt)
{
    if (m_Instance == nullptr)
    {
        engine::Log::Failure("not connected yet, the purchase of " + ProductId + " is not reported");
        return;
    }
    // Here the transaction id is filled and the last field, the signature, stays empty.
    m_Instance->TrackTransaction({ProductId, CurrencyCode, Quantity, UnitPrice, TransactionId, Receipt, ""});
}
