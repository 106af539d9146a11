#include "sdk/SdkSettings.h"
#include "sdk/store/StandInStore.h"
#include "sdk/store/StoreCatalog.h"

#include "engine/storage/StoredSettings.h"
#include "support/HeadlessApp.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

using sdk::SdkSettings;
using sdk::StoreProduct;
using sdk::StoreStatus;

const std::vector<std::string> Ids = {"gift_1", "gems_2"};

class StandInStoreTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_Settings.Open(m_App.DataDir() / "sdk.db")); }

    // A store as the game starts it: services, then the purchase layer.
    std::unique_ptr<sdk::StandInStore> StartStore(sdk::StoreProductsResult* answer = nullptr)
    {
        auto store = std::make_unique<sdk::StandInStore>(m_App.DataDir(), m_Settings);
        // Emptied at every start, so afterwards it holds only what this store has delivered.
        m_Processed.clear();
        // Connected before Initialize, because purchases left from an earlier run are delivered
        // during the start and would otherwise be missed.
        m_Connection = store->OnPurchaseProcessed.Connect([this](const StoreProduct& product)
                                                          { m_Processed.push_back(product); });
        bool answered = false;
        store->InitializeServices(SdkSettings::DefaultStoreEnvironment,
                                  [](StoreStatus, const std::string&) {});
        store->Initialize(Ids,
                          [&](const sdk::StoreProductsResult& result)
                          {
                              answered = true;
                              if (answer != nullptr) *answer = result;
                          });
        // The callback writes to locals of this function, so the answer has to come within these
        // two frames.
        m_App.RunFrames(2);
        EXPECT_TRUE(answered);
        return store;
    }

    // Buys one product and waits a frame for the answer. If none comes the check fails and a
    // default result is returned.
    sdk::StorePurchaseResult Buy(sdk::IStoreSdk& store, const std::string& productId)
    {
        sdk::StorePurchaseResult answer;
        bool answered = false;
        store.Purchase(productId,
                       [&](const sdk::StorePurchaseResult& result)
                       {
                           answer = result;
                           answered = true;
                       });
        EXPECT_FALSE(answered) << "never inside the call";
        m_App.RunFrames(1);
        EXPECT_TRUE(answered);
        return answer;
    }

    void Set(const char* key, const std::string& value) { ASSERT_TRUE(m_Settings.SetString(key, value)); }

    testing_support::HeadlessApp m_App;
    engine::StoredSettings m_Settings;
    engine::Connection m_Connection;
    std::vector<StoreProduct> m_Processed;
};

TEST_F(StandInStoreTest, ProductsComeFromTheListOrTheDefaultPrice)
{
    sdk::StoreProductsResult answer;
    // No list file exists yet, so each id asked for is offered at the default price.
    StartStore(&answer);
    ASSERT_EQ(answer.status, StoreStatus::Success);
    ASSERT_EQ(answer.products.size(), 2u);
    EXPECT_EQ(answer.products[0].definitionId, "gift_1");
    EXPECT_EQ(answer.products[0].localizedPriceString, "0.99");
    EXPECT_EQ(answer.products[0].isoCurrencyCode, "USD");

    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before the next store reads it.
    std::ofstream(m_App.DataDir() / sdk::StoreCatalog::FileName)
        << R"({"products": [{"id": "gems_2", "name": "Gems", "price": "4.5", "currency": "EUR"}, {"id": "other"}]})";
    auto store = StartStore(&answer);
    // Of the two listed products, other was not asked for, and gift_1 was asked for but is not
    // listed. Only gems_2 is in both.
    ASSERT_EQ(answer.products.size(), 1u) << "only listed products that were asked for";
    EXPECT_EQ(answer.products[0].name, "Gems");
    EXPECT_DOUBLE_EQ(answer.products[0].localizedPrice, 4.5);
    // The number 4.5 is shown with two decimals.
    EXPECT_EQ(answer.products[0].localizedPriceString, "4.50");
    EXPECT_EQ(answer.products[0].isoCurrencyCode, "EUR");
    EXPECT_EQ(Buy(*store, "gift_1").status, StoreStatus::ProductUnavailable);
}

TEST_F(StandInStoreTest, ABrokenProductListFailsInitialisation)
{
    std::ofstream(m_App.DataDir() / sdk::StoreCatalog::FileName)
        << R"({"products": [{"id": "gift_1", "price": "cheap"}]})";
    testing_support::LogCapture log;
    sdk::StoreProductsResult answer;
    auto store = StartStore(&answer);
    // One unreadable price rejects the list as a whole. The store does not fall back to default
    // prices, and it takes no purchases afterwards.
    EXPECT_EQ(answer.status, StoreStatus::Failed);
    EXPECT_TRUE(log.HasError("products[0].price"));
    EXPECT_EQ(Buy(*store, "gift_1").status, StoreStatus::NotInitialized);
}

