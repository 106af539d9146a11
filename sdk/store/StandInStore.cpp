/*
 * Simulates a store whose purchases survive a restart. Requests are posted to a callback queue and
 * evaluated when it runs; only ConfirmPendingPurchase works inside the call. Services must have
 * started before Initialize can succeed, and Initialize before Purchase. Two lists, unacknowledged
 * and deferred, are loaded from the settings at construction and rewritten whole at each change. A
 * change is made on a copy, stored, and only then taken into memory, so a failed write leaves
 * memory as it was. A deferred purchase moves to the unacknowledged list once it counts as paid,
 * and leaves that one when confirmed.
 */
#include "sdk/store/StandInStore.h"

#include "sdk/SdkSettings.h"
#include "sdk/store/StoreCatalog.h"

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/net/Crypto.h"
#include "engine/storage/StoredSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace sdk
{
namespace
{

// The keys written here are the ones ReadList looks up; one renamed on a single side would read
// back as empty, or as 0 for the price.
nlohmann::ordered_json ToJson(const StoreProduct& product)
{
    return {{"definitionId", product.definitionId},
            {"name", product.name},
            {"localizedPrice", product.localizedPrice},
            {"localizedPriceString", product.localizedPriceString},
            {"isoCurrencyCode", product.isoCurrencyCode},
            {"transactionId", product.transactionId},
            {"receipt", product.receipt}};
}

// A missing key and a value that is not a string both give an empty text, so callers need no type
// check of their own.
std::string TextOf(const nlohmann::json& json, const char* key)
{
    const auto found = json.find(key);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

} // namespace

StandInStore::StandInStore(const std::filesystem::path& dataFolder, engine::StoredSettings& settings)
    : m_DataFolder(dataFolder), m_Settings(settings)
{
    // The second list is read only if the first was readable. Either failure makes Initialize fail
    // and keeps Buy from writing.
    m_LedgerReadable = ReadList(SdkSettings::StoreUnacknowledged, m_Unacknowledged) &&
                       ReadList(SdkSettings::StoreDeferred, m_Deferred);
    // A purchase can stand in both lists when a run ended between the two writes of
    // SettleDeferred. The unacknowledged entry wins, otherwise the purchase could be settled a
    // second time. Only memory is corrected here.
    std::erase_if(m_Deferred, [&](const StoreProduct& product)
                  { return HasTransaction(m_Unacknowledged, product.transactionId); });
}

StandInStore::~StandInStore() = default;

void StandInStore::InitializeServices(const std::string& environment,
                                      engine::Action<StoreStatus, const std::string&> onDone)
{
    m_Callbacks.Post(
        [this, environment, onDone = std::move(onDone)]
        {
            // Set anew at each call, so a later one with an empty name marks the services as not
            // started again.
            m_ServicesStarted = !environment.empty();
            const StoreStatus status =
                m_ServicesStarted ? StoreStatus::Success : StoreStatus::ServicesUnavailable;
            onDone(status, m_ServicesStarted ? "services started in " + environment
                                             : std::string("no environment name"));
        });
}

void StandInStore::Initialize(const std::vector<std::string>& productIds,
                              engine::Action<const StoreProductsResult&> onDone)
{
    m_Callbacks.Post(
        [this, productIds, onDone = std::move(onDone)]
        {
            StoreProductsResult result;
            std::string error;
            const auto products = StoreCatalog::Load(
                m_DataFolder, productIds,
                SdkSettings::Number(m_Settings, SdkSettings::StoreDefaultPrice, 0.99),
                SdkSettings::Text(m_Settings, SdkSettings::StoreDefaultCurrency, "USD"), error);
            // Tested when the callback runs, not when Initialize was called. The first failing
            // check gives the answer: services, then catalogue, then ledger.
            if (!m_ServicesStarted)
                result = {StoreStatus::ServicesUnavailable, "the services layer is not started", {}};
            else if (!products)
                result = {StoreStatus::Failed, error, {}};
            else if (!m_LedgerReadable)
                result = {StoreStatus::Failed, "the kept purchases cannot be read", {}};
            else
                result = {StoreStatus::Success, "", *products};
            // Set before onDone, so the callback already sees IsInitialized() and Products() up to
            // date. A failed repeat clears the flag but leaves the earlier products in place.
            m_Initialized = result.status == StoreStatus::Success;
            if (m_Initialized) m_Products = result.products;
            // Settling comes before delivery so that deferred purchases now paid are among those
            // raised below, and delivery comes after onDone, as IStoreSdk promises.
            if (m_Initialized) SettleDeferred();
            onDone(result);
            if (m_Initialized) DeliverUnacknowledged();
        });
}

void StandInStore::Purchase(const std::string& productId, engine::Action<const StorePurchaseResult&> onDone)
{
    m_Callbacks.Post(
        [this, productId, onDone = std::move(onDone)]
        {
            const StorePurchaseResult result = Buy(productId);
            // Listeners hear of the purchase before the buyer's callback does, so it may already
            // be confirmed when onDone runs. Pending, cancelled and failed results raise nothing.
            if (result.status == StoreStatus::Success) Raise(OnPurchaseProcessed, result.product);
            onDone(result);
        });
}

// Runs the whole purchase and returns its result without raising anything. Checks that can refuse
// come first, and a transaction id is made only for the outcomes that get recorded.
StorePurchaseResult StandInStore::Buy(const std::string& productId)
{
    if (!m_Initialized) return {StoreStatus::NotInitialized, "the store is not initialised", {productId}};
    const auto found =
        std::find_if(m_Products.begin(), m_Products.end(),
                     [&](const StoreProduct& product) { return product.definitionId == productId; });
    if (found == m_Products.end())
        return {StoreStatus::ProductUnavailable, "no product " + productId, {productId}};
    // A copy, so the transaction id and receipt set below never reach the catalogue entry in
    // m_Products.
    StoreProduct product = *found;

    const std::string outcome = SdkSettings::Text(m_Settings, SdkSettings::StoreOutcome, "success");
    if (outcome == "cancel") return {StoreStatus::Cancelled, "the player cancelled the purchase", product};
    if (outcome == "fail") return {StoreStatus::Failed, "the payment was declined", product};
    // A misspelt outcome such as "sucess" is logged and then treated as success; SettleDeferred
    // pays on unknown values too.
    if (outcome != "success" && outcome != "pending")
        engine::Log::Failure("unknown " + std::string(SdkSettings::StoreOutcome) + " \"" + outcome +
                             "\", the purchase succeeds");

    product.transactionId = NewTransactionId();
    if (product.transactionId.empty())
        return {StoreStatus::Failed, "no transaction id could be made", product};
    product.receipt = MakeReceipt(product);
    if (outcome == "pending")
    {
        // Paid later: kept as deferred, settled by the outcome set at a later start.
        std::vector<StoreProduct> deferred = m_Deferred;
        deferred.push_back(product);
        if (!m_LedgerReadable || !WriteList(SdkSettings::StoreDeferred, deferred))
            return {StoreStatus::Failed, "the purchase could not be recorded", product};
        m_Deferred = std::move(deferred);
        return {StoreStatus::Pending, "the payment is pending", product};
    }
    // Kept before anyone hears of it: a process killed after this delivers it again.
    std::vector<StoreProduct> kept = m_Unacknowledged;
    kept.push_back(product);
    if (!m_LedgerReadable || !StoreUnacknowledged(kept))
        return {StoreStatus::Failed, "the purchase could not be recorded", product};
    m_Unacknowledged = std::move(kept);
    engine::Log::Info("StandInStore: bought " + productId + ", transaction " + product.transactionId);
    return {StoreStatus::Success, "", product};
}

void StandInStore::RestorePurchases(engine::Action<const StorePurchaseResult&> onDone)
{
    m_Callbacks.Post(
        [this, onDone = std::move(onDone)]
        {
            if (!m_Initialized)
            {
                onDone({StoreStatus::NotInitialized, "the store is not initialised", {}});
                return;
            }
            // Consumables only: nothing to restore beyond what is still unacknowledged.
            onDone({StoreStatus::Success, "",
                    m_Unacknowledged.empty() ? StoreProduct{} : m_Unacknowledged.front()});
        });
}

bool StandInStore::ConfirmPendingPurchase(const std::string& transactionId)
{
    // An unknown id returns false, and so does a second confirmation of the same id. When the
    // write fails the purchase stays pending in memory as well, so the caller can try again.
    std::vector<StoreProduct> kept = m_Unacknowledged;
    const auto removed = std::erase_if(kept, [&](const StoreProduct& product)
                                       { return product.transactionId == transactionId; });
    if (removed == 0) return false;
    if (!StoreUnacknowledged(kept)) return false;
    m_Unacknowledged = std::move(kept);
    return true;
}

std::string StandInStore::NewTransactionId()
{
    const auto bytes = engine::Crypto::RandomBytes(16);
    if (!bytes)
    {
        engine::Log::Failure("the random source failed");
        return {};
    }
    static constexpr char Digits[] = "0123456789abcdef";
    std::string id;
    for (const std::uint8_t byte : *bytes)
    {
        // High half first: the byte 0x3c becomes "3c", so 16 bytes give 32 digits with leading
        // zeros kept.
        id += Digits[byte >> 4];
        id += Digits[byte & 0x0f];
    }
    return id;
}

// Builds JSON nested as text: the receipt holds Payload as a string, and Payload holds json as a
// string. A reader has to parse at each level.
std::string StandInStore::MakeReceipt(const StoreProduct& product)
{
    const nlohmann::ordered_json data = {{"orderId", product.transactionId},
                                         {"productId", product.definitionId},
                                         {"purchaseTime", engine::Clock::UtcMilliseconds()},
                                         {"purchaseState", 0}};
    const std::string json = data.dump();
    // The signature is the SHA-256 of the exact json text, so it has to be compared with the
    // string as received, not with one parsed and dumped again.
    const nlohmann::ordered_json payload = {
        {"json", json}, {"signature", engine::Crypto::Sha256Hex(engine::Crypto::ToBytes(json))}};
    const nlohmann::ordered_json receipt = {
        {"Store", "StandIn"}, {"TransactionID", product.transactionId}, {"Payload", payload.dump()}};
    return receipt.dump();
}

bool StandInStore::ReadList(const char* key, std::vector<StoreProduct>& list)
{
    std::string text;
    // Settings that are not open count as holding nothing, so the store starts with empty lists;
    // WriteList then refuses, and no purchase can be recorded.
    switch (m_Settings.IsOpen() ? m_Settings.ReadString(key, text)
                                : engine::StoredSettings::ReadStatus::Missing)
    {
    case engine::StoredSettings::ReadStatus::Missing:
        return true;
    case engine::StoredSettings::ReadStatus::Failed:
        return false;
    case engine::StoredSettings::ReadStatus::Found:
        break;
    }
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_array())
    {
        engine::Log::Failure(std::string(key) + " is not a list of purchases");
        return false;
    }
    for (const nlohmann::json& entry : json)
    {
        // An entry without an id could never be confirmed, so it is logged and skipped while the
        // rest of the list still loads.
        if (!entry.is_object() || TextOf(entry, "transactionId").empty())
        {
            engine::Log::Failure(std::string(key) + " holds a purchase without a transaction id");
            continue;
        }
        StoreProduct product;
        product.definitionId = TextOf(entry, "definitionId");
        product.name = TextOf(entry, "name");
        const auto price = entry.find("localizedPrice");
        product.localizedPrice = price != entry.end() && price->is_number() ? price->get<double>() : 0.0;
        product.localizedPriceString = TextOf(entry, "localizedPriceString");
        product.isoCurrencyCode = TextOf(entry, "isoCurrencyCode");
        product.transactionId = TextOf(entry, "transactionId");
        product.receipt = TextOf(entry, "receipt");
        list.push_back(std::move(product));
    }
    return true;
}

bool StandInStore::WriteList(const char* key, const std::vector<StoreProduct>& list)
{
    // Starts as an array so that an empty list is stored as "[]". A default value would be stored
    // as "null", which ReadList rejects as no list.
    nlohmann::ordered_json json = nlohmann::ordered_json::array();
    for (const StoreProduct& product : list)
        json.push_back(ToJson(product));
    if (!m_Settings.IsOpen() || !m_Settings.SetString(key, json.dump()))
    {
        engine::Log::Failure(std::string(key) + " could not be stored");
        return false;
    }
    return true;
}

bool StandInStore::StoreUnacknowledged(const std::vector<StoreProduct>& purchases)
{
    return WriteList(SdkSettings::StoreUnacknowledged, purchases);
}

// Runs at each successful Initialize. Paying appends to the unacknowledged list first; cancel and
// fail go straight to emptying the deferred one.
void StandInStore::SettleDeferred()
{
    if (m_Deferred.empty()) return;
    const std::string outcome = SdkSettings::Text(m_Settings, SdkSettings::StoreOutcome, "success");
    if (outcome == "pending") return;
    std::vector<StoreProduct> kept = m_Unacknowledged;
    if (outcome != "cancel" && outcome != "fail")
    {
        for (const StoreProduct& product : m_Deferred)
            if (!HasTransaction(kept, product.transactionId)) kept.push_back(product);
        // Paid first, then no longer deferred: a process killed between the two finds the
        // purchase in both lists, and the paid one wins.
        if (!StoreUnacknowledged(kept)) return;
        m_Unacknowledged = std::move(kept);
    }
    if (WriteList(SdkSettings::StoreDeferred, {})) m_Deferred.clear();
}

bool StandInStore::HasTransaction(const std::vector<StoreProduct>& list, const std::string& transactionId)
{
    return std::any_of(list.begin(), list.end(),
                       [&](const StoreProduct& product) { return product.transactionId == transactionId; });
}

void StandInStore::DeliverUnacknowledged()
{
    // Once per store object, so a repeated Initialize does not raise purchases that are still
    // waiting for confirmation.
    if (m_Redelivered) return;
    m_Redelivered = true;
    // A copy: a handler may confirm while the list is delivered.
    const std::vector<StoreProduct> kept = m_Unacknowledged;
    for (const StoreProduct& product : kept)
    {
        engine::Log::Info("StandInStore: delivering again the unacknowledged transaction " +
                          product.transactionId);
        Raise(OnPurchaseProcessed, product);
    }
}

} // namespace sdk
