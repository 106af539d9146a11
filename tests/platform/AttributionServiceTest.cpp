#include "FacadeFixture.h"

#include "platform/AttributionService.h"

#include "sdk/SdkSettings.h"
#include "sdk/analytics/StandInAttribution.h"
#include "sdk/store/IStoreSdk.h"

#include "engine/net/Crypto.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using facade_testing::FacadeFixture;

// An attribution SDK that cannot connect.
class ThrowingAttribution final : public sdk::IAttributionSdk
{
public:
    void GetInstance(const std::string&) override {}
    void SetAppStoreType(sdk::AppStoreType) override {}
    void Connect() override { throw std::runtime_error("no network stack"); }
    void TrackTransaction(const sdk::AttributionTransaction&) override {}
};

class AttributionServiceTest : public FacadeFixture
{
protected:
    // Throws std::bad_cast when the registry holds another class, such as ThrowingAttribution, so
    // that test does without it.
    sdk::StandInAttribution& StandIn()
    {
        return dynamic_cast<sdk::StandInAttribution&>(sdk::SdkRegistry::Attribution());
    }

    // A processed purchase of the stand-in's product, with the receipt given.
    static sdk::StoreProduct Product(std::string receipt)
    {
        // Only the receipt differs between calls; the fixed price 4.99 and currency EUR are what
        // the receipt test looks for in the report.
        sdk::StoreProduct product;
        product.definitionId = "gift_001";
        product.name = "Gift";
        product.localizedPrice = 4.99;
        product.isoCurrencyCode = "EUR";
        product.transactionId = "0123456789abcdef0123456789abcdef";
        product.receipt = std::move(receipt);
        return product;
    }
};

TEST_F(AttributionServiceTest, InitConnectsWithTheKeyAsGooglePlayAndAnswersTrueAtOnce)
{
    StartSdks();
    AttributionService service;
    const engine::Task<bool> init = service.Init();

    // No frame is run first: unlike the analytics check, this task is already done when Init
    // returns.
    ASSERT_TRUE(init.IsDone());
    EXPECT_TRUE(init.Result());
    // This test writes no key setting, so the service falls back to the default one.
    EXPECT_EQ(service.APIKey(), sdk::SdkSettings::DefaultAttributionApiKey);
    EXPECT_EQ(StandIn().Connects(), 1);
    const auto connects = EventsNamed("connect");
    ASSERT_EQ(connects.size(), 1u);
    EXPECT_EQ(connects[0]["parameters"]["store"], "google_play");
    EXPECT_EQ(connects[0]["parameters"]["api_key"],
              sdk::SdkSettings::Masked(sdk::SdkSettings::DefaultAttributionApiKey));
}