TEST_F(StandInStoreTest, WithoutTheServicesLayerThePurchaseLayerDoesNotStart)
{
    sdk::StandInStore store(m_App.DataDir(), m_Settings);
    // Both start as Success, so a callback that never ran would fail the checks below.
    StoreStatus services = StoreStatus::Success;
    StoreStatus purchases = StoreStatus::Success;
    store.InitializeServices("", [&](StoreStatus status, const std::string&) { services = status; });
    // Called without a frame in between: the purchase layer may be started before the services
    // have answered, and it then reports the same failure.
    store.Initialize(Ids, [&](const sdk::StoreProductsResult& result) { purchases = result.status; });
    m_App.RunFrames(1);
    EXPECT_EQ(services, StoreStatus::ServicesUnavailable);
    EXPECT_EQ(purchases, StoreStatus::ServicesUnavailable);
    EXPECT_FALSE(store.IsInitialized());
}

TEST_F(StandInStoreTest, OutcomeFollowsTheSetting)
{
    struct Case
    {
        const char* outcome;
        StoreStatus status;
    };
    auto store = StartStore();
    for (const Case& test : {Case{"success", StoreStatus::Success}, Case{"cancel", StoreStatus::Cancelled},
                             Case{"fail", StoreStatus::Failed}, Case{"pending", StoreStatus::Pending}})
    {
        SCOPED_TRACE(test.outcome);
        Set(SdkSettings::StoreOutcome, test.outcome);
        m_Processed.clear();
        // Nothing is confirmed in this test, so the success of the first round stays kept through
        // the others. Comparing with the count before the purchase leaves it out.
        const std::size_t keptBefore = store->PendingPurchases().size();
        const sdk::StorePurchaseResult result = Buy(*store, "gift_1");
        EXPECT_EQ(result.status, test.status);
        EXPECT_EQ(result.product.definitionId, "gift_1");
        const bool paid = test.status == StoreStatus::Success;
        EXPECT_EQ(m_Processed.size(), paid ? 1u : 0u);
        EXPECT_EQ(store->PendingPurchases().size(), keptBefore + (paid ? 1 : 0));
        // Cancelled and failed purchases have no transaction id. A pending one does, since it must
        // be recognised when it settles later.
        EXPECT_EQ(result.product.transactionId.empty(), !paid && test.status != StoreStatus::Pending);
        // Every outcome except success comes with an explanation.
        EXPECT_EQ(result.message.empty(), paid);
    }
}

TEST_F(StandInStoreTest, EveryPurchaseHasItsOwnTransactionIdAndAReceipt)
{
    auto store = StartStore();
    std::set<std::string> ids;
    // The same product is bought each time without confirming, so the ids cannot differ by
    // product, and an unconfirmed purchase does not block the next.
    for (int i = 0; i < 20; ++i)
    {
        const sdk::StorePurchaseResult result = Buy(*store, "gems_2");
        ASSERT_EQ(result.status, StoreStatus::Success);
        EXPECT_EQ(result.product.transactionId.size(), 32u);
        EXPECT_EQ(result.product.transactionId.find_first_not_of("0123456789abcdef"), std::string::npos);
        ids.insert(result.product.transactionId);
        // The receipt carries the payload the attribution reads.
        const auto receipt = nlohmann::json::parse(result.product.receipt);
        // Payload is JSON text stored as a string inside the receipt's JSON, so it has to be
        // parsed a second time.
        const auto payload = nlohmann::json::parse(receipt.at("Payload").get<std::string>());
        EXPECT_TRUE(payload.at("json").is_string());
        EXPECT_EQ(payload.at("signature").get<std::string>().size(), 64u);
    }
    // The set drops duplicates, so 20 entries mean that no id was repeated.
    EXPECT_EQ(ids.size(), 20u);
}

TEST_F(StandInStoreTest, AnUnacknowledgedPurchaseIsDeliveredAgainAtTheNextStartUntilAcknowledged)
{
    std::string first;
    std::string second;
    {
        // The inner block ends the store's life with one purchase confirmed and the other not, as
        // if the game had been closed in between.
        auto store = StartStore();
        first = Buy(*store, "gift_1").product.transactionId;
        second = Buy(*store, "gems_2").product.transactionId;
        EXPECT_TRUE(store->ConfirmPendingPurchase(first));
        EXPECT_FALSE(store->ConfirmPendingPurchase(first)) << "once";
    }
    {
        auto store = StartStore();
        // Only the unconfirmed purchase comes back, under its old transaction id, so the game can
        // tell that it is the same one.
        ASSERT_EQ(m_Processed.size(), 1u);
        EXPECT_EQ(m_Processed[0].transactionId, second);
        EXPECT_EQ(m_Processed[0].definitionId, "gems_2");
        EXPECT_FALSE(m_Processed[0].receipt.empty());
        ASSERT_EQ(store->PendingPurchases().size(), 1u);
        EXPECT_TRUE(store->ConfirmPendingPurchase(second));
    }
    // Third start: the confirmation made in the second run was stored as well, so nothing is
    // delivered any more.
    auto store = StartStore();
    EXPECT_TRUE(m_Processed.empty());
    EXPECT_TRUE(store->PendingPurchases().empty());
}

TEST_F(StandInStoreTest, APendingPaymentSettlesByTheOutcomeSetAtALaterStart)
{
    // Columns for the second start: the outcome set before it, whether the purchase is delivered
    // then, and whether it is still open afterwards.
    struct Case
    {
        const char* later;
        bool delivered;
        bool stillPending;
    };
    for (const Case& test :
         {Case{"pending", false, true}, Case{"success", true, false}, Case{"fail", false, false}})
    {
        SCOPED_TRACE(test.later);
        std::string transaction;
        {
            Set(SdkSettings::StoreOutcome, "pending");
            auto store = StartStore();
            transaction = Buy(*store, "gift_1").product.transactionId;
            EXPECT_TRUE(store->PendingPurchases().empty()) << "not paid yet";
        }
        // Set before the new store is built, because open payments are settled while it starts.
        Set(SdkSettings::StoreOutcome, test.later);
        auto store = StartStore();
        EXPECT_EQ(m_Processed.size(), test.delivered ? 1u : 0u);
        if (test.delivered)
        {
            EXPECT_EQ(m_Processed[0].transactionId, transaction);
            // Confirmed at once, so that a delivery at the third start could only mean the payment
            // had been settled twice.
            EXPECT_TRUE(store->ConfirmPendingPurchase(transaction));
        }
        // Whatever was settled stays settled.
        Set(SdkSettings::StoreOutcome, "success");
        // The new store is built and started before the assignment destroys the old one.
        store = StartStore();
        // Only the payment left pending is delivered now. The successful one was confirmed, and
        // the failed one stays failed although the outcome is now success.
        EXPECT_EQ(m_Processed.size(), test.stillPending ? 1u : 0u);
        // Clears what is left, so the next case starts with no kept purchases.
        for (const StoreProduct& product : store->PendingPurchases())
            EXPECT_TRUE(store->ConfirmPendingPurchase(product.transactionId));
    }
}

TEST_F(StandInStoreTest, APurchaseThatCannotBeKeptIsNotReportedAsPaid)
{
    auto store = StartStore();
    testing_support::LogCapture log;
    // Closed after the start, so the store is initialised and only the saving of the purchase can
    // fail.
    m_Settings.Close(); // nothing can be committed now
    const sdk::StorePurchaseResult result = Buy(*store, "gift_1");
    // A purchase that was not saved could not be delivered again after a restart, so it is neither
    // announced nor listed as kept.
    EXPECT_EQ(result.status, StoreStatus::Failed);
    EXPECT_TRUE(m_Processed.empty());
    EXPECT_TRUE(store->PendingPurchases().empty());
    EXPECT_TRUE(log.HasError("could not be stored"));
}

TEST_F(StandInStoreTest, KeptPurchasesThatCannotBeReadAreNotWrittenOver)
{
    Set(SdkSettings::StoreUnacknowledged, "not a list");
    testing_support::LogCapture log;
    sdk::StoreProductsResult answer;
    auto store = StartStore(&answer);
    // The start fails as a whole, which also blocks new purchases: saving one would replace the
    // text that could not be read.
    EXPECT_EQ(answer.status, StoreStatus::Failed);
    EXPECT_EQ(Buy(*store, "gift_1").status, StoreStatus::NotInitialized);
    // The stored text is still there word for word, so whatever it held is not lost.
    EXPECT_EQ(m_Settings.GetString(SdkSettings::StoreUnacknowledged), "not a list");
}

TEST_F(StandInStoreTest, RestoreAnswersOnce)
{
    auto store = StartStore();
    int answers = 0;
    // Starts as Failed, so the Success below must come from the callback.
    StoreStatus status = StoreStatus::Failed;
    store->RestorePurchases(
        [&](const sdk::StorePurchaseResult& result)
        {
            ++answers;
            status = result.status;
        });
    // More frames than one answer needs, to give a second one the chance to show up.
    m_App.RunFrames(3);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(status, StoreStatus::Success);
}

} // namespace