TEST_F(AttributionServiceTest, TheApiKeyIsASetting)
{
    // Written before the SDKs start and before Init, which is the call that connects with the key.
    ASSERT_TRUE(
        Settings().SetString(sdk::SdkSettings::AttributionApiKey, "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345"));
    StartSdks();
    AttributionService service;
    (void)service.Init();
    EXPECT_EQ(service.APIKey(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
    EXPECT_EQ(EventsNamed("connect").at(0)["parameters"]["api_key"],
              sdk::SdkSettings::Masked(service.APIKey()));
}

TEST_F(AttributionServiceTest, EveryResumeReconnectsAndAPauseNever)
{
    StartSdks();
    AttributionService service;
    (void)service.Init();

    // The count goes 1 after Init, 2 after this resume, stays 2 through the pause and becomes 3
    // with the second resume. The service does not require a pause to have come first.
    service.OnPause(false); // a resume without an earlier pause
    EXPECT_EQ(StandIn().Connects(), 2);
    service.OnPause(true);
    EXPECT_EQ(StandIn().Connects(), 2);
    service.OnPause(false);
    EXPECT_EQ(StandIn().Connects(), 3);
}

TEST_F(AttributionServiceTest, AStorePurchaseIsReportedOnceWithQuantityOneAndNoTransactionId)
{
    StartSdks();
    AttributionService service;
    (void)service.Init();
    sdk::IStoreSdk& store = sdk::SdkRegistry::Store();
    bool started = false;
    // The store is brought up in steps: services, then the product list, then the purchase. The
    // answer of this first step is ignored, as the wait below depends on the product list.
    store.InitializeServices(sdk::SdkSettings::DefaultStoreEnvironment,
                             [](sdk::StoreStatus, const std::string&) {});
    // The callback writes to a local by reference, so the test stays in this scope and runs frames
    // until it has been called.
    store.Initialize({"gift_001"}, [&](const sdk::StoreProductsResult& result)
                     { started = result.status == sdk::StoreStatus::Success; });
    ASSERT_TRUE(m_App.RunUntil([&] { return started; }));
    bool paid = false;
    sdk::StoreProduct bought;
    // The flag and the product are set in the same callback, so once the wait ends the product is
    // complete.
    store.Purchase("gift_001",
                   [&](const sdk::StorePurchaseResult& result)
                   {
                       paid = result.status == sdk::StoreStatus::Success;
                       bought = result.product;
                   });
    ASSERT_TRUE(m_App.RunUntil([&] { return paid; }));

    // The test calls no report method itself: the one transaction comes from the service hearing
    // of the store's purchase.
    const auto transactions = EventsNamed("transaction");
    ASSERT_EQ(transactions.size(), 1u);
    const nlohmann::json& reported = transactions[0]["parameters"];
    const nlohmann::json receipt = nlohmann::json::parse(bought.receipt);
    // The receipt is JSON whose Payload is a string holding JSON again, so it takes a second parse
    // to reach the receipt text and its signature.
    const nlohmann::json payload = nlohmann::json::parse(receipt["Payload"].get<std::string>());
    EXPECT_EQ(reported["product_id"], "gift_001");
    EXPECT_EQ(reported["currency"], bought.isoCurrencyCode);
    EXPECT_EQ(reported["quantity"], 1);
    EXPECT_DOUBLE_EQ(reported["unit_price"].get<double>(), bought.localizedPrice);
    EXPECT_EQ(reported["transaction_id"], "");
    // The record carries only a hash of the receipt text, so the test hashes the same "json"
    // string from the payload to compare.
    EXPECT_EQ(reported["receipt_sha256"],
              engine::Crypto::Sha256Hex(engine::Crypto::ToBytes(payload["json"].get<std::string>())));
    EXPECT_EQ(reported["signature_sha256"],
              engine::Crypto::Sha256Hex(engine::Crypto::ToBytes(payload["signature"].get<std::string>())));
}

TEST_F(AttributionServiceTest, AReceiptOfAnyOtherShapeIsNotReportedAndNotAnError)
{
    // In order: no JSON, empty text, an array, no Payload, a Payload that is an object and not a
    // string, a Payload string that is no JSON, one holding an array, one without "json", one
    // without "signature", and one whose "json" is a number.
    const std::vector<std::string> receipts = {
        "plain text",
        "",
        "[1, 2]",
        R"({"Store": "StandIn"})",
        R"({"Payload": {"json": "x", "signature": "y"}})",
        R"({"Payload": "not json"})",
        R"({"Payload": "[\"json\"]"})",
        R"({"Payload": "{\"signature\": \"y\"}"})",
        R"({"Payload": "{\"json\": \"x\"}"})",
        R"({"Payload": "{\"json\": 3, \"signature\": \"y\"}"})",
    };
    StartSdks();
    AttributionService service;
    (void)service.Init();
    testing_support::LogCapture log;
    for (const std::string& receipt : receipts)
        service.OnProcessPurchase(Product(receipt));
    EXPECT_TRUE(EventsNamed("transaction").empty());
    EXPECT_EQ(log.ErrorCount(), 0u);

    // The control case: a receipt of the right shape goes through on the same service, so the
    // silence above was due to the receipts and not to a missing connect.
    service.OnProcessPurchase(Product(R"({"Payload": "{\"json\": \"x\", \"signature\": \"y\"}"})"));
    const auto transactions = EventsNamed("transaction");
    ASSERT_EQ(transactions.size(), 1u);
    EXPECT_EQ(transactions[0]["parameters"]["currency"], "EUR");
    EXPECT_DOUBLE_EQ(transactions[0]["parameters"]["unit_price"].get<double>(), 4.99);
}

TEST_F(AttributionServiceTest, TheTwoDirectReportsLeaveOutTheirMissingMember)
{
    StartSdks();
    AttributionService service;
    (void)service.Init();
    // The last two arguments differ: Android gives the receipt data and a signature, iOS a
    // transaction id and the data.
    service.CompletedAndroidPurchase("gem_1", "USD", 2, 0.99, "data", "sig");
    service.CompletedIosPurchase("gem_2", "JPY", 1, 120.0, "tx-9", "data2");
    const auto transactions = EventsNamed("transaction");
    ASSERT_EQ(transactions.size(), 2u);
    EXPECT_EQ(transactions[0]["parameters"]["quantity"], 2);
    // The member that a platform does not have is recorded as empty text, and the key stays
    // present.
    EXPECT_EQ(transactions[0]["parameters"]["transaction_id"], "");
    EXPECT_EQ(transactions[0]["parameters"]["signature_sha256"],
              engine::Crypto::Sha256Hex(engine::Crypto::ToBytes("sig")));
    EXPECT_EQ(transactions[1]["parameters"]["transaction_id"], "tx-9");
    // A missing signature stays empty instead of being hashed; a SHA-256 of empty text would still
    // be 64 hex digits.
    EXPECT_EQ(transactions[1]["parameters"]["signature_sha256"], "");
}

TEST_F(AttributionServiceTest, AReportBeforeAnyConnectIsLoggedAndDropped)
{
    StartSdks();
    AttributionService service;
    testing_support::LogCapture log;
    // Init was not called, and starting the SDKs does not connect by itself. The purchase is not
    // kept for a later connect.
    service.CompletedAndroidPurchase("gem_1", "USD", 1, 0.99, "data", "sig");
    EXPECT_TRUE(log.HasError("AttributionService.CompletedAndroidPurchase: not connected yet"));
    EXPECT_TRUE(EventsNamed("transaction").empty());
}

TEST_F(AttributionServiceTest, AConnectThatThrowsFaultsInit)
{
    sdk::SdkRegistry::Install(std::make_unique<ThrowingAttribution>());
    StartSdks();
    AttributionService service;
    const engine::Task<bool> init = service.Init();
    // The exception from Connect does not leave Init; it is held in the task and thrown again by
    // Result.
    ASSERT_TRUE(init.IsFaulted());
    EXPECT_THROW((void)init.Result(), std::runtime_error);
}

} // namespace
